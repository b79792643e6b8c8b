/*
 * Runs the tower competition of the developer server: a player climbs tiers of masters and plays a
 * game of thirteen turns against each. One Standing per player and tower holds the position, the
 * game, the streak and the masters beaten. Handle serves pictures to anyone, then takes a towers
 * route through a transaction, the sign-in and _lock to Route, which picks the method for the
 * action. That method changes the Standing, writes it with Keep and answers with records derived
 * from it. Towers are not stored but rebuilt by TowerDefinition whenever one is needed.
 */
#include "devserver/TowersServerFake.h"

#include "devserver/EconomyServerFake.h"

#include "devserver/ContentServerFake.h"

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include "devserver/FakeCodec.h"
#include "devserver/FakeScoring.h"
#include "records/competition/TowerRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/UserRecords.h"

namespace Dice::Testing {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

constexpr const char* TowersRoutePrefix = "me/towers/";
constexpr const char* TowersHistoryRoutePrefix = "me/dms/history/";
// Answered for an unknown tower id and also for an unknown action on a known tower.
constexpr int NoSuchTower = -3;

// Twelve names for the twelve masters of the open tower (3, 4 and 5 in its tiers), so that none
// repeats there. A larger tower would start again from the first name.
const char* const MasterNames[] = {"Aveno", "Bidu", "Cazor", "Dema", "Evrin", "Fosk",
                                   "Galo", "Hirve", "Ismo", "Jedra", "Kovu", "Lisen"};

// The open tower's skin: its colours (ARGB, as the server writes them),
// pictures and texts; its pictures, with three help pages', are served here
// when a picture host is set (without one, two pictures of no host).
std::string TowerSkinJson(const std::string& pictureHost) {
    const std::string host = pictureHost.empty() ? std::string("https://dev.invalid") : pictureHost;
    std::string images = "\"TowerBackgroundImagePath\":\"" + host + "/towers/1/background.png\",\"MainMenuButtonImagePath\":\"" +
                         host + "/towers/1/button.png\"";
    if (!pictureHost.empty())
        for (int page = 1; page <= 3; ++page)
            images += ",\"FtueV2Page" + std::to_string(page) + "ImagePath\":\"" + pictureHost + "/towers/1/ftue_" +
                      std::to_string(page) + ".png\"";
    // The JSON is put together by hand and nothing is escaped, so the host and any text added here
    // must already be valid inside a JSON string.
    return R"({"ColorSettings":{"TowerBackgroundColor":"#FF1B3A57","TimerTextColor":"#80FF0000","PrimaryTextColor":"#FFFFFFFF",)"
           R"("MainMenuTitleColor":"#38708BFF"},"ImagePaths":{)" +
           images +
           R"(},"TextSettings":{"TowerTimerText":"Ends in",)"
           R"("FtueV2Page1TitleText":"Climb the tower","FtueV2Page1BodyText":"Beat each master to move up a level.",)"
           R"("FtueV2Page2TitleText":"Keep your streak","FtueV2Page2BodyText":"Every win in a row grows your <b>Streak Chest</b>.",)"
           R"("FtueV2Page3TitleText":"Fresh starts","FtueV2Page3BodyText":"Lost a game? A fresh start keeps your streak."}})";
}

// One reward of the towers' commodity.
Ptr<Duvevoze::Common::RewardModel> TowerPrizeOf(int32_t quantity) {
    auto reward = Make<Duvevoze::Common::RewardModel>();
    reward->SetCommodityKey(std::string(TowersServerFake::CostKey));
    reward->SetQuantity(quantity);
    return reward;
}

RecordModel::Array<Ptr<Duvevoze::Common::RewardModel>> TowerPrizesOf(int32_t quantity) {
    return RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>({TowerPrizeOf(quantity)});
}

// A tier of `masters` masters, numbered on from `next`. Each master's prize
// is the MasterReward a win credits, and the tier's the TierReward its last
// master's win credits. With a picture host the header and the masters'
// avatars (open and locked, small and large) are pictures served here.
Ptr<TierModel> TowerTierOf(int tierIndex, int masters, int& next, const std::string& pictureHost) {
    auto tier = Make<TierModel>();
    tier->Name = "Tier " + std::to_string(tierIndex + 1);
    tier->Theme = std::string("cliff");
    if (!pictureHost.empty()) {
        // Picture paths count tiers from 1 while tierIndex counts from 0. Handle accepts a picture
        // request by comparing it with these paths, so a path changed here changes what is served.
        const std::string header = pictureHost + "/towers/1/tiers/tier-" + std::to_string(tierIndex + 1);
        tier->HeaderPath = header + ".png";
        tier->HeaderPathLarge = header + "_large.png";
        // The tier's skin: the background behind its masters.
        tier->Skin = Make<Duvevoze::Common::PropertyGroupApiModel>();
        // Groups 10, 11 and 12 for the three tiers of the open tower, apart from group 1 of the
        // tower's own skin.
        tier->Skin->GroupId = 10 + tierIndex;
        tier->Skin->PropertiesJson = R"({"ImagePaths":{"MasterTowerBackgroundImagePath":")" + header + R"(_background.png"}})";
    }
    tier->SetTierRewards(TowerPrizesOf(TowersServerFake::TierReward));
    tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
    // `next` belongs to the caller and runs on from tier to tier, while `m` starts again in each.
    // With tiers of 3, 4 and 5 the ids are master-1 to master-3, master-4 to master-7 and master-8
    // to master-12.
    for (int m = 0; m < masters; ++m, ++next) {
        auto challenge = Make<MasterChallengeModel>();
        challenge->Master = Make<MasterModel>();
        challenge->Master->Id = "master-" + std::to_string(next + 1);
        challenge->Master->Name = std::string(MasterNames[next % 12]);
        challenge->Master->Theme = std::string("cliff");
        challenge->Master->ThemeSettings = Make<MasterThemeModel>();
        challenge->Master->ThemeSettings->BackgroundTopColor = std::string("#38708B");
        challenge->Master->ThemeSettings->BackgroundBottomColor = std::string("#FAEBD7");
        challenge->Master->ThemeSettings->BackgroundStrokeColor = std::string("#FF0000");
        if (!pictureHost.empty()) {
            const std::string avatar = pictureHost + "/towers/1/masters/" + *challenge->Master->Id;
            challenge->Master->AvatarPath = avatar + ".png";
            challenge->Master->AvatarPathLarge = avatar + "_large.png";
            challenge->Master->LockedAvatarPath = avatar + "_locked.png";
            challenge->Master->LockedAvatarPathLarge = avatar + "_locked_large.png";
        }
        // The tier's last master stands taller.
        challenge->Master->Size = m + 1 == masters ? AvatarSize::Large : AvatarSize::Normal;
        // The range rises by 20 with each master: the first (next 0) draws from 100 to 150, the
        // twelfth (next 11) from 320 to 370. NewGame picks the master's total from it.
        challenge->MinScore = 100 + 20 * next;
        challenge->MaxScore = 150 + 20 * next;
        challenge->SetRewards(TowerPrizesOf(TowersServerFake::MasterReward));
        tier->MasterChallenges->push_back(challenge);
    }
    return tier;
}

// Builds a fresh record on each call. An id other than the open tower's gives the finished tower,
// so callers must refuse unknown ids themselves. Rules that need just the tiers and scores leave
// the host out and get a tower without served pictures.
Ptr<TowerModel> TowerDefinition(const std::string& id, const std::string& pictureHost = std::string()) {
    auto tower = Make<TowerModel>();
    tower->Id = id;
    tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    int next = 0;
    if (id == TowersServerFake::OpenTower) {
        tower->Name = std::string("The Cliff");
        // Tiers of 3, 4 and 5 masters, with `next` carried through them. Positions in stored
        // standings are indices into these lists, so a smaller tower would leave some of them out
        // of range.
        for (int t = 0; t < 3; ++t) tower->Tiers->push_back(TowerTierOf(t, 3 + t, next, pictureHost));
        // The top master's win completes the tower and credits CompletionReward.
        auto completion = Make<TowerRewardModel>();
        completion->CompletionCount = 1;
        completion->Rewards = TowerPrizesOf(TowersServerFake::CompletionReward);
        tower->TowerRewards = RecordModel::MakeArray<Ptr<TowerRewardModel>>({completion});
        tower->Skin = Make<Duvevoze::Common::PropertyGroupApiModel>();
        tower->Skin->GroupId = 1;
        tower->Skin->PropertiesJson = TowerSkinJson(pictureHost);
    } else {
        tower->Name = std::string("Last Season");
        // The finished tower is given no host, so its tier and masters name no pictures even when
        // one is set.
        tower->Tiers->push_back(TowerTierOf(0, 3, next, std::string()));
        // Both dates are taken from the present moment, so this tower ended a day ago whenever it
        // is asked for. StatusRecord relies on the past end date to report its entries as closed.
        tower->StartDate = DateTime::UtcNow().AddDays(-30);
        tower->EndDate = DateTime::UtcNow().AddDays(-1);
        // It ran every week, a day from nine.
        tower->RecurringSetting = Make<RecurringSettingModel>();
        tower->RecurringSetting->StartTime = std::string("09:00");
        tower->RecurringSetting->ScheduledMinutes = 24 * 60;
        // Its streak chests: the first half's schedule past, the rest's open-ended.
        tower->DynamicChestRewards = RecordModel::MakeList<Ptr<TimedChestRewardModel>>({});
        for (int cycle = 0; cycle < 2; ++cycle) {
            auto schedule = Make<TimedChestRewardModel>();
            if (cycle == 0) schedule->ValidUntil = DateTime::UtcNow().AddDays(-15);
            schedule->StreakRewards = RecordModel::MakeList<Ptr<StreakChestRewardModel>>({});
            for (int32_t streak = 1; streak <= 3; ++streak) {
                auto chest = Make<StreakChestRewardModel>();
                chest->StreakCount = streak;
                chest->ChestRank = streak;
                // The first schedule pays 1, 2 and 3 for streaks of 1, 2 and 3, and the second
                // twice that: 2, 4 and 6.
                chest->Rewards = RecordModel::MakeList<Ptr<Duvevoze::Common::RewardModel>>({TowerPrizeOf(streak * (cycle + 1))});
                schedule->StreakRewards->push_back(chest);
            }
            tower->DynamicChestRewards->push_back(schedule);
        }
    }
    return tower;
}

// The id follows from the standing and is not stored. Each new game raises the number, so a
// request that names an earlier game no longer matches and is refused: after "tw-7-" plus the
// tower and "-2" comes the same with "-3".
std::string GameIdOf(int userId, const std::string& towerId, int32_t number) {
    return "tw-" + std::to_string(userId) + "-" + towerId + "-" + std::to_string(number);
}

// Null when either index lies outside the tower, so callers must check the result. The definition
// is built without a host, because names and score ranges do not depend on it.
Ptr<MasterChallengeModel> ChallengeAt(const std::string& towerId, int32_t tier, int32_t master) {
    const auto tower = TowerDefinition(towerId);
    if (tier < 0 || tier >= static_cast<int32_t>(tower->Tiers->size())) return nullptr;
    const auto& masters = (*tower->Tiers)[tier]->MasterChallenges;
    if (master < 0 || master >= static_cast<int32_t>(masters->size())) return nullptr;
    return (*masters)[master];
}

// A board's total: the cells, and 35 once the upper six reach 63.
int32_t TotalOf(const std::array<int32_t, 13>& board) {
    int32_t upper = 0;
    int32_t total = 0;
    for (int i = 0; i < 13; ++i) {
        // An open cell holds -1 and must count as 0, or each unplayed box would take a point off.
        // Three of each number above make 3+6+9+12+15+18 = 63, which gives 98 with the bonus,
        // while 62 stays 62.
        const int32_t cell = board[static_cast<size_t>(i)] < 0 ? 0 : board[static_cast<size_t>(i)];
        total += cell;
        if (i < 6) upper += cell;
    }
    return total + (upper >= 63 ? 35 : 0);
}

// Copies the board as it is, with -1 still marking the open cells for the client.
Ptr<ClientGameStateModel> StateOf(const std::array<int32_t, 13>& board, int32_t turns, bool over) {
    auto state = Make<ClientGameStateModel>();
    state->GameBoard = RecordModel::MakeArray<int32_t>({});
    for (int32_t cell : board) state->GameBoard->push_back(cell);
    state->TurnCount = turns;
    state->GameOver = over;
    return state;
}

// Turns a standing into the game record using nothing but its arguments. Status is 3 while the
// game is in play, and EndGame sets 4 for a win, 5 for a draw and 9 for a loss. The turn belongs
// to the player while the status is 3 and to nobody (0) afterwards.
Ptr<GameModel> GameOf(int userId, const std::string& towerId, const TowersServerFake::Standing& standing) {
    auto record = Make<GameModel>();
    record->Id = GameIdOf(userId, towerId, standing.GameNumber);
    record->CurrentPlayerId = standing.Status == 3 ? userId : 0;
    record->Status = static_cast<PvEGameStatus>(standing.Status);
    const bool over = standing.Status != 3;
    record->Player1 = Make<GameChallengerModel>();
    record->Player1->UserId = userId;
    record->Player1->State = StateOf(standing.Player, standing.Turns, over);
    record->Player1->Score = TotalOf(standing.Player);
    record->Player1->StateVersion = standing.Turns;
    // The dice of the turn, dealt in advance: three throws of five, the same
    // for a turn fetched again; a triple replay deals them anew.
    if (standing.Status == 3) {
        // The seed is made of the game id, the turn and the replays taken, so no dice need
        // storing. Turns stay below 1000, which keeps a replay's seed apart from that of another
        // turn: turn 2 after one replay adds 1002 to the hash, turn 3 without one adds 3.
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(*record->Id)) + static_cast<unsigned>(standing.Turns) +
                            1000u * static_cast<unsigned>(standing.DoOvers));
        std::uniform_int_distribution<int32_t> face(1, 6);
        record->Player1->RolledDice = RecordModel::MakeArray<int32_t>({});
        for (int i = 0; i < 15; ++i) record->Player1->RolledDice->push_back(face(random));
    }
    // The game's triple replay while it is not taken: free, as the games fake's first.
    record->Player1->DoOverStatus = Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    // Held at 0 or above, so a standing with more replays than are allowed now does not report a
    // negative number left.
    const int32_t doOversLeft = std::max(0, TowersServerFake::DoOversPerGame - standing.DoOvers);
    record->Player1->DoOverStatus->NumberRemainingInGame = doOversLeft;
    record->Player1->DoOverStatus->NumberAvailable = doOversLeft;
    record->Player1->DoOverStatus->FreeNumberAvailable = doOversLeft;
    record->Player1->DoOverStatus->Cost = TowersServerFake::DoOverCost;
    record->Player1->DoOverStatus->CostCommodityKey = std::string(TowersServerFake::CostKey);
    record->Player2 = Make<GamePlayerModel>();
    // A position outside the tower gives no challenge, and the opponent is then left without a
    // name.
    const auto challenge = ChallengeAt(towerId, standing.TierIndex, standing.MasterIndex);
    if (challenge && challenge->Master) {
        record->Player2->Name = challenge->Master->Name;
        record->Player2->DisplayName = challenge->Master->Name;
    }
    record->Player2->State = StateOf(standing.Master, standing.Turns, over);
    record->Player2->Score = TotalOf(standing.Master);
    record->Player2->ProjectedScore = standing.MasterTotal;
    // The master fills its cells in order, one a turn, so its latest move is the cell before the
    // turn count: after 4 turns that is category 3. Before the first turn there is no move to show
    // and the index would be -1.
    if (standing.Turns > 0) {
        record->LastRoll = Make<TurnModel>();
        record->LastRoll->Category = static_cast<RollCategory>(standing.Turns - 1);
        record->LastRoll->Points = standing.Master[static_cast<size_t>(standing.Turns - 1)];
        record->Player2->LastRoll = record->LastRoll;
    }
    if (over) {
        record->GameOverDate = DateTime::UtcNow();
        // A draw (5) names no winner and leaves the field unset, which differs from the 0 of a
        // loss.
        if (standing.Status == 4) record->WinningPlayerId = userId;
        if (standing.Status == 9) record->WinningPlayerId = 0;
    }
    record->LastMoveDate = DateTime::UtcNow();
    return record;
}

}  // namespace

