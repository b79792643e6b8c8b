// The suggested users manager against the loopback game server with the
// developer server's suggestions fake: which request the cache's age and size
// choose, the match of the day (picked, removed from the list, its 24-hour
// rest), the rotation, a challenged user, failures that change nothing, the
// match-of-the-day game, and the sign-out that forgets one account's data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/SuggestedUsersServerFake.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/accounts/UserEvents.h"
#include "games/lobby/GameCellServices.h"
#include "records/progress/StatisticsRecords.h"
#include "social/SocialSupport.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "core/config/AppConfig.h"
#include "services/features/FeatureService.h"
#include "tests/games/GamesOnlineFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using Zidavo::Client::SuggestedUsersManager;
using Zidavo::Client::LocalDtos::SuggestedUsersCache;
using Zidavo::Client::LocalDtos::SuggestedUsersCacheClock;

// Makes a new object on every call, with the name derived from the id: 3 gives "player3". Two
// suggestions with the same id are therefore different pointers, which the comparisons in these
// tests tell apart.
std::shared_ptr<SuggestedUser> Suggestion(int id, SuggestedUserType type = SuggestedUserType::Buddy) {
    auto user = std::make_shared<SuggestedUser>();
    user->Id = id;
    user->Name = "player" + std::to_string(id);
    user->Type = type;
    return user;
}

// A reply built by hand, to be given straight to the manager's handler without a request. It keeps
// the order of the users, which decides the rotation and which match of the day is picked, and it
// sets no next refresh.
std::shared_ptr<SuggestedUsersResponse> SuggestedUsersManagerReply(std::vector<std::shared_ptr<SuggestedUser>> users) {
    auto reply = std::make_shared<SuggestedUsersResponse>();
    reply->SuggestedUsers->assign(users.begin(), users.end());
    return reply;
}

