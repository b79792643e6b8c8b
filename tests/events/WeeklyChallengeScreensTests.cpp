// The weekly challenge's screens over a manager fed by hand: the lobby's
// rows (order, ranks, sides, tiles, rainbow, the remembered place), the rows'
// box states, the popups' layouts and texts, the reward screen's prize line
// and badge, and the menu entry's warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/weekly/WeeklyChallengePictures.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "events/weekly/WeeklyChallengeStaticImages.h"
#include "services/config/ConfigManager.h"
#include "services/features/FeatureService.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "tests/events/WeeklyChallengeFixture.h"

namespace EventsTests {
namespace {

using Zidavo::Client::WeeklyChallengeButtonViewModel;
using Zidavo::Client::WeeklyChallengeInfosViewModel;
using Zidavo::Client::WeeklyChallengeLobbyCellModel;
using Zidavo::Client::WeeklyChallengeLobbyCellViewModel;
using Zidavo::Client::WeeklyChallengeLobbyViewModel;
using Zidavo::Client::WeeklyChallengeMilestoneInfosViewModel;
using Zidavo::Client::WeeklyChallengeProgressRewardViewModel;
using Zidavo::Client::WeeklyChallengeStaticImages;
using CellType = WeeklyChallengeLobbyCellModel::CellType;
using Duvevoze::Client::Services::DomainEvents;

// The tests fill the sprite lists with plain strings instead of pictures, so a tile or badge is
// checked by its name. A null value, or one that holds no string, reads as an empty name.
std::string Name(const Engine::Value& sprite) { return sprite.TryAs<std::string>().value_or(""); }

// Adds a lobby and its sprites to the weekly fixture. A test calls Open to feed the manager and
// build the lobby while it is inactive, then Show to enable it. What the lobby hands to its list
// is collected in between, so the first update is caught too.
class WeeklyScreensTest : public WeeklyChallengeTest {
protected:
    // Owned by the world. Null until AddImages runs, and Open relies on that to know whether the
    // test has already chosen its own tiles.
    WeeklyChallengeStaticImages* images = nullptr;
    WeeklyChallengeLobbyViewModel* lobby = nullptr;
    // One entry for each list update: the row the climb starts from, the row it ends on, and the
    // row count.
    std::vector<std::tuple<int, int, int>> handed;
    Engine::Subscription onHanded;

    void SetUp() override {
        WeeklyChallengeTest::SetUp();
        // The flag is static and outlives the world of a single test, so it is cleared on both
        // sides of each test.
        WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
    }
    void TearDown() override {
        // Dropped before the base teardown, because the handler captures this fixture and listens
        // to a lobby that lives in the world.
        onHanded = {};
        WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
        WeeklyChallengeTest::TearDown();
    }
    // Each count is the length of one tile list. Caret positions are derived from the index so
    // that a test can tell which tile was picked: mountain tile 2 has caret 0.1 * 3 = 0.3, rainbow
    // tile 1 has 0.5 + 1 = 1.5. Sky tiles get no caret list here.
    void AddImages(int mountain, int sky, int rainbow) {
        images = &world->CreateObject("Images").AddComponent<WeeklyChallengeStaticImages>();
        for (int i = 0; i < mountain; ++i) {
            images->_weeklyChallengeMountainTiles.push_back(Engine::Value::From(std::string("Mountain") + std::to_string(i)));
            // Tiles and carets are parallel lists, so they must be filled together and stay the
            // same length.
            images->_weeklyChallengeMountainTilesCaretPosition.push_back(0.1f * static_cast<float>(i + 1));
        }
        for (int i = 0; i < sky; ++i) images->_weeklyChallengeSkyTiles.push_back(Engine::Value::From("Sky" + std::to_string(i)));
        for (int i = 0; i < rainbow; ++i) {
            images->_weeklyChallengeRainbowTiles.push_back(Engine::Value::From("Rainbow" + std::to_string(i)));
            images->_weeklyChallengeRainbowTilesCaretPosition.push_back(0.5f + static_cast<float>(i));
        }
        // The order matters: index 0 is the badge of first place, and there is no fourth entry,
        // which is what makes lower ranks fall back to text or to no badge.
        for (const char* rank : {"Gold", "Silver", "Bronze"}) images->_weeklyChallengeRanks.push_back(Engine::Value::From(std::string(rank)));
    }
    // The manager with the challenge and buddies, then the lobby.
    void Open(Ptr<RecurringChallengeDto> challenge, std::vector<std::pair<std::string, int32_t>> buddies, int realTime) {
        StartWeekly();
        // Read before the challenge is moved into the answer on the next line. The pointer is
        // empty after that, and the buddies' address needs the id.
        const int id = challenge->Id;
        Answer("me/challenges", Challenges({std::move(challenge)}));
        Answer("me/challenges/" + std::to_string(id) + "/buddies", Buddies(std::move(buddies)));
        // The running score is set apart from the score inside the challenge, so a test can give
        // the two different values. The rows place the player by this one.
        weekly->SetRealTimeScore(realTime);
        // A test that wants other tiles, or none, calls AddImages before Open, and its lists are
        // then kept.
        if (!images) AddImages(4, 3, 3);
        auto& object = world->CreateObject("Lobby");
        // Inactive while the component is added, so the callback below is connected before the
        // lobby is first enabled and the first climb is not missed.
        object.SetActive(false);
        lobby = &object.AddComponent<WeeklyChallengeLobbyViewModel>();
        onHanded = lobby->OnListUpdatedCallback.Connect([this](int from, int to, int rows) { handed.emplace_back(from, to, rows); });
    }
    void Show() {
        lobby->GetGameObject().SetActive(true);
        Step(2);
    }
    // Turns the rows into short words, with a buddy's name appended, as in "Buddy:tie", so that
    // one comparison checks both the order and who is listed.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& row : lobby->WeeklyChallengeLobbyCellsData()) {
            // Indexed by the numeric value of the cell type, so these names must follow the order
            // of that enum.
            const char* names[] = {"Buddy", "Milestone", "EndGoal", "Me"};
            kinds.push_back(names[static_cast<int>(row.Type)] + std::string(row.Buddy ? ":" + row.Buddy->Name.value_or("") : ""));
        }
        return kinds;
    }
};

