// The weekly challenge manager: the list and its file, the running score of
// played turns, tiers and the two reward events, the countdown, the prize
// boxes and their placeholders, and the inputs it must survive.
#include <gtest/gtest.h>

#include <fstream>

#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/views/ScorePresentation.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/events/LessonEvents.h"
#include "records/game/GameDto.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "devserver/ProtoBytes.h"
#include "services/realtime/ServerEvents.h"
#include "services/serialization/ProtobufSerializer.h"
#include "wire/model/Serializers.h"
#include "tests/events/WeeklyChallengeFixture.h"

namespace EventsTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Zidavo::Client::PlayedTurnEvent;

// A player whose upper section totals `upper` (sixes first, then fives, then fours).
Ptr<Duvevoze::Zidavo::Common::PlayerDto> PlayerWithUpper(int upper) {
    auto player = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    player->State = std::make_shared<Duvevoze::Zidavo::Common::ClientGameState>();
    // Thirteen cells, all at -1. Cells 0 to 5 are the upper section; those the loop does not reach
    // stay at -1.
    player->State->GameBoard = std::make_shared<RecordModel::ArrayOf<int>>(13, -1);
    // For 63 the sixes take 30, the fives 25 and the fours 8, then nothing is left. For 0 no cell
    // is filled. The six cells hold 105 at most, so a larger total would be cut to that. A cell's
    // value need not be a possible roll: 62 puts 7 in the fours.
    for (int cell = 5, left = upper; cell >= 0 && left > 0; --cell) {
        const int most = 5 * (cell + 1);
        (*player->State->GameBoard)[cell] = std::min(left, most);
        left -= std::min(left, most);
    }
    return player;
}

// The upper total is the board's total after the turn, so it should already include the points;
// nothing here checks that the two agree. A turn is not local unless the caller sets IsLocalGame
// afterwards.
PlayedTurnEvent Turn(const std::string& gameId, int points, bool upper = false, int upperTotal = 0, bool bonus = false) {
    PlayedTurnEvent turn;
    turn.GameId = gameId;
    turn.DevicePlayerScore = points;
    turn.IsUpperCell = upper;
    turn.HasVuzezuvBonus = bonus;
    turn.PlayerDto = PlayerWithUpper(upperTotal);
    return turn;
}

// Covers the way from start-up to a ready lobby: the list makes the manager ready, the buddies
// make the lobby ready, and the list is written to the file in between.
TEST_F(WeeklyChallengeTest, TheFirstChallengeOfTheListBecomesCurrentAndIsSavedWhole) {
    StartWeekly();
    // Boxes and box types are asked for during start-up, before the list has been answered.
    EXPECT_EQ(RequestsTo("me/prize-boxes"), 1);
    EXPECT_EQ(RequestsTo("prize-box-types/"), 1);
    Answer("me/challenges", Challenges({Challenge(7, 145), Challenge(8, 0)}));
    Step(1);
    ASSERT_TRUE(weekly->IsReady());
    EXPECT_EQ(weekly->CurrentChallenge()->Id, 7);
    EXPECT_EQ(weekly->RealTimeScore(), 145);
    EXPECT_EQ(Count("WeeklyChallengeReady"), 1);
    // The goal 400 is sorted in among the milestones 100, 300 and 500. A tier's number is its
    // place in this list, counted from 1, so the goal is tier 3 here.
    EXPECT_EQ(weekly->RewardTiers(), (std::vector<int32_t>{100, 300, 400, 500}));
    // Being ready is not enough for the lobby: the buddies reply is still open at this point.
    EXPECT_FALSE(weekly->IsWeeklyChallengeLobbyReady());
    Answer("me/challenges/7/buddies", Buddies({{"ann", 200}}));
    EXPECT_TRUE(weekly->IsWeeklyChallengeLobbyReady());
    ASSERT_EQ(weekly->CurrentChallengeBuddies()->size(), 1u);

    // Both challenges are in the file; a second manager starts from it.
    bool read = false;
    std::shared_ptr<RecurringChallengesResponse> cached;
    LocalStorage::GetObjectAsync<RecurringChallengesResponse>(Path("WeeklyChallenges.dat"), [&](auto file) {
        cached = file;
        read = true;
    });
    Step(2);
    // The flag tells a read that has not finished from one that finished and found nothing; the
    // pointer alone is null in both cases.
    ASSERT_TRUE(read);
    ASSERT_TRUE(cached && cached->Challenges);
    ASSERT_EQ(cached->Challenges->size(), 2u);
    EXPECT_EQ((*cached->Challenges)[1]->Id, 8);
}

