// The tree climb's ways in: the main-menu entry made on the feature-cell row
// once a first-version tree is current, the entry's texts, colours and tap,
// the lobby's play button and free-game countdown, and the second version's
// place-holder holding one entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competition/towers/DMSCells.h"
#include "content/bundles/AssetBundleManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "events/treeclimb/TreeClimbLobbyButtons.h"
#include "events/treeclimb/TreeClimbMainMenuEntry.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "services/features/FeatureService.h"
#include "tests/events/TreeClimbFixture.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/views/Views.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace TreeClimbButtonsTests {

namespace tc = Zidavo::Client;
using Duvevoze::Client::Services::FeatureService;

// The main menu as the entry's tap reaches it.
class TreeClimbButtonsMenu : public KivoGUI::ViewModel {
    ENGINE_CLASS(TreeClimbButtonsMenu, KivoGUI::ViewModel)
public:
    // Registers the method under its name, because the entry cannot know this test type and can
    // reach the push only by that name. Without this line a tap would leave pushes at 0.
    static void Describe(Engine::ClassBuilder<TreeClimbButtonsMenu>& c) {
        c.Method("PushTreeClimbLobby", &TreeClimbButtonsMenu::PushTreeClimbLobby);
    }
    void PushTreeClimbLobby() { ++pushes; }
    int pushes = 0;
};

// The second lobby's container: its preload ends when the test says so.
class TreeClimbButtonsContainer : public KivoGUI::ViewModel, public tc::ITreeClimbLobbyPreload {
    ENGINE_CLASS(TreeClimbButtonsContainer, KivoGUI::ViewModel)
public:
    // Counts each start of the preload, then waits until the test sets loaded. A repeated tap that
    // started a second preload would therefore show as preloads == 2.
    Engine::Routine PreloadAssets() override {
        ++preloads;
        // The wait can outlast this object, so the routine holds a Ref and checks it first. A
        // container destroyed mid-load ends the wait instead of being read. The local named loaded
        // hides the member, which is why the lambda goes through self.
        const Engine::Ref<TreeClimbButtonsContainer> self(this);
        auto loaded = Engine::WaitUntil([self] { return !self || self->loaded; });
        co_await loaded;
    }
    int preloads = 0;
    bool loaded = false;
};

// Loads answered when the test says so, each with the template of its name (or none).
class TreeClimbButtonsBundles final : public tc::IAssetBundleManager {
public:
    // One closure for each unanswered request, in the order asked. Nothing reaches a handler until
    // AnswerAll runs, so a test can look at the state between the request and its answer.
    std::vector<std::function<void()>> pending;
    // Every request as bundle:asset, kept after it is answered, so its size also tells whether
    // something was loaded again.
    std::vector<std::string> asked;
    // Read when a load is asked for, not when it is answered. Set it before the step that makes
    // the request.
    bool missing = false;
    int releases = 0;
    // Counts only releases of a real asset; giving back a null one leaves the count as it was.
    void ReleaseLoadedAsset(const Asset& asset) override { releases += asset ? 1 : 0; }
    std::function<void(const Asset&)>& OnDestroying() override { return _onDestroying; }
    void AnswerAll() {
        // The list is moved out first because a handler may ask for another load, which would push
        // into pending while it is being walked. Such a new request waits for the next AnswerAll.
        auto answers = std::move(pending);
        for (auto& answer : answers) answer();
    }

protected:
    void LoadAssetOfType(const std::string& bundle, const std::string& asset, std::string_view,
                         std::function<void(const Asset&)> handler) override {
        asked.push_back(bundle + ":" + asset);
        // Copied into the closure so that changing missing later does not alter requests already
        // waiting. A null asset then stands for a template that was not found.
        const bool none = missing;
        pending.push_back([asset, handler, none] {
            handler(none ? nullptr : std::make_shared<tc::TemplateAsset>(asset, asset));
        });
    }

private:
    std::function<void(const Asset&)> _onDestroying;
};

// Fixture for the entry, play button and countdown tests. The world owns the objects behind
// ordering, menu and the references the helpers return, so none of them may be used after
// TearDown.
class TreeClimbButtonsTest : public TreeClimbTests::TreeClimbTest {
protected:
    std::shared_ptr<TreeClimbButtonsBundles> bundles = std::make_shared<TreeClimbButtonsBundles>();
    tc::MainMenuCellsOrderingManager* ordering = nullptr;
    TreeClimbButtonsMenu* menu = nullptr;

