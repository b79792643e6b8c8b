/*
 * Runs the games side of the developer server: creating games, taking turns, listing them and
 * telling opponents. Handle finds the signed-in user, takes the lock and hands the request to
 * Route; a reply of status 0 passes it on to the accounts fake. Handlers change the kept
 * ServerGame, Changed raises the version that Sync compares with the client's, and GameReply
 * builds the view of the player who asked. The Open methods and AcceptRequestedGame do the same
 * for callers inside the process. Callbacks and hooks run while the lock is held, so they must not
 * call a method that takes it.
 */
#include "devserver/GameServerFake.h"

#include "devserver/FakeCodec.h"
#include "devserver/FakeScoring.h"
#include <algorithm>
#include <array>
#include <random>
#include <sstream>

#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameReplies.h"
#include "records/game/RollCategory.h"
#include "records/game/TurnRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/UserRecords.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::GameListResponse;
using Duvevoze::Zidavo::Common::PlayerDto;
using Duvevoze::Zidavo::Common::PlayerInfoDto;
using Duvevoze::Zidavo::Common::PushMessageType;

namespace {

// One turn fills one cell, so a player is done when the turn count reaches the number of cells.
constexpr int TurnsEach = ClientGameState::CellCount;
constexpr int UpperNeeded = 63;
constexpr int UpperBonus = 35;

// A code without a text here still goes out under its own number, with "Scripted error" as the
// message; FailNext can therefore use whatever code a test needs.
ScriptedReply GameRefused(int code) {
    static const std::map<int, std::string> messages = {
        {-22, "The request must be encrypted."},
        {-14, "The body could not be read."},
        {5001, "Not your game."},
        {5006, "You don't have this game."},
        {5101, "Opponent name not found."},
        {5102, "You cannot play yourself."},
        {5103, "That user has blocked you"},
        {6001, "It is not your turn."},
        {6002, "You have no bonus roll."},
        {6003, "The game is not playable."},
        {6007, "The game cannot do that now."},
        {6010, "You cannot nudge: it is your turn."},
        {6013, "You cannot nudge: the game is over."},
        {15011, "Insufficient funds."},
        {52008, "Auto play can only be performed before playing the first turn."},
    };
    auto found = messages.find(code);
    return ErrorReply(code, found == messages.end() ? "Scripted error" : found->second);
}

// Whatever is not waiting or running counts as over, Finalizing included: a tree-climb game in
// that state takes no more turns although its result is still to be settled.
bool IsOver(GameStatus status) {
    return status != GameStatus::Requested && status != GameStatus::Playing && status != GameStatus::Searching;
}

// Drops anything finer than a millisecond.
DateTime ToDateTime(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    return DateTime::FromUnixMilliseconds(ms);
}

// The seat starts without a board (State stays null until the first turn) and with state version
// 0, the version the player's first turn has to name.
std::shared_ptr<PlayerDto> NewPlayer(int id, const std::string& name) {
    auto player = std::make_shared<PlayerDto>();
    player->UserId = id;
    player->Name = player->DisplayName = name;
    player->StateVersion = 0;
    player->PlayerType = id == GameServerFake::HouseBotId ? PlayerType::Bot : PlayerType::Human;
    player->DoOverStatus = std::make_shared<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    // Two triple replays a game: the first one free, the second for one
    // Bonus Roll, which the player's holding pays.
    player->DoOverStatus->FreeNumberAvailable = 1;
    player->DoOverStatus->NumberAvailable = 2;
    player->DoOverStatus->NumberRemainingInGame = 2;
    player->DoOverStatus->Cost = 1;
    player->DoOverStatus->CostCommodityKey = "BonusRoll";
    return player;
}

// The player's seat in the game, or null when they have none, which is how callers test whether a
// user belongs to a game. The pointer is owned by the record.
PlayerDto* Seat(GameDto& game, int userId) {
    if (game.Player1 && game.Player1->UserId == userId) return game.Player1.get();
    if (game.Player2 && game.Player2->UserId == userId) return game.Player2.get();
    return nullptr;
}

// Null in a one-seat game. For a user with no seat it returns Player1, so callers that walk all
// games check Seat as well.
PlayerDto* Other(GameDto& game, int userId) {
    return game.Player1 && game.Player1->UserId == userId ? game.Player2.get() : game.Player1.get();
}

// A missing seat and a seat that has not played yet both count as zero turns.
int TurnsOf(const PlayerDto* player) { return player && player->State ? player->State->TurnCount : 0; }

int Total(const PlayerDto* player) {
    return player && player->State ? player->State->GetTotalScore(UpperNeeded, UpperBonus) : 0;
}

// The game as one of its players sees it: the result is theirs.
std::shared_ptr<GameDto> SeenBy(const GameDto& record, int userId) {
    // The copy is shallow: both seats are still the record's own objects, so just the copy's
    // direct fields may be changed here.
    auto copy = std::make_shared<GameDto>(record);
    switch (record.Status) {
        case GameStatus::Won:
            copy->Outcome = record.WinningPlayerId == userId ? GameOutcome::Won : GameOutcome::Lost;
            break;
        case GameStatus::Tied: copy->Outcome = GameOutcome::Tied; break;
        case GameStatus::Resigned:
            copy->Outcome = record.ResigningPlayerId == userId ? GameOutcome::Resigned : GameOutcome::OpponentResigned;
            break;
        case GameStatus::Rejected: copy->Outcome = GameOutcome::Rejected; break;
        // A game still running, or Finalizing, has no outcome to tell yet.
        default: copy->Outcome = GameOutcome::Unknown; break;
    }
    return copy;
}

// Built on SeenBy, so the same game gives its two players different outcomes, turn flags and
// opponents.
std::shared_ptr<GameInfoDto> SummaryFor(const GameDto& record, int userId) {
    const auto seen = SeenBy(record, userId);
    auto summary = std::make_shared<GameInfoDto>(seen.get());
    summary->CreatedDate = record.CreatedDate;
    summary->Version = record.Version;
    summary->StartContext = record.StartContext;
    summary->IsYourTurn = !IsOver(record.Status) && record.CurrentPlayerId == userId;
    // The turn counts are read from the record's boards, with zero for a seat that has no board.
    if (summary->Player1) summary->Player1->TurnCount = TurnsOf(record.Player1.get());
    if (summary->Player2) summary->Player2->TurnCount = TurnsOf(record.Player2.get());
    // The modes' own fields, which the games list carries for its cells.
    summary->TournamentId = record.TournamentId;
    summary->TournamentType = record.TournamentType;
    summary->SitAndGoTierId = record.SitAndGoTierId;
    summary->SitAndGoRoomId = record.SitAndGoRoomId;
    // A ranked duel's antes: the game-over toast names the winner's prize from them.
    summary->PlayerCreatedRankedPlayAnteRewards = record.PlayerCreatedRankedPlayAnteRewards;
    summary->Player2RankedPlayAnteRewards = record.Player2RankedPlayAnteRewards;
    const auto& opponent = record.Player1 && record.Player1->UserId == userId ? record.Player2 : record.Player1;
    // A one-seat game has no opponent, and the opponent fields keep their defaults.
    if (opponent) {
        summary->OpponentUserId = opponent->UserId;
        summary->OpponentName = opponent->Name;
        summary->OpponentDisplayName = opponent->DisplayName;
    }
    return summary;
}

// A scored turn as the server keeps it: the game's last roll, which the games
// list's summaries share, and the mover's own.
void RecordLastRoll(GameDto& record, PlayerDto& mover, int category, int points, const RecordModel::Array<int32_t>& dice) {
    // The game and the mover's seat point to this one object, so a change to it later would show
    // in both; each scored turn makes a new one.
    auto roll = std::make_shared<Duvevoze::Zidavo::Common::LastRollDto>();
    roll->Category = static_cast<Duvevoze::Zidavo::Common::RollCategory>(category);
    roll->Points = points;
    roll->Varo = RecordModel::MakeArray<int32_t>();
    // The dice are copied into an array of the roll's own, so the roll does not depend on the
    // board's current turn.
    if (dice) roll->Varo->assign(dice->begin(), dice->end());
    record.LastRoll = roll;
    mover.LastRoll = roll;
}

std::string CategoryName(int index) { return RecordModel::EnumToString(static_cast<Duvevoze::Zidavo::Common::RollCategory>(index)); }

}  // namespace

