/*
 * Builds its sprite members from three X-macro lists: single sprites, unclaimed and claimed pairs,
 * and arrays. Each list is expanded twice inside the class, first into public fields and then into
 * const getters, so one new row yields both. Wiring code fills the fields by name through
 * ForEachSlot, and screens read them back through the getters or through the lookups that take a
 * key, level, tier or rank. The lookups are const and return their result by value. Until
 * something assigns a field it holds a default-built Value, so reads belong after the wiring.
 */
#pragma once
// StaticImages: the sprites and colours many screens share (default avatars,
// commodity icons, badges, trophies, season and achievement art), assigned
// with the scene, plus the lookups that pick one by a key, level, tier or
// rank. Registers itself as the StaticImages service when it starts.
// Sprites are engine asset Values; "none" is a null Value.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Value.h"
#include "records/progress/AchievementGroup.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

// Single sprites: X(Property, field). Each property returns its field.
#define DICE_STATIC_SPRITES(X)                                                                          \
    X(Robot, _robot) X(Coach, _coach) X(LadyTumblewick, _ladyTumblewick)                               \
    X(AlternateProfilePictureSprite, _alternateProfilePictureSprite) X(UnkownUserGreen, _uknownUserGreen) \
    X(MysteryVanityDiceSprite, _mysteryVanityDiceSprite)                                               \
    X(DefaultVanityDiceSprite, _defaultVanityDiceSprite) X(DefaultVanityFrameSprite, _defaultVanityFrameSprite) \
    X(DefaultRankIconSprite, _defaultRankIconSprite) X(DefaultBackArrowSprite, _defaultBackArrowSprite)   \
    X(DefaultInfoIconSprite, _defaultInfoIconSprite)                                                   \
    X(DefaultHeaderBackgroundSprite, _defaultHeaderBackgroundSprite)                                   \
    X(LoadingSpinnerSprite, _loadingSpinnerSprite) X(DefaultDieSprite, _defaultDieSprite)              \
    X(DiamondsImageSprite, _diamondsImageSprite) X(DiamondsImageDarkSprite, _diamondsImageDarkSprite)   \
    X(DiamondsLargeImageSprite, _diamondsLargeImageSprite)                                             \
    X(BonusRollsImageSprite, _bonusRollsImageSprite) X(BonusRollsImageDarkSprite, _bonusRollsImageDarkSprite) \
    X(BonusRollsLargeImageSprite, _bonusRollsLargeImageSprite)                                         \
    X(XPBannerSprite, _XPBannerSprite) X(XPBannerLargeSprite, _XPBannerLargeSprite)                    \
    X(ScratcherSprite, _scratcherSprite) X(ScratchersV2SmallSprite, _scratchersV2SmallSprite)           \
    X(ScratchersV2MediumSprite, _scratchersV2MediumSprite) X(ScratchersV2LargeSprite, _scratchersV2LargeSprite) \
    X(OnesCellIcon, _onesCellIcon) X(TwosCellIcon, _twosCellIcon) X(ThreesCellIcon, _threesCellIcon)   \
    X(FoursCellIcon, _foursCellIcon) X(FivesCellIcon, _fivesCellIcon) X(SixesCellIcon, _sixesCellIcon) \
    X(ThreeOfAKindCellIcon, _threeOfAKindCellIcon) X(FourOfAKindCellIcon, _fourOfAKindCellIcon)        \
    X(FullHouseCellIcon, _fullHouseCellIcon) X(SmallStraightCellIcon, _smallStraightCellIcon)          \
    X(LargeStraightCellIcon, _largeStraightCellIcon) X(VuzezuvCellIcon, _vuzezuvCellIcon)              \
    X(ChanceCellIcon, _chanceCellIcon) X(DefaultHeaderImage, _defaultHeaderImage)                      \
    X(TournamentAvatarImage, _tournamentAvatarImage) X(DefaultCellOutlineFrame, _defaultCellOutlineFrame) \
    X(EmptyDiceSkin, _emptyDiceSkin) X(DefaultTurnSlider, _defaultTurnSlider)                          \
    X(RollThreeTimesPromptImage, _rollThreeTimesPromptImage) X(HoldYourDicePromptImage, _holdYourDicePromptImage) \
    X(DefaultDMSMasterBackgroundSprite, _defaultDMSMasterBackgroundSprite)                             \
    X(DefaultDMSTierHeaderChevronSprite, _defaultDMSTierHeaderChevronSprite)                           \
    X(DefaultDMSHighestReachedBannerSprite, _defaultDMSHighestReachedBannerSprite)                     \
    X(DefaultDMSWinStreakBannerSprite, _defaultDMSWinStreakBannerSprite)                               \
    X(DefaultAvatarSlotImageSprite, _defaultAvatarSlotImageSprite)                                     \
    X(DefaultAvatarSlotCompletedImageSprite, _defaultAvatarSlotCompletedImageSprite)                   \
    X(DefaultChallengeButtonSprite, _defaultChallengeButtonSprite)                                     \
    X(PVPBronzeTrophySprite, _pVPBronzeTrophySprite) X(PVPSilverTrophySprite, _pVPSilverTrophySprite)   \
    X(PVPGoldTrophySprite, _pVPGoldTrophySprite) X(DefaultBronzeTrophySprite, _defaultBronzeTrophySprite) \
    X(DefaultSilverTrophySprite, _defaultSilverTrophySprite) X(DefaultGoldTrophySprite, _defaultGoldTrophySprite) \
    X(DefaultFastPlayIconSprite, _defaultFastPlayIconSprite)                                           \
    X(DefaultFastPlayBronzeIconSprite, _defaultFastPlayBronzeIconSprite)                               \
    X(DefaultFastPlaySilverIconSprite, _defaultFastPlaySilverIconSprite)                               \
    X(DefaultFastPlayGoldIconSprite, _defaultFastPlayGoldIconSprite)                                   \
    X(DefaultTournamentIconSprite, _defaultTournamentIconSprite)                                       \
    X(DefaultPremiumTournamentIconSprite, _defaultPremiumTournamentIconSprite)                         \
    X(DefaultTournamentDeatilBronzeSprite, _tournamentDetailBronzeSprite)                              \
    X(DefaultTournamentDeatilSilverSprite, _tournamentDetailSilverSprite)                              \
    X(DefaultTournamentDeatilGoldSprite, _tournamentDetailGoldSprite)                                  \
    X(DefaultCustomerServiceIconSprite, _defaultCustomerServiceIconSprite)                             \
    X(DailyAwardCellIconSprite, _dailyAwardCellIconSprite) X(SpecialEventIconSprite, _specialEventIconSprite) \
    X(TreeClimbGameCellIconSprite, _treeClimbGameCellIconSprite)                                       \
    X(RivalryTrackTiedSprite, _rivalryTrackTiedSprite)                                                 \
    X(SeasonMasterTierIconSprite, _seasonMasterTierIconSprite)