TEST_F(WeeklyScreensTest, RowsAreOrderedByScoreTiesKeepingBuddyMilestoneGoalPlayer) {
    // Four rows share the score 400: a buddy, a milestone, the goal and the player, which puts the
    // tie order to the test. The buddy with 0 points is expected to get no row at all.
    Open(Challenge(7, 400, 400, {Milestone(400), Milestone(100)}), {{"zero", 0}, {"one", 1}, {"tie", 400}}, 400);
    Show();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Buddy:tie", "Milestone", "EndGoal", "Me", "Milestone", "Buddy:one"}));
    // The buddy above counts; milestones and the goal take no rank.
    EXPECT_EQ(lobby->PlayerRank(), 2);
    const auto& rows = lobby->WeeklyChallengeLobbyCellsData();
    // Ranks run over buddies and the player alone: "tie" is 1, the player 2, "one" 3, although
    // "one" sits in the sixth row.
    EXPECT_EQ(rows[0].CellRank, 1);
    EXPECT_EQ(Name(rows[0].Rank), "Gold");
    EXPECT_EQ(rows[5].CellRank, 3);
    EXPECT_TRUE(rows[0].AnchorLeft);
    EXPECT_FALSE(rows[1].AnchorLeft);
    // The player's marker is placed from the lobby's value and the row from its own, so the two
    // must name the same side.
    EXPECT_TRUE(lobby->PlayerAnchorLeft() == rows[3].AnchorLeft);
    // The player at the goal: the sky rows show the rainbow.
    EXPECT_TRUE(rows[0].IsRainbow);
    // Row 4 is the milestone at 100, below the goal of 400, so it stays on the mountain even
    // though the player has reached the goal.
    EXPECT_FALSE(rows[4].IsRainbow);
    // The first visit climbs from the bottom; the preference then holds the place.
    ASSERT_EQ(handed.size(), 1u);
    // From the last row, index 5, up to the player's row, index 3, in a list of 6.
    EXPECT_EQ(handed[0], std::make_tuple(5, 3, 6));
    EXPECT_EQ(world->GetPrefs().GetInt(WeeklyChallengeManager::PreviousPlayerIndexKey), 3);
}

TEST_F(WeeklyScreensTest, ThreeBuddiesAboveMakeRankFourAsText) {
    // The default goal is 400, so all three buddies sit below it yet above the player's 150. Three
    // buddies above give rank 3 + 1 = 4, one more than there are badges.
    Open(Challenge(7, 100), {{"a", 390}, {"b", 350}, {"c", 320}}, 150);
    Show();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Milestone", "EndGoal", "Buddy:a", "Buddy:b", "Buddy:c", "Milestone", "Me", "Milestone"}));
    EXPECT_EQ(lobby->PlayerRank(), 4);
    EXPECT_TRUE(lobby->HasTextRank());
    // Below the goal the rows take mountain tiles by position; the player's row has no rainbow.
    const auto& rows = lobby->WeeklyChallengeLobbyCellsData();
    // The tile follows the row's index in the whole list, wrapped at the four mountain tiles: row
    // 2 gives tile 2, and row 6 gives 6 - 4 = 2 as well. The caret comes from the same index,
    // hence 0.3.
    EXPECT_EQ(Name(rows[2].BackgroundTile), "Mountain2");
    EXPECT_FLOAT_EQ(rows[2].CaretPosition, 0.3f);
    EXPECT_EQ(Name(rows[6].BackgroundTile), "Mountain2");
    // Row 0 lies above the goal, but the rainbow depends on the player having reached the goal,
    // and 150 is short of 400.
    EXPECT_FALSE(rows[0].IsRainbow);
}

TEST_F(WeeklyScreensTest, FiveSkyRowsOnThreeTilesUseTwoOneZeroTwoOne) {
    // With the goal at 100, the rows at 900, 700, 500 and 300 and the goal itself make five sky
    // rows. The player's running score of 50 puts the sixth row below the goal, whatever the 100
    // stored in the challenge.
    Open(Challenge(7, 100, 100, {Milestone(500), Milestone(300)}), {{"a", 900}, {"b", 700}}, 50);
    Show();
    const auto& rows = lobby->WeeklyChallengeLobbyCellsData();
    ASSERT_EQ(rows.size(), 6u);
    std::vector<std::string> sky;
    for (int i = 0; i < 5; ++i) sky.push_back(Name(rows[static_cast<std::size_t>(i)].BackgroundTile));
    // Counted from the top, the tiles run backwards from the last one and start over after tile 0.
    EXPECT_EQ(sky, (std::vector<std::string>{"Sky2", "Sky1", "Sky0", "Sky2", "Sky1"}));
    // The mountain row still counts from the top of the whole list: index 5 wrapped at four tiles
    // is 1.
    EXPECT_EQ(Name(rows[5].BackgroundTile), "Mountain1");
}

TEST_F(WeeklyScreensTest, EmptyTileListsGiveNoTileAndCaretZero) {
    // Called before Open so that Open does not add its usual tiles. Wrapping an index at a list's
    // length would divide by zero here, so empty lists need their own path.
    AddImages(0, 0, 0);
    // The player's 450 is past the goal of 400, so the rows cover the sky, rainbow and mountain
    // cases with nothing to pick from.
    Open(Challenge(7, 100), {{"a", 20}}, 450);
    Show();
    for (const auto& row : lobby->WeeklyChallengeLobbyCellsData()) {
        EXPECT_TRUE(row.BackgroundTile.IsNull());
        EXPECT_EQ(row.CaretPosition, 0.0f);
    }
}

