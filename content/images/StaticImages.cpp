/*
 * Picks the sprite or colour to show for a commodity, player, achievement, season level, badge or
 * rank out of slots held as fields. The pickers are const and choose by key, switch or array
 * index; input with no match mostly gives an empty sprite, while some pickers clamp to the nearest
 * slot or use a default image. Some of them also log an error when an array or slot is unassigned.
 * ForEachSlot is the way to reach the slots for writing, by name. The object can be found as a
 * service from its first frame until teardown.
 */
#include "content/images/StaticImages.h"

#include <algorithm>
#include <cctype>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace {

// The store's commodity key families.
bool IsVanityDie(const std::string& key) {
    // Works on a lower-cased copy, so the match ignores case and may sit anywhere in the key. The
    // cast to unsigned char is needed because tolower is undefined for negative char values.
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("vanityd") != std::string::npos;
}
bool IsVanityFrame(const std::string& key) {
    // Unlike the die test, this one is case-sensitive.
    return key.find(".VF") != std::string::npos || key.find("VanityFrame") != std::string::npos;
}

// One lasting empty sprite, so that At can return a reference even when the index is out of range.
const StaticImages::Sprite None;

// The result refers into the caller's array, so it must not be kept past a change to that array.
const StaticImages::Sprite& At(const StaticImages::Sprites& sprites, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return None;
    return sprites[static_cast<std::size_t>(index)];
}