// Achievement pairs: X(Unclaimed property, unclaimed field, Claimed property, claimed field).
#define DICE_ACHIEVEMENT_SPRITES(X)                                                                      \
    X(DailyGoalAchievementSprite, _dailyGoalAchievementSprite, ClaimedDailyGoalAchievementSprite,        \
      _claimedDailyGoalAchievementSprite)                                                               \
    X(VavaRarudaZizovaziAchievementSprite, _vavaRarudaZizovaziAchievementSprite,                         \
      ClaimedVavaRarudaZizovaziAchievementSprite, _claimedVavaRarudaZizovaziAchievementSprite)          \
    X(TotalScoreAchievementSprite, _totalScoreAchievementSprite, ClaimedTotalScoreAchievementSprite,     \
      _claimedTotalScoreAchievementSprite)                                                              \
    X(BasicMasteryAchievementSprite, _basicMasteryAchievementSprite, ClaimedBasicMasteryAchievementSprite, \
      _claimedBasicMasteryAchievementSprite)                                                            \
    X(PreciseScoreAchievementSprite, _preciseScoreAchievementSprite, ClaimedPreciseScoreAchievementSprite, \
      _claimedPreciseScoreAchievementSprite)                                                            \
    X(FourOfKindAchievementSprite, _fourOfKindAchievementSprite, ClaimedFourOfKindAchievementSprite,     \
      _claimedFourOfKindAchievementSprite)                                                              \
    X(LowerSectionAchievementSprite, _lowerSectionAchievementSprite, ClaimedLowerSectionAchievementSprite, \
      _claimedLowerSectionAchievementSprite)                                                            \
    X(ThreeOfKindAchievementSprite, _threeOfKindAchievementSprite, ClaimedThreeOfKindAchievementSprite,  \
      _claimedThreeOfKindAchievementSprite)                                                             \
    X(TournamentAchievementSprite, _tournamentAchievementSprite, ClaimedTournamentAchievementSprite,     \
      _claimedTournamentAchievementSprite)                                                              \
    X(TrickPlayAchievementSprite, _trickPlayAchievementSprite, ClaimedTrickPlayAchievementSprite,        \
      _claimedTrickPlayAchievementSprite)                                                               \
    X(UpperSectionAchievementSprite, _upperSectionAchievementSprite, ClaimedUpperSectionAchievementSprite, \
      _claimedUpperSectionAchievementSprite)                                                            \
    X(WinnerAchievementSprite, _winnerAchievementSprite, ClaimedWinnerAchievementSprite,                 \
      _claimedWinnerAchievementSprite)                                                                  \
    X(WeeklyChallengeAchievementSprite, _weeklyChallengeAchievementSprite,                               \
      ClaimedWeeklyChallengeAchievementSprite, _claimedWeeklyChallengeAchievementSprite)                \
    X(PvpWageringAchievementSprite, _PvpWageringAchievementSprite, ClaimedPvpWageringAchievementSprite,  \
      _claimedPvpWageringAchievementSprite)                                                             \
    X(MazeAchievementSprite, _mazeAchievementSprite, ClaimedMazeAchievementSprite, _claimedMazeAchievementSprite) \
    X(ScratchersV2AchievementSprite, _scratchersV2AchievementSprite, ClaimedScratchersV2AchievementSprite, \
      _claimedScratchersV2AchievementSprite)                                                            \
    X(SpecialEventsAchievementSprite, _specialEventsAchievementSprite, ClaimedSpecialEventsAchievementSprite, \
      _claimedSpecialEventsAchievementSprite)