// The start time in the notice prefix keeps ids from a restarted server apart from those of the
// run before. The handler holds a plain pointer to this object, which must therefore live as long
// as the server may call it. The database is attached before the handler, so the first request
// already finds it.
GameServerFake::GameServerFake(LoopbackGameServer& server, AccountServerFake& accounts, DevServerDatabase* database)
    : _accounts(accounts),
      _noticePrefix("dev-" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count())) {
    if (database) UseDatabase(*database);
    server.SetHandler([this](const RecordedRequest& request) { return Handle(request); });
}

void GameServerFake::UseServerEvents(ServerEvents events) {
    std::lock_guard<std::mutex> guard(_lock);
    _events = events;
}

// The caller holds the lock, which also guards the counter that makes each notice id differ:
// "dev-<start>-1", then "dev-<start>-2". The notice names the game and what happened, not the new
// state, which the client has to fetch.
void GameServerFake::Notify(int recipientId, Duvevoze::Zidavo::Common::PushMessageType type, const ServerGame& game) {
    if (recipientId <= 0 || recipientId == HouseBotId) return;  // a phantom or the bot: nobody to tell
    Duvevoze::Zidavo::Common::RemoteNotificationEvent notice;
    notice.Type = type;
    notice.GameId = game.Record->GameId;
    notice.Uuid = _noticePrefix + "-" + std::to_string(++_notices);
    notice.RecipientId = recipientId;
    _events.Send(recipientId, notice);
}

// A set time stays fixed until it is set again; an empty value goes back to the system clock.
// Deadlines, presence and the reply's date all follow it.
void GameServerFake::SetNow(std::optional<std::chrono::system_clock::time_point> now) {
    std::lock_guard<std::mutex> guard(_lock);
    _now = now;
}

// The callback takes the payment for a bonus roll or a replay. It returns nothing when paid, or
// the error code to refuse the request with.
void GameServerFake::SetTurnCost(std::function<std::optional<int>(int userId)> cost) {
    std::lock_guard<std::mutex> guard(_lock);
    _turnCost = std::move(cost);
}

void GameServerFake::SetUnreadMessages(std::function<int(int userId, const std::string& gameId)> unread) {
    std::lock_guard<std::mutex> guard(_lock);
    _unreadMessages = std::move(unread);
}

// Adds to SummaryFor what lives outside the game record: message counts, pictures and presence.
// The caller holds the lock. Sync compares several of these separately, because a change in them
// does not raise the game's version.
std::shared_ptr<GameInfoDto> GameServerFake::ListedSummary(const ServerGame& game, int userId, bool messageCounts) const {
    auto summary = SummaryFor(*Dressed(*game.Record), userId);
    // Only a list that asks for them carries the counts.
    if (messageCounts && _unreadMessages && summary->GameId)
        summary->UnreadMessageCount = _unreadMessages(userId, *summary->GameId);
    // The opponent's latest upload, as the profile names it.
    if (summary->OpponentUserId > 0)
        if (const auto picture = _accounts.LatestPicture(summary->OpponentUserId)) {
            summary->OpponentPictureUrlSmall = picture->Small;
            summary->OpponentPictureUrlMedium = picture->Medium;
        }
    // The opponent's seat carries their presence, from their last turn, as
    // the buddies list has it: the lobby's row shows it before the name.
    auto& opponentSeat = summary->Player1 && summary->Player1->UserId == summary->OpponentUserId ? summary->Player1
                                                                                                 : summary->Player2;
    // Stays null for an opponent who has taken no turn that this server knows of.
    if (opponentSeat && summary->OpponentUserId > 0) opponentSeat->Presence = PresenceOf(summary->OpponentUserId);
    // ... and their latest upload, which a ranked duel's recent-game row shows large.
    if (opponentSeat && summary->OpponentUserId > 0)
        if (const auto picture = _accounts.LatestPicture(summary->OpponentUserId)) {
            opponentSeat->PictureUrlSmall = picture->Small;
            opponentSeat->PictureUrlMedium = picture->Medium;
            opponentSeat->PictureUrlLarge = picture->Large;
        }
    return summary;
}

// Asked before a game against another account is created, by id or name or as a gifting game. A
// returned code refuses the creation; house bot games do not ask.
void GameServerFake::SetGameRefusal(std::function<std::optional<int>(int userId, int opponentId)> refusal) {
    std::lock_guard<std::mutex> guard(_lock);
    _gameRefusal = std::move(refusal);
}

// Failures queue up per route, and each matching request uses one, oldest first. Two calls for
// "games/turn" make the next two turns fail and leave the third alone. The route must match in
// full, so a nudge needs "games/12/nudge".
void GameServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failures[route].push_back(errorCode);
}

// Copies the game's direct fields, while the seats are still shared with the kept record: treat
// them as read-only. Null for an unknown id.
std::shared_ptr<GameDto> GameServerFake::Game(const std::string& gameId) const {
    std::lock_guard<std::mutex> guard(_lock);
    auto found = _games.find(gameId);
    return found == _games.end() ? nullptr : std::make_shared<GameDto>(*found->second.Record);
}

std::vector<std::string> GameServerFake::GameIds() const {
    std::lock_guard<std::mutex> guard(_lock);
    std::vector<std::string> ids;
    for (const auto& [id, game] : _games) ids.push_back(id);
    return ids;
}

std::vector<std::string> GameServerFake::Nudges() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _nudges;
}

// For callers that already hold the lock; CurrentTime is the same for those that do not.
std::chrono::system_clock::time_point GameServerFake::Now() const {
    return _now.value_or(std::chrono::system_clock::now());
}

// Accepts exactly the two wordings and answers anything else with the usage. The switch changes no
// game: Dressed adds the offer to what is sent, so turning it off brings back the costs each game
// holds.
std::string GameServerFake::ReplaysCommand(const std::string& arguments) {
    if (arguments != "free on" && arguments != "free off") return std::string("Usage: ") + ReplaysUsage;
    std::lock_guard<std::mutex> guard(_lock);
    _globalFreeDoOver = arguments == "free on";
    return _globalFreeDoOver ? "replays: every triple replay is free" : "replays: triple replays cost as each game says";
}

// Makes a game look older by moving its last move back, for trying out what depends on that date.
std::string GameServerFake::AgeCommand(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string age;
    std::string gameId;
    long hours = 0;
    std::string more;
    // Needs the word "age", an id, a whole number of hours from 1 to 8760 (a year) and nothing
    // after it: "age 12 48" passes, "age 12 48 h" does not.
    if (!(words >> age >> gameId >> hours) || age != "age" || (words >> more) || hours < 1 || hours > 24 * 365)
        return std::string("Usage: ") + AgeUsage;
    return DevServerDatabase::Atomically(_database, [&]() -> std::string {
        std::lock_guard<std::mutex> guard(_lock);
        const auto found = _games.find(gameId);
        if (found == _games.end()) return "games: no game " + gameId;
        GameDto& record = *found->second.Record;
        // A game without a move yet counts from now, so 48 hours gives a last move two days ago;
        // running the command again adds to the age.
        record.LastMoveDate = record.LastMoveDate.value_or(ToDateTime(Now())).AddHours(-static_cast<double>(hours));
        // The new version makes the next games list carry the game again.
        Changed(found->second);
        Flush();
        return "games: game " + gameId + "'s last move " + std::to_string(hours) + " h earlier";
    });
}

// The whole request runs as one unit of database work, opened before the lock is taken; the other
// methods that need both keep that order. Flush comes before the accounts side gets its turn, so
// changes to games are handed over first.
ScriptedReply GameServerFake::Handle(const RecordedRequest& request) {
    return DevServerDatabase::Atomically(_database, [&] {
        const auto user = _accounts.SignedInAs(request);
        std::lock_guard<std::mutex> guard(_lock);
        // Without a user the empty reply is a placeholder that the accounts side's answer
        // replaces.
        ScriptedReply reply = user ? Route(request, user->Id) : ScriptedReply{};
        Flush();
        if (!user || reply.Status == 0) {
            // Not a games route: the account side answers (and refuses an
            // unknown token).
            reply = _accounts.Handle(request);
        }
        // Uses the fake's clock, so a client that reads the time from the replies follows a time
        // set with SetNow.
        reply.Date = HttpDate(Now());
        return reply;
    });
}

