#pragma once
// The failures of the serializer model. Every write or read that fails ends
// with one of these; nothing partial is handed on. They all derive from
// SerializationException so a caller can catch the model's failures as one.

#include <stdexcept>
#include <string>

namespace Zidavo::Client::Wire {

// Base of every failure of the model (malformed bytes, rule violations).
class SerializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes are not a well-formed message of the expected type: truncated
// data, a bad field header, a wire type the field's kind cannot take, a nested
// message that does not end at its length, nesting deeper than the limit.
class ProtoException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

// A strict enumeration met a number it does not declare (on write or read).
class UndeclaredEnumValueException : public SerializationException {
public:
    UndeclaredEnumValueException(const std::string& enumName, long long value)
        : SerializationException("No wire-value is mapped to the enum " + enumName + "." + std::to_string(value)),
          EnumName(enumName), Value(value) {}
    std::string EnumName;
    long long Value;
};

// An instance of a derived type reached the routine of its base record.
class UnexpectedSubTypeException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

// A value handed to the dispatch is not of the key's type.
class InvalidCastException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

// A required value (a list element, the value of a value key) is missing.
class NullReferenceException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

// The model cannot construct the record (abstract, or no default
// constructor) and no instance was supplied.
class CannotCreateInstanceException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

// The key is in the table but no codec for its type has been built into
// this client yet.
class TypeNotAvailableException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

}  // namespace Zidavo::Client::Wire