TowersServerFake::TowersServerFake(AccountServerFake& accounts, EconomyServerFake& economy, DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database) {
    // Load uses the database without checking it, so it runs only when there is one. Creating the
    // tables and reading them share one transaction.
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
}

// The prefix tests ask for a match at position 0, so a route that merely contains the prefix does
// not count. The picture routes under "towers/1/" are not listed here; Handle answers them before
// it asks.
bool TowersServerFake::IsTowersRoute(const std::string& route) {
    if (route == "towers" || route == "dms/me/seasons" || route.rfind(TowersHistoryRoutePrefix, 0) == 0) return true;
    if (IsSeasonBoardRoute(route)) return true;
    return route.rfind(TowersRoutePrefix, 0) == 0;
}

// Definitions are rebuilt for each request, so a new host shows in the next reply and nothing has
// to be refreshed.
void TowersServerFake::SetPictureHost(std::string baseUrl) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _pictureHost = std::move(baseUrl);
}

// Gives none for a foreign route, and also for a towers route without a signed-in player, so that
// the caller can go on to whoever refuses the token. Pictures come first because they need neither
// a player nor a transaction.
std::optional<ScriptedReply> TowersServerFake::Handle(const RecordedRequest& request) {
    // The skin's pictures, anyone's to fetch.
    if (const std::string route = request.Route(); route.rfind("towers/1/", 0) == 0 && request.Method == "GET") {
        bool known = false;
        for (const char* picture : {"ftue_1", "ftue_2", "ftue_3", "background", "button", "emoticon"})
            known = known || route == std::string("towers/1/") + picture + ".png";
        // The tiers' headers and the masters' avatars that the open tower names.
        const auto named = [&route](const RecordModel::Text& path) {
            // True when the path ends in the whole route with a slash just before it:
            // "h/towers/1/tiers/tier-1.png" matches the route "towers/1/tiers/tier-1.png". A path
            // that is unset matches nothing.
            return path && path->size() >= route.size() && path->compare(path->size() - route.size(), route.size(), route) == 0 &&
                   (*path)[path->size() - route.size() - 1] == '/';
        };
        // A definition names its pictures only when a host is given, so any text will do here;
        // just the part after it is compared.
        const auto open = TowerDefinition(OpenTower, "h");
        for (const auto& tier : *open->Tiers) {
            // The background is named inside the skin's JSON and not in a field of the tier, so
            // its route is built again from the tier's place in the list, counted from 1.
            known = known || named(tier->HeaderPath) || named(tier->HeaderPathLarge) ||
                    route == "towers/1/tiers/tier-" + std::to_string(&tier - &open->Tiers->front() + 1) + "_background.png";
            for (const auto& challenge : *tier->MasterChallenges)
                for (const auto* path : {&challenge->Master->AvatarPath, &challenge->Master->AvatarPathLarge,
                                         &challenge->Master->LockedAvatarPath, &challenge->Master->LockedAvatarPathLarge})
                    known = known || named(*path);
        }
        if (!known) return ScriptedReply::Empty(404);
        ScriptedReply reply = ScriptedReply::Envelope(ContentServerFake::ThumbnailPicture(route));
        reply.ContentType = "image/png";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    if (!IsTowersRoute(request.Route())) return std::nullopt;
    // The transaction is opened before _lock is taken, as it is in the constructor around Load.
    // Keep the two in this order: taken the other way round in one place, two threads could each
    // hold what the other waits for.
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;
        if (IsSeasonBoardRoute(request.Route())) {
            // The buddies come from the games fake, asked before this fake's lock.
            std::optional<std::vector<int>> buddies;
            if (IsBuddiesBoardRoute(request.Route())) {
                std::function<std::vector<int>(int)> buddiesOf;
                {
                    // The callback is copied under the lock and called after the inner block has
                    // released it. Calling it with the lock held would make this fake wait for
                    // another while others may be waiting for this one.
                    std::lock_guard<std::recursive_mutex> guard(_lock);
                    buddiesOf = _buddiesOf;
                }
                // Without a callback the player has an empty list of buddies. That is still a
                // list: the null passed on below stands for a board that is not the buddies' one.
                buddies = buddiesOf ? buddiesOf(user->Id) : std::vector<int>{};
            }
            std::lock_guard<std::recursive_mutex> guard(_lock);
            return SeasonBoard(request, user->Id, buddies ? &*buddies : nullptr);
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return Route(request, user->Id);
    });
}