// Picks the handler for a route. The order matters: scripted failures come first, then the fixed
// route names, and last the "games/{id}" pattern, which would otherwise see names such as "turn"
// as an id.
ScriptedReply GameServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    const bool giftingCandidates = route.rfind("suggested-users/gifting-game/", 0) == 0;
    // The client keeps this route's leading "/", so the path may carry two.
    const bool autoplay = route == "games/autoplay" || route == "/games/autoplay";
    const bool gamesRoute = autoplay || route == "games" || route.rfind("games/", 0) == 0 || route.rfind("me/buddies", 0) == 0 ||
                            giftingCandidates;
    // Status 0 is the sign to Handle that this side does not serve the route.
    ScriptedReply notMine;
    notMine.Status = 0;
    if (!gamesRoute) return notMine;
    // Taken before the encryption check and before the body is read, so a scripted failure leaves
    // the games untouched.
    if (auto failing = _failures.find(route); failing != _failures.end() && !failing->second.empty()) {
        const int code = failing->second.front();
        failing->second.erase(failing->second.begin());
        return GameRefused(code);
    }
    const std::string& method = request.Method;
    if (giftingCandidates) return SuggestedGiftingUsers(userId);
    if (route == "games" && method == "POST") return Sync(request, userId);
    // These routes are refused with -22 unless the request came encrypted. The remaining two of
    // the set's cases go to their own handlers, the others to Create.
    static const std::set<std::string> scrambled = {"games/turn", "games/pvp", "games/motd", "games/random",
                                                    "games/phantom", "games/gifting-game"};
    if (scrambled.count(route)) {
        if (!request.Encrypted) return GameRefused(-22);
        if (route == "games/turn") return Turn(request, userId);
        if (route == "games/gifting-game") return CreateGiftingGame(request, userId);
        return Create(request, userId, route);
    }
    if (route == "me/buddies" || route.rfind("me/buddies/", 0) == 0) return Buddies(request, userId, route);
    if (autoplay) return method == "POST" ? Autoplay(request, userId) : GameRefused(6007);
    // "games/{id}" and "games/{id}/{action}", the id as this fake issues
    // them; any other route under "games" is one it does not serve (a
    // tournament's, a sit-and-go's ...), not a game of that name
    // [dc:dev-server-unknown-games-routes].
    const std::string rest = route.size() > 6 ? route.substr(6) : std::string();
    // For "games/12/nudge" the rest is "12/nudge", which splits into id "12" and action "nudge";
    // without a slash the action is empty and the whole rest is the id.
    const auto slash = rest.find('/');
    const std::string gameId = rest.substr(0, slash);
    const std::string action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    // Ids are a counter written as text, so anything but digits cannot be a game.
    const bool isGameId = !gameId.empty() && gameId.find_first_not_of("0123456789") == std::string::npos;
    if (!isGameId || (slash != std::string::npos && action != "nudge" && action != "do-over"))
        return ErrorReply(-3, "Requested entity not found");
    // Reading a single game needs encryption too; removing it, a nudge and a replay do not.
    if (action.empty() && method == "GET" && !request.Encrypted) return GameRefused(-22);
    return GameRoute(request, userId, gameId, action);
}

// Null both for an unknown game and for one the user has no seat in, so the client gets the same
// refusal for either. The pointer leads into the kept games and is good while the lock is held.
GameServerFake::ServerGame* GameServerFake::Find(const std::string& gameId, int userId) {
    auto found = _games.find(gameId);
    if (found == _games.end() || !Seat(*found->second.Record, userId)) return nullptr;
    return &found->second;
}

// To be called after a change the players should see. The higher version makes Sync send the game
// again, and clearing HiddenBy brings it back to a player who had removed it from their list.
void GameServerFake::Changed(ServerGame& game) {
    game.Record->Version += 1;
    game.HiddenBy.clear();
    Touch(game);
}

// Gives the player fresh dice for a turn. The seed is the hash of the game id plus the number of
// deals so far, so a repeat deal in the same game starts from another seed. Hash and distribution
// belong to the standard library, so the faces may differ between platforms. Does nothing for a
// user without a seat.
void GameServerFake::Deal(ServerGame& game, int userId) {
    PlayerDto* player = Seat(*game.Record, userId);
    if (!player) return;
    // Deterministic per game and deal, so a replayed scenario deals the same dice.
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(*game.Record->GameId)) +
                        static_cast<unsigned>(game.Deals++));
    Touch(game);
    std::uniform_int_distribution<int> face(1, 6);
    player->RolledDice = RecordModel::MakeArray<int32_t>();
    // All the dice of the turn are dealt at once, rerolls included; the house bot uses the first
    // five.
    for (int i = 0; i < FacesPerTurn; ++i) player->RolledDice->push_back(face(random));
}

void GameServerFake::SetEquippedVanityItems(std::function<std::shared_ptr<EquippedVanityItems>(int userId)> equipped) {
    std::lock_guard<std::mutex> guard(_lock);
    _equippedVanity = std::move(equipped);
}

// Adds what the server knows about the players to a copy of the game, so none of it gets into the
// kept record.
std::shared_ptr<GameDto> GameServerFake::Dressed(const GameDto& record) const {
    auto copy = std::make_shared<GameDto>(record);
    if (!_equippedVanity && !_playerLevel && !_globalFreeDoOver) return copy;
    // Walks pointers to the copy's seats, because each seat is replaced by its own copy; writing
    // through the shared seat would change the record.
    for (auto* seat : {&copy->Player1, &copy->Player2}) {
        if (!*seat) continue;
        auto player = std::make_shared<PlayerDto>(**seat);
        // The offer is the server's, not the game's: the kept record does not carry it.
        if (_globalFreeDoOver && player->DoOverStatus) {
            // The status is shared as well, so it needs a copy of its own before the flag is set.
            player->DoOverStatus = std::make_shared<Duvevoze::Zidavo::Common::DoOverStatusModel>(*player->DoOverStatus);
            player->DoOverStatus->HasGlobalFreeDoOver = true;
        }
        if (_equippedVanity) player->EquippedVanityItems = _equippedVanity(player->UserId);
        // A phantom's seat (no account behind it) keeps the level it was given.
        if (_playerLevel && player->UserId > 0) player->Level = _playerLevel(player->UserId);
        *seat = player;
    }
    return copy;
}

// Without this callback, seats keep the level stored in the game.
void GameServerFake::SetPlayerLevels(std::function<int(int userId)> level) {
    std::lock_guard<std::mutex> guard(_lock);
    _playerLevel = std::move(level);
}

void GameServerFake::SetEndGameRewardTerms(
    std::function<std::shared_ptr<Duvevoze::Common::EndGameRewardContext>(const GameDto& record, int userId)> terms) {
    std::lock_guard<std::mutex> guard(_lock);
    _endGameRewardTerms = std::move(terms);
}

// The full game for one player: Dressed adds the players' extras, then SeenBy sets the outcome. An
// outcome is passed after a turn, when the hooks may have granted something; plain reads leave it
// null.
ScriptedReply GameServerFake::GameReply(const ServerGame& game, int userId, const TurnOutcome* outcome) const {
    auto reply = std::make_shared<GameGetResponse>();
    reply->Game = SeenBy(*Dressed(*game.Record), userId);
    // A finished game tells each player what its end paid them: the
    // game-over screen shows it and works out the opponent's from the terms.
    if (_endGameRewardTerms && IsOver(game.Record->Status))
        reply->EndGameRewardContext = _endGameRewardTerms(*game.Record, userId);
    // This list and the ones below are created just when there is something in them, so a turn
    // without rewards leaves those fields unset.
    if (outcome && !outcome->CompletedAchievements.empty()) {
        reply->CompletedAchievements = RecordModel::MakeList<std::shared_ptr<AchievementWithProgress>>();
        reply->CompletedAchievements->assign(outcome->CompletedAchievements.begin(), outcome->CompletedAchievements.end());
    }
    if (outcome && !outcome->CommunityEventRewards.empty()) {
        reply->CommunityEventsPvPRewards = RecordModel::MakeMap<std::string, RecordModel::List<std::shared_ptr<RewardModel>>>();
        for (const auto& [key, rewards] : outcome->CommunityEventRewards)
        {
            auto list = RecordModel::MakeList<std::shared_ptr<RewardModel>>();
            list->assign(rewards.begin(), rewards.end());
            (*reply->CommunityEventsPvPRewards)[key] = list;
        }
    }
    if (outcome && !outcome->GameRewards.empty()) {
        auto pvp = std::make_shared<Duvevoze::Zidavo::Common::PvPEndGameRewardDto>();
        pvp->Rewards = RecordModel::MakeList<std::shared_ptr<GrantedLineItemAdjustmentDto>>();
        for (const auto& [key, quantity] : outcome->GameRewards) {
            auto line = std::make_shared<GrantedLineItemAdjustmentDto>();
            line->SetCommodityKey(key);
            line->SetQuantity(quantity);
            pvp->Rewards->push_back(line);
        }
        if (!outcome->GameRewardsInboxId.empty()) pvp->RewardInboxId = outcome->GameRewardsInboxId;
        reply->EndGameRewards = std::make_shared<Duvevoze::Zidavo::Common::EndGameRewardsDto>();
        reply->EndGameRewards->PvPRewards = pvp;
    }
    if (outcome && outcome->RivalryRewards) {
        // Rivalry rewards can come without game rewards, in which case nothing has created the
        // holder yet; when both are there, they share it.
        if (!reply->EndGameRewards) reply->EndGameRewards = std::make_shared<Duvevoze::Zidavo::Common::EndGameRewardsDto>();
        reply->EndGameRewards->RivalryRewards = outcome->RivalryRewards;
    }
    return DataReply(reply);
}

