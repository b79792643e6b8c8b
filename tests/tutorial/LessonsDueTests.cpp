// Which first-time lesson is due for a screen: the player's level, the days
// since the install, completion and bypass, priorities, and the "complete
// everything" switch; and the install date kept from the first start.
#include <chrono>

#include "engine/PlayerPrefs.h"
#include "content/textures/TextureManager.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/TestFolder.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/lessons/FtueManager.h"

namespace {

using namespace TutorialTests;
using Zidavo::Client::FtueManager;

// Gives an install date as the ISO text the preferences hold. For 2 days the stamp is 48 hours and
// one minute old; the extra minute puts it past the full day instead of on its edge, so the day
// count does not hang on a few milliseconds.
std::string DaysAgo(int days) {
    const auto now = Duvevoze::Client::Services::NetworkService::ApproximateServerTime() - std::chrono::hours(24 * days) -
                     std::chrono::minutes(1);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return Duvevoze::Common::DateTime::FromUnixMilliseconds(ms).ToIsoString();
}

class LessonsDueTest : public TutorialTests::TutorialTest {
protected:
    // The date has to be in the preferences before the component is added, because a manager that
    // finds none writes its own. The world's object owns the returned manager, so the pointer is
    // good only until that object is destroyed.
    FtueManager* Manager(std::optional<int> installedDaysAgo = std::nullopt) {
        if (installedDaysAgo) world.GetPrefs().SetString(FtueManager::FirstRunDateKey, DaysAgo(*installedDaysAgo));
        return &world.CreateObject("Lessons").AddComponent<FtueManager>();
    }
    // Makes the list even for no lessons, so the manager gets an empty list and not a null one.
    static Duvevoze::Common::FtueLessonsResponse Response(std::vector<std::shared_ptr<FtueLessonModel>> lessons) {
        Duvevoze::Common::FtueLessonsResponse response;
        response.Lessons = std::make_shared<RecordModel::ListOf<std::shared_ptr<FtueLessonModel>>>();
        for (auto& lesson : lessons) response.Lessons->push_back(lesson);
        return response;
    }
};

// One row of the table: the player's level against the lesson's lowest level, the install's age
// against the lesson's last day, and whether the lesson should then be due. The name is printed
// when a row fails.
struct DueCase {
    const char* name;
    int level;
    int minLevel;
    int daysAgo;
    int maxDays;
    bool complete;
    bool bypass;
    bool due;
};

TEST_F(LessonsDueTest, ALessonIsDueByLevelDaysCompletionAndBypass) {
    // Both limits include their own value: level 3 meets 3 and day 1 meets 1, while level 2 misses
    // 3 and day 1 misses 0. Bypass lifts the completion rule but not the level rule, as the last
    // row shows. The rows share one lesson id, and those that complete it stand last, so no row
    // that needs it open runs after a completion.
    const DueCase cases[] = {
        {"level 2 under 3", 2, 3, 0, 5, false, false, false},
        {"level 3 at 3", 3, 3, 0, 5, false, false, true},
        {"day 0 against 0", 1, 0, 0, 0, false, false, true},
        {"day 1 against 0", 1, 0, 1, 0, false, false, false},
        {"day 2 against 1", 1, 0, 2, 1, false, false, false},
        {"day 1 against 1", 1, 0, 1, 1, false, false, true},
        {"complete", 1, 0, 0, 5, true, false, false},
        {"complete, bypassed", 1, 0, 0, 5, true, true, true},
        {"bypass keeps the level rule", 1, 3, 0, 5, true, true, false},
    };
    for (const DueCase& c : cases) {
        world.GetPrefs().DeleteKey(FtueManager::FirstRunDateKey);
        FtueManager* lessons = Manager(c.daysAgo);
        level->level = c.level;
        auto lesson = Lesson("a", ScreenTrigger::WeeklyChallengeLobby, 1, c.minLevel, c.maxDays);
        lessons->HandleLessonsResponse(Response({lesson}));
        if (c.complete) lessons->CompleteLesson(*lesson);
        EXPECT_EQ(lessons->GetIncompleteFtueLesson(ScreenTrigger::WeeklyChallengeLobby, c.bypass) != nullptr, c.due) << c.name;
        EXPECT_EQ(lessons->DaysSinceInstall(), c.daysAgo) << c.name;
        // Each row has its own manager. The old object is destroyed and the world stepped, so that
        // it is gone before the next row adds another.
        lessons->GetGameObject().Destroy();
        Step();
    }
}

TEST_F(LessonsDueTest, TheLowerPriorityComesFirstThenTheOther) {
    FtueManager* lessons = Manager();
    // The lesson with priority 5 is listed first, so taking the first of the reply would give the
    // wrong one; the smaller number has to win.
    lessons->HandleLessonsResponse(Response({Lesson("five", ScreenTrigger::MainMenu, 5), Lesson("two", ScreenTrigger::MainMenu, 2)}));
    auto first = lessons->GetIncompleteFtueLesson(ScreenTrigger::MainMenu, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, "two");
    lessons->CompleteLesson(*first);
    EXPECT_EQ(lessons->GetIncompleteFtueLesson(ScreenTrigger::MainMenu, false)->Id, "five");
}

TEST_F(LessonsDueTest, AScreenWithoutLessonsCountsAsComplete) {
    FtueManager* lessons = Manager();
    lessons->HandleLessonsResponse(Response({Lesson("menu", ScreenTrigger::MainMenu)}));
    // The only lesson held belongs to MainMenu, so Stats has nothing left to finish and counts as
    // complete. The MainMenu check shows that the answer is not simply true for every screen.
    EXPECT_TRUE(lessons->IsLessonComplete(ScreenTrigger::Stats, false));
    EXPECT_FALSE(lessons->IsLessonComplete(ScreenTrigger::MainMenu, false));
}

TEST_F(LessonsDueTest, AfterCompletingEverythingALaterLessonIsCompletedAtItsFirstAsk) {
    FtueManager* lessons = Manager();
    lessons->HandleLessonsResponse(Response({Lesson("old", ScreenTrigger::MainMenu)}));
    // Completes the lessons held now and also leaves a switch on for those that arrive afterwards.
    lessons->SetAllComplete();
    EXPECT_TRUE(lessons->CompletedLessons().count("old"));
    lessons->HandleLessonsResponse(Response({Lesson("later", ScreenTrigger::TournamentLobby)}));
    // The arrival of a lesson does not complete it. The ask below does: it returns null and puts
    // the id in the completed set.
    EXPECT_FALSE(lessons->CompletedLessons().count("later"));
    EXPECT_EQ(lessons->GetIncompleteFtueLesson(ScreenTrigger::TournamentLobby, false), nullptr);
    EXPECT_TRUE(lessons->CompletedLessons().count("later")) << "completed (and saved) instead of shown";
    // Empties the set and turns the switch off as well. If the switch stayed on, the next ask
    // would complete the lesson again instead of returning it.
    lessons->ClearCompletedFtueLessons();
    EXPECT_TRUE(lessons->CompletedLessons().empty());
    EXPECT_NE(lessons->GetIncompleteFtueLesson(ScreenTrigger::TournamentLobby, false), nullptr);
}

// [dc:lesson-without-slides]
TEST_F(LessonsDueTest, ALessonWithoutSlidesIsNeitherDueNorCompleted) {
    FtueManager* lessons = Manager();
    lessons->HandleLessonsResponse(Response({Lesson("bare", ScreenTrigger::MainMenu, 1, 0, 30, -1)}));
    EXPECT_EQ(lessons->GetIncompleteFtueLesson(ScreenTrigger::MainMenu, false), nullptr);
    // With the switch on, an ask completes a lesson that would be due. This one has no slides and
    // is never due, so even now its id must stay out of the set.
    lessons->SetAllComplete();
    EXPECT_EQ(lessons->GetIncompleteFtueLesson(ScreenTrigger::MainMenu, false), nullptr);
    EXPECT_EQ(lessons->CompletedLessons().count("bare"), 0u) << "nothing to show, nothing completed";
}

// The reply's picture prefetch asks for the pictures of the slides that name
// one, and none for an empty or absent address, which the texture manager
// would only refuse with an error. [dc:lesson-prefetch-empty-url]
TEST_F(LessonsDueTest, ThePicturePrefetchAsksNothingForASlideWithoutAnAddress) {
    DiceTests::TestFolder folder;
    const auto& dir = folder.Create("lessons-prefetch");
    // The paths are set before the texture manager and the lesson manager exist, so both start
    // with the test's own folder.
    Duvevoze::Client::Services::IOUtility::SetPaths(dir.string(), dir.string());
    auto& textures = world.CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
    FtueManager* lessons = Manager();
    // Counts the refusals over the whole error log, which is not cleared in between, so the second
    // count includes the first. It depends on the wording of the texture manager's message.
    const auto refusals = [this] {
        int count = 0;
        for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Error))
            if (line.text.find("empty Url") != std::string::npos) ++count;
        return count;
    };
    auto lesson = Lesson("pictures", ScreenTrigger::MainMenu, 1, 0, 30, 2);
    (*lesson->Slides)[1]->ImageUrl = std::nullopt;
    // Covers both forms of a missing address: the first slide keeps the fixture's empty string and
    // the second has no value at all. The assertion stops the test if the fixture begins to give
    // slides a real address.
    ASSERT_EQ((*lesson->Slides)[0]->ImageUrl, std::optional<std::string>(""));
    lessons->HandleLessonsResponse(Response({lesson}));
    Step(2);
    EXPECT_EQ(refusals(), 0);
    // The control: one empty address asked for on purpose must raise the count to 1. If the
    // message were worded differently the zero above would prove nothing, and this check would
    // fail.
    textures.GetSpriteAsync("", [](Zidavo::Client::TextureManager::Sprite) {});
    Step(2);
    EXPECT_EQ(refusals(), 1) << "what an empty address would have given";
}

