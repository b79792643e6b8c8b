#pragma once
// The manifest of the texture disk cache ("CacheManifest-v3.dat" + cache name):
// one entry per cached file, keyed by the file's path.

#include <cstdint>
#include <string>

#include "records/model/Model.h"

namespace Zidavo::Client::LocalDtos {
using namespace RecordModel::Aliases;

struct DiskLRUCacheEntry : RecordOf<DiskLRUCacheEntry> {
    Text Filename;          // full path of the cached file, also its key
    DateTime LastAccessed;  // last put or read, on the approximate server clock
    uint64_t Size = 0;      // byte count of the data last put

    // "[DiskLRUCacheEntry Filename=..., LastAccessed=<date and time>, Size=...]", for logs.
    std::string ToString() const {
        return "[DiskLRUCacheEntry Filename=" + Filename.value_or("") + ", LastAccessed=" + LastAccessed.ToIsoString() +
               ", Size=" + std::to_string(Size) + "]";
    }

    static constexpr auto Fields() {
        return RecordModel::FieldList{DICE_FIELD(Filename, 1), DICE_FIELD(LastAccessed, 2), DICE_FIELD(Size, 3)};
    }
};

struct DiskLRUCacheCollection : RecordOf<DiskLRUCacheCollection> {
    Map<std::string, Ptr<DiskLRUCacheEntry>> Entries;  // absent when empty

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Entries, 1)}; }
};

}  // namespace Zidavo::Client::LocalDtos