// Sprite arrays: X(Property, field, slots when created).
#define DICE_STATIC_SPRITE_ARRAYS(X)                                                           \
    X(DefaultProfilePictureSprites, _defaultProfilePictureSprite, 12)                          \
    X(LevelBadgesIconsSprites, _levelBadgesIconsSprite, 21)                                    \
    X(LeaderboardTopFiveRankSprites, _leaderboardTopFiveRankSprite, 5)                         \
    X(TournamentPrizeTierSprites, _tournamentPrizeTierSprite, 5)                               \
    X(SeasonTier0IconsSprites, _seasonTier0IconsSprite, 6)                                     \
    X(SeasonTier1IconsSprites, _seasonTier1IconsSprite, 6)                                     \
    X(SeasonTier2IconsSprites, _seasonTier2IconsSprite, 6)                                     \
    X(SeasonTier3IconsSprites, _seasonTier3IconsSprite, 6)                                     \
    X(DmsChestsSprites, _dmsChestsSprite, 0)                                                   \
    X(DefaultDiceSkinSprite, _defaultDiceSkinSprite, 0)                                        \
    X(GameBoardsCellIcons, _gameBoardsCellIcons, 0)

// The generated getters return references into this object. They stay valid only while it lives,
// and they show any later reassignment of the field. The lookups return a Value of their own
// instead. A reference to one element of an array also ends when that vector is resized or
// replaced.
class StaticImages : public Engine::Component {
    ENGINE_CLASS(StaticImages, Engine::Component)
public:
    using Sprite = Engine::Value;
    using Sprites = std::vector<Engine::Value>;
    // Describes no members to the class builder, so a new row in the sprite lists needs no change
    // here. ForEachSlot is the route that exposes the slots by name.
    static void Describe(Engine::ClassBuilder<StaticImages>&) {}

