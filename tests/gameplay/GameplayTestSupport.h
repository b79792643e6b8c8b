/*
 * Stands in for what the gameplay code normally gets from outside: dice faces, server replies, the
 * signed-in user and the turn submitter. The fixtures that hook into process-wide services do so
 * in their constructors and undo it in their destructors, so a test declares them as locals that
 * live as long as the board it drives. Calls then flow from the board into the fakes, which count
 * or store them and park the reply handlers until the test runs them. Events flow the other way,
 * from the board through DomainEvents into the log. The record helpers build the players and games
 * that such a test starts from.
 */
#pragma once
// Shared fixtures of the gameplay tests: scripted dealing, an event recorder,
// a games manager whose replies the test completes, and game records.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/rules/RollServices.h"
#include "gameplay/support/AlertEvent.h"
#include "records/game/GameReplies.h"
#include "records/tower/TowerGameModels.h"

namespace GameplayTest {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// Deals faces from a list the test fills; 1 once the list runs out.
class ScriptedDealing {
public:
    // The face source is one static hook and the lambda captures this, so only one instance should
    // be alive at a time and it must not be copied or moved while installed.
    ScriptedDealing()
    {
        // Both arguments are ignored: the order of the queue alone decides which face comes next,
        // whoever asks for it.
        LocalRollService::SetFaceSource([this](int, int) {
            if (faces.empty()) return 1;
            const int face = faces.front();
            faces.pop_front();
            return face;
        });
    }
    // Takes the hook out before faces is destroyed; otherwise the next draw would read a dead
    // object.
    ~ScriptedDealing() { LocalRollService::SetFaceSource(nullptr); }

    // Queues exactly dealSize faces: the given roll first, then ones as padding, and a roll longer
    // than dealSize is cut. Deal({6, 6, 6}, 5) queues 6, 6, 6, 1, 1. The padding keeps later deals
    // aligned, because each draw takes a fixed place in the queue. Deals must therefore be queued
    // in the order in which the code under test will draw them.
    void Deal(const std::vector<int>& roll, int dealSize)
    {
        for (int i = 0; i < dealSize; ++i) faces.push_back(i < static_cast<int>(roll.size()) ? roll[i] : 1);
    }

    // The front is dealt next; a test may also fill or inspect the queue directly.
    std::deque<int> faces;
};

// Records the names of the board events raised, in order.
class EventLog {
public:
    // Only the event types tracked here reach the log. The strings are labels that tests compare
    // against, and some are shorter than the type name: SelectedGameboardCellChangedEvent is
    // logged as "SelectedCellChanged".
    EventLog()
    {
        namespace E = GameboardEvents;
        Track<E::NewDevicePlayerRollEvent>("NewDevicePlayerRoll");
        Track<E::FirstVuzezuvRolledEvent>("FirstVuzezuvRolled");
        Track<E::ExtraVuzezuvRolledEvent>("ExtraVuzezuvRolled");
        Track<E::DiceStateChangedEvent>("DiceStateChanged");
        Track<E::TurnSubmitStartEvent>("TurnSubmitStart");
        Track<E::TurnSubmitEndEvent>("TurnSubmitEnd");
        Track<E::ForfeitGameEvent>("ForfeitGame");
        Track<E::GameboardRefreshEvent>("GameboardRefresh");
        Track<SelectedGameboardCellChangedEvent>("SelectedCellChanged");
        Track<GameDataUpdateEvent>("GameDataUpdate");
        Track<PlayedTurnEvent>("PlayedTurn");
        Track<GameOverEvent>("GameOver");
        Track<ForfeitedPvpWageringGameEvent>("ForfeitedPvpWagering");
        Track<AlertEvent>("Alert");
    }
    // The handlers capture this, so they have to leave DomainEvents before the vectors they write
    // to are gone.
    ~EventLog()
    {
        for (auto& unregister : _unregister) unregister();
    }