// Returns a copy, so the caller can read it after the lock is released. An unknown player or tower
// gives a default standing and adds no entry.
TowersServerFake::Standing TowersServerFake::StandingOf(int userId, const std::string& towerId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _standings.find({userId, towerId});
    return found == _standings.end() ? Standing{} : found->second;
}

// Derives the tower's status from a copy of the stored standing, so a caller must finish its
// changes to the standing first. The lookup adds an entry for a player new to the tower.
Ptr<TowerStatusModel> TowersServerFake::StatusRecord(int userId, const std::string& towerId) {
    const Standing standing = _standings[{userId, towerId}];
    auto record = Make<TowerStatusModel>();
    record->SetTierIndex(standing.TierIndex);
    record->SetMasterChallengeIndex(standing.MasterIndex);
    record->NeverPlayed = standing.GameNumber == 0;
    // A game counts as in progress once a turn is played or when it was restarted by a paid or
    // free action. A plain new game with no turns still reads as not started, and the finished
    // tower reads as expired whatever its game.
    record->MasterChallengeStatus = towerId == ExpiredTower ? MasterChallengeStatus::Expired
                                    : standing.GameNumber > 0 && standing.Status == 3 && (standing.Turns > 0 || standing.Restarted)
                                        ? MasterChallengeStatus::InProgress
                                                              : MasterChallengeStatus::NotStarted;
    if (standing.GameNumber > 0) record->GameId = GameIdOf(userId, towerId, standing.GameNumber);
    record->ExpirationCost = ExpirationCost;
    record->ExpirationCostKey = std::string(CostKey);
    record->ResurrectionOption = Make<ResurrectionOptionModel>();
    record->ResurrectionOption->Cost = ResurrectionCost;
    record->ResurrectionOption->CostKey = std::string(CostKey);
    record->StreakCount = standing.Streak;
    // A negative tier means that no master has been beaten yet, and the record is then left out.
    if (standing.HighestTier >= 0) {
        record->HighestDefeatedChallenge = Make<TowerPositionModel>();
        record->HighestDefeatedChallenge->SetTierIndex(standing.HighestTier);
        record->HighestDefeatedChallenge->SetMasterChallengeIndex(standing.HighestMaster);
    }
    if (standing.BeatenThisClimb) {
        // The master below the player's.
        int32_t tier = standing.TierIndex;
        int32_t master = standing.MasterIndex - 1;
        // Steps back across a tier's edge: from the first master of the second tier (1, 0) to the
        // last of the first, which has three, so (0, 2).
        if (master < 0 && tier > 0) {
            --tier;
            master = static_cast<int32_t>((*TowerDefinition(towerId)->Tiers)[static_cast<size_t>(tier)]->MasterChallenges->size()) - 1;
        }
        record->CurrentHighestDefeatedChallenge = Make<TowerPositionModel>();
        record->CurrentHighestDefeatedChallenge->SetTierIndex(tier);
        record->CurrentHighestDefeatedChallenge->SetMasterChallengeIndex(std::max(0, master));
    }
    // After a win the next entry lies ahead for a while. Until then the status is forced back to
    // not started and the price for skipping the wait is shown. This must come before the game's
    // end time below, which is given for a status of in progress alone.
    if (standing.NextEntry > 0 && standing.NextEntry > DateTime::UtcNow().Ticks()) {
        record->EntryStartTime = DateTime(standing.NextEntry, Duvevoze::Common::DateTimeKind::Utc);
        record->PayAheadCost = PayAheadCost;
        record->PayAheadCostKey = std::string(CostKey);
        record->MasterChallengeStatus = MasterChallengeStatus::NotStarted;
    }
    const DateTime now = DateTime::UtcNow();
    record->CurrentTime = now;
    if (standing.GameNumber > 0) {
        // A standing loaded without a creation time holds 0 ticks, and the present moment stands
        // in for it.
        const DateTime created(standing.GameCreated > 0 ? standing.GameCreated : now.Ticks(), Duvevoze::Common::DateTimeKind::Utc);
        record->GameCreatedDate = created;
        if (standing.Turns > 0) record->LastMoveDate = now;
        // A game in progress runs out GameDays after it was made.
        if (record->MasterChallengeStatus == MasterChallengeStatus::InProgress) record->GameEndTime = created.AddDays(GameDays);
    }
    // The fresh start's own game: its entry open for a day, its game for GameDays.
    record->ResurrectionOption->EntryEndTime = now.AddDays(1);
    record->ResurrectionOption->GameEndTime = now.AddDays(GameDays);
    // A tower past its end closed its entries then.
    if (const auto tower = TowerDefinition(towerId); tower->EndDate && *tower->EndDate < now) record->EntryEndTime = tower->EndDate;
    record->TowerCompletionCount = standing.Completions;
    // Called last, so that it works on the otherwise complete record.
    ApplyExpiry(userId, towerId, *record);
    return record;
}

