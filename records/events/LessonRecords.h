#pragma once
// First-time-user lessons with their slides, and the screens that can start them.

#include <string_view>

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The screen whose opening can start a lesson.
DICE_ENUM(ScreenTrigger, int32_t,
    (MainMenu, 0), (EventsHub, 1), (Achievements, 2), (DMSHub, 3), (Store, 4), (PvPGameboard, 5),
    (TournamentGameboard, 6), (SitNGoGameboard, 7), (RankedPlayGameboard, 8), (DMSGameboard, 9),
    (CommunityEvent, 10), (Scratchers, 11), (VanityFrames, 12), (VanityDice, 13), (NewGameScreen, 14),
    (RankedPlayHub, 15), (DoOver, 16), (Stats, 17), (TournamentLobby, 18), (DMSLobby, 19),
    (WeeklyChallengeLobby, 20), (WeeklyChallengeMenuButton, 21), (TreeClimbLobby, 22), (PvpWagering, 23),
    (TreeClimbLobbyV2, 24), (Maze, 25), (ScratchersV2MainMenu, 26), (ScratchersV2, 27), (MazeShards, 28),
    (DMCAlbum, 29), (DMCScratcher, 30), (Rewards, 31), (ScratchersStore, 32), (Gacha, 33),
    (DMSLeaderboard, 34), (TournamentLeaderboard, 35))

// One slide of a first-time-user lesson.
struct FtueLessonSlideModel : RecordOf<FtueLessonSlideModel> {
    // The slide's id.
    Text Id;
    // Position in the lesson.
    int32_t Sequence = 0;
    // Title.
    Text Title;
    // Text.
    Text Body;
    // Address of its image.
    Text ImageUrl;
    // Deep link of its action, or absent.
    Text ActionUrl;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Sequence, 2),
            DICE_FIELD(Title, 3),
            DICE_FIELD(Body, 4),
            DICE_FIELD(ImageUrl, 5),
            DICE_FIELD(ActionUrl, 6),
        };
    }
};

// One first-time-user lesson: slides shown the first time a player reaches a screen. Among the
// lessons of one screen, lower Priority values come first.
struct FtueLessonModel : RecordOf<FtueLessonModel> {
    // The lesson's id; the tutorial subsystem records completion under it.
    Text Id;
    // Display name.
    Text Name;
    // The screen that triggers the lesson.
    ::Duvevoze::Common::ScreenTrigger ScreenTrigger{};
    // Order among the lessons of the same screen; lower values come first.
    int32_t Priority = 0;
    // The lesson is offered only to players of at least this level.
    int32_t MinPlayerLevel = 0;
    // The lesson is offered only while the days since installation are at most this many.
    int32_t MaxDaysSinceInstall = 0;
    // Address of its intro image.
    Text IntroImageUrl;
    // Lowest client version that shows it, as version text.
    Text MinClientVersion;
    // The slides, in sequence.
    List<Ptr<FtueLessonSlideModel>> Slides;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(ScreenTrigger, 3),
            DICE_FIELD(Priority, 4),
            DICE_FIELD(MinPlayerLevel, 5),
            DICE_FIELD(MaxDaysSinceInstall, 6),
            DICE_FIELD(IntroImageUrl, 7),
            DICE_FIELD(MinClientVersion, 8),
            DICE_FIELD(Slides, 9),
        };
    }
};

// The lessons as the server returns them (kept on the device by the tutorial feature).
struct FtueLessonsResponse : RecordOf<FtueLessonsResponse> {
    // The lessons.
    List<Ptr<FtueLessonModel>> Lessons;

    // The device's copy, read at start-up: the lessons as the root.
    static constexpr std::string_view StorageFileName = "FtueLessons-v3.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Lessons, 1),
        };
    }
};

}  // namespace Duvevoze::Common