// Runs one manager at a time against the loopback server, on a clock the test moves by assigning
// `now`. A test prepares the cache file if it needs one, calls Start or Loaded, then compares the
// property names raised, the requests received and the file written.
class SuggestedUsers : public GamesTests::GamesOnlineTest {
protected:
    // Built on the base fixture's accounts, so players added there in SetUp are the ones it can
    // suggest.
    Dice::Testing::SuggestedUsersServerFake suggested{accounts};
    // Read by the clock source at each call, so an assignment ages the cache and the match of the
    // day's rest at once.
    DateTime now = DateTime(2026, 12, 29, 12, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    // Points at a component of a world object and is null until Start; the world owns it.
    SuggestedUsersManager* users = nullptr;
    // Property names in the order the current manager raised them. Start empties it, and tests
    // clear it before the step they want to observe.
    std::vector<std::string> raised;
    Engine::Subscription onRaised;

    // The clock and the server handler are in place before any manager exists, because a manager
    // reads its cache and may send its request as soon as it is stepped.
    void SetUp() override {
        GamesOnlineTest::SetUp();
        SuggestedUsersCacheClock::SetSource([this] { return now; });
        // The suggestions fake sees each request first; what it does not answer goes to the games
        // fake, which the match-of-the-day game needs.
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = suggested.Handle(request)) return *reply;
            return games.Handle(request);
        });
        for (const char* name : {"ann", "bo", "cy", "di", "ed"}) accounts.AddAccount(std::string(name) + "@x.test", "pw", name);
        SignInGuest();
        // Linked to the social network: its friend without an account is suggested too.
        accounts.LinkSocialNetwork(DeviceUserId(), "dev-social-test");
        world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
    }
    // The subscription goes before the manager, so nothing is recorded during its destruction. The
    // clock source captures this fixture and has to be reset before the fixture is gone; the base
    // is torn down last.
    void TearDown() override {
        onRaised = {};
        if (users) users->GetGameObject().Destroy();
        SuggestedUsersCacheClock::SetSource(nullptr);
        GamesOnlineTest::TearDown();
    }
    std::string CachePath() const { return Zidavo::Client::Social::CacheFilePath(SuggestedUsersCache::StorageFileName); }
    // Leaves a cache last refreshed the given minutes before `now`, with ids counting up from 100:
    // (61, 4) is dated 10:59 and holds 100 to 103. The wait at the end matters, since the save is
    // asynchronous and the next manager must find the complete file.
    void WriteCache(int minutesAgo, int entries, std::shared_ptr<SuggestedUser> matchOfTheDay = nullptr) {
        auto cache = std::make_shared<SuggestedUsersCache>();
        cache->LastRefreshed = now - TimeSpan::FromMinutes(minutesAgo);
        for (int i = 0; i < entries; ++i) cache->SuggestedUsers->push_back(Suggestion(100 + i));
        cache->MatchOfTheDay = std::move(matchOfTheDay);
        LocalStorage::SaveObjectAsync(CachePath(), cache);
        LocalStorage::WaitForAllPendingWrites();
    }
    // Waits for the manager's own saves first, otherwise an older state could be read. A null
    // result means there is no such record at the path, which is how the sign-out test sees the
    // cache gone.
    std::shared_ptr<SuggestedUsersCache> ReadCache() {
        LocalStorage::WaitForAllPendingWrites();
        return LocalStorage::GetObject<SuggestedUsersCache>(CachePath());
    }
    // Counts GETs and refresh POSTs together, over the whole test; callers compare with a count
    // taken earlier.
    std::size_t Requests() const { return RequestsTo("suggested-users"); }
    // Tells whether a name was raised since the last clear, not how often or in what order; tests
    // that care compare the whole vector.
    bool Raised(const std::string& name) const { return std::count(raised.begin(), raised.end(), name) > 0; }
    // A new manager, stepped until it took in its cache or its first reply.
    SuggestedUsersManager& Start() {
        // The step lets the destruction take effect before the next manager is created, so two
        // never run side by side on the same cache file.
        if (users) {
            users->GetGameObject().Destroy();
            world.Step(0.01f);
        }
        raised.clear();
        users = &world.CreateObject("SuggestedUsers").AddComponent<SuggestedUsersManager>();
        onRaised = users->ListenOnPropertyChanged([this](const std::string& name) { raised.push_back(name); });
        const std::size_t before = Requests();
        // Two outcomes end the wait: a cache recent enough raises "SuggestedUsers", otherwise a
        // request reaches the server. In the second case the reply may still be on its way when
        // this returns.
        EXPECT_TRUE(Pump([&] { return Raised("SuggestedUsers") || Requests() > before; }));
        return *users;
    }
    // Started from a fresh server selection: five accounts, the house bot and an invitee.
    SuggestedUsersManager& Loaded() {
        // Goes further than Start by waiting for "SuggestedUsersUpdated", the last name raised
        // when a reply is taken in, so the list, the match of the day and the next refresh are all
        // set on return.
        Start();
        EXPECT_TRUE(Pump([&] { return Raised("SuggestedUsersUpdated"); }));
        return *users;
    }
    // Holds the tick count of the last match-of-the-day game; the empty default stands for none
    // played.
    std::string Pref() { return world.GetPrefs().GetString(SuggestedUsersManager::MatchOfTheDayTimePrefsKey, ""); }
};

// A cache is refreshed when it is more than 60 minutes old or has fewer than three entries. The
// rows sit on both edges: 60 minutes is still current and 61 is not, 3 entries are enough and 2
// are not, even at 30 minutes.
TEST_F(SuggestedUsers, TheCachesAgeAndSizeChooseTheRequest) {
    struct Case {
        int minutesAgo;
        int entries;
        bool refreshed;
    };
    for (const Case c : {Case{59, 5, false}, Case{60, 5, false}, Case{61, 5, true}, Case{30, 2, true}, Case{30, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.minutesAgo) + " minutes, " + std::to_string(c.entries) + " entries");
        WriteCache(c.minutesAgo, c.entries);
        // Taken anew for each row, because the server's record of requests grows through the loop.
        const std::size_t before = Requests();
        auto& manager = Start();
        // Holds for the refreshed rows too: the old entries can be shown while the request runs.
        ASSERT_EQ(manager.SuggestedUsers()->size(), static_cast<size_t>(c.entries)) << "the cache is current at once";
        if (!c.refreshed) {
            EXPECT_EQ(Requests(), before);
            EXPECT_TRUE(Raised("SuggestedUsers"));
            continue;
        }
        ASSERT_EQ(Requests(), before + 1);
        const auto request = server.RequestsTo("suggested-users").back();
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Header("refresh").value_or(""), "true");
        EXPECT_FALSE(Raised("SuggestedUsers")) << "nothing raised before the reply";
        // The reply has to be taken in before the next row, or it could arrive and overwrite the
        // cache that row writes.
        ASSERT_TRUE(Pump([&] { return Raised("SuggestedUsersUpdated"); }));
    }
}

