// The stats header: its cells for the settings given, the rivals' cells, a
// pending scroll landing two frame ends after the rebuild, page changes
// pointing the stats page at the page's player, selection by record
// identity with the selected cell in bold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "core/registry/CommonServiceFactory.h"
#include "progress/WageringPorts.h"
#include "games/ports/GamesFeaturePorts.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "records/user/UserRecords.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Rivals = std::vector<RecordModel::Ptr<Duvevoze::Common::UserInfo>>;

// The id of the device's user in these tests. A first player with this id gets a Me cell, another
// id gets a Rival cell.
constexpr int32_t Me = 7;

// A header whose questions to its surroundings are answered by the test: whether it is in view,
// who owns the device, whether rivalries are on, and the request for rivals.
class ScriptedHeader : public StatsHeaderViewModel {
    ENGINE_CLASS(ScriptedHeader, StatsHeaderViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScriptedHeader>&) {}
    // Replies still to be given, in the order asked. The test calls one with a list for success or
    // with nullptr for failure, whenever it wants the answer to arrive.
    std::vector<std::function<void(const Rivals*)>> rivalRequests;
    bool rivalries = false;
    // A segue onto the header has completed.
    void Segued() { HandleSegueComplete(); }

protected:
    // The header counts as being in view throughout, so no navigation has to be set up.
    bool IsCurrentView() const override { return true; }
    void RequestRivals(std::function<void(const Rivals*)> reply) override { rivalRequests.push_back(std::move(reply)); }
    int32_t DeviceUserId() const override { return Me; }
    bool HasRivalriesFeature() const override { return rivalries; }
};

// Each call makes a new record, even for the same id and name. That matters because cells are
// selected by record identity. DisplayName stays unset.
std::shared_ptr<PlayerDto> NamedPlayer(int32_t id, std::string name) {
    auto player = std::make_shared<PlayerDto>();
    player->UserId = id;
    player->Name = std::move(name);
    return player;
}

// Builds a canvas with an inactive header and a separate stats page. A test first gives the
// settings, then calls Start, and from then on steps frames by hand.
class StatsHeaderTest : public ::testing::Test {
protected:
    StatsHeaderTest() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        // The scope lasts until the constructor ends, so it covers the wiring and the deactivation
        // below as well as the creation of the objects.
        Engine::World::BuildScope build(world);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        headerObject = &world.CreateObject("Header", &canvas);
        headerObject->AddComponent<Engine::UI::RectTransform>();
        header = &headerObject->AddComponent<ScriptedHeader>();
        Engine::GameObject& cells = world.CreateObject("Cells", headerObject);
        // Wired by hand, because no asset is loaded that would fill the field.
        header->_cellContent = &cells.AddComponent<Engine::UI::RectTransform>();
        // The page is not a child of the header and is not handed to it; the tests read it to see
        // which player the header has pointed it at.
        page = &world.CreateObject("Page").AddComponent<PlayerStatsViewModel>();
        // Inactive until Start, so that the settings are in place before the header's first frame
        // builds the row.
        headerObject->SetActive(false);
    }
    // The body runs before the members are destroyed, so the world still exists during this reset.
    ~StatsHeaderTest() override { KivoGUI::KivoApplication::ResetForNewWorld(); }

    // Activating alone builds nothing yet; the header's start runs within the step.
    void Start() {
        headerObject->SetActive(true);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    // Reads the types from the cell records, not from the cell components on the canvas.
    std::vector<StatsHeaderCellType> Types() const {
        std::vector<StatsHeaderCellType> types;
        for (const auto& cell : header->StatsHeaders()) types.push_back(cell->cellType);
        return types;
    }

    // Owns the objects that the pointers below refer to; they are valid only as long as this
    // world.
    Engine::World world;
    Engine::GameObject* headerObject = nullptr;
    ScriptedHeader* header = nullptr;
    PlayerStatsViewModel* page = nullptr;
};

// Id 42 is not the device's user, so the first cell is of type Rival although the player was
// passed in first place.
TEST_F(StatsHeaderTest, AnotherPlayerAsUserOneMakesTheFirstCellARival) {
    header->SetStatsSettings(false, false, NamedPlayer(42, "Ann"), nullptr, 0, true, false);
    Start();
    ASSERT_EQ(Types(), (std::vector<StatsHeaderCellType>{StatsHeaderCellType::Rival}));
    const auto cells = header->Cells();
    ASSERT_EQ(cells.size(), 1u);
    // Plain text: the name gets its bold tags only once the cell is selected.
    EXPECT_EQ(cells[0]->HeaderText(), "Ann");
    EXPECT_TRUE(header->HidePlayerBoundStats()) << "opened from a ranking cell";
    EXPECT_TRUE(header->rivalRequests.empty()) << "rivals disabled";
}

TEST_F(StatsHeaderTest, PvpModeHasTwoCellsWithRivalriesAndThreeWithout) {
    // Both passes use the same header, so the second also shows that a refresh replaces the row
    // instead of adding to it.
    for (const bool rivalries : {true, false}) {
        header->rivalries = rivalries;
        header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), NamedPlayer(9, "Bo"), 0, false, true);
        // Starting happens only once. The second pass finds the object active and rebuilds with
        // Refresh.
        if (!headerObject->ActiveSelf()) Start();
        else header->Refresh();
        // The separate head-to-head cell is there only while the rivalries feature is off.
        const auto expected = rivalries ? std::vector<StatsHeaderCellType>{StatsHeaderCellType::Me, StatsHeaderCellType::Rival}
                                        : std::vector<StatsHeaderCellType>{StatsHeaderCellType::Me, StatsHeaderCellType::Rival,
                                                                          StatsHeaderCellType::HeadToHead};
        EXPECT_EQ(Types(), expected) << rivalries;
        EXPECT_TRUE(header->rivalRequests.empty()) << "no rivals request in PvP mode";
    }
}

TEST_F(StatsHeaderTest, TheRivalsReplyAppendsNamedHeadToHeadCellsAndAFailureAllowsAnotherAsk) {
    header->SetStatsSettings(false, true, NamedPlayer(Me, "Me"), nullptr, 0, false, true);
    Start();
    // The start itself asks for the rivals, as rivals are enabled and this is not PvP mode.
    ASSERT_EQ(header->rivalRequests.size(), 1u);
    EXPECT_TRUE(header->IsRivalsRequestOut());
    header->Refresh();
    EXPECT_EQ(header->rivalRequests.size(), 1u) << "one request at a time";
    // Null reports a failed request. It must clear the outstanding flag, or the next refresh would
    // not ask again.
    header->rivalRequests[0](nullptr);
    EXPECT_FALSE(header->IsRivalsRequestOut());
    header->Refresh();
    ASSERT_EQ(header->rivalRequests.size(), 2u);
    Rivals rivals;
    for (const auto& [id, name] : {std::pair{21, "Cy"}, std::pair{22, "Di"}}) {
        auto rival = std::make_shared<Duvevoze::Common::UserInfo>();
        rival->UserId = id;
        rival->Name = name;
        rivals.push_back(rival);
    }
    // The list is a local of this test and is passed by address, so the header has to take what it
    // needs during the call.
    header->rivalRequests[1](&rivals);
    // The player's own cell plus one for each of the two rivals, in the order of the reply; no
    // further frame is needed.
    ASSERT_EQ(Types().size(), 3u);
    EXPECT_EQ(Types()[1], StatsHeaderCellType::HeadToHeadNamed);
    EXPECT_EQ(header->StatsHeaders()[2]->playerDto->Name, "Di");
}

TEST_F(StatsHeaderTest, APendingScrollLandsTwoFrameEndsAfterTheRebuild) {
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), NamedPlayer(9, "Bo"), 0, false, true);
    // Set before the header has any cells, so the target can only be found after the rebuild.
    header->SetPendingScroll(StatsHeaderCellType::Rival, nullptr);
    headerObject->SetActive(true);
    world.Step(1.0f / 60);  // the start rebuilds; the routine waits for two frame ends
    // One frame end has passed, and the routine waits for two. Landing now would be too early.
    ASSERT_TRUE(header->IsPendingScroll());
    world.Step(1.0f / 60);
    EXPECT_FALSE(header->IsPendingScroll());
    // The scroll ends on the cell of the requested type, not on the first one.
    ASSERT_TRUE(header->CurrentCell());
    EXPECT_EQ(header->CurrentCell()->CellType(), StatsHeaderCellType::Rival);
}