    // Holds one entry for each tracked event in the order the handlers ran; the vectors below keep
    // the payloads of a few types, so their indexes count only events of that type.
    std::vector<std::string> names;
    std::vector<AlertEvent> alerts;
    std::vector<PlayedTurnEvent> playedTurns;
    std::vector<GameOverEvent> gameOvers;
    std::vector<GameDataUpdateContext> updates;

    // Compares with the labels given to Track, so a misspelt or untracked name yields 0 and not an
    // error.
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    // Empties what was recorded but leaves the handlers registered, so a test can drop the setup
    // events and go on logging.
    void Clear()
    {
        names.clear();
        alerts.clear();
        playedTurns.clear();
        gameOvers.clear();
        updates.clear();
    }

private:
    // Instantiated once per event type. The if constexpr branches are settled at compile time, so
    // each handler stores a payload only where its own type matches, and evt.UpdateContext is
    // compiled only for GameDataUpdateEvent.
    template <class T>
    void Track(std::string name)
    {
        auto handler = DomainEvents::RegisterDomainEventHandler<T>([this, name](const T& evt) {
            names.push_back(name);
            if constexpr (std::is_same_v<T, AlertEvent>) alerts.push_back(evt);
            if constexpr (std::is_same_v<T, PlayedTurnEvent>) playedTurns.push_back(evt);
            if constexpr (std::is_same_v<T, GameOverEvent>) gameOvers.push_back(evt);
            if constexpr (std::is_same_v<T, GameDataUpdateEvent>) updates.push_back(evt.UpdateContext);
        });
        // The closure hides the handler's type, which differs for each T, so that one vector can
        // hold the undo step of them all.
        _unregister.push_back([handler] { DomainEvents::UnregisterDomainEventHandler(handler); });
    }
    std::vector<std::function<void()>> _unregister;
};

// A games manager whose server replies the test hands out; the turn cache is
// kept in memory.
class FakeGamesManager final : public IGamesManager {
public:
    // Answers from the turns map, with null for an unknown id. The lookup sits inside the closure,
    // so a deferred answer reports what the cache holds when it runs: a turn saved after the
    // question but before the answer is found.
    void GetGameTurnDto(const std::string& gameId, std::function<void(Ptr<LocalDtos::GameTurnDto>)> callback) override
    {
        auto answer = [this, gameId, callback = std::move(callback)] {
            const auto found = turns.find(gameId);
            callback(found == turns.end() ? nullptr : found->second);
        };
        if (deferTurnAnswers)
            pendingTurnAnswers.push_back(std::move(answer));
        else
            answer();
    }
    // While set, cached-turn answers wait in pendingTurnAnswers, as when the
    // cache file is still being read; each reads the cache when it runs.
    bool deferTurnAnswers = false;
    // Run by the test, in whatever order it likes; nothing here removes an answer once it has run.
    // The closures capture the manager, so they must not outlive it.
    std::vector<std::function<void()>> pendingTurnAnswers;
    void UpdateCachedGameTurnDtos(Ptr<LocalDtos::GameTurnDto> dto) override
    {
        if (dto && dto->gameId && !dto->gameId->empty()) turns[*dto->gameId] = dto;
        // Counts calls, including those whose null record or missing or empty id kept them from
        // being stored.
        ++saves;
    }
    void RemoveCachedGameTurnDtos(const std::string& gameId) override { turns.erase(gameId); }
    // Unlike the turn lookup, this answers at once even while deferTurnAnswers is set.
    void GetGameRollsData(const std::string& gameId, std::function<void(Ptr<LocalDtos::GameRollData>)> callback) override
    {
        const auto found = rolls.find(gameId);
        callback(found == rolls.end() ? nullptr : found->second);
    }
    void UpdateCachedGameRolls(Ptr<LocalDtos::GameRollData> data) override
    {
        if (data && data->gameId) rolls[*data->gameId] = data;
        // Like saves, this counts calls and not stored records.
        ++rollSaves;
    }
    void RemoveCachedGameRolls(const std::string& gameId) override { rolls.erase(gameId); }
    std::map<std::string, Ptr<LocalDtos::GameRollData>> rolls;
    int rollSaves = 0;
    // Records the flags alone and ignores the game data. No reply is given until the test calls
    // pendingTurn, which leaves the submission in flight; a second submit replaces the first
    // handler.
    void SubmitTurn(const GameData&, bool declined, bool resigned, bool usedBonusRoll, bool disableRollValidation,
                    TurnReplyHandler handler) override
    {
        submits.push_back({declined, resigned, usedBonusRoll, disableRollValidation});
        pendingTurn = std::move(handler);
    }
    void ActivatePvPTripleReplay(const std::string&, Ptr<PlayerDto>, TripleReplayCallback callback) override
    {
        ++tripleReplays;
        pendingTripleReplay = std::move(callback);
    }
    // Shares the tripleReplays counter with the PvP variant but parks its handler separately,
    // because the reply has a different signature.
    void ActivateDMSTripleReplay(
        const std::string&, const std::string&, Ptr<PlayerDto>,
        std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)> callback) override
    {
        ++tripleReplays;
        pendingDmsTripleReplay = std::move(callback);
    }
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override
    {
        downloads.push_back(gameId);
        pendingDownload = std::move(handler);
    }
    std::vector<std::string> downloads;
    TurnReplyHandler pendingDownload;
    void DeclineGameRequest(const std::string& gameId, TurnReplyHandler handler) override
    {
        declinedGames.push_back(gameId);
        pendingDecline = std::move(handler);
    }
    std::vector<std::string> declinedGames;
    TurnReplyHandler pendingDecline;
    void UpdateCachedLocalGame(Ptr<GameDto> game, bool) override { localGames.push_back(game); }
    // Builds new summaries on each call from yourTurnGames, with only GameId filled in by the
    // test's list.
    std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> YourTurnPVPGames() const override
    {
        std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> games;
        for (const auto& id : yourTurnGames) {
            games.push_back(std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>());
            games.back()->GameId = id;
        }
        return games;
    }
    std::vector<std::string> yourTurnGames;  // the summaries' ids
    BoardMode CurrentBoardMode() override { return boardMode; }
    BoardMode boardMode = BoardMode::New;

