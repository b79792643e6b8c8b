#pragma once
// The reply envelope: a success flag, an optional error, an optional trace
// text and, for typed replies, the data record. Every reply of the server is
// one, and the client builds one for its own failures, so every endpoint
// reports success and failure the same way.
//
//   Response<>   the plain envelope (Error, IsSuccess, Trace)
//   Response<T>  adds Data (T a record, or a ListOf<...> for list replies)
//
// The error is shared and never changed once made: a callback may receive a
// table entry itself (services/serialization/Errors.h), so it is held as
// std::shared_ptr<const Error>. Code that receives an envelope tests Error
// first and reads Data only when there is none.

#include <memory>
#include <string>

#include "records/envelope/Error.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {

template <class T = void>
class Response;

using ErrorPtr = std::shared_ptr<const Error>;

template <>
class Response<void> : public RecordOf<Response<void>> {
public:
    ErrorPtr Error;
    bool IsSuccess = true;
    Text Trace;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Error, 1),
            DICE_FIELD(IsSuccess, 2),
            DICE_FIELD(Trace, 3),
        };
    }

    static Ptr<Response<>> Success() { return std::make_shared<Response<>>(); }
    static Ptr<Response<>> Failure(ErrorPtr error) {
        auto response = std::make_shared<Response<>>();
        response->Error = std::move(error);
        response->IsSuccess = false;
        return response;
    }
    template <class T>
    static Ptr<Response<T>> Failure(ErrorPtr error) {
        auto response = std::make_shared<Response<T>>();
        response->Error = std::move(error);
        response->IsSuccess = false;
        return response;
    }
};

template <class T>
class Response : public RecordOf<Response<T>, Response<void>> {
public:
    using DataType = T;
    using Self = Response<T>;

    Ptr<T> Data;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Data, 101)}; }

    // The reply record; what the implicit conversion to T gives.
    operator Ptr<T>() const { return Data; }  // NOLINT(google-explicit-constructor)

    // A plain envelope of the same outcome (Data and Trace are not carried).
    Ptr<Response<>> ToResponse() const {
        return this->Error ? Response<>::Failure(this->Error) : Response<>::Success();
    }

    // "[Response Error={error} Data={data}]", an absent part as empty text.
    std::string ToString() const {
        std::string text = "[Response Error=";
        if (this->Error) text += this->Error->ToString();
        text += " Data=";
        if (Data) {
            if constexpr (RecordModel::RecordType<T>) text += Data->GetRecordType().Name;
            else text += RecordModel::TypeNameOf<T>();
        }
        return text + "]";
    }
};

}  // namespace Duvevoze::Common
