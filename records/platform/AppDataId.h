#pragma once
// The per-install identifier, kept in the disk cache: it lasts until the
// cache is emptied (sign-out), then a new one is made.

#include <string>

#include "records/model/Model.h"

namespace Duvevoze::Client::Services {
using namespace RecordModel::Aliases;

struct AppDataId : RecordOf<AppDataId> {
    Text Id;

    // A new record holding a fresh random GUID (36 lower-case characters,
    // 8-4-4-4-12).
    static std::shared_ptr<AppDataId> New();

    static constexpr auto Fields() { return std::tuple{DICE_FIELD(Id, 1)}; }
};

}  // namespace Duvevoze::Client::Services