// The client sends the games and versions it holds, and the reply lists just the differences:
// games to show and games to hide.
ScriptedReply GameServerFake::Sync(const RecordedRequest& request, int userId) {
    auto list = DecodeBody<GameListRequest>(request);
    if (!list) return GameRefused(-14);
    // Both run before the listing, so a game they end gets its new version first and goes out in
    // this same reply.
    ExpireRankedGames(userId);
    FinalizeTreeClimbGames(userId);
    std::map<std::string, uint64_t> held;
    if (list->ExistingGames)
        for (const auto& version : *list->ExistingGames)
            if (version && version->GameId) held[*version->GameId] = version->Version;
    auto reply = std::make_shared<GameListResponse>();
    for (const auto& [id, game] : _games) {
        if (!Seat(*game.Record, userId) || game.HiddenBy.count(userId)) continue;
        auto summary = ListedSummary(game, userId, list->IncludeMessageCounts);
        // What the version does not count: a presence that fades with time too.
        const auto& seat = summary->Player1 && summary->Player1->UserId == summary->OpponentUserId ? summary->Player1
                                                                                                   : summary->Player2;
        const int presence = seat && seat->Presence ? static_cast<int>(seat->Presence->Status) : -1;
        // Joins the parts into one text to compare, for example "2|<small picture>|1" for two
        // unread messages, a picture and a presence status of 1; -1 stands for no presence.
        std::string extras = std::to_string(summary->UnreadMessageCount) + "|" + summary->OpponentPictureUrlSmall.value_or("") +
                             "|" + std::to_string(presence);
        // The first listing creates an empty entry. The text above has at least its separators, so
        // it differs and the game is shown.
        auto& told = _listedExtras[{userId, id}];
        auto known = held.find(id);
        // A game goes out when the client does not hold it, holds another version, or was last
        // told other extras. A game that matches on all three is left out.
        if (known == held.end() || known->second != game.Record->Version || told != extras)
            reply->ShowGames->push_back(summary);
        told = std::move(extras);
    }
    // What remains is held by the client but no longer listed for this user: unknown here, without
    // a seat for them, or removed by them. The id is enough to hide it.
    for (const auto& [id, version] : held) {
        auto found = _games.find(id);
        if (found != _games.end() && Seat(*found->second.Record, userId) && !found->second.HiddenBy.count(userId))
            continue;
        auto gone = std::make_shared<GameInfoDto>();
        gone->GameId = id;
        reply->HideGames->push_back(gone);
    }
    return DataReply(reply);
}

// Works the buddies out from the games themselves, so no list has to be kept; just the removals
// are stored. The caller holds the lock.
std::vector<std::pair<int, std::string>> GameServerFake::BuddyOrder(int userId) const {
    // The opponents of the user's games, the most recent game first.
    struct Played {
        std::string Name;
        int LastGame = 0;
    };
    const auto removedOf = _removedBuddies.find(userId);
    const std::set<int> removed = removedOf == _removedBuddies.end() ? std::set<int>{} : removedOf->second;
    std::map<int, Played> played;
    for (const auto& [id, game] : _games) {
        const PlayerDto* other = Other(*game.Record, userId);
        // Id 0 is a phantom's seat, with no player to list. The house bot is listed like any other
        // opponent.
        if (!Seat(*game.Record, userId) || !other || other->UserId == 0 || removed.count(other->UserId)) continue;
        Played& entry = played[other->UserId];
        entry.Name = other->Name.value_or("");
        // Ids count upwards, so the highest one is the latest game: with games 3 and 12 against
        // the same opponent, 12 decides the place. Comparing numbers matters, since as text "3"
        // would come after "12".
        entry.LastGame = std::max(entry.LastGame, std::stoi(id));
    }
    std::vector<std::pair<int, Played>> order(played.begin(), played.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second.LastGame > b.second.LastGame; });
    std::vector<std::pair<int, std::string>> buddies;
    for (const auto& [id, entry] : order) buddies.emplace_back(id, entry.Name);
    return buddies;
}

// Takes the lock itself, as do PlayerPresence and PlayerVanityItems, so these are for callers
// outside this class; code that holds the lock uses BuddyOrder and PresenceOf.
std::vector<int> GameServerFake::BuddyIds(int userId) const {
    std::lock_guard<std::mutex> hold(_lock);
    std::vector<int> ids;
    for (const auto& [id, name] : BuddyOrder(userId)) ids.push_back(id);
    return ids;
}

std::shared_ptr<Duvevoze::Common::Presence::PresenceDto> GameServerFake::PlayerPresence(int userId) const {
    std::lock_guard<std::mutex> hold(_lock);
    return PresenceOf(userId);
}

std::shared_ptr<EquippedVanityItems> GameServerFake::PlayerVanityItems(int userId) const {
    std::lock_guard<std::mutex> hold(_lock);
    return _equippedVanity ? _equippedVanity(userId) : nullptr;
}

// Presence comes from the player's last turn, not from a connection. With a last turn at 12:00
// they are Green up to and including 12:15, Yellow until 12:00 the next day, and None after that.
// Null means no turn is known.
std::shared_ptr<Duvevoze::Common::Presence::PresenceDto> GameServerFake::PresenceOf(int userId) const {
    using Duvevoze::Common::Presence::PresenceStatus;
    const auto last = _lastTurns.find(userId);
    if (last == _lastTurns.end()) return nullptr;
    auto presence = std::make_shared<Duvevoze::Common::Presence::PresenceDto>();
    presence->LastActivity = ToDateTime(last->second);
    const auto since = Now() - last->second;
    presence->Status = since <= std::chrono::minutes(15) ? PresenceStatus::Green
                       : since <= std::chrono::hours(24) ? PresenceStatus::Yellow
                                                         : PresenceStatus::None;
    return presence;
}