// Adds to GameOf what depends on this object: the rewind price, the emoticon, the position and the
// items the player wears. It reads the standing from _standings by key and takes none as an
// argument, so whatever should show in the record must be in the stored standing at the time of
// the call.
Ptr<GameModel> TowersServerFake::GameRecord(int userId, const std::string& towerId) {
    const Standing standing = _standings[{userId, towerId}];
    auto record = GameOf(userId, towerId, standing);
    record->RewindCost = RewindCost;
    record->RewindCostKey = std::string(CostKey);
    // The master's emoticon, which the overlay after the game shows beside them.
    if (!_pictureHost.empty() && record->Player2) record->Player2->EmojiImagePath = _pictureHost + "/towers/1/emoticon.png";
    record->CurrentPosition = Make<TowerPositionModel>();
    record->CurrentPosition->SetTierIndex(standing.TierIndex);
    record->CurrentPosition->SetMasterChallengeIndex(standing.MasterIndex);
    // The player's own items, which the board's avatar of the player shows.
    if (_equippedVanity && record->Player1)
        if (const auto worn = _equippedVanity(userId); worn && worn->Items && !worn->Items->empty()) {
            // Items are copied one by one, and a domain without a key is left out instead of being
            // sent empty.
            auto items = Make<EquippedVanityItemsModel>();
            items->Items = RecordModel::MakeMap<std::string, std::string>();
            for (const auto& [domain, key] : *worn->Items)
                if (key) (*items->Items)[domain] = *key;
            record->Player1->EquippedVanityItems = items;
        }
    return record;
}

// GameRecord calls this function with _lock held. The lock is recursive, so the same thread may
// come back into this object, but the function must not wait for another thread that needs it.
void TowersServerFake::SetEquippedVanityItems(EquippedVanity equipped) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _equippedVanity = std::move(equipped);
}