// Runs three replies through one manager: an empty list, a failure, then a real challenge. The
// first two each raise the same notice, so its count grows by one per reply.
TEST_F(WeeklyChallengeTest, AnEmptyOrFailedListLeavesNoChallengeAndAFreshWeekForgetsTheClimb) {
    StartWeekly();
    Answer("me/challenges", Challenges({}));
    EXPECT_FALSE(weekly->IsReady());
    EXPECT_EQ(Count("WeeklyChallengeNoChallengeAvailable"), 1);
    // The next refresh asks for the list again; a failure says so once more.
    weekly->RefreshCurrentChallenge();
    // The refresh asks for the list and not for a single challenge, because there is no current
    // challenge whose id could be asked for.
    Fail("me/challenges");
    EXPECT_EQ(Count("WeeklyChallengeNoChallengeAvailable"), 2);

    // Stands for a place remembered from an earlier week. The list that brings challenge 9 must
    // put it back to -1, or the lobby would start from a place that belongs to the old ranking.
    world->GetPrefs().SetInt(WeeklyChallengeManager::PreviousPlayerIndexKey, 4);
    weekly->RefreshCurrentChallenge();
    Answer("me/challenges", Challenges({Challenge(9, 0)}));
    EXPECT_EQ(world->GetPrefs().GetInt(WeeklyChallengeManager::PreviousPlayerIndexKey), -1);
    // An empty list afterwards keeps the challenge in place.
    weekly->SetRealTimeScore(5);
    EXPECT_EQ(weekly->CurrentChallenge()->Id, 9);
}

// The rows run in order against one manager and build on each other: the second turn of g3 earns
// no bonus only because the row before it left a mark for that game. Together they add 202, taking
// the score from 100 to 302.
TEST_F(WeeklyChallengeTest, PlayedTurnsMoveTheRunningScore) {
    StartWith(Challenge(7, 100));
    // One turn, the state it is played in, and the points the running score must gain from it. The
    // text names the row when an expectation fails.
    struct Row {
        const char* what;
        PlayedTurnEvent turn;
        bool local, inTutorial;
        int added;
    };
    // The helper leaves the flag alone, so the local turn is made separately and copied into the
    // table. Its 30 points would count in an online game.
    auto local = Turn("g-local", 30);
    local.IsLocalGame = true;
    const std::vector<Row> rows = {
        {"local game", local, true, false, 0},
        {"tutorial", Turn("g1", 30), false, true, 0},
        {"zero points", Turn("g1", 0), false, false, 0},
        {"five-of-a-kind bonus on a zero", Turn("g1", 0, false, 0, true), false, false, 50},
        {"chance 22", Turn("g1", 22), false, false, 22},
        {"upper total 62: no bonus", Turn("g2", 12, true, 62), false, false, 12},
        {"upper total 63: the board's bonus", Turn("g3", 18, true, 63), false, false, 18 + 35},
        {"a second upper turn of that game", Turn("g3", 6, true, 69), false, false, 6},
        {"upper total 64 in another game", Turn("g4", 24, true, 64), false, false, 24 + 35},
    };
    for (const auto& row : rows) {
        // The manager asks for this through the test installed in SetUp, so it has to be set
        // before the turn is raised.
        tutorial = row.inTutorial;
        // The score and the notices pile up over the rows, so each row is judged by the difference
        // it makes.
        const int before = weekly->RealTimeScore();
        const int updates = Count("WeeklyChallengeScoreUpdate");
        DomainEvents::Raise(row.turn);
        EXPECT_EQ(weekly->RealTimeScore() - before, row.added) << row.what;
        // A turn that counts raises the notice even when it added nothing.
        EXPECT_EQ(Count("WeeklyChallengeScoreUpdate") - updates, row.local || row.inTutorial ? 0 : 1) << row.what;
    }
    // The marks are prefixed, never the bare id.
    EXPECT_FALSE(world->GetPrefs().HasKey("g3"));
    // The mark's key is the prefix followed by the game's id, which keeps it apart from other
    // preferences. It is what stops the upper bonus from being added twice for one game.
    EXPECT_TRUE(world->GetPrefs().HasKey(std::string(WeeklyChallengeManager::UpperBonusKeyPrefix) + "g3"));
}

