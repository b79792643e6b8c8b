#pragma once
// The player's progress that decides when to ask for push notifications:
// counters kept in player preferences (each written at every change), and
// two that start at 0 at every app start (turns this session, the level last
// reached this session).
#include <string_view>

namespace Zidavo::Client {

class PushApprovalState {
public:
    PushApprovalState();  // reads the counters

    int NumTurnsPlayed() const { return _numTurnsPlayed; }
    int NumSessions() const { return _numSessions; }
    int NumPvPGamesCompleted() const { return _numPvPGamesCompleted; }
    int NumDmsGamesCompleted() const { return _numDmsGamesCompleted; }
    int NumTournamentGamesCompleted() const { return _numTournamentGamesCompleted; }
    int NumGamesWon() const { return _numGamesWon; }
    int NumPurchases() const { return _numPurchases; }
    int NumTurnsPlayedThisSession = 0;
    int UserLevelReached = 0;

    void AddTurnPlayed();
    void AddSession();
    void AddPvPGameCompleted();
    void AddDmsGameCompleted();
    void AddTournamentGameCompleted();
    void AddGameWon();
    void AddPurchase();
    // Every persisted counter back to 0, the sessions to 1.
    void Reset();

private:
    static void Write(std::string_view key, int value);

    int _numTurnsPlayed = 0;
    int _numSessions = 0;
    int _numPvPGamesCompleted = 0;
    int _numDmsGamesCompleted = 0;
    int _numTournamentGamesCompleted = 0;
    int _numGamesWon = 0;
    int _numPurchases = 0;
};

}  // namespace Zidavo::Client