    // --- Settings (assigned with the scene) ---------------------------------
#define DICE_SPRITE_FIELD(Property, field) Sprite field;
// One pair row gives two fields side by side: the DailyGoalAchievementSprite row becomes
// _dailyGoalAchievementSprite and _claimedDailyGoalAchievementSprite. The property names go unused
// in this expansion, but the macro must still accept them because every row of that list passes
// four arguments.
#define DICE_PAIR_FIELDS(Property, field, ClaimedProperty, claimedField) Sprite field; Sprite claimedField;
// The parentheses pick the vector's size constructor: 12 gives twelve default-built Values and 0
// gives an empty vector. Braces could be read as a list holding one element instead. The "=
// Sprites(slots)" form is needed because a member initialiser cannot be written as plain
// parentheses after the name.
#define DICE_ARRAY_FIELD(Property, field, slots) Sprites field = Sprites(slots);
    // The fields are public, so wiring can assign them directly. The expansions must come before
    // the #undef lines below, and the three helper macros exist only for this block.
    DICE_STATIC_SPRITES(DICE_SPRITE_FIELD)
    DICE_ACHIEVEMENT_SPRITES(DICE_PAIR_FIELDS)
    DICE_STATIC_SPRITE_ARRAYS(DICE_ARRAY_FIELD)
#undef DICE_SPRITE_FIELD
#undef DICE_PAIR_FIELDS
#undef DICE_ARRAY_FIELD
    int NumLevelsPerTier = 10;
    // The badge title colours have no initialiser here and start as whatever Engine::Color builds
    // by default. No plain getter is declared for these three, while GetBadgeTitleColorForLevel
    // answers with a colour for a level.
    Engine::Color _bronzeBadgeTitleColor;
    Engine::Color _silverBadgeTitleColor;
    Engine::Color _amethystBadgeTitleColor;
    // Has a handwritten getter, ClaimedRewardTintColor, because the macro lists only produce
    // Sprite and Sprites members.
    Engine::Color _claimedRewardTintColor;

    // --- Plain properties ----------------------------------------------------
#define DICE_SPRITE_PROPERTY(Property, field) const Sprite& Property() const { return field; }
// A pair row yields two independent getters, and neither looks at whether anything has been
// claimed. Code that holds an achievement group and a claimed flag can call AchievementImageSprite
// rather than choose between the two itself.
#define DICE_PAIR_PROPERTIES(Property, field, ClaimedProperty, claimedField) \
    const Sprite& Property() const { return field; }                          \
    const Sprite& ClaimedProperty() const { return claimedField; }
// Hands out the whole vector by const reference, without a copy. The slots figure is only the
// starting length and the field can be reassigned, so take bounds from size(). An array created
// with 0 slots, such as _dmsChestsSprite, is empty until it is filled, and even element 0 needs a
// check first.
#define DICE_ARRAY_PROPERTY(Property, field, slots) const Sprites& Property() const { return field; }
    // Property and field names do not always match: UnkownUserGreen returns _uknownUserGreen, and
    // DefaultTournamentDeatilGoldSprite returns _tournamentDetailGoldSprite. Callers need the
    // first spelling and by-name wiring needs the second, so renaming a field also changes the
    // slot name that the wiring must use. DefaultDiceSkinSprite sits in the array list and
    // therefore returns a vector despite its singular name.
    DICE_STATIC_SPRITES(DICE_SPRITE_PROPERTY)
    DICE_ACHIEVEMENT_SPRITES(DICE_PAIR_PROPERTIES)
    DICE_STATIC_SPRITE_ARRAYS(DICE_ARRAY_PROPERTY)
#undef DICE_SPRITE_PROPERTY
#undef DICE_PAIR_PROPERTIES
#undef DICE_ARRAY_PROPERTY
    const Engine::Color& ClaimedRewardTintColor() const { return _claimedRewardTintColor; }

