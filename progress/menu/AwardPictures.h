#pragma once
// The shared pictures the awards screen shows (StaticImages), looked up by
// what the awards know: an achievement's group by the server's number, a
// reward's commodity key, a level. None (a null value) without the shared
// pictures. Main thread.
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Value.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

struct AwardPictures {
    // The icon of an achievement group (the server's number), in its claimed
    // form when asked; a daily achievement by its scope.
    static Engine::Value AchievementIcon(int32_t serverGroup, bool claimed, Duvevoze::Common::AchievementScope scope);
    // A reward's small dark icon.
    static Engine::Value CommodityIcon(const std::string& commodityKey);
    static Engine::Value DailyAwardIcon();
    static Engine::Value LevelBadge(int level);
    // White without the shared pictures.
    static Engine::Color BadgeTitleColor(int level);
};

}  // namespace Zidavo::Client
