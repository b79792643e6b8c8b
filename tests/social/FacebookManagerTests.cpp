// The social network's manager over the SDK stand-in: the invitable-friends
// merge, the log-in's outcomes, log-out, and the friends request's one
// reconnect against the loopback server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "devserver/SocialServerFake.h"
#include "gameplay/support/AlertEvent.h"
#include "platform/sdk/SocialSdk.h"
#include "records/social/FacebookEvents.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "social/SocialSupport.h"
#include "social/facebook/ConnectReport.h"
#include "social/facebook/FacebookConnectCell.h"
#include "social/facebook/FacebookManager.h"
#include "tests/support/QuietWorld.h"
#include "tests/games/GamesOnlineFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::InvitableFriendDto;
using Talvion::SocialSdk;
using Zidavo::Client::FacebookManager;

// Each call makes a new object, so two friends with the same name and picture are equal in content
// but differ as pointers. The merge test relies on this to tell a kept object from an equal one
// out of the reply.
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
    // The reply lists Cy before Ann, yet the held order wins: Ann and Cy stay where they were, Bo
    // is dropped because the reply lacks him, and the first Di is appended. The second Di equals
    // an entry already there and adds nothing.
    FacebookManager::SynchFriends(held, {FacebookManagerFriend("Cy", "c.png"), fresh, FacebookManagerFriend("Ann", "a.png"), FacebookManagerFriend("Di", "d.png")});
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0], kept) << "a kept entry keeps its place and its object";
    EXPECT_EQ(held[1], keptToo);
    EXPECT_EQ(held[2], fresh) << "new ones in reply order, a repeat once";
    // Name and picture are compared joined.
    EXPECT_TRUE(FacebookManager::SameFriend(*FacebookManagerFriend("Al", "x.png"), *FacebookManagerFriend("Alx", ".png")));
    // Joined, the pair above gives "Alx.png" on both sides and counts as one friend, while here
    // "Alx.png" meets "Aly.png".
    EXPECT_FALSE(FacebookManager::SameFriend(*FacebookManagerFriend("Al", "x.png"), *FacebookManagerFriend("Al", "y.png")));
}

class FacebookOnline : public GamesTests::GamesOnlineTest {
protected:
    // Built on the accounts and games the base fixture supplies, so that what the manager attaches
    // over the network can be looked up in accounts by the tests.
    Dice::Testing::SocialServerFake social{accounts, games};
    std::vector<KivoGUI::AlertEvent> alerts;
    // Declared after the vector its handler fills. Members are destroyed in reverse order, so the
    // subscription goes before the vector does; keep that order when adding subscriptions.
    DomainEventSubscription onAlert;
    // Counts the connected events. A plain log-in raises none and an attached token raises one, so
    // tests read it as the number of times the account was attached, reconnects included.
    int connected = 0;
    DomainEventSubscription onConnected;
    // Null until SetUp has added the component, and so still null inside BeforeTheManagerStarts.
    FacebookManager* facebook = nullptr;