// With the board's scoring component in the scene the estimate takes its values.
TEST_F(WeeklyChallengeTest, TheBoardsScoringValuesAreTheOnesTheEstimateAdds) {
    StartWith(Challenge(7, 100));
    // The component is added after the manager has started, so its values have to be looked up
    // when a turn comes. All three differ from the ones used without a board, which are a bonus of
    // 50, and 35 from a total of 63 on.
    auto& board = world->CreateObject("Board").AddComponent<Zidavo::Client::ScoreService>();
    board.VuzezuvBonus = 100;
    board.UpperCellBonusThreshold = 70;
    board.UpperCellBonus = 40;
    int before = weekly->RealTimeScore();
    DomainEvents::Raise(Turn("g1", 0, false, 0, true));
    EXPECT_EQ(weekly->RealTimeScore() - before, 100);
    before = weekly->RealTimeScore();
    // The total must be greater than the threshold, not equal to it. Without the board's values a
    // total of 70 would earn 35, so this turn also shows which values were used.
    DomainEvents::Raise(Turn("g2", 18, true, 70));
    EXPECT_EQ(weekly->RealTimeScore() - before, 18) << "70 is not above the board's threshold";
    before = weekly->RealTimeScore();
    // The first total above 70. It is played in a new game, so no earlier mark can decide the
    // result.
    DomainEvents::Raise(Turn("g3", 18, true, 71));
    EXPECT_EQ(weekly->RealTimeScore() - before, 18 + 40);
}

// The marks have three ways out, each tried here: the end of a game given as a GameDto, the end of
// one given as DmsGameData, and a new challenge.
TEST_F(WeeklyChallengeTest, EveryGameOverDropsItsBonusMarkTowerGamesToo) {
    StartWith(Challenge(7, 100));
    const std::string prefix = WeeklyChallengeManager::UpperBonusKeyPrefix;
    // Both turns reach 63, so each game leaves a mark; without them the checks for a missing key
    // below would prove nothing.
    DomainEvents::Raise(Turn("pvp", 18, true, 63));
    DomainEvents::Raise(Turn("tower", 18, true, 63));
    auto game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    game->GameId = "pvp";
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, nullptr));
    EXPECT_FALSE(world->GetPrefs().HasKey(prefix + "pvp"));
    EXPECT_EQ(RequestsTo("me/challenges/7"), 1);  // and the challenge is refreshed
    // This event carries the other kind of game data, so the game's id has to be found there as
    // well.
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(std::make_shared<Zidavo::Client::DmsGameData>("tower", "t1")));
    EXPECT_FALSE(world->GetPrefs().HasKey(prefix + "tower"));

    // A fresh week drops the marks of games still running.
    DomainEvents::Raise(Turn("running", 18, true, 63));
    ASSERT_TRUE(world->GetPrefs().HasKey(prefix + "running"));
    // The login makes the manager ask for the list again. The reply brings challenge 8 in place of
    // 7, which is what makes it a fresh week.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    Answer("me/challenges", Challenges({Challenge(8, 0)}));
    EXPECT_FALSE(world->GetPrefs().HasKey(prefix + "running"));
}