    // Runs once from gtest and again from tests that call TearDown and SetUp themselves between
    // cases. Anything a case can leave behind has to be reset here.
    void SetUp() override {
        // A case of a table starts afresh (its own world, requests and doubles).
        requests.clear();
        notices.clear();
        alerts.clear();
        store.opened.clear();
        manager = nullptr;
        // A new double for each case, so asked, pending and missing do not carry over from the
        // previous one.
        bundles = std::make_shared<TreeClimbButtonsBundles>();
        // The base SetUp has to come before the first use of world below, since TearDown has reset
        // it by the time a second case starts.
        TreeClimbTest::SetUp();
        Features({"TreeClimb"});
        // The aliasing constructor shares ownership with bundles while pointing at the interface,
        // so the registered service and the fixture's pointer are the same object. Tests can then
        // answer loads through bundles.
        Duvevoze::Common::CommonServiceFactory::Register<tc::IAssetBundleManager>(std::shared_ptr<tc::IAssetBundleManager>(bundles, bundles.get()));
        world->RegisterTemplate(tc::TreeClimbMainMenuEntryTemplate, tc::BuildTreeClimbMainMenuEntry);
        // The second version's template name gets the same builder, so an entry made by the
        // place-holder carries the same TreeClimbButtonViewModel as one made by the row.
        world->RegisterTemplate(tc::TreeClimbV2MainMenuButtonContainerViewModel::EntryTemplateName, tc::BuildTreeClimbMainMenuEntry);
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        ordering = &world->CreateObject("Ordering").AddComponent<tc::MainMenuCellsOrderingManager>();
        auto& menuObject = world->CreateObject("MainMenu");
        menuObject.AddComponent<Engine::UI::RectTransform>();
        menu = &menuObject.AddComponent<TreeClimbButtonsMenu>();
    }
    void TearDown() override {
        // The feature service is a single instance that outlives the fixture. An empty manifest
        // keeps one test's features from being on in the next.
        FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
        // The world goes before the bundle service is unregistered, so components are destroyed
        // while the service they may hold loads from can still be found.
        world.reset();
        Duvevoze::Common::CommonServiceFactory::Unregister<tc::IAssetBundleManager>();
        TreeClimbTest::TearDown();
    }
    // Replaces the whole set rather than adding to it: Features({}) turns off the TreeClimb that
    // SetUp turned on, and the second version's tests have to name both features.
    static void Features(std::vector<std::string> on) {
        FeatureService::Manifest manifest;
        for (auto& feature : on) manifest.insert(std::move(feature));
        FeatureService::Instance().HandleRefreshReply(manifest);
    }
    // The feature-cell row under the menu, with `others` cells already on it, and the maker.
    // Made from a template, as the menu's scene makes it: the maker's settings are in before it starts.
    tc::TreeClimbInstantiateIfFeature& Row(int others = 0) {
        world->RegisterTemplate("TreeClimbButtonsRow", [others](Engine::GameObject& row) {
            row.AddComponent<Engine::UI::RectTransform>();
            for (int i = 0; i < others; ++i) row.GetWorld().CreateObject("Other" + std::to_string(i), &row);
            auto& maker = row.AddComponent<tc::TreeClimbInstantiateIfFeature>();
            maker.featureName = tc::TreeClimbManager::FeatureName;
            maker._featureTemplates.push_back({tc::TreeClimbMainMenuEntryTemplate, true, 0});
        });
        Engine::GameObject* row = world->Instantiate("TreeClimbButtonsRow", &menu->GetGameObject());
        // One frame lets the maker start, so a tree that is already current has its entry when Row
        // returns.
        Step();
        return *row->GetComponent<tc::TreeClimbInstantiateIfFeature>();
    }
    // An entry made directly under the menu.
    tc::TreeClimbButtonViewModel& Entry() {
        auto& entry = world->CreateObject("Entry", &menu->GetGameObject());
        tc::BuildTreeClimbMainMenuEntry(entry);
        Step();
        return *entry.GetComponent<tc::TreeClimbButtonViewModel>();
    }
    // Stands alone in the world, not under the menu. The step lets it start and read the service,
    // so create the manager first unless the test is about its absence.
    tc::TreeClimbEnterGameButtonViewModel& PlayButton() {
        auto& button = world->CreateObject("Play");
        button.AddComponent<Engine::UI::RectTransform>();
        auto& made = button.AddComponent<tc::TreeClimbEnterGameButtonViewModel>();
        Step();
        return made;
    }
    // Puts a colour database where the view models look it up. The tests call it before making the
    // entry; without it the entry falls back to its own White and Yellow.
    void Palette(std::vector<tc::ColorDatabaseEntry> entries) {
        world->GetResources().SetAsset(tc::ActiveColorDatabase::ResourceName,
                                       Engine::Value::BoxShared(std::make_shared<tc::ActiveColorDatabase>(
                                           std::make_shared<tc::ColorDatabase>(std::move(entries)))));
    }
    // Counts the cells the ordering manager knows under the feature's name, which catches a double
    // registration that the row's own list would not show. Each comparison adds 0 or 1.
    int TreeClimbCells() const {
        int cells = 0;
        for (const auto& cell : ordering->InstantiatedCells()) cells += cell == tc::TreeClimbManager::FeatureName;
        return cells;
    }
};

// ---- the first version's maker ----

