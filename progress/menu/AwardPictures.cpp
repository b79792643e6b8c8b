/*
 * Forwards each picture request to the StaticImages service, which is looked up anew on every
 * call, and falls back to an empty value or to white when none is registered. Nothing is kept
 * between calls.
 */
#include "progress/menu/AwardPictures.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

namespace {

// The group of a number the server sends; a number it names no group by is unknown.
AchievementGroup PictureGroup(int32_t serverGroup) {
    // The range is checked before the cast, so the enum must have DailyAchievement as its lowest
    // named group and SpecialEvents as its highest. A group added outside these bounds would be
    // drawn as unknown until they are moved.
    const bool named = serverGroup >= static_cast<int32_t>(AchievementGroup::DailyAchievement) &&
                       serverGroup <= static_cast<int32_t>(AchievementGroup::SpecialEvents);
    return named ? static_cast<AchievementGroup>(serverGroup) : AchievementGroup::unknown;
}

}  // namespace

Engine::Value AwardPictures::AchievementIcon(int32_t serverGroup, bool claimed, Duvevoze::Common::AchievementScope scope) {
    const auto* images = FindService<StaticImages>();
    // Only the group number is checked here; the claimed flag and the scope go through unchanged.
    return images ? images->AchievementImageSprite(PictureGroup(serverGroup), claimed, scope) : Engine::Value();
}

Engine::Value AwardPictures::CommodityIcon(const std::string& commodityKey) {
    const auto* images = FindService<StaticImages>();
    return images ? images->CommodityImageSprite(commodityKey, false, true) : Engine::Value();
}

Engine::Value AwardPictures::DailyAwardIcon() {
    const auto* images = FindService<StaticImages>();
    return images ? images->DailyAwardCellIconSprite() : Engine::Value();
}

Engine::Value AwardPictures::LevelBadge(int level) {
    const auto* images = FindService<StaticImages>();
    return images ? images->LevelBadgeImageSprite(level) : Engine::Value();
}

Engine::Color AwardPictures::BadgeTitleColor(int level) {
    const auto* images = FindService<StaticImages>();
    return images ? images->GetBadgeTitleColorForLevel(level) : Engine::Color::White();
}

}  // namespace Zidavo::Client