// Without a usable cache the manager asks with a plain GET, in contrast to the POST with the
// refresh header sent for an old or short one. The row without a file must run first, since taking
// in its reply leaves a cache behind.
TEST_F(SuggestedUsers, NoCacheOrAnotherRecordsFileSendsTheGet) {
    for (bool otherRecord : {false, true}) {
        SCOPED_TRACE(otherRecord ? "a file of another record" : "no file");
        if (otherRecord) {
            // Replaces the cache left by the first row with a valid file of a different record
            // type, which must count as no cache.
            LocalStorage::SaveObjectAsync(CachePath(), std::make_shared<GameGetResponse>());
            LocalStorage::WaitForAllPendingWrites();
        }
        const std::size_t before = Requests();
        Start();
        ASSERT_EQ(Requests(), before + 1);
        const auto request = server.RequestsTo("suggested-users").back();
        EXPECT_EQ(request.Method, "GET");
        EXPECT_FALSE(request.Header("refresh").has_value());
        ASSERT_TRUE(Pump([&] { return Raised("SuggestedUsersUpdated"); }));
    }
}

TEST_F(SuggestedUsers, TheServersSelectionIsTakenIn) {
    auto& manager = Loaded();
    // Three promoted, two buddies, the invitee; the match of the day (the house bot) out of the list.
    const auto motd = manager.MatchOfTheDayUser();
    ASSERT_TRUE(motd);
    EXPECT_EQ(*motd->Name, "HouseBot");
    ASSERT_TRUE(motd->Incentives && motd->Incentives->size() == 1u);
    EXPECT_EQ(motd->Incentives->front()->Quantity, 25);
    ASSERT_EQ(manager.SuggestedUsers()->size(), 6u);
    // Compared by pointer: the picked object itself must have left the list.
    for (const auto& user : *manager.SuggestedUsers()) EXPECT_NE(user, motd);
    ASSERT_EQ(manager.NonPromotedUsers().size(), 3u);
    EXPECT_EQ(manager.NonPromotedUsers()[2]->Type, SuggestedUserType::FacebookFriendsWithoutAccounts);
    ASSERT_TRUE(manager.NextRefresh());
    // Measured against the real clock, not `now`, because the server fake dates its reply by real
    // time; the ten seconds allow for a slow run.
    EXPECT_NEAR((*manager.NextRefresh() - DateTime::UtcNow()).TotalSeconds(), 120, 10);
    // The order is part of the contract. Loaded relies on "SuggestedUsersUpdated" coming last.
    EXPECT_EQ(raised, (std::vector<std::string>{"SuggestedUsers", "MatchOfTheDayUser", "SuggestedUsersUpdated"}));
    const auto cache = ReadCache();
    ASSERT_TRUE(cache && cache->MatchOfTheDay);
    EXPECT_EQ(cache->MatchOfTheDay->Id, motd->Id);
    EXPECT_EQ(cache->SuggestedUsers->size(), 6u);
    EXPECT_TRUE(manager.HasMatchOfTheDayUser());
    // Not linked to the social network: only the server's own players (and its bot).
    accounts.LinkSocialNetwork(DeviceUserId(), "");
    int refreshed = 0;
    // Forces a refresh whatever the cache's age; the callback runs once the reply is taken in, so
    // the list can be checked right after.
    manager.UpdateSuggestedUsers(true, [&] { ++refreshed; });
    ASSERT_TRUE(Pump([&] { return refreshed == 1; }));
    // The six from before less the invitee.
    ASSERT_EQ(manager.SuggestedUsers()->size(), 5u);
    for (const auto& user : *manager.SuggestedUsers()) EXPECT_TRUE(accounts.Find(user->Id)) << user->Id << " has an account";
}