TEST_F(WeeklyChallengeTest, TiersAndTheRewardEvents) {
    // Goal 200 between milestones 100 and 300 gives the tiers 100, 200, 300. So 200 is tier2 and
    // 300 is tier3, while 250 matches no entry and gets tier0; scores are matched exactly, not
    // rounded to the nearest tier.
    StartWith(Challenge(7, 100, 200, {Milestone(100), Milestone(300)}));
    EXPECT_EQ(weekly->GetPrizeBoxTier(200), "tier2");
    EXPECT_EQ(weekly->GetPrizeBoxTier(300), "tier3");
    EXPECT_EQ(weekly->GetPrizeBoxTier(250), "tier0");

    // Both events are collected side by side, since one incoming notice is turned into either of
    // them depending on whether it has a prize box.
    std::vector<Duvevoze::Common::WeeklyChallengeRewardReceivedEvent> received;
    std::vector<Duvevoze::Common::WeeklyChallengeGoalEarnedEvent> earned;
    auto s1 = DomainEvents::Subscribe<Duvevoze::Common::WeeklyChallengeRewardReceivedEvent>(
        [&](const auto& e) { received.push_back(e); });
    auto s2 = DomainEvents::Subscribe<Duvevoze::Common::WeeklyChallengeGoalEarnedEvent>(
        [&](const auto& e) { earned.push_back(e); });

    // Goal 400 now: 500 is a mega box, 400 is not.
    weekly->RefreshCurrentChallenge();
    Answer("me/challenges/7", [] {
        auto reply = std::make_shared<RecurringChallengeResponse>();
        reply->Challenge = Challenge(7, 100);
        return reply;
    }());
    EXPECT_EQ(Count("WeeklyChallengeUpdate"), 1);
    // 500 is a milestone of the type Mega. 400 is the goal and no milestone at all, so looking up
    // its type finds nothing and the box counts as an ordinary one.
    for (int score : {500, 400}) {
        RecurringChallengeRewardClaimed claimed;
        claimed.PrizeBox = std::make_shared<PrizeBoxDto>();
        claimed.PrizeBox->Id = "box" + std::to_string(score);
        claimed.MilestoneScore = score;
        DomainEvents::Raise(claimed);
    }
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].IsMegaBox);
    EXPECT_FALSE(received[1].IsMegaBox);
    EXPECT_EQ(received[0].MilestoneScore, 500);
    EXPECT_EQ(received[0].Context, "WeeklyChallenge");

    // No value at all from one call and an empty text from the other: both mean that the goal's
    // reward has not been earned yet.
    EXPECT_FALSE(weekly->GoalRewardKey());
    EXPECT_EQ(weekly->FeaturedRewardKey(), "");  // the collection marks nothing before the goal
    // A notice without a prize box stands for the goal's own reward. It raises the goal event,
    // whose dice come from the current challenge because the notice names none.
    DomainEvents::Raise(RecurringChallengeRewardClaimed{});
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].FeaturedItemCommodityKey, "Rainbow.VanityDice");
    // The tiers were made from the first copy (goal 200): the list alone rebuilds them.
    EXPECT_EQ(earned[0].RewardTier, "tier0");
    EXPECT_EQ(weekly->GoalRewardKey(), std::optional<std::string>("Rainbow.VanityDice"));
    EXPECT_EQ(weekly->FeaturedRewardKey(), "Rainbow.VanityDice");
}

// Walks one challenge through the three forms of the text: more than a day left, less than a day
// left, and already over.
TEST_F(WeeklyChallengeTest, TheCountdownReadsTheServerClock) {
    auto challenge = Challenge(7, 100);
    // 26 hours, 3 minutes and 4 seconds. With a day or more left the text drops the seconds, hence
    // 1d 2h 3m.
    challenge->PeriodEndDate = clock.now + TimeSpan::FromSeconds(((24 + 2) * 60 + 3) * 60 + 4);
    StartWith(challenge);
    EXPECT_EQ(weekly->CurrentChallengeTimeLeft(), "1d 2h 3m");
    // Under a day the text changes to hours, minutes and seconds. The test's pointer is the object
    // given to the manager, so the end date is still at hand.
    clock.now = challenge->PeriodEndDate - TimeSpan::FromSeconds(59 * 60 + 59);
    // A step is an eighth of a second, so nine steps are 1.125 seconds and cross one whole second.
    // The text is renewed by the second, not at each frame.
    Step(9);  // past the next second
    EXPECT_EQ(weekly->CurrentChallengeTimeLeft(), "0h 59m 59s");
    // Five seconds past the end. The text stops at zero instead of going negative, and returns to
    // the form with days.
    clock.now = challenge->PeriodEndDate + TimeSpan::FromSeconds(5);
    Step(9);
    EXPECT_EQ(weekly->CurrentChallengeTimeLeft(), "0d 0h 0m");
    // At least one notice for each of the three texts; the exact number depends on how the frames
    // fall.
    EXPECT_GE(Count("WeeklyChallengeTimeLeftUpdate"), 3);
}

