// The social network's manager over the SDK stand-in: the invitable-friends
// merge, the log-in's outcomes, log-out, and the friends request's one
// reconnect against the loopback server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/SocialServerFake.h"
#include "gameplay/support/AlertEvent.h"
#include "platform/sdk/SocialSdk.h"
#include "records/social/FacebookEvents.h"
#include "social/facebook/FacebookManager.h"
#include "tests/games/GamesOnlineFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::InvitableFriendDto;
using Talvion::SocialSdk;
using Zidavo::Client::FacebookManager;

std::shared_ptr<InvitableFriendDto> FacebookManagerFriend(const char* name, const char* picture) {
    auto entry = std::make_shared<InvitableFriendDto>();
    entry->Name = name;
    entry->PictureUrl = picture;
    return entry;
}

TEST(FacebookFriendsMerge, KeptRemovedAppendedAndARepeatOnce) {
    const auto kept = FacebookManagerFriend("Ann", "a.png"), gone = FacebookManagerFriend("Bo", "b.png"), keptToo = FacebookManagerFriend("Cy", "c.png");
    std::vector<FacebookManager::InvitablePtr> held{kept, gone, keptToo};
    const auto fresh = FacebookManagerFriend("Di", "d.png");
    FacebookManager::SynchFriends(held, {FacebookManagerFriend("Cy", "c.png"), fresh, FacebookManagerFriend("Ann", "a.png"), FacebookManagerFriend("Di", "d.png")});
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0], kept) << "a kept entry keeps its place and its object";
    EXPECT_EQ(held[1], keptToo);
    EXPECT_EQ(held[2], fresh) << "new ones in reply order, a repeat once";
    // Name and picture are compared joined.
    EXPECT_TRUE(FacebookManager::SameFriend(*FacebookManagerFriend("Al", "x.png"), *FacebookManagerFriend("Alx", ".png")));
    EXPECT_FALSE(FacebookManager::SameFriend(*FacebookManagerFriend("Al", "x.png"), *FacebookManagerFriend("Al", "y.png")));
}

class FacebookOnline : public GamesTests::GamesOnlineTest {
protected:
    Dice::Testing::SocialServerFake social{accounts, games};
    std::vector<KivoGUI::AlertEvent> alerts;
    DomainEventSubscription onAlert;
    int connected = 0;
    DomainEventSubscription onConnected;
    FacebookManager* facebook = nullptr;

    void SetUp() override {
        GamesOnlineTest::SetUp();
        SocialSdk::ResetForTests();
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = social.Handle(request)) return *reply;
            return games.Handle(request);
        });
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        onConnected = DomainEvents::Subscribe<Duvevoze::Common::FacebookConnectedEvent>([this](const auto&) { ++connected; });
        SignInGuest();
        world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        facebook = &world.CreateObject("Singletons").AddComponent<FacebookManager>();
        PumpFor(0.1);
    }
    void TearDown() override {
        SocialSdk::ResetForTests();
        GamesOnlineTest::TearDown();
    }
    void Answer(bool yes) {
        SocialSdk::Instance().AskPlayer = [yes](const std::string&, std::function<void(bool)> answer) { answer(yes); };
    }
};