TEST_F(SuggestedUsers, TheLastMatchOfTheDayWinsAndAReplyWithoutOneKeepsIt) {
    auto& manager = Loaded();
    const auto first = Suggestion(1, SuggestedUserType::MatchOfTheDay), second = Suggestion(2, SuggestedUserType::MatchOfTheDay);
    int completed = 0;
    // With two candidates around a plain user, the later one is taken out and the list keeps the
    // first and player3. The callback runs before the handler returns, so no pumping is needed.
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({first, Suggestion(3), second}), [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.MatchOfTheDayUser(), second);
    ASSERT_EQ(manager.SuggestedUsers()->size(), 2u);
    EXPECT_EQ((*manager.SuggestedUsers())[0], first) << "the earlier one stays in the list";
    // The first candidate is filtered out by its type, which leaves player3.
    ASSERT_EQ(manager.NonPromotedUsers().size(), 1u) << "and is no plain suggestion";
    // No match of the day in the next reply: the previous one stays; a promoted user goes first.
    const auto promoted = Suggestion(9, SuggestedUserType::PromotedBuddy);
    // The promoted user is held until the next reply, put in front of its two users, giving three,
    // and then cleared so that a later reply does not add it again.
    manager.SetCurrentPromotedUser(promoted);
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({Suggestion(4), Suggestion(5)}), nullptr);
    EXPECT_EQ(manager.MatchOfTheDayUser(), second);
    ASSERT_EQ(manager.SuggestedUsers()->size(), 3u);
    EXPECT_EQ((*manager.SuggestedUsers())[0], promoted);
    EXPECT_FALSE(manager.CurrentPromotedUser());
}

// Begins from a refreshed state, so that there is a list, a next refresh and a match of the day a
// failure could damage.
TEST_F(SuggestedUsers, AFailedRefreshChangesAndRaisesNothing) {
    WriteCache(61, 4);
    auto& manager = Start();
    ASSERT_TRUE(Pump([&] { return Raised("SuggestedUsersUpdated"); }));
    // Keeps the list object, so the later comparison checks that it was not even replaced by an
    // equal copy.
    const auto before = manager.SuggestedUsers();
    const auto next = manager.NextRefresh();
    const auto motd = manager.MatchOfTheDayUser();
    raised.clear();
    suggested.FailNext(5000);
    const std::size_t requests = Requests();
    int completed = 0;
    manager.UpdateSuggestedUsers(true, [&] { ++completed; });
    ASSERT_TRUE(Pump([&] { return Requests() > requests; }));
    // A failure raises nothing and does not call back, so there is no event to wait for; a fixed
    // time is pumped after the request has arrived.
    PumpFor(0.3);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(manager.SuggestedUsers(), before);
    EXPECT_EQ(manager.NextRefresh(), next);
    EXPECT_EQ(manager.MatchOfTheDayUser(), motd);
    // Missing data is a failure too.
    manager.HandleReceivedSuggestedUsers(nullptr, nullptr, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    // The list from before the failures still counts as available.
    EXPECT_TRUE(manager.AreSuggestedUsersAvailable());
}

// Playing the match of the day stores the time and hides the opponent for 24 hours. The opponent
// is kept meanwhile, so the same object is offered again afterwards without a new reply.
TEST_F(SuggestedUsers, TheMatchOfTheDayRestsForADay) {
    auto& manager = Loaded();
    const auto motd = manager.MatchOfTheDayUser();
    ASSERT_TRUE(motd);
    manager.ConsumeMatchOfTheDay();
    EXPECT_EQ(Pref(), std::to_string(now.Ticks()));
    struct Case {
        TimeSpan after;
        bool offered;
    };
    // Fixed here because `now` moves with each row, and each offset is counted from the game.
    const DateTime played = now;
    // The end of the rest is inclusive: 23 hours 59 minutes is still hidden, exactly 24 hours is
    // offered.
    for (const Case c : {Case{TimeSpan::FromMinutes(23 * 60 + 59), false}, Case{TimeSpan::FromHours(24), true}}) {
        now = played + c.after;
        EXPECT_EQ(manager.MatchOfTheDayUser() != nullptr, c.offered) << c.after.TotalMinutes();
    }
    // While resting, saves keep no match of the day.
    now = played + TimeSpan::FromHours(1);
    // Called with no user just to make the manager save, at a time when the opponent is resting.
    manager.ChallengedUser(nullptr);
    EXPECT_FALSE(ReadCache()->MatchOfTheDay);
    // A preference that is no whole number counts as no game played.
    for (const char* text : {"abc", "12x", ""}) {
        // The clock stands one hour after the game, where a valid time would hide the opponent, so
        // being offered proves the text was rejected. "12x" shows that leading digits are not
        // enough.
        world.GetPrefs().SetString(SuggestedUsersManager::MatchOfTheDayTimePrefsKey, text);
        EXPECT_EQ(manager.MatchOfTheDayUser(), motd) << text;
    }
}

TEST_F(SuggestedUsers, TheRotationAndAChallengedUser) {
    auto& manager = Loaded();
    const auto a = Suggestion(1), b = Suggestion(2), c = Suggestion(3);
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({a, b, c}), nullptr);
    std::vector<std::shared_ptr<SuggestedUser>> seen;
    // One call more than there are users, so the fourth has to wrap round to the first.
    for (int i = 0; i < 4; ++i) seen.push_back(manager.GetSuggestedUser());
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<SuggestedUser>>{a, b, c, a}));
    // A user not in the list (an equal id is another object) still raises and saves.
    raised.clear();
    manager.ChallengedUser(Suggestion(2));
    EXPECT_EQ(manager.SuggestedUsers()->size(), 3u);
    EXPECT_EQ(raised, (std::vector<std::string>{"SuggestedUsers"}));
    // The list object taken earlier: a removal shows through it, a reply replaces it.
    const auto taken = manager.SuggestedUsers();
    // Removed by identity, unlike the equal id above. It happens in the shared list object, so the
    // pointer taken before sees it, and the cache is saved in the same call.
    manager.ChallengedUser(b);
    EXPECT_EQ(*taken, (std::vector<std::shared_ptr<SuggestedUser>>{a, c}));
    EXPECT_EQ(ReadCache()->SuggestedUsers->size(), 2u);
    // A reply installs a new list object instead of refilling the old one, so code still walking
    // the earlier list is not disturbed.
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({Suggestion(7)}), nullptr);
    EXPECT_EQ(*taken, (std::vector<std::shared_ptr<SuggestedUser>>{a, c})) << "a sequence taken earlier keeps the old list";
    EXPECT_EQ(manager.SuggestedUsers()->size(), 1u);
    raised.clear();
    manager.SuggestNewUser();
    EXPECT_EQ(raised, (std::vector<std::string>{"SuggestedUsers"}));
}

