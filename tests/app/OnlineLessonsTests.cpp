// The new-user hints and the first-time lessons of `dice-client online`
// through a pseudo-terminal against dice-dev-server: a new account sees the
// new-game hint in the lobby and the find-a-buddy hint on the create-game
// screen, plays its first random game, pages through the main menu's lesson
// and finishes it (its link raised); after a restart the lesson stays away.
// The guided introduction's steps through the developer command: started,
// moved on and back one step at a time (a step out of order refused), the
// step's view switches named, and the step reached kept across a restart.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineLessons, ANewAccountSeesBothHintsThenFinishesTheMainMenuLessonWhichDoesNotReturn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--lessons", "default"}));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
        // The lobby's first hint may come before "whoami" is answered.
        const std::size_t signIn = client.Consumed();
        ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
        client.RewindTo(signIn);
        ASSERT_TRUE(client.WaitFor("Hint: Start a New Game! Tap the new game button. (press g)")) << client.Output();
        client.Write("g\n");
        ASSERT_TRUE(client.WaitFor("Hint: Play with a new Buddy!")) << client.Output();
        ASSERT_TRUE(client.WaitFor("(press 1)")) << client.Output();
        client.Write("1\n");
        ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
        client.Write("back\n");
        ASSERT_TRUE(client.WaitFor("Lesson Welcome, slide 1 of 2: Your games \u2014 Every game you play is listed here."))
            << client.Output();
        client.Write("lesson done\n");
        ASSERT_TRUE(client.WaitFor("\"lesson next\" first")) << client.Output();
        client.Write("lesson next\n");
        ASSERT_TRUE(client.WaitFor("Lesson Welcome, slide 2 of 2: Tournaments")) << client.Output();
        client.Write("lesson prev\n");
        ASSERT_TRUE(client.WaitFor("Lesson Welcome, slide 1 of 2")) << client.Output();
        client.Write("lesson next\n");
        ASSERT_TRUE(client.WaitFor("slide 2 of 2")) << client.Output();
        client.Write("lesson done\n");
        ASSERT_TRUE(client.WaitFor("Let's Go! Following game://game/tournament/lobby/open")) << client.Output();
        client.Write(":lessons\n");
        ASSERT_TRUE(client.WaitFor("dev-main-menu  priority 1  complete")) << client.Output();
        client.Write("quit\n");
        client.Wait();
    }
    PtyProcess again({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
    ASSERT_TRUE(again.WaitFor("Session open.")) << again.Output();
    again.Write(":lessons\n");
    ASSERT_TRUE(again.WaitFor("dev-main-menu  priority 1  complete")) << again.Output();
    again.Write("help\n");
    ASSERT_TRUE(again.WaitFor("Everywhere:")) << again.Output();
    EXPECT_EQ(again.Output().find("Lesson Welcome"), std::string::npos) << again.Output();
    EXPECT_EQ(again.Output().find("Hint: "), std::string::npos) << again.Output();
    again.Write("quit\n");
}

TEST(OnlineOnboarding, TheStepsMoveOneAtATimeAndSurviveARestart) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {}));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
        ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
        client.Write(":onboarding\n");
        ASSERT_TRUE(client.WaitFor("Onboarding step 1 SmartMatchStartNewGame, not running")) << client.Output();
        // Not started: the next step is refused.
        client.Write(":onboarding next\n");
        ASSERT_TRUE(client.WaitFor("Onboarding step 1 SmartMatchStartNewGame, not running")) << client.Output();
        client.Write(":onboarding start\n");
        ASSERT_TRUE(client.WaitFor("Onboarding step 1 SmartMatchStartNewGame, in progress")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Flags: in progress yes, needs onboarding no")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Switches on: HideMainLobbyCarousel, ShouldShowNewGamebutton, ShouldShowEotoOverlay, "
                                   "ShouldDisableBackButtonInGameboard, IsBuddiesNavDisabled"))
            << client.Output();
        client.Write(":onboarding next\n");
        ASSERT_TRUE(client.WaitFor("Onboarding step 2 SmartMatchShowStartGameOverlay, in progress")) << client.Output();
        client.Write(":onboarding next\n");
        ASSERT_TRUE(client.WaitFor("Onboarding step 3 SmartMatchPlayTurn, in progress")) << client.Output();
        // The eoto overlay keeps away while the first game is played.
        ASSERT_TRUE(client.WaitFor("Switches on: HideMainLobbyCarousel, ShouldDisableBackButtonInGameboard, IsBuddiesNavDisabled\r"))
            << client.Output();
        client.Write(":onboarding back\n");
        ASSERT_TRUE(client.WaitFor("Onboarding step 2 SmartMatchShowStartGameOverlay, in progress")) << client.Output();
        client.Write("quit\n");
        client.Wait();
    }
    PtyProcess again({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
    ASSERT_TRUE(again.WaitFor("Session open.")) << again.Output();
    again.Write(":onboarding\n");
    ASSERT_TRUE(again.WaitFor("Onboarding step 2 SmartMatchShowStartGameOverlay, in progress")) << again.Output();
    again.Write(":onboarding complete\n");
    ASSERT_TRUE(again.WaitFor("Onboarding step 2 SmartMatchShowStartGameOverlay, not running")) << again.Output();
    ASSERT_TRUE(again.WaitFor("Flags: in progress no, needs onboarding no")) << again.Output();
    again.Write("quit\n");
    again.Wait();
}

}  // namespace
