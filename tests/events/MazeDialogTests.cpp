// The maze dialog host and its generic and out-of-coins contents: which kind
// shows, the coins it shows, the model the contents read, the texts of the
// generic box for each reason, the unlock's local debit and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/CelebrationAnimationEvent.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeGenericDialogViewModel.h"
#include "events/maze/MazeOutOfCoinsViewModel.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "tests/events/MazeUiFixture.h"
#include "ui/framework/bindings/active/ActiveBinding.h"

namespace MazeUiTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::MazeDialogViewModel;
using Zidavo::Client::MazeGeneralReason;
using Zidavo::Client::MazeGenericDialogViewModel;
using Zidavo::Client::MazeOutOfCoinsViewModel;
using Dialogs = MazeDialogViewModel::Dialogs;

// A small sprite carrying a name, boxed as the dialog takes its pictures; the tests tell sprites
// apart by that name.
Engine::Value MazeDialogTestSprite(const std::string& name) {
    auto sprite = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(4, 4, name), {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {});
    sprite->name = name;
    return Engine::Value::BoxShared(std::move(sprite));
}

// Builds the dialog with two real contents and a main menu beneath it. Tests choose whether
// StartMaze runs before LoadDialog, after it or not at all, since the dialog has to cope without a
// running maze too.
class MazeDialogTest : public MazeUiTest {
protected:
    // The host as its scene builds it: off screen, its two contents each
    // shown by its kind's flag.
    void LoadDialog() {
        auto& host = world->CreateObject("MazeDialog");
        host.AddComponent<Engine::UI::RectTransform>();
        dialog = &host.AddComponent<MazeDialogViewModel>();
        generic = &Content(host, "MazeGenericDialog", "IsGeneralDialog").AddComponent<MazeGenericDialogViewModel>();
        outOfCoins = &Content(host, "MazeOutOfCoins", "IsOutOfCoins").AddComponent<MazeOutOfCoinsViewModel>();
        // OnLoaded is called by hand, contents before host, while the host is still active.
        generic->OnLoaded();
        outOfCoins->OnLoaded();
        dialog->OnLoaded();
        host.SetActive(false);
        // The main menu at the bottom of the stack.
        auto& menuObject = world->CreateObject("MainMenu");
        menuObject.AddComponent<Engine::UI::RectTransform>();
        menu = &menuObject.AddComponent<KivoGUI::ViewModel>();
        // The probe is global and its lambda holds this fixture, so TearDown has to clear it.
        KivoGUI::Views::MainMenuProbe() = [this]() -> KivoGUI::ViewModel* { return menu; };
        Step(3);
        // Pushed only onto an empty stack, so the menu is the bottom view that closing returns to.
        if (stack->Count() == 0) stack->Push(menu, false, false);
        Step(30);
    }
    // Creates a content under the host whose active state follows the host property named by flag;
    // a changed property name would leave the content unswitched.
    Engine::GameObject& Content(Engine::GameObject& host, const char* name, const char* flag) {
        auto& content = world->CreateObject(name, &host);
        content.AddComponent<Engine::UI::RectTransform>();
        content.AddComponent<KivoGUI::ActiveBinding>().propertyName = flag;
        return content;
    }
    // Clears the probe first, so that nothing can ask for the menu while the base fixture takes
    // the world down.
    void TearDown() override {
        KivoGUI::Views::MainMenuProbe() = nullptr;
        MazeUiTest::TearDown();
    }
    // The four kind flags in the order complete, incomplete, general, out of coins; comparing the
    // whole list also catches a flag left over from an earlier kind.
    std::vector<bool> Kinds() const {
        return {dialog->IsCompleteReward(), dialog->IsIncompleteReward(), dialog->IsGeneralDialog(), dialog->IsOutOfCoins()};
    }

    MazeDialogViewModel* dialog = nullptr;
    MazeGenericDialogViewModel* generic = nullptr;
    MazeOutOfCoinsViewModel* outOfCoins = nullptr;
    KivoGUI::ViewModel* menu = nullptr;
};