TEST_F(WeeklyChallengeTest, TheRefreshComesEvery600SecondsAndALoginFetchesTheListAgain) {
    StartWith(Challenge(7, 100));
    // Forgets the requests of the start-up, so the counts below are those of the timed refresh
    // alone.
    requests.clear();
    // StartWith has already taken four steps, or 0.5 seconds. These 4795 add 599.375, one step
    // short of 600.
    for (int i = 0; i < 4795; ++i) world->Step(0.125f);  // 599.875 s since the start
    EXPECT_EQ(RequestsTo("me/challenges/7"), 0);
    Step(1);
    EXPECT_EQ(RequestsTo("me/challenges/7"), 1);
    EXPECT_EQ(RequestsTo("me/prize-boxes"), 1);

    // The login drops the current challenge at once, before the new list arrives.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    EXPECT_FALSE(weekly->IsReady());
    EXPECT_EQ(RequestsTo("me/challenges"), 1);
    // A reply of the earlier session changes nothing.
    Answer("me/challenges/7", [] {
        auto reply = std::make_shared<RecurringChallengeResponse>();
        reply->Challenge = Challenge(7, 999);
        return reply;
    }());
    // The reply was asked for before the login. If it were accepted, challenge 7 would be current
    // again with a score of 999.
    EXPECT_FALSE(weekly->IsReady());
}

TEST_F(WeeklyChallengeTest, AFreshCopyReplacesOnlyTheFirstCachedChallengeOfItsId) {
    StartWeekly();
    // Two entries share the id 7 on purpose. Their different scores show which of them was
    // replaced: 10 must become 99 while 20 and 30 stay.
    Answer("me/challenges", Challenges({Challenge(7, 10), Challenge(7, 20), Challenge(8, 30)}));
    Step(2);
    weekly->UpdateCurrentChallenge();
    Answer("me/challenges/7", [] {
        auto reply = std::make_shared<RecurringChallengeResponse>();
        reply->Challenge = Challenge(7, 99);
        return reply;
    }());
    // Gives the rewritten file time to be stored before it is read back.
    Step(3);
    std::shared_ptr<RecurringChallengesResponse> cached;
    LocalStorage::GetObjectAsync<RecurringChallengesResponse>(Path("WeeklyChallenges.dat"), [&](auto file) { cached = file; });
    Step(2);
    ASSERT_TRUE(cached && cached->Challenges && cached->Challenges->size() == 3u);
    EXPECT_EQ((*cached->Challenges)[0]->CurrentScore, 99);
    EXPECT_EQ((*cached->Challenges)[1]->CurrentScore, 20);
    EXPECT_EQ((*cached->Challenges)[2]->CurrentScore, 30);
    // The running score stays the estimate until a list comes.
    EXPECT_EQ(weekly->RealTimeScore(), 10);
}

// The quantity rule is static, so no manager is created. A chance below 100 lowers the minimum to
// 0, since the loot may not come at all; even 99.9 does. When both ends are then equal one number
// is shown, so 0 to 0 reads as 0.
TEST_F(WeeklyChallengeTest, PlaceholderQuantities) {
    struct Row {
        double chance;
        int min, max;
        const char* text;
    };
    for (const Row& row : {Row{100, 5, 5, "5"}, Row{100, 2, 5, "2-5"}, Row{50, 2, 5, "0-5"}, Row{99.9, 2, 5, "0-5"},
                           Row{50, 0, 0, "0"}}) {
        PrizeBoxLootDto loot;
        loot.SetChance(Decimal::FromDouble(row.chance));
        loot.SetMin(row.min);
        loot.SetMax(row.max);
        EXPECT_EQ(WeeklyChallengeManager::PlaceholderQuantity(loot), row.text) << row.chance << " " << row.min;
    }
}

