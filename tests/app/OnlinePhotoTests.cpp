// A player changes their picture from a social-network photo, end to end:
// `dice-client online` against dice-dev-server, connected through the social
// stand-in. From the settings the albums, then an album's photos, then the
// crop view over a photo the server serves (200 x 150 pixels); the square is
// made smaller and moved into the corner, saved, shown at once as the
// uploaded picture, and named by the profile once the server has it (the
// server names it only after two more profile reads); the settings then show
// the new picture's address.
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
        for (int attempt = 0; attempt < 30; ++attempt) {
            client.Write(word + "\n");
            if (client.WaitFor(shown, std::chrono::seconds(3))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        return false;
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

    // The settings, below the photo screen all along, show the new picture.
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Picture: " + url + "/pictures/")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace
