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
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class HeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(HeaderViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* CachedBonusRollsKey = "CachedBonusRolls";
    static constexpr const char* CachedDiamondsKey = "CachedDiamonds";
    static constexpr const char* BonusRollKey = "BonusRoll";
    static constexpr const char* DiamondKey = "ZizizevEdud";
    static constexpr const char* SettingsViewModelName = "SettingsViewModel";

    static void Describe(Engine::ClassBuilder<HeaderViewModel>& c);

    // Scene setting: this is the main menu's header.
    bool _isOnMainMenu = false;

    bool CanNavigateBack() const { return _canNavigateBack; }
    bool CurrentViewTransitioning() const;
    bool ShowAwardsButton() const { return _isOnMainMenu; }
    bool ShowStatsButton() const { return _isOnMainMenu; }
    std::string AwardsCount() const { return std::to_string(AwardsReady()); }
    bool HasAwards() const { return AwardsReady() > 0; }
    bool OfferGooglePlayLogin() const;
    bool OfferGooglePlayLeaderboard() const;
    int Level() const { return _playerLevel; }
    int BonusRolls() const { return Count(BonusRollKey, CachedBonusRollsKey); }
    int Diamonds() const { return Count(DiamondKey, CachedDiamondsKey); }
    std::string PlayerName() const;
    bool ShowOverflowMenuButton() const { return true; }
    bool IsOverflowMenuVisible() const { return _isOverflowMenuVisible; }
    void SetIsOverflowMenuVisible(bool visible);

    // ---- commands ----
    void NavigateBack();
    void ShowOverflowMenu();
    void ShowStore();
    void ShowSettings();
    void OpenScratchers();
    void ShowHelp();
    void RefreshHeaderInventory();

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

    bool _canNavigateBack = false;
    bool _isOverflowMenuVisible = false;
    bool _hasReceivedInventoryUpdate = false;
    int _playerLevel = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onRootViewChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onInventoryItem;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// The lobby header's classes created by name.
void RegisterHeaderTypes();

}  // namespace Zidavo::Client
