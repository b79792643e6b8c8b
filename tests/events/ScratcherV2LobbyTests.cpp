// The second version's scratcher lobby over the real service (held requests)
// on the fake clock, with the card screens' reports raised by the test: the
// stack of three with 5, 2 and 1 cards held, a card left half scratched,
// offline, redeem-all finishing before and after the animations, a failed
// redeem-all, and the lobby opened from a toast of bought cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/LoadSource.h"
#include "core/events/DomainEvents.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratcherV2Lobby.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {
namespace {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;

// The list of held cards comes from the page route. Redeem-all posts to the batch route, and a
// single card's redeem uses that same path with a slash and the card's id added.
constexpr const char* LobbyPageRoute = "me/scratchers/v2/";
constexpr const char* LobbyBatchRoute = "me/scratchers/v2/redeem";
constexpr const char* LobbyInventoryRoute = "inventory/me/inventory";

// Each card holds one reward, 5 of "BonusRoll". RedeemFront relies on that key when it checks what
// the rewards screen shows.
std::shared_ptr<ScratcherDto> LobbyCard(const std::string& id) {
    auto card = std::make_shared<ScratcherDto>();
    card->Id = id;
    card->Contents = RecordModel::MakeList<std::shared_ptr<PrizeBoxContentDto>>();
    auto content = std::make_shared<PrizeBoxContentDto>();
    content->CommodityKey = "BonusRoll";
    content->Quantity = 5;
    card->Contents->push_back(content);
    return card;
}

// Cards "c0" … "c<count - 1>".
std::shared_ptr<ScratchersResponse> LobbyPage(int count) {
    // The ids carry the position in the list, so a test can read the order of the stack from them.
    // HasMore is false, which makes this one page the whole inventory; a count of 0 gives an empty
    // list, not a null one.
    auto page = std::make_shared<ScratchersResponse>();
    page->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>();
    for (int i = 0; i < count; ++i) page->Scratchers->push_back(LobbyCard("c" + std::to_string(i)));
    page->HasMore = false;
    return page;
}

// Runs the real manager, view stack and scene loader in one world, with the manager's requests
// caught in `requests` until a test answers or fails them. The raw pointers belong to objects of
// `world` and are valid only until TearDown resets it.
class ScratcherV2LobbyTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    void SetUp() override {
        // Application, loader, storage and network settings are static and survive from test to
        // test, so they are put into a known state before the world is created.
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        LoadDestination::ResetForTests();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        ScratcherV2Model::RedeemAllPressed = false;
        // The queue keeps a pointer to this fixture through its capture. TearDown therefore has to
        // remove it before the fixture is gone.
        ScratchersV2Manager::SetRequestQueue([this](auto r) { requests.push_back(std::move(r)); });
        CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(5));
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        // Records the busy indicator's history as numbers: the status of the operation, or -1 when
        // the event carries none. The tests see 0 when the indicator starts and 1 when it ends, so
        // {0, 1} means exactly one complete showing.
        onBusy = DomainEvents::Subscribe<IndeterminateOperationChangedEvent>([this](const IndeterminateOperationChangedEvent& e) {
            busy.push_back(e.Operation ? static_cast<int>(e.Operation->CurrentStatus) : -1);
        });
        auto& singletons = world->CreateObject("Singletons");
        manager = &singletons.AddComponent<ScratchersV2Manager>();
        stack = &singletons.AddComponent<KivoGUI::RootViewStack>();
        loader = &singletons.AddComponent<SceneLoader>();
        AddScene<ScratchersV2RewardsViewModel>("LobbyTestRewards");
        AddScene<ScratchersV2AllRewardsViewModel>("LobbyTestAllRewards");
        // A view under the lobby, so that closing the lobby leaves another one current and the
        // tests can see that it is gone.
        auto& below = world->CreateObject("Menu");
        below.AddComponent<Engine::UI::RectTransform>();
        stack->Push(&below.AddComponent<KivoGUI::ViewModel>(), false, true);
        Step(3);
    }
    void TearDown() override {
        // The subscription goes first, as its handler writes into `busy`. The world goes while the
        // request queue is still set, so a request made during its destruction still lands in
        // `requests`.
        onBusy = {};
        world.reset();
        ScratcherV2Model::RedeemAllPressed = false;
        ScratchersV2Manager::SetRequestQueue(nullptr);
        Duvevoze::Client::Services::InventoryService::Instance().SetInventory(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        SceneLoader::ResetForTests();
        LoadDestination::ResetForTests();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // Registers a scene whose root carries the given screen and lists it with the loader under the
    // screen's type name. That name is what ties the view model to its scene when it is loaded on
    // demand, so it is taken from the type and not typed out.
    template <class Screen>
    void AddScene(const std::string& name) {
        world->RegisterScene(name, [](Engine::Scene& scene) {
            auto& root = scene.CreateObject("Root");
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Screen>();
            root.AddComponent<LoadSource>();
        });
        SceneLoadingOptions options;
        options.sceneName = name;
        options.lazyLoadViewModels = {Screen::StaticType().Name()};
        loader->scenesToLoad.push_back(options);
    }
    // One frame is 0.1 s of the fake clock: Step(20) stands for two seconds and Step(30) for
    // three, long enough for the pushes, pops and scene loads waited for here.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.1f);
    }
    // The service holds `count` cards; the lobby opens on them and fills its stack.
    void Open(int count) {
        // Answers only a page request that is waiting. A test that has already answered its own
        // may pass any count, as the toast test does with 0.
        if (RequestsTo(LobbyPageRoute) > 0) Answer(LobbyPageRoute, LobbyPage(count));
        auto& object = world->CreateObject("ScratcherV2Lobby");
        // Inactive until the stack pushes it, so the footer delay below is set before the lobby
        // starts running.
        object.SetActive(false);
        object.AddComponent<Engine::UI::RectTransform>();
        lobby = &object.AddComponent<ScratcherV2Lobby>();
        lobby->_footerButtonsActiveDelay = 0.3f;
        stack->Push(lobby, true, true);
        Step(30);
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap it in ASSERT_NO_FATAL_FAILURE, since the following lines would otherwise use a
        // lobby that is not open.
        ASSERT_EQ(stack->Current(), lobby);
        ASSERT_FALSE(lobby->IsFilling());
    }
    // Ids in stack order, the front card first. A model without a card, or a card without an id,
    // shows up as an empty string and so still takes its place in the comparison.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& model : lobby->DisplayedScratchers()) ids.push_back(model->Scratcher ? model->Scratcher->Id.value_or("") : "");
        return ids;
    }
    std::vector<ScratcherMode> Modes() const {
        std::vector<ScratcherMode> modes;
        for (const auto& model : lobby->DisplayedScratchers()) modes.push_back(model->Mode);
        return modes;
    }
    // Tells which cards have been told to play their closing animation, in the same order as
    // Ids(). The lobby uses the flag for both leaving and moving up.
    std::vector<bool> Triggered() const {
        std::vector<bool> flags;
        for (const auto& model : lobby->DisplayedScratchers()) flags.push_back(model->TriggerCompletedAnimation);
        return flags;
    }
    // Stands in for the card screen's own report. The event names no card; in these tests it is
    // taken to be about the front one.
    static void Report(ScratchStatus status) {
        ScratchersV2StatusEvent e;
        e.Status = status;
        DomainEvents::Raise(e);
    }
    // The front card revealed, redeemed by the service and its rewards screen closed.
    void RedeemFront(const std::string& id) {
        // Both reports are sent in the order of a real scratch, and the redeem request is looked
        // for only after the second.
        Report(ScratchStatus::Revealing);
        Report(ScratchStatus::Revealed);
        auto request = Take("me/scratchers/v2/redeem/" + id);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->QueryParams->Get("context").value_or(""), "ManualScratch");
        // The reply's box is empty, yet the screen must show "BonusRoll" as the top reward. So
        // what it shows comes from the card's own contents and not from the reply.
        auto reply = std::make_shared<Duvevoze::Common::Response<PrizeBoxDto>>();
        reply->Data = std::make_shared<PrizeBoxDto>();
        request->CompletionHandler()(reply);
        // A redeem is followed by an inventory request. It has to be answered as well before the
        // rewards are expected on the stack.
        Answer(LobbyInventoryRoute, std::make_shared<Duvevoze::Common::InventoryResponse>());
        Step(20);
        ASSERT_NE(lobby->RewardsView(), nullptr);
        ASSERT_EQ(stack->Current(), lobby->RewardsView()) << "the card's rewards are shown";
        ASSERT_NE(lobby->RewardsView()->TopRewardData(), nullptr);
        EXPECT_EQ(lobby->RewardsView()->TopRewardData()->RewardCommodity, "BonusRoll");
        // Closing the rewards screen brings the lobby back, and only then are the effects on the
        // stack of cards checked by the callers.
        stack->Pop(nullptr);
        Step(20);
        ASSERT_EQ(stack->Current(), lobby);
    }

    std::unique_ptr<Engine::World> world;
    ScratchersV2Manager* manager = nullptr;
    KivoGUI::RootViewStack* stack = nullptr;
    SceneLoader* loader = nullptr;
    ScratcherV2Lobby* lobby = nullptr;
    Duvevoze::Client::Services::DomainEventSubscription onBusy;
    std::vector<int> busy;
};

