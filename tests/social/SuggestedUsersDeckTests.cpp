// The suggestions deck of the new-game screen against the loopback game
// server: drags through the engine's touch input (the push amount, the end
// of a drag right of play, left of pass and in between), play and pass, the
// deck rebuilt once every card has gone, the refresh under three cards, the
// invitation of a friend without an account and its phantom game, one game
// per play, and the countdown to the server's next refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/SuggestedUsersServerFake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/Animator.h"
#include "games/create/NewGameServices.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/events/GameActionEvents.h"
#include "games/lobby/GameCellServices.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "core/config/FeatureGate.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "tests/games/GamesOnlineFixture.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/notify/PropertyNotifier.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "devserver/FakeCodec.h"
#include "records/game/GameCreateRequests.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using Zidavo::Client::FadeStack;
using Zidavo::Client::FriendInviteResult;
using Zidavo::Client::SuggestedUsersManager;
using Zidavo::Client::SuggestedUsersViewModel;
using Zidavo::Client::SuggestedUserViewModel;
using Zidavo::Client::LocalDtos::SuggestedUsersCacheClock;

std::shared_ptr<SuggestedUser> Promoted(int id, const std::string& name) {
    auto user = std::make_shared<SuggestedUser>();
    user->Id = id;
    user->Name = name;
    user->DisplayName = name;
    user->Type = SuggestedUserType::PromotedBuddy;
    return user;
}

// The social network: invitations held until the test answers them.
class HeldInvitations final : public Zidavo::Client::INewGameSocialNetwork {
public:
    std::vector<std::string> tokens;
    std::function<void(const FriendInviteResult&)> pending;
    Zidavo::Client::PropertyNotifier notifier;
    Zidavo::Client::INotifyPropertyChanged& Notifier() override { return notifier; }
    bool IsConnected() const override { return true; }
    int TotalFriendCount() const override { return 0; }
    FriendList Friends() const override { return {}; }
    InvitableList InvitableFriends() const override { return {}; }
    void UpdateFriends(std::function<void(bool)> done) override { done(true); }
    void ConnectCurrentAccount(std::function<void()>) override {}
    void InviteFriend(const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invitable,
                      std::function<void(const FriendInviteResult&)> done) override {
        tokens.push_back(invitable->InviteToken.value_or(""));
        pending = std::move(done);
    }
};