    // The order matters: the server's handler, the subscriptions, the guest and the completed
    // log-in are all in place before the manager is added, so nothing it does in its first frame
    // can miss them.
    void SetUp() override {
        GamesOnlineTest::SetUp();
        // The SDK is one instance shared by the whole test program. It is reset here and again in
        // TearDown, so that a player's answer or a queued failure does not carry over into the
        // next test.
        SocialSdk::ResetForTests();
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            // The social fake gets each request first and returns nothing for a route it does not
            // take, which then falls through to the games fake.
            if (auto reply = social.Handle(request)) return *reply;
            return games.Handle(request);
        });
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
        onConnected = DomainEvents::Subscribe<Duvevoze::Common::FacebookConnectedEvent>([this](const auto&) { ++connected; });
        SignInGuest();
        world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        BeforeTheManagerStarts();
        facebook = &world.CreateObject("Singletons").AddComponent<FacebookManager>();
        // One stepped frame starts the manager. The hook then runs before the longer pump, which
        // leaves a test the moment when work begun at the start may still be under way.
        DiceTests::StepFrames(world);
        RightAfterTheStart();
        PumpFor(0.1);
    }
    // The two hooks are called from SetUp and not from a constructor, so the overrides of a
    // derived fixture are the ones that run.
    virtual void BeforeTheManagerStarts() {}
    virtual void RightAfterTheStart() {}
    void TearDown() override {
        // Only one of the tests registers a connect report, hence the check before removing it.
        // Doing it here rather than in the test also covers a test that stops early at a failed
        // ASSERT.
        if (Duvevoze::Common::CommonServiceFactory::ServiceExists<Zidavo::Client::ISocialConnectReport>())
            Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::ISocialConnectReport>();
        SocialSdk::ResetForTests();
        GamesOnlineTest::TearDown();
    }
    void Answer(bool yes) {
        // The flag is captured by value because the function stays in the SDK after Answer has
        // returned. It replies within the call itself, so the log-in never waits for a player.
        SocialSdk::Instance().AskPlayer = [yes](const std::string&, std::function<void(bool)> answer) { answer(yes); };
    }
};

// Three attempts on the same manager, so each also shows that the one before it left nothing
// behind that blocks the next.
TEST_F(FacebookOnline, TheLogInsOutcomes) {
    int completed = 0;
    // Cancelled: nothing shown, nothing completes.
    Answer(false);
    // The callback is for success alone. A caller that has to react to a cancelled log-in gets no
    // call here.
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    PumpFor(0.2);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(facebook->HasConnected());
    // An error: the alert, and still nothing completes.
    SocialSdk::Instance().FailNextLogin("network down");
    // The player's answer is still no at this point. That an alert appears, and not the silence of
    // a cancelled log-in, shows that the queued failure takes precedence over the answer.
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
    // The pair to this is ConnectCurrentAccount, which logs in and also attaches the token to the
    // account, and raises the connected event.
    EXPECT_EQ(connected, 0) << "a plain log-in attaches nothing";
}

TEST_F(FacebookOnline, ConnectAttachesTheTokenAndTheFriendsComeThroughTheServer) {
    Answer(true);
    int attached = 0;
    // No log-in comes first: with the player's yes in place, this one call takes care of it.
    facebook->ConnectCurrentAccount([&] { ++attached; });
    ASSERT_TRUE(Pump([&] { return attached == 1; }));
    // By the time the callback runs, the event has been raised as well, so no further pump is
    // needed between the two checks.
    EXPECT_EQ(connected, 1);
    const auto me = accounts.Find(DeviceUserId());
    ASSERT_TRUE(me);
    // rfind with a start position of 0 can match only at the beginning, so this reads as "starts
    // with". The rest of the token is left open.
    EXPECT_EQ(me->SsoToken.rfind("dev-social-", 0), 0u) << "the profile keeps the token";
    int replies = 0;
    facebook->UpdateFriends(FacebookManager::FriendsReply([&](const auto&) { ++replies; }));
    ASSERT_TRUE(Pump([&] { return replies == 1; }));
    // The friends are kept by the manager and can be read after the reply; the callback is used
    // here only to know when they have arrived.
    EXPECT_EQ(facebook->GetInvitableFriends().size(), 2u);
    // The token rides in the route and the query; no line of the log shows it.
    for (const auto& line : world.GetConsole().Lines())
        EXPECT_EQ(line.text.find("dev-social-"), std::string::npos) << line.text;
    // Log-out: the event, the preference, the friends gone.
    int disconnected = 0;
    auto onDisconnected = DomainEvents::Subscribe<Duvevoze::Common::FacebookDisconnectedEvent>([&](const auto&) { ++disconnected; });
    facebook->Logout();
    // Checked without pumping: Logout raises the event, clears the preference and empties the
    // friends before it returns.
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
    // Each call spends itself on one request. Two are queued so that the request repeated after
    // the reconnect is refused too; with only one, the second request would succeed and the giving
    // up would go untested.
    social.FailNext("me/facebook-friends", 8001);
    social.FailNext("me/facebook-friends", 8001);
    int replies = 0;
    facebook->UpdateFriends(FacebookManager::FriendsReply([&](const auto&) { ++replies; }));
    // The first attach made the count 1, so 2 means the refusal led to a second one. The sequence
    // is: request, refusal, reconnect, request, refusal, stop.
    ASSERT_TRUE(Pump([&] { return connected == 2; })) << "one reconnect";
    // Time for a third request or another reconnect to show itself, since the checks below are
    // about things that must not happen.
    PumpFor(1.0);
    // After giving up, the reply callback is never called, so a caller cannot count on it to end a
    // wait.
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(connected, 2);
    std::size_t asked = 0;
    for (const auto& request : server.Requests())
        if (request.Route().rfind("me/facebook-friends/", 0) == 0) ++asked;
    // Counted from what the server received, which catches a repeat that the manager itself would
    // not report.
    EXPECT_EQ(asked, 2u);
    // The refusals are logged by the route's template: the token shows nowhere.
    for (const auto& line : world.GetConsole().Lines())
        EXPECT_EQ(line.text.find("dev-social-"), std::string::npos) << line.text;
}