// Expects _lock to be held by Handle, as the methods it calls do not take it. The fixed routes are
// tried first; what remains is read as a tower id and an action.
ScriptedReply TowersServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    auto status = [&](const std::string& towerId) { return StatusRecord(userId, towerId); };
    auto game = [&](const std::string& towerId) { return GameRecord(userId, towerId); };
    if (route == "dms/me/seasons") return Seasons(userId);
    if (route.rfind(TowersHistoryRoutePrefix, 0) == 0) return History(request, userId);
    if (route == "towers") {
        auto reply = Make<TowersResponse>();
        reply->Towers = RecordModel::MakeArray<Ptr<TowerInfoModel>>({});
        // The finished tower is listed beside the open one, each with the player's own status.
        for (const char* id : {OpenTower, ExpiredTower}) {
            auto info = Make<TowerInfoModel>();
            info->Tower = TowerDefinition(id, _pictureHost);
            info->Status = status(id);
            reply->Towers->push_back(info);
        }
        return DataReply(reply);
    }
    std::string rest = route.substr(std::string(TowersRoutePrefix).size());
    const auto slash = rest.find('/');
    // For "ID/rewind" the id is "ID" and the action "rewind". Without a slash `slash` is npos, so
    // the whole rest is the id and the action is empty, which means fetching the game.
    const std::string towerId = rest.substr(0, slash);
    const std::string action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    // Checked before the lookup below, so an unknown id leaves no standing behind, and before
    // TowerDefinition, which would take it for the finished tower.
    if (towerId != OpenTower && towerId != ExpiredTower) return ErrorReply(NoSuchTower, "No such tower");
    // A reference, because the changes made here must reach the stored standing: Keep, GameRecord
    // and StatusRecord look it up again by key.
    Standing& standing = _standings[{userId, towerId}];
    if (action == "turns" || action == "autoplay" || action == "pay-ahead") {
        if (!_failures.empty()) {
            // Failures are used up in the order they were queued, one for each request, and by
            // these three actions alone; fetching a game or restarting it leaves them waiting.
            const int code = _failures.front();
            _failures.erase(_failures.begin());
            return ErrorReply(code, "Refused for the test");
        }
        if (towerId == ExpiredTower) return ErrorReply(52006, "The tower has expired.");
        if (action == "turns") return PlayTurn(request, userId, towerId);
        if (action == "autoplay") return AutoPlay(request, userId, towerId);
        return PayAhead(userId, towerId);
    }
    if (action.empty()) {
        const bool waiting = standing.NextEntry > DateTime::UtcNow().Ticks();
        // Three outcomes: a player without a game gets the first, a game in play is returned
        // unchanged, and an ended one is replaced unless the wait after a win is still running.
        // Fetching twice in a row therefore does not start two games.
        if (standing.GameNumber == 0 || (standing.Status != 3 && !waiting)) {
            // The first game, or the next one after a game that ended (once
            // the next entry is open: until then the ended game answers).
            NewGame(standing, towerId);
            Keep(userId, towerId);
        }
        auto reply = Make<GameResponse>();
        reply->Game = game(towerId);
        reply->TowerStatus = status(towerId);
        return DataReply(reply);
    }
    if (action == "do-over") return DoOver(request, userId, towerId);
    int32_t cost = 0;
    if (action == "rewind") cost = RewindCost;
    else if (action == "resurrect") {
        // The video's waiver is a developer's credit, or the one a loss grants.
        const bool video = request.QueryValue("incentivizedVideoOverrideCost").value_or("") == "True";
        // The video has to be asked for and also be allowed, by developer credits or by the offer
        // a loss leaves. A request for it without either is charged the full price rather than
        // refused.
        cost = video && (_economy.DeveloperCreditsAllowed() || standing.VideoOffered) ? 0 : ResurrectionCost;
    } else if (action == "reset") {
        // Keeping the position costs something and giving it up is free. The indices are set to 0
        // here, before NewGame, because the new master's total is drawn for the position found
        // there.
        const auto body = DecodeBody<ResetExpirationRequest>(request);
        if (!body) return ErrorReply(-1, "Unreadable request");
        // An expiring tower's position is kept for its own price, and the reset ends the expiry.
        if (body->MaintainPosition) cost = IsExpiring(userId, towerId) ? ExpiringCost : ExpirationCost;
        else {
            standing.TierIndex = 0;
            standing.MasterIndex = 0;
        }
    } else return ErrorReply(NoSuchTower, "Requested entity not found");
    // A refusal returns before the standing has changed. The one change made above, going back to
    // the first master, belongs to a reset with cost 0, which does not reach the debit.
    if (cost > 0)
        if (const auto refused = _economy.Debit(userId, CostKey, cost)) return ErrorReply(*refused, "Insufficient funds.");
    if (action == "reset") _expiryCleared.insert({userId, towerId});
    if (action == "resurrect") {
        // Gives back the streak that the loss took: a loss at 4 left Streak 0 and LostStreak 4,
        // and now they are 4 and 0. The video offer ends with it, so one loss pays for one video.
        standing.Streak = standing.LostStreak;
        standing.LostStreak = 0;
        standing.VideoOffered = false;
    }
    NewGame(standing, towerId);
    // Set after NewGame, which clears it. It makes StatusRecord report the new game as in progress
    // before its first turn.
    standing.Restarted = true;
    Keep(userId, towerId);
    auto reply = Make<MutateGameResponse>();
    reply->Game = game(towerId);
    reply->TowerStatus = status(towerId);
    return DataReply(reply);
}

Ptr<TowerModel> TowersServerFake::Definition(const std::string& towerId) const { return TowerDefinition(towerId, _pictureHost); }

// Adds to the queue, so several calls make as many later requests fail, each with its own code.
void TowersServerFake::FailNext(int errorCode) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _failures.push_back(errorCode);
}

// Starts the next game at the present position. It resets what belongs to a game and leaves the
// streak, the beaten masters and the next entry time alone. It does not save, so the caller has to
// call Keep.
void TowersServerFake::NewGame(Standing& standing, const std::string& towerId) {
    ++standing.GameNumber;
    standing.GameCreated = DateTime::UtcNow().Ticks();
    // -1 marks an open cell; 0 would mean a box played for no points, and PlayTurn would refuse
    // it.
    standing.Player.fill(-1);
    standing.Master.fill(-1);
    standing.Turns = 0;
    standing.Status = 3;
    standing.RewindOffered = false;
    standing.Restarted = false;
    standing.DoOvers = 0;
    // The master's total of this game, drawn from its range.
    const auto challenge = ChallengeAt(towerId, standing.TierIndex, standing.MasterIndex);
    const int32_t low = challenge ? challenge->MinScore : 100;
    // The distribution needs an upper bound that is not below the lower one, so a challenge with a
    // smaller maximum draws its minimum.
    const int32_t high = challenge ? std::max(challenge->MaxScore, low) : 150;
    // Seeded by the game number and the position, so the draw can be repeated: game 2 against
    // master (1, 0) uses 2 * 7919 + 31 + 0 = 15869. The player is not part of it, so two players
    // at the same point meet the same total.
    std::mt19937 draw(static_cast<uint32_t>(standing.GameNumber * 7919 + standing.TierIndex * 31 + standing.MasterIndex));
    standing.MasterTotal = std::uniform_int_distribution<int32_t>(low, high)(draw);
}

namespace {

// The master's share of its total in turn `turn` (0 to 12): the totals of the
// turns add up to the drawn total.
int32_t MasterShare(int32_t total, int32_t turn) { return total * (turn + 1) / 13 - total * turn / 13; }

// The status may be null: a turn's reply has states that show the game alone, and its last one
// carries the tower's status too.
Ptr<GameStateModel> StateRecord(Ptr<GameModel> game, Ptr<TowerStatusModel> status) {
    auto state = Make<GameStateModel>();
    state->Game = std::move(game);
    state->TowerStatus = std::move(status);
    return state;
}

}  // namespace

// Ends the game and returns its record as it was played. `standing` must be the stored one for
// this player and tower, since GameRecord reads it by key. `granted` may be null when the caller
// does not need the prizes.
RecordModel::Ptr<Duvevoze::Zidavo::Common::GameModel> TowersServerFake::EndGameRecord(int userId, const std::string& towerId,
                                                                                      Standing& standing, Prizes* granted) {
    const int32_t tier = standing.TierIndex;
    const int32_t master = standing.MasterIndex;
    const Prizes prizes = EndGame(userId, towerId, standing);
    if (granted) *granted = prizes;
    const int32_t nextTier = standing.TierIndex;
    const int32_t nextMaster = standing.MasterIndex;
    // EndGame has already moved a winner on to the next master, and GameRecord would name that one
    // as the opponent. The old position is put back while the record is made, then the new one is
    // restored: a win over (0, 2) shows master (0, 2), and the standing ends at (1, 0).
    standing.TierIndex = tier;
    standing.MasterIndex = master;
    auto ended = GameRecord(userId, towerId);
    standing.TierIndex = nextTier;
    standing.MasterIndex = nextMaster;
    return ended;
}