    // SubmitTurn fills this by position, so the order of the fields must match its braces: swapped
    // bools would still compile.
    struct Submit {
        bool declined, resigned, usedBonusRoll, disableRollValidation;
    };
    std::map<std::string, Ptr<LocalDtos::GameTurnDto>> turns;
    std::vector<Submit> submits;
    std::vector<Ptr<GameDto>> localGames;
    TurnReplyHandler pendingTurn;
    TripleReplayCallback pendingTripleReplay;
    std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)> pendingDmsTripleReplay;
    int tripleReplays = 0;
    int saves = 0;
};

// Registers the fake games manager for one test.
struct RegisteredGamesManager {
    // Initialised before the constructor body runs, so the object exists by the time it is
    // registered. The shared pointer lets a test reach the same fake that the board looks up.
    std::shared_ptr<FakeGamesManager> games = std::make_shared<FakeGamesManager>();
    RegisteredGamesManager() { CommonServiceFactory::Register<IGamesManager>(games); }
    ~RegisteredGamesManager() { CommonServiceFactory::Unregister<IGamesManager>(); }
    FakeGamesManager* operator->() { return games.get(); }
};

// Signs a user in for one test.
class SignedInUser final : public ISignedInUser {
public:
    // Registers this very object rather than a shared pointer, so the instance has to stay in
    // place for as long as the board may ask for the user.
    explicit SignedInUser(int id) : _id(id) { CommonServiceFactory::Register<ISignedInUser>(*this); }
    ~SignedInUser() override { CommonServiceFactory::Unregister<ISignedInUser>(*this); }
    std::optional<int> SignedInUserId() const override { return _id; }

private:
    int _id;
};