class SuggestedDeck : public GamesTests::GamesOnlineTest {
protected:
    Dice::Testing::SuggestedUsersServerFake suggested{accounts};
    DateTime now = DateTime(2026, 12, 29, 12, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    SuggestedUsersManager* users = nullptr;
    SuggestedUsersViewModel* deck = nullptr;
    std::vector<KivoGUI::AlertEvent> alerts;
    DomainEventSubscription onAlert;

    void SetUp() override {
        GamesOnlineTest::SetUp();
        SuggestedUsersCacheClock::SetSource([this] { return now; });
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = suggested.Handle(request)) return *reply;
            return games.Handle(request);
        });
        for (const char* name : {"ann", "bo", "cy", "di"}) accounts.AddAccount(std::string(name) + "@x.test", "pw", name);
        SignInGuest();
        // Linked to the social network: its friend without an account is suggested too.
        accounts.LinkSocialNetwork(DeviceUserId(), "dev-social-test");
        StartedAndSynced();
        onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& e) { alerts.push_back(e); });
        world.GetScreen().SetSize(1000, 2000);
        users = &world.CreateObject("SuggestedUsers").AddComponent<SuggestedUsersManager>();
        ASSERT_TRUE(Pump([&] { return users->AreSuggestedUsersAvailable(); }));
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        auto& screen = world.CreateObject("CreateGame", &canvas);
        screen.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
        deck = &Zidavo::Client::AddSuggestedUsersDeck(world, screen);
        Frames(3);
    }
    void TearDown() override {
        onAlert = {};
        SuggestedUsersCacheClock::SetSource(nullptr);
        GamesOnlineTest::TearDown();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // The manager's list replaced, as a server reply does; the deck is dealt one frame later.
    void Deal(std::vector<std::shared_ptr<SuggestedUser>> list, std::optional<DateTime> next = std::nullopt) {
        auto reply = std::make_shared<SuggestedUsersResponse>();
        reply->SuggestedUsers->assign(list.begin(), list.end());
        reply->NextRefresh = next;
        users->HandleReceivedSuggestedUsers(nullptr, reply, nullptr);
        Frames(2);
    }
    std::string Front() const { return deck->CurrentUser() ? deck->CurrentUser()->Name.value_or("") : "(none)"; }
    SuggestedUserViewModel* FrontCard() const { return dynamic_cast<SuggestedUserViewModel*>(deck->Deck()->Current()); }
    // A finger pressed on the front card, moved by each offset in turn and lifted.
    void Swipe(const std::vector<float>& offsets, std::vector<float>* pushes = nullptr) {
        auto& input = world.GetInput();
        const Engine::Vec2 start = FrontCard()->GetGameObject().GetTransform().Position();
        input.SetTouches({Engine::Touch{0, start, Engine::TouchPhase::Began}});
        Frames(1);
        for (float dx : offsets) {
            input.SetTouches({Engine::Touch{0, start + Engine::Vec2{dx, 0}, Engine::TouchPhase::Moved}});
            Frames(1);
            if (pushes) pushes->push_back(deck->Deck()->PushElementAmount());
        }
        input.ClearTouches();
        Frames(1);
    }
    // Steps past a card's fade-out and the frame after it left.
    void Leave() { Frames(30); }
    std::size_t Refreshes() const {
        std::size_t n = 0;
        for (const auto& r : server.RequestsTo("suggested-users"))
            if (r.Header("refresh").value_or("") == "true") ++n;
        return n;
    }
};

TEST_F(SuggestedDeck, DragsThroughTheTouchInput) {
    const int bo = accounts.Find("bo")->Id;
    Deal({Promoted(accounts.Find("ann")->Id, "ann"), Promoted(bo, "bo"), Promoted(13, "cy"), Promoted(14, "di")});
    ASSERT_EQ(Front(), "ann");
    EXPECT_EQ(deck->Name(), "ann");
    // 50 units sideways half fades in the next card; 150 the other way fully.
    std::vector<float> pushes;
    Swipe({50, -150, -40}, &pushes);
    EXPECT_EQ(pushes, (std::vector<float>{0.5f, 1.0f, 0.4f}));
    // Ended between the buttons: floated back, still in front, nothing played.
    EXPECT_FALSE(FrontCard()->PlayedAnimation());
    Frames(12);
    EXPECT_EQ(Front(), "ann");
    EXPECT_EQ(deck->Deck()->PushElementAmount(), 0.0f);
    // Ended left of the pass button: passed. (A swiped card follows the
    // finger from its first drag event.)
    Swipe({-10, -400});
    ASSERT_TRUE(FrontCard()->PlayedAnimation());
    EXPECT_FALSE(FrontCard()->WasPlay());
    Leave();
    EXPECT_EQ(Front(), "bo");
    EXPECT_EQ(server.RequestsTo("games/pvp").size(), 0u);
    // Ended right of the play button: a game against that player is created
    // (and, two cards left, new suggestions asked for: refused here, so the list stays).
    suggested.FailNext(500);
    Swipe({10, 400});
    ASSERT_TRUE(FrontCard()->PlayedAnimation());
    EXPECT_TRUE(FrontCard()->WasPlay());
    Leave();
    EXPECT_TRUE(deck->IsCreatingGame());
    ASSERT_TRUE(Pump([&] { return !deck->IsCreatingGame(); }));
    ASSERT_EQ(server.RequestsTo("games/pvp").size(), 1u);
    for (const auto& user : *users->SuggestedUsers()) EXPECT_NE(user->Id, bo) << "the challenged player leaves the list";
}

