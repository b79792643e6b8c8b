#pragma once
// WeeklyChallengeManager: the client's owner of the weekly challenge (the
// recurring-challenge records). It fetches the challenge list ("me/challenges",
// kept whole in "WeeklyChallenges.dat"), refreshes the current challenge by
// its id every 600 s and after its own events, fetches the buddies' progress,
// the player's prize boxes and the prize-box types, keeps a running estimate
// of the score from the player's played turns, runs the countdown text, turns
// the server's reward notices into the two weekly events, and opens the lobby
// (from the main menu's entry, the "game://game/weeklychallenge" link or the
// end of the menu button's lesson).
//
//   auto& weekly = CommonServiceFactory::GetService<WeeklyChallengeManager>();
//   auto sub = weekly.ListenOnPropertyChanged([](const std::string& name) {
//       if (name == "WeeklyChallengeScoreUpdate") ...;
//   });
//
// Announces "WeeklyChallengeReady", "WeeklyChallengeNoChallengeAvailable",
// "WeeklyChallengeUpdate", "WeeklyChallengeScoreUpdate" and
// "WeeklyChallengeTimeLeftUpdate". A registered singleton behind the feature
// "RecurringChallenges"; it registers the vanity collection's port of the
// week's die and the main menu's weekly entry. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "competition/towers/TowersPorts.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/views/ScoringValues.h"
#include "records/events/CommunityEventRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "vanity/VanityPorts.h"