TEST_F(MazeDialogTest, ShowingAKindSetsOnlyItsFlagCountsTheCoinsShownAndPushesOnce) {
    auto record = SmallMaze();
    record->Currency = 50;
    // 50 held with 10 newly earned, so the dialog should show 50 - 10 = 40.
    StartMaze(record).SetCoinsEarned(10);
    LoadDialog();
    ASSERT_EQ(MazeDialogViewModel::Find(), dialog);
    // Taken before the first Show, so that later counts measure only the dialog's own push.
    const int depth = stack->Count();

    dialog->Show(Dialogs::General);
    Step(30);
    EXPECT_EQ(dialog->Coins(), 40) << "the coins earned since the last visit are held back";
    EXPECT_TRUE(dialog->IsCoinsDisplayed());
    EXPECT_EQ(Kinds(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(stack->Current(), dialog);
    EXPECT_EQ(stack->Count(), depth + 1);
    // The contents themselves must follow the flags, through the bindings set up in Content.
    EXPECT_TRUE(generic->GetGameObject().ActiveSelf());
    EXPECT_FALSE(outOfCoins->GetGameObject().ActiveSelf());

    dialog->Show(Dialogs::IncompleteReward);
    Step(30);
    EXPECT_EQ(Kinds(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(dialog->IsCoinsDisplayed());
    EXPECT_EQ(stack->Count(), depth + 1) << "a dialog already on top changes its kind without a second push";

    // The service's acknowledgement asks for the General kind through the bus.
    Zidavo::Client::MazeDialogShowEvent show;
    // Another kind than General, so the flag proves that the event's own ScreenId is used.
    show.ScreenId = Dialogs::OutOfCoins;
    DomainEvents::Raise(show);
    // Checked without a step: the flag is set while the event is being raised.
    EXPECT_TRUE(dialog->IsOutOfCoins());
    dialog->OnClose();
    Step(30);
    // Three kinds were shown but pushed once, so a single close uncovers the menu.
    EXPECT_EQ(stack->Current(), menu);
}

TEST_F(MazeDialogTest, WithoutItsArtTheDialogStillShowsInTransparentWhiteWithoutPictures) {
    StartMaze();
    LoadDialog();
    dialog->Show(Dialogs::OutOfCoins);
    Step(30);
    EXPECT_EQ(stack->Current(), dialog) << "a holder that cannot be loaded does not keep the dialog away";
    // No art was set up, so the colours and pictures below come from the fallbacks.
    EXPECT_EQ(dialog->HeldMazeAssets(), nullptr);
    const Engine::Color clear{1, 1, 1, 0};
    EXPECT_EQ(dialog->HeaderHighTextColor(), clear);
    EXPECT_EQ(dialog->HeaderLowTextColor(), clear);
    EXPECT_EQ(dialog->GetMorePopupTitleTextColor(), clear);
    EXPECT_EQ(dialog->BannerTextColor(), clear);
    EXPECT_TRUE(dialog->Background().IsNull());
    EXPECT_TRUE(dialog->Banner().IsNull());
    EXPECT_TRUE(dialog->MazeCurrencyIcon().IsNull());
    // The title is the maze's name and does not depend on the art.
    EXPECT_EQ(dialog->BannerTitle(), "Hexagon Hollow");
    EXPECT_EQ(outOfCoins->TitleTextColor(), clear);
    EXPECT_TRUE(outOfCoins->ExplorableSprite().IsNull());
}

TEST_F(MazeDialogTest, AFrameShowsItsFirstPictureAndADieItsFacesWithTheCompletedMessage) {
    LoadDialog();
    auto frame = std::make_shared<Maze::UserMazeRewardProgressDto>();
    frame->Id = "r1";
    frame->Name = "Golden Frame";
    frame->Reward = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
    // The kind is told from the commodity key: this one makes the reward a frame, the dice key
    // further down a die.
    frame->Reward->SetCommodityKey("Maze.VanityFrame.Gold");
    std::vector<std::string> heard;
    auto listening = dialog->ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        // Notifications may come without a property name; those are skipped.
        if (name) heard.emplace_back(*name);
    });
    dialog->SetReward(frame);
    EXPECT_TRUE(dialog->IsVanityFrame());
    EXPECT_FALSE(dialog->IsVanityDice());
    EXPECT_EQ(dialog->Reward(), frame);
    EXPECT_EQ(dialog->VanityName(), "Golden Frame");
    EXPECT_EQ(dialog->VanityItemComplete(), "You Completed the Golden Frame!");
    // The message is built from the reward's name, so setting a reward has to announce it or bound
    // texts would keep the old one.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "VanityItemComplete"), heard.end());
    const auto first = MazeDialogTestSprite("FrameA");
    dialog->SetVanitySprites({first, MazeDialogTestSprite("FrameB")});
    EXPECT_EQ(dialog->VanityFrame().As<std::shared_ptr<Engine::UI::Sprite>>()->name, "FrameA");
    // Sprites are held, but for a frame they are not dice faces.
    EXPECT_TRUE(dialog->DiceFace(1).IsNull());

    // A bare commodity key is accepted in place of a reward record.
    dialog->SetReward(std::string("Paws.VanityDice"));
    EXPECT_TRUE(dialog->IsVanityDice());
    EXPECT_FALSE(dialog->IsVanityFrame());
    std::vector<Engine::Value> faces;
    for (int i = 1; i <= 6; ++i) faces.push_back(MazeDialogTestSprite("Face" + std::to_string(i)));
    dialog->SetVanitySprites(faces);
    EXPECT_TRUE(dialog->VanityFrame().IsNull());
    // Faces count from 1, so the sixth sprite is face 6 and 7 lies past the end.
    EXPECT_EQ(dialog->DiceFace(6).As<std::shared_ptr<Engine::UI::Sprite>>()->name, "Face6");
    EXPECT_TRUE(dialog->DiceFace(7).IsNull());
    dialog->SetVanitySprites({});
    EXPECT_TRUE(dialog->DiceFace(1).IsNull()) << "no faces, no pictures";
}

// The purchase event arms the celebration and closing the completed reward spends it; a second
// showing without a new purchase closes quietly.
TEST_F(MazeDialogTest, ClosingACompletedRewardAfterAnUnlockCelebratesOnce) {
    StartMaze();
    LoadDialog();
    int done = 0;
    auto onDone = DomainEvents::Subscribe<Zidavo::Client::MazeCelebrationDoneEvent>([&](const auto&) { ++done; });
    // Raised before the dialog is shown, so the purchase has to be remembered until the close.
    DomainEvents::Raise(Zidavo::Client::MazeRewardPurchasedEvent{});
    dialog->Show(Dialogs::CompleteReward);
    Step(30);
    dialog->OnClose();
    Step(30);
    EXPECT_EQ(done, 1);
    dialog->Show(Dialogs::CompleteReward);
    Step(30);
    dialog->OnClose();
    EXPECT_EQ(done, 1) << "the purchase was celebrated already";
}

TEST_F(MazeDialogTest, AnUnlockDebitsItsCostsOwnCommodityAndNoneForMazeCoins) {
    using Duvevoze::Client::Services::InventoryService;
    StartMaze();
    LoadDialog();
    struct Case {
        const char* costKey;
        int cost;
        int bonusRolls, diamonds;
    };
    // Each case starts from 10 rolls and 20 of the other commodity: a cost of 5 leaves 15, a cost
    // of 2 leaves 8, and the last two rows leave both untouched.
    const Case cases[] = {
        {"ZizizevEdud", 5, 10, 15},
        {"BonusRoll", 2, 8, 20},
        {"Maze.Currency", 30, 10, 20},
        {nullptr, 0, 10, 20},
    };
    for (const Case& c : cases) {
        // A fresh inventory for each case, so that one debit does not carry over into the next.
        auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
        inventory->Create("BonusRoll")->Quantity = 10;
        inventory->Create("ZizizevEdud")->Quantity = 20;
        InventoryService::Instance().SetInventory(inventory);
        auto reward = std::make_shared<Maze::UserMazeRewardProgressDto>();
        reward->Id = "r1";
        reward->Reward = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        reward->Reward->SetCommodityKey("Maze.VanityFrame.Gold");
        // The null row leaves InstantUnlockCost unset, which the response handler has to accept.
        if (c.costKey) {
            reward->InstantUnlockCost = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
            reward->InstantUnlockCost->SetCommodityKey(std::string(c.costKey));
            reward->InstantUnlockCost->SetQuantity(c.cost);
        }
        // The reward has to be in place before the response, as the debit is read from its cost.
        dialog->SetReward(reward);
        // List and subscription are new in each round, so exactly one celebration is expected per
        // unlock.
        std::vector<Zidavo::Client::CelebrationAnimationEvent::Anims> celebrations;
        auto onCelebration = DomainEvents::Subscribe<Zidavo::Client::CelebrationAnimationEvent>(
            [&](const Zidavo::Client::CelebrationAnimationEvent& e) { celebrations.push_back(e.Anim); });
        // In the first case the dialog has never been shown, so its handler has to work while the
        // host is inactive.
        DomainEvents::Raise(Zidavo::Client::GetMazeRewardResponseReadyEvent{});
        const auto held = InventoryService::Instance().Inventory();
        const std::string what = c.costKey ? c.costKey : "no cost";
        EXPECT_EQ(held->Get("BonusRoll")->Quantity, c.bonusRolls) << what;
        EXPECT_EQ(held->Get("ZizizevEdud")->Quantity, c.diamonds) << what;
        // Maze coins are not debited here, nor may an entry for them appear in the inventory.
        EXPECT_EQ(held->Get("Maze.Currency"), nullptr) << what;
        EXPECT_TRUE(dialog->IsCompleteReward()) << what;
        EXPECT_EQ(celebrations, (std::vector<Zidavo::Client::CelebrationAnimationEvent::Anims>{
                                    Zidavo::Client::CelebrationAnimationEvent::Anims::VanityItem}))
            << what;
    }
}

TEST_F(MazeDialogTest, TheGenericBoxTellsOfCoinsEarnedInTheDefaultBlackWithoutArtAndHandsTheDeltaOnClosing) {
    auto& service = StartMaze();
    LoadDialog();
    EXPECT_EQ(generic->Title(), "Need More Coins?") << "the set of a fresh box";
    EXPECT_EQ(generic->Message(), "Win coins by playing other game modes available in the main lobby.");
    EXPECT_EQ(generic->ButtonText(), "Got it");

    // Setting the coins is enough to change the texts; no Show is needed.
    service.SetCoinsEarned(25);
    EXPECT_EQ(generic->Title(), "Maze Coins");
    EXPECT_EQ(generic->Message(),
              "You've gained <size=+12><color=#000000><b>25</b></color></size> since the last time you visited!");
    EXPECT_EQ(generic->CoinsEarned(), "25");
    EXPECT_FALSE(generic->IsMazeEnded());
    dialog->Show(Dialogs::General, MazeGeneralReason::CoinsEarned);
    Step(30);
    ASSERT_EQ(stack->Current(), dialog);
    std::vector<int> deltas;
    auto onDelta = DomainEvents::Subscribe<Zidavo::Client::MazeCoinsDeltaEvent>(
        [&](const Zidavo::Client::MazeCoinsDeltaEvent& e) { deltas.push_back(e.CoinsDelta); });
    // Closing for earned coins hands out the 25, resets the service's count and pops the dialog.
    generic->OnClose();
    Step(30);
    // One event with the whole amount; the reset to 0 must not send a second one.
    EXPECT_EQ(deltas, std::vector<int>{25});
    EXPECT_EQ(service.CoinsEarned(), 0);
    EXPECT_EQ(stack->Current(), menu) << "one view popped";
    EXPECT_EQ(generic->CoinsEarned(), "0") << "the reset re-entered the set with 0";
}

TEST_F(MazeDialogTest, TheGenericBoxTakesTheTextsOfTheReasonItIsShownFor) {
    auto record = SmallMaze();
    StartMaze(record);
    LoadDialog();
    // Ending the maze switches the texts at once, before the dialog is shown.
    maze->EndMaze();
    EXPECT_EQ(generic->Title(), "Hexagon Hollow Is Over");
    EXPECT_EQ(generic->Message(), "Hexagon Hollow has ended. Thanks for exploring!");
    EXPECT_EQ(generic->ButtonText(), "Continue");
    EXPECT_TRUE(generic->IsMazeEnded());

    // Shown without a reason the box keeps its texts; for a tile too
    // expensive it takes the short-of-coins set again.
    dialog->Show(Dialogs::General);
    // Had the plain Show reset the reason, a player would lose the notice that the maze is over.
    EXPECT_TRUE(generic->IsMazeEnded());
    dialog->Show(Dialogs::General, MazeGeneralReason::ShortOfCoins);
    EXPECT_EQ(generic->Title(), "Need More Coins?");
    EXPECT_FALSE(generic->IsMazeEnded());
    EXPECT_EQ(dialog->GeneralReason(), MazeGeneralReason::ShortOfCoins);
    dialog->Show(Dialogs::General, MazeGeneralReason::MazeEnded);
    EXPECT_EQ(generic->ButtonText(), "Continue");

    // A maze without a name leaves the texts as they are.
    dialog->Show(Dialogs::General, MazeGeneralReason::ShortOfCoins);
    record->Name.reset();
    DomainEvents::Raise(Zidavo::Client::MazeEndedEvent{});
    EXPECT_EQ(generic->Title(), "Need More Coins?");
}

TEST_F(MazeDialogTest, ClosingTheMazeOverBoxReturnsToTheMainMenuWhateverLiesBetween) {
    StartMaze();
    LoadDialog();
    auto& otherObject = world->CreateObject("Other");
    otherObject.AddComponent<Engine::UI::RectTransform>();
    auto& other = otherObject.AddComponent<KivoGUI::ViewModel>();
    otherObject.SetActive(false);
    // Lies between menu and dialog, so popping one view would end here instead of at the menu.
    stack->Push(&other, false, true);
    Step(30);
    dialog->Show(Dialogs::General, MazeGeneralReason::MazeEnded);
    Step(30);
    ASSERT_EQ(stack->Current(), dialog);
    // For an ended maze the close goes all the way down, unlike the coins-earned close, which pops
    // one view.
    generic->OnClose();
    Step(60);
    EXPECT_EQ(stack->Current(), menu);
}

TEST_F(MazeDialogTest, TheOutOfCoinsOfferNamesTheCoinsMissingAndItsButtonOpensTheCoinStore) {
    LoadDialog();
    // Here the dialog is loaded before the maze starts, so the content has to answer without one.
    EXPECT_EQ(outOfCoins->Message(), "") << "empty until the service and its maze are known";
    StartMaze();
    auto& storefronts = world->CreateObject("Storefronts").AddComponent<Zidavo::Client::StorefrontsManager>();
    // The caller works out the shortfall, 30 - 12 = 18, and the message prints that number as it
    // is.
    dialog->SetCoinDifference(30 - 12);
    // The content has no tile of its own: it reads the cell set on the host.
    dialog->SetCell(TileAt(2, 0));
    dialog->Show(Dialogs::OutOfCoins);
    Step(30);
    EXPECT_EQ(outOfCoins->Message(),
              "You need an additional 18 Maze Coins to explore this tile. Get more now in the store or by playing more Varo Games!");
    ASSERT_TRUE(outOfCoins->CurrentTileData());
    EXPECT_EQ(outOfCoins->CurrentTileData()->Coord, (Engine::Vec2{2, 0}));
    ASSERT_EQ(stack->Current(), dialog);
    // Confirming does two things checked below: it closes the dialog and leaves the coin store as
    // the storefronts' context.
    outOfCoins->OnConfirmation();
    Step(30);
    EXPECT_NE(stack->Current(), dialog) << "the dialog on top is closed";
    EXPECT_EQ(storefronts.GetContext(), std::optional<std::string>("MazeCurrencyStore"));
}

}  // namespace
}  // namespace MazeUiTests
