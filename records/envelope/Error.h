#pragma once
// The error record: how the server reports a failure inside the reply
// envelope, and how the client reports its own (no network, a time-out, a
// reply that does not decode), so that a callback handles both alike.
// The entries of the error tables (services/serialization/Errors.h) are
// shared Error objects; game code recognises an error by its ErrorCode.

#include <cstdint>
#include <string>

#include "records/envelope/HttpStatusCode.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {

using namespace RecordModel::Aliases;

class Error : public RecordOf<Error> {
public:
    int32_t ErrorCode = 0;
    // Any number: a status that no name covers travels unchanged.
    HttpStatusCode StatusCode{};
    Text Message;
    Text StackTrace;

    Error() = default;
    Error(int32_t code, Text errorMessage, HttpStatusCode statusCode, Text stackTrace = std::nullopt)
        : ErrorCode(code), StatusCode(statusCode), Message(std::move(errorMessage)), StackTrace(std::move(stackTrace)) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ErrorCode, 1),
            DICE_FIELD(StatusCode, 2),
            DICE_FIELD(Message, 3),
            DICE_FIELD(StackTrace, 4),
        };
    }

    // "{code}: {message}", followed by a line break and the stack trace when
    // there is one.
    std::string ToString() const;
};

// An error of the social network, with its own code beside ours. The only
// sub-type that travels on the wire: wherever an Error is expected, a
// FacebookError may arrive (nested as field 100 of the Error message).
class FacebookError : public RecordOf<FacebookError, Error> {
public:
    int32_t FacebookErrorCode = 0;

    FacebookError() = default;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(FacebookErrorCode, 101)}; }
};

DICE_SUBTYPES(Error, ::RecordModel::SubType<FacebookError>{100});

}  // namespace Duvevoze::Common
