#pragma once
// TreeClimbManager: the client's owner of the tree climb, a timed event in
// which every finished game against an opponent adds points toward fixed and
// time-limited milestones and a goal. It fetches the event once the services
// library is up and the player may play (and again after each sign-in),
// refreshes it by key, acknowledges the score the player has seen climbed,
// answers the period rules on the server's clock, runs the event countdown
// (one text buffer rewritten in place) and the free-game countdown, removes
// the main-menu button at the end of the event, downloads the event's two
// images, enters games free or paid, adds the points of finished games to a
// projected score, claims every milestone reached and completes the climb.
//
//   auto& climb = CommonServiceFactory::GetService<TreeClimbManager>();
//   auto sub = climb.ListenOnPropertyChanged([](const std::string& name) {
//       if (name == "TreeClimbLobbyReady") ...;
//   });
//   climb.StartTreeClimbGame();
//
// A registered singleton behind the feature "TreeClimb"; it installs the
// games list's ITreeClimbGames and the game cell's ICellTreeClimb. Main
// thread only. The screens it opens (the results screen, the lobbies, the
// legacy board) are found in the views registry under the names below, so
// that it works, opening nothing, before they exist.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "core/values/DateTime.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "gameplay/game/Game.h"
#include "games/lobby/GameCellServices.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/events/TreeClimbRecords.h"
#include "records/game/GameReplies.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

struct GameOverEvent;

using TreeClimbPtr = Ptr<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbDto>;
using TreeClimbFixedRewardPtr = Ptr<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbFixedRewardDto>;
using TreeClimbTimedRewardPtr = Ptr<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto>;

