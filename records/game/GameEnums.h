/*
 * Defines the numbered states that game records carry: how a game stands, how it ended for the
 * device's player, its mode, the invitation channel and the starting place. Each member has an
 * explicit number, and some requests carry the bare number, so renumbering a member changes what
 * existing data means. GameStatus and GameOutcome share member names but not numbers: Won is 4 in
 * the first and 1 in the second, so a status of 4 cast to an outcome would read as Resigned.
 * Convert between them by name.
 */
#pragma once
// The platform's game enumerations carried by the game records.

#include <cstdint>

#include "records/model/Enum.h"

namespace Duvevoze::Common {

// No member has the value 0.
DICE_ENUM(GameStatus, int32_t,
    (Requested, 1), (Rejected, 2), (Playing, 3), (Won, 4), (Tied, 5), (Resigned, 6), (Expired, 7),
    (Searching, 8), (Finalizing, 9))

// The result for the device's player; no member has the value 0.
DICE_ENUM(GameOutcome, int32_t,
    (Won, 1), (Lost, 2), (Tied, 3), (Resigned, 4), (OpponentResigned, 5), (Rejected, 6), (Unknown, 7),
    (Expired, 8))

// True for the outcomes in which the device's player lost.
constexpr bool IsLosingOutcome(GameOutcome outcome) {
    // The device's player giving up or the game expiring counts as a loss, while OpponentResigned
    // does not. A false result does not mean a win: Tied, Rejected, Unknown and the value 0 of an
    // outcome not yet set give false too.
    return outcome == GameOutcome::Lost || outcome == GameOutcome::Resigned || outcome == GameOutcome::Expired;
}

// Unlike GameStatus and GameOutcome, this has a member for 0, so a game record whose mode was not
// set reads as Unknown. GameDto::IsTreeClimb tests the TreeClimbKey and not this mode.
DICE_ENUM(GameMode, int32_t,
    (Unknown, 0), (PvP, 1), (Tournament, 2), (MasterShowdown, 3), (SitAndGo, 4), (BossChallenge, 5),
    (TreeClimb, 6))

// The channel through which a phantom opponent was invited.
DICE_ENUM(PhantomUserType, int32_t, (Facebook, 1), (SMS, 2), (Email, 3))

// Where in the app a game was started (no members 32 to 39).
DICE_ENUM(StartContext, int32_t,
    (LobalPlay, -1), (Unknown, 0), (Random, 1), (PostGameRematch, 2), (Username, 3), (Friend, 4),
    (RematchList, 5), (BotInitiatedRematch, 6), (BotRetentionChallenge, 7), (BotSlowRandom, 8),
    (AfterTurnOverlayFacebook, 9), (AfterTurnOverlayRematchList, 10), (AfterTurnOverlayStranger, 11),
    (BotPromo, 12), (FriendJoinPush, 13), (NotificationInbox, 14), (DeepLink, 15), (TournamentStandings, 16),
    (TournamentLeaderboards, 17), (TournamentNewGameMenu, 18), (TournamentTakeover, 19),
    (TournamentTakeoverMoreInfo, 20), (TournamentPostGame, 21), (TournamentDeepLink, 22),
    (TournamentMainMenu, 23), (TournamentAfterTurn, 24), (TournamentPromo, 25), (BotChallengeRequested, 26),
    (TournamentIncentivizedEntry, 27), (LeaderboardPlayerChallenged, 28), (TournamentReentry, 29),
    (SinglePlayer, 30), (FriendFinder, 31),
    (PhantomFacebookFriend, 40), (PhantomNUXGame, 41), (TournamentConcurrentList, 42), (EndOfGameRematch, 43),
    (AchievementLeaderboards, 44), (StatCompetitionLeaderboards, 45), (VavaRarudaZizovazi, 46),
    (SitAndGoEventLobby, 47), (SitAndGoStandings, 48), (TournamentEventLobby, 49), (PromotedBuddy, 50),
    (MatchOfTheDay, 51), (StatsRivalryScreen, 52), (StatsProfileScreen, 53), (RankedPlayEndOfTurnPromoCard, 54),
    (RankedPlayHub, 55), (RankedPlayHubBanner, 56), (RankedPlayMainMenuSuggestion, 57), (RankedPlayNewGame, 58),
    (TournamentLobby, 59), (ContextualAwards, 60), (OrvikToDiceChat, 61), (TreeClimbLobby, 62),
    (EotoNewGameMatchMe, 63), (EotoNewGameUsername, 64), (EotoNewGameRematch, 65),
    (EotoNewGamePhantomFacebook, 66), (OverflowMenuNewGameMatchMe, 67), (OverflowMenuNewGameUsername, 68),
    (OverflowMenuNewGameRematch, 69), (OverflowMenuNewGamePhantomFacebook, 70), (MainLobbyNewGameMatchMe, 71),
    (MainLobbyNewGameUsername, 72), (MainLobbyNewGameRematch, 73), (MainLobbyNewGamePhantomFacebook, 74),
    (MainLobbyTurnsListRematch, 75), (MainLobbyStartGamesMotd, 76), (MainLobbyStartGamesPhantomFacebook, 77),
    (MainLobbyStartGamesPromotedBuddy, 78), (MainLobbyStartGamesBuddy, 79),
    (MainLobbyStartGamesRegularTournament, 80), (MainLobbyStartGamesFastPlayTournament, 81),
    (FriendsNewGameRematch, 82), (FriendsNewGamePhantomFacebook, 83), (EotoMotd, 84),
    (TournamentEventLobbyDetails, 85), (EventsLobby, 86), (FTUEForcedBotPlayGame, 87),
    (TurnsModuleOnboardingBot, 88), (DeeplinkNewGameMatchMe, 89), (DeeplinkNewGameUsername, 90),
    (DeeplinkNewGameRematch, 91), (DeeplinkNewGamePhantomFacebook, 92))

}  // namespace Duvevoze::Common
