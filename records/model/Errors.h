#pragma once
// The errors that record operations raise to their callers. A missing
// argument is the core's ArgumentNullException (core/common/Exceptions.h),
// naming the parameter; an out-of-range key is std::out_of_range.

#include <stdexcept>

#include "core/common/Exceptions.h"

namespace RecordModel {

using Duvevoze::Common::ArgumentNullException;

// A record cannot be converted because a part it needs is missing (e.g. a game
// reply without its first player). Raised by that record's conversion alone;
// the caller decides what fails with it.
class RecordConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace RecordModel