// DELETE removes one buddy; any other method gets the list.
ScriptedReply GameServerFake::Buddies(const RecordedRequest& request, int userId, const std::string& route) {
    std::set<int>& removed = _removedBuddies[userId];
    if (request.Method == "DELETE") {
        const std::string id = route.substr(std::string("me/buddies/").size());
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return GameRefused(-14);
        // The removal is one-sided: the other player's list keeps this user. Removing the same
        // buddy twice changes nothing, in the set or in the table.
        removed.insert(std::stoi(id));
        if (_database)
            _database->Run("INSERT OR IGNORE INTO removed_buddies (user_id, buddy_id) VALUES (?, ?)",
                           {std::int64_t{userId}, std::int64_t{std::stoi(id)}});
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    auto reply = std::make_shared<Duvevoze::Common::BuddyListItemsResponse>();
    reply->Items = RecordModel::MakeList<Ptr<Duvevoze::Common::BuddyListItem>>();
    for (const auto& [id, name] : BuddyOrder(userId)) {
        auto buddy = std::make_shared<Duvevoze::Common::BuddyListItem>();
        buddy->Id = id;
        buddy->Name = name;
        // The buddy's latest upload, as the profile names it (none before one).
        if (const auto picture = _accounts.LatestPicture(id)) {
            buddy->PictureUrlSmall = picture->Small;
            buddy->PictureUrlMedium = picture->Medium;
            buddy->PictureUrlLarge = picture->Large;
        }
        buddy->Presence = PresenceOf(id);
        // The frame the buddy wears, as their games show it.
        if (_equippedVanity) buddy->EquippedVanityItems = _equippedVanity(id);
        reply->Items->push_back(buddy);
    }
    return DataReply(reply);
}

// The shared path for making a two-seat game, with the lock held by the caller. The creator takes
// the first seat and the first turn, even while the opponent has yet to accept. Callers that
// change the game afterwards find it under _nextGameId and build a new reply, since the one
// returned here shows the game as it was.
ScriptedReply GameServerFake::Created(int userId, int opponentId, const std::string& opponentName, int startContext,
                                      bool playing, const std::function<void(GameDto&)>& shape) {
    const auto self = _accounts.Find(userId);
    auto record = std::make_shared<GameDto>();
    record->GameId = std::to_string(++_nextGameId);
    record->CreatedDate = ToDateTime(Now());
    // An id without an account still gets a readable name, such as "Player7".
    record->Player1 = NewPlayer(userId, self ? self->Name : "Player" + std::to_string(userId));
    record->Player2 = NewPlayer(opponentId, opponentName);
    record->CurrentPlayerId = userId;
    record->Status = playing ? GameStatus::Playing : GameStatus::Requested;
    record->IsGameAccepted = playing;
    record->StartContext = static_cast<StartContext>(startContext);
    record->GameMode = GameMode::PvP;
    record->Version = 1;
    // Playing again puts a removed buddy back, for both.
    _removedBuddies[userId].erase(opponentId);
    _removedBuddies[opponentId].erase(userId);
    // Deletes the pair in both directions, as the two erasures above do in memory, so the removal
    // does not come back with the stored data.
    if (_database)
        _database->Run("DELETE FROM removed_buddies WHERE (user_id = ? AND buddy_id = ?) OR (user_id = ? AND buddy_id = ?)",
                       {std::int64_t{userId}, std::int64_t{opponentId}, std::int64_t{opponentId}, std::int64_t{userId}});
    // Runs once the record has its id and seats but before it is stored, dealt and announced, so
    // the opponent's invitation comes after the mode's own fields are in place.
    if (shape) shape(*record);
    ServerGame& game = _games[*record->GameId];
    game.Record = record;
    Deal(game, userId);
    // A game that starts as playing needs no acceptance, hence no invitation.
    if (!playing) Notify(opponentId, PushMessageType::Invite, game);
    return GameReply(game, userId);
}

void GameServerFake::SetPushSink(std::function<void(int, PushMessageType, const std::string&)> sink) {
    std::lock_guard<std::mutex> guard(_lock);
    _pushSink = std::move(sink);
}

// Creates a challenge in which the chosen commodity is the opponent's gift and the creator gets a
// prize box. The gifts are only written into the game here; ReportTurn hands them out when it has
// been played to its end.
ScriptedReply GameServerFake::CreateGiftingGame(const RecordedRequest& request, int userId) {
    namespace Gifting = Duvevoze::Zidavo::Common::GiftingGame;
    auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest>(request);
    if (!body || !body->CommodityKey || body->CommodityKey->empty()) return GameRefused(-14);
    std::optional<AccountServerFake::Account> opponent;
    if (body->OpponentUserId) {
        opponent = _accounts.Find(*body->OpponentUserId);  // -1, none chosen: nobody
    } else {
        // Feeling lucky: any other account, by chance.
        std::vector<AccountServerFake::Account> others;
        for (const auto& account : _accounts.Accounts())
            if (account.Id != userId && account.Id != HouseBotId) others.push_back(account);
        if (!others.empty()) {
            // Seeded by chance, unlike Deal, so the opponent picked differs from run to run; a
            // test that needs a certain one has to name the id.
            std::random_device seed;
            std::mt19937 random(seed());
            opponent = others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(random)];
        }
    }
    // Covers an unknown id as well as a draw with no other account to pick from.
    if (!opponent) return GameRefused(5101);
    if (opponent->Id == userId) return GameRefused(5102);
    if (_gameRefusal)
        if (const auto refused = _gameRefusal(userId, opponent->Id)) return GameRefused(*refused);
    const std::string key = *body->CommodityKey;
    // The key is captured by reference, which holds because Created calls the function before it
    // returns. The game id is already set by then and goes into the box's id.
    auto reply = Created(userId, opponent->Id, opponent->Name, body->StartContext.value_or(0), false, [&key](GameDto& record) {
        auto box = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxDto>();
        box->Id = "gift-box-" + record.GameId.value_or("");
        box->Contents = RecordModel::MakeList<Ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>>();
        for (const auto& [content, quantity] : {std::pair<const char*, int32_t>{"XP", GifterBoxXp},
                                                std::pair<const char*, int32_t>{"BonusRoll", GifterBoxBonusRolls}}) {
            auto entry = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>();
            entry->CommodityKey = std::string(content);
            entry->Quantity = quantity;
            box->Contents->push_back(entry);
        }
        record.Player1Gift = std::make_shared<Gifting::GiftRewardDto>();
        record.Player1Gift->PrizeBox = box;
        record.Player2Gift = std::make_shared<Gifting::GiftRewardDto>();
        record.Player2Gift->CommodityKey = key;
        record.Player2Gift->Quantity = 1;
    });
    // The lock has been held since Created, so _nextGameId is still this game's id. This push
    // comes on top of the invitation that Created sent.
    if (_pushSink) _pushSink(opponent->Id, PushMessageType::GiftGameChallengeForRecipient, std::to_string(_nextGameId));
    return reply;
}

// Counts the games shared with each opponent and puts the most frequent first. The sort is stable
// over a map ordered by id, so equal counts come with the lower id first.
ScriptedReply GameServerFake::SuggestedGiftingUsers(int userId) {
    namespace Gifting = Duvevoze::Zidavo::Common::GiftingGame;
    std::map<int, int32_t> counts;
    for (const auto& [id, game] : _games) {
        const PlayerDto* other = Other(*game.Record, userId);
        if (!Seat(*game.Record, userId) || !other || other->UserId <= 0 || other->UserId == HouseBotId) continue;
        counts[other->UserId] += 1;
    }
    std::vector<std::pair<int, int32_t>> order(counts.begin(), counts.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    auto reply = std::make_shared<Gifting::SuggestedGiftingGameUsersResponse>();
    for (const auto& [id, played] : order) {
        // Opponents without an account are left out.
        const auto account = _accounts.Find(id);
        if (!account) continue;
        auto candidate = std::make_shared<Gifting::SuggestedGiftingGameUserDto>();
        candidate->User = std::make_shared<Duvevoze::Common::UserInfo>();
        candidate->User->UserId = id;
        candidate->User->Name = account->Name;
        candidate->User->DisplayName = account->DisplayName.empty() ? account->Name : account->DisplayName;
        if (_equippedVanity) candidate->User->EquippedVanityItems = _equippedVanity(id);
        candidate->GamesPlayed = played;
        reply->SuggestedUsers->push_back(candidate);
    }
    return DataReply(reply);
}

// Opens a game with one seat, so there is nobody to invite and PassTurn keeps dealing to the same
// player. The mode's fields come from shape, which runs before the game is stored.
GameServerFake::SoloGame GameServerFake::OpenSoloGame(int userId, int startContext,
                                                     const std::function<void(GameDto&)>& shape) {
    return DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        const auto self = _accounts.Find(userId);
        auto record = std::make_shared<GameDto>();
        record->GameId = std::to_string(++_nextGameId);
        record->CreatedDate = ToDateTime(Now());
        record->Player1 = NewPlayer(userId, self ? self->Name : "Player" + std::to_string(userId));
        record->CurrentPlayerId = userId;
        record->Status = GameStatus::Playing;
        record->IsGameAccepted = true;
        record->StartContext = static_cast<StartContext>(startContext);
        record->Version = 1;
        if (shape) shape(*record);
        ServerGame& game = _games[*record->GameId];
        game.Record = record;
        Deal(game, userId);
        SoloGame opened{*record->GameId, GameReply(game, userId)};
        Flush();
        // These calls do not pass through Handle, so the date has to be set here.
        opened.Reply.Date = HttpDate(Now());
        return opened;
    });
}

// Unlike in the other Open methods, shape runs after Created, on the stored game. The reply
// Created made is out of date by then and is dropped for a new one.
GameServerFake::SoloGame GameServerFake::OpenHouseBotGame(int userId, int startContext,
                                                         const std::function<void(GameDto&)>& shape) {
    return DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        Created(userId, HouseBotId, HouseBotName, startContext, true);
        ServerGame& game = _games[std::to_string(_nextGameId)];
        game.Record->IsRandom = true;
        if (shape) shape(*game.Record);
        // Starts the clock that ExpireRankedGames checks; without it the game could not run out of
        // time before its first turn.
        if (game.Record->IsRanked) game.Record->TimeLimitLastTurnDate = ToDateTime(Now());
        Touch(game);
        SoloGame opened{*game.Record->GameId, GameReply(game, userId)};
        Flush();
        opened.Reply.Date = HttpDate(Now());
        return opened;
    });
}