// One creation runs at a time, and a finished one uses up the opponent just when its reply holds a
// game. Every tap gets an answer, if need be an empty one, so that a caller showing a loading
// state can end it.
TEST_F(SuggestedUsers, TheMatchOfTheDayGameIsCreatedOncePerTap) {
    auto& manager = Loaded();
    // Holding the handlers keeps a creation running until the test answers it, which makes the
    // second tap fall inside the first.
    std::vector<std::function<void(SuggestedUsersManager::GameReply)>> pending;
    std::vector<int32_t> asked;
    // Takes the place of the real creation, so no game request reaches the server in this test.
    manager.SetMatchOfTheDayCreator([&](int32_t id, auto handler) {
        asked.push_back(id);
        pending.push_back(std::move(handler));
    });
    std::vector<SuggestedUsersManager::GameReply> replies;
    int answers = 0;
    const auto onComplete = [&](SuggestedUsersManager::GameReply reply) {
        ++answers;
        replies.push_back(reply);
    };
    manager.StartMatchOfTheDayGame(onComplete);
    manager.StartMatchOfTheDayGame(onComplete);  // a second tap while the first runs
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(answers, 1) << "the second tap is answered at once, with none";
    // A reply without a game consumes nothing, and the next tap creates again.
    pending[0](std::make_shared<GameGetResponse>());
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(Pref(), "");
    EXPECT_TRUE(manager.MatchOfTheDayUser());
    manager.StartMatchOfTheDayGame(onComplete);
    ASSERT_EQ(pending.size(), 2u);
    auto created = std::make_shared<GameGetResponse>();
    created->Game = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    raised.clear();
    pending[1](created);
    EXPECT_EQ(replies.back(), created);
    EXPECT_FALSE(manager.MatchOfTheDayUser());
    // The list did not change, so "SuggestedUsers" is not raised.
    EXPECT_EQ(raised, (std::vector<std::string>{"MatchOfTheDayUser"}));
    // Resting: answered with none at once.
    manager.StartMatchOfTheDayGame(onComplete);
    // Still the two creations from before: the tap during the rest did not reach the creator.
    EXPECT_EQ(pending.size(), 2u);
    EXPECT_FALSE(replies.back());
}

