#pragma once
// The lobby's small panels: the turns and promotions modules, one marquee
// banner (a page of the marquee carousel), the play-your-buddy cell's ticker,
// and the drag binding that slides a game cell open in edit mode.
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "engine/World.h"
#include "games/lobby/GameCellServices.h"
#include "records/competition/TowerRecords.h"
#include "records/events/EventRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/BannerDuration.h"
#include "ui/widgets/scrolling/DragEffects.h"

namespace Zidavo::Client {

class GameCellViewModel;

using MarqueePtr = Ptr<Duvevoze::Common::MarqueeModel>;

// The event manager as the lobby reads it ("Marquees" announced on change).
class IMenuEvents : public ICellNotifying {
public:
    virtual bool HasMarquees() const = 0;
    virtual std::vector<MarqueePtr> Marquees() const = 0;
    // The ids of the events held (none while the list is absent).
    virtual std::vector<int32_t> EventIds() const = 0;
    virtual void OpenEventDetails(int32_t eventId) = 0;
    // Refreshes the reward inbox ("Rewards" announced when it is in).
    virtual void UpdateRewards() = 0;
};

// The towers ("Towers" announced when they are in).
class IMenuTowers : public ICellNotifying {
public:
    virtual void UpdateTowers() = 0;
    // The towers held, in the manager's order.
    virtual std::vector<Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>> Towers() const { return {}; }
};

// The deep-link manager: a link the game raises (a banner's) handed on to the link handlers.
class IMenuDeepLinks {
public:
    virtual ~IMenuDeepLinks() = default;
    virtual void RaiseDeepLink(const std::string& url) = 0;
};

// The player's games that need attention, with the count of their turns.
class TurnsModuleViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TurnsModuleViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TurnsModuleViewModel>& c);
    // Pending-completed, then your-turn, then their-turn games; reading it announces "TurnInfo".
    std::vector<Engine::Value> GamesList();
    std::string TurnInfo() const;
    std::string TurnsModuleTitle() const;
    virtual void OnLoaded();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Subscription _onGames;
    bool _registered = false;
};

// The promotion banners the event manager holds.
class PromotionsModuleViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PromotionsModuleViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PromotionsModuleViewModel>& c);
    bool HasMarquees() const;
    std::vector<Engine::Value> Marquees() const;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Subscription _onEvents;
};

// One banner: title, subtitle, button, background, an optional countdown to
// its end, and a tap that follows its deep link or opens its event.
class MarqueeViewModel : public KivoGUI::ViewModel, public IBannerDuration {
    ENGINE_CLASS(MarqueeViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MarqueeViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const MarqueePtr& Marquee() const { return _marquee; }

    Engine::Value BackgroundImage() const { return _backgroundImage; }
    Engine::Value Title() const;
    Engine::Value SubTitle() const;
    std::string ButtonText() const;
    Engine::Value TimeRemaining() const;
    bool ShowTimeRemaining() const;
    int DurationSeconds() const override;
    void OnClickMarquee();

protected:
    void OnActivated() override;

private:
    Engine::Routine UpdateTimer();

    MarqueePtr _marquee;
    Engine::Value _backgroundImage;
    Engine::RoutineHandle _updateTimerRoutine;
};

// The invitation to connect the social network: its subtitle cycles through
// the lines set on the cell, each shown for tickerRefreshSpeedSeconds.
class PlayYourBuddyMainMenuCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlayYourBuddyMainMenuCellViewModel, KivoGUI::ViewModel)
public:
    struct LocalizationEntry {
        std::string key;
        std::string defaultEnglish;
        std::string context;
    };
    static void Describe(Engine::ClassBuilder<PlayYourBuddyMainMenuCellViewModel>& c);

    float tickerRefreshSpeedSeconds = 3.0f;
    std::vector<LocalizationEntry> tickerSubtitles;

    std::string SubtitleText() const;
    // Connects the account to the social network, then opens the rematch
    // screen on the player's friends.
    void PlayBuddySignUp();

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Routine TickerRoutine();
    void LocalizeLines();

    std::vector<std::string> _subtitleCache;
    Engine::RoutineHandle _tickerRoutine;
    int _tickerIndex = 0;
    bool _localized = false;
};

// The binding through which a game cell's content follows a yes/no edit flag
// (the main menu's ShowDelete): true slides it open and keeps it there while
// the list scrolls; false slides it back. `inverse` swaps the two.
class GameEditDrag : public HorizontalElementDrag {
    ENGINE_CLASS(GameEditDrag, HorizontalElementDrag)
public:
    bool inverse = false;
    bool IsLockedOpen() const { return _lockScroll; }

protected:
    void ReceiveValue(const Engine::Value& value) override;
};

void RegisterLobbyPanelTypes();

// One banner of the promotions carousel (registered with the list cells'
// templates): its picture, title, subtitle and button text, the countdown
// shown while its flag holds, and the tap of the banner's button.
inline constexpr const char* MarqueeCellTemplate = "MarqueeCell";

// The lobby's two modules as scene parts under `parent`: "TurnsModule" and
// "PromotionsModule"; the turns module shows its title on its child
// "TurnsModuleTitle", its count on "TurnInfo" and its games as game cells
// under "GamesList", and joins the registry with the scene's load message;
// the promotions module turns its banners (MarqueeCellTemplate) in a
// carousel shown while it has some, each for its own display time.
void AddLobbyModules(Engine::World& world, Engine::GameObject& parent);

// The game cells the turns module shows, in its order.
std::vector<GameCellViewModel*> TurnsModuleCells(const TurnsModuleViewModel& module);

// The banners the promotions module's carousel shows, in its order.
std::vector<MarqueeViewModel*> PromotionCells(const PromotionsModuleViewModel& module);

}  // namespace Zidavo::Client