TEST_F(WeeklyChallengeTest, PrizeBoxesAndTypes) {
    // Three kinds of milestone: 100 has a box that will arrive, 300 has no box yet, and 200 names
    // a box that no reply contains.
    StartWith(Challenge(7, 150, 400, {Milestone(100, "Milestone", "boxA"), Milestone(300), Milestone(200, "Milestone", "gone")}));
    auto box = std::make_shared<PrizeBoxDto>();
    box->Id = "boxA";
    box->PrizeBoxTypeId = "Milestone";
    box->Contents = RecordModel::MakeList<Ptr<PrizeBoxContentDto>>({});
    for (const auto& [key, quantity] : std::vector<std::pair<std::string, int>>{{"BonusRoll", 3}, {"Fancy.VanityDice", 1}}) {
        auto content = std::make_shared<PrizeBoxContentDto>();
        content->CommodityKey = key;
        content->Quantity = quantity;
        box->Contents->push_back(content);
    }
    auto boxes = std::make_shared<PrizeBoxesResponse>();
    boxes->PrizeBoxes = RecordModel::MakeList<Ptr<PrizeBoxDto>>({box});
    Answer("me/prize-boxes", boxes);
    auto contents = weekly->GetMilestonePrizeBoxContent("boxA");
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->size(), 2u);
    EXPECT_EQ((*contents)[0].CommodityKey, "BonusRoll");
    // The packed sprite test does not know Fancy.VanityDice, and that is what makes it a vanity
    // item. BonusRoll is known, so it is not one.
    EXPECT_TRUE(WeeklyChallengeManager::DoesPrizeBoxContainVanityItem(*contents));
    EXPECT_FALSE(WeeklyChallengeManager::IsPrizeVanityItem((*contents)[0]));
    EXPECT_FALSE(weekly->GetMilestonePrizeBoxContent("gone"));  // a box never received
    // A later reply that no longer lists the box keeps its contents known.
    weekly->SetPrizeBoxReceived();
    Answer("me/prize-boxes", [] {
        auto none = std::make_shared<PrizeBoxesResponse>();
        none->PrizeBoxes = RecordModel::MakeList<Ptr<PrizeBoxDto>>({});
        return none;
    }());
    // Replies add to the boxes already held and do not replace them; otherwise this empty list
    // would have emptied the milestone's popup.
    EXPECT_TRUE(weekly->GetMilestonePrizeBoxContent("boxA"));
    EXPECT_EQ(weekly->GetMilestoneFromPrizeId("boxA")->Score, 100);
    // A milestone is found by its exact score. 250 lies between two of them and gives null.
    EXPECT_FALSE(weekly->GetMilestone(250));

    // Types: a later loot entry of a key replaces the earlier one in its place.
    auto types = std::make_shared<PrizeBoxTypesResponse>();
    auto type = std::make_shared<PrizeBoxTypeDto>();
    type->Id = "Milestone";
    type->Loot = RecordModel::MakeList<Ptr<PrizeBoxLootDto>>({});
    // The second BonusRoll entry takes the place of the first, so two placeholders remain,
    // BonusRoll still in front and with the range 1-5 instead of 1-2.
    for (const auto& [key, max] : std::vector<std::pair<std::string, int>>{{"BonusRoll", 2}, {"Stars", 9}, {"BonusRoll", 5}}) {
        auto loot = std::make_shared<PrizeBoxLootDto>();
        loot->CommodityKey = key;
        loot->SetMin(1);
        loot->SetMax(max);
        // A certain chance keeps the minimum of 1 visible; any lower one would turn the texts into
        // 0-5 and 0-9.
        loot->SetChance(Decimal(100));
        type->Loot->push_back(loot);
    }
    types->PrizeBoxTypes = RecordModel::MakeList<Ptr<PrizeBoxTypeDto>>({type});
    Answer("prize-box-types/", types);
    auto placeholders = weekly->GetMilestonePrizeBoxPlaceHolderModels(weekly->GetMilestone(300));
    ASSERT_EQ(placeholders.size(), 2u);
    EXPECT_EQ(placeholders[0].CommodityKey, "BonusRoll");
    EXPECT_EQ(placeholders[0].quantity, "1-5");
    EXPECT_EQ(placeholders[1].quantity, "1-9");

    // A failed type fetch keeps the catalogue held. [dc:weekly-prize-types-kept]
    weekly->SetPrizeBoxCategory();
    Fail("prize-box-types/");
    EXPECT_EQ(weekly->GetMilestonePrizeBoxPlaceHolderModels(weekly->GetMilestone(300)).size(), 2u);
}