TEST_F(FacebookOnline, TheLogInsOutcomes) {
    int completed = 0;
    // Cancelled: nothing shown, nothing completes.
    Answer(false);
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    PumpFor(0.2);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(facebook->HasConnected());
    // An error: the alert, and still nothing completes.
    SocialSdk::Instance().FailNextLogin("network down");
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    PumpFor(0.2);
    EXPECT_EQ(completed, 0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Error");
    // Accepted: the preference records it and the permissions were asked.
    Answer(true);
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    ASSERT_TRUE(Pump([&] { return completed == 1; }));
    EXPECT_TRUE(facebook->HasConnected());
    EXPECT_TRUE(facebook->IsConnected());
    EXPECT_EQ(SocialSdk::Instance().LastPermissions(), FacebookManager::FacebookPerms());
    EXPECT_EQ(connected, 0) << "a plain log-in attaches nothing";
}

TEST_F(FacebookOnline, ConnectAttachesTheTokenAndTheFriendsComeThroughTheServer) {
    Answer(true);
    int attached = 0;
    facebook->ConnectCurrentAccount([&] { ++attached; });
    ASSERT_TRUE(Pump([&] { return attached == 1; }));
    EXPECT_EQ(connected, 1);
    const auto me = accounts.Find(DeviceUserId());
    ASSERT_TRUE(me);
    EXPECT_EQ(me->SsoToken.rfind("dev-social-", 0), 0u) << "the profile keeps the token";
    int replies = 0;
    facebook->UpdateFriends(FacebookManager::FriendsReply([&](const auto&) { ++replies; }));
    ASSERT_TRUE(Pump([&] { return replies == 1; }));
    EXPECT_EQ(facebook->GetInvitableFriends().size(), 2u);
    // The token rides in the route and the query; no line of the log shows it.
    for (const auto& line : world.GetConsole().Lines())
        EXPECT_EQ(line.text.find("dev-social-"), std::string::npos) << line.text;
    // Log-out: the event, the preference, the friends gone.
    int disconnected = 0;
    auto onDisconnected = DomainEvents::Subscribe<Duvevoze::Common::FacebookDisconnectedEvent>([&](const auto&) { ++disconnected; });
    facebook->Logout();
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(facebook->HasConnected());
    EXPECT_TRUE(facebook->GetInvitableFriends().empty());
    facebook->Logout();
    EXPECT_EQ(disconnected, 1) << "not logged in: nothing";
}

TEST_F(FacebookOnline, ARefusedTokenReconnectsOnceThenGivesUp) {
    Answer(true);
    int attached = 0;
    facebook->ConnectCurrentAccount([&] { ++attached; });
    ASSERT_TRUE(Pump([&] { return attached == 1; }));
    social.FailNext("me/facebook-friends", 8001);
    social.FailNext("me/facebook-friends", 8001);
    int replies = 0;
    facebook->UpdateFriends(FacebookManager::FriendsReply([&](const auto&) { ++replies; }));
    ASSERT_TRUE(Pump([&] { return connected == 2; })) << "one reconnect";
    PumpFor(1.0);
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(connected, 2);
    std::size_t asked = 0;
    for (const auto& request : server.Requests())
        if (request.Route().rfind("me/facebook-friends/", 0) == 0) ++asked;
    EXPECT_EQ(asked, 2u);
    // The refusals are logged by the route's template: the token shows nowhere.
    for (const auto& line : world.GetConsole().Lines())
        EXPECT_EQ(line.text.find("dev-social-"), std::string::npos) << line.text;
}

TEST_F(FacebookOnline, TheAlbumsComeThroughTheStandInAndFailWithoutALogIn) {
    int replies = 0, changes = 0;
    auto listen = facebook->ListenOnPropertyChanged([&](const std::string& name) { changes += name == "FacebookAlbumData"; });
    // Not logged in: the reply carries the failure and no albums.
    facebook->GetFacebookAlbumData([&](const auto& reply) {
        ++replies;
        EXPECT_TRUE(reply.Error);
        EXPECT_TRUE(reply.Empty());
    });
    ASSERT_TRUE(Pump([&] { return replies == 1; }));
    EXPECT_EQ(changes, 1);
    Answer(true);
    int completed = 0;
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    ASSERT_TRUE(Pump([&] { return completed == 1; }));
    SocialSdk::Instance().SetPhotoServer("http://127.0.0.1:9");
    facebook->GetFacebookAlbumData([&](const auto& reply) {
        ++replies;
        EXPECT_FALSE(reply.Error);
    });
    ASSERT_TRUE(Pump([&] { return replies == 2; }));
    EXPECT_EQ(changes, 2);
    const auto albums = AlbumsNewestFirst(facebook->FacebookAlbumData());
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0].name, "Holidays");
    EXPECT_EQ(CoverPictureUrl(albums[0]), "http://127.0.0.1:9/photos/2.png");
    EXPECT_EQ(PhotosNewestFirst(albums[1]).front().id, "photo-5");
}

}  // namespace