TEST_F(FacebookOnline, TheAlbumsComeThroughTheStandInAndFailWithoutALogIn) {
    int replies = 0, changes = 0;
    // The comparison adds 1 for the album property and 0 for any other name, so unrelated changes
    // do not disturb the count.
    auto listen = facebook->ListenOnPropertyChanged([&](const std::string& name) { changes += name == "FacebookAlbumData"; });
    // Not logged in: the reply carries the failure and no albums.
    facebook->GetFacebookAlbumData([&](const auto& reply) {
        ++replies;
        EXPECT_TRUE(reply.Error);
        EXPECT_TRUE(reply.Empty());
    });
    ASSERT_TRUE(Pump([&] { return replies == 1; }));
    // The change is announced for the failed reply too, so a bound view hears of it and can leave
    // its waiting state.
    EXPECT_EQ(changes, 1);
    Answer(true);
    int completed = 0;
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    ASSERT_TRUE(Pump([&] { return completed == 1; }));
    // The pictures' addresses are built on this base: it reappears at the front of the cover's URL
    // below. It has to be set before the albums are asked for.
    SocialSdk::Instance().SetPhotoServer("http://127.0.0.1:9");
    facebook->GetFacebookAlbumData([&](const auto& reply) {
        ++replies;
        EXPECT_FALSE(reply.Error);
    });
    ASSERT_TRUE(Pump([&] { return replies == 2; }));
    EXPECT_EQ(changes, 2);
    // Read from the manager and not from the callback's argument, which shows that the last reply
    // is kept and replaces the failed one from before the log-in.
    const auto albums = AlbumsNewestFirst(facebook->FacebookAlbumData());
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0].name, "Holidays");
    EXPECT_EQ(CoverPictureUrl(albums[0]), "http://127.0.0.1:9/photos/2.png");
    EXPECT_EQ(PhotosNewestFirst(albums[1]).front().id, "photo-5");
}

// What the platform object's connect report was given.
class RecordingConnectReport final : public Zidavo::Client::ISocialConnectReport {
public:
    // Both parts are held by value, so what was reported can still be examined after the log-in
    // has finished and its own objects are gone.
    struct Report {
        std::string Connection;
        Zidavo::Client::ConnectProfile Profile;
    };
    std::vector<Report> Reports;
    void TrackConnect(const std::string& connection, const Zidavo::Client::ConnectProfile& profile) override {
        Reports.push_back({connection, profile});
    }
};

