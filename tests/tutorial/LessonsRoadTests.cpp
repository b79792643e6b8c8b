// The lessons' road against the loopback server's lessons fake: the device's
// copy first, then the reply (saved and announced); a failed or unreadable
// reply keeps the lessons and the copy; two asks while a lesson shows present
// it once; a lesson without slides and the switch turned off present nothing.
#include <filesystem>
#include <unistd.h>

#include "devserver/FakeCodec.h"
#include "devserver/LessonsServerFake.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/config/ConfigManager.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/NetTestSupport.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/lessons/FtueMenuViewModel.h"

namespace {

using namespace TutorialTests;
using Dice::Testing::LessonsServerFake;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::SetRecordEncoderForTests;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::FtueLessonsResponse;
using Zidavo::Client::FtueManager;
using Zidavo::Client::FtueMenuViewModel;

// Builds its own world, stack and lesson screen on top of the loopback server's fixture, so the
// manager's requests, its stored copy and the screen it opens can be followed together. The
// property names the manager announces are collected in order, which lets a test see whether a
// reply was taken.
class LessonsRoadTest : public ServicesTests::LoopbackTest {
protected:
    LessonsServerFake lessonsFake;
    std::optional<Dice::Testing::ScriptedReply> scripted;  // instead of the fake's answer
    Engine::World world{DiceTests::QuietWorld()};
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    std::filesystem::path folder;
    FtueManager* lessons = nullptr;
    FtueMenuViewModel* screen = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    std::vector<std::string> announced;
    // Declared after the list it fills and the world it listens to, so it is destroyed before
    // either of them.
    Engine::Subscription onAnnounced;

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        // The handler looks at the members on each request, so a test can change the scripted
        // reply between two requests. That reply answers the lessons route alone; other routes
        // still reach the fake and then the server's default.
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (scripted && request.Route() == LessonsServerFake::Route) return *scripted;
            if (auto reply = lessonsFake.Handle(request)) return *reply;
            return Dice::Testing::LoopbackGameServer::DefaultReply(request);
        });
        auto serializer = std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>());
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(serializer);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        CommonServiceFactory::Register<Zidavo::Client::LocalDtos::IPlayerLevelSource>(level);
        // The process id and the test's name keep runs side by side out of each other's folder. It
        // is emptied first, because a copy left there earlier would spoil the checks that no file
        // was written.
        folder = std::filesystem::temp_directory_path() /
                 ("lessons-road-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        IOUtility::SetPaths(folder.string(), folder.string());
        // Comes after the paths are set, and uses the same serializer object that is registered as
        // the service.
        LocalStorage::Initialize(worker, serializer);
        stack = &world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        auto* views = &world.CreateObject("Views").AddComponent<KivoGUI::Views>();
        auto& object = world.CreateObject("FtueMenu");
        object.AddComponent<Engine::UI::RectTransform>();
        screen = &object.AddComponent<FtueMenuViewModel>();
        screen->OnLoaded();
        // The screen starts hidden, so a test that finds it on the stack knows that the manager
        // brought it there.
        object.SetActive(false);
        (void)views;
        // Added last, when the services, the storage, the stack and the screen are in place. The
        // listener is attached after it, so the list starts with what is announced from then on.
        lessons = &world.CreateObject("Lessons").AddComponent<FtueManager>();
        onAnnounced = lessons->ListenOnPropertyChanged([this](const std::string& name) { announced.push_back(name); });
    }
    void TearDown() override {
        // Pending writes must end before the folder is removed, or a late one could still be
        // working in it.
        LocalStorage::WaitForAllPendingWrites();
        LoopbackTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // Lessons are presented only with a config manager in the world; without one CheckFtue opens
    // nothing. Tests that expect the screen must call this first.
    void SwitchOn() { world.CreateObject("Config").AddComponent<Duvevoze::Client::Services::ConfigManager>(); }
    // Steps the world by one frame of 1/60 second before each look at the condition, so that
    // frames and network work move on together.
    bool Frames(const std::function<bool()>& done) {
        return Pump([&] {
            world.Step(1.0f / 60);
            return done();
        });
    }
    std::filesystem::path CopyFile() const { return folder / FtueManager::CachedLessonsFilename; }
    // True when no request is running and none is waiting. It is also true before a request has
    // been made, so a wait needs a second condition beside it.
    static bool Idle() { return NetworkService::RunningRequests() == 0 && NetworkService::PendingRequestCount() == 0; }
    static std::shared_ptr<FtueLessonsResponse> Only(std::shared_ptr<FtueLessonModel> lesson) {
        auto response = std::make_shared<FtueLessonsResponse>();
        response->Lessons = std::make_shared<RecordModel::ListOf<std::shared_ptr<FtueLessonModel>>>();
        response->Lessons->push_back(std::move(lesson));
        return response;
    }
};

