// The item overlay: one hidden page first, the whole list once its entrance
// is over, the ready event a frame later and the carousel shown two frames
// after; a close without a root view stack does nothing; a cell's tap opens it
// only while the menu is in view.
#include "accounts/screens/LoginPorts.h"
#include "core/events/DomainEvents.h"
#include "engine/BoxedLists.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/vanity/VanityTestWorld.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"
#include "vanity/collection/VanityCollectionViewModel.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::VanityItem;
using Zidavo::Client::VanityOverlayData;
using Zidavo::Client::VanityOverlayViewModel;

// Drives the overlay in two settings: as a bare component in the test world, and as the registered
// scene with its carousel and pages. Data goes in through SetOverlayData or SetItems,
// HandleSegueComplete marks the end of the entrance, and world steps carry the rest forward frame
// by frame. Tests of opening and closing put a RootViewStack with a lobby screen in the world and
// read its current screen. The subscription that counts ready events exists before SetUp creates
// the overlay, so none is missed.
class VanityOverlayTest : public VanityWorld {
protected:
    VanityOverlayViewModel* overlay = nullptr;
    int ready = 0;
    Services::DomainEventSubscription onReady = Services::DomainEvents::Subscribe<Zidavo::Client::VanityOverlayReadyEvent>(
        [this](const Zidavo::Client::VanityOverlayReadyEvent&) { ++ready; });

    void SetUp() override {
        VanityWorld::SetUp();
        auto& object = world->CreateObject("VanityOverlay");
        overlay = &object.AddComponent<VanityOverlayViewModel>();
        // Called by hand for this bare component; the fixture that loads the overlay's scene makes
        // no such call.
        overlay->OnLoaded();
    }
    void TearDown() override {
        // The world goes before the base fixture tears down, and the overlay goes with it, so
        // `overlay` must not be used after this line.
        world.reset();
        VanityWorld::TearDown();
    }
};

TEST_F(VanityOverlayTest, OneHiddenPageFirstThenTheFullListTheReadyEventAndTheCarousel) {
    const auto a = std::make_shared<VanityItem>("A.VanityDice"), b = std::make_shared<VanityItem>("B.VanityDice"),
               c = std::make_shared<VanityItem>("C.VanityDice");
    overlay->GetGameObject().SetActive(false);
    overlay->SetOverlayData({{a, b, c}, b});
    // The single first page is the focus item b, not the first entry of the list.
    EXPECT_EQ(overlay->OverlayData(), (VanityOverlayViewModel::Items{b}));
    EXPECT_EQ(overlay->CarouselOpacity(), 0.0f);
    overlay->GetGameObject().SetActive(true);
    overlay->HandleSegueComplete();  // the entrance is over
    // The full list is in place as soon as the call returns, before any step; the ready event is
    // still to come.
    EXPECT_EQ(overlay->OverlayData(), (VanityOverlayViewModel::Items{a, b, c}));
    EXPECT_EQ(overlay->StartingFocusItem(), b);
    EXPECT_EQ(ready, 0);
    // From the end of the entrance, the first step raises the ready event with the carousel still
    // at opacity 0. Two more steps bring it to 1, three in all.
    Step();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(overlay->CarouselOpacity(), 0.0f);
    Step(2);
    EXPECT_EQ(overlay->CarouselOpacity(), 1.0f);
    // Anything but overlay data is refused.
    overlay->SetData(Engine::Value(3));
    EXPECT_EQ(overlay->OverlayData().size(), 3u);
}

TEST_F(VanityOverlayTest, EveryFormHandsItsDataToTheBase) {
    const auto a = std::make_shared<VanityItem>("A.VanityDice"), b = std::make_shared<VanityItem>("B.VanityDice");
    // Reads back the data the base view model holds. A value of another type or a null pointer
    // comes back as empty data without a focus item, so the list checks below fail cleanly and
    // dereference nothing.
    const auto handed = [this] {
        const auto boxed = overlay->PreviousData().TryAs<std::shared_ptr<VanityOverlayData>>();
        return boxed && *boxed ? **boxed : VanityOverlayData{{}, nullptr};
    };
    overlay->GetGameObject().SetActive(false);
    overlay->SetOverlayData({{a, b}, b});
    // The base receives the whole list at once, although the overlay itself shows only one page
    // until the entrance is over.
    EXPECT_EQ(handed().itemsToShow, (VanityOverlayViewModel::Items{a, b}));
    EXPECT_EQ(handed().startingFocusItem, b);
    // The list form is wrapped without a focus item: its first page has no item.
    overlay->SetItems({b, a});
    EXPECT_EQ(handed().itemsToShow, (VanityOverlayViewModel::Items{b, a}));
    EXPECT_EQ(handed().startingFocusItem, nullptr);
    EXPECT_EQ(overlay->OverlayData(), (VanityOverlayViewModel::Items{nullptr}));
    // A refused value leaves what the base holds.
    overlay->SetData(Engine::Value(3));
    EXPECT_EQ(handed().itemsToShow, (VanityOverlayViewModel::Items{b, a}));
}