// Passes shape on to Created, then builds the reply anew because the accepted date is set
// afterwards. That date equals the creation date, as a game that starts as playing never waited.
GameServerFake::SoloGame GameServerFake::OpenGameWith(int userId, int opponentId, const std::string& opponentName,
                                                     int startContext, bool playing,
                                                     const std::function<void(GameDto&)>& shape) {
    return DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        ScriptedReply reply = Created(userId, opponentId, opponentName, startContext, playing, shape);
        ServerGame& game = _games[std::to_string(_nextGameId)];
        if (playing) game.Record->AcceptedDate = game.Record->CreatedDate;
        Touch(game);
        SoloGame opened{*game.Record->GameId, GameReply(game, userId)};
        Flush();
        opened.Reply.Date = HttpDate(Now());
        return opened;
    });
}

// Returns nothing unless the game is still Requested and the user is its second player, so a
// second call for the same game has no effect. Whose turn it is does not change.
std::optional<ScriptedReply> GameServerFake::AcceptRequestedGame(const std::string& gameId, int userId) {
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        std::lock_guard<std::mutex> guard(_lock);
        ServerGame* game = Find(gameId, userId);
        if (!game) return std::nullopt;
        GameDto& record = *game->Record;
        if (record.Status != GameStatus::Requested || !record.Player2 || record.Player2->UserId != userId) return std::nullopt;
        record.Status = GameStatus::Playing;
        record.IsGameAccepted = true;
        record.AcceptedDate = ToDateTime(Now());
        Changed(*game);
        if (record.Player1) Notify(record.Player1->UserId, PushMessageType::Turn, *game);
        ScriptedReply reply = GameReply(*game, userId);
        Flush();
        reply.Date = HttpDate(Now());
        return reply;
    });
}

void GameServerFake::AddDeclineHook(std::function<void(const std::string&, int)> hook) {
    std::lock_guard<std::mutex> hold(_lock);
    // An empty function is dropped here, since calling one later would throw; the other hook lists
    // do the same.
    if (hook) _declineHooks.push_back(std::move(hook));
}

void GameServerFake::AddFinalizedHook(std::function<void(const GameDto&)> hook) {
    std::lock_guard<std::mutex> hold(_lock);
    if (hook) _finalizedHooks.push_back(std::move(hook));
}

// Settles tree-climb games left in Finalizing by PassTurn, which had already set the winner when
// there was one: no winner means a tie. The status change also keeps the hooks from running twice
// for a game.
void GameServerFake::FinalizeTreeClimbGames(int userId) {
    for (auto& [id, game] : _games) {
        GameDto& record = *game.Record;
        if (record.GameMode != Duvevoze::Common::GameMode::TreeClimb || record.Status != GameStatus::Finalizing ||
            !Seat(record, userId))
            continue;
        record.Status = record.WinningPlayerId ? GameStatus::Won : GameStatus::Tied;
        Changed(game);
        for (const auto& hook : _finalizedHooks) hook(record);
    }
}

// No timer runs: an overdue game ends when one of its players next asks for the games list. Games
// without a limit or a start time are passed over.
void GameServerFake::ExpireRankedGames(int userId) {
    const DateTime now = ToDateTime(Now());
    for (auto& [id, game] : _games) {
        GameDto& record = *game.Record;
        if (!record.IsRanked || IsOver(record.Status) || !Seat(record, userId) || !record.TimeLimitLastTurnDate ||
            !record.TurnTimeLimitMinutes)
            continue;
        // With a turn started at 10:00 and a limit of 60 minutes, the game is still open at 10:59
        // and expires at 11:00 sharp.
        if (record.TimeLimitLastTurnDate->AddMinutes(*record.TurnTimeLimitMinutes) > now) continue;
        // Read before the current player is cleared below, as it decides who lost.
        const int late = record.CurrentPlayerId;
        PlayerDto* other = Other(record, late);
        record.Status = GameStatus::Expired;
        // Running out of time is recorded as a resignation by the late player, and the hooks are
        // told the same.
        record.ResigningPlayerId = late;
        record.WinningPlayerId = other ? std::optional<int32_t>(other->UserId) : std::nullopt;
        record.GameOverDate = record.LastMoveDate = now;
        record.CurrentPlayerId = 0;
        if (PlayerDto* player = Seat(record, late)) record.LastMove = player->Name.value_or("") + " ran out of time";
        // Category -1 with no points means that nothing was scored. The rewards the hooks fill in
        // are not used here, because a list reply has no place for them.
        ReportTurn(game, late, -1, 0, false, true);
        Changed(game);
        if (other && other->UserId != HouseBotId) Notify(other->UserId, PushMessageType::Forfeit, game);
    }
}

std::chrono::system_clock::time_point GameServerFake::CurrentTime() const {
    std::lock_guard<std::mutex> guard(_lock);
    return Now();
}

// Handles the four ways to start an ordinary game. Random ones go straight to the house bot, and a
// phantom gets a seat without an account.
ScriptedReply GameServerFake::Create(const RecordedRequest& request, int userId, const std::string& route) {
    if (route == "games/random") {
        auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreateRandomGameRequest>(request);
        if (!body) return GameRefused(-14);
        Created(userId, HouseBotId, HouseBotName, body->StartContext.value_or(0), true);
        // Finds the game just made through the counter, which cannot have moved while the lock is
        // held. The reply is built after the flag is set so that it carries it.
        ServerGame& game = _games[std::to_string(_nextGameId)];
        game.Record->IsRandom = true;
        return GameReply(game, userId);
    }
    if (route == "games/phantom") {
        auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePhantomGameRequest>(request);
        if (!body) return GameRefused(-14);
        // Seat id 0 marks the phantom: Notify sends it nothing and the buddies list leaves it out.
        // The phantom's id doubles as the seat's name.
        Created(userId, 0, body->PhantomUserId.value_or(""), body->StartContext.value_or(0), false);
        ServerGame& game = _games[std::to_string(_nextGameId)];
        game.Record->PhantomUserType = body->PhantomUserType;
        game.Record->PhantomUserId = body->PhantomUserId;
        return GameReply(game, userId);
    }
    // "games/pvp" and "games/motd": an opponent by id or by user name.
    auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>(request);
    if (!body) return GameRefused(-14);
    const int context = body->StartContext.value_or(0);
    // -1 asks for any opponent: the house bot.
    if (body->OpponentUserId && (*body->OpponentUserId == HouseBotId || *body->OpponentUserId == -1))
        return Created(userId, HouseBotId, HouseBotName, context, true);
    std::optional<AccountServerFake::Account> opponent;
    // An id wins when the request has both; the name is looked up only when no id was sent.
    if (body->OpponentUserId) opponent = _accounts.Find(*body->OpponentUserId);
    else if (body->OpponentName) opponent = _accounts.Find(*body->OpponentName);
    if (!opponent) return GameRefused(5101);
    if (opponent->Id == userId) return GameRefused(5102);
    if (_gameRefusal)
        if (const auto refused = _gameRefusal(userId, opponent->Id)) return GameRefused(*refused);
    return Created(userId, opponent->Id, opponent->Name, context, false);
}

