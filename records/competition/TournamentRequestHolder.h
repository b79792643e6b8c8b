#pragma once
// One filter of the tournament list: which type and sub-type of tournament,
// and how many of them at most. The list request sends each as numbers.

#include <cstdint>

#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"

namespace Duvevoze::Common {

struct TournamentRequestHolder {
    TournamentType Type{};
    TournamentSubType Subtype{};
    int32_t Count = 0;

    TournamentRequestHolder() = default;
    TournamentRequestHolder(TournamentType type, TournamentSubType subtype, int32_t count)
        : Type(type), Subtype(subtype), Count(count) {}
};

}  // namespace Duvevoze::Common