// The same flow with no creator set, so the game goes through the real games manager and the
// loopback server.
TEST_F(SuggestedUsers, TheMatchOfTheDayGameThroughTheGamesManager) {
    // The games manager has to be running and synced before it can create the game.
    StartedAndSynced();
    auto& manager = Loaded();
    const auto motd = manager.MatchOfTheDayUser();
    ASSERT_TRUE(motd);
    SuggestedUsersManager::GameReply reply;
    int answers = 0;
    manager.StartMatchOfTheDayGame([&](SuggestedUsersManager::GameReply r) {
        ++answers;
        reply = r;
    });
    // Waits on the count, not on the reply, so that a null reply ends the wait and fails in the
    // check below instead of timing out.
    ASSERT_TRUE(Pump([&] { return answers > 0; }));
    ASSERT_TRUE(reply && reply->Game);
    EXPECT_EQ(RequestsTo("games/motd"), 1u);
    EXPECT_FALSE(manager.MatchOfTheDayUser());
    EXPECT_FALSE(Pref().empty());
}

TEST_F(SuggestedUsers, ASignOutForgetsTheAccountsSuggestions) {
    auto& manager = Loaded();
    // Stores a game time first, so that the sign-out has a preference to clear.
    manager.ConsumeMatchOfTheDay();
    ASSERT_TRUE(ReadCache());
    raised.clear();
    DomainEvents::Raise(UserLoggedOutEvent{});
    EXPECT_FALSE(manager.AreSuggestedUsersAvailable());
    // Two days is past the 24-hour rest, so a missing opponent now means it was forgotten and not
    // merely hidden.
    now = now + TimeSpan::FromDays(2);
    EXPECT_FALSE(manager.MatchOfTheDayUser());
    EXPECT_FALSE(manager.NextRefresh());
    EXPECT_EQ(Pref(), "");
    EXPECT_FALSE(ReadCache());
    // No "SuggestedUsersUpdated" here, as no reply was taken in. The check needs no pumping
    // because the event is handled within Raise.
    EXPECT_EQ(raised, (std::vector<std::string>{"SuggestedUsers", "MatchOfTheDayUser"}));
}

TEST_F(SuggestedUsers, ThePresenceMarkFollowsTheFeatureTheRecordAndThePlayersSetting) {
    using Duvevoze::Common::Presence::PresenceStatus;
    // The setting is static and would carry over to other tests, so it is remembered here and put
    // back at the end.
    const bool setting = Zidavo::Client::AppConfig::IsPresenceEnabled();
    auto user = Suggestion(1);
    Duvevoze::Common::UserInfo info;
    const auto presence = [](PresenceStatus status) {
        auto p = std::make_shared<Duvevoze::Common::Presence::PresenceDto>();
        p->Status = status;
        return p;
    };
    // Without the feature, nothing.
    user->Presence = info.Presence = presence(PresenceStatus::Yellow);
    // Switched on so that the feature is the one thing missing in the first check.
    Zidavo::Client::AppConfig::SetIsPresenceEnabled(true);
    EXPECT_EQ(Zidavo::Client::SuggestedUserPresenceString(*user), "");
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"presence"});
    struct Case {
        PresenceStatus status;
        const char* mark;
    };
    // Yellow and green have a sprite; none and unknown give an empty text, so callers can append
    // the result without checking it.
    for (const Case c : {Case{PresenceStatus::Yellow, "<sprite name=\"PresenceYellow\">"},
                         Case{PresenceStatus::Green, "<sprite name=\"PresenceGreen\">"}, Case{PresenceStatus::None, ""},
                         Case{PresenceStatus::Unknown, ""}}) {
        user->Presence = info.Presence = presence(c.status);
        EXPECT_EQ(Zidavo::Client::SuggestedUserPresenceString(*user), c.mark);
        EXPECT_EQ(Zidavo::Client::UserInfoPresenceString(info), c.mark);
    }
    // The player's setting off: the suggestion's mark goes, the user record's stays.
    Zidavo::Client::AppConfig::SetIsPresenceEnabled(false);
    // Both records share one presence, so the different answers below come from the setting alone:
    // the suggestion's text respects it, the user record's does not.
    user->Presence = info.Presence = presence(PresenceStatus::Yellow);
    EXPECT_EQ(Zidavo::Client::SuggestedUserPresenceString(*user), "");
    EXPECT_EQ(Zidavo::Client::UserInfoPresenceString(info), "<sprite name=\"PresenceYellow\">");
    // No presence: nothing from either.
    user->Presence = info.Presence = nullptr;
    Zidavo::Client::AppConfig::SetIsPresenceEnabled(true);
    EXPECT_EQ(Zidavo::Client::SuggestedUserPresenceString(*user), "");
    EXPECT_EQ(Zidavo::Client::UserInfoPresenceString(info), "");
    Zidavo::Client::AppConfig::SetIsPresenceEnabled(setting);
}