// Decides the game from the two totals, credits the prizes and moves the player on. It returns
// what it credited, so that the reply can list the same amounts. A draw changes nothing but the
// status: no prize, no move, and the streak stays. Saving is left to the caller.
TowersServerFake::Prizes TowersServerFake::EndGame(int userId, const std::string& towerId, Standing& standing) {
    Prizes prizes;
    const int32_t mine = TotalOf(standing.Player);
    const int32_t theirs = TotalOf(standing.Master);
    standing.Status = mine > theirs ? 4 : mine == theirs ? 5 : 9;
    if (standing.Status == 4) {
        standing.Streak += 1;
        standing.BeatenThisClimb = true;
        const auto tower = TowerDefinition(towerId);
        // Tier first, then master: (1, 0) is above (0, 2). Beating a lower master again after a
        // reset does not bring the highest mark down.
        if (standing.TierIndex > standing.HighestTier ||
            (standing.TierIndex == standing.HighestTier && standing.MasterIndex > standing.HighestMaster)) {
            standing.HighestTier = standing.TierIndex;
            standing.HighestMaster = standing.MasterIndex;
        }
        // Recorded before the position moves, so the entry names the master just beaten. Its prize
        // is the master's own; the tier's and the tower's are not included.
        standing.Defeats.push_back({standing.TierIndex, standing.MasterIndex, DateTime::UtcNow().Ticks(), mine, theirs, MasterReward});
        const auto masters = static_cast<int32_t>((*tower->Tiers)[static_cast<size_t>(standing.TierIndex)]->MasterChallenges->size());
        // The prizes the definition lists: the master's, the tier's for its
        // last master, the tower's for the top one.
        _economy.Credit(userId, CostKey, MasterReward);
        prizes.Master = MasterReward;
        // Compared before the position changes. In a tier of three, a win at index 2 is the last
        // one and brings the tier's prize on top of the master's.
        if (standing.MasterIndex + 1 >= masters) {
            _economy.Credit(userId, CostKey, TierReward);
            prizes.Tier = TierReward;
        }
        // A win moves to the next master, or to the first one of the next tier. After the top
        // master there is nowhere to go: the completion is counted and the position stays at the
        // top.
        if (standing.MasterIndex + 1 < masters) ++standing.MasterIndex;
        else if (standing.TierIndex + 1 < static_cast<int32_t>(tower->Tiers->size())) {
            ++standing.TierIndex;
            standing.MasterIndex = 0;
        } else {
            ++standing.Completions;
            if (tower->TowerRewards && !tower->TowerRewards->empty()) {
                _economy.Credit(userId, CostKey, CompletionReward);
                prizes.Tower = CompletionReward;
            }
        }
        // Set after a win alone. Following a draw or a loss the next fetch of the tower may start
        // a new game at once.
        standing.NextEntry = DateTime::UtcNow().AddMinutes(WaitMinutes).Ticks();
    } else if (standing.Status == 9) {
        // A loss ends the streak; the resurrection brings it back, and one
        // rewarded video pays for it.
        standing.LostStreak = standing.Streak;
        standing.Streak = 0;
        standing.VideoOffered = true;
    }
    return prizes;
}

namespace {

// The prizes of an ended game as the turn's reply lists them: one grant of
// the towers' commodity for each prize credited.
void ReportPrizes(PlayTurnResponse& reply, const TowersServerFake::Prizes& prizes) {
    const auto grants = [](int32_t quantity) {
        auto list = RecordModel::MakeArray<Ptr<Duvevoze::Common::GrantedRewardDto>>({});
        if (quantity <= 0) return list;
        auto grant = Make<Duvevoze::Common::GrantedRewardDto>();
        grant->SetCommodityKey(std::string(TowersServerFake::CostKey));
        grant->SetQuantity(quantity);
        list->push_back(grant);
        return list;
    };
    // A prize of 0 leaves its list unset, so the client can tell an ordinary win from one that
    // also finished a tier or the tower.
    if (prizes.Master > 0) reply.SetRewardsGranted(grants(prizes.Master));
    if (prizes.Tier > 0) reply.SetTierRewardsGranted(grants(prizes.Tier));
    if (prizes.Tower > 0) reply.SetTowerRewardsGranted(grants(prizes.Tower));
}

}  // namespace

// Plays one turn of the player and the master's answer to it. The checks and the charge for a
// bonus roll come before the first change to the standing, so a refused turn can be sent again.
// The reply shows the steps as separate states, each taken at its own moment, which is why the
// order of the lines below matters.
ScriptedReply TowersServerFake::PlayTurn(const RecordedRequest& request, int userId, const std::string& towerId) {
    if (!request.Encrypted) return ErrorReply(-22, "The turn must be scrambled.");
    const auto turn = DecodeBody<PlayTurnRequest>(request);
    // Rolls holds the throws of the turn, and the last one is what gets scored, so that one must
    // be there.
    if (!turn || !turn->Rolls || turn->Rolls->empty() || !turn->Rolls->back()) return ErrorReply(-14, "Unreadable turn");
    Standing& standing = _standings[{userId, towerId}];
    if (standing.GameNumber == 0 || standing.Status != 3) return ErrorReply(52001, "The challenge is over.");
    if (turn->GameId && *turn->GameId != GameIdOf(userId, towerId, standing.GameNumber))
        return ErrorReply(52001, "Not the challenge in play.");
    // Turns are counted from 0. Once turn 0 has been accepted the count is 1, so the same request
    // sent twice is refused the second time and cannot score two boxes.
    if (turn->TurnNumber != standing.Turns) return ErrorReply(6004, "Not the turn in play.");
    const int category = turn->CategoryId;
    // The range is tested first, because the category is used as an index into the board. A cell
    // of 0 or more has been played.
    if (category < 0 || category >= 13 || standing.Player[static_cast<size_t>(category)] >= 0)
        return ErrorReply(-14, "The category is not open.");
    std::vector<int> dice;
    for (const auto& die : *turn->Rolls->back()) {
        if (!die || die->Die < 1 || die->Die > 6) return ErrorReply(-14, "A die is off the board.");
        dice.push_back(die->Die);
    }
    if (dice.size() != 5) return ErrorReply(-14, "A throw is five dice.");
    // A throw past the turn's regular ones is the bonus roll, paid on the
    // server as a game turn's is; refused before anything of the game changes.
    const int bonusThrows = static_cast<int>(turn->Rolls->size()) - RegularThrows;
    if (bonusThrows > 1) return ErrorReply(-14, "A turn has one bonus roll at most.");
    if (bonusThrows == 1)
        if (const auto refused = _economy.ChargeBonusRoll(userId)) return ErrorReply(*refused, "You have no bonus roll.");
    const int points = ScoreOf(dice, category);
    standing.Player[static_cast<size_t>(category)] = points;
    // Taken between the two moves: the player's box is filled while the master's cell and the turn
    // count are still the old ones. Moved further down, the first state would already show the
    // master's answer.
    const auto afterMine = GameRecord(userId, towerId);
    afterMine->CurrentPlayerId = 0;
    // The share goes into the cell for the turn just played, so the count is raised afterwards.
    // Shares are differences of rounded-down running sums and so lose nothing: a total of 100
    // gives 7, 8 and 8 in the first three turns and 100 after thirteen.
    standing.Master[static_cast<size_t>(standing.Turns)] = MasterShare(standing.MasterTotal, standing.Turns);
    ++standing.Turns;
    auto reply = Make<PlayTurnResponse>();
    reply->States = RecordModel::MakeArray<Ptr<GameStateModel>>({StateRecord(afterMine, nullptr)});
    if (standing.Turns < 13) {
        auto after = GameRecord(userId, towerId);
        // The master has pulled ahead: a fresh start is offered, once a game.
        if (!standing.RewindOffered && TotalOf(standing.Master) > TotalOf(standing.Player)) {
            // Remembered in the standing, so the offer is made once in a game; NewGame clears it
            // for the next.
            standing.RewindOffered = true;
            after->ShowRewindPrompt = true;
        }
        reply->States->push_back(StateRecord(after, StatusRecord(userId, towerId)));
    } else {
        // The game as it ended, then the tower after it.
        Prizes prizes;
        // EndGameRecord must run before StatusRecord below, which then reports the position and
        // the streak after the result.
        auto ended = EndGameRecord(userId, towerId, standing, &prizes);
        reply->States->push_back(StateRecord(ended, nullptr));
        reply->States->push_back(StateRecord(ended, StatusRecord(userId, towerId)));
        ReportPrizes(*reply, prizes);
    }
    // Called with _lock held, after the turn has been scored. The list is set only when something
    // was completed.
    if (_turnAchievements)
        if (auto completed = _turnAchievements(userId, points, category); !completed.empty())
            reply->SetCompletedAchievements(std::make_shared<RecordModel::ArrayOf<Ptr<Duvevoze::Common::AchievementWithProgress>>>(
                completed.begin(), completed.end()));
    // Saves the turn and, after the thirteenth, the result with it. The early returns above need
    // no save, as they leave the standing unchanged.
    Keep(userId, towerId);
    return DataReply(reply);
}