TEST_F(TreeClimbButtonsTest, TheEntryJoinsTheRowOnceATreeIsCurrentAtTheTreeClimbsPlaceAndOnlyOnce) {
    // The manager exists but has no tree until the list is answered further down, so the row
    // starts with nothing to show and has to react to the later notice.
    CreateManager();
    auto& row = Row(2);
    EXPECT_TRUE(row.Entries().empty()) << "no tree yet";

    Answer("tree-climb", Trees({Tree()}));
    ASSERT_EQ(row.Entries().size(), 1u) << "made when the tree's name arrives";
    EXPECT_EQ(TreeClimbCells(), 1);
    // The expected place is asked of the ordering manager instead of being written as a number, so
    // the test still holds if the order of the menu's cells changes.
    EXPECT_EQ(static_cast<int>(row.Entries().front()->SiblingIndex()), ordering->FindPosition(tc::TreeClimbManager::FeatureName));
    EXPECT_TRUE(row.HasInstantiatedAll());

    // Later notices and features updates make nothing more.
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({Tree(3)}));
    Features({"TreeClimb"});
    // Three frames give a wrongly repeated creation time to appear before the counts are checked.
    Step(3);
    EXPECT_EQ(row.Entries().size(), 1u);
    EXPECT_EQ(TreeClimbCells(), 1);
}

// Walks a table of features and periods. Both the row's list and the ordering manager's cells must
// agree on the count, so an entry made without being registered, or the reverse, fails too.
TEST_F(TreeClimbButtonsTest, TheEntryIsMadeOnlyForTheFirstVersionAndACurrentTree) {
    enum class Period { Normal, Grace, Over };
    struct Case {
        std::vector<std::string> features;
        Period period;
        std::size_t entries;
        const char* why;
    };
    for (const Case& c : {Case{{"TreeClimb"}, Period::Normal, 1, "first version, normal period"},
                          Case{{"TreeClimb"}, Period::Grace, 1, "first version, grace period"},
                          Case{{"TreeClimb"}, Period::Over, 0, "after the grace period"},
                          Case{{"TreeClimb", "TreeClimbV2"}, Period::Normal, 0, "the second version's place-holder adds it"},
                          Case{{}, Period::Normal, 0, "the feature off"}}) {
        // gtest has already run SetUp, so every case first ends the world before it. The last
        // case's world is ended by gtest's own TearDown.
        TearDown();
        SetUp();
        Features(c.features);
        auto tree = Tree();
        // The tree ended an hour ago in both other periods and only the grace end differs. Five
        // hours ahead puts now between the two dates, which is the grace period; a minute ago puts
        // now past both, so the tree is over.
        if (c.period != Period::Normal) {
            tree->StartDate = clock.now.AddDays(-8);
            tree->EndDate = clock.now.AddHours(-1);
            tree->WarningDate = clock.now.AddDays(-2);
            tree->GracePeriodEndDate = c.period == Period::Grace ? clock.now.AddHours(5) : clock.now.AddMinutes(-1);
        }
        StartWith(tree);
        auto& row = Row();
        EXPECT_EQ(row.Entries().size(), c.entries) << c.why;
        EXPECT_EQ(TreeClimbCells(), static_cast<int>(c.entries)) << c.why;
    }
}

TEST_F(TreeClimbButtonsTest, TheRowWaitsForAServiceMadeAfterItAndStopsListeningWhenTheTreeIsOver) {
    // The row is made before any manager exists, so the maker starts without a service and has to
    // keep looking for one. The three frames show that it neither gives up nor makes an entry
    // meanwhile.
    auto& row = Row();
    Step(3);
    EXPECT_TRUE(row.Entries().empty());
    CreateManager();
    Answer("tree-climb", Trees({Tree()}));
    EXPECT_EQ(row.Entries().size(), 1u) << "the service made by the same features update";

    // A tree already over when its name arrives adds nothing, and the maker stops listening.
    TearDown();
    SetUp();
    CreateManager();
    // Made before the answer, so the maker is already listening when the name of the finished tree
    // arrives.
    auto& late = Row();
    auto over = Tree();
    over->StartDate = clock.now.AddDays(-9);
    over->EndDate = clock.now.AddDays(-2);
    over->GracePeriodEndDate = clock.now.AddDays(-1);
    Answer("tree-climb", Trees({over}));
    EXPECT_TRUE(late.Entries().empty());
    EXPECT_FALSE(late.HasInstantiatedAll()) << "the templates stay for the next Instantiate";
    // A second list now brings a running tree. It would add an entry if the maker were still
    // listening, so an empty row proves that it stopped.
    manager->SetCurrentTreeClimb();
    Answer("tree-climb", Trees({Tree()}));
    EXPECT_TRUE(late.Entries().empty()) << "no longer listening";
}

// ---- the entry ----

