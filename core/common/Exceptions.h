#pragma once
// The exception kinds the core (and the code built on it) reports failures
// with. They mirror the argument / state / arithmetic errors the rest of the
// client talks about, so callers can catch by kind and tests can check the
// parameter a failure names.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Duvevoze::Common {

// A bad argument; `ParamName` names the parameter at fault.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}

    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// A required argument was none (a null pointer, an empty handle).
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

// The call is not valid in the object's current state.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An arithmetic operation overflowed its type.
class OverflowException : public std::overflow_error {
public:
    OverflowException() : std::overflow_error("Arithmetic operation resulted in an overflow.") {}
};

// A composite format text is malformed or names a missing argument.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of a caught exception, for logs and error records; one that is
// not a std::exception reads "unknown exception".
inline std::string ExceptionMessage(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Duvevoze::Common