// Goes through a whole change of cards: redeem, one new card at the end, the front card leaving,
// three moves up, and a stack of three again. The footer has to stay disabled from the redeem
// until the last move is reported.
TEST_F(ScratcherV2LobbyTest, FiveCardsHeldTheFourthJoinsAndTheStackMovesUpToThreeAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(5));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0", "c1", "c2"}));
    EXPECT_EQ(Modes(), (std::vector<ScratcherMode>{ScratcherMode::FrontScratcher, ScratcherMode::BackgroundScratcher,
                                                   ScratcherMode::CompactButLooksFull}));
    EXPECT_TRUE(lobby->IsFooterActive());
    EXPECT_TRUE(lobby->EnableFooterButtons());
    EXPECT_EQ(lobby->RedeemButtonText(), "Redeem All");

    ASSERT_NO_FATAL_FAILURE(RedeemFront("c0"));
    // c3 is at position 2 of the service's shortened list: it joins the stack's end.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
    EXPECT_EQ(Triggered(), (std::vector<bool>{true, false, false, false})) << "the redeemed card leaves";
    EXPECT_FALSE(lobby->EnableFooterButtons());

    DomainEvents::Raise(ScratchersV2GoAwayAnimationCompleteEvent::Instance);
    EXPECT_EQ(Triggered(), (std::vector<bool>{false, true, true, true})) << "the cards behind move up";
    // Each card behind the front reports its own move, so three reports are due here. The redeemed
    // card stays in the list until the third; removing it sooner would change the models while the
    // others still animate.
    for (int i = 0; i < 2; ++i) DomainEvents::Raise(ScratchersV2MoveUpAnimationCompleteEvent::Instance);
    EXPECT_EQ(Ids().size(), 4u) << "two of three moves";
    DomainEvents::Raise(ScratchersV2MoveUpAnimationCompleteEvent::Instance);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(Modes(), (std::vector<ScratcherMode>{ScratcherMode::FrontScratcher, ScratcherMode::BackgroundScratcher,
                                                   ScratcherMode::CompactButLooksFull}));
    for (const auto& model : lobby->DisplayedScratchers()) EXPECT_TRUE(model->RecenterRoot);
    EXPECT_TRUE(lobby->EnableFooterButtons());
    // 5 - 1 = 4: the label counts the cards still held, not the three on display.
    EXPECT_EQ(lobby->FormattedScratchersCount(), "4");
}

// After the redeem the service holds one card and has nothing at position 2, so no card joins.
// Only one card stands behind the front, and a single move report finishes the change where the
// stack of four needed three.
TEST_F(ScratcherV2LobbyTest, TwoCardsHeldNothingJoinsAndOneCardMovesUp) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0", "c1"}));
    ASSERT_NO_FATAL_FAILURE(RedeemFront("c0"));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0", "c1"}));
    DomainEvents::Raise(ScratchersV2GoAwayAnimationCompleteEvent::Instance);
    EXPECT_EQ(Triggered(), (std::vector<bool>{false, true}));
    DomainEvents::Raise(ScratchersV2MoveUpAnimationCompleteEvent::Instance);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c1"}));
    EXPECT_EQ(Modes(), (std::vector<ScratcherMode>{ScratcherMode::FrontScratcher}));
}

TEST_F(ScratcherV2LobbyTest, OneCardHeldTheLobbyClosesAfterItLeaves) {
    ASSERT_NO_FATAL_FAILURE(Open(1));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0"}));
    ASSERT_NO_FATAL_FAILURE(RedeemFront("c0"));
    DomainEvents::Raise(ScratchersV2GoAwayAnimationCompleteEvent::Instance);
    Step(20);
    EXPECT_NE(stack->Current(), lobby) << "no card left: the lobby closes";
    // Contrast with the lobby opened from a toast, which has to return to the inventory on closing
    // and leaves one page request waiting.
    EXPECT_EQ(RequestsTo(LobbyPageRoute), 0) << "it worked on the inventory: nothing to switch back";
}

// Closing spends the front card only if scratching has begun. The first half proves that an intact
// card is kept, the second that a partly scratched one is redeemed under its own context.
TEST_F(ScratcherV2LobbyTest, APartlyScratchedCardIsRedeemedOnCloseAnIntactOneIsNot) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    Report(ScratchStatus::Intact);
    lobby->Dismiss();
    Step(20);
    ASSERT_NE(stack->Current(), lobby);
    EXPECT_EQ(RequestsTo("me/scratchers/v2/redeem/c0"), 0) << "an intact card stays";
    EXPECT_TRUE(lobby->DisplayedScratchers().empty()) << "the clean-up emptied the stack";

    // The same lobby object is pushed a second time, without a new page answer. It must fill its
    // emptied stack from the cards the manager still holds, c0 among them.
    stack->Push(lobby, true, true);
    Step(30);
    ASSERT_EQ(stack->Current(), lobby);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0", "c1", "c2"})) << "filled again";
    Report(ScratchStatus::Scratched);
    lobby->Dismiss();
    Step(20);
    auto request = Take("me/scratchers/v2/redeem/c0");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->QueryParams->Get("context").value_or(""), "PartialScratchAndClose");
}

// The footer is held by two separate causes, the lost connection and a quick scratch in progress.
// Coming back online lifts only the first, so the buttons stay disabled until the card is done.
TEST_F(ScratcherV2LobbyTest, OfflineDisablesBothFooterButtons) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    Duvevoze::Client::Services::ConnectivityChangedEvent offline;
    offline.IsOnline = false;
    DomainEvents::Raise(offline);
    EXPECT_FALSE(lobby->EnableFooterButtons());
    lobby->QuickScratch();
    Duvevoze::Client::Services::ConnectivityChangedEvent online;
    online.IsOnline = true;
    DomainEvents::Raise(online);
    EXPECT_FALSE(lobby->EnableFooterButtons()) << "the quick scratch still holds them";
    EXPECT_TRUE(lobby->CurrentDisplayedScratcher()->QuickScratchPressed);
    // A quick scratch sends its redeem after the same two reports as a manual one; only the
    // context in the request differs.
    Report(ScratchStatus::Revealing);
    Report(ScratchStatus::Revealed);
    auto request = Take("me/scratchers/v2/redeem/c0");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->QueryParams->Get("context").value_or(""), "QuickScratch");
}

// Redeem-all has two halves that may end in either order: the batch request with its inventory
// update, and the cards' animations. The rewards open once both are done. Here the request ends
// first, so the end of the animations opens them.
TEST_F(ScratcherV2LobbyTest, RedeemAllWhoseRequestEndsFirstOpensTheRewardsAtTheFirstAnimationEnd) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    lobby->RedeemAll();
    EXPECT_EQ(Triggered(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(ScratcherV2Model::RedeemAllPressed);
    EXPECT_FALSE(lobby->EnableFooterButtons());
    auto reply = std::make_shared<ScratchersResponse>();
    reply->Scratchers = LobbyPage(3)->Scratchers;
    Answer(LobbyBatchRoute, reply);
    Step(2);
    Answer(LobbyInventoryRoute, std::make_shared<Duvevoze::Common::InventoryResponse>());
    Step(2);
    EXPECT_NE(stack->Current(), lobby->AllRewardsView()) << "the animations have not ended";
    // Raised more than once because several cards animate. The first report is enough to open the
    // rewards, and the second must not upset a stack that is already changing.
    DomainEvents::Raise(ScratchersV2RedeemAllAnimationCompleteEvent::Instance);
    DomainEvents::Raise(ScratchersV2RedeemAllAnimationCompleteEvent::Instance);
    Step(30);
    ASSERT_NE(lobby->AllRewardsView(), nullptr);
    EXPECT_EQ(stack->Current(), lobby->AllRewardsView());
    // The indicator covers only the time between the end of the animations and the end of the
    // request. Here that gap does not exist, so the indicator must not even flash.
    EXPECT_TRUE(busy.empty()) << "no busy indicator";
    EXPECT_TRUE(lobby->DisplayedScratchers().empty()) << "emptied once the rewards came in";
    // Closed, the all-rewards screen takes the lobby with it.
    stack->Pop(nullptr);
    Step(20);
    EXPECT_NE(stack->Current(), lobby);
    EXPECT_NE(stack->Current(), lobby->AllRewardsView());
}

// The opposite order: the animations are over while the request is still open. The lobby becomes
// busy within the event itself, before a frame has passed, and stays so until the inventory answer
// has been worked through.
TEST_F(ScratcherV2LobbyTest, RedeemAllWhoseAnimationsEndFirstShowsTheBusyIndicatorUntilTheRequestEnds) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    lobby->RedeemAll();
    DomainEvents::Raise(ScratchersV2RedeemAllAnimationCompleteEvent::Instance);
    EXPECT_TRUE(lobby->IsBusy());
    EXPECT_EQ(busy, (std::vector<int>{0}));
    auto reply = std::make_shared<ScratchersResponse>();
    reply->Scratchers = LobbyPage(3)->Scratchers;
    Answer(LobbyBatchRoute, reply);
    Step(2);
    Answer(LobbyInventoryRoute, std::make_shared<Duvevoze::Common::InventoryResponse>());
    Step(10);
    EXPECT_FALSE(lobby->IsBusy());
    EXPECT_EQ(busy, (std::vector<int>{0, 1}));
    EXPECT_EQ(stack->Current(), lobby->AllRewardsView());
}

TEST_F(ScratcherV2LobbyTest, AFailedRedeemAllEndsTheIndicatorAndRebuildsTheStackFromTheServersList) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    lobby->RedeemAll();
    DomainEvents::Raise(ScratchersV2RedeemAllAnimationCompleteEvent::Instance);
    ASSERT_TRUE(lobby->IsBusy());
    // Fails the batch while the lobby is waiting for it. The indicator must end, the static
    // pressed flag must be cleared and the footer must answer again, or the player would be stuck
    // in a lobby with nothing to press.
    Fail(LobbyBatchRoute);
    Step(2);
    EXPECT_FALSE(lobby->IsBusy());
    EXPECT_EQ(busy, (std::vector<int>{0, 1}));
    EXPECT_TRUE(lobby->EnableFooterButtons()) << "the footer answers again";
    EXPECT_FALSE(ScratcherV2Model::RedeemAllPressed);
    // The server answers with two cards where the lobby had three. The difference shows that the
    // stack is rebuilt from this list and not put back from what was on display before.
    Answer(LobbyPageRoute, LobbyPage(2));
    Step(20);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c0", "c1"})) << "the stack the server still holds";
    EXPECT_EQ(Modes(), (std::vector<ScratcherMode>{ScratcherMode::FrontScratcher, ScratcherMode::BackgroundScratcher}));
    EXPECT_EQ(stack->Current(), lobby);

    // A second redeem-all starts with neither half done: the animations'
    // end alone does not open the rewards.
    lobby->RedeemAll();
    DomainEvents::Raise(ScratchersV2RedeemAllAnimationCompleteEvent::Instance);
    Step(5);
    EXPECT_EQ(stack->Current(), lobby);
    // Busy because the second batch request is still unanswered. A finished state left over from
    // the first attempt would have opened the rewards instead.
    EXPECT_TRUE(lobby->IsBusy());
}

TEST_F(ScratcherV2LobbyTest, FromAToastOfBoughtCardsTheButtonSaysRedeemBoughtAndTheInventoryComesBack) {
    // The inventory holds six cards before the purchase. The event then brings two more and causes
    // another fetch, which is why a second page, now of 6 + 2 = 8, has to be answered.
    Answer(LobbyPageRoute, LobbyPage(6));
    ScratcherObtainedEvent obtained;
    obtained.Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>({LobbyCard("b0"), LobbyCard("b1")});
    obtained.FromStore = true;
    DomainEvents::Raise(obtained);
    Answer(LobbyPageRoute, LobbyPage(8));
    // Must be set before the lobby opens, since its stack is filled on opening and would otherwise
    // take cards from the inventory of eight.
    manager->SetIsRedeemingLastTransactionScratchers(true);
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b0", "b1"})) << "the toasted cards";
    EXPECT_EQ(lobby->RedeemButtonText(), "Redeem Bought");
    // Counts the bought cards alone, 2 and not 8, in line with what the button would redeem.
    EXPECT_EQ(lobby->FormattedScratchersCount(), "2");
    lobby->Dismiss();
    Step(20);
    EXPECT_FALSE(manager->IsRedeemingLastTransactionScratchers()) << "back on the inventory";
    // Leaving the bought cards must end that mode and ask for the inventory once more, so that the
    // next lobby does not open on the old purchase.
    EXPECT_EQ(RequestsTo(LobbyPageRoute), 1) << "and fetched again";
}

}  // namespace
}  // namespace Zidavo::Client