namespace Zidavo::Client {

using ChallengePtr = Ptr<Duvevoze::Common::RecurringChallenges::RecurringChallengeDto>;
using MilestonePtr = Ptr<Duvevoze::Common::RecurringChallenges::RecurringChallengeMilestoneDto>;
using ChallengeBuddyPtr = Ptr<Duvevoze::Common::RecurringChallenges::RecurringChallengeBuddyDto>;
using PrizeBoxPtr = Ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxDto>;
using PrizeBoxContentPtr = Ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>;
using PrizeBoxLootPtr = Ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxLootDto>;

// One content of a granted box, as the milestone popup shows it.
struct WeeklyChallengeMilestonePrizeContentModel {
    int32_t quantity = 0;
    std::string CommodityKey;
};

// One possible content of a box type not granted yet.
struct WeeklyChallengeMilestonePrizePlaceholderModel {
    std::string quantity;  // "5", "2-5"
    std::string CommodityKey;
    std::optional<std::string> OverlayPath;
};

// The scoring values a turn's estimate uses (the board's, when one is set).
using WeeklyScoreValues = ScoringValues;

class WeeklyChallengeManager : public PropertyNotifyingComponent, public IVanityWeeklyChallenge, public IMenuWeeklyChallenge,
                               public IWeeklyChallengeRefresh {
    ENGINE_CLASS(WeeklyChallengeManager, PropertyNotifyingComponent)
public:
    static constexpr const char* FeatureName = "RecurringChallenges";
    static constexpr const char* PreviousPlayerIndexKey = "_previousWcPlayerIndex";
    // The preference marking a game whose upper bonus was counted is this
    // prefix and the game id; the list of such games is kept under the second.
    static constexpr const char* UpperBonusKeyPrefix = "WeeklyChallenge.UpperBonus.";
    static constexpr const char* UpperBonusGamesKey = "WeeklyChallenge.UpperBonusGames";
    static constexpr float RefreshInterval = 600.0f;
    using Texts = std::vector<WeeklyChallengeMilestonePrizeContentModel>;
    using Placeholders = std::vector<WeeklyChallengeMilestonePrizePlaceholderModel>;

    static void Describe(Engine::ClassBuilder<WeeklyChallengeManager>& c);
    // Whether the scripted tutorial runs (the tutorial's port by default; none restores it).
    static void SetTutorialTest(std::function<bool()> test);
    // Whether the player is ready to play (the authentication manager's answer by default; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);
    // The scoring values (the board's ScoreService by default; none restores it).
    static void SetScoreValues(std::optional<WeeklyScoreValues> values);
    static WeeklyScoreValues ScoreValues();
    // Whether a commodity key has a packed sprite (the shared sprite holder by default).
    static void SetPackedSpriteTest(std::function<bool(const std::string&)> test);
    // What opening the lobby does (the lobby's show routine; none restores it).
    static void SetLobbyOpener(std::function<void()> opener);

    // --- The challenge -------------------------------------------------------
    const ChallengePtr& CurrentChallenge() const { return _currentChallenge; }
    bool IsReady() const { return static_cast<bool>(_currentChallenge); }
    bool IsWeeklyChallengeLobbyReady() const { return _isWeeklyChallengeLobbyReady; }
    const Duvevoze::Common::List<ChallengeBuddyPtr>& CurrentChallengeBuddies() const { return _buddies; }
    const std::string& CurrentChallengeTimeLeft() const { return _currentChallengeTimeLeft; }
    const std::optional<std::string>& GoalRewardKey() const { return _goalRewardKey; }
    int32_t RealTimeScore() const { return _realTimeScore; }
    void SetRealTimeScore(int32_t score) { _realTimeScore = score; }
    float CurrentChallengeProgress() const;
    std::string CurrentChallengeFormattedProgress() const;
    std::string GoalProgressPercentage() const;
    const std::vector<int32_t>& RewardTiers() const { return _rewardTiers; }

    void RefreshCurrentChallenge();
    void UpdateCurrentChallenge() override;
    void OpenWeeklyChallenge();
    void SetWeeklyChallengeScore(int32_t score);
    void ShowWeeklyChallengeLobbyWithScore(int32_t score);
    std::string GetPrizeBoxTier(int32_t score) const;
    void RaiseGoalEarnedEvent();
    void RaiseMilestoneRewardReceivedEvent();
    void RaiseMegaRewardReceivedEvent();

    // --- Milestone prizes ----------------------------------------------------
    void SetPrizeBoxReceived();
    void SetPrizeBoxCategory();
    void RefreshPrizeInfo();
    static bool IsMilestonePrizeBox(const Duvevoze::Common::PrizeBoxes::PrizeBoxDto& prizeBox);
    MilestonePtr GetMilestone(int32_t score) const;
    MilestonePtr GetMilestoneFromPrizeId(const std::string& prizeId) const;
    std::optional<Texts> GetMilestonePrizeBoxContent(const std::string& prizeBoxId) const;
    std::optional<Texts> GetMilestonePrizeBoxContent(const Duvevoze::Common::PrizeBoxes::PrizeBoxDto& prizeBox);
    Placeholders GetMilestonePrizeBoxPlaceHolderModels(const MilestonePtr& milestone) const;
    static bool DoesPrizeBoxContainVanityItem(const Texts& contents);
    static bool IsPrizeVanityItem(const WeeklyChallengeMilestonePrizeContentModel& content);
    // The placeholder quantity text of one loot entry ("5", "2-5", "0-5").
    static std::string PlaceholderQuantity(const Duvevoze::Common::PrizeBoxes::PrizeBoxLootDto& loot);
    bool HasPrizeBoxTypes() const { return _prizeBoxTypes.has_value(); }

    // --- Ports ---------------------------------------------------------------
    std::string FeaturedRewardKey() const override;
    // The main menu's entry: the lobby-shown event, then the lobby.
    void ShowWeeklyChallengeLobby() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    using LootMap = std::vector<std::pair<std::string, PrizeBoxLootPtr>>;

    Engine::Routine Initialize();
    Engine::Routine Countdown();
    void DownloadList();
    void HandleList(const Duvevoze::Common::RecurringChallenges::RecurringChallengesResponse* list);
    void HandleUpdate(const ChallengePtr& challenge);
    void RequestBuddies();
    void PlayedTurn(const PlayedTurnEvent& turn);
    void RewardClaimed(const Duvevoze::Common::RecurringChallenges::RecurringChallengeRewardClaimed& claimed);
    void GameOver(const std::string& gameId);
    void ForgetUpperBonusMarks();
    void StartCountdown();

    ChallengePtr _currentChallenge;
    bool _isWeeklyChallengeLobbyReady = false;
    std::string _currentChallengeTimeLeft;
    Duvevoze::Common::List<ChallengeBuddyPtr> _buddies;
    std::vector<std::pair<std::string, PrizeBoxPtr>> _prizeBoxReceived;
    std::vector<std::pair<std::string, std::vector<PrizeBoxContentPtr>>> _prizeBoxContent;
    std::vector<int32_t> _rewardTiers;
    int32_t _realTimeScore = 0;
    // None until a type reply was applied.
    std::optional<std::vector<std::pair<std::string, LootMap>>> _prizeBoxTypes;
    std::optional<std::string> _goalRewardKey;
    float _refreshChallengeInterval = RefreshInterval;
    float _refreshChallengeTime = 0.0f;
    Engine::RoutineHandle _countdown;
    // Told apart from the replies of requests made before a login.
    int _session = 0;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

// The weekly challenge's classes created by name.
void RegisterWeeklyChallengeTypes();

}  // namespace Zidavo::Client
