/*
 * Registers types under their keys and answers what a std::any holds. Add fills the key's slot,
 * then AddAlias enters the type, and its holder if different, in a map by type and a quick map by
 * name address. Queries try the quick map first; a miss there decides nothing until the map by
 * type has missed too.
 */
#include "wire/model/KeyRegistry.h"

#include <stdexcept>

namespace Zidavo::Client::Wire {

void KeyRegistry::Add(int key, const KeyCodec& codec, std::type_index holder,
                      std::shared_ptr<RecordModel::Record> (*toRecord)(const std::any&)) {
    // Keys 1 to 761 pass; 0 and 762 throw before the key is used as an index.
    if (key <= 0 || key >= KeyCount) throw std::logic_error("Key out of range: " + std::to_string(key));
    if (_codecs[static_cast<size_t>(key)]) throw std::logic_error("Key registered twice: " + std::to_string(key));
    _codecs[static_cast<size_t>(key)] = codec;
    ++_count;
    AddAlias(key, codec.Type, holder, toRecord);
}

void KeyRegistry::AddAlias(int key, std::type_index type, std::type_index holder,
                           std::shared_ptr<RecordModel::Record> (*toRecord)(const std::any&)) {
    if (!_byType.emplace(type, TypeEntry{key, toRecord}).second)
        throw std::logic_error("Type registered twice under key " + std::to_string(key));
    _quickType.emplace(type.name(), TypeEntry{key, toRecord});
    // Enumerations and pairs are their own holder, so KeyOfHeld finds them through the type maps
    // and AsRecord returns null for them.
    if (holder != type) {
        _byHolder.emplace(holder, TypeEntry{key, toRecord});
        _quickHolder.emplace(holder.name(), TypeEntry{key, toRecord});
    }
}

std::shared_ptr<RecordModel::Record> KeyRegistry::AsRecord(const std::any& value) const {
    if (!value.has_value()) return nullptr;
    const std::type_index type(value.type());
    const TypeEntry* entry = Quick(_quickHolder, type);
    if (!entry) {
        const auto it = _byHolder.find(type);
        if (it == _byHolder.end()) return nullptr;
        entry = &it->second;
    }
    // Containers are registered with a null converter: their holder is known, but it carries no
    // record.
    if (!entry->ToRecord) return nullptr;
    return entry->ToRecord(value);
}

bool KeyRegistry::IsNone(const std::any& value) const {
    if (!value.has_value()) return true;
    if (const auto* record = std::any_cast<std::shared_ptr<RecordModel::Record>>(&value)) return *record == nullptr;
    const std::type_index type(value.type());
    if (const auto quick = _quickNullTests.find(type.name()); quick != _quickNullTests.end()) return quick->second(value);
    const auto it = _nullTests.find(type);
    return it != _nullTests.end() && it->second(value);
}

namespace Dispatch {

std::string DescribeHeld(const std::any& value) {
    if (!value.has_value()) return "none";
    // An unregistered type gives -1 and is described by its raw type name.
    const int key = KnownTypes().KeyOfHeld(std::type_index(value.type()));
    if (key > 0) return std::string(KeyTypeName(key));
    return value.type().name();
}

}  // namespace Dispatch

}  // namespace Zidavo::Client::Wire
