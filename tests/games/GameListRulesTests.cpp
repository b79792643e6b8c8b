// The rules of the lobby's lists, the nudge wait, the board choice, the game
// pushes and the random-game link, each over a table of cases.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "games/actions/NudgeTime.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/startup/GameboardModeRules.h"
#include "games/store/GamesManager.h"
#include "games/sync/GamePartitions.h"
#include "records/competition/WageringRecords.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Zidavo::Client::GamePartitions;
using Zidavo::Client::PartitionInputs;
using Zidavo::Client::SummaryList;

// The rows fill these fields by position, so their order matters and a new field belongs at the
// end with a default. {"c-yours-wager", Playing, true, 50, true} reads as the player's turn, last
// move at minute 50, with a wagering tier.
struct Spec {
    const char* id;
    GameStatus status;
    bool yourTurn = false;
    std::optional<int> minutes = std::nullopt;  // last move, minutes after a fixed start; none: undated
    bool tier = false;
    bool treeClimb = false;
    const char* tournament = nullptr;
};

// Optional parts are set only when the row asks for them, so a row without minutes leaves
// LastMoveDate unset and one without a tier leaves the tier pointer null. Minutes 30 becomes
// 2026-01-01 00:30.
std::shared_ptr<GameInfoDto> Make(const Spec& s) {
    auto g = std::make_shared<GameInfoDto>();
    g->GameId = s.id;
    g->Status = s.status;
    g->IsYourTurn = s.yourTurn;
    if (s.minutes) g->LastMoveDate = DateTime(2026, 1, 1, 0, 0, 0) + TimeSpan::FromMinutes(*s.minutes);
    if (s.tier) g->PvPWageringTier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    if (s.treeClimb) g->TreeClimbKey = "spring";
    if (s.tournament) g->TournamentId = s.tournament;
    return g;
}

// Keeps the list's order, so comparing the result checks sorting as well as membership.
// Dereferences GameId, which Make sets on every game.
std::vector<std::string> Ids(const SummaryList& list) {
    std::vector<std::string> ids;
    for (const auto& g : list) ids.push_back(*g->GameId);
    return ids;
}

// Answers from the game's own key and status. Setting expired turns both answers to false,
// whatever the game.
class TreeClimb : public Zidavo::Client::ITreeClimbGames {
public:
    bool expired = false;
    bool IsUnfinalizedTreeClimbGame(const GameInfoDto& g) const override {
        return !expired && g.IsTreeClimb() && g.Status == GameStatus::Finalizing;
    }
    bool IsFinishedTreeClimbGame(const GameInfoDto& g) const override {
        return !expired && g.IsTreeClimb() && (g.Status == GameStatus::Won || g.Status == GameStatus::Tied);
    }
};

// The store in id order, as the games manager hands it over.
SummaryList Fixture() {
    // a-yours and m-yours-same-time share minute 30 and stand far apart, which shows that a tie
    // keeps store order. The other dates differ, so each expected order has one solution.
    const std::vector<Spec> specs = {
        {"a-yours", GameStatus::Playing, true, 30},
        {"b-yours-undated", GameStatus::Playing, true},
        {"c-yours-wager", GameStatus::Playing, true, 50, true},
        {"d-theirs", GameStatus::Requested, false, 10},
        {"e-won", GameStatus::Won, false, 5},
        {"f-unset-status", GameStatus{}, true, 1},
        {"g-expired", GameStatus::Expired, false, 2},
        {"h-tc-finalizing", GameStatus::Finalizing, false, 3, false, true},
        {"i-tc-won", GameStatus::Won, false, 4, false, true},
        {"j-wager-won-unclaimed", GameStatus::Won, false, 6, true},
        {"k-tournament", GameStatus::Playing, true, 20, false, false, "t1"},
        {"l-wager-tied", GameStatus::Tied, false, 7, true},
        {"m-yours-same-time", GameStatus::Playing, true, 30},
    };
    SummaryList list;
    for (const auto& s : specs) list.push_back(Make(s));
    return list;
}

