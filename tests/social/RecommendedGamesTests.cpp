// The lobby's recommended games module against the loopback game server:
// the index into the promoted suggestions and the queue of cards put off
// (dealt, written, emptied), the refresh once both are used up, a phantom
// card never played, the cards' kinds and texts (only figures the suggestion
// carries), and the sign-out that forgets the queue and the index.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/images/StaticImages.h"
#include "devserver/SuggestedUsersServerFake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/accounts/UserEvents.h"
#include "services/storage/LocalStorage.h"
#include "social/SocialSupport.h"
#include "social/suggested/RecommendedGames.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "ui/framework/commands/Drag.h"
#include "ui/widgets/scrolling/DragEffects.h"
#include "tests/games/GamesOnlineFixture.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using Zidavo::Client::RecommendedGamesCardType;
using Zidavo::Client::RecommendedGamesCardViewModel;
using Zidavo::Client::RecommendedGamesModuleViewModel;
using Zidavo::Client::SuggestedUsersManager;
using Zidavo::Client::LocalDtos::SuggestedUsersCacheClock;

std::shared_ptr<SuggestedUser> User(int id, SuggestedUserType type = SuggestedUserType::PromotedBuddy) {
    auto user = std::make_shared<SuggestedUser>();
    user->Id = id;
    user->Name = "p" + std::to_string(id);
    user->Type = type;
    return user;
}

class Recommended : public GamesTests::GamesOnlineTest {
protected:
    Dice::Testing::SuggestedUsersServerFake suggested{accounts};
    DateTime now = DateTime(2026, 12, 29, 12, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    SuggestedUsersManager* users = nullptr;
    RecommendedGamesModuleViewModel* module = nullptr;
    Engine::GameObject* parent = nullptr;

    void SetUp() override {
        GamesOnlineTest::SetUp();
        SuggestedUsersCacheClock::SetSource([this] { return now; });
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = suggested.Handle(request)) return *reply;
            return games.Handle(request);
        });
        SignInGuest();
        // Linked to the social network: its friend without an account is suggested.
        accounts.LinkSocialNetwork(DeviceUserId(), "dev-social-test");
        StartedAndSynced();
        users = &world.CreateObject("SuggestedUsers").AddComponent<SuggestedUsersManager>();
        ASSERT_TRUE(Pump([&] { return users->AreSuggestedUsersAvailable(); }));
        PumpFor(0.2);
        parent = &world.CreateObject("Menu", &Engine::UI::Canvas::CreateRoot(world, "Canvas"));
        parent->AddComponent<Engine::UI::RectTransform>();
    }
    void TearDown() override {
        SuggestedUsersCacheClock::SetSource(nullptr);
        GamesOnlineTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    // The manager's list replaced without a server reply (no "SuggestedUsersUpdated").
    void List(int promoted) {
        auto reply = std::make_shared<SuggestedUsersResponse>();
        for (int i = 1; i <= promoted; ++i) reply->SuggestedUsers->push_back(User(i));
        users->HandleReceivedSuggestedUsers(nullptr, reply, nullptr);
    }
    void StartModule() {
        module = &Zidavo::Client::AddRecommendedGamesModule(world, *parent);
        Frames(2);
    }
    std::vector<int> Cards() const {
        std::vector<int> ids;
        for (const auto& value : module->RecommendedGames()) ids.push_back(value.As<std::shared_ptr<SuggestedUser>>()->Id);
        return ids;
    }
    std::string QueuePath() const { return Zidavo::Client::Social::CacheFilePath(RecommendedGamesModuleViewModel::QueueFileName); }
    std::vector<int> QueueFile() const {
        LocalStorage::WaitForAllPendingWrites();
        std::vector<int> ids;
        if (const auto list = LocalStorage::GetList<SuggestedUser>(QueuePath()))
            for (const auto& user : *list) ids.push_back(user->Id);
        return ids;
    }
    int Index() { return world.GetPrefs().GetInt(RecommendedGamesModuleViewModel::IndexPrefsKey, -9); }
    std::size_t Refreshes() const {
        std::size_t n = 0;
        for (const auto& r : server.RequestsTo("suggested-users")) n += r.Header("refresh").value_or("") == "true";
        return n;
    }
    void Act(void (RecommendedGamesModuleViewModel::*act)()) {
        (module->*act)();
        Frames(3);
    }
};

TEST_F(Recommended, TheIndexAndTheQueueChooseTheCards) {
    world.GetPrefs().SetInt(RecommendedGamesModuleViewModel::IndexPrefsKey, 2);
    List(5);
    StartModule();
    EXPECT_EQ(Cards(), (std::vector<int>{3, 4, 5}));
    // Later writes the queue's file; dismiss does not.
    Act(&RecommendedGamesModuleViewModel::DeferCurrent);
    EXPECT_EQ(QueueFile(), (std::vector<int>{3}));
    Act(&RecommendedGamesModuleViewModel::DismissCurrent);
    EXPECT_EQ(QueueFile(), (std::vector<int>{3}));
    EXPECT_EQ(Index(), 4);
    // The last suggestion put off too: the queue is dealt (and emptied in memory, the file kept).
    Act(&RecommendedGamesModuleViewModel::DeferCurrent);
    EXPECT_EQ(Cards(), (std::vector<int>{3, 5}));
    EXPECT_TRUE(module->QueuedGames().empty());
    EXPECT_EQ(QueueFile(), (std::vector<int>{3, 5}));
    // A restart at index 5 with two queued: the queue is the deck.
    module->GetGameObject().Destroy();
    Frames(1);
    world.GetPrefs().SetInt(RecommendedGamesModuleViewModel::IndexPrefsKey, 5);
    StartModule();
    EXPECT_EQ(Cards(), (std::vector<int>{3, 5}));
    EXPECT_TRUE(module->QueuedGames().empty());
    // Index 5, the queue empty: new suggestions asked for, the index back at 0.
    module->GetGameObject().Destroy();
    Frames(1);
    LocalStorage::DeleteObject(QueuePath());
    world.GetPrefs().SetInt(RecommendedGamesModuleViewModel::IndexPrefsKey, 5);
    const std::size_t before = Refreshes();
    StartModule();
    EXPECT_TRUE(Pump([&] { return Refreshes() > before; }, 5.0));
    EXPECT_EQ(Index(), 0);
}

TEST_F(Recommended, APhantomCardIsNotPlayedAndAPlayedCardCreatesOneGame) {
    auto phantom = User(0, SuggestedUserType::FacebookFriendsWithoutAccounts);
    auto reply = std::make_shared<SuggestedUsersResponse>();
    reply->SuggestedUsers->push_back(User(accounts.AddAccount("ann@x.test", "pw", "ann")));
    users->HandleReceivedSuggestedUsers(nullptr, reply, nullptr);
    StartModule();
    // A phantom card as the front card: played, nothing is created.
    auto& card = world.CreateObject("Card").AddComponent<RecommendedGamesCardViewModel>();
    card.SetData(Engine::Value::From(phantom));
    module->PostPlayUpdate(&card);
    EXPECT_FALSE(module->IsCreatingGame());
    PumpFor(0.2);
    EXPECT_EQ(server.RequestsTo("games/pvp").size(), 0u);
    module->PlayCurrent();
    Frames(2);
    EXPECT_TRUE(module->IsCreatingGame());
    module->PlayCurrent();  // while the creation runs: ignored
    ASSERT_TRUE(Pump([&] { return !module->IsCreatingGame(); }));
    EXPECT_EQ(server.RequestsTo("games/pvp").size(), 1u);
}

TEST_F(Recommended, TheCardsKindsAndTexts) {
    struct Case {
        SuggestedUserType type;
        RecommendedGamesCardType card;
        bool bottom, dice, full, top;
    };
    const Case cases[] = {
        {SuggestedUserType::Facebook, RecommendedGamesCardType::FacebookFriends, false, false, true, false},
        {SuggestedUserType::Buddy, RecommendedGamesCardType::Buddies, true, false, false, true},
        {SuggestedUserType::FacebookFriendsWithoutAccounts, RecommendedGamesCardType::PhantomGames, false, false, true, false},
        {SuggestedUserType::PromotedBuddy, RecommendedGamesCardType::SmartMatch, false, true, false, true},
        {SuggestedUserType::MatchOfTheDay, RecommendedGamesCardType::MatchOfTheDay, true, false, false, true},
        {SuggestedUserType::Bot, RecommendedGamesCardType::Unknown, false, false, false, false},
    };
    auto& card = world.CreateObject("Card").AddComponent<RecommendedGamesCardViewModel>();
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        card.SetData(Engine::Value::From(User(id++, c.type)));
        EXPECT_EQ(card.CardType(), c.card);
        EXPECT_EQ(card.BottomContentTextActive(), c.bottom);
        EXPECT_EQ(card.VanityDiceActive(), c.dice);
        EXPECT_EQ(card.FullContextTextActive(), c.full);
        EXPECT_EQ(card.TopContentTextActive(), c.top);
    }
    // A card without a user keeps the flags it was given; one with a user
    // takes its kind's flags again at the next read.
    auto& bare = world.CreateObject("Bare card").AddComponent<RecommendedGamesCardViewModel>();
    bare.ActivateBindings(/*fullText*/ true, /*topText*/ false, /*bottomText*/ true, /*vanityDice*/ true, /*avgScore*/ false);
    EXPECT_EQ(bare.CardType(), RecommendedGamesCardType::Unknown);
    EXPECT_TRUE(bare.FullContextTextActive());
    EXPECT_FALSE(bare.TopContentTextActive());
    EXPECT_TRUE(bare.BottomContentTextActive());
    EXPECT_TRUE(bare.VanityDiceActive());
    card.SetData(Engine::Value::From(User(id++, SuggestedUserType::Buddy)));
    card.ActivateBindings(true, false, false, true, false);
    EXPECT_FALSE(card.FullContextTextActive()) << "a buddy's card reads its own flags again";
    EXPECT_TRUE(card.BottomContentTextActive());
    EXPECT_TRUE(card.TopContentTextActive());
    EXPECT_FALSE(card.VanityDiceActive());

    // A smart match shows only what the suggestion carries: its average score,
    // "Online now" for a player online; never a win rate.
    auto user = User(50);
    user->Name = "<i>eve";
    card.SetData(Engine::Value::From(user));
    EXPECT_EQ(card.CardTitle(), "<noparse><</noparse>i>eve");
    EXPECT_EQ(card.AvgScoreValue(), "");
    EXPECT_FALSE(card.ScoreActive());
    EXPECT_EQ(card.TopContentText(), "") << "no sign-in date";
    EXPECT_EQ(card.WinRateValue(), "");
    auto known = User(51);
    known->Stats = std::make_shared<Duvevoze::Zidavo::Common::SuggestedUserStatsDto>();
    known->Stats->AverageScore = 187;
    known->LastLoginDate = now - TimeSpan::FromMinutes(3);
    card.SetData(Engine::Value::From(known));
    EXPECT_EQ(card.AvgScoreValue(), "187");
    EXPECT_TRUE(card.ScoreActive());
    EXPECT_EQ(card.TopContentText(), "Online now");
    known->LastLoginDate = now - TimeSpan::FromMinutes(30);
    EXPECT_EQ(card.TopContentText(), "");
}

// Each card's play-or-later marker takes the module's two targets, which
// the module also offers by name.
TEST_F(Recommended, ACardsMarkerTakesTheModulesTargets) {
    List(3);
    StartModule();
    ASSERT_NE(module->FrontCard(), nullptr);
    auto* marker = module->FrontCard()->GetGameObject().GetComponentInChildren<Zidavo::Client::RecommendedGamesCardIcon>(true);
    ASSERT_NE(marker, nullptr);
    Frames(2);
    EXPECT_EQ(marker->PlayTarget.Get(), module->_playButtonTransform.Get());
    EXPECT_EQ(marker->PassTarget.Get(), module->_passButtonTransform.Get());
    EXPECT_NE(marker->PlayTarget.Get(), nullptr);
    marker->OnClosestTargetDidChange(module->_passButtonTransform.Get());
    EXPECT_EQ(marker->BackgroundShown, marker->PassBackgroundSprite);
}

// A card dragged towards one of the module's targets: its marker fades in
// with the share of the way covered from where the drag began (transparent
// there), shows the nearer target's icon, and goes transparent again once
// the card is let go. The targets stand 300 either side of the deck, a little
// off the marker's height, which a swiped card keeps: the alpha is 1 less the
// marker's distance to the target over that distance at the start. A row per
// pointer place, the drag kept on between rows.
TEST_F(Recommended, ACardsMarkerFadesInTowardsTheTargetItIsDraggedTo) {
    List(3);
    StartModule();
    RecommendedGamesCardViewModel* card = module->FrontCard();
    ASSERT_NE(card, nullptr);
    auto* drag = card->GetComponent<KivoGUI::Drag>();
    auto* marker = card->GetGameObject().GetComponentInChildren<Zidavo::Client::RecommendedGamesCardIcon>(true);
    ASSERT_TRUE(drag && marker);
    auto* fade = marker->GetComponent<Zidavo::Client::ChangeAlphaWithDragDistance>();
    auto* group = marker->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_TRUE(fade && group);
    marker->PlayIconSprite = Engine::Value(std::string("play icon"));
    marker->PassIconSprite = Engine::Value(std::string("later icon"));
    marker->PlayBackgroundSprite = Engine::Value(std::string("play background"));
    marker->PassBackgroundSprite = Engine::Value(std::string("later background"));
    Frames(2);
    ASSERT_TRUE(marker->PlayTarget && marker->PassTarget);
    const Engine::Vec2 start = marker->GetTransform().Position();
    const Engine::Vec2 play = marker->PlayTarget->GetTransform().Position();
    const Engine::Vec2 later = marker->PassTarget->GetTransform().Position();
    ASSERT_NEAR(play.x - start.x, 300.0f, 1.0f) << "the play target to the right";
    ASSERT_NEAR(start.x - later.x, 300.0f, 1.0f) << "the later target to the left";
    const float dy = play.y - start.y;
    ASSERT_NEAR(later.y - start.y, dy, 1e-3f);
    ASSERT_LT(std::abs(dy), 50.0f);

    Engine::UI::PointerEventData pointer;
    pointer.position = card->GetTransform().Position();
    drag->OnDrag(pointer);  // the drag begins where the card is
    Frames(1);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-3f) << "transparent where the drag began";
    const struct {
        float pointerX;  // from where the drag began
        bool play;       // the nearer target
    } rows[] = {{150, true}, {240, true}, {300, true}, {-150, false}, {-60, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pointerX);
        pointer.position = {card->GetTransform().Position().x + (start.x + row.pointerX - marker->GetTransform().Position().x),
                            pointer.position.y};
        drag->OnDrag(pointer);
        Frames(1);
        const float left = 300.0f - std::abs(row.pointerX);  // across to the target
        const float alpha = 1.0f - std::hypot(left, dy) / std::hypot(300.0f, dy);
        EXPECT_NEAR(marker->GetTransform().Position().x - start.x, row.pointerX, 0.5f);
        EXPECT_NEAR(group->Alpha(), alpha, 0.01f);
        EXPECT_EQ(fade->ClosestTarget(), row.play ? marker->PlayTarget.Get() : marker->PassTarget.Get());
        EXPECT_EQ(marker->IconShown, row.play ? marker->PlayIconSprite : marker->PassIconSprite);
        EXPECT_EQ(marker->BackgroundShown, row.play ? marker->PlayBackgroundSprite : marker->PassBackgroundSprite);
    }
    drag->OnEndDrag(pointer);
    Frames(1);
    EXPECT_EQ(group->Alpha(), 0.0f) << "let go: the marker goes";
}

// Dragging the front card fades the waiting card in by the sideways
// distance (fully at 100 units); letting go floats the card back to the
// front of the pile and decides nothing.
TEST_F(Recommended, DraggingTheFrontCardFadesTheNextInAndLettingGoFloatsItBack) {
    List(5);
    StartModule();
    RecommendedGamesCardViewModel* card = module->FrontCard();
    Zidavo::Client::FadeStack* deck = module->Deck();
    ASSERT_TRUE(card && deck);
    Engine::GameObject& pile = deck->GetGameObject();
    ASSERT_EQ(pile.ChildCount(), 4u) << "three cards and the waiting one";
    auto* waiting = pile.Child(0)->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(waiting->Alpha(), 0.0f);
    const Engine::Vec2 slot = card->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();

    Engine::UI::PointerEventData pointer;
    pointer.pressPosition = card->GetTransform().Position();
    const struct {
        float dx;
        float alpha;
    } rows[] = {{25, 0.25f}, {-60, 0.6f}, {140, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dx);
        pointer.position = pointer.pressPosition + Engine::Vec2{row.dx, 0};
        // As the event system delivers a drag: to every handler on the card.
        Engine::UI::ExecuteEvents::Execute(&card->GetGameObject(), pointer, &Engine::UI::IDragHandler::OnDrag);
        Frames(1);
        EXPECT_NEAR(deck->PushElementAmount(), row.alpha, 1e-3f);
        EXPECT_NEAR(waiting->Alpha(), row.alpha, 1e-3f);
    }
    Engine::UI::ExecuteEvents::Execute(&card->GetGameObject(), pointer, &Engine::UI::IEndDragHandler::OnEndDrag);
    Frames(12);
    EXPECT_EQ(module->FrontCard(), card) << "a drag alone keeps the card";
    EXPECT_EQ(pile.ChildCount(), 4u);
    EXPECT_EQ(deck->PushElementAmount(), 0.0f);
    const Engine::Vec2 back = card->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(back.x, slot.x, 1e-3f);
    EXPECT_NEAR(back.y, slot.y, 1e-3f);
    EXPECT_EQ(Cards(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// A card's frame and die: the shared default frame without an equipped
// frame; the classic die for a user without equipped items or with the
// classic placeholder; an equipped set whose die key is empty leaves the die shown.
TEST_F(Recommended, ACardsFrameAndDieFallBackToTheSharedArt) {
    auto& images = world.CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    images._defaultDieSprite = Engine::Value(std::string("classic die"));
    images._defaultVanityFrameSprite = Engine::Value(std::string("default frame"));
    auto& card = world.CreateObject("Card").AddComponent<RecommendedGamesCardViewModel>();
    Frames(2);
    card.SetData(Engine::Value::From(User(7)));
    EXPECT_EQ(card.UserVanityDice().TryAs<std::string>(), std::optional<std::string>("classic die"));
    EXPECT_EQ(card.UserVanityFrame().TryAs<std::string>(), std::optional<std::string>("default frame"));
    auto placeholder = User(8);
    placeholder->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*placeholder->EquippedVanityItems->Items)["VanityDice"] = std::string("Classic.FakeVanityDice");
    card.SetData(Engine::Value::From(placeholder));
    EXPECT_EQ(card.UserVanityDice().TryAs<std::string>(), std::optional<std::string>("classic die"));
    images._defaultDieSprite = Engine::Value(std::string("other"));
    auto noDie = User(9);
    noDie->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*noDie->EquippedVanityItems->Items)["VanityDice"] = std::string();
    card.SetData(Engine::Value::From(noDie));
    EXPECT_EQ(card.UserVanityDice().TryAs<std::string>(), std::optional<std::string>("classic die")) << "left as it was";
    EXPECT_EQ(card.VanityDiceName(), "") << "no die known without the vanity items";
}

TEST_F(Recommended, SignOutForgetsTheQueueAndTheIndex) {
    List(4);
    StartModule();
    Act(&RecommendedGamesModuleViewModel::DeferCurrent);
    ASSERT_EQ(QueueFile(), (std::vector<int>{1}));
    ASSERT_EQ(Index(), 1);
    DomainEvents::Raise(UserLoggedOutEvent{});
    EXPECT_TRUE(module->QueuedGames().empty());
    EXPECT_EQ(QueueFile(), (std::vector<int>{}));
    EXPECT_NE(Index(), 1) << "the position is not the next player's";
}

TEST_F(Recommended, AServerWithNoOneToSuggestIsAskedOnceNotOverAndOver) {
    // Not linked to the social network and no other players: every reply is empty.
    accounts.LinkSocialNetwork(DeviceUserId(), "");
    int replies = 0;
    users->UpdateSuggestedUsers(true, [&] { ++replies; });
    ASSERT_TRUE(Pump([&] { return replies == 1; }));
    ASSERT_FALSE(users->AreSuggestedUsersAvailable());
    StartModule();
    const std::size_t before = Refreshes();
    users->UpdateSuggestedUsers(true, [&] { ++replies; });
    ASSERT_TRUE(Pump([&] { return replies == 2; }));
    PumpFor(1.5);
    EXPECT_LE(Refreshes() - before, 2u) << "the empty reply asks once more at most";
    // A list with someone in it lets the deck ask again when it runs out.
    List(1);
    Frames(3);
    EXPECT_EQ(Cards(), (std::vector<int>{1}));
}

}  // namespace