// The opponent's name contains a "<" to show that escaping and bold tags work together.
TEST_F(StatsHeaderTest, APageChangePointsTheStatsPageAtItsPlayerAndSelectsByRecord) {
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), NamedPlayer(9, "Bo<"), 0, false, true);
    Start();
    Step(2);
    // Between a completed segue and the next transition out.
    header->Segued();
    // Fetched once and used across several page changes, which works because changing the page
    // does not rebuild the row.
    const auto cells = header->Cells();
    ASSERT_EQ(cells.size(), 3u);
    int opened = 0;
    // Counts the openings of the stats menu, to tell a real change of player from a repeated one.
    auto counting = DomainEvents::Subscribe<StatsMenuOpenedEvent>([&](const StatsMenuOpenedEvent&) { ++opened; });
    // Pages follow the order of the cells: 0 is the player, 1 the opponent, 2 the head-to-head
    // cell.
    header->ScrollToPage(1);
    Step();
    ASSERT_TRUE(page->Player());
    // The page change has passed the opponent's record on to the stats page.
    EXPECT_EQ(page->UserId(), 9);
    EXPECT_EQ(header->MenuState(), 0);
    EXPECT_FALSE(header->IsPlayerView());
    EXPECT_TRUE(cells[1]->IsSelected());
    // The name is escaped first and wrapped afterwards; the other way round the bold tags would be
    // escaped too.
    EXPECT_EQ(cells[1]->HeaderText(), "<b>Bo&lt;</b>");
    EXPECT_FALSE(cells[2]->IsSelected()) << "the head-to-head cell has the same player, another type";
    EXPECT_EQ(cells[2]->HeaderText(), "Rivalry Stats");
    EXPECT_EQ(opened, 1);
    // The same opponent again: only the announcements.
    header->OpenOpponentStats(0);
    EXPECT_EQ(opened, 1);
    header->ScrollToPage(0);
    Step();
    // Going back restores the first player, so the stats page follows each change and not only the
    // first.
    EXPECT_EQ(page->UserId(), Me);
    EXPECT_TRUE(header->IsPlayerView());
    EXPECT_TRUE(cells[0]->IsSelected());
    EXPECT_EQ(cells[0]->HeaderText(), "<b>Me</b>");
    EXPECT_FALSE(cells[1]->IsSelected());
}

TEST_F(StatsHeaderTest, TheDuelPageWithoutAHeadToHeadScreenOnlyWarns) {
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), NamedPlayer(9, "Bo"), 0, false, true);
    Start();
    Step(2);
    header->Segued();
    header->ScrollToPage(0);
    Step();
    // Remembered after the first page has settled, so that the comparison below shows whether the
    // duel page changed the player.
    const int32_t before = page->UserId();
    // The third cell is the head-to-head one, as rivalries are off by default here. This fixture
    // has no screen for it.
    header->ScrollToPage(2);
    Step();
    // The stats page keeps its player and the menu state stays at 0.
    EXPECT_EQ(page->UserId(), before);
    EXPECT_EQ(header->MenuState(), 0);
    EXPECT_TRUE(header->Cells()[2]->IsSelected()) << "the selection still moves";
}

TEST_F(StatsHeaderTest, TwoRivalCellsAreSelectedByTheirOwnRecord) {
    header->SetStatsSettings(false, true, NamedPlayer(Me, "Me"), nullptr, 0, false, true);
    Start();
    Rivals rivals;
    // Both rivals get cells of the same type, so the type alone cannot decide which one is
    // selected.
    for (int id : {21, 22}) {
        auto rival = std::make_shared<Duvevoze::Common::UserInfo>();
        rival->UserId = id;
        rival->Name = "R" + std::to_string(id);
        rivals.push_back(rival);
    }
    // The one request sent by the start; its reply adds two cells behind the player's own.
    header->rivalRequests[0](&rivals);
    Step();
    const auto cells = header->Cells();
    ASSERT_EQ(cells.size(), 3u);
    StatsHeaderCellSelectedEvent selected;
    selected.cellType = StatsHeaderCellType::HeadToHeadNamed;
    // The cell's own record, which is the pointer that the selection is compared with.
    selected.player = cells[2]->UserData();
    // Raised directly, so selection is tested without scrolling.
    DomainEvents::Raise(selected);
    EXPECT_FALSE(cells[1]->IsSelected());
    EXPECT_TRUE(cells[2]->IsSelected());
    // The same player in another record selects nothing.
    selected.player = NamedPlayer(22, "R22");
    DomainEvents::Raise(selected);
    // The id and name match, but the record is another one. The event also takes the selection
    // away from the cell that had it.
    EXPECT_FALSE(cells[2]->IsSelected());
}