TEST_F(FacebookOnline, ALogInReportsTheConnectionWithTheProfilesFields) {
    auto report = std::make_shared<RecordingConnectReport>();
    // Registered before the log-in starts, as the report is made in the course of it. The test
    // keeps its own pointer to read the entries; TearDown takes the registration away.
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::ISocialConnectReport>(report);
    Answer(true);
    int completed = 0;
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    ASSERT_TRUE(Pump([&] { return completed == 1; }));
    ASSERT_EQ(report->Reports.size(), 1u);
    const auto& sent = report->Reports[0];
    EXPECT_EQ(sent.Connection, "Facebook");
    // The stand-in's profile: Dev Player, female, born 04/21/1990.
    EXPECT_EQ(sent.Profile.FirstName, "Dev");
    EXPECT_EQ(sent.Profile.LastName, "Player");
    EXPECT_EQ(sent.Profile.Email, "player@social.example");
    EXPECT_EQ(sent.Profile.Gender, Zidavo::Client::ConnectGender::Female);
    // The three date fields are compared as one tuple, so a swap of month and day shows up in a
    // single failure with all the values.
    EXPECT_EQ(std::tie(sent.Profile.BirthYear, sent.Profile.BirthMonth, sent.Profile.BirthDay), std::make_tuple(1990, 4, 21));
    // If the SDK had no user id, the "?" would make this a plain mismatch instead of an access to
    // an empty optional.
    EXPECT_EQ(sent.Profile.UserId, SocialSdk::Instance().UserId().value_or("?"));
}

TEST(FacebookConnectProfile, GenderAndBirthdayAsTheProfileGivesThem) {
    struct Case {
        const char* gender;
        const char* birthday;
        Zidavo::Client::ConnectGender expected;
        int year, month, day;
    };
    using G = Zidavo::Client::ConnectGender;
    // Gender and birthday are judged separately: "male" beside a bad date still gives Male. Gender
    // is case-sensitive, so "Male" is Unknown. A birthday has to be a whole month/day/year that
    // exists, or all three numbers are 0: 02/29 passes in 2000 but not in 2001, a date without a
    // year fails, as do month 13 and a trailing letter.
    for (const Case& c : {Case{"male", "12/31/1985", G::Male, 1985, 12, 31}, Case{"female", "02/29/2000", G::Female, 2000, 2, 29},
                          Case{"other", "02/29/2001", G::Unknown, 0, 0, 0}, Case{"", "04/21", G::Unknown, 0, 0, 0},
                          Case{"Male", "13/01/1990", G::Unknown, 0, 0, 0}, Case{"male", "1/2/1990x", G::Male, 0, 0, 0}}) {
        const auto profile = Zidavo::Client::ReadConnectProfile({{"gender", c.gender}, {"birthday", c.birthday}}, "id");
        EXPECT_EQ(profile.Gender, c.expected) << c.gender;
        EXPECT_EQ(std::tie(profile.BirthYear, profile.BirthMonth, profile.BirthDay), std::make_tuple(c.year, c.month, c.day))
            << c.birthday;
    }
    // With no fields at all the profile is still usable: the id comes from the second argument and
    // not from the map, and the texts stay empty.
    const auto empty = Zidavo::Client::ReadConnectProfile({}, "id-1");
    EXPECT_EQ(empty.Gender, G::Unknown);
    EXPECT_EQ(empty.UserId, "id-1");
    EXPECT_TRUE(empty.FirstName.empty() && empty.Email.empty());
}

TEST_F(FacebookOnline, AGiftRequestAsksForTheAppLinkThenSendsTheGiftTexts) {
    Answer(true);
    int completed = 0;
    facebook->StartLogin(false, nullptr, [&] { ++completed; });
    ASSERT_TRUE(Pump([&] { return completed == 1; }));
    // Taken after the log-in, so that the check below measures only what the gift request adds,
    // whatever was asked before.
    const int links = SocialSdk::Instance().AppLinksAsked();
    std::optional<Zidavo::Client::GiftMessageResult> result;
    facebook->SendGiftMessage({"friend-1", "friend-2"}, [&](const Zidavo::Client::GiftMessageResult& r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Cancelled);
    EXPECT_TRUE(result->RequestID) << "the network's result, handed on";
    EXPECT_EQ(SocialSdk::Instance().AppLinksAsked(), links + 1);
    const auto& sent = SocialSdk::Instance().LastAppRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Message, "I've sent you a gift in Varo Duvevoze. Come and get it!");
    EXPECT_EQ(sent->To, (std::vector<std::string>{"friend-1", "friend-2"}));
    // The data text starts with the signed-in user's own name, so it is built from the same user
    // object here. The name is optional and has to be checked before it is read.
    const auto& me = UserService::Instance().User();
    ASSERT_TRUE(me && me->Name);
    EXPECT_EQ(sent->Data, *me->Name + " sent you a Varo Duvevoze request");
    EXPECT_EQ(sent->Title, "Varo Duvevoze");
}

