/*
 * Keeps the push-approval counters in memory and mirrors them in the player preferences. The
 * constructor reads the stored values once; after that the members lead, and each Add method
 * raises its member and writes the result under the matching key. Without a current world, reads
 * give 0 and writes are skipped, so counting goes on in memory alone.
 */
#include "social/approval/PushApprovalState.h"

#include "engine/World.h"

namespace Zidavo::Client {

namespace {

constexpr std::string_view TurnsKey = "PushApprovalState.NumTurnsPlayed";
constexpr std::string_view SessionsKey = "PushApprovalState.NumSessions";
constexpr std::string_view PvPKey = "PushApprovalState.NumPvPGamesCompleted";
constexpr std::string_view DmsKey = "PushApprovalState.NumDmsGamesCompleted";
constexpr std::string_view TournamentKey = "PushApprovalState.NumTournamentGamesCompleted";
constexpr std::string_view WonKey = "PushApprovalState.NumGamesWon";
constexpr std::string_view PurchasesKey = "PushApprovalState.NumPurchases";

// A key that was never written also reads 0, so a new player starts with every counter at 0.
int Read(std::string_view key) {
    Engine::World* world = Engine::World::Current();
    return world ? world->GetPrefs().GetInt(key, 0) : 0;
}

}  // namespace

PushApprovalState::PushApprovalState()
    : _numTurnsPlayed(Read(TurnsKey)),
      _numSessions(Read(SessionsKey)),
      _numPvPGamesCompleted(Read(PvPKey)),
      _numDmsGamesCompleted(Read(DmsKey)),
      _numTournamentGamesCompleted(Read(TournamentKey)),
      _numGamesWon(Read(WonKey)),
      _numPurchases(Read(PurchasesKey)) {}

void PushApprovalState::Write(std::string_view key, int value) {
    if (Engine::World* world = Engine::World::Current()) world->GetPrefs().SetInt(key, value);
}

// The turn counts twice: in the stored total and in the session's own count, which has no key and
// so starts at 0 with each new state object.
void PushApprovalState::AddTurnPlayed() {
    Write(TurnsKey, ++_numTurnsPlayed);
    NumTurnsPlayedThisSession += 1;
}
void PushApprovalState::AddSession() { Write(SessionsKey, ++_numSessions); }
void PushApprovalState::AddPvPGameCompleted() { Write(PvPKey, ++_numPvPGamesCompleted); }
void PushApprovalState::AddDmsGameCompleted() { Write(DmsKey, ++_numDmsGamesCompleted); }
void PushApprovalState::AddTournamentGameCompleted() { Write(TournamentKey, ++_numTournamentGamesCompleted); }
void PushApprovalState::AddGameWon() { Write(WonKey, ++_numGamesWon); }
void PushApprovalState::AddPurchase() { Write(PurchasesKey, ++_numPurchases); }

// The sessions end at 1, not 0, because the running session counts as the first. The next
// AddSession then gives 2, the value the second-session trigger tests for. UserLevelReached keeps
// its value.
void PushApprovalState::Reset() {
    Write(PurchasesKey, _numPurchases = 0);
    Write(WonKey, _numGamesWon = 0);
    Write(TournamentKey, _numTournamentGamesCompleted = 0);
    Write(DmsKey, _numDmsGamesCompleted = 0);
    Write(PvPKey, _numPvPGamesCompleted = 0);
    Write(SessionsKey, _numSessions = 0);
    NumTurnsPlayedThisSession = 0;
    Write(TurnsKey, _numTurnsPlayed = 0);
    Write(SessionsKey, _numSessions = 1);
}

}  // namespace Zidavo::Client