// Goes through the calls a screen may make too early, first with no challenge and then with one
// whose goal is 0. Numbers come back as 0 and texts as empty.
TEST_F(WeeklyChallengeTest, WithoutAChallengeNothingIsSetOrDivided) {
    StartWeekly();
    weekly->SetWeeklyChallengeScore(50);
    EXPECT_EQ(weekly->RealTimeScore(), 0);
    EXPECT_EQ(weekly->GoalProgressPercentage(), "");
    EXPECT_EQ(weekly->CurrentChallengeProgress(), 0.0f);
    EXPECT_EQ(weekly->CurrentChallengeFormattedProgress(), "");
    // A turn played before the list has arrived is not kept for later: there is no score it could
    // be added to.
    DomainEvents::Raise(Turn("g1", 30));
    EXPECT_EQ(weekly->RealTimeScore(), 0);
    // A goal of 0 is never divided by.
    Answer("me/challenges", Challenges({Challenge(7, 10, 0)}));
    EXPECT_EQ(weekly->CurrentChallengeProgress(), 0.0f);
    EXPECT_EQ(weekly->GoalProgressPercentage(), "");
    // A negative score is refused with a log line. Zero is accepted, and the next call sets the
    // running score to it.
    weekly->SetWeeklyChallengeScore(-1);
    EXPECT_TRUE(log->Has("Score must be a positive number."));
    weekly->SetWeeklyChallengeScore(0);
    EXPECT_EQ(weekly->RealTimeScore(), 0);
}

// 145 of 400 is 36.25 percent. The percentage text shows the whole number without a sign, while
// the progress value keeps the exact fraction.
TEST_F(WeeklyChallengeTest, ProgressTexts) {
    StartWith(Challenge(7, 145));
    EXPECT_EQ(weekly->CurrentChallengeFormattedProgress(), "145/400 pts");
    EXPECT_EQ(weekly->GoalProgressPercentage(), "36");
    EXPECT_FLOAT_EQ(weekly->CurrentChallengeProgress(), 145.0f / 400.0f);
}

TEST_F(WeeklyChallengeTest, TheLinkAndTheLastSlideOfTheMenuLessonOpenTheLobby) {
    int opened = 0;
    // The opener captures a local of this test, so it must not stay installed once the test is
    // over; TearDown removes it.
    WeeklyChallengeManager::SetLobbyOpener([&] { ++opened; });
    StartWith(Challenge(7, 100));
    Zidavo::Client::DeepLinkRequestedEvent link;
    link.Host = "game";
    link.AbsolutePath = "/WeeklyChallenge";
    DomainEvents::Raise(link);
    // Differs from the accepted path in letter case and in the final s, and must not open the
    // lobby.
    link.AbsolutePath = "/weeklychallenges";
    DomainEvents::Raise(link);
    EXPECT_EQ(opened, 1);
    Duvevoze::Common::FtueLessonPresentedEvent lesson;
    lesson.Lesson = std::make_shared<Duvevoze::Common::FtueLessonModel>();
    lesson.Lesson->ScreenTrigger = Duvevoze::Common::ScreenTrigger::WeeklyChallengeMenuButton;
    lesson.Lesson->Slides = RecordModel::MakeList<Ptr<Duvevoze::Common::FtueLessonSlideModel>>(
        {std::make_shared<Duvevoze::Common::FtueLessonSlideModel>(), std::make_shared<Duvevoze::Common::FtueLessonSlideModel>()});
    // Steps count from 1, so step 1 of two slides is not the last and opens nothing.
    lesson.CurrentStep = 1;
    DomainEvents::Raise(lesson);
    lesson.CurrentStep = 2;
    // Skipping the last slide counts like finishing it, so this event brings the count from 1 to
    // 2.
    lesson.WasSkipped = true;
    DomainEvents::Raise(lesson);
    EXPECT_EQ(opened, 2);
}

