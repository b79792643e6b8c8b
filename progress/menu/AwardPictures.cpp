#include "progress/menu/AwardPictures.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

namespace {

// The shared pictures' name of a group the server numbers.
AchievementGroup PictureGroup(int32_t serverGroup) {
    switch (serverGroup) {
        case 1: return AchievementGroup::DailyAchievement;
        case 2: return AchievementGroup::Claim;
        case 3: return AchievementGroup::VavaRarudaZizovazi;
        case 4: return AchievementGroup::AtLeastXPoints;
        case 5: return AchievementGroup::BasicMastery;
        case 6: return AchievementGroup::ExactlyXPoints;
        case 7: return AchievementGroup::FourKind;
        case 8: return AchievementGroup::LowerSection;
        case 9: return AchievementGroup::ThreeKind;
        case 10: return AchievementGroup::Tournament;
        case 11: return AchievementGroup::TrickPlay;
        case 12: return AchievementGroup::UpperSection;
        case 13: return AchievementGroup::Winning;
        case 14: return AchievementGroup::VanityFrames;
        case 15: return AchievementGroup::VanityDice;
        case 16: return AchievementGroup::Levels;
        case 18: return AchievementGroup::WeeklyChallenge;
        case 19: return AchievementGroup::PvPWagering;
        case 20: return AchievementGroup::Maze;
        case 21: return AchievementGroup::ScratchersV2;
        case 22: return AchievementGroup::SpecialEvents;
        default: return AchievementGroup::unknown;
    }
}

}  // namespace

Engine::Value AwardPictures::AchievementIcon(int32_t serverGroup, bool claimed, Duvevoze::Common::AchievementScope scope) {
    const auto* images = FindService<StaticImages>();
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
