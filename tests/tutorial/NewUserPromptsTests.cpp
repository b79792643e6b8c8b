// The new-user prompts: the finished flags, the guards while the tutorial
// runs, the logins of new and existing accounts, the new-game and
// find-a-buddy hints on the overlay, the bonus-roll prompts, the hiding
// watch and the back key.
#include "core/events/DomainEvents.h"
#include "engine/PlayerPrefs.h"
#include "records/competition/TowerRecords.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "services/accounts/UserEvents.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/highlight/HighlightTargets.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace {

using namespace TutorialTests;
using Nux = Zidavo::Client::NewUserExperienceManager;
using Overlay = Zidavo::Client::NewUserExperienceOverlayViewModel;

// Stands in for the player's inventory. Only the key BonusRoll has a quantity, set by the test,
// and the contexts of opened store popups are kept in order so a test can see that a store was
// opened and which one.
class Inventory : public Zidavo::Client::IGameplayInventory {
public:
    int bonusRolls = 0;
    std::vector<std::string> storefronts;
    // Answers within the call itself, so a prompt that waits for the refresh goes on without a
    // world step. An empty callback is allowed.
    void UpdateInventory(std::function<void(bool)> done) override { if (done) done(true); }
    int OwnedQuantity(const std::string& key) const override { return key == "BonusRoll" ? bonusRolls : 0; }
    void ShowStorefrontWithMessage(int, const std::string&, const std::string&, const std::string&) override {}
    std::shared_ptr<const Duvevoze::Common::Error> AdjustInventoryLocally(const std::string&, int) override { return nullptr; }
    void ShowStorefrontPopup(const std::string& context) override { storefronts.push_back(context); }
};

class NewUserPromptsTest : public TutorialTests::TutorialTest {
protected:
    Nux* manager = nullptr;
    Overlay* overlay = nullptr;
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();

    void SetUp() override {
        TutorialTest::SetUp();
        // The flag is static and outlives a test, so it is cleared here and again in TearDown;
        // otherwise a test that sets it would switch off the guarded prompts of the next one.
        Nux::SetIsTutorial(false);
        // Registered before the manager is made, so the manager finds this inventory whenever it
        // asks for one.
        CommonServiceFactory::Register<Zidavo::Client::IGameplayInventory>(inventory);
        manager = &world.CreateObject("Nux").AddComponent<Nux>();
        auto& object = world.CreateObject("Overlay");
        object.AddComponent<Engine::UI::RectTransform>();
        overlay = &object.AddComponent<Overlay>();
        overlay->OnLoaded();
        // The overlay starts inactive after loading, so finding it active later means that a
        // prompt switched it on.
        object.SetActive(false);
    }
    void TearDown() override { Nux::SetIsTutorial(false); }
    // Gives -1 for a key that was never written, which tells an untouched flag from a stored 0.
    int Pref(const char* key) { return world.GetPrefs().GetInt(key, -1); }
    // The object's name is the name the manager finds the target by. The step lets the component
    // register before the test goes on.
    Engine::UI::RectTransform& Target(const char* name) {
        auto& object = world.CreateObject(name);
        object.AddComponent<Zidavo::Client::NewUserExperienceHighlightTarget>();
        Step();
        return *object.GetComponent<Engine::UI::RectTransform>();
    }
    // Any view model would do here: the lesson screen's class is used only to have something to
    // put on the stack, and it gets no lesson.
    KivoGUI::ViewModel& Screen(const char* name) {
        auto& object = world.CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<Zidavo::Client::FtueMenuViewModel>();
    }
};

TEST_F(NewUserPromptsTest, AFlagIsFinishedOnlyAtOneAndBothBonusFlagsAfterTheStart) {
    // Finished means exactly 1. A 2 is not finished, so the check cannot be loosened to "not
    // zero".
    const std::pair<int, bool> values[] = {{1, true}, {2, false}, {0, false}};
    for (auto [stored, finished] : values) {
        world.GetPrefs().SetInt(Nux::NewGameNUXCompleteKey, stored);
        EXPECT_EQ(Nux::HasFinishedNewGameNUX(), finished) << stored;
    }
    world.GetPrefs().DeleteKey(Nux::NewGameNUXCompleteKey);
    EXPECT_FALSE(Nux::HasFinishedNewGameNUX()) << "absent";
    EXPECT_FALSE(Nux::HasFinishedBonusRollNUX());
    // The manager's start finishes both bonus-roll prompts by itself. Tests that need them open
    // must hold these completions back.
    Step(2);
    EXPECT_TRUE(Nux::HasFinishedBonusRollNUX());
    EXPECT_TRUE(Nux::HasFinishedPostBonusRollNUX());
}