// Ends the mover's turn: saves the score, then either deals to the next player or finishes the
// game. The mover's board and turn count must be up to date before the call, as both decisions
// read them. It does not raise the version, which is left to the caller's Changed.
void GameServerFake::PassTurn(ServerGame& game, int fromUserId) {
    GameDto& record = *game.Record;
    PlayerDto* mover = Seat(record, fromUserId);
    PlayerDto* other = Other(record, fromUserId);
    mover->Score = Total(mover);
    // The source of the player's presence.
    _lastTurns[fromUserId] = Now();
    record.LastMoveDate = ToDateTime(Now());
    // The next player's time starts with this move.
    if (record.IsRanked) record.TimeLimitLastTurnDate = record.LastMoveDate;
    if (!other) {
        // One seat: the player plays on until the board is full.
        if (TurnsOf(mover) < TurnsEach) return Deal(game, fromUserId);
        record.GameOverDate = record.LastMoveDate;
        record.Status = GameStatus::Won;
        record.WinningPlayerId = fromUserId;
        record.CurrentPlayerId = 0;
        return;
    }
    // Waits for both boards, so the player who finishes first leaves the other their last turn.
    if (TurnsOf(record.Player1.get()) >= TurnsEach && TurnsOf(record.Player2.get()) >= TurnsEach) {
        record.GameOverDate = record.LastMoveDate;
        const int first = Total(record.Player1.get());
        const int second = Total(record.Player2.get());
        record.Status = first == second ? GameStatus::Tied : GameStatus::Won;
        // A tie leaves the winner unset, and FinalizeTreeClimbGames relies on that to tell the two
        // results apart.
        if (first != second) record.WinningPlayerId = first > second ? record.Player1->UserId : record.Player2->UserId;
        // A tree-climb game waits for the opponent's result until its player's next games list.
        if (record.GameMode == Duvevoze::Common::GameMode::TreeClimb) record.Status = GameStatus::Finalizing;
        // Nobody is on turn in a finished game.
        record.CurrentPlayerId = 0;
        return;
    }
    record.CurrentPlayerId = other->UserId;
    Deal(game, other->UserId);
}

void GameServerFake::AddTurnHook(TurnHook hook) {
    std::lock_guard<std::mutex> hold(_lock);
    if (hook) _turnHooks.push_back(std::move(hook));
}

// Describes a finished step to the hooks and collects what they grant. To be called after PassTurn
// or a resignation has set the final status, since the winner, the totals and the gifts are read
// from the record.
GameServerFake::TurnOutcome GameServerFake::ReportTurn(const ServerGame& game, int userId, int category, int points,
                                                      bool usedBonusRoll, bool resigned) {
    TurnOutcome outcome;
    // Without hooks there is nobody to report to, and the outcome stays empty.
    if (_turnHooks.empty()) return outcome;
    GameDto& record = *game.Record;
    TurnReport report;
    report.GameId = record.GameId.value_or("");
    report.UserId = userId;
    report.Category = category;
    report.Points = points;
    report.UsedBonusRoll = usedBonusRoll;
    report.Resigned = resigned;
    report.GameOver = IsOver(record.Status);
    report.At = Now();
    // On a tie the winner keeps its default, whatever the record holds.
    if (report.GameOver && record.Status != GameStatus::Tied) report.WinnerId = record.WinningPlayerId.value_or(0);
    // A gifting game played to its end gives both gifts, whoever won.
    if (report.GameOver && (record.Status == GameStatus::Won || record.Status == GameStatus::Tied)) {
        const std::pair<const PlayerDto*, const Ptr<Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto>*> seats[] = {
            {record.Player1.get(), &record.Player1Gift}, {record.Player2.get(), &record.Player2Gift}};
        for (const auto& [player, gift] : seats) {
            if (!player || !*gift) continue;
            // A single gift counts as at least one piece, so a quantity of 0 is given as 1; the
            // contents of a prize box below keep their own quantities.
            if ((*gift)->CommodityKey && !(*gift)->CommodityKey->empty())
                report.Gifts.push_back({player->UserId, *(*gift)->CommodityKey, std::max<int32_t>(1, (*gift)->Quantity)});
            if ((*gift)->PrizeBox && (*gift)->PrizeBox->Contents)
                for (const auto& content : *(*gift)->PrizeBox->Contents)
                    if (content && content->CommodityKey)
                        report.Gifts.push_back({player->UserId, *content->CommodityKey, content->Quantity});
        }
    }
    // The mover's total comes first, then the opponent's if there is one.
    for (PlayerDto* player : {Seat(record, userId), Other(record, userId)})
        if (player) report.Seats.push_back({player->UserId, Total(player)});
    // The hooks run in the order they were added and share one outcome, so each sees what those
    // before it put in.
    for (const auto& hook : _turnHooks) hook(report, outcome);
    return outcome;
}

// Plays the bot's whole turn at once: it keeps its first roll and takes the first free category.
// Turn may call it after any move, because it does nothing unless the bot has a seat and is due.
void GameServerFake::PlayHouseBot(ServerGame& game) {
    GameDto& record = *game.Record;
    PlayerDto* bot = Seat(record, HouseBotId);
    if (!bot || IsOver(record.Status) || record.CurrentPlayerId != HouseBotId) return;
    if (!bot->State) bot->State = std::make_shared<ClientGameState>();
    ClientGameState& state = *bot->State;
    if (!state.GameBoard) state.GameBoard = ClientGameState::CreateEmptyGameboard();
    int category = 0;
    while (category < ClientGameState::CellCount && state.Cell(category) >= 0) ++category;
    // A full board has nothing left to score.
    if (category == ClientGameState::CellCount) return;
    // The first roll of its dealt dice.
    std::vector<int> dice;
    for (int i = 0; i < 5 && bot->RolledDice && i < static_cast<int>(bot->RolledDice->size()); ++i)
        dice.push_back((*bot->RolledDice)[i]);
    while (dice.size() < 5) dice.push_back(1);
    // Dice 3, 3, 5, 1, 6 in category 2 count the threes: 2 x 3 = 6 points. In category 12 the same
    // dice give their sum, 18.
    const int points = ScoreOf(dice, category);
    state.SetCell(category, points);
    state.TurnCount += 1;
    state.CurrentTurn = RecordModel::MakeArray<int32_t>();
    for (int face : dice) state.CurrentTurn->push_back(face);
    bot->StateVersion = bot->StateVersion.value_or(0) + 1;
    record.LastMove = std::string(HouseBotName) + " scored " + std::to_string(points) + " in " + CategoryName(category);
    RecordLastRoll(record, *bot, category, points, state.CurrentTurn);
    // Hands the turn back to the player with new dice, or ends the game when this filled the last
    // cell.
    PassTurn(game, HouseBotId);
}

// One request carries three kinds of move: declining an invitation, resigning, or scoring. The
// checks come before the changes, so a refused turn leaves the game as it was.
ScriptedReply GameServerFake::Turn(const RecordedRequest& request, int userId) {
    auto turn = DecodeBody<Duvevoze::Zidavo::Common::TurnCreateRequest>(request);
    if (!turn || !turn->GameId) return GameRefused(-14);
    ServerGame* game = Find(*turn->GameId, userId);
    if (!game) return GameRefused(5006);
    GameDto& record = *game->Record;
    if (IsOver(record.Status)) return GameRefused(6003);
    PlayerDto* mover = Seat(record, userId);
    PlayerDto* other = Other(record, userId);
    TurnOutcome outcome;
    if (turn->Declined) {
        // Only the invited player may decline, and only until the game has been accepted.
        if (record.Status != GameStatus::Requested || record.Player2.get() != mover) return GameRefused(6007);
        record.Status = GameStatus::Rejected;
        record.GameOverDate = record.LastMoveDate = ToDateTime(Now());
        record.LastMove = mover->Name.value_or("") + " declined";
        for (const auto& hook : _declineHooks) hook(*record.GameId, userId);
    } else if (turn->Resigned) {
        // Needs no turn of one's own: either player may resign while the game is open, an
        // invitation included.
        record.Status = GameStatus::Resigned;
        record.ResigningPlayerId = userId;
        record.WinningPlayerId = other ? std::optional<int32_t>(other->UserId) : std::nullopt;
        record.GameOverDate = record.LastMoveDate = ToDateTime(Now());
        record.LastMove = mover->Name.value_or("") + " forfeited";
    } else {
        if (record.CurrentPlayerId != userId) return GameRefused(6001);
        if (!turn->State) return GameRefused(-14);
        const uint64_t held = mover->StateVersion.value_or(0);
        // The client names the state its move was built on. With version 3 held it must send "3",
        // and the move then makes it 4; a repeated or outdated request no longer matches and is
        // refused.
        if (turn->StateVersion != std::to_string(held)) return GameRefused(6004);
        // Comes after the version check, so a repeated turn is not charged twice, and before the
        // board is replaced, so a refused payment changes nothing.
        if (turn->UsedBonusRoll && _turnCost)
            if (const auto refused = _turnCost(userId)) return GameRefused(*refused);
        // The client sends its whole board, not the move, so the old cells are kept to find what
        // changed. -1 marks an empty cell, also for a player without a board yet.
        std::vector<int> before;
        for (int i = 0; i < ClientGameState::CellCount; ++i) before.push_back(mover->State ? mover->State->Cell(i) : -1);
        mover->State = turn->State;
        mover->StateVersion = held + 1;
        // The invited player's first turn accepts the game, with no separate step.
        if (record.Status == GameStatus::Requested && mover == record.Player2.get()) {
            record.Status = GameStatus::Playing;
            record.IsGameAccepted = true;
            record.AcceptedDate = ToDateTime(Now());
        }
        std::string move = mover->Name.value_or("") + " played";
        int scoredCategory = -1;
        int scoredPoints = 0;
        // A cell that went from -1 to 9 is the scored one, with 9 points. Zero counts as a score
        // too, since only negative cells are empty. If several changed, the last one is reported.
        for (int i = 0; i < ClientGameState::CellCount; ++i)
            if (mover->State->Cell(i) != before[static_cast<std::size_t>(i)] && mover->State->Cell(i) >= 0) {
                move = mover->Name.value_or("") + " scored " + std::to_string(mover->State->Cell(i)) + " in " +
                       CategoryName(i);
                RecordLastRoll(record, *mover, i, mover->State->Cell(i), mover->State->CurrentTurn);
                scoredCategory = i;
                scoredPoints = mover->State->Cell(i);
            }
        record.LastMove = move;
        // The order matters: PassTurn gives the bot its dice, the bot answers, and only then is
        // the turn reported, so the hooks see the game as over when the bot's answer filled the
        // last cell.
        PassTurn(*game, userId);
        PlayHouseBot(*game);
        outcome = ReportTurn(*game, userId, scoredCategory, scoredPoints, turn->UsedBonusRoll, false);
    }
    if (turn->Resigned) outcome = ReportTurn(*game, userId, -1, 0, false, true);
    // Raised once for the request, so the player's move and the bot's answer share one new
    // version.
    Changed(*game);
    // A declined invitation goes out as a Turn notice; Notify itself drops the ones for the bot
    // and for phantoms.
    if (other) Notify(other->UserId, turn->Resigned ? PushMessageType::Forfeit : PushMessageType::Turn, *game);
    return GameReply(*game, userId, &outcome);
}