// Wagering as the header asks it: its lobby open, each entry to it counted,
// and the suggested buddies asked for by name, answered by the test.
class CountedWagering final : public IProgressWagering {
public:
    int opened = 0;
    bool lobby = true;
    // Empty means that the level is not known, and no opponent is then admitted.
    std::optional<int32_t> firstTierLevel = 5;
    // Searches in the order asked, each with its unanswered callback. Keeping them lets a test
    // answer late or after a newer search has begun.
    std::vector<std::pair<std::string, std::function<void(Buddy)>>> lookUps;
    bool IsLobbyAvailable() const override { return lobby; }
    void OnWageringLobbyOpen() override { ++opened; }
    std::optional<int32_t> FirstTierRequiredLevel() const override { return firstTierLevel; }
    void FindSuggestedBuddy(const std::string& displayName, std::function<void(Buddy)> found) override {
        lookUps.emplace_back(displayName, std::move(found));
    }
};

// The wagering switch of the feature activation.
class WageringSwitch final : public IPvPWageringActivation {
public:
    // Three states: on, off, and empty for not known yet.
    std::optional<bool> enabled = true;
    std::optional<bool> IsFeatureEnabled() const override { return enabled; }
    // Drops the callback and returns an empty subscription. A change of enabled is therefore not
    // announced; the header sees it only when it asks again.
    Engine::Subscription ListenOnActivationChanged(std::function<void()>) override { return {}; }
};

class StatsHeaderWageringTest : public StatsHeaderTest {
protected:
    std::shared_ptr<CountedWagering> wagering = std::make_shared<CountedWagering>();
    std::shared_ptr<WageringSwitch> wageringSwitch = std::make_shared<WageringSwitch>();
    // Runs after the base has created the header but before a test gives the settings. The
    // services must be there by then, because the settings call already starts the buddy search.
    StatsHeaderWageringTest() {
        Duvevoze::Common::CommonServiceFactory::Register<IProgressWagering>(wagering);
        Duvevoze::Common::CommonServiceFactory::Register<IPvPWageringActivation>(wageringSwitch);
    }
    // The registry outlives the fixture, so both services are taken out before the next test.
    ~StatsHeaderWageringTest() override {
        Duvevoze::Common::CommonServiceFactory::Unregister<IProgressWagering>();
        Duvevoze::Common::CommonServiceFactory::Unregister<IPvPWageringActivation>();
    }
};

TEST_F(StatsHeaderWageringTest, AnOpponentsPageShowsWageringOnlyForAnOpponentTheFirstTierAdmits) {
    auto bo = NamedPlayer(9, "Bo");
    // One below the default first tier level of 5.
    bo->Level = 4;
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), bo, 0, false, true);
    Start();
    Step(2);
    header->Segued();
    header->ScrollToPage(1);
    Step();
    // The cases below concern another player's page, so the test stops if the scroll has not led
    // there.
    ASSERT_FALSE(header->IsPlayerView());
    const struct {
        std::optional<int32_t> firstTierLevel;
        bool shown;
    } cases[] = {{5, false}, {4, true}, {std::nullopt, false}};
    // With level 4, a required 5 refuses, a required 4 admits since equality is enough, and an
    // unknown level refuses. Nothing is refreshed between cases, so the answer must be worked out
    // at each call.
    for (const auto& c : cases) {
        wagering->firstTierLevel = c.firstTierLevel;
        EXPECT_EQ(header->HasWageringStats(), c.shown) << c.firstTierLevel.value_or(-1);
    }
    // Off while the switch is off or unknown, or the lobby is closed.
    wagering->firstTierLevel = 4;
    for (const std::optional<bool> off : {std::optional<bool>(false), std::optional<bool>()}) {
        wageringSwitch->enabled = off;
        EXPECT_FALSE(header->HasWageringStats());
    }
    // Switched on again, so the closed lobby is the only reason left for the refusal.
    wageringSwitch->enabled = true;
    wagering->lobby = false;
    EXPECT_FALSE(header->HasWageringStats());
}