// The default board is 13 cells of -1, the same content a new local game starts with. Pass a board
// to begin in mid-game; dealt becomes the player's RolledDice unchanged, without padding.
inline Ptr<PlayerDto> Player(int userId, std::vector<int> dealt, std::vector<int> board = std::vector<int>(13, -1))
{
    auto player = RecordModel::Make<PlayerDto>();
    player->UserId = userId;
    player->DisplayName = "P" + std::to_string(userId);
    player->RolledDice = RecordModel::MakeArray<int32_t>();
    player->RolledDice->assign(dealt.begin(), dealt.end());
    player->State = RecordModel::Make<ClientGameState>();
    player->State->GameBoard = RecordModel::MakeArray<int32_t>();
    player->State->GameBoard->assign(board.begin(), board.end());
    return player;
}

// A game record whose Player1 moves first; `mode` picks the game type.
inline Ptr<GameDto> Record(std::string id, Duvevoze::Common::GameMode mode, Ptr<PlayerDto> p1, Ptr<PlayerDto> p2)
{
    auto record = RecordModel::Make<GameDto>();
    record->GameId = std::move(id);
    record->GameMode = mode;
    record->Status = GameStatus::Playing;
    record->Outcome = GameOutcome::Unknown;
    record->Player1 = std::move(p1);
    record->Player2 = std::move(p2);
    // Read through the record because p1 has been moved from by now. Player1 must not be null,
    // while Player2 is not dereferenced here.
    record->CurrentPlayerId = record->Player1->UserId;
    return record;
}

// Game data whose device player is Player1, of any game type.
inline std::shared_ptr<GameData> Data(const Ptr<GameDto>& record, GameType type)
{
    return std::make_shared<StubGameData>(*record, type);
}

// Joins whole rolls end to end: Repeat({1, 2}, 3) gives 1, 2, 1, 2, 1, 2, and zero times gives an
// empty list.
inline std::vector<int> Repeat(std::vector<int> roll, int times)
{
    std::vector<int> faces;
    for (int i = 0; i < times; ++i) faces.insert(faces.end(), roll.begin(), roll.end());
    return faces;
}

// The game server's refusal `code` as the games manager hands it on.
inline IGamesManager::ErrorPtr ServerError(int code, std::string message = "failed")
{
    return std::make_shared<const Duvevoze::Common::Error>(code, std::move(message), Duvevoze::Common::HttpStatusCode{});
}

// The board tests' usual dice, 1, 2, 3, 4, 6 four times over: no roll of
// them is a five of a kind.
inline const std::vector<int> Dealt = Repeat({1, 2, 3, 4, 6}, 4);

// A submitter that records what the board hands it.
class RecordingSubmitter final : public ITurnSubmitter {
public:
    // Reports what the test put in submitting; SubmitTurn does not set it, so a test that needs a
    // busy submitter must do so itself.
    bool IsSubmittingTurn() const override { return submitting; }
    void SubmitTurn(const TurnData& turn, RollCategory category, int score, int bonus) override
    {
        // Keeps the roll sequence as a number at this moment, so later changes to the turn do not
        // alter the recorded call.
        calls.push_back({turn.CurrentRollSequence(), category, score, bonus});
    }
    void SubmitForfeit() override { ++forfeits; }
    void SubmitTripleReplay() override { ++tripleReplays; }
    void SubmitFreshStart() override {}
    void DisableRollValidation() override { validationDisabled = true; }
    void Dispose() override { ++disposes; }

    // Also filled by position; score and bonus are both int, so their order matters.
    struct Call {
        int rolls;
        RollCategory category;
        int score;
        int bonus;
    };
    std::vector<Call> calls;
    bool submitting = false;
    bool validationDisabled = false;
    int forfeits = 0, tripleReplays = 0, disposes = 0;
};

}  // namespace GameplayTest