TEST_F(WeeklyChallengeTest, BadInputIsSurvived) {
    // An unreadable file is no list; the server's list follows.
    {
        // The inner block closes the stream, so the bytes are in the file before the manager
        // starts reading.
        std::ofstream file(Path("WeeklyChallenges.dat"), std::ios::binary);
        file << "\x07garbage that is no challenge list";
    }
    StartWeekly();
    EXPECT_FALSE(weekly->IsReady());
    EXPECT_EQ(RequestsTo("me/challenges"), 1);
    // Data without a challenge list.
    Answer("me/challenges", std::make_shared<RecurringChallengesResponse>());
    EXPECT_FALSE(weekly->IsReady());
    EXPECT_EQ(Count("WeeklyChallengeNoChallengeAvailable"), 1);
    // Reward bytes that do not decode are logged; nothing is raised.
    int raised = 0;
    // The subscription lasts as long as this variable does, so it has to be kept even though it is
    // not used again.
    auto sub = DomainEvents::Subscribe<RecurringChallengeRewardClaimed>([&](const auto&) { ++raised; });
    Duvevoze::Client::Services::Realtime::ServerEvents::Handle("RecurringChallengeRewardClaimed", {0x0a, 0xff, 0xff});
    EXPECT_EQ(raised, 0);
}

// The reward notice as the realtime channel hands it over: bytes written here
// field by field decode into a milestone reward; bytes that do not decode are
// logged and raise nothing.
TEST_F(WeeklyChallengeTest, TheServersRewardNoticeDecodesIntoAMilestoneReward) {
    using Duvevoze::Client::Services::Realtime::ServerEvents;
    // The event table is static, so the test begins and ends with a reset and leaves no handlers
    // for other tests.
    ServerEvents::ResetForTests();
    // The real serializer is used, so the bytes pass through the same decoding as a live notice.
    // It is registered for this test only and taken off at the end.
    CommonServiceFactory::Register<ISerializer>(
        std::make_shared<ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
    ServerEvents::Install();
    StartWith(Challenge(7, 90));
    std::vector<Duvevoze::Common::WeeklyChallengeRewardReceivedEvent> received;
    auto sub = DomainEvents::Subscribe<Duvevoze::Common::WeeklyChallengeRewardReceivedEvent>(
        [&](const auto& e) { received.push_back(e); });
    using Dice::Testing::ProtoWriter;
    const auto box = ProtoWriter().String(1, "box9").String(2, "Milestone");
    // Field 1 holds the box as a nested message, and the 100 in field 3 is what comes out as the
    // milestone's score.
    const auto notice = ProtoWriter().Message(1, box).Int32(2, 7).Int32(3, 100).Int32(4, 104).Int32(5, 90);
    ServerEvents::Handle("RecurringChallengeRewardClaimed", notice.Data());
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].PrizeBox);
    EXPECT_EQ(received[0].PrizeBox->Id, std::optional<std::string>("box9"));
    EXPECT_EQ(received[0].MilestoneScore, 100);
    // 100 is the first of the tiers 100, 300, 400, 500. Its milestone has the ordinary type, so
    // this is not a mega box.
    EXPECT_EQ(received[0].RewardTier, "tier1");
    EXPECT_FALSE(received[0].IsMegaBox);
    EXPECT_EQ(RequestsTo("me/challenges/7"), 1);  // and the challenge is fetched again

    ServerEvents::Handle("RecurringChallengeRewardClaimed", {0x0a, 0x05, 0x01});  // a box cut short
    // Still the one event from before: a notice that fails to decode is dropped as a whole and not
    // raised half filled.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(log->Has("Exception forwarding server event for eventName RecurringChallengeRewardClaimed"));
    ServerEvents::ResetForTests();
    CommonServiceFactory::Unregister<ISerializer>();
}

}  // namespace
}  // namespace EventsTests