TEST_F(WeeklyScreensTest, TheListGrowsAndShrinksInPlaceAndAnUnchangedPlaceClimbsNowhere) {
    // The buddy at 0 points is left out, so the five rows are the three default milestones, the
    // goal and the player.
    Open(Challenge(7, 100), {{"a", 0}}, 150);
    Show();
    EXPECT_EQ(lobby->WeeklyChallengeLobbyCellsData().size(), 5u);
    const int place = lobby->PlayerIndex();
    // Shown again unchanged: equal indexes handed over.
    lobby->UpdateList();
    Step(2);
    ASSERT_EQ(handed.size(), 2u);
    // The place remembered at the first showing equals the new one, so the climb starts and ends
    // on the same row.
    EXPECT_EQ(std::get<0>(handed[1]), std::get<1>(handed[1]));
    // The buddy scores for the first time: one more row, filled (the buddies come with a list).
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    // The challenge returns with 150, the score the player already had, so the buddy's 200 points
    // are the one thing that changes the rows.
    Answer("me/challenges", Challenges({Challenge(7, 150)}));
    Answer("me/challenges/7/buddies", Buddies({{"a", 200}}));
    lobby->UpdateList();
    Step(2);
    ASSERT_EQ(lobby->WeeklyChallengeLobbyCellsData().size(), 6u);
    EXPECT_EQ(Kinds()[3], "Buddy:a");
    // The buddy's 200 goes in above the player's 150, which moves the player from index 3 to index
    // 4.
    EXPECT_EQ(lobby->PlayerIndex(), place + 1);
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent{});
    Answer("me/challenges", Challenges({Challenge(7, 150)}));
    Answer("me/challenges/7/buddies", Buddies({}));
    lobby->UpdateList();
    // Checked with no step in between: the surplus row must be gone by the time UpdateList
    // returns.
    EXPECT_EQ(lobby->WeeklyChallengeLobbyCellsData().size(), 5u);
}

// A climb that passes buddies shows one toast counting the buddies passed
// (not the milestones), under the remote cooldown; a first visit's climb from
// the bottom passes no one.
TEST_F(WeeklyScreensTest, AClimbPastBuddiesToastsTheBuddiesPassedUnderTheCooldown) {
    using Duvevoze::Client::Services::ConfigManager;
    // The config manager keeps static state, so it is reset before the test sets its cooldown and
    // again at the end, or the setting would leak into other tests.
    ConfigManager::ResetForTests();
    auto& config = world->CreateObject("Config").AddComponent<ConfigManager>();
    auto settings = std::make_shared<ConfigManager::Settings>();
    (*settings->Settings)["toast_passed_buddy_cooldown"] = "20";
    config.HandleSettingsReply(ConfigManager::SettingsReply{settings});
    // The lobby is not given the toaster, so it has to find this one in the world by itself.
    auto& toaster = world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    std::vector<std::string> toasts;
    auto onToast = toaster.ToastShown.Connect([&](const Zidavo::Client::Toast& toast) { toasts.push_back(toast.Description); });
    // The goal of 1000 keeps each climb below it. The milestone at 300 lies between buddies b and
    // c, so a count that included milestones would show.
    Open(Challenge(7, 50, 1000, {Milestone(300)}), {{"a", 200}, {"b", 250}, {"c", 400}, {"d", 600}}, 50);
    Show();
    EXPECT_TRUE(toasts.empty()) << "the first visit";
    // The score has to change before the list is rebuilt, since the rebuild places the player by
    // it. The steps then let the climb be handed over and any toast appear.
    const auto climb = [&](int score) {
        weekly->SetRealTimeScore(score);
        lobby->UpdateList();
        Step(2);
    };
    climb(350);  // past a, b and the milestone
    ASSERT_EQ(toasts, (std::vector<std::string>{"You passed 2 buddies!  Keep going!"}));
    // From 350 to 450 the player passes c at 400, which would give a toast if the cooldown were
    // over.
    climb(450);  // past c, within the cooldown
    EXPECT_EQ(toasts.size(), 1u);
    climb(460);  // past no one
    // With the cooldown cleared, the silence of the next climb can only mean that nobody was
    // passed between 460 and 470.
    lobby->ResetToastCooldown();
    climb(470);
    EXPECT_EQ(toasts.size(), 1u) << "no buddy passed";
    climb(700);  // past d
    // The second toast waits for the first one to leave the screen, and ToastShown reports a toast
    // when it is shown, not when it is asked for.
    Step(60);    // the first toast's time on screen
    ASSERT_EQ(toasts.size(), 2u);
    // One, not two: c was passed during the cooldown and is not carried over into the next toast's
    // count.
    EXPECT_EQ(toasts[1], "You passed 1 buddies!  Keep going!");
    onToast = {};
    ConfigManager::ResetForTests();
}

TEST_F(WeeklyScreensTest, AMilestonesBoxFollowsTheRunningScoreWhateverRowWasBoundLast) {
    Open(Challenge(7, 100), {}, 500);
    auto& object = world->CreateObject("Row");
    auto& row = object.AddComponent<WeeklyChallengeLobbyCellViewModel>();
    // Set to a score that would leave the milestone locked. The row below still reads as opened,
    // which shows that its state comes from the manager's running score and not from this static.
    WeeklyChallengeLobbyCellViewModel::CurrentPlayerScore = 0;  // no player row bound yet
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Milestone, 500));
    // A score equal to the milestone counts as reached: 500 against 500 opens the box, and an
    // opened box no longer counts as a mega box.
    EXPECT_TRUE(row.IsOpenedBox());  // [dc:weekly-box-state]
    EXPECT_FALSE(row.IsMegaBox());
    weekly->SetRealTimeScore(450);
    // The same row was not bound again after the score dropped to 450, so its state is worked out
    // at each read.
    EXPECT_TRUE(row.IsMegaBox());
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Milestone, 300));
    // 300 is a plain milestone, so once the score is below it the row is a prize box rather than a
    // mega box.
    weekly->SetRealTimeScore(200);
    EXPECT_TRUE(row.IsPrizeBox());
    auto& buddy = world->CreateObject("Buddy").AddComponent<WeeklyChallengeLobbyCellViewModel>();
    WeeklyChallengeLobbyCellModel model(CellType::Buddy, 40);
    // Rank 4 has no badge among the three sprites, so the row must offer its rank as text. The
    // property is looked up by name, the way a view binds it.
    model.CellRank = 4;
    buddy.SetModel(model);
    EXPECT_EQ(buddy.GetType().FindProperty("HasTextRank")->Get(buddy).TryAs<bool>(), std::optional<bool>(true));
    EXPECT_EQ(buddy.Score(), "40 pts");
}