TEST(GamePartitions, EachListFiltersAndOrdersAsTheLobbyShowsIt) {
    TreeClimb treeClimb;
    PartitionInputs inputs;
    inputs.IsPvpWageringReady = [](const GameInfoDto&) { return true; };
    // e-won has no wagering tier but is reported unclaimed, j-wager-won-unclaimed has both. The
    // pair separates the lists that look at the tier from those that look only at the claim.
    inputs.IsUnclaimedGame = [](const std::string& id) { return id == "j-wager-won-unclaimed" || id == "e-won"; };
    inputs.TreeClimb = &treeClimb;
    const GamePartitions lists(Fixture(), inputs);

    using V = std::vector<std::string>;
    // Wagering first, then the rest; undated first; equal dates in store order.
    EXPECT_EQ(Ids(lists.YourTurnGames()), (V{"c-yours-wager", "b-yours-undated", "k-tournament", "a-yours", "m-yours-same-time"}));
    // The tournament game drops out here, and the wager no longer leads: undated first, then
    // minutes 30, 30 and 50.
    EXPECT_EQ(Ids(lists.YourTurnPVPGames()), (V{"b-yours-undated", "a-yours", "m-yours-same-time", "c-yours-wager"}));
    // A finalizing tree climb game waits with the opponent's turns, and its minute 3 puts it
    // before d-theirs at minute 10.
    EXPECT_EQ(Ids(lists.TheirTurnGames()), (V{"h-tc-finalizing", "d-theirs"}));
    // An unset status counts as over.
    EXPECT_EQ(Ids(lists.FinishedGames()), (V{"f-unset-status", "g-expired", "i-tc-won", "l-wager-tied"}));
    // The tier and the open claim together bring a game here. l-wager-tied has the tier but no
    // claim, so it is in the completed list below and also among the finished games above.
    EXPECT_EQ(Ids(lists.FinishedWageringGames()), (V{"j-wager-won-unclaimed"}));
    EXPECT_EQ(Ids(lists.CompletedWageringGames()), (V{"l-wager-tied"}));
    // An unclaimed win is pending with or without a tier, and stays out of FinishedGames until
    // claimed. Minute 5 comes before minute 6.
    EXPECT_EQ(Ids(lists.PendingCompletedGames()), (V{"e-won", "j-wager-won-unclaimed"}));
}

TEST(GamePartitions, WithoutServicesWageringIsNeverReadyNothingIsUnclaimedAndTreeClimbsAreHidden) {
    TreeClimb expired;
    expired.expired = true;
    // A null port and an expired one must give the same lists. The casts give both elements one
    // type, which the braced list needs for its deduction.
    for (const Zidavo::Client::ITreeClimbGames* treeClimb : {static_cast<Zidavo::Client::ITreeClimbGames*>(nullptr),
                                                              static_cast<Zidavo::Client::ITreeClimbGames*>(&expired)}) {
        PartitionInputs inputs;
        inputs.TreeClimb = treeClimb;
        const GamePartitions lists(Fixture(), inputs);
        using V = std::vector<std::string>;
        // With no readiness callback c-yours-wager leaves the list altogether instead of moving
        // among the ordinary games.
        EXPECT_EQ(Ids(lists.YourTurnGames()), (V{"b-yours-undated", "k-tournament", "a-yours", "m-yours-same-time"}));
        EXPECT_EQ(Ids(lists.TheirTurnGames()), (V{"d-theirs"}));
        // With no claim callback e-won counts as finished, at minute 5 after minutes 1 and 2. The
        // two wagering games and the tree climb win appear in none of the lists checked here.
        EXPECT_EQ(Ids(lists.FinishedGames()), (V{"f-unset-status", "g-expired", "e-won"}));
        EXPECT_TRUE(lists.FinishedWageringGames().empty());
        EXPECT_TRUE(lists.PendingCompletedGames().empty());
    }
}

