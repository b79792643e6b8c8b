#pragma once
// One scored turn, and the read-only view of a scored turn it can be built from.

#include <cstdint>
#include <string>

#include "records/game/RollCategory.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// A read-only view of a scored turn (RollCategoryWithPoints, PvETurnState).
class IAchievementInspectorRollCategoryWithPoints {
public:
    virtual ~IAchievementInspectorRollCategoryWithPoints() = default;
    virtual RollCategory Category() const = 0;
    virtual int32_t Points() const = 0;
    virtual Array<int32_t> Varo() const = 0;
    virtual List<std::string> ActiveBuffIds() const = 0;
};

struct LastRollDto : RecordOf<LastRollDto> {
    RollCategory Category{};
    int32_t Points = 0;
    Array<int32_t> Varo;  // the five dice scored
    List<std::string> ActiveBuffIds;

    LastRollDto() = default;
    // Takes the turn's category, points, dice and buffs, sharing the same
    // array and list. No value: ArgumentNullException naming "value".
    explicit LastRollDto(const IAchievementInspectorRollCategoryWithPoints* value);

    int32_t CategoryOrdinal() const { return static_cast<int32_t>(Category); }

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Category, 1),
            DICE_FIELD(Points, 2),
            DICE_FIELD(Varo, 3),
            DICE_FIELD(ActiveBuffIds, 4),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