TEST_F(WeeklyScreensTest, WithoutThePopupThePendingFlagStaysClear) {
    // No infos popup is created in this world, so the request has nothing to open. The flag is
    // static, and one raised here would stay up after the request had come to nothing.
    Open(Challenge(7, 100), {}, 150);
    lobby->ShowWeeklyChallengeInfos();
    EXPECT_FALSE(WeeklyChallengeLobbyCellViewModel::MilestonePressed);  // [dc:weekly-pending-flag]
}

TEST_F(WeeklyScreensTest, TheMilestonePopupShowsAtMostFourContentsOrTheTypesPlaceholders) {
    // Three cases in one challenge: 100 names a box that is not among those received, 300 names no
    // box, and 500 names a box that arrives below. The score of 550 is past all three, so what
    // decides whether a prize is granted is the box and not the score.
    Open(Challenge(7, 100, 400, {Milestone(100, "Milestone", "boxA"), Milestone(300), Milestone(500, "Mega", "boxB")}), {}, 550);
    auto box = std::make_shared<PrizeBoxDto>();
    box->Id = "boxB";
    box->Contents = RecordModel::MakeList<Ptr<PrizeBoxContentDto>>({});
    // Six contents, two more than the popup has room for, so that the cut at four shows.
    for (int i = 0; i < 6; ++i) {
        auto content = std::make_shared<PrizeBoxContentDto>();
        content->CommodityKey = "BonusRoll";
        content->Quantity = i + 1;
        box->Contents->push_back(content);
    }
    auto boxes = std::make_shared<PrizeBoxesResponse>();
    boxes->PrizeBoxes = RecordModel::MakeList<Ptr<PrizeBoxDto>>({box});
    Answer("me/prize-boxes", boxes);
    auto types = std::make_shared<PrizeBoxTypesResponse>();
    auto type = std::make_shared<PrizeBoxTypeDto>();
    // The locked milestone at 300 takes its placeholders from this type's loot. Its three entries
    // lead to placeholder layout 3.
    type->Id = "Milestone";
    type->Loot = RecordModel::MakeList<Ptr<PrizeBoxLootDto>>({});
    for (const char* key : {"BonusRoll", "ZizizevEdud", "Stars"}) {
        auto loot = std::make_shared<PrizeBoxLootDto>();
        loot->CommodityKey = std::string(key);
        loot->SetMax(5);
        type->Loot->push_back(loot);
    }
    types->PrizeBoxTypes = RecordModel::MakeList<Ptr<PrizeBoxTypeDto>>({type});
    Answer("prize-box-types/", types);

    auto& popup = world->CreateObject("Milestone").AddComponent<WeeklyChallengeMilestoneInfosViewModel>();
    popup.OnLoaded();
    popup.SetScore(500);
    EXPECT_TRUE(popup.IsPrizeGranted());
    EXPECT_TRUE(popup.IsMegaBox());
    EXPECT_EQ(popup.Contents().size(), 4u);
    // The layout number equals the count of contents shown after the cut, so four of the six give
    // layout 4.
    EXPECT_EQ(popup.ShownLayout(), 4);
    EXPECT_EQ(popup.PrizeTitle(), "You've unlocked a mega box!");
    EXPECT_EQ(popup.UnlockText(), "You reached <b>500</b> and won a mega box!");

    // The placeholder flags are announced under their bound names and under
    // the capital-H ones, each bound as well.
    std::vector<std::string> announced;
    Engine::Subscription onFlags = popup.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        // The first letter is left out of the search so that a name passes whichever case it
        // starts with. Flags going to false are ignored below, since this part checks what gets
        // switched on.
        if (name && name->find("laceholderLayout3") == std::string_view::npos && name->find("laceHolderLayout3") == std::string_view::npos) return;
        if (value.As<bool>()) announced.emplace_back(*name);
    });
    popup.SetScore(300);
    EXPECT_FALSE(popup.IsPrizeGranted());
    EXPECT_EQ(popup.Placeholders().size(), 3u);
    EXPECT_EQ(popup.ShownPlaceholderLayout(), 3);
    // Each name is announced once, the capital-H one first. A view bound to either spelling would
    // stay blank if its name were left out.
    EXPECT_EQ(announced, (std::vector<std::string>{"PlaceHolderLayout3", "PlaceholderLayout3"}));
    for (const char* name : {"PlaceHolderLayout3", "PlaceholderLayout3"})
        EXPECT_TRUE(popup.GetType().FindProperty(name)->Get(popup).As<bool>()) << name;
    // Cancelled so that later score changes do not add to the list just checked.
    onFlags.Cancel();
    // A locked milestone has no contents, so layout 0 hides the contents while the placeholder
    // layout is up.
    EXPECT_EQ(popup.ShownLayout(), 0);
    EXPECT_EQ(popup.PrizeTitle(), "Locked");

    // The granted box opened next puts the locked one's placeholders away.
    std::vector<std::string> cleared;
    Engine::Subscription onCleared = popup.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (name && *name == "PlaceHolderLayout3" && !value.As<bool>()) cleared.emplace_back(*name);
    });
    popup.SetScore(500);
    // Going from 300 to 500 must announce the flag as false exactly once. Without that, a bound
    // view would keep the old placeholders under the granted contents.
    EXPECT_EQ(cleared, (std::vector<std::string>{"PlaceHolderLayout3"}));
    EXPECT_EQ(popup.ShownPlaceholderLayout(), 0);
    onCleared.Cancel();
    // Back to the locked milestone, so that placeholders are up again and the next case has
    // something to clear.
    popup.SetScore(300);

    // A box id whose contents were never received: not granted, no placeholders.
    popup.SetScore(100);
    // The milestone names boxA, but the answer held boxB alone. Unlike the one at 300, which has
    // no box id, it gets no placeholders.
    EXPECT_FALSE(popup.IsPrizeGranted());
    EXPECT_TRUE(popup.Placeholders().empty());
    // A score that is no milestone's.
    popup.SetScore(250);
    // 250 falls between the milestones at 100 and 300. The popup wants an exact match and does not
    // round to the nearest one.
    EXPECT_EQ(popup.PrizeTitle(), "");
    EXPECT_EQ(popup.UnlockText(), "");
}

