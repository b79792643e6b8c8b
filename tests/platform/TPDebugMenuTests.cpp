// The platform's debug menu (development builds only): opened by a gesture
// seen at 5-second checks of game time, rows at fixed places, the device
// token shown by its last four characters, buttons that never take the app
// down.
#include <gtest/gtest.h>

#include "dice/BuildSettings.h"
#include "platform/talvion/TPDebugMenu.h"

#if !DICE_IS_RELEASE_BUILD

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/talvion/NativeServices.h"
#include "tests/platform/PlatformServicesFixture.h"
#include "tests/support/QuietWorld.h"

namespace Talvion::Testing {
namespace {

// Opens the menu by holding a key or touches while frames are stepped, then reads its rows and
// presses its buttons by name. The helpers look rows up by object name and read their text and
// position, so names and coordinates are part of what is checked. Time here is game time counted
// in frames of 1/60 s, and the fixture spends the first check, so each test counts from there.
// What a button did is read from the native bridge's calls, the console and the tracked events.
constexpr const char* TPDebugMenuTokenValue = "a1b2c3d4e5f6wxyz";

class TPDebugMenuTest : public PlatformServicesTest {
protected:
    TPDebugMenuTest() {
        world.GetScreen().SetSize(1000, 2000);
        platform = &Start();
        platform->ReceiveDeviceToken(TPDebugMenuTokenValue);
        menu = &world.CreateObject("TPDebugMenu").AddComponent<TPDebugMenu>();
        // With this check used up, a gesture made in a test has to wait for the next one, five
        // seconds of game time later.
        Step();  // the first check: nothing held
    }
    void Step(int frames = 1) {
        DiceTests::StepFrames(world, frames);
    }
    // Looks exactly two levels down, from menu to panel to row. A closed menu has no children, so
    // the result is then null.
    Engine::GameObject* Row(const std::string& name) {
        for (Engine::GameObject* panel : menu->GetGameObject().Children())
            for (Engine::GameObject* row : panel->Children())
                if (row->Name() == name) return row;
        return nullptr;
    }
    // Takes the row's own text first and otherwise that of the first child that has one, which
    // covers plain lines as well as buttons with a label. The bracketed results make a missing row
    // fail a comparison readably where a null pointer would end the run.
    std::string TextOf(const std::string& name) {
        Engine::GameObject* row = Row(name);
        if (!row) return "(none)";
        if (auto* text = row->GetComponent<Engine::UI::Text>()) return text->GetText();
        for (Engine::GameObject* child : row->Children())
            if (auto* text = child->GetComponent<Engine::UI::Text>()) return text->GetText();
        return "(no text)";
    }
    // Rows lie below their anchor at negative y, so the sign is turned: -40 reads as 40. Like
    // LeftOf, it needs a row that exists.
    float TopOf(const std::string& name) { return -Row(name)->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y; }
    float LeftOf(const std::string& name) { return Row(name)->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x; }