// Both cells read from a manager that is already loaded and follow its property changes
// afterwards. The second half checks that the loading state blocks a repeated tap and is released
// by a failure.
TEST_F(SuggestedUsers, TheCellsShowTheirOpponentAndTakeOneTapAtATime) {
    using Zidavo::Client::MatchOfDayViewModel;
    using Zidavo::Client::SuggestedMatchViewModel;
    auto& manager = Loaded();
    auto& match = world.CreateObject("SuggestedMatchCell").AddComponent<SuggestedMatchViewModel>();
    auto& motdCell = world.CreateObject("MatchOfTheDayCell").AddComponent<MatchOfDayViewModel>();
    // The cells take their opponents when first stepped, not when added.
    world.Step(0.01f);
    ASSERT_TRUE(match.SuggestedMatch());
    EXPECT_EQ(match.SuggestedMatch(), (*manager.SuggestedUsers())[0]) << "the first in rotation";
    ASSERT_TRUE(motdCell.MatchOfTheDayUser());
    EXPECT_EQ(motdCell.UserDisplayName(), "Start a game with: <b>HouseBot</b>");
    // The quantity, a space, the commodity's sprite (none without a manifest here).
    EXPECT_EQ(motdCell.RewardText().rfind("Earn 25 ", 0), 0u) << motdCell.RewardText();
    EXPECT_NE(motdCell.RewardText().find(" for playing!"), std::string::npos) << motdCell.RewardText();
    // A name is shown as written; a reward of 2 reads "Earn 2 " and the commodity's sprite.
    auto named = Suggestion(7);
    named->DisplayName = "<b>Al</b>";
    auto reward = std::make_shared<Duvevoze::Common::IncentiveModel>();
    reward->CommodityKey = "BonusRoll";
    reward->Quantity = 2;
    named->Incentives = RecordModel::MakeArray<std::shared_ptr<Duvevoze::Common::IncentiveModel>>({reward});
    match.SetSuggestedMatch(named);
    // Each "<" is wrapped in noparse tags while ">" stays, so "<b>" becomes
    // "<noparse><</noparse>b>" and the text renderer finds no tag to apply.
    EXPECT_EQ(match.UserDisplayName(), "<noparse><</noparse>b>Al<noparse><</noparse>/b>");
    EXPECT_EQ(match.UserDisplayName().find("<b>"), std::string::npos);
    EXPECT_EQ(match.RewardText().rfind("Earn 2 ", 0), 0u) << match.RewardText();
    // The text is computed on reading, so the change shows without setting the opponent again.
    named->Incentives = nullptr;
    EXPECT_EQ(match.RewardText(), "");
    // "SuggestedUsers" while the manager has none keeps the cell's opponent.
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({}), nullptr);
    EXPECT_EQ(match.SuggestedMatch(), named);
    // A second match-of-the-day tap while the first runs does nothing.
    int created = 0;
    std::function<void(SuggestedUsersManager::GameReply)> pending;
    manager.SetMatchOfTheDayCreator([&](int32_t, auto handler) {
        ++created;
        pending = std::move(handler);
    });
    motdCell.StartMatchOfTheDayGame();
    EXPECT_TRUE(motdCell.IsLoading());
    motdCell.StartMatchOfTheDayGame();
    EXPECT_EQ(created, 1);
    // A failure's callback clears the loading state; the opponent stays.
    pending(nullptr);
    EXPECT_FALSE(motdCell.IsLoading());
    EXPECT_TRUE(motdCell.MatchOfTheDayUser());
    motdCell.StartMatchOfTheDayGame();
    EXPECT_EQ(created, 2);
    pending(nullptr);
}

