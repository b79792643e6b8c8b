#pragma once
// The game's protocol-buffer type model: every record that the client
// exchanges with the server or keeps in a file is written and read through
// it, by the key of its type. It holds no state of its own: the key table
// and the routines are fixed at build time and shared by every instance, so
// one model serves the main thread and the background worker at once.
//
//   GetKeyImpl(type)                      the key of exactly that type, or -1
//   Serialize(key, value, writer)         the value's fields at the writer
//   Deserialize(key, value, reader)       reads into value, or a new instance
//   WriteRoot / ReadRoot                  a whole body or file (what the
//                                         protocol-buffer serializer calls)
//
// Keys outside the table are no-ops; a key whose type has no routines (the
// four whose layout is known nowhere, see KnownTypes.cpp) fails with
// TypeNotAvailableException.

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "wire/model/ProtoReader.h"
#include "wire/model/ProtoWriter.h"

namespace Zidavo::Client {

class Serializers final {
public:
    Serializers() = default;

    // Dates are written without their kind.
    bool SerializeDateTimeKind() const { return false; }

    int GetKeyImpl(std::type_index type) const;
    template <class T>
    int GetKey() const {
        return GetKeyImpl(typeid(T));
    }

    void Serialize(int key, const std::any& value, Wire::ProtoWriter& writer) const;
    std::any Deserialize(int key, const std::any& value, Wire::ProtoReader& reader) const;

    // The root of a body or file: the object's own run-time type picks the
    // key (a record pointer answers its exact record type). A missing object
    // or a type outside the table fails.
    void WriteRoot(const std::any& object, Wire::ProtoWriter& writer) const;
    // Reads one root message of `type` (a table type, or its std::shared_ptr
    // holder) from all of the data; an enumeration reads field 1's value.
    std::any ReadRoot(std::type_index type, const void* data, size_t size) const;

    // A list of records at the root (a stored list) whose element type has
    // no list key of its own: one length-delimited field 1 per element, each
    // the element's own field list. `elementType` is the record type (or its
    // holder); every element must be exactly that type. A missing element
    // fails after its field header, as in a list property.
    void WriteRootList(std::type_index elementType, const std::vector<std::any>& elements,
                       Wire::ProtoWriter& writer) const;
    // Every field 1 read into a new element, in wire order; other fields are
    // skipped; an empty message is an empty list.
    std::vector<std::any> ReadRootList(std::type_index elementType, const void* data, size_t size) const;

    // No object: an empty std::any or a null pointer of a table type.
    bool IsNone(const std::any& object) const;

    std::string ToString() const { return "Zidavo.Client.Serializers"; }
};

}  // namespace Zidavo::Client
