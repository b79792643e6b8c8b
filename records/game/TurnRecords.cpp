/*
 * Converts the rolls of a turn between list and position map, and holds the shared starting values
 * of TurnState. Both conversions copy only the outer container, so the dice lists inside are the
 * same objects on both sides.
 */
#include "records/game/TurnRecords.h"

#include <stdexcept>

#include "core/collections/ProtobufSurrogateExtensions.h"

namespace Duvevoze::Zidavo::Common {

RollsByPosition ToListDictionary(const RollLists& rolls) {
    auto table = Duvevoze::Common::ProtobufSurrogateExtensions::ToListDictionary(rolls.get());
    if (!table) return nullptr;
    return std::make_shared<RecordModel::MapOf<int32_t, List<Ptr<Roll>>>>(table->begin(), table->end());
}

RollLists ToNestedList(const RollsByPosition& container) {
    try {
        auto list = Duvevoze::Common::ProtobufSurrogateExtensions::ToNestedList(container.get());
        if (!list) return nullptr;
        return std::make_shared<RecordModel::ListOf<List<Ptr<Roll>>>>(list->begin(), list->end());
    } catch (const Duvevoze::Common::ArgumentException& e) {
        // A key outside the map's own range: this record's conversion fails
        // as an out-of-range error, and nothing is written.
        throw std::out_of_range(e.what());
    }
}

const TurnState::RollArrays& TurnState::EmptyRolls() {
    // Built on the first call and then shared by pointer. Changing this array in place would show
    // in each TurnState still holding it, so replace it through SetRolls instead.
    static const RollArrays empty = RecordModel::MakeArray<Array<Ptr<Roll>>>();
    return empty;
}

const Array<Ptr<Roll>>& TurnState::FirstRoll() {
    static const Array<Ptr<Roll>> first = [] {
        auto die = RecordModel::Make<Roll>();
        die->Die = 1;
        die->Kept = false;
        // One die is entered five times, so a change to one entry changes them all.
        return RecordModel::MakeArray<Ptr<Roll>>({die, die, die, die, die});
    }();
    return first;
}

}  // namespace Duvevoze::Zidavo::Common