TEST_F(WeeklyScreensTest, ThePrizeLineShowsFourContentsInThousands) {
    PrizeBoxDto box;
    box.Contents = RecordModel::MakeList<Ptr<PrizeBoxContentDto>>({});
    // The quantities are chosen so that digits can be searched for in the finished line: 7 belongs
    // to the fifth entry alone, 1500 must be shortened, and 999 is the largest value that stays as
    // it is.
    for (const auto& [key, quantity] : std::vector<std::pair<std::string, int>>{
             {"BonusRoll", 3}, {"Stars", 1500}, {"Rainbow.VanityDice", 1}, {"ZizizevEdud", 999}, {"BonusRoll", 7}, {"Stars", 8}}) {
        auto content = std::make_shared<PrizeBoxContentDto>();
        content->CommodityKey = key;
        content->Quantity = quantity;
        box.Contents->push_back(content);
    }
    const std::string line = Zidavo::Client::WeeklyPrizeLine(box);
    // Four contents joined by plus signs need three of them, so this also checks that the line
    // stops after the fourth.
    EXPECT_EQ(std::count(line.begin(), line.end(), '+'), 3) << line;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with the first quantity.
    EXPECT_EQ(line.rfind("3", 0), 0u) << line;
    EXPECT_NE(line.find("1.5K"), std::string::npos) << line;
    EXPECT_NE(line.find("999"), std::string::npos) << line;
    EXPECT_EQ(line.find("7"), std::string::npos) << line;  // the fifth is not shown
    EXPECT_EQ(line.find(" 1 "), std::string::npos) << line;  // the die without its quantity
}

TEST_F(WeeklyScreensTest, TheRewardScreenRanksTiesFirstAndAnOwnedGoalDieFetchesNothing) {
    // The player ties with the best buddy at 420. The lobby would list that buddy above the
    // player, but here only strictly higher scores count, so the place is 0.
    Open(Challenge(7, 100), {{"best", 420}, {"b", 300}, {"c", 200}}, 420);
    int fetched = 0;
    bool owned = true;
    // Three hooks stand between the screen and the inventory: whether a dice is owned, the
    // inventory fetch with its result, and the vanity refresh. They are static and hold references
    // to locals of this test, so they must be cleared before it ends.
    WeeklyChallengeProgressRewardViewModel::SetRefreshes(WeeklyChallengeProgressRewardViewModel::Refreshes{
        [&owned](const std::string& key) { return owned && key == "Rainbow.VanityDice"; },
        [&fetched](std::function<void(bool)> done) {
            ++fetched;
            done(false);
        },
        [] {}});
    int alerts = 0;
    auto onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([&](const auto&) { ++alerts; });
    auto& object = world->CreateObject("Reward");
    object.SetActive(false);
    auto& reward = object.AddComponent<WeeklyChallengeProgressRewardViewModel>();
    reward.OnLoaded();
    object.SetActive(true);
    // Places are counted from 0, so 0 is first place and picks the first badge.
    EXPECT_EQ(reward.PlayerPlace(), 0);
    EXPECT_EQ(Name(reward.PlayerRankSprite()), "Gold");

    DomainEvents::Raise(Duvevoze::Common::WeeklyChallengeGoalEarnedEvent{});
    EXPECT_TRUE(reward.IsGoalReachedReward());
    // The goal's dice is already owned, so the screen shows the reward without asking the
    // inventory.
    EXPECT_EQ(fetched, 0);
    owned = false;
    DomainEvents::Raise(Duvevoze::Common::WeeklyChallengeGoalEarnedEvent{});
    EXPECT_EQ(fetched, 1);
    // The hook reports failure straight away, and that one failed fetch raises one alert. The
    // owned case before it raised none.
    EXPECT_EQ(alerts, 1);

    Duvevoze::Common::WeeklyChallengeRewardReceivedEvent mega;
    mega.IsMegaBox = true;
    mega.PrizeBox = std::make_shared<PrizeBoxDto>();
    mega.MilestoneScore = 500;
    DomainEvents::Raise(mega);
    EXPECT_EQ(reward.PrizeTitle(), "YOU'VE UNLOCKED A MEGA BOX!");
    EXPECT_FALSE(reward.EnableGotItButton());  // until the box animation ends
    EXPECT_EQ(reward.MilestoneScore(), "500 pts");
    DomainEvents::Raise(Duvevoze::Common::WeeklyChallengeGoalEarnedEvent{});
    EXPECT_TRUE(reward.IsMegabox());  // kept from the box before
    WeeklyChallengeProgressRewardViewModel::SetRefreshes(std::nullopt);

    // Fourth place: no badge.
    weekly->SetRealTimeScore(10);
    // The place is worked out when the screen is enabled, so it is switched off and on to take in
    // the new score of 10.
    object.SetActive(false);
    object.SetActive(true);
    // All three buddies, at 420, 300 and 200, are above 10. Place 3 is one past the last badge, so
    // the sprite must be null rather than read beyond the list.
    EXPECT_EQ(reward.PlayerPlace(), 3);
    EXPECT_TRUE(reward.PlayerRankSprite().IsNull());
}

// A popup whose scene loaded before the manager and the weekly sprites finds
// the manager when a reward is announced, and shows the badge once the
// sprites are there.
TEST_F(WeeklyScreensTest, TheRewardScreenLoadedFirstFindsTheManagerAndTheBadgeLater) {
    auto& object = world->CreateObject("Reward");
    object.SetActive(false);
    auto& reward = object.AddComponent<WeeklyChallengeProgressRewardViewModel>();
    // Loaded while the world has neither a weekly manager nor sprites, so nothing found at this
    // point can be relied on later.
    reward.OnLoaded();
    StartWeekly();
    Answer("me/challenges", Challenges({Challenge(7, 100)}));
    Answer("me/challenges/7/buddies", Buddies({{"best", 420}}));
    weekly->SetRealTimeScore(420);
    object.SetActive(true);
    EXPECT_EQ(reward.PlayerPlace(), 0);
    EXPECT_TRUE(reward.PlayerRankSprite().IsNull()) << "no sprites yet";
    // The sprites arrive while the screen is already enabled. It is not switched off and on, so
    // the badge has to be picked up during the steps that follow.
    AddImages(1, 1, 1);
    Step(2);
    EXPECT_EQ(Name(reward.PlayerRankSprite()), "Gold");
    Duvevoze::Common::WeeklyChallengeRewardReceivedEvent box;
    box.PrizeBox = std::make_shared<PrizeBoxDto>();
    box.MilestoneScore = 300;
    DomainEvents::Raise(box);
    EXPECT_EQ(reward.MilestoneScore(), "300 pts");
    // The score comes from the manager, not from the event, which carries just the box and its
    // milestone.
    EXPECT_EQ(reward.PlayerScore(), "420 pts");
}