// Downloaded pictures by address; a released one is noted.
class CountedPictures final : public Zidavo::Client::ICellTextures, public Zidavo::Client::INewGamePictureRelease {
public:
    std::vector<std::string> released;
    void GetSprite(const std::string& url, std::function<void(Zidavo::Client::CellSprite)> handler) override {
        handler(Engine::Value("sprite:" + url));
    }
    void ReleaseSprite(const Zidavo::Client::CellSprite& sprite) override { released.push_back(sprite.TryAs<std::string>().value_or("?")); }
};

// A card hands its downloaded picture back when the deck drops it; the shared
// default pictures of players without one are never handed back. The
// screen's readable members: the two buttons and the manager's whole list.
TEST_F(SuggestedDeck, ACardGivesItsDownloadedPictureBackAndTheScreenNamesItsParts) {
    auto pictures = std::make_shared<CountedPictures>();
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::ICellTextures>(pictures);
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::INewGamePictureRelease>(pictures);
    std::vector<std::shared_ptr<SuggestedUser>> list;
    for (int i = 0; i < 5; ++i) {
        list.push_back(Promoted(20 + i, "p" + std::to_string(i)));
        if (i != 1) list.back()->PictureLarge = "face" + std::to_string(i) + ".png";
    }
    Deal(list);
    ASSERT_EQ(Front(), "p0");
    EXPECT_EQ(FrontCard()->SuggestedUser(), list[0]);
    EXPECT_EQ(FrontCard()->ProfilePicture().TryAs<std::string>(), std::optional<std::string>("sprite:face0.png"));
    EXPECT_TRUE(pictures->released.empty());
    deck->PassCurrent();
    Leave();
    ASSERT_EQ(Front(), "p1");
    EXPECT_EQ(pictures->released, (std::vector<std::string>{"sprite:face0.png"}));
    deck->PassCurrent();
    Leave();
    ASSERT_EQ(Front(), "p2");
    EXPECT_EQ(pictures->released.size(), 1u) << "the default picture of p1 is shared";
    EXPECT_NE(deck->PlayButton(), nullptr);
    EXPECT_NE(deck->PassButton(), nullptr);
    EXPECT_EQ(deck->SuggestedUsers().size(), users->SuggestedUsers()->size());
    EXPECT_FALSE(deck->RivalryStateTemplate().has_value()) << "no rivalry art here";
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::INewGamePictureRelease>();
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::ICellTextures>();
}

TEST_F(SuggestedDeck, PassingEveryCardDealsTheSameDeckAgainAndUnderThreeCardsAsksForMore) {
    Deal({Promoted(11, "ann"), Promoted(12, "bo"), Promoted(13, "cy"), Promoted(14, "di")});
    struct Step {
        std::string front;   // after the pass
        int left;            // cards still to show
        std::size_t refreshes;
    };
    const Step steps[] = {{"bo", 3, 0}, {"cy", 2, 1}, {"di", 1, 2}, {"ann", 4, 2}};  // dealt again, full
    for (const Step& s : steps) {
        SCOPED_TRACE("after passing to " + s.front);
        suggested.FailNext(500);  // a refresh asked for changes nothing
        deck->PassCurrent();
        deck->PassCurrent();  // the card is already leaving: ignored
        Leave();
        Frames(2);
        EXPECT_EQ(Front(), s.front);
        EXPECT_EQ(deck->PromotedUsersCount(), s.left);
        EXPECT_TRUE(Pump([&] { return Refreshes() >= s.refreshes; }, 5.0));
        PumpFor(0.2);
        EXPECT_EQ(Refreshes(), s.refreshes);
        EXPECT_EQ(Front(), s.front);
    }
    EXPECT_TRUE(deck->SuggestedUsersAvailable());
}