// The first code unit of a UTF-8 text as UTF-16 would hold it (a character
// beyond the basic plane gives its high surrogate).
char16_t FirstUtf16Unit(const std::string& text) {
    // The text must not be empty, as byte 0 is read unconditionally; the callers' side handles the
    // empty name first.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = b(0);
    char32_t code = lead;
    // Each branch checks the length before reading further bytes, so a cut-off sequence falls to a
    // shorter form or to the bare lead byte instead of reading past the end. Bytes C3 A9 give (3
    // << 6) | 0x29 = 0xE9.
    if (lead >= 0xF0 && text.size() >= 4) code = ((lead & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    else if (lead >= 0xE0 && text.size() >= 3) code = ((lead & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    else if (lead >= 0xC0 && text.size() >= 2) code = ((lead & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    // Code 0x1F3B2 gives 0xF3B2 >> 10 = 0x3C, hence the unit 0xD83C.
    if (code > 0xFFFF) return static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    return static_cast<char16_t>(code);
}

}  // namespace

void StaticImages::OnFirstFrame() {
    Component::OnFirstFrame();
    // Registration waits for the first frame, so code that runs earlier cannot count on finding
    // this service.
    Duvevoze::Common::CommonServiceFactory::Register<StaticImages>(*this);
}

void StaticImages::OnTeardown() {
    Duvevoze::Common::CommonServiceFactory::Unregister<StaticImages>(*this);
    Component::OnTeardown();
}

void StaticImages::LogError(const std::string& text) const { GetWorld().GetConsole().LogError(text, this); }

// Hands the visitor each listed slot's field name and a reference, so it can fill the slot as well
// as read it. The slot lists are macros, so a slot added to one of them is visited without a
// change here.
void StaticImages::ForEachSlot(const std::function<void(const std::string&, Sprite&)>& visit) {
#define DICE_VISIT_SPRITE(Property, field) visit(#field, field);
// The unclaimed slot is visited just before its claimed partner.
#define DICE_VISIT_PAIR(Property, field, ClaimedProperty, claimedField) \
    visit(#field, field);                                                \
    visit(#claimedField, claimedField);
// Array slots are named by field and position, such as field[0] and field[1]. The array keeps its
// current size, so an empty one is not visited at all.
#define DICE_VISIT_ARRAY(Property, field, slots) \
    for (std::size_t i = 0; i < field.size(); ++i) visit(#field "[" + std::to_string(i) + "]", field[i]);
    DICE_STATIC_SPRITES(DICE_VISIT_SPRITE)
    DICE_ACHIEVEMENT_SPRITES(DICE_VISIT_PAIR)
    DICE_STATIC_SPRITE_ARRAYS(DICE_VISIT_ARRAY)
#undef DICE_VISIT_SPRITE
#undef DICE_VISIT_PAIR
#undef DICE_VISIT_ARRAY
}

// The order of the tests matters. "Redeem.VanityDice" also satisfies IsVanityDie, so the exact
// keys must come first to get the mystery image. A null or unknown key gives the empty sprite.
StaticImages::Sprite StaticImages::CommodityImageSprite(const std::string* commodityKey, bool isLarge,
                                                        bool isDark) const {
    if (!commodityKey) return None;
    const std::string& key = *commodityKey;
    if (key == "Redeemables" || key == "Redeem.VanityDice") return _mysteryVanityDiceSprite;
    if (IsVanityDie(key)) return _defaultVanityDiceSprite;
    if (IsVanityFrame(key)) return _defaultVanityFrameSprite;
    // Large wins over dark: with both flags set the large image is returned.
    if (key == "BonusRoll")
        return isLarge ? _bonusRollsLargeImageSprite : isDark ? _bonusRollsImageDarkSprite : _bonusRollsImageSprite;
    if (key == "ZizizevEdud")
        return isLarge ? _diamondsLargeImageSprite : isDark ? _diamondsImageDarkSprite : _diamondsImageSprite;
    // From here on isDark has no effect, as these keys have only a size choice.
    if (key == "Stars") return isLarge ? _XPBannerLargeSprite : _XPBannerSprite;
    if (key == "Scratcher.CommonScratcher" || key == "Scratcher.SuperScratcher" || key == "Scratcher.MegaScratcher")
        return isLarge ? _scratchersV2LargeSprite : _scratchersV2MediumSprite;
    return None;
}

// The remainder spreads ids over the avatars, and one id keeps its picture as long as the array
// size stays the same: with 7 avatars, id 23 gives index 2. A negative id takes the first avatar,
// since the cast would wrap it to a huge number.
StaticImages::Sprite StaticImages::GetDefaultProfilePicture(int userId) const {
    const auto& avatars = _defaultProfilePictureSprite;
    if (avatars.empty()) return None;
    if (userId < 0) return avatars.front();
    return avatars[static_cast<std::size_t>(userId) % avatars.size()];
}

// Only the first UTF-16 unit counts, so names with the same first letter share an avatar: 'A' is
// 65, which with 7 avatars gives index 2.
StaticImages::Sprite StaticImages::GetDefaultProfilePicture(std::u16string_view userName) const {
    const auto& avatars = _defaultProfilePictureSprite;
    if (avatars.empty()) return None;
    if (userName.empty()) return avatars.front();
    return avatars[static_cast<std::size_t>(userName.front()) % avatars.size()];
}

// Decodes the first character rather than using its first byte, so a name gets the same avatar
// here as through the UTF-16 overload. The view points at a local, which is fine because it is
// used only during the call.
StaticImages::Sprite StaticImages::GetDefaultProfilePicture(const std::string& userNameUtf8) const {
    if (userNameUtf8.empty()) return GetDefaultProfilePicture(std::u16string_view());
    const char16_t first = FirstUtf16Unit(userNameUtf8);
    return GetDefaultProfilePicture(std::u16string_view(&first, 1));
}

StaticImages::Sprite StaticImages::DefaultProfilePictureSprite() const {
    return _defaultProfilePictureSprite.empty() ? None : _defaultProfilePictureSprite.front();
}

// A Daily scope overrides the group passed in, so such an achievement shows the daily image
// whatever its group.
StaticImages::Sprite StaticImages::AchievementImageSprite(AchievementGroup group, bool isClaimed,
                                                          Duvevoze::Common::AchievementScope scope) const {
    if (scope == Duvevoze::Common::AchievementScope::Daily) group = AchievementGroup::DailyAchievement;
    const auto pick = [isClaimed](const Sprite& unclaimed, const Sprite& claimed) { return isClaimed ? claimed : unclaimed; };
    switch (group) {
        case AchievementGroup::DailyAchievement: return pick(_dailyGoalAchievementSprite, _claimedDailyGoalAchievementSprite);
        case AchievementGroup::VavaRarudaZizovazi:
            return pick(_vavaRarudaZizovaziAchievementSprite, _claimedVavaRarudaZizovaziAchievementSprite);
        case AchievementGroup::AtLeastXPoints: return pick(_totalScoreAchievementSprite, _claimedTotalScoreAchievementSprite);
        case AchievementGroup::BasicMastery: return pick(_basicMasteryAchievementSprite, _claimedBasicMasteryAchievementSprite);
        case AchievementGroup::ExactlyXPoints: return pick(_preciseScoreAchievementSprite, _claimedPreciseScoreAchievementSprite);
        case AchievementGroup::FourKind: return pick(_fourOfKindAchievementSprite, _claimedFourOfKindAchievementSprite);
        case AchievementGroup::LowerSection: return pick(_lowerSectionAchievementSprite, _claimedLowerSectionAchievementSprite);
        case AchievementGroup::ThreeKind: return pick(_threeOfKindAchievementSprite, _claimedThreeOfKindAchievementSprite);
        case AchievementGroup::TrickPlay: return pick(_trickPlayAchievementSprite, _claimedTrickPlayAchievementSprite);
        case AchievementGroup::UpperSection: return pick(_upperSectionAchievementSprite, _claimedUpperSectionAchievementSprite);
        case AchievementGroup::WeeklyChallenge:
            return pick(_weeklyChallengeAchievementSprite, _claimedWeeklyChallengeAchievementSprite);
        case AchievementGroup::PvPWagering: return pick(_PvpWageringAchievementSprite, _claimedPvpWageringAchievementSprite);
        case AchievementGroup::Maze: return pick(_mazeAchievementSprite, _claimedMazeAchievementSprite);
        case AchievementGroup::ScratchersV2: return pick(_scratchersV2AchievementSprite, _claimedScratchersV2AchievementSprite);
        case AchievementGroup::SpecialEvents:
            return pick(_specialEventsAchievementSprite, _claimedSpecialEventsAchievementSprite);
        // Groups without a case of their own share the winner images.
        default: return pick(_winnerAchievementSprite, _claimedWinnerAchievementSprite);
    }
}

// Returns a pointer to avoid copying the array, and null for tiers outside 0 to 3, including the
// master tier, which has a single icon instead of an array.
const StaticImages::Sprites* StaticImages::SeasonTier(int tier) const {
    switch (tier) {
        case 0: return &_seasonTier0IconsSprite;
        case 1: return &_seasonTier1IconsSprite;
        case 2: return &_seasonTier2IconsSprite;
        case 3: return &_seasonTier3IconsSprite;
        default: return nullptr;
    }
}

// With 5 icons in tier 1, level 4 gives its last icon, level 5 the first icon of tier 2, and level
// 6 nothing. The master tier ignores the level.
StaticImages::Sprite StaticImages::GetSeasonIconSprite(int tier, int level) const {
    constexpr int MasterTier = 4;
    if (tier == MasterTier) return _seasonMasterTierIconSprite;
    const Sprites* icons = SeasonTier(tier);
    if (!icons || level < 0) return None;
    const int count = static_cast<int>(icons->size());
    if (level < count) return (*icons)[static_cast<std::size_t>(level)];
    if (level > count) return None;
    // One past the tier: the first icon of the next one.
    if (tier + 1 == MasterTier) return _seasonMasterTierIconSprite;
    // Cannot be null here: the tier is 0 to 2 at this point, so the next one is 1 to 3.
    const Sprites* next = SeasonTier(tier + 1);
    return next->empty() ? None : next->front();
}

// With 10 levels per tier and 3 badges, level 25 gives index 2, and level 99 gives 9, clamped to
// 2. With no badges the result is still 1, so a caller must check the array before indexing with
// it.
int StaticImages::GetLevelBadgeImageIndexForLevel(int level) const {
    if (_levelBadgesIconsSprite.empty()) {
        LogError("Level badges aren't assigned on StaticImages");
        return 1;
    }
    // A scene setting of 0 must not divide by zero. [dc:badge-band-width-guarded]
    const int perTier = NumLevelsPerTier > 0 ? NumLevelsPerTier : 1;
    return std::clamp(level / perTier, 0, static_cast<int>(_levelBadgesIconsSprite.size()) - 1);
}

StaticImages::Sprite StaticImages::LevelBadgeImageSprite(int level) const {
    // Called before the empty check on purpose: it logs the error for an unassigned array, so none
    // is logged here.
    const int index = GetLevelBadgeImageIndexForLevel(level);
    if (_levelBadgesIconsSprite.empty()) return None;
    const Sprite& badge = At(_levelBadgesIconsSprite, index);
    if (badge.IsNull()) LogError("Level badge image for index " + std::to_string(index) + " is missing and should be fixed");
    return badge;
}

// The bands are fixed and do not follow NumLevelsPerTier: level 10 is bronze, 11 silver, 20 still
// silver and 21 amethyst.
Engine::Color StaticImages::GetBadgeTitleColorForLevel(int level) const {
    if (level <= 10) return _bronzeBadgeTitleColor;
    if (level <= 20) return _silverBadgeTitleColor;
    return _amethystBadgeTitleColor;
}

StaticImages::Sprite StaticImages::LeaderboardTopFiveRankSprite(int rank) const {
    const auto& ranks = _leaderboardTopFiveRankSprite;
    if (ranks.empty()) {
        LogError("Rank images aren't assigned on StaticImages");
        return None;
    }
    // Ranks count from 1, so rank 1 takes index 0. Anything past the end takes the last image, and
    // rank 0 or below the first.
    const int index = std::clamp(rank - 1, 0, static_cast<int>(ranks.size()) - 1);
    const Sprite& sprite = At(ranks, index);
    if (sprite.IsNull()) LogError("Rank image for index " + std::to_string(index) + " is missing and should be fixed");
    return sprite;
}

StaticImages::Sprite StaticImages::TournamentLeaderboardPrizeTierSprite(int tier) const {
    const auto& tiers = _tournamentPrizeTierSprite;
    if (tiers.empty()) {
        LogError("Tournament Prize Tier images aren't assigned on StaticImages");
        return None;
    }
    // Tiers count from 0 and are not clamped: one outside the array has no image, and that is not
    // logged as an error.
    if (tier < 0 || tier >= static_cast<int>(tiers.size())) return None;
    const Sprite& sprite = At(tiers, tier);
    if (sprite.IsNull())
        LogError("Tournament Prize Tier image for index " + std::to_string(tier) + " is missing and should be fixed");
    return sprite;
}

// Here the rank is used directly as a zero-based index. Out-of-range ranks take the nearest chest,
// and the empty check keeps the clamp's upper bound from dropping below 0.
StaticImages::Sprite StaticImages::GetDmsChestSprite(int rank) const {
    if (_dmsChestsSprite.empty()) return None;
    return At(_dmsChestsSprite, std::clamp(rank, 0, static_cast<int>(_dmsChestsSprite.size()) - 1));
}

}  // namespace Zidavo::Client
