#pragma once
// The empty base of every record sent as a request body, so that a request
// object can hold any of them. It cannot be made by itself.

#include "records/model/Model.h"

namespace Duvevoze::Common {

struct Request : RecordModel::RecordOf<Request> {
protected:
    Request() = default;
};

}  // namespace Duvevoze::Common