// Fills both boards at once and ends the game with the result asked for, through the same
// EndGameRecord as a real last turn, so prizes, streak and position follow the usual rules.
ScriptedReply TowersServerFake::AutoPlay(const RecordedRequest& request, int userId, const std::string& towerId) {
    Standing& standing = _standings[{userId, towerId}];
    if (standing.GameNumber == 0 || standing.Status != 3) return ErrorReply(52001, "The challenge is over.");
    if (standing.Turns > 0) return ErrorReply(52008, "Auto play can only be performed before playing the first turn.");
    const bool win = request.QueryValue("win").value_or("") == "True";
    for (int i = 0; i < 13; ++i) {
        standing.Master[static_cast<size_t>(i)] = MasterShare(standing.MasterTotal, i);
        // A sure win or loss: a twelfth above or below the master in every box.
        const int32_t share = standing.Master[static_cast<size_t>(i)];
        standing.Player[static_cast<size_t>(i)] = win ? share + 5 : std::max(0, share - 5);
    }
    // A loss is a board of zeros against a master whose total is at least 100. A win keeps the
    // boxes filled above, each 5 points over the master's.
    if (!win) standing.Player.fill(0);
    // The full count makes GameOf report the last category, 12, as the master's latest move.
    standing.Turns = 13;
    Prizes prizes;
    auto ended = EndGameRecord(userId, towerId, standing, &prizes);
    auto reply = Make<PlayTurnResponse>();
    // Three states, as many as the thirteenth turn of PlayTurn gives, with the tower's status in
    // the last.
    reply->States = RecordModel::MakeArray<Ptr<GameStateModel>>(
        {StateRecord(ended, nullptr), StateRecord(ended, nullptr), StateRecord(ended, StatusRecord(userId, towerId))});
    ReportPrizes(*reply, prizes);
    Keep(userId, towerId);
    return DataReply(reply);
}

// Deals the dice of the present turn again. The board and the turn stay as they are, and nothing
// is charged.
ScriptedReply TowersServerFake::DoOver(const RecordedRequest& request, int userId, const std::string& towerId) {
    const auto body = DecodeBody<DoOverMutateGameRequest>(request);
    if (!body) return ErrorReply(-14, "Unreadable request");
    Standing& standing = _standings[{userId, towerId}];
    if (standing.GameNumber == 0 || standing.Status != 3) return ErrorReply(52001, "The challenge is over.");
    if (body->GameId && *body->GameId != GameIdOf(userId, towerId, standing.GameNumber))
        return ErrorReply(52001, "Not the challenge in play.");
    // The free one a game, then none: what the status offered.
    if (standing.DoOvers >= DoOversPerGame) return ErrorReply(15011, "No triple replay is left in this game.");
    // The count is part of the seed in GameOf, so raising it is what changes the dice; the record
    // built below already holds the new ones.
    ++standing.DoOvers;
    Keep(userId, towerId);
    auto reply = Make<MutateGameResponse>();
    reply->Game = GameRecord(userId, towerId);
    reply->TowerStatus = StatusRecord(userId, towerId);
    return DataReply(reply);
}

ScriptedReply TowersServerFake::PayAhead(int userId, const std::string& towerId) {
    Standing& standing = _standings[{userId, towerId}];
    // 0 means that no wait was set, and a time that has passed means the wait is over. Both are
    // refused before the debit, so nobody pays for an entry that is open.
    if (standing.NextEntry == 0 || standing.NextEntry <= DateTime::UtcNow().Ticks())
        return ErrorReply(52001, "The next challenge is open already.");
    if (const auto refused = _economy.Debit(userId, CostKey, PayAheadCost)) return ErrorReply(*refused, "Insufficient funds.");
    // Ends the wait but starts no game. The reply still carries the one that ended, and the next
    // plain fetch of the tower makes the new one.
    standing.NextEntry = 0;
    Keep(userId, towerId);
    auto reply = Make<MutateGameResponse>();
    reply->Game = GameRecord(userId, towerId);
    reply->TowerStatus = StatusRecord(userId, towerId);
    return DataReply(reply);
}

// Describes one running season. Its dates move with the clock, three days back and eleven ahead,
// so it is under way whenever it is asked for.
ScriptedReply TowersServerFake::Seasons(int userId) {
    auto season = Make<DmsSeasonDto>();
    season->Season = Make<DmsSeasonInfoDto>();
    season->Season->Name = std::string("Season of the Cliff");
    season->Season->Subtitle = std::string("Climb the towers, beat the masters");
    season->Season->SeasonKey = std::string("dms-season-1");
    season->Season->StartDate = DateTime::UtcNow().AddDays(-3);
    season->Season->EndDate = DateTime::UtcNow().AddDays(11);
    // The season counts the prizes of the masters beaten, in the towers' commodity.
    season->Season->TrackedCommodityKey = std::string(CostKey);
    // The prize table: the climbers with most masters beaten at the season's end.
    season->Season->RankRewards = RecordModel::MakeList<Ptr<Duvevoze::Common::TournamentSeasons::RankRewardModel>>({});
    // Pairs of a rank threshold and the prize for it: 50 at threshold 1, 20 at 10 and 5 at 100.
    for (const auto& [threshold, rolls] : {std::pair<int32_t, int32_t>{1, 50}, {10, 20}, {100, 5}}) {
        auto tier = Make<Duvevoze::Common::TournamentSeasons::RankRewardModel>();
        tier->Rewards = RecordModel::MakeList<Ptr<Duvevoze::Common::RewardModel>>({TowerPrizeOf(rolls)});
        tier->RankThreshold = threshold;
        tier->RankMethod = Duvevoze::Common::LeaderboardRankMethod::Fixed;
        season->Season->RankRewards->push_back(tier);
    }
    season->Player = Make<DmsSeasonPlayerDto>();
    season->Player->TotalMastersDefeated = MastersDefeated(userId);
    // Counts the master's prize for each master beaten; the tier and completion prizes are not in
    // this figure.
    season->Player->TotalRewards = season->Player->TotalMastersDefeated * MasterReward;
    // The average of the player's ended games, the last one of each tower (the
    // fake keeps no more of them).
    int32_t ended = 0;
    int64_t points = 0;
    for (const auto& [key, standing] : _standings)
        if (key.first == userId && standing.GameNumber > 0 && standing.Status != 3) {
            ++ended;
            points += TotalOf(standing.Player);
        }
    // Divided as a floating-point number, so that games of 200 and 151 average 175.5. The test
    // keeps a player without an ended game from a division by zero.
    season->Player->AverageScore = ended > 0 ? static_cast<double>(points) / ended : 0.0;
    season->Player->Rank = 1;
    auto reply = Make<DmsSeasonsResponse>();
    reply->ActiveSeasons = RecordModel::MakeList<Ptr<DmsSeasonDto>>({season});
    return DataReply(reply);
}