TEST_F(WeeklyScreensTest, TheEntryTurnsRedAtTheWarningDateOfTheServersClock) {
    auto challenge = Challenge(7, 100);
    // The two dates leave a warning period of 24 hours before the end, and the clock starts one
    // hour short of it.
    challenge->WarningDate = clock.now + TimeSpan::FromHours(1);
    challenge->PeriodEndDate = clock.now + TimeSpan::FromHours(25);
    Open(challenge, {}, 100);
    auto& entry = world->CreateObject("Entry").AddComponent<WeeklyChallengeButtonViewModel>();
    Step(1);
    EXPECT_EQ(entry.WeeklyScoreProgressFormatted(), "100/400 pts");
    EXPECT_FALSE(entry.IsWarning());
    // Two hours on, the clock is one hour past the warning date and still 23 hours before the end,
    // so this is the warning and not the expired state.
    clock.now = clock.now + TimeSpan::FromHours(2);  // [dc:weekly-warning-colour]
    Step(9);
    EXPECT_TRUE(entry.IsWarning());
    const Engine::Color red = entry.WeeklyChallengeTimeLeftTextColor();
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_EQ(red.a, 1.0f);
    // The goal reached with the mega milestone still open: the prize incentive.
    weekly->SetWeeklyChallengeScore(420);
    // 420 is past the goal of 400 but short of the mega milestone at 500, so one prize is still
    // open. At 520 nothing is left to win and the text changes.
    EXPECT_TRUE(entry.WeeklyChallengeCompleted());
    EXPECT_EQ(entry.WeeklyChallengeIncentiveText(), "Keep playing for a mega prize!");
    weekly->SetWeeklyChallengeScore(520);
    EXPECT_EQ(entry.WeeklyChallengeIncentiveText(), "Keep rolling!");
}

// The inventory's answer after the reward screen is gone still ends the refresh (an alert
// for a failure), and touches nothing of the screen.
TEST_F(WeeklyScreensTest, AnInventoryAnswerAfterTheRewardScreenIsGoneIsSafe) {
    Open(Challenge(7, 100), {}, 420);
    std::function<void(bool)> answer;
    int vanityRefreshes = 0;
    // The fetch hook keeps the handler instead of calling it, so the test can let the answer
    // arrive after the screen has been destroyed.
    WeeklyChallengeProgressRewardViewModel::SetRefreshes(WeeklyChallengeProgressRewardViewModel::Refreshes{
        [](const std::string&) { return false; }, [&answer](std::function<void(bool)> done) { answer = std::move(done); },
        [&vanityRefreshes] { ++vanityRefreshes; }});
    auto& object = world->CreateObject("Reward");
    auto& reward = object.AddComponent<WeeklyChallengeProgressRewardViewModel>();
    reward.OnLoaded();
    DomainEvents::Raise(Duvevoze::Common::WeeklyChallengeGoalEarnedEvent{});
    // Asserted because calling an empty function would throw. It also proves that the fetch had
    // begun while the screen was alive.
    ASSERT_TRUE(answer);
    object.Destroy();
    Step(2);
    answer(true);
    // A successful answer goes on to refresh the vanity items once. That part must not depend on
    // the screen, which no longer exists.
    EXPECT_EQ(vanityRefreshes, 1);
    WeeklyChallengeProgressRewardViewModel::SetRefreshes(std::nullopt);
}

// What the views bind by name: the lobby's caret (none while the player's
// marker climbs), the prize popup's challenge, progress, colours and the
// dice's name as the manifest holds it now, the milestone popup's challenge.
TEST_F(WeeklyScreensTest, TheScreensPublishTheNamesTheirViewsBind) {
    using Dice = Duvevoze::Zidavo::Common::DiceCommodityDto;
    using DiceCommodities = Duvevoze::Client::Services::CommodityService<Dice>;
    auto dice = std::make_shared<Dice>();
    dice->Key = std::string("Rainbow.VanityDice");
    dice->Name = std::string("Rainbow");
    auto all = RecordModel::MakeMap<std::string, Ptr<Dice>>();
    (*all)["Rainbow.VanityDice"] = dice;
    // The commodity service is a single shared instance, so the manifest is taken away again at
    // the end of the test.
    DiceCommodities::Instance().SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<Dice>>(all));
    // Added before Open so that the caret sprite can be set on the images before the lobby exists.
    AddImages(4, 3, 3);
    images->_caret = Engine::Value::From(std::string("Caret"));
    Open(Challenge(7, 100), {}, 100);
    Show();
    // Reads a property by name, as a view does. A name that is not published gives a marker
    // string, so the failure names the cause instead of crashing on a null pointer.
    const auto bound = [](KivoGUI::ViewModel& view, const char* name) {
        const Engine::PropertyInfo* info = view.GetType().FindProperty(name);
        return info ? info->Get(view) : Engine::Value::From(std::string("(not published)"));
    };
    EXPECT_EQ(Name(bound(*lobby, "Caret")), "Caret");
    lobby->SetIsPlayerClimbing(true);
    EXPECT_TRUE(bound(*lobby, "Caret").IsNull());
    lobby->SetIsPlayerClimbing(false);

    auto& infos = world->CreateObject("Infos").AddComponent<WeeklyChallengeInfosViewModel>();
    infos.OnLoaded();
    Step(1);
    EXPECT_FALSE(bound(infos, "Challenge").IsNull());
    // 100 of 400 points is 0.25. A missing or wrongly typed property would read as -1 and fail.
    EXPECT_FLOAT_EQ(bound(infos, "WeeklyScoreProgress").TryAs<float>().value_or(-1), 0.25f);
    EXPECT_EQ(bound(infos, "Dicename").TryAs<std::string>(), std::optional<std::string>("Rainbow"));
    dice->Name = std::string("Rainbow II");  // read from the manifest at each read
    EXPECT_EQ(bound(infos, "Dicename").TryAs<std::string>(), std::optional<std::string>("Rainbow II"));
    // The popup's own DiceName still holds the name from loading, while the bound Dicename goes
    // back to the manifest. The two differ once the manifest's entry is renamed.
    EXPECT_EQ(infos.DiceName(), "Rainbow");
    const auto colour = bound(infos, "WeeklyChallengeClockTimerColor").TryAs<Engine::Color>();
    // The colour is dereferenced below, so an empty optional has to stop the test here.
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->r, 0.0f);
    EXPECT_EQ(colour->a, 1.0f);
    EXPECT_FALSE(bound(infos, "WeeklyChallengeTimeLeftTextColor").TryAs<Engine::Color>() == std::nullopt);

    auto& milestone = world->CreateObject("Milestone").AddComponent<WeeklyChallengeMilestoneInfosViewModel>();
    milestone.OnLoaded();
    EXPECT_FALSE(bound(milestone, "Challenge").IsNull());
    DiceCommodities::Instance().SetCommodityManifest(nullptr);
}

// The lobby's view binds the player's picture, fetched from the signed-in
// player's address at each enabling (a failed fetch shows the shared
// lobbies' picture again), and its milestone boxes' command by name.
TEST_F(WeeklyScreensTest, TheLobbyFetchesThePlayersPictureAndOpensAMilestoneByItsCommand) {
    // Captured by reference in the address hook, so changing it between showings changes what the
    // lobby asks for next.
    std::string url = "https://pictures.example/me-medium.png";
    std::vector<std::string> fetched;
    // Holds the handler of the latest fetch, so the test decides when a picture arrives and
    // whether the fetch succeeds.
    std::function<void(Engine::Value)> deliver;
    WeeklyChallengePictures pictures;
    pictures.PlayerPictureUrl = [&] { return url; };
    pictures.FetchPicture = [&](const std::string& address, WeeklyChallengePictures::Handler done) {
        fetched.push_back(address);
        deliver = std::move(done);
    };
    WeeklyChallengePictures::Set(pictures);
    Open(Challenge(7, 50, 100, {Milestone(60)}), {}, 50);
    const Engine::PropertyInfo* picture = lobby->GetType().FindProperty("PlayerPicture");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(lobby->GetType().FindProperty("PlayerVanityFrame"), nullptr);
    EXPECT_TRUE(fetched.empty()) << "not before the lobby is enabled";
    Show();
    ASSERT_EQ(fetched, std::vector<std::string>{url});
    EXPECT_TRUE(picture->Get(*lobby).IsNull()) << "nothing yet";
    deliver(Engine::Value::From(std::string("Me")));
    EXPECT_EQ(Name(picture->Get(*lobby)), "Me");
    // Fetching is tied to enabling, so the lobby is switched off before each new showing. Showing
    // it while it is active would not count as a new enabling.
    lobby->GetGameObject().SetActive(false);
    url.clear();
    Show();
    EXPECT_EQ(fetched.size(), 1u) << "no address: no fetch, the picture stays";
    EXPECT_EQ(Name(picture->Get(*lobby)), "Me");
    lobby->GetGameObject().SetActive(false);
    url = "https://pictures.example/other.png";
    Show();
    ASSERT_EQ(fetched.size(), 2u);
    // An empty value stands for a failed fetch. It must replace the picture of the earlier fetch,
    // since the address now belongs to another one.
    deliver(Engine::Value());
    EXPECT_TRUE(picture->Get(*lobby).IsNull()) << "a failed fetch: the shared lobbies' picture (none here)";
    WeeklyChallengePictures::Set(std::nullopt);

    world->GetScreen().SetSize(800, 600);
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& popup = world->CreateObject("Milestone").AddComponent<WeeklyChallengeMilestoneInfosViewModel>();
    popup.OnLoaded();
    Step(1);
    // Looked up by name and argument count, because the boxes bind the command that way and a
    // renamed method would still compile.
    const Engine::MethodInfo* command = lobby->GetType().FindMethod("ShowMilestonePrize", 1);
    ASSERT_NE(command, nullptr);
    const Engine::Value score = Engine::Value::From(60);
    command->Invoke(*lobby, std::span<const Engine::Value>(&score, 1));
    EXPECT_EQ(popup.Score(), 60);
    EXPECT_EQ(stack.Current(), &popup);
    // The popup goes on the stack as an isolated entry, unlike the lobby, which is pushed without
    // isolation.
    EXPECT_TRUE(stack.Entries().back().IsIsolated);
}

// A score handed in (the end of a game) goes on the lobby straight away: the
// lobby is pushed over the current screen, back allowed, with no wait on the
// lobby's own readiness; without a lobby only the score moves.
TEST_F(WeeklyScreensTest, ShowingTheLobbyWithAScorePushesItAtOnce) {
    // The buddies are not in yet: the lobby is not ready.
    StartWeekly();
    // The buddies' request is left unanswered on purpose, and Open is not used because it would
    // answer it.
    Answer("me/challenges", Challenges({Challenge(7, 100)}));
    AddImages(4, 3, 3);
    lobby = &world->CreateObject("Lobby").AddComponent<WeeklyChallengeLobbyViewModel>();
    // With no registry the lobby cannot be looked up, so the call must get by with moving the
    // score to 150.
    weekly->ShowWeeklyChallengeLobbyWithScore(150);  // no view registry yet
    EXPECT_EQ(weekly->RealTimeScore(), 150);
    world->GetScreen().SetSize(800, 600);
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& views = world->CreateObject("Views").AddComponent<KivoGUI::Views>();
    auto& menu = world->CreateObject("Menu").AddComponent<WeeklyChallengeInfosViewModel>();
    // Gives the stack one screen to start from, so the lobby can be seen going on top of it rather
    // than replacing it.
    stack.PushWithoutTransition(&menu);
    Step(2);
    views.Set<WeeklyChallengeLobbyViewModel>(lobby);
    // Guards the point of the test: if the lobby were ready here, the push below would not prove
    // that readiness is skipped.
    ASSERT_FALSE(lobby->IsWeeklyChallengeLobbyReady());
    weekly->ShowWeeklyChallengeLobbyWithScore(250);
    EXPECT_EQ(weekly->RealTimeScore(), 250);
    // The score is written into the challenge as well as the running score, so both read 250 and
    // the end of a game leaves them in step.
    EXPECT_EQ(weekly->CurrentChallenge()->CurrentScore, 250);
    ASSERT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Current(), lobby);
    EXPECT_FALSE(stack.Entries().back().IsIsolated);
    EXPECT_TRUE(stack.Entries().back().AllowBack);
}

