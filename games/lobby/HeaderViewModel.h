#pragma once
// HeaderViewModel: the bar across the top of the lobby screens: the player's
// name, bonus rolls and diamonds with the store button, the awards count,
// the back button (live while the root view stack holds more than one
// entry), and the overflow menu with settings, scratchers and help.
//
// Each lobby screen carries its own header; `_isOnMainMenu` marks the main
// menu's. It registers itself when it wakes (replacing an earlier header) so
// that the overflow menu and the vanity purchases can reach it. Until the
// first inventory-item update since it started, the counts read the last
// known values from the player preferences; from then on the inventory, and
// every update stores them again. Guarded commands do nothing while the top
// view is transitioning. Its event handlers end with it. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Common {
struct StoreFrontMappingDto;
}
namespace Duvevoze::Zidavo::Common {
struct PlayerDto;
}

namespace Zidavo::Client {

class IHeaderScreens;

class HeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(HeaderViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* CachedBonusRollsKey = "CachedBonusRolls";
    static constexpr const char* CachedDiamondsKey = "CachedDiamonds";
    static constexpr const char* BonusRollKey = "BonusRoll";
    static constexpr const char* DiamondKey = "ZizizevEdud";
    static constexpr const char* SettingsViewModelName = "SettingsViewModel";
    static constexpr const char* BonusRollStorefront = "BonusRollStore";
    static constexpr const char* MazeStorefront = "MazeCurrencyStore";
    using SpriteHandler = std::function<void(Engine::Value)>;

    static void Describe(Engine::ClassBuilder<HeaderViewModel>& c);

    // Scene settings: this is the main menu's header; seconds of the sale
    // title per banner cycle (also the countdown's ticks per cycle).
    bool _isOnMainMenu = false;
    float _saleBannerRotationSeconds = 6;

    bool CanNavigateBack() const { return _canNavigateBack; }
    bool CurrentViewTransitioning() const;
    bool ShowAwardsButton() const { return _isOnMainMenu; }
    bool ShowStatsButton() const { return _isOnMainMenu; }
    std::string AwardsCount() const { return std::to_string(AwardsReady()); }
    bool HasAwards() const { return AwardsReady() > 0; }
    bool OfferGooglePlayLogin() const;
    bool OfferGooglePlayLeaderboard() const;
    int Level() const { return _playerLevel; }
    const Engine::Value& PlayerAvatar() const { return _playerAvatar; }
    const Engine::Value& PlayerVanityFrame() const { return _playerVanityFrame; }
    Engine::Value BadgeTitleColor() const;
    Engine::Value LevelImage() const;
    std::string BonusRollsMainHeaderLabel() const;
    // ---- the sale banner ----
    bool IsBonusRollSaleRunning() const;
    bool IsMazeStoreSaleRunning() const;
    bool IsSaleRunning() const { return IsBonusRollSaleRunning() || IsMazeStoreSaleRunning(); }
    bool HasFallbackListing() const;
    bool ShowSaleBanner() const { return _isOnMainMenu && (IsSaleRunning() || HasFallbackListing()); }
    // A text, or a fade-text value (StyledTextFadeBinding::FadeTextOptional); empty while hidden.
    Engine::Value SaleBannerText() const { return ShowSaleBanner() ? _saleBannerText : Engine::Value(std::string()); }
    std::string SaleTimeRemaining() const;
    void UpdateSaleProperties();
    int BonusRolls() const { return Count(BonusRollKey, CachedBonusRollsKey); }
    int Diamonds() const { return Count(DiamondKey, CachedDiamondsKey); }
    std::string PlayerName() const;
    bool ShowOverflowMenuButton() const { return true; }
    bool IsOverflowMenuVisible() const { return _isOverflowMenuVisible; }
    void SetIsOverflowMenuVisible(bool visible);

    // ---- commands ----
    void NavigateBack();
    void ShowOverflowMenu();
    void ShowStats();
    void ShowAwards();
    void ShowAwardsDice();
    void ShowLeaderboard();
    void LoginGooglePlay();
    void ShowStore();
    void ShowSettings();
    void OpenScratchers();
    void ShowHelp();
    void RefreshHeaderInventory();

    // Loads the player's picture; ends at once, without the handler, when
    // there is no player or no medium picture address.
    virtual Engine::Routine LoadPlayerProfilePicture(std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> player,
                                                     SpriteHandler handler);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    int AwardsReady() const;
    int Count(const char* commodityKey, const char* cachedKey) const;
    // Fires "HeaderButton"; false (and nothing fired) while the top view transitions.
    bool Guarded();
    void OnInventoryItemUpdated();
    Engine::Routine AnnounceWhenInventoryLoads();
    Engine::Routine UpdateSalesWhenStorefrontsLoad();
    Engine::Routine AnnounceGoogleWhenNotReady();
    Engine::Routine UpdateSaleTiming();
    Engine::Routine PopulateAvatar();
    Engine::Routine LoadAvatarImages();
    Engine::Routine PresentScratchers();
    void AnnounceGoogle();
    void ShowScreen(bool guarded, bool (IHeaderScreens::*loaded)() const, std::function<KivoGUI::ViewModel*()> open);
    void OpenScreen(const std::function<KivoGUI::ViewModel*()>& open);
    Engine::Routine OpenScreenWhenLoaded(bool (IHeaderScreens::*loaded)() const, std::function<KivoGUI::ViewModel*()> open);
    void SetPlayerAvatar(Engine::Value sprite);
    void SetPlayerVanityFrame(Engine::Value sprite);

    bool _canNavigateBack = false;
    bool _isOverflowMenuVisible = false;
    bool _hasReceivedInventoryUpdate = false;
    int _playerLevel = 0;
    bool _isUpdateSaleTimingRunning = false;
    std::shared_ptr<const Duvevoze::Common::StoreFrontMappingDto> _mainBonusRollStorefront;
    std::shared_ptr<const Duvevoze::Common::StoreFrontMappingDto> _mazeStorefront;
    Engine::Value _saleBannerText = Engine::Value(std::string());
    Engine::Value _playerAvatar;
    Engine::Value _playerVanityFrame;
    std::string _loadedPlayerVanityFrameCommodityKey;
    Engine::Subscription _onAwards;
    Engine::Subscription _onStorefronts;
    Duvevoze::Client::Services::DomainEventSubscription _onSocialAuth;
    Duvevoze::Client::Services::DomainEventSubscription _onRootViewChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onInventoryItem;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// The lobby header's classes created by name.
void RegisterHeaderTypes();

}  // namespace Zidavo::Client