TEST_F(VanityOverlayTest, ACloseWithoutARootViewStackDoesNothing) {
    overlay->GetGameObject().SetActive(true);
    // This world has no RootViewStack, so there is nothing to pop the overlay from. It has to stay
    // active and not hide itself instead.
    overlay->CloseDetailedView();
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
}

// Screens for the root view stack.
class PlainScreen final : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlainScreen, KivoGUI::ViewModel)
};

TEST_F(VanityOverlayTest, ACloseWhileAnotherScreenIsOnTopLeavesTheStackAsItIs) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& lobby = world->CreateObject("Lobby").AddComponent<PlainScreen>();
    auto& other = world->CreateObject("Other").AddComponent<PlainScreen>();
    stack.PushWithoutTransition(&lobby);
    stack.PushWithoutTransition(overlay);
    stack.PushWithoutTransition(&other);
    // The overlay is on the stack but covered by `other`, so popping whatever is on top would
    // remove the wrong screen. After three steps all three screens are still there.
    overlay->CloseDetailedView();
    Step(3);
    EXPECT_EQ(stack.Current(), &other);
    EXPECT_EQ(stack.Count(), 3);
}

TEST_F(VanityOverlayTest, TheDeferredPushWaitsForTwoFrameEndsAndKeepsTheOverlaysData) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& lobby = world->CreateObject("Lobby").AddComponent<PlainScreen>();
    stack.PushWithoutTransition(&lobby);
    auto& screen = world->CreateObject("Dice").AddComponent<Zidavo::Client::VanityCollectionViewModel>();
    const auto a = std::make_shared<VanityItem>("A.VanityDice");
    overlay->GetGameObject().SetActive(false);
    // The focus item is set ahead of the push because the deferred push passes no data; the last
    // check shows that it survives.
    overlay->SetOverlayData({{a}, a});
    Step();
    // Starting the routine pushes nothing by itself, as the stack still shows the lobby right
    // afterwards and also after the first step.
    screen.StartRoutine(screen.PushOverlayVMDeferred());
    EXPECT_EQ(stack.Current(), &lobby);
    Step();
    EXPECT_EQ(stack.Current(), &lobby) << "one frame's end has passed";
    Step(2);
    EXPECT_EQ(stack.Current(), overlay);
    EXPECT_EQ(overlay->StartingFocusItem(), a) << "pushed without new data";
}

TEST_F(VanityOverlayTest, ACellsTapOpensTheOverlayOnlyWhileTheMenuIsInViewAndNoOverlayIsOnTop) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& lobby = world->CreateObject("Lobby").AddComponent<PlainScreen>();
    stack.PushWithoutTransition(&lobby);
    auto& screen = world->CreateObject("Dice").AddComponent<Zidavo::Client::VanityCollectionViewModel>();
    // The cell is a child of the screen's object. The screen's transition calls further down
    // decide whether the cell's taps count.
    auto& cell = world->CreateObject("Cell", &screen.GetGameObject()).AddComponent<Zidavo::Client::VanityCollectionCellViewModel>();
    const auto a = std::make_shared<VanityItem>("A.VanityDice");
    cell.SetItem(a);
    Step();
    // Each tap is followed by one step, so an opening that the tap allows has happened before the
    // stack is read.
    const auto tap = [&] {
        cell.OnOpenDetailedView();
        Step();
    };
    tap();
    EXPECT_EQ(stack.Current(), &lobby) << "the menu has not announced its transition in";
    // The menu comes in and goes straight out again. A flag that only remembered the first
    // transition in would let the next tap open the overlay.
    screen.OnRootViewWillTransitionIn();
    screen.OnRootViewWillTransitionOut();
    tap();
    EXPECT_EQ(stack.Current(), &lobby) << "the menu went out again";
    screen.OnRootViewWillTransitionIn();
    tap();
    ASSERT_EQ(stack.Current(), overlay);
    EXPECT_EQ(overlay->StartingFocusItem(), a);
    // The count is compared because the current screen would not tell: a second push of the
    // overlay would leave it on top as well.
    const int count = stack.Count();
    tap();
    EXPECT_EQ(stack.Count(), count) << "an overlay on top already";
}


// The social network as the vanity items ask it: a connect that succeeds when told to.
class HeldConnect final : public Zidavo::Client::ILoginSocialNetwork {
public:
    // Holds the callbacks until the test runs one, so the test picks the moment at which the
    // account becomes connected.
    std::vector<std::function<void()>> Waiting;
    // Stays false even after a held callback has run, so the close in the test below follows from
    // the callback and not from this answer.
    bool IsConnected() const override { return false; }
    void Login(std::function<void(std::optional<std::string>)>) override {}
    void ConnectCurrentAccount(std::function<void()> onAttached) override { Waiting.push_back(std::move(onAttached)); }
    void Logout() override {}
};

TEST_F(VanityOverlayTest, ASocialItemsConnectClosesTheOverlayOnceTheAccountIsConnected) {
    Manifest(Catalogue());
    Own({});
    Start();
    auto social = std::make_shared<HeldConnect>();
    // The service has to be registered before the cell asks for a connect. This test adds it on
    // its own and takes it out again at the end.
    CommonServiceFactory::Register<Zidavo::Client::ILoginSocialNetwork>(social);
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& lobby = world->CreateObject("Lobby").AddComponent<PlainScreen>();
    stack.PushWithoutTransition(&lobby);
    stack.PushWithoutTransition(overlay);
    auto& cell = world->CreateObject("Cell").AddComponent<Zidavo::Client::VanityCollectionCellViewModel>();
    cell.SetItem(std::make_shared<VanityItem>(VanityItem::FacebookFrameKey));
    cell.ConnectToFacebook();
    // An assertion that stops the test, because calling front() on an empty vector further down
    // would be undefined.
    ASSERT_EQ(social->Waiting.size(), 1u);
    Step(3);
    EXPECT_EQ(stack.Current(), overlay) << "open until the account is connected";
    // Only this call reports the connect as successful. The steps after it give the overlay time
    // to leave the stack.
    social->Waiting.front()();
    Step(3);
    EXPECT_EQ(stack.Current(), &lobby);
    CommonServiceFactory::Unregister<Zidavo::Client::ILoginSocialNetwork>();
}

}  // namespace

namespace {

// The overlay of the assembled client's scene part, its carousel and pages included.
class VanityOverlayPagesTest : public VanityWorld {
protected:
    VanityOverlayViewModel* overlay = nullptr;

