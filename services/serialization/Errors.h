/*
 * Gives client code one named accessor per known error code, grouped by area, so that call sites
 * compare against a name and not a bare number. An entry can be reached in two ways: directly
 * through its accessor, when the caller expects a certain error, or by walking Tables() and then
 * each table's span, when only a number is at hand. The codes listed here do not repeat across the
 * tables, so such a walk can stop at its first match. A code that no table lists finds nothing,
 * and the caller has to handle that case.
 */
#pragma once
// The tables of the error codes the client knows, one per area. Each entry
// is a shared Error made once, when its table is first used, and never
// changed; code recognises an error by comparing ErrorCode with an entry's,
// and the transport hands some entries themselves to callbacks.
//
//   if (error->ErrorCode == Errors::Turns::NotYourTurn()->ErrorCode) ...

#include <span>

#include "records/envelope/Response.h"

namespace Duvevoze::Common {

// The members are static, so no Errors object is needed. Accessors are functions and not data
// members, which lets an entry be asked for during another file's static initialisation without
// depending on the order in which files are initialised. They return a reference to the stored
// pointer, so a comparison copies no pointer; code that wants its own handle copies the ErrorPtr.
// The spans from All() and Tables() own nothing and only view storage held elsewhere.
struct Errors {
    // The one table with negative codes, so the sign alone separates these errors from those of
    // the other areas. The codes run from -1 to -23 without a gap, which puts code c at index -c -
    // 1 of All(): -13, TooManyRequests, is at index 12. A new entry placed anywhere but at the end
    // would break that relation.
    struct General {
        static const ErrorPtr& InternalServerError();  // -1
        static const ErrorPtr& ParameterValidationFailed();  // -2
        static const ErrorPtr& EntityNotFound();  // -3
        static const ErrorPtr& Unauthorized();  // -4
        static const ErrorPtr& UserNotFound();  // -5
        static const ErrorPtr& MissingPostData();  // -6
        static const ErrorPtr& UpgradeRequired();  // -7
        static const ErrorPtr& RequestMustBeSigned();  // -8
        static const ErrorPtr& RequestMustBeSignedAndClientIsUnable();  // -9
        static const ErrorPtr& Maintenance();  // -10
        static const ErrorPtr& ApplicationNotSupported();  // -11
        static const ErrorPtr& EntityConflict();  // -12
        static const ErrorPtr& TooManyRequests();  // -13
        static const ErrorPtr& SerializationError();  // -14
        static const ErrorPtr& NetworkingError();  // -15
        static const ErrorPtr& DependentRequestFailed();  // -16
        static const ErrorPtr& UserCancelledOperation();  // -17
        static const ErrorPtr& ServerCallAlreadyExecuting();  // -18
        static const ErrorPtr& NetworkRequestTimedOut();  // -19
        static const ErrorPtr& ResponseSignatureValidationFailed();  // -20
        static const ErrorPtr& NoDebugPermission();  // -21
        static const ErrorPtr& RequestMustBeEncrypted();  // -22
        static const ErrorPtr& ApiDeprecated();  // -23
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // Codes run from 2001 to 2020 without a gap, so index i of All() holds 2001 + i; 2018 is at
    // index 17.
    struct Users {
        static const ErrorPtr& UsernameInUse();  // 2001
        static const ErrorPtr& EmailInUse();  // 2002
        static const ErrorPtr& InvalidUsername();  // 2003
        // Facebook has an accessor of the same name with code 8001. The two are different errors,
        // so the area must be written out and a test for one does not catch the other.
        static const ErrorPtr& InvalidAccessToken();  // 2004
        static const ErrorPtr& FacebookAccessTokenRequired();  // 2005
        static const ErrorPtr& InvalidFacebookId();  // 2006
        static const ErrorPtr& NoSsoEmail();  // 2007
        static const ErrorPtr& InvalidEmailAddress();  // 2008
        static const ErrorPtr& UnableToVerifyGameCenterIdentity();  // 2009
        static const ErrorPtr& InvalidGameCenterIdentity();  // 2010
        static const ErrorPtr& GameCenterPlayerIdInUse();  // 2011
        static const ErrorPtr& InvalidAmazonAccessToken();  // 2012
        static const ErrorPtr& InvalidGooglePlayGameAccessToken();  // 2013
        static const ErrorPtr& GooglePlayGamePlayerIdInUse();  // 2014
        static const ErrorPtr& PasswordChangeFailure();  // 2015
        static const ErrorPtr& InvalidAccountRecoveryLink();  // 2016
        static const ErrorPtr& ExpiredAccountRecoveryLink();  // 2017
        static const ErrorPtr& GameCenterAlreadyAssociatedDuvevoze();  // 2018
        static const ErrorPtr& GooglePlayAlreadyAssociatedDuvevoze();  // 2019
        static const ErrorPtr& FacebookAlreadyAssociatedDuvevoze();  // 2020
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // The codes fall into three runs, 4001 to 4003, 4010 to 4012 and 4101 to 4103, so a position
    // in All() cannot be worked out by subtracting the first code. Search by ErrorCode instead.
    struct Sessions {
        static const ErrorPtr& InvalidLogin();  // 4001
        static const ErrorPtr& SsoTokenInvalid();  // 4002
        static const ErrorPtr& SsoTokenHasNoAccount();  // 4003
        // The first code after a gap: this entry is at index 3 of All(), although 4010 - 4001 is
        // 9.
        static const ErrorPtr& GameCenterPlayerIdHasNoAccount();  // 4010
        // Close in name to the Users entries 2009 and 2010, as is the next one, but with separate
        // codes. Code that treats both areas alike has to compare with both pairs.
        static const ErrorPtr& GameCenterUnableToVerifyIdentity();  // 4011
        static const ErrorPtr& GameCenterIdentityInvalid();  // 4012
        static const ErrorPtr& SessionTokenRequired();  // 4101
        static const ErrorPtr& SessionTokenInvalid();  // 4102
        static const ErrorPtr& SessionTokenDoesNotMatchUserId();  // 4103
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // Two single codes, 5001 and 5006, come before the run from 5101 to 5108. In All() they take
    // indexes 0 and 1, and 5101 follows at index 2.
    struct Games {
        static const ErrorPtr& NotYourGame();  // 5001
        static const ErrorPtr& DoesntHaveGame();  // 5006
        static const ErrorPtr& OpponentNameNotFound();  // 5101
        static const ErrorPtr& CannotPlaySelf();  // 5102
        static const ErrorPtr& UserHasBlockedYou();  // 5103
        static const ErrorPtr& AlreadyHaveAnActiveGameWithUser();  // 5104
        static const ErrorPtr& YouAreNotAllowedToCreateRandomGames();  // 5105
        static const ErrorPtr& InvalidGameId();  // 5106
        static const ErrorPtr& InsufficientGiftCommodity();  // 5107
        static const ErrorPtr& RewardsAlreadyClaimed();  // 5108
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // The codes skip 6006, 6008 and 6009. A range test such as 6001 to 6017 would therefore also
    // accept numbers that have no entry here.
    struct Turns {
        static const ErrorPtr& NotYourTurn();  // 6001
        static const ErrorPtr& AttemptToUseBonusRollWhenThereIsNone();  // 6002
        static const ErrorPtr& GameNotPlayable();  // 6003
        static const ErrorPtr& StateVersionOutOfSync();  // 6004
        static const ErrorPtr& ConcurrentUpdateFailed();  // 6005
        // At index 5 of All(), directly after 6005, because the unused 6006 takes no slot.
        static const ErrorPtr& InvalidStateTransition();  // 6007
        // The four nudge refusals have the consecutive codes 6010 to 6013, each with its own
        // reason, so code that handles any refused nudge must test for all four.
        static const ErrorPtr& CannotNudgeBecauseItIsYourTurn();  // 6010
        static const ErrorPtr& CannotNudgeBecauseWaitTimeHasNotPassed();  // 6011
        static const ErrorPtr& CannotNudgeBecauseOfSpecifiedIntervalTime();  // 6012
        static const ErrorPtr& CannotNudgeBecauseGameIsOver();  // 6013
        static const ErrorPtr& GameExpired();  // 6014
        static const ErrorPtr& DiceMismatch();  // 6015
        static const ErrorPtr& GameMismatch();  // 6016
        static const ErrorPtr& TurnMismatch();  // 6017
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // This table starts at a round 8000 and not at a code ending in 1, so index i of All() holds
    // 8000 + i and 8003 is at index 3.
    struct Facebook {
        static const ErrorPtr& FacebookError();  // 8000
        static const ErrorPtr& InvalidAccessToken();  // 8001
        static const ErrorPtr& DoesNotHaveAccessToken();  // 8002
        static const ErrorPtr& FacebookUnavailable();  // 8003
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // The codes are spread out with gaps between small groups, so nine entries cover the range
    // 15000 to 15061. Index and code soon part: 15010 is at index 2 and 15050 at index 7.
    struct Economy {
        static const ErrorPtr& ExternalTransactionRequiredForThisPurchase();  // 15000
        static const ErrorPtr& ExternalTransactionAlreadyProcessed();  // 15001
        static const ErrorPtr& CannotCreditQuantity();  // 15010
        static const ErrorPtr& InsufficientFunds();  // 15011
        static const ErrorPtr& QuantityMustBeNonZero();  // 15020
        static const ErrorPtr& CannotDebitMoreThanCurrentBalance();  // 15021
        static const ErrorPtr& TransactionRejectedByPolicy();  // 15030
        static const ErrorPtr& InvalidCommodityPrice();  // 15050
        static const ErrorPtr& NoRedeemableCommoditiesAvailable();  // 15061
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // There is no entry for 19001, so 19000 is at index 0 of All() and 19002 at index 1.
    struct Autologin {
        static const ErrorPtr& NoDeviceMatch();  // 19000
        static const ErrorPtr& NoUniqueDeviceMatch();  // 19002
        static const ErrorPtr& InvalidDeviceInfo();  // 19003
        static const ErrorPtr& UserIsGuest();  // 19004
        static const ErrorPtr& Aborted();  // 19005
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // Codes run from 25001 to 25019 without a gap, so index i of All() holds 25001 + i; 25010 is
    // at index 9.
    struct Tournaments {
        static const ErrorPtr& TournamentNotFound();  // 25001
        static const ErrorPtr& TournamentNotAvailable();  // 25002
        static const ErrorPtr& InvalidTournament();  // 25003
        static const ErrorPtr& NotTournamentGame();  // 25004
        static const ErrorPtr& ExpectedPriceMismatch();  // 25005
        static const ErrorPtr& ExceededEntryLimit();  // 25006
        static const ErrorPtr& PastCutoff();  // 25007
        static const ErrorPtr& TournamentPlayerNotFound();  // 25008
        // Distinct from GameNotPlayable in Turns, which is 6003; a check for that one does not
        // match this code.
        static const ErrorPtr& TournamentGameNotPlayable();  // 25009
        static const ErrorPtr& TournamentGameNotFound();  // 25010
        static const ErrorPtr& TournamentsNotSupported();  // 25011
        static const ErrorPtr& InvalidEntryCommodity();  // 25012
        static const ErrorPtr& TooManyTags();  // 25013
        static const ErrorPtr& TooFewTags();  // 25014
        static const ErrorPtr& IllegalTags();  // 25015
        static const ErrorPtr& NoLeaderboardRankConfig();  // 25016
        static const ErrorPtr& DidNotPayAnte();  // 25017
        static const ErrorPtr& NoTieredScoreConfig();  // 25018
        static const ErrorPtr& UnableToRetrieveStandings();  // 25019
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // Codes run from 52001 to 52008, at indexes 0 to 7 of All().
    struct MasterShowdown {
        static const ErrorPtr& ChallengeExpired();  // 52001
        static const ErrorPtr& ChallengeNotYetAvailable();  // 52002
        static const ErrorPtr& RewindNotAllowed();  // 52003
        static const ErrorPtr& ResurrectNotAllowed();  // 52004
        static const ErrorPtr& ResurrectExpired();  // 52005
        static const ErrorPtr& TowerExpired();  // 52006
        static const ErrorPtr& PayAheadNotAllowed();  // 52007
        static const ErrorPtr& AutoPlayNotAllowed();  // 52008
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // Codes run from 54100 to 54118, so the last two digits of a code are its index in All(),
    // offset by nothing: 54112 is at index 12.
    struct PvPWagering {
        static const ErrorPtr& WageringTierNotFound();  // 54100
        static const ErrorPtr& ExpectedWagerMismatch();  // 54101
        static const ErrorPtr& SpecifiedOpponentNotFound();  // 54102
        static const ErrorPtr& NoFreeEntryAvailable();  // 54103
        static const ErrorPtr& FeatureDisabled();  // 54104
        static const ErrorPtr& SpecifiedOpponentNotAcceptingPvPWageringInvites();  // 54105
        static const ErrorPtr& FreeEntryCannotBeUsedAgainstOpponent();  // 54106
        static const ErrorPtr& FreeEntryCannotBeUsedForHigherTier();  // 54107
        static const ErrorPtr& MaxInvitesPerDayExceeded();  // 54108
        static const ErrorPtr& CannotAcceptNonPvPWageringGame();  // 54109
        static const ErrorPtr& GameAlreadyAccepted();  // 54110
        static const ErrorPtr& CannotAcceptGame();  // 54111
        static const ErrorPtr& UnusualActivityDetected();  // 54112
        static const ErrorPtr& BannedPlayer();  // 54113
        static const ErrorPtr& CheaterPlayer();  // 54114
        // From here to the end the entries name the opponent and pair with earlier ones that do
        // not: 54115 with 54104, 54116 with 54112, 54117 with 54113 and 54118 with 54114. The
        // distance between partners is 11 for the first pair and 4 for the others, so one code
        // cannot be derived from the other by a fixed offset.
        static const ErrorPtr& OpponentFeatureDisabled();  // 54115
        static const ErrorPtr& OpponentUnusualActivityDetected();  // 54116
        static const ErrorPtr& OpponentBanned();  // 54117
        static const ErrorPtr& OpponentCheater();  // 54118
        // Every entry of the table, in order.
        static std::span<const ErrorPtr> All();
    };
    // Every table, in the order above.
    static std::span<const std::span<const ErrorPtr>> Tables();
};

}  // namespace Duvevoze::Common