TEST_F(TreeClimbButtonsTest, TheEntryRegistersWithTheServiceAndShowsTheTreeItsTimeLeftAndColours) {
    StartWith(Tree());
    auto& entry = Entry();
    EXPECT_EQ(manager->MainMenuButton(), &entry);
    EXPECT_EQ(entry.Title(), "Spruce");
    EXPECT_EQ(entry.TreeClimbTimeLeftTextColor(), tc::TreeClimbButtonViewModel::White) << "no palette: white";
    EXPECT_EQ(entry.TreeClimbSubtitleColor(), tc::TreeClimbButtonViewModel::Yellow);
    // Starting from the opposite value makes the first time-left update see a change of grace
    // state, and that change is what sets the subtitle. Starting from the true value would leave
    // the subtitle unset in a normal period.
    EXPECT_TRUE(entry.IsInGracePeriod()) << "the opposite of the service's, until the first update";

    Seconds(1);
    EXPECT_EQ(entry.Subtitle(), "Climb for prizes!") << "chosen on the first time-left update";
    EXPECT_EQ(entry.TimeLeft(), "Ends in " + manager->CurrentTreeClimbTimeLeft());
    // Seconds are cut off, not rounded. For a tree with seven days left, one second later 6d 23h
    // 59m 59s remain, shown as 6d 23h 59m. After 61 more seconds 6d 23h 58m 58s remain, shown as
    // 6d 23h 58m.
    EXPECT_EQ(entry.TimeLeft(), "Ends in 6d 23h 59m");
    const std::string* buffer = &entry.TimeLeft();
    std::vector<const std::string*> handed;
    auto onTimeLeft = entry.ListenOnPropertyChanged("TimeLeft", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        // Keeps the address and not the text, since the point is which string was handed over.
        // Equal addresses show that no new string was made for an update.
        handed.push_back(v.As<std::shared_ptr<std::string>>().get());
    });
    Seconds(61);
    EXPECT_EQ(handed, std::vector<const std::string*>(61, buffer)) << "the bindings get the buffer itself each second";
    EXPECT_EQ(&entry.TimeLeft(), buffer) << "the same buffer, rewritten";
    EXPECT_EQ(entry.TimeLeft(), "Ends in 6d 23h 58m");
    EXPECT_EQ(entry.TreeClimbTimeLeftTextColor(), tc::TreeClimbButtonViewModel::White) << "before the warning date";

    // The loaded message whitens the subtitle.
    entry.OnLoaded();
    EXPECT_EQ(entry.TreeClimbSubtitleColor(), tc::TreeClimbButtonViewModel::White);
}

TEST_F(TreeClimbButtonsTest, ThePeriodsChooseTheSubtitleTheTemplateAndTheTimeLeftColour) {
    // Both colours differ from the entry's White and Yellow, so a result shows whether it came
    // from the palette or from the fallback.
    const Engine::Color offWhite{0.9f, 0.9f, 0.8f, 1};
    const Engine::Color gold{1, 0.8f, 0.3f, 1};
    enum class Period { Normal, Warning, Grace };
    struct Case {
        Period period;
        bool palette;
        const char* subtitle;
        const char* timeLeftPrefix;
        Engine::Color timeLeftColor;
        Engine::Color subtitleColor;
    };
    const Engine::Color white = tc::TreeClimbButtonViewModel::White;
    const Engine::Color yellow = tc::TreeClimbButtonViewModel::Yellow;
    // Each period comes with and without a palette. The time left takes its plain colour only in
    // the normal period and the highlight colour in the other two, while the subtitle is
    // highlighted throughout.
    for (const Case& c : {Case{Period::Normal, true, "Climb for prizes!", "Ends in ", offWhite, gold},
                          Case{Period::Normal, false, "Climb for prizes!", "Ends in ", white, yellow},
                          Case{Period::Warning, true, "Climb for prizes!", "Ends in ", gold, gold},
                          Case{Period::Warning, false, "Climb for prizes!", "Ends in ", yellow, yellow},
                          Case{Period::Grace, true, "Hurry up!", "Last chance: ", gold, gold},
                          Case{Period::Grace, false, "Hurry up!", "Last chance: ", yellow, yellow}}) {
        TearDown();
        SetUp();
        const std::string label = std::to_string(static_cast<int>(c.period)) + (c.palette ? " with palette" : " without");
        if (c.palette)
            Palette({{tc::TreeClimbButtonViewModel::TimeLeftColorEntry, offWhite},
                     {tc::TreeClimbButtonViewModel::HighlightColorEntry, gold}});
        auto tree = Tree();
        // Only the warning date moves into the past. The end is still ahead, so the texts stay
        // those of the normal period and just the time-left colour changes.
        if (c.period == Period::Warning) tree->WarningDate = clock.now.AddHours(-1);
        if (c.period == Period::Grace) {
            tree->EndDate = clock.now.AddHours(-1);
            tree->GracePeriodEndDate = clock.now.AddHours(5);
        }
        StartWith(tree);
        auto& entry = Entry();
        // The subtitle, grace state and time left are settled by the first one-second update, so
        // checking right after Entry would see the starting values.
        Seconds(1);
        EXPECT_EQ(entry.Subtitle(), c.subtitle) << label;
        EXPECT_EQ(entry.IsInGracePeriod(), c.period == Period::Grace) << label;
        // rfind with position 0 can only match at the start, so this tests the prefix and leaves
        // out the time that follows it.
        EXPECT_EQ(entry.TimeLeft().rfind(c.timeLeftPrefix, 0), 0u) << label << ": " << entry.TimeLeft();
        EXPECT_EQ(entry.TreeClimbTimeLeftTextColor(), c.timeLeftColor) << label;
        EXPECT_EQ(entry.TreeClimbSubtitleColor(), c.subtitleColor) << label;
    }
}

TEST_F(TreeClimbButtonsTest, TheSubtitleChangesOnlyWhenTheGraceStateChanges) {
    auto tree = Tree();
    // The end falls inside the six seconds stepped below and the grace end far beyond them, so the
    // updates cross from normal to grace exactly once.
    tree->EndDate = clock.now.AddSeconds(3);
    tree->GracePeriodEndDate = clock.now.AddHours(5);
    StartWith(tree);
    auto& entry = Entry();
    std::vector<std::string> subtitles;
    auto onSubtitle = entry.ListenOnPropertyChanged("Subtitle", [&](KivoGUI::PropertyName, const Engine::Value&) {
        // Reads the property instead of the passed value, which also shows that the new text is
        // already in place when the change is announced.
        subtitles.push_back(entry.Subtitle());
    });
    Seconds(6);
    // Six seconds of updates give two changes: the first update picks the normal text and the
    // crossing at three seconds picks the grace text. Updates that find the same state announce
    // nothing.
    EXPECT_EQ(subtitles, (std::vector<std::string>{"Climb for prizes!", "Hurry up!"}));
    EXPECT_TRUE(entry.IsInGracePeriod());
}

TEST_F(TreeClimbButtonsTest, TheTimedMarkFollowsTheActiveTimedRewardWhateverTheScore) {
    StartWith(Tree(0));
    auto& entry = Entry();
    EXPECT_TRUE(entry.IsTimedRewardAvailable()) << "a timed reward at 12 is active with a score of 0";
    std::vector<bool> marks;
    auto onMark = entry.ListenOnPropertyChanged("IsTimedRewardAvailable", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        marks.push_back(v.As<bool>());
    });
    // The same tree with its first timed reward expired a second ago. The score stays 0, so the
    // expiry alone must clear the mark.
    auto expired = Tree(0);
    (*expired->TimedRewards)[0]->Expiration = clock.now.AddSeconds(-1);
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({expired}));
    EXPECT_FALSE(entry.IsTimedRewardAvailable());
    ASSERT_FALSE(marks.empty());
    // Only the last announcement is checked; how many a refresh raises is not fixed here.
    EXPECT_FALSE(marks.back());
}

TEST_F(TreeClimbButtonsTest, TwoQuickTapsOpenTheLobbyOnceAFrameLater) {
    StartWith(Tree());
    auto& entry = Entry();
    // Both taps fall in the same frame, before the opening routine reaches the push. The second
    // has to be dropped because an opening is already under way.
    entry.OpenLobby();
    entry.OpenLobby();
    EXPECT_EQ(menu->pushes, 0) << "a frame later";
    EXPECT_TRUE(entry.IsOpeningLobby());
    Step();
    EXPECT_EQ(menu->pushes, 1);
    EXPECT_FALSE(entry.IsOpeningLobby());
    entry.OpenLobby();
    Step(2);
    EXPECT_EQ(menu->pushes, 2) << "a later tap opens it again";
}

TEST_F(TreeClimbButtonsTest, WithTheSecondVersionTheEntryWaitsForTheLobbysTemplatesLoading) {
    Features({"TreeClimb", "TreeClimbV2"});
    StartWith(Tree());
    auto& entry = Entry();
    auto& containerObject = world->CreateObject("Container");
    containerObject.AddComponent<Engine::UI::RectTransform>();
    auto& container = containerObject.AddComponent<TreeClimbButtonsContainer>();
    // The entry finds the container by this view name, so it must be set before the tap.
    Duvevoze::Common::CommonServiceFactory::GetService<KivoGUI::Views>().SetNamed(tc::TreeClimbManager::V2LobbyContainerViewName, &container);
    // An inactive object cannot run the preload itself. Leaving the container off is what proves
    // that the routine runs elsewhere.
    containerObject.SetActive(false);
    std::vector<bool> loading;
    auto onLoading = entry.ListenOnPropertyChanged("IsLoading", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        loading.push_back(v.As<bool>());
    });
    entry.OpenLobby();
    Step(5);
    EXPECT_EQ(container.preloads, 1) << "run on the application host: the container is off screen";
    EXPECT_TRUE(entry.IsLoading());
    EXPECT_EQ(menu->pushes, 0) << "not before the templates answered";
    // A tap during loading. Both preloads and pushes end at 1, so it neither starts a second
    // preload nor queues a second push.
    entry.OpenLobby();
    container.loaded = true;
    Step(3);
    EXPECT_EQ(menu->pushes, 1);
    EXPECT_EQ(container.preloads, 1);
    // The exact list matters: loading is announced once on and once off, without a repeat from the
    // second tap.
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
}

TEST_F(TreeClimbButtonsTest, AnOpeningCutShortByTheEntryGoingOutDoesNotHoldBackTheNextTap) {
    Features({"TreeClimb", "TreeClimbV2"});
    StartWith(Tree());
    auto& entry = Entry();
    auto& containerObject = world->CreateObject("Container");
    auto& container = containerObject.AddComponent<TreeClimbButtonsContainer>();
    Duvevoze::Common::CommonServiceFactory::GetService<KivoGUI::Views>().SetNamed(tc::TreeClimbManager::V2LobbyContainerViewName, &container);
    entry.OpenLobby();
    // One frame takes the opening into its wait for the preload, so that going inactive cuts it
    // off halfway.
    Step();
    // The cut-off routine never reaches its own end, so the opening and loading flags have to be
    // cleared some other way. If they stayed set, the next tap would be dropped as a repeat.
    entry.GetGameObject().SetActive(false);
    Step();
    // The load finishes while the entry is out. The final count of 1 push shows that the first
    // opening did not resume and that only the later tap got through.
    container.loaded = true;
    Step();
    entry.GetGameObject().SetActive(true);
    EXPECT_FALSE(entry.IsOpeningLobby());
    EXPECT_FALSE(entry.IsLoading());
    entry.OpenLobby();
    Step(3);
    EXPECT_EQ(menu->pushes, 1);
}

// ---- the play button ----

TEST_F(TreeClimbButtonsTest, ATapWithAFreeGameDisablesThePlayButtonForThreeSeconds) {
    StartWith(Tree());
    auto& button = PlayButton();
    ASSERT_TRUE(button.EnablePlayButton());
    std::vector<bool> enabled;
    auto onEnabled = button.ListenOnPropertyChanged("EnablePlayButton", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        enabled.push_back(v.As<bool>());
    });
    button.AttemptEnterGame();
    EXPECT_EQ(Routes("me/tree-climb/k1/game"), 1) << "the free entry asked for";
    EXPECT_FALSE(button.CanEnterGame());
    EXPECT_FALSE(button.EnablePlayButton());
    // The first request is still unanswered, so a second tap must not send another; the route
    // count stays at 1.
    button.AttemptEnterGame();
    EXPECT_EQ(Routes("me/tree-climb/k1/game"), 1) << "the service sends one entry at a time";
    // Twenty steps of 0.125 s make 2.5 s, short of the three seconds. The eight steps after the
    // checks bring it to 3.5 s, safely past them.
    Step(20, 0.125f);  // 2.5 s
    EXPECT_FALSE(button.EnablePlayButton());
    // Turning off raised no change notice, so the list is still empty here. The one notice
    // expected in the whole test is the true when the button comes back.
    EXPECT_TRUE(enabled.empty());
    Step(8, 0.125f);
    EXPECT_TRUE(button.EnablePlayButton());
    EXPECT_EQ(enabled, (std::vector<bool>{true}));
}

TEST_F(TreeClimbButtonsTest, WithoutEnoughBonusRollsATapLeadsToTheStoreAndLeavesTheButtonOn) {
    auto tree = Tree();
    // The next free entry is ten minutes away, so this tap has to be paid for. The price is 5 and
    // 4 are held, which is why the store is opened with 1 lacking.
    tree->NextEntryDate = clock.now.AddMinutes(10);
    Hold({{"BonusRoll", 4}});
    StartWith(tree);
    auto& button = PlayButton();
    EXPECT_EQ(button.EnterGameButtonText(), "Play Again 5<sprite name=\"BonusRolls\">");
    button.AttemptEnterGame();
    ASSERT_EQ(store.opened.size(), 1u);
    EXPECT_EQ(store.opened[0].Lacking, 1);
    // Nothing was sent to the service, so the three-second hold does not start and the player can
    // tap again after the store.
    EXPECT_TRUE(button.CanEnterGame());
    EXPECT_TRUE(button.EnablePlayButton());
}

TEST_F(TreeClimbButtonsTest, ClimbsGraceAndFailedStartsDecideThePlayButton) {
    StartWith(Tree());
    auto& button = PlayButton();
    EXPECT_EQ(button.EnterGameButtonText(), "Play for Free!");
    EXPECT_FALSE(button.IsInGracePeriod());
    EXPECT_FALSE(button.IsTreeClimbComplete());

    manager->RaiseBeginClimbingEvent();
    EXPECT_TRUE(button.LobbyIsClimbing());
    EXPECT_FALSE(button.EnablePlayButton()) << "during a climb";
    manager->RaiseEndClimbingEvent();
    EXPECT_TRUE(button.EnablePlayButton()) << "after it";

    // A failed start: the service's alert, the button back 3 s later.
    button.AttemptEnterGame();
    Fail("me/tree-climb/k1/game");
    // The failure does not bring the button back early; the same three-second hold runs to its end
    // as after a successful tap.
    EXPECT_FALSE(button.EnablePlayButton());
    Seconds(3);
    // An extra frame past the three seconds, so the check does not depend on the hold ending in
    // exactly the last step.
    Step();
    EXPECT_TRUE(button.EnablePlayButton());

    // In the grace period the button stays off, climbing or not, unless the climb is complete.
    TearDown();
    SetUp();
    auto grace = Tree();
    grace->EndDate = clock.now.AddHours(-1);
    grace->GracePeriodEndDate = clock.now.AddHours(5);
    StartWith(grace);
    // The earlier button went with its world in TearDown, so everything from here on has to go
    // through late.
    auto& late = PlayButton();
    EXPECT_TRUE(late.IsInGracePeriod());
    EXPECT_FALSE(late.EnablePlayButton());
    // The event that turned the button back on after a climb above must not do so in the grace
    // period.
    manager->RaiseEndClimbingEvent();
    EXPECT_FALSE(late.EnablePlayButton());
    auto complete = grace;
    complete->Complete = true;
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({complete}));
    EXPECT_TRUE(late.IsTreeClimbComplete());
    EXPECT_FALSE(late.IsInGracePeriod()) << "a complete climb is not held in the grace period";
}

TEST_F(TreeClimbButtonsTest, TheLabelFollowsTheFreeGameAndThePrice) {
    StartWith(Tree());
    auto& button = PlayButton();
    std::vector<std::string> labels;
    auto onLabel = button.ListenOnPropertyChanged("EnterGameButtonText", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        // Copies the text out, because the value carries a shared string. Keeping the pointer
        // could leave every item showing the latest label.
        labels.push_back(*v.As<std::shared_ptr<std::string>>());
    });
    // This tree changes two things at once, the next entry date and the price, and the label must
    // show both: the paid wording and 7 in place of the former cost.
    auto used = Tree();
    used->NextEntryDate = clock.now.AddMinutes(10);
    used->EntryCost = TreeClimbTests::Line("BonusRoll", 7);
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({used}));
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "Play Again 7<sprite name=\"BonusRolls\">") << "the free game used, the new price";
    // A plain Tree has its free entry available, so the label must go back to the free wording and
    // drop the price.
    auto again = Tree();
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({again}));
    EXPECT_EQ(labels.back(), "Play for Free!");
    EXPECT_EQ(button.EnterGameButtonText(), "Play for Free!");
}

TEST_F(TreeClimbButtonsTest, WithoutTheServiceThePlayButtonStaysOff) {
    auto& button = PlayButton();
    // With no service to ask, the button reports the grace period, and that keeps it disabled. The
    // tap below must do nothing, so CanEnterGame stays true.
    EXPECT_TRUE(button.IsInGracePeriod());
    EXPECT_FALSE(button.EnablePlayButton());
    EXPECT_EQ(button.FreeplayTime(), "");
    button.AttemptEnterGame();
    EXPECT_TRUE(button.CanEnterGame());
}

// ---- the free-game countdown ----

TEST_F(TreeClimbButtonsTest, TheCountdownShowsTheServicesTextEverySecond) {
    auto tree = Tree();
    // More than a day on purpose: the countdown does not split off days. One second after 26 h 30
    // min it reads 26h 29m 59s.
    tree->NextEntryDate = clock.now.AddHours(26).AddMinutes(30);
    StartWith(tree);
    auto& object = world->CreateObject("Countdown");
    auto& countdown = object.AddComponent<tc::TreeClimbFreeGameCountdownViewModel>();
    auto& button = PlayButton();
    Step();
    std::vector<std::string> shown;
    auto onText = countdown.ListenOnPropertyChanged("FreeGameCountdownText", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        // Stores a copy of the text, since the same buffer is rewritten every second and kept
        // pointers would all show the last value.
        shown.push_back(*v.As<std::shared_ptr<std::string>>());
    });
    Seconds(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"Free game in 26h 29m 59s", "Free game in 26h 29m 58s"}));
    const std::string* buffer = &countdown.FreeGameCountdownText();
    Seconds(1);
    EXPECT_EQ(&countdown.FreeGameCountdownText(), buffer) << "the same buffer each second";
    EXPECT_EQ(*buffer, "Free game in 26h 29m 57s");
    // The play button's own text must match the countdown's at the same second, so the two cannot
    // drift apart on screen.
    EXPECT_EQ(button.FreeplayTime(), "Free game in 26h 29m 57s");
    EXPECT_FALSE(countdown.IsInGracePeriod());
}

// ---- the second version's place-holder ----

class TreeClimbButtonsPlaceholderTest : public TreeClimbButtonsTest {
protected:
    // The place-holder sits under the menu unless a parent is given. The returned reference
    // belongs to the world.
    tc::TreeClimbV2MainMenuButtonContainerViewModel& Placeholder(Engine::GameObject* parent = nullptr, float height = 320) {
        auto& object = world->CreateObject("Placeholder", parent ? parent : &menu->GetGameObject());
        object.AddComponent<Engine::UI::RectTransform>();
        // The height is set before the view model is added, since that component remembers it as
        // the designed height and then collapses the element to 0. Set afterwards, it would undo
        // the collapse.
        object.AddComponent<Engine::UI::LayoutElement>().preferredHeight = height;
        auto& made = object.AddComponent<tc::TreeClimbV2MainMenuButtonContainerViewModel>();
        Step();
        return made;
    }
    static float Height(const tc::TreeClimbV2MainMenuButtonContainerViewModel& placeholder) {
        return placeholder.GetGameObject().GetComponent<Engine::UI::LayoutElement>()->preferredHeight;
    }
};

TEST_F(TreeClimbButtonsPlaceholderTest, CollapsedUntilATreeIsCurrentThenOneEntryAtPlaceThree) {
    Features({"TreeClimb", "TreeClimbV2"});
    auto& placeholder = Placeholder();
    // Five parts make place 3 lie in the middle, so an entry merely added at the end would be at 5
    // and fail the check below.
    for (int i = 0; i < 5; ++i) world->CreateObject("Part" + std::to_string(i), &placeholder.GetGameObject());
    EXPECT_EQ(Height(placeholder), 0) << "no space while nothing is loaded";
    CreateManager();
    Step(3);
    EXPECT_TRUE(bundles->asked.empty()) << "no tree yet";
    Answer("tree-climb", Trees({Tree()}));
    Step();
    EXPECT_EQ(bundles->asked, (std::vector<std::string>{"treeclimb:TreeClimbV2MainMenuButton"}));
    // Asking for the template opens no space yet. The height comes back only with the entry, so
    // the menu never shows an empty gap while loading.
    EXPECT_EQ(Height(placeholder), 0);
    bundles->AnswerAll();
    ASSERT_TRUE(placeholder.Entry());
    EXPECT_EQ(placeholder.Entry()->SiblingIndex(), 3u);
    EXPECT_EQ(placeholder.Entry()->Parent(), &placeholder.GetGameObject());
    EXPECT_EQ(Height(placeholder), 320) << "the space opens with the entry";
    // The entry registers with the manager once it has started, which takes a frame after it is
    // made.
    Step();
    EXPECT_EQ(manager->MainMenuButton(), placeholder.Entry()->GetComponent<tc::TreeClimbButtonViewModel>());

    // Shown again: still one entry, nothing loaded again.
    placeholder.GetGameObject().SetActive(false);
    // A frame between hiding and showing lets the place-holder handle each change on its own.
    Step();
    placeholder.GetGameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(bundles->asked.size(), 1u);
    // Counts the view models under the place-holder, so a second entry fails the test even if
    // Entry still returned the first.
    EXPECT_EQ(placeholder.GetGameObject().GetComponentsInChildren<tc::TreeClimbButtonViewModel>().size(), 1u);
    EXPECT_EQ(Height(placeholder), 320);
}

TEST_F(TreeClimbButtonsPlaceholderTest, AMissingTemplateOrAnActivationWhileCollapsedKeepTheDesignedHeight) {
    Features({"TreeClimb", "TreeClimbV2"});
    StartWith(Tree());
    // Set before the place-holder is made, because its request fixes the outcome at the moment it
    // is asked.
    bundles->missing = true;
    auto& placeholder = Placeholder();
    bundles->AnswerAll();
    EXPECT_FALSE(placeholder.Entry());
    EXPECT_EQ(Height(placeholder), 0) << "stays collapsed";

    // Shown again while collapsed: it remembers the designed height, not 0, and asks again.
    bundles->missing = false;
    placeholder.GetGameObject().SetActive(false);
    Step();
    placeholder.GetGameObject().SetActive(true);
    Step();
    // On this second activation the layout element reads 0, not 320. Taking the height from it
    // again would lose the designed value, and the entry would later open to no space.
    EXPECT_EQ(placeholder.PreferredHeight(), 320);
    EXPECT_EQ(Height(placeholder), 0);
    // One request from the first activation, answered with nothing, and one from the second. A
    // failed load must not count as done.
    EXPECT_EQ(bundles->asked.size(), 2u);
    bundles->AnswerAll();
    ASSERT_TRUE(placeholder.Entry());
    EXPECT_EQ(Height(placeholder), 320);
}

TEST_F(TreeClimbButtonsPlaceholderTest, TheEntryTakesTheTowerEntrysPlaceWhenTheMenuHasOne) {
    Features({"TreeClimb", "TreeClimbV2"});
    StartWith(Tree());
    auto& row = world->CreateObject("Row", &menu->GetGameObject());
    // Two cells ahead of the tower entry put it at place 2. That differs from the usual place 3,
    // so the test can tell which rule was used.
    for (int i = 0; i < 2; ++i) world->CreateObject("Cell" + std::to_string(i), &row);
    auto& towers = world->CreateObject("Towers", &row);
    towers.AddComponent<Engine::UI::RectTransform>();
    towers.AddComponent<tc::DMSLobbyMainMenuCellViewModel>();
    auto& placeholder = Placeholder(&row);
    // Three parts give the place-holder room for either rule: the entry could go to 2 among them
    // or to 3 at their end.
    world->CreateObject("Part", &placeholder.GetGameObject());
    world->CreateObject("Part", &placeholder.GetGameObject());
    world->CreateObject("Part", &placeholder.GetGameObject());
    bundles->AnswerAll();
    ASSERT_TRUE(placeholder.Entry());
    EXPECT_EQ(placeholder.Entry()->SiblingIndex(), 2u) << "the tower entry's place among its siblings";
}

}  // namespace TreeClimbButtonsTests