    void SetUp() override {
        VanityWorld::SetUp();
        // The scene is registered with this world first, so that the load by name can find it. The
        // overlay is then taken from the service registry, as the test does not create it itself.
        Zidavo::Client::RegisterVanityOverlayScene(*world);
        world->LoadScene(Zidavo::Client::VanityOverlaySceneName, Engine::LoadSceneMode::Additive);
        overlay = &CommonServiceFactory::GetService<VanityOverlayViewModel>();
    }
    void TearDown() override {
        world.reset();
        VanityWorld::TearDown();
    }
    // Opens the overlay as its openers do: the data, then the entrance.
    void Open(VanityOverlayData data) {
        overlay->SetOverlayData(std::move(data));
        overlay->GetGameObject().SetActive(true);
        // Two steps run with the overlay active before its entrance ends. The four afterwards
        // cover the three that the ready event and the carousel need.
        Step(2);
        overlay->HandleSegueComplete();
        Step(4);
    }
    // Keeps three outcomes apart: no focused page, a focused page without an item, and the key of
    // the focused item.
    std::string Focused() const {
        auto* page = overlay->FocusedPage();
        return !page ? "no page" : page->Item() ? page->Item()->CommodityKey() : "no item";
    }
    std::vector<std::string> Pages() const {
        std::vector<std::string> keys;
        // The argument asks for inactive children too, since a test below lists the pages while
        // the overlay's object is switched off.
        for (auto* cell : overlay->GetGameObject().GetComponentsInChildren<Zidavo::Client::VanityCollectionCellViewModel>(true))
            keys.push_back(cell->Item() ? cell->Item()->CommodityKey() : "no item");
        return keys;
    }
};

TEST_F(VanityOverlayPagesTest, EachItemIsAPageInOrderAndTheArrowsTurnThemFromTheFocusedOne) {
    const auto a = std::make_shared<VanityItem>("A.VanityDice"), b = std::make_shared<VanityItem>("B.VanityDice"),
               c = std::make_shared<VanityItem>("C.VanityDice");
    Open({{a, b, c}, b});
    EXPECT_EQ(Pages(), (std::vector<std::string>{"A.VanityDice", "B.VanityDice", "C.VanityDice"}));
    EXPECT_EQ(Focused(), "B.VanityDice");
    // The turns start at B and stop at both ends without wrapping: the second "next" stays on C,
    // and the last "previous" stays on A.
    const std::vector<std::pair<bool, std::string>> turns = {
        {true, "C.VanityDice"}, {true, "C.VanityDice"}, {false, "B.VanityDice"}, {false, "A.VanityDice"}, {false, "A.VanityDice"}};
    for (const auto& [next, expected] : turns) {
        if (next) overlay->NextOverlayPage();
        else overlay->PreviousOverlayPage();
        Step();
        EXPECT_EQ(Focused(), expected) << (next ? "next" : "previous");
    }
}

TEST_F(VanityOverlayPagesTest, AnotherOpeningKeepsThePageOfTheFocusedItemAndDropsTheRest) {
    const auto a = std::make_shared<VanityItem>("A.VanityDice"), b = std::make_shared<VanityItem>("B.VanityDice"),
               d = std::make_shared<VanityItem>("D.VanityDice");
    Open({{a, b}, b});
    auto* kept = overlay->FocusedPage();
    // Without a page here, the comparison with `kept` after the second opening could pass as null
    // against null.
    ASSERT_NE(kept, nullptr);
    overlay->GetGameObject().SetActive(false);
    // An equal item of another object keeps its page, now first.
    Open({{std::make_shared<VanityItem>("B.VanityDice"), d}, b});
    // The second opening leaves exactly two pages: A's is dropped, B's moves to the front and D's
    // is added behind it.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"B.VanityDice", "D.VanityDice"}));
    EXPECT_EQ(overlay->FocusedPage(), kept);
    // The turn has to start from the page's new place: B was last in the first opening and is
    // first now, so a next page exists and it is D.
    overlay->NextOverlayPage();
    EXPECT_EQ(Focused(), "D.VanityDice");
    // The list form opens on a page without an item until the list is in place.
    overlay->GetGameObject().SetActive(false);
    overlay->SetItems({a});
    // The entrance is not completed after SetItems, so the list has not replaced the first page
    // yet and the earlier pages of B and D are gone.
    EXPECT_EQ(Pages(), std::vector<std::string>{"no item"});
}

}  // namespace

namespace {

TEST_F(VanityOverlayTest, TheBoundListAndFocusItemAreWritableAndAnnounced) {
    const auto a = std::make_shared<VanityItem>("A.VanityDice"), b = std::make_shared<VanityItem>("B.VanityDice");
    std::vector<std::string> announced;
    // The subscription is held in `heard` for the whole test. Notifications without a name are
    // skipped, so the list below holds named ones only.
    const auto heard = overlay->ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name) announced.emplace_back(*name);
    });
    const Engine::TypeInfo& type = overlay->GetType();
    // Both properties are written by name through the type information, not through their setters.
    // The list goes in as individually boxed items, the focus item as a boxed shared pointer.
    type.FindProperty("OverlayData")->Set(*overlay, Engine::Value::From(Engine::BoxEach(VanityOverlayViewModel::Items{b, a})));
    type.FindProperty("StartingFocusItem")->Set(*overlay, Engine::Value::BoxShared(a));
    EXPECT_EQ(overlay->OverlayData(), (VanityOverlayViewModel::Items{b, a}));
    EXPECT_EQ(overlay->StartingFocusItem(), a);
    // The exact list allows one announcement per write, in the order of the writes, and no other
    // named one.
    EXPECT_EQ(announced, (std::vector<std::string>{"OverlayData", "StartingFocusItem"}));
    // The index can be read by name but not written, so a binding that wants to move the focus has
    // to write the item.
    EXPECT_FALSE(type.FindProperty("StartingFocusItemIndex")->CanWrite());

    // A cell's item written by name binds the cell to it.
    auto& cell = world->CreateObject("Cell").AddComponent<Zidavo::Client::VanityCollectionCellViewModel>();
    cell.GetType().FindProperty("RawItemData")->Set(cell, Engine::Value::BoxShared(b));
    EXPECT_EQ(cell.Item(), b);
}

}  // namespace
