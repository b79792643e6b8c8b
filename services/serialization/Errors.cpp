/*
 * Holds the catalogue of shared, immutable errors, each with a code, an HTTP status and a message,
 * grouped by area. Each group keeps its entries in a private table that is built on first use; the
 * named accessors return one slot by a fixed index, and All exposes the table as a span. Tables
 * gathers those spans for callers that walk the whole catalogue. The index is the only tie between
 * an accessor and its entry, so a table and its accessors must change together. The tables stay
 * constant once built, so reading them needs no lock.
 */
#include "services/serialization/Errors.h"

#include <array>

namespace Duvevoze::Common {

namespace {

// The arguments come as code, status, message, while the Error constructor takes code, message,
// status; the order changes here. The object is const, so every holder of the pointer can share it
// without being able to change it for the others.
ErrorPtr Entry(int32_t code, HttpStatusCode status, const char* message) {
    return std::make_shared<const Error>(code, message, status);
}

}  // namespace

namespace {
// The index is the negated code minus one: -1 sits at 0, -10 at 9 and -23 at 22. The codes have no
// gap, so a next code of -24 would go to index 23, with the array size raised to 24 in both the
// return type and the static.
const std::array<ErrorPtr, 23>& GeneralTable() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together, and it does not depend on the initialization order of other source files. The size
    // is written out: one entry too many fails to compile, but a size larger than the list would
    // leave null pointers at the end.
    static const std::array<ErrorPtr, 23> table = {
        Entry(-1, static_cast<HttpStatusCode>(500), "Internal server error"),
        Entry(-2, static_cast<HttpStatusCode>(400), "Parameter validation failed"),
        Entry(-3, static_cast<HttpStatusCode>(404), "Requested entity not found"),
        Entry(-4, static_cast<HttpStatusCode>(403), "Unauthorized"),
        Entry(-5, static_cast<HttpStatusCode>(500), "Unable to find user."),
        Entry(-6, static_cast<HttpStatusCode>(400), "Required post data missing."),
        Entry(-7, static_cast<HttpStatusCode>(400), "You must upgrade the app to continue playing."),
        Entry(-8, static_cast<HttpStatusCode>(400), "Request signature missing or invalid."),
        Entry(-9, static_cast<HttpStatusCode>(400), "Request signature is required and current client does not have this capability."),
        Entry(-10, static_cast<HttpStatusCode>(503), "The service is currently under maintenance. Please try again later."),
        Entry(-11, static_cast<HttpStatusCode>(403), "This endpoint does not support your application."),
        Entry(-12, static_cast<HttpStatusCode>(409), "The entity could not be modified because it has already been modified."),
        Entry(-13, static_cast<HttpStatusCode>(429), "The request has been performed too many times. Try again later."),
        Entry(-14, static_cast<HttpStatusCode>(400), "Error serializing data"),
        Entry(-15, static_cast<HttpStatusCode>(400), "Error connecting to the network"),
        Entry(-16, static_cast<HttpStatusCode>(417), "Dependee response failed"),
        Entry(-17, static_cast<HttpStatusCode>(400), "User cancelled the current operation"),
        Entry(-18, static_cast<HttpStatusCode>(400), "Server call already in progress. Aborting redundant call."),
        Entry(-19, static_cast<HttpStatusCode>(400), "Network request timed out."),
        Entry(-20, static_cast<HttpStatusCode>(400), "The response signature is either missing or invalid."),
        Entry(-21, static_cast<HttpStatusCode>(403), "User does not have debug permissions."),
        Entry(-22, static_cast<HttpStatusCode>(400), "Request must be encrypted."),
        Entry(-23, static_cast<HttpStatusCode>(410), "Api has been deprecated."),
    };
    // The reference points to static storage, which is why the accessors below can return
    // references into the table instead of copies.
    return table;
}
}  // namespace

