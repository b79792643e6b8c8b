// A player changes their picture from a social-network photo, end to end:
// `dice-client online` against dice-dev-server, connected through the social
// stand-in. From the settings the albums, then an album's photos, then the
// crop view over a photo the server serves (200 x 150 pixels); the square is
// made smaller and moved into the corner, saved, shown at once as the
// uploaded picture, and named by the profile once the server has it (the
// server names it only after two more profile reads); the settings then show
// the new picture's address. The same save while another player starts a
// game against the player and plays a turn (pushes and lobby refreshes
// running beside the profile poll) still ends in the ready word.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlinePhoto, APlayerCropsASocialPhotoUploadsItAndSeesTheNewPicture) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--picture-polls", "2"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto folder = data.Path() / "client";
    std::filesystem::create_directories(folder);
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", folder.string()});
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();

    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Social network: not connected")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Picture: none")) << client.Output();
    // Without a picture of its own the account shows its default one.
    ASSERT_TRUE(client.WaitFor("Shown picture: ")) << client.Output();
    const std::string byDefault = client.RestOfLine();
    EXPECT_NE(byDefault, "none") << client.Output();
    client.Write("settings connect\n");
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Social network connected.")) << client.Output();

    client.Write("settings photo\n");
    ASSERT_TRUE(client.WaitFor("Select an Album:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Holidays, 3 photos (album 1)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2. Pets, 2 photos (album 2)")) << client.Output();
    // A cell whose picture is still loading asks to be chosen again: on a
    // loaded machine the covers and photos can come after their lists.
    const auto choose = [&client](const std::string& word, const std::string& shown) {
        return Dice::Testing::ChooseUntilShown(client, word, shown);
    };
    ASSERT_TRUE(choose("album 1", "Select a Photo:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Photo of 2026-08-02 (photo 1)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  3. Photo of 2026-07-30 (photo 3)")) << client.Output();
    ASSERT_TRUE(choose("photo 1", "Crop: the photo is ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("200 x 150 pixels; the square is 150 x 150 pixels, its top-left corner at (25, 0)."))
        << client.Output();
    client.Write("crop size 64\n");
    ASSERT_TRUE(client.WaitFor("the square is 64 x 64 pixels, its top-left corner at (68, 43).")) << client.Output();
    client.Write("crop move -100 -100\n");
    ASSERT_TRUE(client.WaitFor("the square is 64 x 64 pixels, its top-left corner at (0, 0).")) << client.Output();
    client.Write("crop save\n");
    ASSERT_TRUE(client.WaitFor("Uploading the square as your picture.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Picture uploaded (64 x 64 pixels): it shows as your picture while the server prepares it."))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("Your new picture is ready: " + url + "/pictures/")) << client.Output();
    const std::string ready = client.RestOfLine();
    ASSERT_NE(ready.find("/1/medium.jpg."), std::string::npos) << ready;
    // The settings screen, shown under the photo screens, changes its picture
    // there: told as it changes, without asking for the screen again.
    ASSERT_TRUE(client.WaitFor("Shown picture: ")) << client.Output();
    EXPECT_NE(client.RestOfLine(), byDefault) << client.Output();

    // The settings, below the photo screen all along, show the new picture.
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Picture: " + url + "/pictures/")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Shown picture: ")) << client.Output();
    const std::string chosen = client.RestOfLine();
    EXPECT_NE(chosen, "none") << client.Output();
    EXPECT_NE(chosen, byDefault) << "the new picture, not the default: " << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// The profile poll goes on while the lobby follows another player's
// invitation and turn: the server's default wait (two unchanged profile
// reads), the realtime road on, and the ready word within the minute.
TEST(OnlinePhoto, TheNewPictureIsReadyWhileAnotherPlayerPlaysAgainstThePlayer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, realtime, data.Path() / name); };
    PtyProcess first(client("first"));
    PtyProcess second(client("second"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(me.empty()) << first.Output();
    ASSERT_FALSE(rival.empty()) << second.Output();

    first.Write("settings\n");
    ASSERT_TRUE(first.WaitFor("Social network: not connected")) << first.Output();
    first.Write("settings connect\n");
    ASSERT_TRUE(first.WaitFor("(yes/no)")) << first.Output();
    first.Write("yes\n");
    ASSERT_TRUE(first.WaitFor("Social network connected.")) << first.Output();
    first.Write("settings photo\n");
    ASSERT_TRUE(first.WaitFor("  1. Holidays, 3 photos (album 1)")) << first.Output();
    const auto choose = [&first](const std::string& word, const std::string& shown) {
        return Dice::Testing::ChooseUntilShown(first, word, shown);
    };
    ASSERT_TRUE(choose("album 1", "Select a Photo:")) << first.Output();
    ASSERT_TRUE(choose("photo 1", "Crop: the photo is ")) << first.Output();

    // The rival asks for a game and plays a turn while the picture is saved.
    second.Write("u " + me + "\n");
    ASSERT_TRUE(second.WaitFor("against " + me)) << second.Output();
    first.Write("crop save\n");
    ASSERT_TRUE(first.WaitFor("Picture uploaded (150 x 150 pixels)", std::chrono::seconds(60))) << first.Output();
    ASSERT_TRUE(second.WaitFor(". " + me + "  ")) << second.Output();
    const std::string row = second.Output().find("  1. " + me + "  ") != std::string::npos ? "1" : "2";
    second.Write("o " + row + "\n");
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << second.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(second, 1)) << second.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(second)) << second.Output();
    ASSERT_TRUE(first.WaitFor("Your new picture is ready: " + url + "/pictures/", std::chrono::seconds(60))) << first.Output();

    first.Write("quit\n");
    second.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_EQ(second.Wait(), 0) << second.Output();
}

}  // namespace