TEST_F(LessonsRoadTest, TheDevicesCopyComesFirstThenTheReplyIsSavedAndAnnounced) {
    // The copy holds one lesson for Maze, a screen the fake's reply has nothing for, so the screen
    // that has lessons tells which source is in use. The write must be finished before the manager
    // is told to load.
    LocalStorage::SaveObjectAsync(CopyFile().string(), Only(Lesson("cached", ScreenTrigger::Maze)));
    LocalStorage::WaitForAllPendingWrites();
    lessons->LoadCachedLessons();
    // Waits for the copy's lesson to appear before waiting for the reply, which proves the order
    // and not just the end state.
    ASSERT_TRUE(Frames([&] { return !lessons->LessonsFor(ScreenTrigger::Maze).empty(); }));
    ASSERT_TRUE(Frames([&] { return !announced.empty() && announced.back() == "Lessons"; }));
    EXPECT_TRUE(lessons->LessonsFor(ScreenTrigger::Maze).empty()) << "the reply replaced the copy's lessons";
    EXPECT_EQ(lessons->LessonsFor(ScreenTrigger::MainMenu).size(), 1u);
    LocalStorage::WaitForAllPendingWrites();
    // Reads the file back from disk: three lessons are the fake's reply, where the copy saved at
    // the start had one.
    auto saved = LocalStorage::GetObject<FtueLessonsResponse>(CopyFile().string());
    ASSERT_TRUE(saved && saved->Lessons);
    EXPECT_EQ(saved->Lessons->size(), 3u);
}

// The reply is a function, so it is built when its row runs.
struct FailCase {
    const char* name;
    std::function<Dice::Testing::ScriptedReply()> reply;
};

// [dc:unreadable-lessons-kept]
TEST_F(LessonsRoadTest, AFailedOrUnreadableReplyKeepsTheLessonsAndTheirCopy) {
    // A trigger this client does not know: the last one's number, plus one, in the bytes.
    auto bytes = Dice::Testing::DataReply(Only(Lesson("future", ScreenTrigger::TournamentLeaderboard))).Body;
    bool patched = false;
    // Looks for 0x18, the protobuf key of a number in field 3, followed by 35, and raises that
    // number by one. Both 35 and 36 fit in a single byte, so no length around them changes and the
    // message stays well formed apart from the unknown value.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0x18 && bytes[i + 1] == 35) {
            bytes[i + 1] = 36;
            patched = true;
        }
    // If the last trigger's number moves away from 35, nothing is patched and the last row would
    // send a good reply. The test stops here instead.
    ASSERT_TRUE(patched);
    const FailCase cases[] = {
        {"no envelope", [] { return Dice::Testing::ScriptedReply::Empty(200); }},
        {"an error", [] { return Dice::Testing::ErrorReply(500, "down"); }},
        {"no data", [] { return Dice::Testing::DataReply<FtueLessonsResponse>(nullptr); }},
        {"trigger 36", [&] { return Dice::Testing::ScriptedReply::Envelope(bytes); }},
    };
    // Handing lessons over directly neither saves nor announces them, so any file or announcement
    // found below would have to come from the bad replies.
    lessons->HandleLessonsResponse(*Only(Lesson("held", ScreenTrigger::Maze)));
    for (const FailCase& c : cases) {
        scripted = c.reply();
        // The wait needs a request beyond this count as well as an idle network, because the
        // network is idle before the request goes out too.
        const auto before = server.Requests().size();
        lessons->UpdateLessons();
        ASSERT_TRUE(Frames([&] { return server.Requests().size() > before && Idle(); })) << c.name;
        EXPECT_EQ(lessons->LessonsFor(ScreenTrigger::Maze).size(), 1u) << c.name;
        EXPECT_TRUE(announced.empty()) << c.name;
        LocalStorage::WaitForAllPendingWrites();
        EXPECT_FALSE(std::filesystem::exists(CopyFile())) << c.name;
    }
}

// [dc:lesson-asked-twice]
TEST_F(LessonsRoadTest, TwoAsksWhileTheLessonShowsPresentItOnce) {
    SwitchOn();
    lessons->HandleLessonsResponse(*Only(Lesson("menu", ScreenTrigger::MainMenu)));
    lessons->CheckFtue(ScreenTrigger::MainMenu, false);
    // The further asks must come while the lesson is fully shown, so this waits for the screen to
    // be on top and its transition to be over.
    ASSERT_TRUE(Frames([&] { return stack->Current() == screen && !screen->IsTransitioning(); }));
    lessons->CheckFtue(ScreenTrigger::MainMenu, false);
    lessons->CheckFtue(ScreenTrigger::MainMenu, false);
    screen->CloseFtue();
    ASSERT_TRUE(Frames([&] { return !screen->GetGameObject().ActiveInHierarchy(); }));
    // Two seconds of frames after the screen has closed, enough for a waiting ask to open it again
    // if it were going to.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_NE(stack->Current(), screen) << "the asks made meanwhile found it complete";
    EXPECT_TRUE(lessons->CompletedLessons().count("menu"));
}

// [dc:lesson-without-slides]
TEST_F(LessonsRoadTest, ALessonWithoutSlidesAndTheSwitchOffPresentNothing) {
    lessons->HandleLessonsResponse(*Only(Lesson("menu", ScreenTrigger::MainMenu)));
    lessons->CheckFtue(ScreenTrigger::MainMenu, false);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_NE(stack->Current(), screen) << "no remote settings: switched off";
    // The lesson is held and still open, so it was the switch that kept the screen away and not a
    // completion.
    EXPECT_FALSE(lessons->IsLessonComplete(ScreenTrigger::MainMenu, false)) << "still answers";

    SwitchOn();
    // Replaces the lesson held above. If "menu" were still there, the ask below would present it
    // now that the switch is on.
    lessons->HandleLessonsResponse(*Only(Lesson("bare", ScreenTrigger::MainMenu, 1, 0, 30, -1)));
    lessons->CheckFtue(ScreenTrigger::MainMenu, false);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_NE(stack->Current(), screen);
    EXPECT_FALSE(lessons->CompletedLessons().count("bare"));
}

}  // namespace