TEST_F(NewUserPromptsTest, WhileTheTutorialRunsNoGuardedPromptChangesAnything) {
    // Set before the first step the test itself takes, which is in Target, since the start's
    // completions would otherwise write their flags there.
    Nux::SetIsTutorial(true);
    Target("FindABuddy");
    Nux::StartNewGameNUX();
    Nux::CompleteFindaBuddyNUX(true);
    Nux::CompleteDMSGameboardNUX(true);
    Nux::CompleteDMSTowerNUX(true);
    Step(2);
    EXPECT_EQ(Pref(Nux::FindABuddyNUXCompleteKey), -1);
    EXPECT_EQ(Pref(Nux::DMSGameboardNUXCompleteKey), -1);
    EXPECT_EQ(Pref(Nux::BonusRollNUXCompleteKey), -1) << "the start's completions are guarded too";
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
}

TEST_F(NewUserPromptsTest, ANewAccountSeesBothHintsAgainAndAnExistingOneNever) {
    for (bool isNew : {true, false}) {
        Duvevoze::Client::Services::UserLoggedInEvent login;
        login.IsNewUser = isNew;
        // The flags are read straight after the raise with no step between, so the manager has to
        // write them while the event is being handled. A new account gets a stored 0, not a
        // removed key.
        Duvevoze::Client::Services::DomainEvents::Raise(login);
        EXPECT_EQ(Pref(Nux::NewGameNUXCompleteKey), isNew ? 0 : 1);
        EXPECT_EQ(Pref(Nux::FindABuddyNUXCompleteKey), isNew ? 0 : 1);
    }
}

TEST_F(NewUserPromptsTest, TheNewGameHintComesBackUntilAGameWithANewBuddyFinishesBoth) {
    auto& newGame = Target("NewGame");
    EXPECT_TRUE(Nux::IsStartNewGameNUXReady());
    Nux::StartNewGameNUX();
    // Gives the overlay time to appear and find its target before its state is read.
    Step(60);
    EXPECT_EQ(overlay->CurrentState(), Overlay::NUXState::NewGame);
    EXPECT_TRUE(overlay->ShowNewGameDialog());
    EXPECT_EQ(overlay->HighlightedElement(), &newGame);
    EXPECT_EQ(overlay->HighlightPopupMessage(), "<#FFFFFFFF>Tap the new game button.</color>");
    EXPECT_TRUE(manager->IsVisible());
    EXPECT_FALSE(Nux::AllowHardwareBack()) << "the back key waits while the overlay shows";

    // Takes the hint off the screen but leaves it unfinished, so a later start can show it again.
    Nux::CompleteNewGameNUX(true);
    EXPECT_FALSE(overlay->ShowNewGameDialog());
    EXPECT_EQ(overlay->CurrentState(), Overlay::NUXState::None);
    EXPECT_FALSE(Nux::HasFinishedNewGameNUX());

    // Finishing the find-a-buddy prompt finishes the new-game prompt as well, and the start below
    // then shows nothing.
    Nux::CompleteFindaBuddyNUX(true);
    EXPECT_TRUE(Nux::HasFinishedNewGameNUX());
    EXPECT_TRUE(Nux::HasFinishedFindaBuddyNUX());
    Nux::StartNewGameNUX();
    EXPECT_FALSE(overlay->ShowNewGameDialog());
}

TEST_F(NewUserPromptsTest, WithThreeBonusRollsHeldTheUsedPromptOnlyFinishesTheFreeOne) {
    // The two zeros have to survive the manager's start, which would set them to 1. The tutorial
    // flag is on for just the steps in which the start runs, and the prompts are free to act
    // afterwards.
    world.GetPrefs().SetInt(Nux::BonusRollNUXCompleteKey, 0);
    world.GetPrefs().SetInt(Nux::PostBonusRollNUXCompleteKey, 0);
    Nux::SetIsTutorial(true);  // the start's completions hold back
    Step(2);
    Nux::SetIsTutorial(false);
    inventory->bonusRolls = 3;
    // With rolls in hand the player has not used them up: the free-roll prompt is finished, the
    // used-up one stays at 0 for later, and nothing is shown.
    Nux::StartPostBonusRollNUX();
    EXPECT_EQ(Pref(Nux::BonusRollNUXCompleteKey), 1);
    EXPECT_EQ(Pref(Nux::PostBonusRollNUXCompleteKey), 0);
    EXPECT_FALSE(overlay->ShowBonusRollPopup());

    inventory->bonusRolls = 0;
    // With no rolls left the same call shows the popup, and its button leads to the store.
    Nux::StartPostBonusRollNUX();
    EXPECT_TRUE(overlay->ShowBonusRollPopup());
    EXPECT_TRUE(overlay->ButtonRouteToStore());
    // Closing counts as having seen the prompt, so the flag is written although the store was
    // never opened.
    overlay->OnTapCloseOverlay();
    EXPECT_EQ(Pref(Nux::PostBonusRollNUXCompleteKey), 1);
    EXPECT_TRUE(inventory->storefronts.empty()) << "closing opens no store";
}

TEST_F(NewUserPromptsTest, TheUsedDialogsButtonOpensTheBonusRollStore) {
    // Stores 0 first, so the 1 read at the end can only come from something that finished the
    // prompt after this line.
    world.GetPrefs().SetInt(Nux::PostBonusRollNUXCompleteKey, 0);
    overlay->DisplayPostBonusRollPopup();
    overlay->OnTapBonusDialogButton();
    // Compares the whole list, so a second popup would fail the test as well as a wrong context.
    EXPECT_EQ(inventory->storefronts, std::vector<std::string>{"BonusRollStore"});
    EXPECT_EQ(Pref(Nux::PostBonusRollNUXCompleteKey), 1);
}

// [dc:one-hide-watch]
TEST_F(NewUserPromptsTest, TheHintStaysUntilAnotherScreenComesOnTop) {
    Target("NewGame");
    auto& menu = Screen("Menu");
    Nux::StartNewGameNUX();
    // Five asks to watch the same view must have the same outcome as one: the hint stays while the
    // menu is on top and goes when another view covers it.
    for (int i = 0; i < 5; ++i) Nux::HideIfViewNotActive(menu);
    Step(30);
    EXPECT_TRUE(overlay->ShowNewGameDialog()) << "no top view yet: the watch waits";
    EXPECT_EQ(overlay->CurrentState(), Overlay::NUXState::NewGame);
    auto& other = Screen("Other");
    // The watched view itself comes on top first. This must not hide the hint; only the push of
    // the other view may.
    stack->Push(&menu, true, true);
    Step(120);
    EXPECT_TRUE(overlay->ShowNewGameDialog()) << "its screen is on top";
    stack->Push(&other, true, true);
    Step(120);
    EXPECT_FALSE(overlay->ShowNewGameDialog()) << "another screen came on top";
    // Hiding the prompt and hiding the overlay are separate: the object stays active, yet the
    // manager no longer counts as visible, so the back key is free again.
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf()) << "the overlay itself stays";
    EXPECT_FALSE(manager->IsVisible()) << "an empty overlay holds no back key";  // [dc:back-free-without-prompt]
}

TEST_F(NewUserPromptsTest, TheFindABuddyHintHoldsItsScrollViewUntilHidden) {
    auto& content = world.CreateObject("Content").AddComponent<Engine::UI::RectTransform>();
    auto& scrollObject = world.CreateObject("Scroll");
    scrollObject.AddComponent<Engine::UI::RectTransform>();
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    scroll.content = Engine::Ref<Engine::UI::RectTransform>(&content);
    // The button is a child of the scroll object, which is how the manager gets from the target's
    // name to the scroll view around it.
    auto& button = world.CreateObject("FindABuddy", &scrollObject);
    button.AddComponent<Zidavo::Client::NewUserExperienceHighlightTarget>();
    Step();
    EXPECT_EQ(manager->GetHighlightTargetScrollRect("FindABuddy"), &scroll);
    Nux::StartFindaBuddyNUX();
    // Scrolling is off while the hint shows, since the list could otherwise move the button away
    // from its highlight. The content is put in its place within the same call, with no step
    // needed.
    EXPECT_FALSE(scroll.IsEnabled());
    EXPECT_EQ(content.AnchoredPosition().y, 346.0f);
    Nux::CompleteFindaBuddyNUX(true);
    // Finishing the prompt must give the scroll view back, or the list would stay stuck for the
    // player.
    EXPECT_TRUE(scroll.IsEnabled());
}

// [dc:paused-target-unregistered]
TEST_F(NewUserPromptsTest, ATargetKeepsItsNameAcrossAPauseAndLosesItWhenDestroyed) {
    auto& target = Target("NewGame");
    // The pause has to come before the target is disabled: the same SetActive call removes the
    // name when the app is not paused, as the end of the test shows.
    world.SetAppPaused(true);
    target.GetGameObject().SetActive(false);
    EXPECT_EQ(manager->GetHighlightTargetTransform("NewGame"), &target) << "a pause keeps it";
    // The app is still paused here, so the pause protects a target that is disabled but not one
    // that is destroyed.
    target.GetGameObject().Destroy();
    Step();
    EXPECT_EQ(manager->GetHighlightTargetTransform("NewGame"), nullptr);
    world.SetAppPaused(false);
    auto& again = Target("NewGame");
    // The name is gone straight after the call, without a step.
    again.GetGameObject().SetActive(false);
    EXPECT_EQ(manager->GetHighlightTargetTransform("NewGame"), nullptr) << "disabled, not paused";
}

}  // namespace

namespace {

using namespace TutorialTests;
using Nux = Zidavo::Client::NewUserExperienceManager;
using Overlay = Zidavo::Client::NewUserExperienceOverlayViewModel;

// Stands in for the tower board. The test chooses whether it is the top view, and each fresh-start
// call is kept in order, so showing and then hiding reads as true, false.
class DmsBoard : public Zidavo::Client::IDmsGameboardPrompts {
public:
    bool onTop = false;
    std::vector<bool> freshStart;
    bool IsTopView() const override { return onTop; }
    void TransitionFreshStartNux(bool show) override { freshStart.push_back(show); }
};

TEST_F(NewUserPromptsTest, TheTowerBoardsPromptsNeedTheBoardOnTopInPortrait) {
    auto board = std::make_shared<DmsBoard>();
    CommonServiceFactory::Register<Zidavo::Client::IDmsGameboardPrompts>(board);
    // The board is registered but not on top, so neither prompt may change the overlay or reach
    // the board.
    Nux::StartDMSGameboardNUX();
    Nux::StartDMSGameboardFreshStartNUX();
    EXPECT_EQ(overlay->CurrentState(), Overlay::NUXState::None) << "another view on top, portrait: nothing";
    EXPECT_TRUE(board->freshStart.empty());
    // The only thing changed between the two attempts, so the prompt that now appears depends on
    // the top view.
    board->onTop = true;
    Nux::StartDMSGameboardNUX();
    EXPECT_EQ(overlay->CurrentState(), Overlay::NUXState::DMSGameboard);
    EXPECT_TRUE(overlay->ShowUpperShadeDialog());
    Nux::CompleteDMSGameboardNUX(true);
    EXPECT_EQ(Pref(Nux::DMSGameboardNUXCompleteKey), 1);
    Nux::StartDMSGameboardFreshStartNUX();
    Nux::CompleteDMSGameboardFreshStartNUX();
    // Starting the fresh-start prompt shows it and completing it hides it, once each. The attempt
    // made while the board was covered left no entry.
    EXPECT_EQ(board->freshStart, (std::vector<bool>{true, false}));
    EXPECT_EQ(Pref(Nux::DMSGameboardFreshStartCompleteKey), 1);
}

// A player with progress in any tower has finished the tower prompt whatever
// the stored flag says: the tower screen is asked for no prompt, and the flag
// stays as stored.
TEST_F(NewUserPromptsTest, TowerProgressFinishesTheTowerPromptWhateverTheFlag) {
    struct Progress : Zidavo::Client::ITowersProgress {
        bool any = false;
        bool HasAnyProgress() const override { return any; }
    };
    struct TowerScreen : Zidavo::Client::IDmsTowerPrompt {
        std::vector<bool> shown;
        void SetShowDMSTowerNUX(bool show) override { shown.push_back(show); }
    };
    auto progress = std::make_shared<Progress>();
    auto screen = std::make_shared<TowerScreen>();
    CommonServiceFactory::Register<Zidavo::Client::ITowersProgress>(progress);
    CommonServiceFactory::Register<Zidavo::Client::IDmsTowerPrompt>(screen);
    world.GetPrefs().SetInt(Nux::DMSTowerNUXCompleteKey, 0);
    EXPECT_FALSE(Nux::HasFinishedDMSTowerNUX());
    // No progress and a stored 0: the prompt is open, and this is the one call that should reach
    // the tower screen.
    Nux::StartDMSTowerNUX();
    EXPECT_EQ(screen->shown, std::vector<bool>{true});
    // Only the progress changes from here on. The start, the hide and the completion below must
    // all see the prompt as finished and do nothing, so the list keeps its single entry and the 0
    // is not written over.
    progress->any = true;
    EXPECT_TRUE(Nux::HasFinishedDMSTowerNUX());
    Nux::StartDMSTowerNUX();
    Nux::HideDMSTowerNUX(true);
    Nux::CompleteDMSTowerNUX(true);
    EXPECT_EQ(screen->shown, std::vector<bool>{true}) << "finished: the screen is left alone";
    EXPECT_EQ(Pref(Nux::DMSTowerNUXCompleteKey), 0) << "the flag as stored";
}

// A loaded tower sets the overlay's tower prompt from its first master (the
// text is the localized table's, which a test world has not), until the first
// tower board's prompt is finished; a tower without a master sets nothing.
TEST_F(NewUserPromptsTest, ALoadedTowerSetsThePromptUntilTheBoardPromptIsFinished) {
    namespace Common = Duvevoze::Zidavo::Common;
    // Builds the shortest tower that still leads to a master: one tier with one challenge, whose
    // master has the given name.
    auto tower = [](const char* masterName) {
        auto master = std::make_shared<Common::MasterModel>();
        master->Name = masterName;
        auto challenge = std::make_shared<Common::MasterChallengeModel>();
        challenge->Master = master;
        auto tier = std::make_shared<Common::TierModel>();
        tier->MasterChallenges = RecordModel::MakeArray<RecordModel::Ptr<Common::MasterChallengeModel>>({challenge});
        auto info = std::make_shared<Common::TowerInfoModel>();
        info->Tower = std::make_shared<Common::TowerModel>();
        info->Tower->Tiers = RecordModel::MakeArray<RecordModel::Ptr<Common::TierModel>>({tier});
        return info;
    };
    for (const char* name : {"ShowDMSMasterImage", "DMSMasterImage", "DMSPopupMessage"})
        EXPECT_NE(Overlay::StaticType().FindProperty(name), nullptr) << name << " is bound by name";
    int set = 0;
    // Counts how often the popup message is set, without reading its text. The property name can
    // be absent, so it is checked before it is compared.
    auto listening = overlay->ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && *name == "DMSPopupMessage") ++set;
    });
    Nux::LoadDMSTowerInfo(tower("Vexa"));
    EXPECT_EQ(set, 1);
    // A null tower must be accepted and leave the earlier prompt as it was.
    Nux::LoadDMSTowerInfo(nullptr);
    EXPECT_EQ(set, 1) << "no tower: nothing";
    world.GetPrefs().SetInt(Nux::DMSGameboardNUXCompleteKey, 1);
    // Uses another master's name, so the message would have to change if the tower were taken. The
    // count stays at 1 because the board's prompt is stored as finished.
    Nux::LoadDMSTowerInfo(tower("Orin"));
    EXPECT_EQ(set, 1) << "the board prompt is finished";
}


}  // namespace