TEST_F(FacebookOnline, TheConnectCellConnectsAndAnnouncesIt) {
    auto& cell = world.CreateObject("ConnectCell").AddComponent<Zidavo::Client::FacebookConnectCellViewModel>();
    std::vector<std::pair<std::string, std::optional<bool>>> changes;
    auto listen = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        // A change may come without a property name and is then skipped. The value is kept as an
        // optional, so one that is not a bool is recorded as empty and cannot pass for false.
        if (name) changes.emplace_back(*name, value.TryAs<bool>());
    });
    // Enabled: it announces what it shows.
    cell.GetGameObject().SetActive(false);
    cell.GetGameObject().SetActive(true);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (std::pair<std::string, std::optional<bool>>{"IsFacebookConnected", false}));
    EXPECT_FALSE(cell.IsFacebookConnected());
    EXPECT_TRUE(cell.LanguageIsEnglish());
    // Forgets the announcements made on enabling, so that the count of one below belongs to the
    // log-in alone.
    changes.clear();
    Answer(true);
    cell.LoginFacebook();
    ASSERT_TRUE(Pump([&] { return connected == 1; }));
    EXPECT_TRUE(cell.IsFacebookConnected());
    ASSERT_EQ(changes.size(), 1u) << "once the token is attached";
    EXPECT_EQ(changes[0], (std::pair<std::string, std::optional<bool>>{"IsFacebookConnected", true}));
}

// The names on disk before the start.
class FacebookNameCache : public FacebookOnline {
protected:
    void BeforeTheManagerStarts() override {
        const std::string text = R"({"fb-1":"Ann"})";
        LocalStorage::SaveDataAsync(Zidavo::Client::Social::CacheFilePath(FacebookManager::NameCacheFileName),
                                    std::vector<std::uint8_t>(text.begin(), text.end()));
        // The save is asynchronous. Without this wait the manager could start before the file is
        // there, find no names, and the test would no longer cover the merge.
        LocalStorage::WaitForAllPendingWrites();
    }
    // Runs one frame after the start, when the names on disk may not have been read yet. A name
    // added that early must neither be lost when the file arrives nor cause the file's names to be
    // overwritten.
    void RightAfterTheStart() override { facebook->AddNameToCache("fb-2", "Bo"); }
};

TEST_F(FacebookNameCache, ANameAddedRightAfterTheStartKeepsTheNamesOnDisk) {
    EXPECT_EQ(facebook->GetCachedNameForFacebookId("fb-1"), std::optional<std::string>("Ann"));
    EXPECT_EQ(facebook->GetCachedNameForFacebookId("fb-2"), std::optional<std::string>("Bo"));
    // Adding a name saves the cache in the background too, so the file is read only after the
    // writes are done.
    LocalStorage::WaitForAllPendingWrites();
    const auto stored = LocalStorage::GetData(Zidavo::Client::Social::CacheFilePath(FacebookManager::NameCacheFileName));
    ASSERT_TRUE(stored);
    // With exceptions turned off, text that is not JSON gives a discarded value, which then fails
    // the comparison below instead of ending the test with a throw.
    const auto names = nlohmann::json::parse(stored->begin(), stored->end(), nullptr, false);
    EXPECT_EQ(names, nlohmann::json({{"fb-1", "Ann"}, {"fb-2", "Bo"}}));
}

}  // namespace