namespace {

// A full board worth `target` points without the upper bonus: the fixed
// categories while they fit, then the free sums, the rest in ones.
std::shared_ptr<ClientGameState> AutoplayedBoard(int target) {
    using Duvevoze::Zidavo::Common::RollCategory;
    // A target of 148 takes 50, 40, 30 and 25, and the 3 left go to the ones. A target of 100
    // takes 50 and 40, then 10 in Chance. The most a board can hold this way is 145 + 3 x 30 + 5 =
    // 240, and a higher target ends there.
    auto state = std::make_shared<ClientGameState>();
    state->GameBoard = ClientGameState::CreateEmptyGameboard();
    // Zero, not empty: a cell left negative would count as still open.
    for (int i = 0; i < ClientGameState::CellCount; ++i) state->SetCell(i, 0);
    int left = std::max(0, target);
    for (auto [category, points] : {std::pair{RollCategory::Vuzezuv, 50}, {RollCategory::LargeStraight, 40},
                                    {RollCategory::SmallStraight, 30}, {RollCategory::FullHouse, 25}})
        if (left >= points) {
            state->SetCell(static_cast<int>(category), points);
            left -= points;
        }
    // Five dice add up to between 5 and 30, so a smaller remainder is left for the ones and a
    // larger one is spread over the next categories.
    for (auto category : {RollCategory::Chance, RollCategory::ThreeOfAKind, RollCategory::FourOfAKind})
        if (left >= 5) {
            const int points = std::min(left, 30);
            state->SetCell(static_cast<int>(category), points);
            left -= points;
        }
    state->SetCell(static_cast<int>(RollCategory::Ones), std::min(left, 5));
    // Lets PassTurn see the board as finished.
    state->TurnCount = ClientGameState::CellCount;
    return state;
}

}  // namespace

// Fills the boards of both players in one go and then passes the turn as usual, so the end of the
// game, its winner and its rewards come about on the same path as in a played game.
ScriptedReply GameServerFake::Autoplay(const RecordedRequest& request, int userId) {
    auto body = DecodeBody<Duvevoze::Zidavo::Common::AutoplayRequest>(request);
    if (!body || !body->GameId) return GameRefused(-14);
    ServerGame* game = Find(*body->GameId, userId);
    if (!game) return GameRefused(5006);
    GameDto& record = *game->Record;
    PlayerDto* player = Seat(record, userId);
    PlayerDto* other = Other(record, userId);
    if (IsOver(record.Status) || TurnsOf(player) > 0 || TurnsOf(other) > 0) return GameRefused(52008);
    // Aims at the middle of the range: 200 to 250 gives 225. Without an upper bound the lower one
    // is the target, and without either it is 0.
    const auto middle = [](std::optional<int32_t> low, std::optional<int32_t> high) {
        return (low.value_or(0) + high.value_or(low.value_or(0))) / 2;
    };
    for (auto [seat, target] : {std::pair{player, middle(body->MinScore, body->MaxScore)},
                                {other, middle(body->OpponentMinScore, body->OpponentMaxScore)}}) {
        if (!seat) continue;
        seat->State = AutoplayedBoard(target);
        seat->StateVersion = seat->StateVersion.value_or(0) + 1;
        seat->Score = Total(seat);
    }
    // Only the flag needs setting, because PassTurn replaces the status with the result.
    if (record.Status == GameStatus::Requested) record.IsGameAccepted = true;
    record.LastMove = player->Name.value_or("") + " autoplayed";
    PassTurn(*game, userId);
    // Reported without a category, as no single cell was the move.
    const TurnOutcome outcome = ReportTurn(*game, userId, -1, 0, false, false);
    Changed(*game);
    if (other) Notify(other->UserId, PushMessageType::Turn, *game);
    return GameReply(*game, userId, &outcome);
}

// Serves a single game: reading it, removing it from the user's list, nudging and replaying a
// roll. A combination of action and method that none of the branches takes ends in 6007.
ScriptedReply GameServerFake::GameRoute(const RecordedRequest& request, int userId, const std::string& gameId,
                                        const std::string& action) {
    ServerGame* game = Find(gameId, userId);
    if (!game) return GameRefused(5006);
    GameDto& record = *game->Record;
    const std::string& method = request.Method;
    if (action.empty() && method == "GET") return GameReply(*game, userId);
    if (action.empty() && method == "DELETE") {
        if (!IsOver(record.Status)) return GameRefused(6007);
        // Hides the game for this player alone; the opponent still sees it. Touch is used instead
        // of Changed, which would clear this very mark and raise the version.
        game->HiddenBy.insert(userId);
        Touch(*game);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    if (action == "nudge" && method == "POST") {
        if (IsOver(record.Status)) return GameRefused(6013);
        // A nudge goes to the player who is due, so it makes no sense from that player.
        if (record.CurrentPlayerId == userId) return GameRefused(6010);
        _nudges.push_back(gameId);
        Notify(record.CurrentPlayerId, PushMessageType::Nudge, *game);
        if (_database) _database->Run("INSERT INTO nudges (game_id) VALUES (?)", {gameId});
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    if (action == "do-over" && method == "POST") {
        auto body = DecodeBody<Duvevoze::Zidavo::Common::DoOverRequest>(request);
        if (!body) return GameRefused(-14);
        if (IsOver(record.Status) || record.CurrentPlayerId != userId) return GameRefused(6003);
        PlayerDto* player = Seat(record, userId);
        auto& status = *player->DoOverStatus;
        // The limit per game holds even while replays are free for all.
        if (status.NumberRemainingInGame <= 0) return GameRefused(15011);
        // While the server offers free replays to all, the game's own free one is kept.
        if (!_globalFreeDoOver && status.FreeNumberAvailable > 0) {
            // A new game holds two replays: the first uses up the free one, the second needs at
            // least 1 Bonus Roll in the request and is charged through _turnCost, and a third is
            // refused with 15011.
            --status.FreeNumberAvailable;
        } else if (!_globalFreeDoOver) {
            if (body->BonusRollsSpent < status.Cost) return GameRefused(15011);
            // The client took the cost from its own count; the holding pays it here.
            if (_turnCost)
                if (const auto refused = _turnCost(userId)) return GameRefused(*refused);
        }
        --status.NumberRemainingInGame;
        status.NumberAvailable = std::max(0, status.NumberAvailable - 1);
        // The deal counter has moved on, so the player gets a new set of dice and not the same one
        // again. The board and its state version stay as they are.
        Deal(*game, userId);
        Changed(*game);
        return GameReply(*game, userId);
    }
    return GameRefused(6007);
}

}  // namespace Dice::Testing