// Pictures by address, answered when the test says so; "missing" answers none.
class HeldTextures final : public Zidavo::Client::ICellTextures {
public:
    // Requests not yet answered, in order; a test can also move them out to answer them late.
    std::vector<std::pair<std::string, std::function<void(Zidavo::Client::CellSprite)>>> asked;
    void GetSprite(const std::string& url, std::function<void(Zidavo::Client::CellSprite)> handler) override {
        asked.emplace_back(url, std::move(handler));
    }
    void AnswerAll() {
        // Moved out before the loop, since a handler may ask for another picture and grow the
        // vector being walked. Such a request waits for the next call.
        auto pending = std::move(asked);
        for (auto& [url, handler] : pending) handler(url == "missing" ? Engine::Value() : Engine::Value("sprite:" + url));
    }
};

// Replies from the picture service can come after the opponent has changed or the cell has gone.
// Each part below holds the requests back to produce one of these orders.
TEST_F(SuggestedUsers, TheMatchOfTheDayCellsPicturesAndTraits) {
    using Zidavo::Client::MatchOfDayViewModel;
    auto textures = std::make_shared<HeldTextures>();
    // Registered before the cell is created, so that the cell finds this service and not another.
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::ICellTextures>(textures);
    auto& manager = Loaded();
    auto& cell = world.CreateObject("MatchOfTheDayCell").AddComponent<MatchOfDayViewModel>();
    world.Step(0.01f);
    // One trait with a picture: "HasTrait" once it arrives, "HasSecondTrait" stays false.
    auto user = Suggestion(5, SuggestedUserType::MatchOfTheDay);
    user->PictureMedium = "face.png";
    auto trait = std::make_shared<Duvevoze::Common::UserBehaviorDto>();
    trait->MainMenuImage = "trait.png";
    user->Behaviors = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::UserBehaviorDto>>();
    user->Behaviors->push_back(trait);
    // Drops the requests made for the house bot, so the count below covers the new opponent alone.
    textures->asked.clear();
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({user}), nullptr);
    ASSERT_EQ(cell.MatchOfTheDayUser(), user);
    // One request for the profile picture and one for the trait's image.
    ASSERT_EQ(textures->asked.size(), 2u);
    EXPECT_FALSE(cell.HasTrait());
    textures->AnswerAll();
    EXPECT_TRUE(cell.HasTrait());
    EXPECT_FALSE(cell.HasSecondTrait());
    EXPECT_EQ(cell.Pictures().ProfilePicture.TryAs<std::string>().value_or(""), "sprite:face.png");
    // A picture that fails to download: the default picture; one asked for an
    // earlier opponent is dropped when it arrives late.
    auto next = Suggestion(6, SuggestedUserType::MatchOfTheDay);
    next->PictureMedium = "missing";
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({next}), nullptr);
    textures->AnswerAll();
    // Passes when the text does not start with "sprite:", which marks whatever this service
    // delivered.
    EXPECT_EQ(cell.Pictures().ProfilePicture.TryAs<std::string>().value_or("").rfind("sprite:", 0), std::string::npos)
        << "the default picture";
    // The trait shown for the previous opponent must be gone, as this one has none.
    EXPECT_FALSE(cell.HasTrait());
    auto earlier = Suggestion(7, SuggestedUserType::MatchOfTheDay);
    earlier->PictureMedium = "earlier.png";
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({earlier}), nullptr);
    // Takes the request for player7 out of the service, so that AnswerAll answers player8 first
    // and the older answer can follow it.
    auto late = std::move(textures->asked);
    auto last = Suggestion(8, SuggestedUserType::MatchOfTheDay);
    last->PictureMedium = "last.png";
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({last}), nullptr);
    textures->AnswerAll();
    for (auto& [url, handler] : late) handler(Engine::Value("sprite:" + url));
    // The late answer came last but must not replace the current opponent's picture.
    EXPECT_EQ(cell.Pictures().ProfilePicture.TryAs<std::string>().value_or(""), "sprite:last.png");
    // A reply after the cell is gone is dropped.
    auto after = Suggestion(9, SuggestedUserType::MatchOfTheDay);
    after->PictureMedium = "after.png";
    manager.HandleReceivedSuggestedUsers(nullptr, SuggestedUsersManagerReply({after}), nullptr);
    // Destroyed with a request still held; the step carries the destruction out, and the answer
    // after it must not touch the cell.
    cell.GetGameObject().Destroy();
    world.Step(0.01f);
    textures->AnswerAll();
    // The registry is static, so the fake would otherwise remain in place for the tests that
    // follow.
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::ICellTextures>();
}

}  // namespace