    // Every sprite slot by its field name, arrays slot by slot ("_robot",
    // "_seasonTier0IconsSprite[3]"): for the wiring that fills them.
    void ForEachSlot(const std::function<void(const std::string& name, Sprite& slot)>& visit);

    // --- Lookups ---------------------------------------------------------------
    Sprite CommodityImageSprite(const std::string* commodityKey, bool isLarge, bool isDark) const;
    // Lets callers pass a literal or a string_view. A plain nullptr still selects the pointer
    // overload above, which is the one that can express "no key"; an empty view arrives there as a
    // pointer to an empty string, not as null.
    Sprite CommodityImageSprite(std::string_view commodityKey, bool isLarge, bool isDark) const {
        const std::string key(commodityKey);
        // The address of a local is enough here because key outlives the call and the result comes
        // back by value.
        return CommodityImageSprite(&key, isLarge, isDark);
    }
    // The argument type alone selects the overload: an int goes by user id, a UTF-16 view or a
    // UTF-8 string goes by name. A numeric id held as text would therefore be treated as a name.
    Sprite GetDefaultProfilePicture(int userId) const;
    // By the first character's 16-bit code; null or empty: the first avatar.
    Sprite GetDefaultProfilePicture(std::u16string_view userName) const;
    // Takes UTF-8 bytes, while the overload above works on a 16-bit code. For a name that starts
    // outside ASCII the first byte is not the first character: "é" is the two bytes C3 A9 in UTF-8
    // but the single unit 00E9 in UTF-16.
    Sprite GetDefaultProfilePicture(const std::string& userNameUtf8) const;
    // Differs by one letter from DefaultProfilePictureSprites, which returns the whole array; this
    // one returns a single sprite.
    Sprite DefaultProfilePictureSprite() const;
    // Callers that leave out scope pass AchievementScope::Default. The compiler fills that in at
    // the call site, so changing the default here takes effect only in code that is rebuilt.
    Sprite AchievementImageSprite(AchievementGroup group, bool isClaimed,
                                  Duvevoze::Common::AchievementScope scope = Duvevoze::Common::AchievementScope::Default) const;
    // The season art lives in four separate arrays, for tiers 0 to 3, each created with six slots,
    // so created indices run from 0 to 5. SeasonMasterTierIconSprite is a single sprite outside
    // those arrays.
    Sprite GetSeasonIconSprite(int tier, int level) const;
    // Answers with an index rather than a sprite. _levelBadgesIconsSprite is created with 21
    // slots, so indices 0 to 20 exist unless the scene assigns an array of another length.
    // NumLevelsPerTier is a public setting that starts at 10, not a constant.
    int GetLevelBadgeImageIndexForLevel(int level) const;
    Sprite LevelBadgeImageSprite(int level) const;
    Engine::Color GetBadgeTitleColorForLevel(int level) const;
    // One sprite for one rank, whereas LeaderboardTopFiveRankSprites, with the final s, returns
    // the array of five.
    Sprite LeaderboardTopFiveRankSprite(int rank) const;
    // The array behind TournamentPrizeTierSprites starts with five slots, indices 0 to 4.
    Sprite TournamentLeaderboardPrizeTierSprite(int tier) const;
    // The chest array starts with no slots at all, so there is no chest art to return before the
    // scene has supplied some.
    Sprite GetDmsChestSprite(int rank) const;

protected:
    // An engine hook that callers do not invoke. The object registers itself as a service when it
    // starts, so code that runs earlier cannot count on finding it through the service.
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    // Returns a pointer, which unlike a reference can be null, so test it before indexing. It is
    // const because the const season lookup works on the arrays without changing them.
    const Sprites* SeasonTier(int tier) const;
    // Const so that the const lookups can report a problem too.
    void LogError(const std::string& text) const;
};

}  // namespace Zidavo::Client