// Writes the whole standing, spread over three tables, and does nothing without a database. Any
// method that changes a standing has to call it before its request ends, or the change is lost at
// a restart.
void TowersServerFake::Keep(int userId, const std::string& towerId) {
    if (!_database) return;
    const Standing& standing = _standings[{userId, towerId}];
    _database->Run(
        "INSERT OR REPLACE INTO tower_standings (user_id, tower_id, tier_index, master_index, game_number) VALUES (?, ?, ?, ?, ?)",
        {std::int64_t{userId}, towerId, std::int64_t{standing.TierIndex}, std::int64_t{standing.MasterIndex},
         std::int64_t{standing.GameNumber}});
    // The climb and the open game, as numbers in a line.
    std::string play = std::to_string(standing.Streak) + " " + std::to_string(standing.LostStreak) + " " +
                       std::to_string(standing.VideoOffered ? 1 : 0) + " " + std::to_string(standing.HighestTier) + " " +
                       std::to_string(standing.HighestMaster) + " " + std::to_string(standing.BeatenThisClimb ? 1 : 0) + " " +
                       std::to_string(standing.Turns) + " " + std::to_string(standing.Status) + " " +
                       std::to_string(standing.MasterTotal) + " " + std::to_string(standing.NextEntry);
    // The boards follow the ten numbers above, the player's thirteen cells first and then the
    // master's. Open cells are written as -1 and read back the same.
    for (int32_t cell : standing.Player) play += " " + std::to_string(cell);
    for (int32_t cell : standing.Master) play += " " + std::to_string(cell);
    // Load reads the numbers by place, 41 in all with these five. A new field belongs at the end
    // of the line in both methods; put anywhere else, it would shift the values of lines already
    // stored.
    play += " " + std::to_string(standing.RewindOffered ? 1 : 0) + " " + std::to_string(standing.Restarted ? 1 : 0) + " " +
            std::to_string(standing.GameCreated) + " " + std::to_string(standing.Completions) + " " +
            std::to_string(standing.DoOvers);
    _database->Run("INSERT OR REPLACE INTO tower_play (user_id, tower_id, state) VALUES (?, ?, ?)",
                   {std::int64_t{userId}, towerId, play});
    // The masters beaten, six numbers each.
    std::string defeats;
    // The full list is written again each time. The space after the last number does not disturb
    // Load, which skips blanks.
    for (const auto& d : standing.Defeats)
        defeats += std::to_string(d.TierIndex) + " " + std::to_string(d.MasterIndex) + " " + std::to_string(d.When) + " " +
                   std::to_string(d.PlayerScore) + " " + std::to_string(d.MasterScore) + " " + std::to_string(d.Prize) + " ";
    _database->Run("INSERT OR REPLACE INTO tower_defeats (user_id, tower_id, defeats) VALUES (?, ?, ?)",
                   {std::int64_t{userId}, towerId, defeats});
}

// Creates the tables where they do not exist and fills _standings from them. The three reads may
// come in any order: each looks its standing up by player and tower, adds it if needed and sets
// fields the others do not touch.
void TowersServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS tower_standings (user_id INTEGER NOT NULL, tower_id TEXT NOT NULL, tier_index INTEGER "
        "NOT NULL, master_index INTEGER NOT NULL, game_number INTEGER NOT NULL, PRIMARY KEY (user_id, tower_id))");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS tower_play (user_id INTEGER NOT NULL, tower_id TEXT NOT NULL, state TEXT NOT NULL, "
        "PRIMARY KEY (user_id, tower_id))");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS tower_defeats (user_id INTEGER NOT NULL, tower_id TEXT NOT NULL, defeats TEXT NOT NULL, "
        "PRIMARY KEY (user_id, tower_id))");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _database->Each("SELECT user_id, tower_id, defeats FROM tower_defeats", {}, [this](const DevServerDatabase::Row& row) {
        Standing& standing = _standings[{static_cast<int>(row.Int(0)), row.Text(1)}];
        std::istringstream in(row.Text(2));
        // Read in groups of six until one cannot be completed, so an empty text gives no defeats.
        Standing::Defeat d;
        while (in >> d.TierIndex >> d.MasterIndex >> d.When >> d.PlayerScore >> d.MasterScore >> d.Prize) standing.Defeats.push_back(d);
    });
    _database->Each("SELECT user_id, tower_id, state FROM tower_play", {}, [this](const DevServerDatabase::Row& row) {
        Standing& standing = _standings[{static_cast<int>(row.Int(0)), row.Text(1)}];
        std::istringstream in(row.Text(2));
        // The flags are stored as 0 or 1, so they are read into numbers first and turned into
        // flags once the line is done.
        int video = 0, beaten = 0;
        in >> standing.Streak >> standing.LostStreak >> video >> standing.HighestTier >> standing.HighestMaster >> beaten >>
            standing.Turns >> standing.Status >> standing.MasterTotal >> standing.NextEntry;
        for (auto& cell : standing.Player) in >> cell;
        for (auto& cell : standing.Master) in >> cell;
        // When the line ends after the cells, the reads below fail and store nothing. The two
        // flags then stay 0, and the creation time, the completions and the replays keep the
        // values the standing started with.
        int offered = 0, restarted = 0;
        // Absent from a line kept before they were.
        in >> offered >> restarted >> standing.GameCreated >> standing.Completions >> standing.DoOvers;
        standing.RewindOffered = offered != 0;
        standing.Restarted = restarted != 0;
        standing.VideoOffered = video != 0;
        standing.BeatenThisClimb = beaten != 0;
    });
    _database->Each("SELECT user_id, tower_id, tier_index, master_index, game_number FROM tower_standings", {},
                    [this](const DevServerDatabase::Row& row) {
                        Standing& standing = _standings[{static_cast<int>(row.Int(0)), row.Text(1)}];
                        standing.TierIndex = static_cast<int32_t>(row.Int(2));
                        standing.MasterIndex = static_cast<int32_t>(row.Int(3));
                        standing.GameNumber = static_cast<int32_t>(row.Int(4));
                    });
}

}  // namespace Dice::Testing