class TreeClimbManager : public PropertyNotifyingComponent,
                         public ITreeClimbGames,
                         public ICellTreeClimb,
                         public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(TreeClimbManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using AcknowledgeCallback =
        std::function<void(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbAcknowledgeResponse&)>;

    static constexpr const char* FeatureName = "TreeClimb";
    static constexpr const char* FeatureNameV2 = "TreeClimbV2";
    static constexpr const char* StoreContext = "BonusRollStore";
    static constexpr const char* PointsCommodity = "Snowflake";
    // The server's answer to completing a climb already completed.
    static constexpr int32_t AlreadyCompletedErrorCode = 72009;
    // The screens of the layers above, as they store themselves in Views
    // (the registry's names of those screens).
    static constexpr const char* ConsequenceViewName = "TreeClimbConsequenceViewModel";
    static constexpr const char* V2LobbyContainerViewName = "TreeClimbV2LobbyView";
    static constexpr const char* LobbyViewName = "TreeClimbLobbyView";
    static constexpr const char* LegacyBoardViewName = "TreeClimbGameBoardViewModel";
    // The seen mark of a timed reward: this prefix, the user id, ".", the key.
    static constexpr const char* TimedRewardSeenPrefix = "TreeClimb.TimedRewardSeen.";
    // A key longer than this names no reward or tree of this game.
    static constexpr std::size_t MaxKeyLength = 128;

    static void Describe(Engine::ClassBuilder<TreeClimbManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the player may play (the authentication manager's answer by default; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);
    // Whether the layout is landscape (the screen manager's by default; none restores it).
    static void SetLandscapeTest(std::function<bool()> test);
    // A key the client sends in a route or writes into a preference: not
    // empty, at most 128 characters, no control character and no "/".
    static bool IsUsableKey(std::string_view key);

    // --- The event -------------------------------------------------------------
    const TreeClimbPtr& CurrentTreeClimb() const { return _currentTreeClimb; }
    bool HasCurrentTreeClimb() const override { return static_cast<bool>(_currentTreeClimb); }
    int32_t CurrentScore() const { return _currentTreeClimb ? _currentTreeClimb->CurrentScore : 0; }
    int32_t RealTimeScore() const { return _realTimeScore; }
    std::string CurrentTreeName() const override;
    // The buffer itself: a reader that keeps the reference sees every rewrite.
    const std::string& CurrentTreeClimbTimeLeftBuffer() const { return _currentTreeClimbTimeLeftBuffer; }
    std::string CurrentTreeClimbTimeLeft() const override { return _currentTreeClimbTimeLeftBuffer; }
    const std::optional<std::string>& FreeplayTime() const { return _currentTimeTillFreeGame; }
    float CurrentClimbProgress() const;
    std::string CurrentClimbFormattedProgress() const;
    bool IsTreeClimbEventExpired() const;
    bool IsInCooldownTime() const;
    bool HasLobbyHeaderImage() const;
    CellSprite GameCellIconImage() const override;
    CellSprite LobbyHeaderImage() const;
    bool IsFreeplayCountdownRunning() const { return _freeplayTimerRoutine.IsRunning(); }

    void SetCurrentTreeClimb();
    void RefreshCurrentTreeClimb(std::function<void()> callback = nullptr);
    void TreeClimbAcknowledgedScore(AcknowledgeCallback callback = nullptr);
    bool IsInNormalPeriod() const;
    bool IsInWarningPeriod() const;
    bool IsInGracePeriod() const;
    Duvevoze::Common::DateTime EventEndDate() const;

    // --- The main-menu button --------------------------------------------------
    // The button is any view model; its object goes at the end of the event.
    KivoGUI::ViewModel* MainMenuButton() const;
    void RegisterMainMenuButton(KivoGUI::ViewModel* button);
    bool LobbyIsAvailable() const { return MainMenuButton() != nullptr; }
    void DestroyMenuButtonAfterEndOfTree();

    void RaiseRewardInfosClosedEvent() { RaisePropertyChanged("TcRewardInfosClosed"); }
    void RaiseBeginClimbingEvent() { RaisePropertyChanged("TreeClimbBeginClimbing"); }
    void RaiseEndClimbingEvent() { RaisePropertyChanged("TreeClimbEndClimbing"); }
    void DismissLoadingDiceAndShowErrorPopup();
    void GetLobbyHeaderImage();
    void GetGameCellIconImage();

    // --- Game entry and results ------------------------------------------------
    bool FreeGameAvailable() const;
    int32_t PaidGameCost() const;
    int32_t EntryCostCommodityQuantity() const;
    bool CanStartPaidGame() const { return EntryCostCommodityQuantity() >= PaidGameCost(); }
    int32_t NewPoints() const;
    // An entry request is on its way (a second one is refused meanwhile).
    bool IsGameStartPending() const { return _gameStartPending; }
    void StartTreeClimbGame();
    void StartTreeClimbGameFree();
    void StartTreeClimbGamePaid();
    void DisplayGameBoard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response);
    void EnterTreeClimbConsequence(std::shared_ptr<Game> game) override;
    void SwapToTreeClimbConsequence(std::shared_ptr<Game> game);
    bool IsUnfinalizedTreeClimbGame(const Duvevoze::Zidavo::Common::GameInfoDto& game) const override;
    bool IsFinishedTreeClimbGame(const Duvevoze::Zidavo::Common::GameInfoDto& game) const override;
    const std::shared_ptr<Game>& FinishedGame() const { return _finishedGame; }
    void SetFinishedGame(std::shared_ptr<Game> game) { _finishedGame = std::move(game); }

    // --- Rewards and completion ------------------------------------------------
    void CheckForUnclaimedReward();
    void ClaimReward(const std::string& rewardKey);
    void CompleteCurrentTreeClimb();
    void UpdateInventory(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbRewardResponse& rewards);
    bool IsTimedRewardExpired(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto& reward) const;
    bool IsTimedRewardGranted(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto& reward) const;
    // The player has been shown reaching it (its seen mark is stored).
    bool IsTimedRewardClaimed(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto& reward) const;
    // Stores the seen mark; false for a key that cannot be one.
    bool MarkTimedRewardSeen(const Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto& reward);
    // The preference key of a reward's seen mark, none for a key that cannot be one.
    static std::optional<std::string> TimedRewardSeenKey(std::optional<int> userId, std::string_view rewardKey);
    TreeClimbTimedRewardPtr GetActiveTimedReward() const;
    TreeClimbFixedRewardPtr GetFixedRewardByScore(int32_t score) const;
    TreeClimbTimedRewardPtr GetTimedRewardByScore(int32_t score) const;
    bool HasScoreReachedUnclaimedReward() const;
    int PendingRewards() const { return _pendingRewards; }
    bool IsClaimWaitHeld() const { return _claimWaitHeld; }

    // --- Ports -----------------------------------------------------------------
    INotifyPropertyChanged& Notifier() override { return *this; }
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnAppFocus(bool focused) override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine EventCountdown();
    Engine::Routine FreeplayCountdown();
    Engine::Routine DestroyMenuButtonLater(double seconds);
    Engine::Routine ClaimWait();
    void StartFreeplayCountdown();
    void SendEntry(bool paid);
    void EntryFailed();
    void EntrySucceeded(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response);
    void GameOver(const GameOverEvent& over);
    void ClaimAnswered(const std::string& rewardKey, bool succeeded,
                       const Ptr<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbRewardResponse>& rewards);
    void ShowConsequence(std::shared_ptr<Game> game, bool replaceCurrent);
    void ForgetTree();
    void SetFreeGameText();
    void DestroyMainMenuButtonNow();
    std::string CurrentKey() const;
    bool IsCurrentSignIn(uint64_t signIn) const { return signIn == _signIn; }
    Duvevoze::Common::DateTime Now() const;

    TreeClimbPtr _currentTreeClimb;
    int32_t _realTimeScore = 0;
    std::string _currentTreeClimbTimeLeftBuffer;
    std::optional<std::string> _currentTimeTillFreeGame;
    Engine::RoutineHandle _eventCountdownRoutine;
    Engine::RoutineHandle _freeplayTimerRoutine;
    Engine::RoutineHandle _destroyMainMenuButtonRoutine;
    Engine::RoutineHandle _claimingRoutine;
    // The claim wait's handle is kept after it ends, until a failure empties it.
    bool _claimWaitHeld = false;
    std::shared_ptr<Game> _finishedGame;
    Engine::Ref<KivoGUI::ViewModel> _mainMenuButton;
    bool _hasRefreshGames = false;
    int _pendingRewards = 0;
    // The rewards claimed and not yet answered: a record that still shows one
    // unclaimed does not send its claim again. [dc:treeclimb-claims-in-flight]
    std::set<std::string> _claimsInFlight;
    bool _completionInFlight = false;
    bool _gameStartPending = false;
    CellSprite _gameCellIcon;
    CellSprite _lobbyHeader;
    // Counts sign-ins and sign-outs: a reply to a request sent before the
    // latest one is the previous player's and is dropped. [dc:treeclimb-previous-player]
    uint64_t _signIn = 0;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

// The tree climb's classes created by name (the registered singleton).
void RegisterTreeClimbTypes();

}  // namespace Zidavo::Client