TEST_F(SuggestedDeck, AFailedCreationEndsTheCreationAndOnePlayMakesOneGame) {
    // An opponent the server does not know: refused, the games manager's alert, then its callback.
    Deal({Promoted(9999, "ghost"), Promoted(11, "ann")});
    // Under three cards the play asks for a refresh; it fails here, so the list stays the dealt one
    // whenever its answer comes.
    suggested.FailNext(500);
    deck->PlayCurrent();
    Leave();
    ASSERT_TRUE(deck->IsCreatingGame());
    deck->PlayCurrent();  // the next card while the creation runs: ignored
    Leave();
    EXPECT_FALSE(FrontCard()->PlayedAnimation());
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    EXPECT_TRUE(deck->IsCreatingGame()) << "until the alert is dismissed";
    ASSERT_TRUE(alerts.back().OnDismiss);
    alerts.back().OnDismiss();
    EXPECT_FALSE(deck->IsCreatingGame());
    EXPECT_EQ(server.RequestsTo("games/pvp").size(), 1u);
    EXPECT_EQ(users->SuggestedUsers()->size(), 2u) << "the opponent stays";
}

TEST_F(SuggestedDeck, AFriendWithoutAnAccountIsInvitedAndPlayedInAPhantomGame) {
    auto social = std::make_shared<HeldInvitations>();
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::INewGameSocialNetwork>(social);
    auto invitee = Promoted(0, "pat");
    invitee->InviteToken = "token-1";
    auto other = Promoted(0, "sam");
    other->Type = SuggestedUserType::FacebookFriendsWithoutAccounts;
    other->InviteToken = "token-2";
    struct Case {
        const char* name;
        FriendInviteResult answer;
        std::size_t phantoms;
        std::size_t alerts;
    };
    const Case cases[] = {
        {"cancelled", {true, std::nullopt, {}}, 0, 1},
        {"failed", {false, std::string("no network"), {}}, 0, 1},
        {"no recipient", {false, std::nullopt, {}}, 0, 0},
        {"sent", {false, std::nullopt, {"fb-77", "fb-78"}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deal({invitee, other});
        alerts.clear();
        const std::size_t phantomsBefore = server.RequestsTo("games/phantom").size();
        deck->PlayCurrent();
        Leave();
        ASSERT_TRUE(social->pending);
        EXPECT_EQ(social->tokens.back(), "token-1");
        EXPECT_FALSE(deck->IsCreatingGame()) << "no game before the network answers";
        auto answer = std::move(social->pending);
        social->pending = nullptr;
        answer(c.answer);
        PumpFor(1.0);
        EXPECT_EQ(server.RequestsTo("games/phantom").size() - phantomsBefore, c.phantoms);
        EXPECT_EQ(server.RequestsTo("games/pvp").size(), 0u);
        const auto sorry = std::count_if(alerts.begin(), alerts.end(), [](const auto& a) { return a.Title == "Sorry!"; });
        EXPECT_EQ(static_cast<std::size_t>(sorry), c.alerts);
    }
    // The phantom game went to the first recipient.
    const auto phantom = server.RequestsTo("games/phantom");
    ASSERT_EQ(phantom.size(), 1u);
    auto body = Dice::Testing::DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePhantomGameRequest>(phantom.front());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->PhantomUserId.value_or(""), "fb-77");
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::INewGameSocialNetwork>();
}

TEST_F(SuggestedDeck, AnEmptyDeckCountsDownToTheNextRefreshAndAsksOnce) {
    auto buddy = Promoted(21, "ed");
    buddy->Type = SuggestedUserType::Buddy;
    Deal({Promoted(11, "ann"), buddy}, now + TimeSpan::FromSeconds(90));
    deck->PassCurrent();
    Leave();
    Frames(2);
    // One card: passing it deals it again. With no promoted card left the deck is empty.
    EXPECT_EQ(Front(), "ann");
    Deal({buddy}, now + TimeSpan::FromSeconds(90));
    EXPECT_FALSE(deck->SuggestedUsersAvailable());
    ASSERT_TRUE(deck->CountdownRunning());
    const auto gets = [&] {
        std::size_t n = 0;
        for (const auto& r : server.RequestsTo("suggested-users")) n += !r.Header("refresh").has_value();
        return n;
    };
    PumpFor(0.3);  // the refresh asked for when the last card went
    Deal({buddy}, now + TimeSpan::FromSeconds(90));
    ASSERT_TRUE(deck->CountdownRunning());
    const std::size_t before = gets();
    std::vector<std::string> texts;
    for (int second = 0; second < 95; ++second) {
        texts.push_back(deck->SuggestedUserTimeAvailableString().value_or("(none)"));
        now = now + TimeSpan::FromSeconds(1);
        Frames(1, 1.0f);
    }
    EXPECT_EQ(texts.front(), Zidavo::Client::TimeSpanExtensions::FriendlyText(TimeSpan::FromSeconds(90)));
    EXPECT_NE(texts[1], texts[0]) << "the text changes every second";
    EXPECT_EQ(texts[91], "Now");
    EXPECT_FALSE(deck->CountdownRunning());
    EXPECT_TRUE(Pump([&] { return gets() > before; }, 5.0));
    PumpFor(0.3);
    EXPECT_EQ(gets(), before + 1) << "one GET at the time";
}

TEST_F(SuggestedDeck, RepliesAfterTheScreenIsGoneAreDropped) {
    // A suggestion of the unknown type, which the deck does not deal.
    auto odd = Promoted(31, "odd");
    odd->Type = SuggestedUserType::Unknown;
    const int ann = accounts.Find("ann")->Id;
    Deal({odd, Promoted(ann, "ann")});
    ASSERT_EQ(Front(), "ann") << "only promoted suggestions are dealt";
    deck->PlayCurrent();
    Leave();
    ASSERT_TRUE(deck->IsCreatingGame());
    // The screen goes while the creation and the front card's stats are on their way.
    int created = 0;
    const DomainEventSubscription onCreated = DomainEvents::Subscribe<Zidavo::Client::PvPGameStartedEvent>(
        [&created](const Zidavo::Client::PvPGameStartedEvent&) { ++created; });
    deck->GetGameObject().Destroy();
    Frames(1);
    deck = nullptr;
    // Until the creation's reply has reached the games manager, which calls
    // the screen that is gone, and no other reply is on its way: a loaded
    // machine answers in more than any fixed wait.
    ASSERT_TRUE(Pump([&] {
        return created > 0 && NetworkService::RunningRequests() == 0 && NetworkService::PendingRequestCount() == 0;
    })) << "the creation was not answered";
    EXPECT_EQ(server.RequestsTo("games/pvp").size(), 1u);
    const auto kept = std::count_if(users->SuggestedUsers()->begin(), users->SuggestedUsers()->end(),
                                    [](const auto& user) { return user->Id == 31; });
    EXPECT_EQ(kept, 1) << "the manager keeps what the deck does not deal";
}

// A new text version re-announces the front opponent's name: its presence
// marker is a text of the version.
TEST_F(SuggestedDeck, ANewTextVersionAnnouncesTheFrontOpponentsName) {
    std::vector<std::string> names;
    const Engine::Subscription listening = deck->ListenOnPropertyChanged(
        "Name", [&names](KivoGUI::PropertyName property, const Engine::Value& value) {
            if (property && *property == "Name") names.push_back(value.TryAs<std::string>().value_or("(not text)"));
        });
    Deal({Promoted(21, "eve"), Promoted(22, "fay"), Promoted(23, "gus")});
    ASSERT_EQ(Front(), "eve");
    names.clear();
    DomainEvents::Raise(Duvevoze::Client::Services::VersionUpdatedEvent{});
    EXPECT_EQ(names, (std::vector<std::string>{"eve"}));
}

}  // namespace