// The first start's date stays: the days count from the install. [dc:first-run-date-kept]
TEST_F(LessonsDueTest, TheInstallDateIsWrittenOnceAndKept) {
    // No date is stored beforehand, so the text read next is what the manager wrote itself.
    FtueManager* first = Manager();
    const std::string written = world.GetPrefs().GetString(FtueManager::FirstRunDateKey);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(first->DaysSinceInstall(), 0);
    first->GetGameObject().Destroy();
    Step();
    // Moves the stored date back two days, so that keeping it can be told from writing it again: a
    // manager that wrote today's date would answer 0 days and change the text.
    world.GetPrefs().SetString(FtueManager::FirstRunDateKey, DaysAgo(2));
    const std::string twoDaysAgo = world.GetPrefs().GetString(FtueManager::FirstRunDateKey);
    FtueManager* later = Manager();
    EXPECT_EQ(later->DaysSinceInstall(), 2);
    EXPECT_EQ(world.GetPrefs().GetString(FtueManager::FirstRunDateKey), twoDaysAgo);
}

TEST_F(LessonsDueTest, TheCompletedSetsFileIsOneFieldPerIdAndReadsBack) {
    const auto bytes = FtueManager::EncodeCompleted({"a", "bc"});
    // Each id is written as the byte 0x0a, its length and its characters, so "a" takes 3 bytes and
    // "bc" takes 4. In protobuf terms 0x0a is the key of field 1 with a length in front.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x0a, 1, 'a', 0x0a, 2, 'b', 'c'}));
    EXPECT_EQ(FtueManager::DecodeCompleted(bytes), (std::set<std::string>{"a", "bc"}));
    // No bytes at all is a valid empty set, which is a different answer from the nullopt an
    // unreadable file gives.
    EXPECT_EQ(FtueManager::DecodeCompleted({}), std::set<std::string>{});
    // The length promises 9 bytes and only one follows. The whole file is then refused, and no
    // partial set is returned.
    EXPECT_EQ(FtueManager::DecodeCompleted({0x0a, 9, 'x'}), std::nullopt) << "a cut file reads as none";
}

}  // namespace