// The main menu's entry: nothing is made with the feature off (the driver
// keeps its state); with it on, a week without a challenge hides the driver
// and keeps listening, so the challenge a later refresh brings still makes the
// entry; with a challenge already in, a new maker makes it at once.
TEST_F(WeeklyScreensTest, TheMenuEntryIsMadeOnlyWithTheFeatureAndOnceAChallengeComes) {
    using Zidavo::Client::WeeklyChallengeInstantiateIfFeature;
    using Duvevoze::Client::Services::FeatureService;
    // Each call hands the service a whole new manifest, so features named in an earlier call do
    // not carry over.
    const auto features = [](std::initializer_list<const char*> on) {
        FeatureService::Manifest manifest;
        for (const char* feature : on) manifest.insert(feature);
        FeatureService::Instance().HandleRefreshReply(manifest);
    };
    world->RegisterTemplate("WeeklyEntryForTest", [](Engine::GameObject& entry) { entry.AddComponent<Engine::UI::RectTransform>(); });
    // Builds a maker with a driver object as its child. The fields are filled in while the build
    // scope is still open, so the maker is complete when the scope closes.
    const auto place = [this](const std::string& name) -> WeeklyChallengeInstantiateIfFeature& {
        Engine::World::BuildScope scope(*world);
        auto& object = world->CreateObject(name);
        auto& maker = object.AddComponent<WeeklyChallengeInstantiateIfFeature>();
        maker.featureName = WeeklyChallengeManager::FeatureName;
        maker._featureTemplates.push_back({"WeeklyEntryForTest", false, 0});
        maker._wcPositionDriver = Engine::Ref<Engine::GameObject>(&world->CreateObject(name + "Driver", &object));
        return maker;
    };
    StartWeekly();
    Answer("me/challenges", Challenges({}));

    // The manifest is not empty, so the maker is held back by its own feature being absent and not
    // by the lack of a manifest.
    features({"Other"});
    auto& off = place("Off");
    Step(3);
    EXPECT_EQ(off.Entry(), nullptr);
    EXPECT_TRUE(off._wcPositionDriver->ActiveSelf());
    // Removed before the feature is turned on, so that this maker cannot react to it and disturb
    // the next case.
    off.GetGameObject().Destroy();

    features({WeeklyChallengeManager::FeatureName});
    auto& on = place("On");
    Step(3);
    EXPECT_EQ(on.Entry(), nullptr);
    EXPECT_FALSE(on._wcPositionDriver->ActiveSelf());
    weekly->RefreshCurrentChallenge();
    Answer("me/challenges", Challenges({}));
    // A second empty answer must not make an entry, nor end the listening that the next refresh
    // depends on.
    EXPECT_EQ(on.Entry(), nullptr);
    weekly->RefreshCurrentChallenge();
    Answer("me/challenges", Challenges({Challenge(7, 100)}));
    // Checked with no step after the answer, so the entry must be made while the challenge's
    // arrival is being handled.
    ASSERT_NE(on.Entry(), nullptr) << "a challenge after an empty week";
    EXPECT_TRUE(on._wcPositionDriver->ActiveSelf());

    auto& later = place("Later");
    Step(1);
    EXPECT_NE(later.Entry(), nullptr);
    // The feature service is shared by all tests, so it is left with an empty manifest.
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

// The prize popup's rarity marks follow the dice's store rarity (at least 1,
// at least 2, exactly 3); a dice without one leaves the marks as they were.
// At the goal the unlock text names the dice.
TEST_F(WeeklyScreensTest, ThePrizePopupsRarityMarksAndTheUnlockTextAtTheGoal) {
    using Dice = Duvevoze::Zidavo::Common::DiceCommodityDto;
    using DiceCommodities = Duvevoze::Client::Services::CommodityService<Dice>;
    auto dice = std::make_shared<Dice>();
    dice->Key = std::string("Rainbow.VanityDice");
    dice->Name = std::string("Rainbow");
    auto all = RecordModel::MakeMap<std::string, Ptr<Dice>>();
    (*all)["Rainbow.VanityDice"] = dice;
    DiceCommodities::Instance().SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<Dice>>(all));
    // The score equals the goal of 400, and reaching it exactly counts as completed, which the
    // unlock text at the end needs.
    Open(Challenge(7, 400), {}, 400);
    auto& object = world->CreateObject("Infos");
    auto& infos = object.AddComponent<WeeklyChallengeInfosViewModel>();
    infos.OnLoaded();
    // Joins the three marks into one string in the order Rarity1 to Rarity3, so "110" means the
    // first two are shown.
    const auto marks = [&infos] {
        std::string shown;
        for (const char* name : {"Rarity1", "Rarity2", "Rarity3"})
            shown += infos.GetType().FindProperty(name)->Get(infos).TryAs<bool>().value_or(false) ? '1' : '0';
        return shown;
    };
    struct Row {
        std::optional<int32_t> storeRarity;
        const char* marks;
    };
    // The order of the rows matters. 5 gives "110" because the third mark wants exactly 3, the
    // missing rarity then has to keep that "110", and 1 comes last to show that marks can also be
    // taken away.
    for (const Row& row : {Row{2, "110"}, Row{3, "111"}, Row{5, "110"}, Row{std::nullopt, "110"}, Row{1, "100"}}) {
        dice->StoreRarity = row.storeRarity;
        // The rarity is taken up when the popup is enabled, so it is switched off and on after
        // each change to the dice.
        object.SetActive(false);
        object.SetActive(true);
        Step(1);
        EXPECT_EQ(marks(), row.marks) << (row.storeRarity ? std::to_string(*row.storeRarity) : "none");
    }
    EXPECT_TRUE(infos.WeeklyChallengeCompleted());
    EXPECT_NE(infos.UnlockText().find("Rainbow"), std::string::npos) << infos.UnlockText();
    DiceCommodities::Instance().SetCommodityManifest(nullptr);
}

}  // namespace
}  // namespace EventsTests
