/*
 * Copies boards for local games and sorts mixed-type attributes into three typed maps that can be
 * merged again.
 */
#include "records/local/LocalRecords.h"

#include <stdexcept>

namespace Zidavo::Client::LocalDtos {

Array<int32_t> LocalGameData::CopyBoard(const Array<int32_t>& gameboard) {
    if (!gameboard) throw RecordModel::ArgumentNullException("gameboard");
    if (gameboard->size() < BoardCells) throw std::out_of_range("a board needs 13 cells");
    // The size check above keeps this end iterator within the source; a board of 15 cells yields
    // its first 13.
    return std::make_shared<RecordModel::ArrayOf<int32_t>>(gameboard->begin(), gameboard->begin() + BoardCells);
}

UserAttributes::UserAttributes(const AnyMap* attributes) {
    // Returns before the maps are made, whereas an empty source yields three empty maps;
    // Attributes therefore tests each map before reading it.
    if (!attributes) return;
    IntAttributes = RecordModel::MakeMap<std::string, int32_t>();
    StringAttributes = RecordModel::MakeMap<std::string, std::string>();
    FloatAttributes = RecordModel::MakeMap<std::string, float>();
    for (const auto& [key, value] : *attributes) {
        if (!value.has_value()) continue;
        // The pointer form of any_cast gives null on a mismatch instead of throwing, and needs the
        // exact type: an int64_t or a const char* matches none of the three.
        if (const auto* i = std::any_cast<int32_t>(&value)) (*IntAttributes)[key] = *i;
        else if (const auto* s = std::any_cast<std::string>(&value)) (*StringAttributes)[key] = *s;
        else if (const auto* f = std::any_cast<float>(&value)) (*FloatAttributes)[key] = *f;
    }
}

UserAttributes::AnyMap UserAttributes::Attributes() const {
    AnyMap merged;
    if (IntAttributes)
        for (const auto& [k, v] : *IntAttributes) merged[k] = v;
    if (StringAttributes)
        for (const auto& [k, v] : *StringAttributes) merged[k] = v;
    if (FloatAttributes)
        for (const auto& [k, v] : *FloatAttributes) merged[k] = v;
    return merged;
}

}  // namespace Zidavo::Client::LocalDtos
