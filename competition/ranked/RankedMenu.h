#pragma once
// The Rure Rarur menu: the season's header above three tabs (leaderboard,
// main, prizes), the main tab with the player's season figures, the place,
// the next place and the progress towards it, the play button, the countdown
// to the next free duel and the recent Varo Duels, each in a recent-game
// cell (the opponent, the status line and the turn clock).
//
//   RankedPlayManager::OpenMenu();   // loads "RankedPlayMenu" and pushes the menu
//
// The cell's status line is set at once, whatever the pictures are doing.
// [dc:ranked-recent-status-first] Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/ranked/RankedPlayManager.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Zidavo::Common {
struct GameInfoDto;
}

namespace Zidavo::Client {

inline constexpr const char* RankedPlayMenuSceneName = "RankedPlayMenu";

enum class VizaDidavMenuState { Leaderboard = 0, Main = 1, Prizes = 2 };

// The time texts of the menu: the season's time left, "03d 04h 05m" or "45s "
// (one minute or less), and the next free duel's, "01h 30m" or "01m 30s"
// (one hour or less). A whole minute, or a whole hour, reads as such ("60s ",
// "60m ") rather than as nothing. [dc:ranked-exact-minute-hour]
struct RankedTimeTexts {
    static std::string SeasonLeft(int64_t seconds);
    static std::string NextFree(int64_t seconds);
};

class VizaDidavMenuViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VizaDidavMenuViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<VizaDidavMenuViewModel>& c);

    int MenuState() const { return static_cast<int>(_menuState); }
    void SetMenuState(int state);
    void OpenLeaderboardMenu() { SetMenuState(0); }
    void OpenMainMenu() { SetMenuState(1); }
    void OpenPrizesMenu() { SetMenuState(2); }
    void NextMenu() { SetMenuState(MenuState() + 1); }
    void PrevMenu() { SetMenuState(MenuState() - 1); }
    const RankedSeasonPtr& ActiveSeason() const { return _activeSeason; }
    std::string SeasonTitle() const;
    std::string SeasonSubtitle() const;
    std::string SeasonExpires();
    // The season's background picture, none until it has downloaded.
    const Engine::Value& TopMarquee() const { return _topMarquee; }
    void GetActiveSeason(const std::string& propertyName);
    void OnLoaded();
    void HandleSegueComplete() override;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine UpdateSeasonExpires(float delay);
    void ShowRankUps();

    VizaDidavMenuState _menuState = VizaDidavMenuState::Main;
    bool _hasEnabledBefore = false;
    bool _registered = false;
    RankedSeasonPtr _activeSeason;
    Engine::Value _topMarquee;
    uint64_t _marqueeRequest = 0;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _seasonTimer;
};

class VizaDidavMainTabViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VizaDidavMainTabViewModel, KivoGUI::ViewModel)
public:
    static constexpr int MaxRecentGames = 20;
    static void Describe(Engine::ClassBuilder<VizaDidavMainTabViewModel>& c);

    std::string PlayerName() const;
    std::string RankedWins() const;
    std::string AverageScore() const;
    Engine::Value RankIcon() const;
    Engine::Value NextRankIcon() const;
    float GamesToNextRank() const;
    std::string PlayText() const;
    bool HasFreeDuel() const;
    std::string NextFreeTitle();
    std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> RankedGames() const;
    // The most recent ranked games of a list, the latest move first (undated last), at most 20.
    static std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> RecentRanked(
        const std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>& summaries);
    void CreateRankedGameButtonPressed();
    void RankedPlayUpdate(const std::string& propertyName);
    // The player's picture and equipped frame: the defaults once the player
    // may play, then the downloaded ones. None before.
    const Engine::Value& ProfileImage() const { return _playerProfilePicture; }
    const Engine::Value& Frame() const { return _playerProfileFrame; }
    // Whether the services are up and the player may play (none restores the
    // real test); the recent cells wait for it too.
    static void SetReadyToPlayTest(std::function<bool()> test);

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine UpdateNextFreeTime(float step);
    Engine::Routine Setup();

    Engine::Value _playerProfilePicture;
    Engine::Value _playerProfileFrame;
    uint64_t _portraitRequest = 0;
    Engine::RoutineHandle _setup;
    RankedSeasonPtr _activeSeason;
    int64_t _nextFreeTimeRemaining = -1;
    bool _registered = false;
    Engine::Subscription _onManager;
    Engine::Subscription _onGames;
    Engine::RoutineHandle _freeTimer;
};

// One game of the main tab's recent list.
class RecentGameCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RecentGameCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RecentGameCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>& GameInfo() const { return _gameInfo; }
    std::string OpponentName() const;
    std::string Result() const;
    std::optional<std::string> TurnClock() const;
    bool InProgress() const { return _inProgress; }
    float AlphaValue() const { return _inProgress ? 1.0f : 0.5f; }
    const Engine::Value& OpponentRankIcon() const { return _opponentRankIcon; }
    const Engine::Value& OpponentPicture() const { return _opponentPicture; }
    const Engine::Value& OpponentVanityFrame() const { return _opponentVanityFrame; }

protected:
    void OnActivated() override;

private:
    Engine::Routine UpdateTimer();
    // The opponent's frame once the vanity catalogue is in.
    Engine::Routine LoadFrame(uint64_t request);
    // The summary shown once the services are up and the player may play:
    // at once when they are, else from the frame they are (while active).
    void StartSetup();
    Engine::Routine SetupWhenReady();
    void ShowDefaults();
    void Setup();

    std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> _gameInfo;
    std::string _result;
    bool _inProgress = true;
    Engine::Value _opponentRankIcon;
    Engine::Value _opponentPicture;
    Engine::Value _opponentVanityFrame;
    uint64_t _imagesRequest = 0;
    Engine::RoutineHandle _timer;
    Engine::RoutineHandle _frame;
    Engine::RoutineHandle _setup;
    bool _awaitingReady = false;
};

void RegisterRankedMenuTypes();

}  // namespace Zidavo::Client