TEST(NudgeTime, ADayAfterTheLastMoveAndTheLastNudgeOnTheServersClock) {
    const DateTime now(2026, 6, 1, 12, 0, 0);
    // Converts hours to whole ticks before now, so 24 lands exactly on the limit and 23.999 falls
    // 3.6 seconds short of it.
    const auto ago = [&](double hours) {
        return std::optional<DateTime>(now - TimeSpan(static_cast<int64_t>(hours * TimeSpan::TicksPerHour)));
    };
    struct Row {
        std::optional<DateTime> lastMove, lastNudge;
        bool allowed;
    };
    const std::vector<Row> rows = {
        {ago(24), std::nullopt, true},        // exactly a day
        {ago(23.999), std::nullopt, false},   // just under
        {ago(48), ago(23.999), false},        // nudged less than a day ago
        {ago(48), ago(24), true},             // a day since the nudge too
        {ago(2), ago(72), false},             // the opponent moved lately
        {std::nullopt, std::nullopt, false},  // no last move: nothing to wait for
        {std::nullopt, ago(72), false},
    };
    // The current time is an argument, so the rows at the edge of a day give the same answer
    // whenever the test runs.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Zidavo::Client::NudgeTime::HasElapsed(rows[i].lastMove, rows[i].lastNudge, now), rows[i].allowed)
            << "row " << i;
}

TEST(GameboardModeRules, PrecedenceOfDeviceChoiceAndPreference) {
    using R = Zidavo::Client::GameboardModeRules;
    using M = R::Mode;
    // field is the choice held so far and cached the stored preference. answer is the board to use
    // now, fieldAfter the choice to hold from then on, store whether to write it to the
    // preferences.
    struct Row {
        M field, cached;
        bool weak;
        M answer, fieldAfter;
        bool store;
    };
    const std::vector<Row> rows = {
        {M::newGameboard, M::legacyGameboard, true, M::legacyGameboard, M::newGameboard, false},  // weak device
        {M::newGameboard, M::legacyGameboard, false, M::newGameboard, M::newGameboard, false},    // the choice
        {M::Undefined, M::newGameboard, false, M::newGameboard, M::newGameboard, false},          // the preference
        {M::Undefined, M::Undefined, false, M::legacyGameboard, M::legacyGameboard, true},        // neither: legacy, stored
        {M::Undefined, static_cast<M>(7), false, M::legacyGameboard, M::legacyGameboard, true},  // a stray number
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto choice = R::Select(rows[i].field, rows[i].cached, rows[i].weak);
        // Answer and Field are checked apart because they can differ: on a weak device the answer
        // is legacy while the held choice stays new, so the device's limit does not overwrite it.
        EXPECT_EQ(choice.Answer, rows[i].answer) << "row " << i;
        EXPECT_EQ(choice.Field, rows[i].fieldAfter) << "row " << i;
        EXPECT_EQ(choice.StorePreference, rows[i].store) << "row " << i;
    }
}

TEST(RandomGameDeepLink, HostExactPathWithoutRegardToCase) {
    // The host is compared exactly and the path without regard to case: "/Random/START" starts a
    // game, the host "Game" does not. The whole path must match, so a further segment such as
    // "/now" is refused.
    struct Row {
        const char* host;
        const char* path;
        bool starts;
    };
    const std::vector<Row> rows = {
        {"game", "/random/start", true},  {"game", "/Random/START", true},   {"game", "/random/start/now", false},
        {"Game", "/random/start", false}, {"games", "/random/start", false}, {"game", "/challenge/open", false},
    };
    for (const auto& row : rows) {
        Zidavo::Client::DeepLinkRequestedEvent link;
        link.Host = row.host;
        link.AbsolutePath = row.path;
        EXPECT_EQ(Zidavo::Client::GamesManager::IsRandomGameDeepLink(link), row.starts) << row.host << row.path;
    }
}

}  // namespace