// The opponent is looked up among the first tier's suggested buddies by
// display name; a match turns the button into a challenge of that buddy
// (on another player's page only), and every settings call starts afresh.
TEST_F(StatsHeaderWageringTest, TheOpponentFoundAmongTheSuggestedBuddiesIsChallenged) {
    // Name and DisplayName differ in case only, which shows that the search uses DisplayName.
    auto bo = NamedPlayer(9, "bo");
    bo->DisplayName = "Bo";
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), bo, 0, false, true);
    // The search goes out with the settings call, before the header has started.
    ASSERT_EQ(wagering->lookUps.size(), 1u);
    EXPECT_EQ(wagering->lookUps[0].first, "Bo");
    Start();
    Step(2);
    header->Segued();
    header->ScrollToPage(1);
    Step();
    ASSERT_FALSE(header->IsPlayerView());
    EXPECT_EQ(header->WageringEnterLobbyText(), "Enter Wagering Lobby") << "before the buddies answer";
    int announced = 0;
    const auto listening = header->ListenOnPropertyChanged([&announced](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name && *name == "HasWageringStats") ++announced;
    });
    auto buddy = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringBuddy>();
    buddy->DisplayName = "Bo";
    // Answers the first search while the opponent's page is open; the button's words change
    // without a refresh.
    wagering->lookUps[0].second(buddy);
    EXPECT_EQ(announced, 1) << "the answer announces the wagering cell";
    EXPECT_EQ(header->WageringBuddy(), buddy);
    EXPECT_EQ(header->WageringEnterLobbyText(), "Challenge Buddy");
    header->ScrollToPage(0);
    Step();
    ASSERT_TRUE(header->IsPlayerView());
    // The buddy is still known, but the button offers a challenge only while the opponent's page
    // is shown.
    EXPECT_EQ(header->WageringEnterLobbyText(), "Enter Wagering Lobby") << "the player's own page";

    // No match: the lobby's button. With the switch off nothing is asked and the buddy stays.
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), bo, 0, false, true);
    EXPECT_EQ(header->WageringBuddy(), nullptr) << "cleared on new settings";
    ASSERT_EQ(wagering->lookUps.size(), 2u);
    const int before = announced;
    wagering->lookUps[1].second(nullptr);
    EXPECT_EQ(announced, before + 1) << "announced in any case";
    EXPECT_EQ(header->WageringEnterLobbyText(), "Enter Wagering Lobby");
    // An answer for an opponent shown before is dropped.
    auto cy = NamedPlayer(11, "cy");
    cy->DisplayName = "Cy";
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), bo, 0, false, true);
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), cy, 0, false, true);
    ASSERT_EQ(wagering->lookUps.size(), 4u);
    // Index 2 is Bo's search and 3 is Cy's. The late answer does carry a buddy, so only the check
    // against the current opponent can discard it.
    wagering->lookUps[2].second(buddy);
    EXPECT_EQ(header->WageringBuddy(), nullptr) << "Bo's answer came after Cy's page was set";
    // An opponent without a display name: the suggestions are still asked
    // for and the cell announced, but no buddy of theirs can match.
    auto anonymous = NamedPlayer(12, "dee");
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), anonymous, 0, false, true);
    ASSERT_EQ(wagering->lookUps.size(), 5u);
    EXPECT_EQ(wagering->lookUps[4].first, "");
    const int beforeAnonymous = announced;
    // A real buddy is supplied, so the null below shows that the missing display name prevented
    // the match.
    wagering->lookUps[4].second(buddy);
    EXPECT_EQ(announced, beforeAnonymous + 1);
    EXPECT_EQ(header->WageringBuddy(), nullptr);
    wageringSwitch->enabled = false;
    header->SetStatsSettings(true, true, NamedPlayer(Me, "Me"), bo, 0, false, true);
    // Still five: with the switch off the settings call sends no search.
    EXPECT_EQ(wagering->lookUps.size(), 5u);
}

// Uses the plain fixture, so no wagering port is registered at first and the first entry must do
// nothing.
TEST_F(StatsHeaderTest, TheWageringCellEntersTheWageringLobby) {
    Start();
    header->EnterPvpWageringLobby();  // without wagering: nothing to enter
    auto wagering = std::make_shared<CountedWagering>();
    Duvevoze::Common::CommonServiceFactory::Register<IProgressWagering>(wagering);
    header->EnterPvpWageringLobby();
    EXPECT_EQ(wagering->opened, 1);
    // Removed by hand, as this fixture's destructor does not unregister services.
    Duvevoze::Common::CommonServiceFactory::Unregister<IProgressWagering>();
}

}  // namespace
}  // namespace Zidavo::Client
