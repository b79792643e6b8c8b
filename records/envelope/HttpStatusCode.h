/*
 * Gives names to the HTTP status numbers, each entry pairing a name with its number on the wire,
 * so code can compare a reply's status by name while the number itself stays what is carried.
 */
#pragma once
// The HTTP status of a reply, as errors carry it. Any number may be held: an
// error passes its status through unchecked, also one no name covers.

#include <cstdint>

#include "records/model/Model.h"

namespace Duvevoze::Common {

// The numbers have gaps (208 is followed by 226, 417 by 421), so a value cannot serve as a table
// index, and a switch needs a path for unnamed ones. Zero has no name either. The hundreds digit
// gives the class even without a name: 418 / 100 is 4, a client error.
DICE_ENUM(HttpStatusCode, int32_t,
    (Continue, 100), (SwitchingProtocols, 101), (Processing, 102), (EarlyHints, 103),
    (OK, 200), (Created, 201), (Accepted, 202), (NonAuthoritativeInformation, 203), (NoContent, 204),
    (ResetContent, 205), (PartialContent, 206), (MultiStatus, 207), (AlreadyReported, 208), (IMUsed, 226),
    (MultipleChoices, 300), (MovedPermanently, 301), (Found, 302), (SeeOther, 303), (NotModified, 304),
    (UseProxy, 305), (Unused, 306), (TemporaryRedirect, 307), (PermanentRedirect, 308),
    (BadRequest, 400), (Unauthorized, 401), (PaymentRequired, 402), (Forbidden, 403), (NotFound, 404),
    (MethodNotAllowed, 405), (NotAcceptable, 406), (ProxyAuthenticationRequired, 407), (RequestTimeout, 408),
    (Conflict, 409), (Gone, 410), (LengthRequired, 411), (PreconditionFailed, 412),
    (RequestEntityTooLarge, 413), (RequestUriTooLong, 414), (UnsupportedMediaType, 415),
    (RequestedRangeNotSatisfiable, 416), (ExpectationFailed, 417), (MisdirectedRequest, 421),
    (UnprocessableEntity, 422), (Locked, 423), (FailedDependency, 424), (UpgradeRequired, 426),
    (PreconditionRequired, 428), (TooManyRequests, 429), (RequestHeaderFieldsTooLarge, 431),
    (UnavailableForLegalReasons, 451),
    (InternalServerError, 500), (NotImplemented, 501), (BadGateway, 502), (ServiceUnavailable, 503),
    (GatewayTimeout, 504), (HttpVersionNotSupported, 505), (VariantAlsoNegotiates, 506),
    (InsufficientStorage, 507), (LoopDetected, 508), (NotExtended, 510), (NetworkAuthenticationRequired, 511));

}  // namespace Duvevoze::Common