    TalvionPlatform* platform = nullptr;
    TPDebugMenu* menu = nullptr;
};

TEST_F(TPDebugMenuTest, HoldingDBetweenChecksOpensTheMenuAtTheNextCheck) {
    Step(60);  // one second after the first check
    world.GetInput().SetKey(Engine::KeyCode::D, true);
    int frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the menu stays closed, and the
    // assertion after it reports that.
    while (!menu->IsOpen() && frames < 600) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(menu->IsOpen());
    // Seen at the check 5 s after the first: about 4 s after the key went down.
    EXPECT_GE(frames, 4 * 60 - 2);
    // Sums of 1/60 s do not land on five seconds exactly, so 240 frames are allowed two either
    // way.
    EXPECT_LE(frames, 4 * 60 + 2);
    EXPECT_EQ(menu->GetComponent<Engine::UI::Canvas>()->GetRenderMode(), Engine::UI::RenderMode::ScreenSpaceOverlay);
}

TEST_F(TPDebugMenuTest, FourFingersOpenItAndThreeDoNot) {
    world.GetInput().SetTouches({{0, {1, 1}}, {1, {2, 2}}, {2, {3, 3}}});
    // Six seconds are longer than the time between two checks, so at least one check sees the
    // three fingers.
    Step(6 * 60);
    EXPECT_FALSE(menu->IsOpen());
    world.GetInput().SetTouches({{0, {1, 1}}, {1, {2, 2}}, {2, {3, 3}}, {3, {4, 4}}});
    Step(5 * 60 + 2);
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(TPDebugMenuTest, RowsSitAtTheSamePlacesAfterACloseAndAReopen) {
    world.GetInput().SetKey(Engine::KeyCode::D, true);
    Step(5 * 60 + 2);
    ASSERT_TRUE(menu->IsOpen());
    // The second round reads the menu that opened again after the first close, so a row position
    // left over from the first layout would show up here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(TextOf("HeadingText"), "<b>Talvion SDK Debug Menu</b>");
        EXPECT_EQ(TextOf("VersionText"), "Version: 2.11.0");
        EXPECT_EQ(TextOf("DeviceTokenText"), "Device token: ...wxyz");
        // Lines are 30 apart, and the three buttons share the line at 100 with their left edges
        // 210 apart.
        EXPECT_EQ(TopOf("HeadingText"), 10);
        EXPECT_EQ(TopOf("VersionText"), 40);
        EXPECT_EQ(TopOf("DeviceTokenText"), 70);
        for (const char* button : {TPDebugMenu::BTN_ENGINE_CRASH, TPDebugMenu::BTN_NATIVE_CRASH, TPDebugMenu::BTN_LOCAL_NOTIF})
            EXPECT_EQ(TopOf(button), 100) << button;
        EXPECT_EQ(LeftOf(TPDebugMenu::BTN_NATIVE_CRASH), 220);
        EXPECT_EQ(LeftOf(TPDebugMenu::BTN_LOCAL_NOTIF), 430);
        EXPECT_EQ(TextOf(TPDebugMenu::BTN_CLOSE), "X");
        EXPECT_EQ(TextOf(TPDebugMenu::BTN_NATIVE_CRASH), "Force Native Crash");
        EXPECT_EQ(menu->YPosition(), 100);
        // The whole token appears nowhere.
        for (auto* text : world.FindObjectsOfType<Engine::UI::Text>())
            EXPECT_EQ(text->GetText().find(TPDebugMenuTokenValue), std::string::npos);

        menu->OnBtnTrigger(TPDebugMenu::BTN_CLOSE);
        // The close begins a new check while D is still held, so the menu may be open again by
        // now. Open means laid out down to 100, closed means back at the starting 10.
        EXPECT_EQ(menu->YPosition(), menu->IsOpen() ? 100 : 10);
        Step();
    }
    // D is still held: the close's new check opened it again at once.
    EXPECT_TRUE(menu->IsOpen());
    // The step must come before the close: the key would otherwise still count as held and the
    // menu would open again.
    world.GetInput().SetKey(Engine::KeyCode::D, false);
    Step();  // released from the next frame on
    menu->OnBtnTrigger(TPDebugMenu::BTN_CLOSE);
    Step();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(menu->YPosition(), 10);
    EXPECT_TRUE(menu->GetGameObject().Children().empty());
}

TEST_F(TPDebugMenuTest, ButtonsExerciseTheReportersAndNeverThrow) {
    auto& bridge = world.GetNativeBridge();
    // From here on the menu is closed throughout: OnBtnTrigger works by name and needs no row on
    // the screen.
    bridge.Answer(ErrorReporterManager::ApplicationClass, "causeAndroidOutOfRangeException", Engine::Value());
    menu->OnBtnTrigger(TPDebugMenu::BTN_NATIVE_CRASH);
    EXPECT_EQ(bridge.Calls().back().method, "causeAndroidOutOfRangeException");
    // The same call now fails, and the failure has to end as an error line and not leave
    // OnBtnTrigger.
    bridge.Fail(ErrorReporterManager::ApplicationClass, "causeAndroidOutOfRangeException", "native crash");
    EXPECT_NO_THROW(menu->OnBtnTrigger(TPDebugMenu::BTN_NATIVE_CRASH));
    EXPECT_TRUE(Logged(Engine::LogChannel::Error, "Unhandled exception: "));

    // Emptied so that the error found next comes from this button and not from the native failure
    // before it.
    world.GetConsole().Clear();
    EXPECT_NO_THROW(menu->OnBtnTrigger(TPDebugMenu::BTN_ENGINE_CRASH));
    EXPECT_TRUE(Logged(Engine::LogChannel::Error, "Unhandled exception: Forced engine exception from the debug menu"));

    bridge.Answer(NativeServicesAndroid::SupportClass, "scheduleLocalPushNotification", true);
    menu->OnBtnTrigger(TPDebugMenu::BTN_LOCAL_NOTIF);
    const auto& scheduled = bridge.Calls().back();
    EXPECT_EQ(scheduled.method, "scheduleLocalPushNotification");
    EXPECT_EQ(scheduled.arguments, (std::vector<Engine::Value>{"Local notif from Talvion Debug Menu", 5}));
    ASSERT_FALSE(tracking->Events.empty());
    EXPECT_EQ(tracking->Events.back().Name, "sys.notification_scheduled");

    // Counts are taken first because a null or unknown name has to leave no trace: no bridge call,
    // no tracked event, no opened menu.
    const std::size_t calls = bridge.Calls().size();
    const std::size_t tracked = tracking->Events.size();
    menu->OnBtnTrigger(nullptr);
    menu->OnBtnTrigger("Nothing");
    EXPECT_EQ(bridge.Calls().size(), calls);
    EXPECT_EQ(tracking->Events.size(), tracked);
    EXPECT_FALSE(menu->IsOpen());
}

TEST(TPDebugMenuToken, OnlyTheLastFourCharactersAreShown) {
    // Something always has to stay hidden: abcde shows bcde behind the dots, while four characters
    // or fewer show nothing, since their tail would be the whole token.
    const std::pair<const char*, const char*> cases[] = {
        {"abcdefgh", "...efgh"}, {"abcde", "...bcde"}, {"abcd", ""}, {"ab", ""}, {"", ""}};
    for (const auto& [token, shown] : cases) EXPECT_EQ(TPDebugMenu::ShownDeviceToken(token), shown) << token;
}

}  // namespace
}  // namespace Talvion::Testing

#endif  // !DICE_IS_RELEASE_BUILD