// Repeated calls return the same slot, so two results for this error hold the same pointer.
// Returning a reference leaves the reference count alone; a caller that copies the pointer shares
// the Error and does not duplicate it.
const ErrorPtr& Errors::General::InternalServerError() { return GeneralTable()[0]; }
const ErrorPtr& Errors::General::ParameterValidationFailed() { return GeneralTable()[1]; }
const ErrorPtr& Errors::General::EntityNotFound() { return GeneralTable()[2]; }
const ErrorPtr& Errors::General::Unauthorized() { return GeneralTable()[3]; }
// Code -5 carries status 500, unlike the 404 of EntityNotFound, so a check on the status alone
// does not recognise a user that could not be found. Compare the code instead.
const ErrorPtr& Errors::General::UserNotFound() { return GeneralTable()[4]; }
const ErrorPtr& Errors::General::MissingPostData() { return GeneralTable()[5]; }
// Code -7 has status 400, which eleven other entries of this table share. Only the code or the
// message tells a caller that an upgrade is being asked for.
const ErrorPtr& Errors::General::UpgradeRequired() { return GeneralTable()[6]; }
const ErrorPtr& Errors::General::RequestMustBeSigned() { return GeneralTable()[7]; }
// Codes -8 and -9 both concern the request signature and both have status 400. The first says that
// the signature is missing or invalid, this one that the client is unable to produce the signature
// that is required.
const ErrorPtr& Errors::General::RequestMustBeSignedAndClientIsUnable() { return GeneralTable()[8]; }
// This is the only 503 in the general table, at index 9 for code -10. The Facebook table has a 503
// of its own, code 8003, so the status by itself does not prove that this service is under
// maintenance.
const ErrorPtr& Errors::General::Maintenance() { return GeneralTable()[9]; }
const ErrorPtr& Errors::General::ApplicationNotSupported() { return GeneralTable()[10]; }
const ErrorPtr& Errors::General::EntityConflict() { return GeneralTable()[11]; }
// Code -13 at index 12 is the only entry in the whole catalogue with status 429.
const ErrorPtr& Errors::General::TooManyRequests() { return GeneralTable()[12]; }
const ErrorPtr& Errors::General::SerializationError() { return GeneralTable()[13]; }
const ErrorPtr& Errors::General::NetworkingError() { return GeneralTable()[14]; }
const ErrorPtr& Errors::General::DependentRequestFailed() { return GeneralTable()[15]; }
const ErrorPtr& Errors::General::UserCancelledOperation() { return GeneralTable()[16]; }
const ErrorPtr& Errors::General::ServerCallAlreadyExecuting() { return GeneralTable()[17]; }
const ErrorPtr& Errors::General::NetworkRequestTimedOut() { return GeneralTable()[18]; }
// Code -20 is about the signature on the response, while -8 and -9 are about the one on the
// request. All three have status 400, so the status does not separate them.
const ErrorPtr& Errors::General::ResponseSignatureValidationFailed() { return GeneralTable()[19]; }
const ErrorPtr& Errors::General::NoDebugPermission() { return GeneralTable()[20]; }
const ErrorPtr& Errors::General::RequestMustBeEncrypted() { return GeneralTable()[21]; }
const ErrorPtr& Errors::General::ApiDeprecated() { return GeneralTable()[22]; }
// The array converts to a span over the same static slots, so nothing is copied and the span
// remains usable after the call. A walk over it meets the 23 entries in table order, from -1 down
// to -23.
std::span<const ErrorPtr> Errors::General::All() { return GeneralTable(); }

namespace {
// The index is the code minus 2001, so 2001 sits at 0, 2010 at 9 and 2020 at 19. The run has no
// gap; a next code of 2021 would be added at the end, where it moves no existing accessor.
const std::array<ErrorPtr, 20>& UsersTable() {
    static const std::array<ErrorPtr, 20> table = {
        Entry(2001, static_cast<HttpStatusCode>(400), "Username in use."),
        Entry(2002, static_cast<HttpStatusCode>(400), "Email in use"),
        Entry(2003, static_cast<HttpStatusCode>(400), "Invalid username"),
        Entry(2004, static_cast<HttpStatusCode>(400), "Invalid Facebook access token"),
        Entry(2005, static_cast<HttpStatusCode>(400), "A Facebook access token is required"),
        Entry(2006, static_cast<HttpStatusCode>(400), "Invalid Facebook ID"),
        Entry(2007, static_cast<HttpStatusCode>(404), "Could not get email address for token."),
        Entry(2008, static_cast<HttpStatusCode>(400), "Invalid email address."),
        Entry(2009, static_cast<HttpStatusCode>(400), "Unable to verify Game Center identity."),
        Entry(2010, static_cast<HttpStatusCode>(400), "Game Center identity is invalid"),
        Entry(2011, static_cast<HttpStatusCode>(400), "Game Center playerId is in use"),
        Entry(2012, static_cast<HttpStatusCode>(400), "Invalid Amazon access token"),
        Entry(2013, static_cast<HttpStatusCode>(400), "Invalid Google Play Game token"),
        Entry(2014, static_cast<HttpStatusCode>(400), "Google Play Game playerId is in use"),
        Entry(2015, static_cast<HttpStatusCode>(400), "Failed to change password"),
        Entry(2016, static_cast<HttpStatusCode>(403), "The specified account recovery link is invalid."),
        Entry(2017, static_cast<HttpStatusCode>(403), "The specified account recovery link is expired."),
        Entry(2018, static_cast<HttpStatusCode>(400), "This Game Center account is already linked to another account.  Please log out of that account first before trying to attach to this one."),
        Entry(2019, static_cast<HttpStatusCode>(400), "This Google Play account is already linked to another account.  Please log out of that account first before trying to attach to this one."),
        Entry(2020, static_cast<HttpStatusCode>(400), "This Facebook account is already linked to another account.  Please log out of that account first before trying to attach to this one."),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::Users::UsernameInUse() { return UsersTable()[0]; }
const ErrorPtr& Errors::Users::EmailInUse() { return UsersTable()[1]; }
const ErrorPtr& Errors::Users::InvalidUsername() { return UsersTable()[2]; }
// This is code 2004 with status 400. The Facebook group has an accessor of the same name for code
// 8001 with status 403, so the group must be right as well as the name.
const ErrorPtr& Errors::Users::InvalidAccessToken() { return UsersTable()[3]; }
const ErrorPtr& Errors::Users::FacebookAccessTokenRequired() { return UsersTable()[4]; }
const ErrorPtr& Errors::Users::InvalidFacebookId() { return UsersTable()[5]; }
// Code 2007 is the only 404 in this table; the neighbouring email errors, 2002 and 2008, have
// status 400.
const ErrorPtr& Errors::Users::NoSsoEmail() { return UsersTable()[6]; }
const ErrorPtr& Errors::Users::InvalidEmailAddress() { return UsersTable()[7]; }
// The message of code 2009 appears again, word for word, for codes 4011 and 4012 in the sessions
// table, there with status 403. Text shown to a user therefore cannot be traced back to one error;
// the code can.
const ErrorPtr& Errors::Users::UnableToVerifyGameCenterIdentity() { return UsersTable()[8]; }
const ErrorPtr& Errors::Users::InvalidGameCenterIdentity() { return UsersTable()[9]; }
const ErrorPtr& Errors::Users::GameCenterPlayerIdInUse() { return UsersTable()[10]; }
const ErrorPtr& Errors::Users::InvalidAmazonAccessToken() { return UsersTable()[11]; }
const ErrorPtr& Errors::Users::InvalidGooglePlayGameAccessToken() { return UsersTable()[12]; }
const ErrorPtr& Errors::Users::GooglePlayGamePlayerIdInUse() { return UsersTable()[13]; }
const ErrorPtr& Errors::Users::PasswordChangeFailure() { return UsersTable()[14]; }
// Codes 2016 and 2017 are the only entries of this table with status 403. They separate a link
// that is invalid from one that has expired, a difference the status does not show.
const ErrorPtr& Errors::Users::InvalidAccountRecoveryLink() { return UsersTable()[15]; }
const ErrorPtr& Errors::Users::ExpiredAccountRecoveryLink() { return UsersTable()[16]; }
// Codes 2018 to 2020 at indexes 17 to 19 say that an outside account is already linked to another
// account, in the order Game Center, Google Play, Facebook. Codes 2011 and 2014 are separate
// errors for a player identifier that is in use.
const ErrorPtr& Errors::Users::GameCenterAlreadyAssociatedDuvevoze() { return UsersTable()[17]; }
const ErrorPtr& Errors::Users::GooglePlayAlreadyAssociatedDuvevoze() { return UsersTable()[18]; }
const ErrorPtr& Errors::Users::FacebookAlreadyAssociatedDuvevoze() { return UsersTable()[19]; }
std::span<const ErrorPtr> Errors::Users::All() { return UsersTable(); }

namespace {
// The codes form three runs, so no single offset gives the index: 4001 to 4003 sit at 0 to 2, 4010
// to 4012 at 3 to 5, and 4101 to 4103 at 6 to 8. Inserting a code 4013 in order would take index 6
// and require the last three accessors to move up by one.
const std::array<ErrorPtr, 9>& SessionsTable() {
    // These codes are a series apart from the realtime ErrorCode enumeration, which also uses 4001
    // and 4003, there for application errors. A bare number must be read together with its source.
    static const std::array<ErrorPtr, 9> table = {
        Entry(4001, static_cast<HttpStatusCode>(403), "Invalid username or password"),
        Entry(4002, static_cast<HttpStatusCode>(403), "The access token supplied is invalid."),
        Entry(4003, static_cast<HttpStatusCode>(404), "The access token supplied has no account."),
        Entry(4010, static_cast<HttpStatusCode>(404), "The Game Center player ID supplied has no account."),
        Entry(4011, static_cast<HttpStatusCode>(403), "Unable to verify Game Center identity."),
        Entry(4012, static_cast<HttpStatusCode>(403), "Unable to verify Game Center identity."),
        Entry(4101, static_cast<HttpStatusCode>(403), "SessionToken is required"),
        Entry(4102, static_cast<HttpStatusCode>(403), "SessionToken is invalid"),
        Entry(4103, static_cast<HttpStatusCode>(403), "SessionToken does not match requested UserId"),
    };
    return table;
}
}  // namespace

// One message covers a wrong username and a wrong password, so a caller cannot learn from this
// error which of the two failed.
const ErrorPtr& Errors::Sessions::InvalidLogin() { return SessionsTable()[0]; }
const ErrorPtr& Errors::Sessions::SsoTokenInvalid() { return SessionsTable()[1]; }
// Code 4003 has status 404 for a token without an account, while 4002 has 403 for a token that is
// itself invalid. Here both the status and the code separate the two cases.
const ErrorPtr& Errors::Sessions::SsoTokenHasNoAccount() { return SessionsTable()[2]; }
const ErrorPtr& Errors::Sessions::GameCenterPlayerIdHasNoAccount() { return SessionsTable()[3]; }
const ErrorPtr& Errors::Sessions::GameCenterUnableToVerifyIdentity() { return SessionsTable()[4]; }
// Codes 4011 and 4012 have the same status and the same message, so the code is the only thing
// that separates this entry from the one before it. Swapping their indexes would go unnoticed in
// any displayed text.
const ErrorPtr& Errors::Sessions::GameCenterIdentityInvalid() { return SessionsTable()[5]; }
// The third run starts here: index 6 is code 4101, for a session token that is absent. The next
// two cover a token that is invalid and one that belongs to another user id, all with status 403.
const ErrorPtr& Errors::Sessions::SessionTokenRequired() { return SessionsTable()[6]; }
const ErrorPtr& Errors::Sessions::SessionTokenInvalid() { return SessionsTable()[7]; }
const ErrorPtr& Errors::Sessions::SessionTokenDoesNotMatchUserId() { return SessionsTable()[8]; }
std::span<const ErrorPtr> Errors::Sessions::All() { return SessionsTable(); }

namespace {
// Two single codes come first, 5001 at index 0 and 5006 at index 1. From 5101 on, the index is the
// code minus 5099, so 5101 sits at 2 and 5108 at 9.
const std::array<ErrorPtr, 10>& GamesTable() {
    static const std::array<ErrorPtr, 10> table = {
        Entry(5001, static_cast<HttpStatusCode>(403), "This game does not belong to you"),
        Entry(5006, static_cast<HttpStatusCode>(403), "The user does not have the game"),
        Entry(5101, static_cast<HttpStatusCode>(404), "The opponent you requested does not exist."),
        Entry(5102, static_cast<HttpStatusCode>(400), "You cannot start a game with yourself"),
        Entry(5103, static_cast<HttpStatusCode>(400), "That user has blocked you"),
        Entry(5104, static_cast<HttpStatusCode>(409), "You already have a game started with that user"),
        Entry(5105, static_cast<HttpStatusCode>(403), "You are not allowed to create random games."),
        Entry(5106, static_cast<HttpStatusCode>(400), "Invalid Game Id"),
        Entry(5107, static_cast<HttpStatusCode>(400), "You don't own enough of that commodity"),
        Entry(5108, static_cast<HttpStatusCode>(400), "The rewards have already been collected for the onboarding tutorial."),
    };
    return table;
}
}  // namespace

// The number 5001 also occurs in the realtime ErrorCode enumeration, where it means that no
// channel authorizer is set. The two series must not be looked up in each other's place.
const ErrorPtr& Errors::Games::NotYourGame() { return GamesTable()[0]; }
const ErrorPtr& Errors::Games::DoesntHaveGame() { return GamesTable()[1]; }
const ErrorPtr& Errors::Games::OpponentNameNotFound() { return GamesTable()[2]; }
const ErrorPtr& Errors::Games::CannotPlaySelf() { return GamesTable()[3]; }
const ErrorPtr& Errors::Games::UserHasBlockedYou() { return GamesTable()[4]; }
// Code 5104 is the only 409 in this table: the request conflicts with a game that already exists.
// The other refusals about an opponent have status 400 or, for an unknown opponent, 404.
const ErrorPtr& Errors::Games::AlreadyHaveAnActiveGameWithUser() { return GamesTable()[5]; }
const ErrorPtr& Errors::Games::YouAreNotAllowedToCreateRandomGames() { return GamesTable()[6]; }
const ErrorPtr& Errors::Games::InvalidGameId() { return GamesTable()[7]; }
const ErrorPtr& Errors::Games::InsufficientGiftCommodity() { return GamesTable()[8]; }
const ErrorPtr& Errors::Games::RewardsAlreadyClaimed() { return GamesTable()[9]; }
std::span<const ErrorPtr> Errors::Games::All() { return GamesTable(); }

namespace {
// There are two gaps. Codes 6001 to 6005 sit at the code minus 6001, 6007 follows at index 5, and
// from 6010 on the index is the code minus 6004, so 6010 sits at 6 and 6017 at 13. Filling in 6006
// in order would shift every accessor from index 5 onwards.
const std::array<ErrorPtr, 14>& TurnsTable() {
    static const std::array<ErrorPtr, 14> table = {
        Entry(6001, static_cast<HttpStatusCode>(409), "It's not your turn"),
        Entry(6002, static_cast<HttpStatusCode>(400), "You can't use a bonus roll when you don't have any, silly."),
        Entry(6003, static_cast<HttpStatusCode>(400), "The game is not in a playable state"),
        Entry(6004, static_cast<HttpStatusCode>(409), "The state version was missing or out of sync."),
        Entry(6005, static_cast<HttpStatusCode>(409), "Updating the game state failed (possibly a concurrent request)."),
        Entry(6007, static_cast<HttpStatusCode>(400), "Invalid state transition."),
        Entry(6010, static_cast<HttpStatusCode>(400), "Can't nudge because it's your turn!"),
        Entry(6011, static_cast<HttpStatusCode>(400), "Can't nudge because specified wait time has not been passed yet from the last move date."),
        Entry(6012, static_cast<HttpStatusCode>(400), "Can't nudge because specified interval time has not been passed from the last nudge date time"),
        Entry(6013, static_cast<HttpStatusCode>(400), "Can't nudge because the game is over."),
        Entry(6014, static_cast<HttpStatusCode>(400), "The game has expired."),
        Entry(6015, static_cast<HttpStatusCode>(400), "The dice you have specified do not match the dice you were given."),
        Entry(6016, static_cast<HttpStatusCode>(409), "You're attempting to perform an action on the wrong game."),
        Entry(6017, static_cast<HttpStatusCode>(409), "You're attempting to play a turn out-of-sequence."),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::Turns::NotYourTurn() { return TurnsTable()[0]; }
const ErrorPtr& Errors::Turns::AttemptToUseBonusRollWhenThereIsNone() { return TurnsTable()[1]; }
const ErrorPtr& Errors::Turns::GameNotPlayable() { return TurnsTable()[2]; }
// Codes 6004 and 6005 both have status 409. This one reports a state version that was missing or
// out of step, the next a failed update of the game state, possibly caused by a concurrent
// request.
const ErrorPtr& Errors::Turns::StateVersionOutOfSync() { return TurnsTable()[3]; }
const ErrorPtr& Errors::Turns::ConcurrentUpdateFailed() { return TurnsTable()[4]; }
const ErrorPtr& Errors::Turns::InvalidStateTransition() { return TurnsTable()[5]; }
// Four entries, 6010 to 6013 at indexes 6 to 9, give the separate reasons for refusing a nudge.
// All have status 400, so a caller that wants to tell the player why has to use the code or the
// message.
const ErrorPtr& Errors::Turns::CannotNudgeBecauseItIsYourTurn() { return TurnsTable()[6]; }
const ErrorPtr& Errors::Turns::CannotNudgeBecauseWaitTimeHasNotPassed() { return TurnsTable()[7]; }
const ErrorPtr& Errors::Turns::CannotNudgeBecauseOfSpecifiedIntervalTime() { return TurnsTable()[8]; }
const ErrorPtr& Errors::Turns::CannotNudgeBecauseGameIsOver() { return TurnsTable()[9]; }
const ErrorPtr& Errors::Turns::GameExpired() { return TurnsTable()[10]; }
const ErrorPtr& Errors::Turns::DiceMismatch() { return TurnsTable()[11]; }
// Codes 6016 and 6017 have status 409, like 6001, 6004 and 6005; the other entries of this table
// have 400. Here the action names the wrong game, and in the next entry the turn is out of
// sequence.
const ErrorPtr& Errors::Turns::GameMismatch() { return TurnsTable()[12]; }
const ErrorPtr& Errors::Turns::TurnMismatch() { return TurnsTable()[13]; }
std::span<const ErrorPtr> Errors::Turns::All() { return TurnsTable(); }

namespace {
// The run starts at 8000 instead of 8001, so the index is simply the code minus 8000: 8000 sits at
// 0 and 8003 at 3.
const std::array<ErrorPtr, 4>& FacebookTable() {
    static const std::array<ErrorPtr, 4> table = {
        Entry(8000, static_cast<HttpStatusCode>(400), "Unknown Facebook Error"),
        Entry(8001, static_cast<HttpStatusCode>(403), "Invalid Access Token"),
        Entry(8002, static_cast<HttpStatusCode>(400), "Does not have access token"),
        Entry(8003, static_cast<HttpStatusCode>(503), "Facebook is not responding"),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::Facebook::FacebookError() { return FacebookTable()[0]; }
const ErrorPtr& Errors::Facebook::InvalidAccessToken() { return FacebookTable()[1]; }
const ErrorPtr& Errors::Facebook::DoesNotHaveAccessToken() { return FacebookTable()[2]; }
// Status 503 marks this as the only entry of the group that reports Facebook as not responding;
// the other three have 400 or 403.
const ErrorPtr& Errors::Facebook::FacebookUnavailable() { return FacebookTable()[3]; }
std::span<const ErrorPtr> Errors::Facebook::All() { return FacebookTable(); }

namespace {
// The codes are grouped in tens with gaps, so the index has to be counted: 15000 and 15001 at 0
// and 1, 15010 and 15011 at 2 and 3, 15020 and 15021 at 4 and 5, then 15030, 15050 and 15061 at 6,
// 7 and 8. Every entry has status 400, which leaves the code as the only numeric distinction.
const std::array<ErrorPtr, 9>& EconomyTable() {
    static const std::array<ErrorPtr, 9> table = {
        Entry(15000, static_cast<HttpStatusCode>(400), "An external transaction is required for this purchase."),
        Entry(15001, static_cast<HttpStatusCode>(400), "The external transaction has already been processed."),
        Entry(15010, static_cast<HttpStatusCode>(400), "Cannot credit quantity purchased."),
        Entry(15011, static_cast<HttpStatusCode>(400), "Insufficient funds."),
        Entry(15020, static_cast<HttpStatusCode>(400), "Quantity must not be zero."),
        Entry(15021, static_cast<HttpStatusCode>(400), "Cannot debit more than current balance."),
        Entry(15030, static_cast<HttpStatusCode>(400), "The transaction was rejected by a policy."),
        Entry(15050, static_cast<HttpStatusCode>(400), "Invalid commodity price"),
        Entry(15061, static_cast<HttpStatusCode>(400), "No redeemable commodities are available."),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::Economy::ExternalTransactionRequiredForThisPurchase() { return EconomyTable()[0]; }
const ErrorPtr& Errors::Economy::ExternalTransactionAlreadyProcessed() { return EconomyTable()[1]; }
const ErrorPtr& Errors::Economy::CannotCreditQuantity() { return EconomyTable()[2]; }
const ErrorPtr& Errors::Economy::InsufficientFunds() { return EconomyTable()[3]; }
const ErrorPtr& Errors::Economy::QuantityMustBeNonZero() { return EconomyTable()[4]; }
// Code 15021 is about a debit larger than the current balance, and is separate from
// InsufficientFunds, code 15011 at index 3. Code that handles a lack of funds may need to check
// for both.
const ErrorPtr& Errors::Economy::CannotDebitMoreThanCurrentBalance() { return EconomyTable()[5]; }
const ErrorPtr& Errors::Economy::TransactionRejectedByPolicy() { return EconomyTable()[6]; }
const ErrorPtr& Errors::Economy::InvalidCommodityPrice() { return EconomyTable()[7]; }
const ErrorPtr& Errors::Economy::NoRedeemableCommoditiesAvailable() { return EconomyTable()[8]; }
std::span<const ErrorPtr> Errors::Economy::All() { return EconomyTable(); }

namespace {
// No entry has code 19001: 19000 sits at 0, and from 19002 on the index is the code minus 19001,
// so 19005 sits at 4. All five have status 200, so a caller cannot detect these errors from the
// HTTP status and must look at the code.
const std::array<ErrorPtr, 5>& AutologinTable() {
    static const std::array<ErrorPtr, 5> table = {
        Entry(19000, static_cast<HttpStatusCode>(200), "No Devices Matched"),
        Entry(19002, static_cast<HttpStatusCode>(200), "No Unique Device Found for User"),
        Entry(19003, static_cast<HttpStatusCode>(200), "Invalid MAC or UDID"),
        Entry(19004, static_cast<HttpStatusCode>(200), "User is a guest."),
        Entry(19005, static_cast<HttpStatusCode>(200), "Autologin aborted because login or create started."),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::Autologin::NoDeviceMatch() { return AutologinTable()[0]; }
const ErrorPtr& Errors::Autologin::NoUniqueDeviceMatch() { return AutologinTable()[1]; }
const ErrorPtr& Errors::Autologin::InvalidDeviceInfo() { return AutologinTable()[2]; }
const ErrorPtr& Errors::Autologin::UserIsGuest() { return AutologinTable()[3]; }
const ErrorPtr& Errors::Autologin::Aborted() { return AutologinTable()[4]; }
std::span<const ErrorPtr> Errors::Autologin::All() { return AutologinTable(); }

namespace {
// The index is the code minus 25001: 25001 sits at 0, 25010 at 9 and 25019 at 18. With no gaps, a
// next code of 25020 would go at the end and leave the accessors as they are.
const std::array<ErrorPtr, 19>& TournamentsTable() {
    static const std::array<ErrorPtr, 19> table = {
        Entry(25001, static_cast<HttpStatusCode>(404), "Tournament not found"),
        Entry(25002, static_cast<HttpStatusCode>(400), "Tournament is not available"),
        Entry(25003, static_cast<HttpStatusCode>(400), "Tournament is invalid (may be associated with a different game)"),
        Entry(25004, static_cast<HttpStatusCode>(400), "Not a tournament game"),
        Entry(25005, static_cast<HttpStatusCode>(400), "The expected price does not match the price to enter the tournament"),
        Entry(25006, static_cast<HttpStatusCode>(400), "Tournament entry limit has been reached"),
        Entry(25007, static_cast<HttpStatusCode>(400), "Past the tournament cutoff time"),
        Entry(25008, static_cast<HttpStatusCode>(404), "Tournament player doesn't exist"),
        Entry(25009, static_cast<HttpStatusCode>(409), "Tournament game is not playable"),
        Entry(25010, static_cast<HttpStatusCode>(404), "Tournament game doesn't exist"),
        Entry(25011, static_cast<HttpStatusCode>(400), "Tournaments are not supported on this device"),
        Entry(25012, static_cast<HttpStatusCode>(400), "You cannot use the requested commodity to enter the tournament"),
        Entry(25013, static_cast<HttpStatusCode>(400), "You have specified too many tags for the score"),
        Entry(25014, static_cast<HttpStatusCode>(400), "You must specify at least one tag to get leaderboard data"),
        Entry(25015, static_cast<HttpStatusCode>(400), "One or more of the tags specified are illegal - tags can't be blank or contain the separator character"),
        Entry(25016, static_cast<HttpStatusCode>(500), "Bad or missing LeaderboardRankConfigId"),
        Entry(25017, static_cast<HttpStatusCode>(400), "The user did not pay the ante for this premium tournament"),
        Entry(25018, static_cast<HttpStatusCode>(400), "There is no TieredScoreConfig named in the Tournament Metadata"),
        Entry(25019, static_cast<HttpStatusCode>(400), "Unable to retrieve Leaderboard Rank Standings for Tournament"),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::Tournaments::TournamentNotFound() { return TournamentsTable()[0]; }
const ErrorPtr& Errors::Tournaments::TournamentNotAvailable() { return TournamentsTable()[1]; }
const ErrorPtr& Errors::Tournaments::InvalidTournament() { return TournamentsTable()[2]; }
const ErrorPtr& Errors::Tournaments::NotTournamentGame() { return TournamentsTable()[3]; }
const ErrorPtr& Errors::Tournaments::ExpectedPriceMismatch() { return TournamentsTable()[4]; }
const ErrorPtr& Errors::Tournaments::ExceededEntryLimit() { return TournamentsTable()[5]; }
const ErrorPtr& Errors::Tournaments::PastCutoff() { return TournamentsTable()[6]; }
const ErrorPtr& Errors::Tournaments::TournamentPlayerNotFound() { return TournamentsTable()[7]; }
// The entry at index 8 is the only 409 here. Its neighbours at 7 and 9 have status 404, for a
// player and for a game that do not exist, whereas this game exists but cannot be played.
const ErrorPtr& Errors::Tournaments::TournamentGameNotPlayable() { return TournamentsTable()[8]; }
const ErrorPtr& Errors::Tournaments::TournamentGameNotFound() { return TournamentsTable()[9]; }
const ErrorPtr& Errors::Tournaments::TournamentsNotSupported() { return TournamentsTable()[10]; }
const ErrorPtr& Errors::Tournaments::InvalidEntryCommodity() { return TournamentsTable()[11]; }
// Codes 25013 to 25015 at indexes 12 to 14 cover the tags: too many for a score, none for a
// leaderboard request, and tags that are blank or contain the separator character.
const ErrorPtr& Errors::Tournaments::TooManyTags() { return TournamentsTable()[12]; }
const ErrorPtr& Errors::Tournaments::TooFewTags() { return TournamentsTable()[13]; }
const ErrorPtr& Errors::Tournaments::IllegalTags() { return TournamentsTable()[14]; }
// Code 25016 is the only 500 in this table; the other entries have 400, 404 or 409.
const ErrorPtr& Errors::Tournaments::NoLeaderboardRankConfig() { return TournamentsTable()[15]; }
const ErrorPtr& Errors::Tournaments::DidNotPayAnte() { return TournamentsTable()[16]; }
const ErrorPtr& Errors::Tournaments::NoTieredScoreConfig() { return TournamentsTable()[17]; }
const ErrorPtr& Errors::Tournaments::UnableToRetrieveStandings() { return TournamentsTable()[18]; }
std::span<const ErrorPtr> Errors::Tournaments::All() { return TournamentsTable(); }

namespace {
// The index is the code minus 52001, so 52001 sits at 0 and 52008 at 7.
const std::array<ErrorPtr, 8>& MasterShowdownTable() {
    static const std::array<ErrorPtr, 8> table = {
        Entry(52001, static_cast<HttpStatusCode>(409), "The current challenge is expired."),
        Entry(52002, static_cast<HttpStatusCode>(409), "The current challenge is not yet playable until a period of time elapses."),
        Entry(52003, static_cast<HttpStatusCode>(409), "The current game may not be be rewound."),
        Entry(52004, static_cast<HttpStatusCode>(409), "Resurrection option is not available."),
        Entry(52005, static_cast<HttpStatusCode>(409), "Resurrection option is no longer available because it is expired."),
        Entry(52006, static_cast<HttpStatusCode>(400), "The requested Tower has expired."),
        Entry(52007, static_cast<HttpStatusCode>(409), "Pay Ahead option is not available."),
        Entry(52008, static_cast<HttpStatusCode>(409), "Auto play can only be performed before playing the first turn."),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::MasterShowdown::ChallengeExpired() { return MasterShowdownTable()[0]; }
const ErrorPtr& Errors::MasterShowdown::ChallengeNotYetAvailable() { return MasterShowdownTable()[1]; }
const ErrorPtr& Errors::MasterShowdown::RewindNotAllowed() { return MasterShowdownTable()[2]; }
const ErrorPtr& Errors::MasterShowdown::ResurrectNotAllowed() { return MasterShowdownTable()[3]; }
const ErrorPtr& Errors::MasterShowdown::ResurrectExpired() { return MasterShowdownTable()[4]; }
// Code 52006 has status 400, while the other seven entries have 409, the challenge and
// resurrection expiries 52001 and 52005 among them. A caller that treats 409 as the sign of an
// expired state would miss this one.
const ErrorPtr& Errors::MasterShowdown::TowerExpired() { return MasterShowdownTable()[5]; }
const ErrorPtr& Errors::MasterShowdown::PayAheadNotAllowed() { return MasterShowdownTable()[6]; }
const ErrorPtr& Errors::MasterShowdown::AutoPlayNotAllowed() { return MasterShowdownTable()[7]; }
std::span<const ErrorPtr> Errors::MasterShowdown::All() { return MasterShowdownTable(); }

namespace {
// The run starts at 54100, so the index is the code minus 54100: 54104 sits at 4 and 54118 at 18.
// Codes from 54104 on all have status 403, so only the code tells those fifteen refusals apart.
const std::array<ErrorPtr, 19>& PvPWageringTable() {
    static const std::array<ErrorPtr, 19> table = {
        Entry(54100, static_cast<HttpStatusCode>(404), "Specified wagering tier key not found"),
        Entry(54101, static_cast<HttpStatusCode>(409), "The expected wager cost does not match the currently configured wager for tier"),
        Entry(54102, static_cast<HttpStatusCode>(404), "The specified opponent could not be found"),
        Entry(54103, static_cast<HttpStatusCode>(400), "No free entry available"),
        Entry(54104, static_cast<HttpStatusCode>(403), "PvP Wagering feature not enabled for this player"),
        Entry(54105, static_cast<HttpStatusCode>(403), "The specified opponent has disabled pvp wagering invites"),
        Entry(54106, static_cast<HttpStatusCode>(403), "You cannot specify opponent when using free entry"),
        Entry(54107, static_cast<HttpStatusCode>(403), "Free entry can only be used to enter lowest tier"),
        Entry(54108, static_cast<HttpStatusCode>(403), "Daily cap of pvp wagering invites per day reached"),
        Entry(54109, static_cast<HttpStatusCode>(403), "You cannot accept challenge for non pvp wagering game"),
        Entry(54110, static_cast<HttpStatusCode>(403), "Game has already been accepted"),
        Entry(54111, static_cast<HttpStatusCode>(403), "You must be player 2 to accept game"),
        Entry(54112, static_cast<HttpStatusCode>(403), "PvP Wagering feature disabled because of unusual activity by this player"),
        Entry(54113, static_cast<HttpStatusCode>(403), "PvP Wagering feature disabled because player is banned"),
        Entry(54114, static_cast<HttpStatusCode>(403), "PvP Wagering feature disabled because player is a cheater"),
        Entry(54115, static_cast<HttpStatusCode>(403), "Cannot start PvP Wagering game because feature is not enabled for this opponent"),
        Entry(54116, static_cast<HttpStatusCode>(403), "Cannot start PvP Wagering game because of unusual activity by opponent"),
        Entry(54117, static_cast<HttpStatusCode>(403), "Cannot start PvP Wagering game because opponent is banned"),
        Entry(54118, static_cast<HttpStatusCode>(403), "Cannot start PvP Wagering game because opponent is a cheater"),
    };
    return table;
}
}  // namespace

const ErrorPtr& Errors::PvPWagering::WageringTierNotFound() { return PvPWageringTable()[0]; }
const ErrorPtr& Errors::PvPWagering::ExpectedWagerMismatch() { return PvPWageringTable()[1]; }
const ErrorPtr& Errors::PvPWagering::SpecifiedOpponentNotFound() { return PvPWageringTable()[2]; }
const ErrorPtr& Errors::PvPWagering::NoFreeEntryAvailable() { return PvPWageringTable()[3]; }
// This concerns the player who makes the request. The same condition for the opponent is
// OpponentFeatureDisabled, code 54115 at index 15.
const ErrorPtr& Errors::PvPWagering::FeatureDisabled() { return PvPWageringTable()[4]; }
const ErrorPtr& Errors::PvPWagering::SpecifiedOpponentNotAcceptingPvPWageringInvites() { return PvPWageringTable()[5]; }
const ErrorPtr& Errors::PvPWagering::FreeEntryCannotBeUsedAgainstOpponent() { return PvPWageringTable()[6]; }
const ErrorPtr& Errors::PvPWagering::FreeEntryCannotBeUsedForHigherTier() { return PvPWageringTable()[7]; }
const ErrorPtr& Errors::PvPWagering::MaxInvitesPerDayExceeded() { return PvPWageringTable()[8]; }
const ErrorPtr& Errors::PvPWagering::CannotAcceptNonPvPWageringGame() { return PvPWageringTable()[9]; }
const ErrorPtr& Errors::PvPWagering::GameAlreadyAccepted() { return PvPWageringTable()[10]; }
const ErrorPtr& Errors::PvPWagering::CannotAcceptGame() { return PvPWageringTable()[11]; }
const ErrorPtr& Errors::PvPWagering::UnusualActivityDetected() { return PvPWageringTable()[12]; }
const ErrorPtr& Errors::PvPWagering::BannedPlayer() { return PvPWageringTable()[13]; }
const ErrorPtr& Errors::PvPWagering::CheaterPlayer() { return PvPWageringTable()[14]; }
// The last four entries mirror player errors for the opponent: 54115 matches 54104, 54116 matches
// 54112, 54117 matches 54113 and 54118 matches 54114. The offset is 11 for the first pair and 4
// for the others, so one cannot be computed from the other by a single rule.
const ErrorPtr& Errors::PvPWagering::OpponentFeatureDisabled() { return PvPWageringTable()[15]; }
const ErrorPtr& Errors::PvPWagering::OpponentUnusualActivityDetected() { return PvPWageringTable()[16]; }
const ErrorPtr& Errors::PvPWagering::OpponentBanned() { return PvPWageringTable()[17]; }
const ErrorPtr& Errors::PvPWagering::OpponentCheater() { return PvPWageringTable()[18]; }
std::span<const ErrorPtr> Errors::PvPWagering::All() { return PvPWageringTable(); }

// Returns one span for each of the eleven groups, 140 entries altogether. The code ranges do not
// overlap and no code repeats, so a search by code finds at most one entry. A new group has to be
// added to this list, with the size raised, or such a search will not see it.
std::span<const std::span<const ErrorPtr>> Errors::Tables() {
    // The first call runs every All function and so builds any table that has not been used yet.
    // The inner spans point into those static tables, and the outer one into this array, so the
    // result stays usable after the return.
    static const std::array<std::span<const ErrorPtr>, 11> tables = {
        General::All(),
        Users::All(),
        Sessions::All(),
        Games::All(),
        Turns::All(),
        Facebook::All(),
        Economy::All(),
        Autologin::All(),
        Tournaments::All(),
        MasterShowdown::All(),
        PvPWagering::All(),
    };
    return tables;
}

}  // namespace Duvevoze::Common
