// The downloadable content in `dice-client online` through ":content": the
// manifest the client holds, a file of an item (its package downloaded and
// unpacked first), a package the server publishes anew - the next manifest
// removes the unpacked files of that item, and the item is downloaded again
// when next asked for - and a reset, after which a fresh manifest wipes every
// unpacked package.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

// ":content" until the manifest has come; the rest of its line.
bool ManifestShown(PtyProcess& client, const std::string& version) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Write(":content\n");
        if (!client.WaitFor("Downloadable content: ")) return false;
        if (client.RestOfLine().rfind("manifest " + version + ",", 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineContent, AnItemPublishedAnewLosesItsUnpackedFilesAndIsDownloadedAgain) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    ASSERT_TRUE(ManifestShown(client, "dev-1")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  DevServer.Sample")) << client.Output();
    EXPECT_EQ(client.RestOfLine(), "") << "nothing is unpacked before it is asked for";

    const std::string file = "DevServer.Sample/hello.txt: 29 bytes: \"Hello from the content server\"";
    client.Write(":content file DevServer.Sample hello.txt\n");
    ASSERT_TRUE(client.WaitFor(file)) << client.Output();
    client.Write(":content file DevServer.Sample ../escape.txt\n");
    ASSERT_TRUE(client.WaitFor("! DevServer.Sample/../escape.txt could not be read.")) << client.Output();
    client.Write(":content file No.Such.Item hello.txt\n");
    ASSERT_TRUE(client.WaitFor("! The manifest has no item No.Such.Item.")) << client.Output();
    client.Write(":content\n");
    ASSERT_TRUE(client.WaitFor("  DevServer.Sample (unpacked)")) << client.Output();

    // The server publishes the package anew: the next manifest makes the
    // unpacked item obsolete.
    server.Write("content republish No.Such.Item\n");
    ASSERT_TRUE(server.WaitFor("No content item No.Such.Item")) << server.Output();
    server.Write("content republish DevServer.Sample\n");
    ASSERT_TRUE(server.WaitFor("Republished DevServer.Sample; the manifest is now dev-2")) << server.Output();
    client.Write(":content refresh\n");
    ASSERT_TRUE(client.WaitFor("Downloadable content DevServer.Sample is obsolete: its unpacked files were removed."))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("Downloadable content: manifest dev-2, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  DevServer.Sample")) << client.Output();
    EXPECT_EQ(client.RestOfLine(), "") << client.Output();
    client.Write(":content file DevServer.Sample hello.txt\n");
    ASSERT_TRUE(client.WaitFor(file)) << "downloaded again" << client.Output();

    // A refresh of the same version changes nothing; nor does one that says
    // it holds another version while the item's time stamp stays.
    client.Write(":content refresh\n");
    ASSERT_TRUE(client.WaitFor("  DevServer.Sample (unpacked)")) << client.Output();
    client.Write(":content version dev-0\n");
    ASSERT_TRUE(client.WaitFor("The manifest requests now say they hold dev-0.")) << client.Output();
    client.Write(":content refresh\n");
    ASSERT_TRUE(client.WaitFor("  DevServer.Sample (unpacked)")) << client.Output();
    client.Write(":content version\n");
    ASSERT_TRUE(client.WaitFor("The manifest requests say the version held again.")) << client.Output();

    // Reset: the fresh manifest wipes every unpacked package, quietly.
    const std::size_t reset = client.Consumed();
    client.Write(":content reset\n");
    ASSERT_TRUE(client.WaitFor("Downloadable content forgotten; asking for a fresh manifest.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Downloadable content: manifest dev-2, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  DevServer.Sample")) << client.Output();
    EXPECT_EQ(client.RestOfLine(), "") << client.Output();
    EXPECT_EQ(client.Output().substr(reset).find("is obsolete"), std::string::npos) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// ":cachetest", the reference-counted caches' developer test scene: each of
// the LRU cache's sequences passes, and the texture manager's memory cache
// tells how many pictures it holds.
TEST(OnlineContent, TheCacheTestSceneRunsTheLruSequencesAndWatchesTheTextureCache) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    client.Write(":cachetest\n");
    ASSERT_TRUE(client.WaitFor("  [ok] K60 of size 60 set (total 120): evicted K10, K20\r\n  [ok] then: holds K30, K60 (2 keys)"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("  [ok] after Clear, the same released and K1 read, K4 set: evicted K2")) << client.Output();
    ASSERT_TRUE(client.WaitFor("LRU cache test: 8 of 8 checks passed.\r\nTexture cache: ")) << client.Output();
    EXPECT_NE(client.RestOfLine().find(" pictures held."), std::string::npos) << client.Output();
    // The memory cache's destructions, watched as the scene's pictures are given back by name.
    ASSERT_TRUE(client.WaitFor("  [ok] two pictures given back together, the first held twice: destroyed CacheTest.Second\r\n"
                               "  [ok] then the first given back by name: destroyed CacheTest.Second, CacheTest.First\r\n"))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("Texture cache test: 3 of 3 checks passed.")) << client.Output();
    EXPECT_EQ(client.Output().find("[FAILED]"), std::string::npos) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// ":content replies on": each manifest reply is told as it comes, with its
// version and its count of items, before the client handles it; "off" stops it.
TEST(OnlineContent, RepliesOnTellsEachManifestReplyAndOffStops) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();
    ASSERT_TRUE(ManifestShown(client, "dev-1")) << client.Output();

    client.Write(":content replies on\n");
    ASSERT_TRUE(client.WaitFor("Each manifest reply is told as it comes.")) << client.Output();
    client.Write(":content refresh\n");
    ASSERT_TRUE(client.WaitFor("Content manifest reply: version dev-1, ")) << client.Output();
    const std::string count = client.RestOfLine();
    EXPECT_TRUE(count.ends_with(" items.") || count == "1 item.") << count;
    ASSERT_TRUE(client.WaitFor("Downloadable content: manifest dev-1, ")) << "handled after it is told" << client.Output();

    client.Write(":content replies off\n");
    ASSERT_TRUE(client.WaitFor("Manifest replies are no longer told.")) << client.Output();
    const std::size_t off = client.Consumed();
    client.Write(":content refresh\n");
    ASSERT_TRUE(client.WaitFor("Downloadable content: manifest dev-1, ")) << client.Output();
    EXPECT_EQ(client.Output().substr(off).find("Content manifest reply"), std::string::npos) << client.Output();
    client.Write(":content replies\n");
    ASSERT_TRUE(client.WaitFor("\":content replies on|off\"")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
