// The tree climb's reward popup and static data on the fixed server clock:
// the kinds, texts and pictures of a reward, the time a timed one has left,
// the maze coin's picture once the maze art answers, and the ornament tables.
#include "tests/events/TreeClimbFixture.h"

#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "store/ports/EconomyPorts.h"

namespace TreeClimbTests {
namespace {

using Zidavo::Client::TreeClimbRewardInfosViewModel;
using Zidavo::Client::TreeClimbRewardType;
using Zidavo::Client::TreeClimbStaticData;
using RewardList = TreeClimbRewardInfosViewModel::RewardList;

// A sprite is represented by a plain string in a Value, so a test can tell by name which picture
// the popup chose without loading any art.
Engine::Value Art(const std::string& name) { return Engine::Value::From(name); }
// A null value and a value of another type both read as "(none)", so a picture that is not there
// yet can be compared like the others.
std::string NameOf(const Engine::Value& sprite) {
    if (sprite.IsNull()) return "(none)";
    const auto name = sprite.TryAs<std::string>();
    return name ? *name : "(none)";
}

// Keeps the order of the given lines. With no lines it returns an empty list and not a null one,
// and the popup is tested with both.
RewardList Lines(std::vector<std::pair<std::string, int32_t>> lines) {
    auto list = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({});
    for (const auto& [key, quantity] : lines) list->push_back(Line(key, quantity));
    return list;
}

// Keeps the callback instead of answering, so the test decides when the maze art arrives. A
// further request would replace the callback kept here.
class TreeClimbMazeArt final : public Zidavo::Client::IMazeAssets {
public:
    void GetMazePervasiveAssets(std::function<void(const Engine::Value&)> answer) override { pending = std::move(answer); }
    std::function<void(const Engine::Value&)> pending;
};

// Sets up the popup with art that can be recognised by name. The static data comes first, since
// the popup takes its pictures from it.
class TreeClimbRewardInfosTest : public TreeClimbTest {
protected:
    TreeClimbStaticData* art = nullptr;
    TreeClimbRewardInfosViewModel* popup = nullptr;
    std::vector<std::string> raised;
    Engine::Subscription onRaised;

    void SetUp() override {
        TreeClimbTest::SetUp();
        auto& holder = world->CreateObject("TreeClimbStaticData");
        art = &holder.AddComponent<TreeClimbStaticData>();
        art->_bonusRollFixedRewardSprite = Art("bonus roll");
        art->_diamondFixedRewardSprite = Art("diamond");
        art->_mysteryRewardSprite = Art("mystery");
        // Two colours and two positions make index 1 the last valid one and index 2 the first
        // outside the tables.
        art->_treeClimbOrnamentColors = {Engine::Color{1, 0, 0, 1}, Engine::Color{0, 1, 0, 1}};
        art->_treeClimbOrnamentPosition = {0.25f, 0.75f};
        auto& object = world->CreateObject("TreeClimbRewardInfos");
        popup = &object.AddComponent<TreeClimbRewardInfosViewModel>();
        // Left inactive, so a test may set the reward before showing the popup, as the timed cases
        // do.
        object.SetActive(false);
        onRaised = popup->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            raised.push_back(name ? std::string(*name) : std::string("(all)"));
        });
    }
    void TearDown() override {
        // The listener writes to this fixture's list, so it has to go before the world is torn
        // down.
        onRaised = {};
        TreeClimbTest::TearDown();
    }
    void Show() {
        popup->GetGameObject().SetActive(true);
        Step();
    }
};

TEST_F(TreeClimbRewardInfosTest, AnEmptyListIsAMysteryAndAReachedOneIsEarned) {
    // The arguments are the reward lines, the score, the score needed, whether the reward is
    // timed, and its expiration. Here 12 of 10 is reached, so the text says it was earned.
    popup->SetRewardData(Lines({}), 12, 10, false, std::nullopt);
    EXPECT_EQ(popup->Type(), TreeClimbRewardType::Mystery);
    EXPECT_EQ(popup->HeaderTitle(), "MYSTERY REWARD");
    EXPECT_EQ(popup->UnlockText(), "You earned a reward");
    EXPECT_EQ(NameOf(popup->RewardImage()), "mystery");
    EXPECT_EQ(raised, (std::vector<std::string>{"(all)"}));
    // A null list is treated as an empty one. At 4 of 10 the mystery is not reached, so its
    // quantity stays hidden and the text names the goal.
    popup->SetRewardData(nullptr, 4, 10, false, std::nullopt);
    EXPECT_EQ(popup->QuantityText(), "?") << "a mystery not reached";
    EXPECT_EQ(popup->UnlockText(), "Reach 10 to earn:");
}

TEST_F(TreeClimbRewardInfosTest, FixedRewardsShowTheirArtAndQuantity) {
    // One point short: 4 of 5 is not granted, while 10 of 10 further down is.
    popup->SetRewardData(Lines({{"BonusRoll", 5}}), 4, 5, false, std::nullopt);
    EXPECT_EQ(popup->Type(), TreeClimbRewardType::Fixed);
    EXPECT_EQ(popup->HeaderTitle(), "PRIZE");
    EXPECT_EQ(NameOf(popup->RewardImage()), "bonus roll");
    EXPECT_EQ(popup->QuantityText(), "5");
    EXPECT_FALSE(popup->IsRewardGranted());
    popup->SetRewardData(Lines({{"ZizizevEdud", 10}}), 10, 10, false, std::nullopt);
    EXPECT_EQ(NameOf(popup->RewardImage()), "diamond");
    EXPECT_TRUE(popup->IsRewardGranted()) << "reached at equality";
}

TEST_F(TreeClimbRewardInfosTest, ATimedRewardCountsDownInTotalHoursThenMinutesThenSeconds) {
    struct Case {
        double Seconds;
        const char* Text;
    };
    // Leading places that are zero are left out: 3600 seconds still shows hours, 3599 starts with
    // minutes and 59 shows seconds only. There is no place for days, so 25 hours stays 25h.
    const Case cases[] = {{3600, "1h 0m 0s left"}, {3599, "59m 59s left"}, {59, "59s left"}, {25 * 3600, "25h 0m 0s left"}};
    for (const Case& c : cases) {
        // Switched off in each pass, so every case sets its reward on a hidden popup and the time
        // text comes from showing it.
        popup->GetGameObject().SetActive(false);
        popup->SetRewardData(Lines({{"ZizizevEdud", 2}}), 4, 12, true, clock.now.AddSeconds(c.Seconds));
        Show();
        EXPECT_EQ(popup->TimeLeftText(), c.Text) << c.Seconds;
        EXPECT_TRUE(popup->ShowTimeLeft());
    }
    EXPECT_EQ(popup->HeaderTitle(), "TIME-LIMITED REWARD");
    // Reached, the time is still counted but not shown.
    popup->SetRewardData(Lines({{"ZizizevEdud", 2}}), 12, 12, true, clock.now.AddSeconds(5));
    EXPECT_FALSE(popup->ShowTimeLeft());
    EXPECT_EQ(popup->TimeLeftText(), "5s left");
    // At the expiration the count ends and its last text stays.
    popup->SetRewardData(Lines({{"ZizizevEdud", 2}}), 4, 12, true, clock.now.AddSeconds(2));
    // The ticks leave 1 second, then 0. The count stops at 0 without writing a text, so "1s left"
    // remains and "0s left" never appears.
    Seconds(3);
    EXPECT_EQ(popup->TimeLeftText(), "1s left");
}

TEST_F(TreeClimbRewardInfosTest, TheMazeCoinsPictureComesWithTheMazeArt) {
    TreeClimbMazeArt maze;
    CommonServiceFactory::Register<Zidavo::Client::IMazeAssets>(maze);
    popup->SetRewardData(Lines({{"Maze.Currency", 3}}), 0, 5, false, std::nullopt);
    EXPECT_EQ(NameOf(popup->RewardImage()), "(none)");
    // Setting a maze reward is what asks for the art, and the popup has no picture until the
    // answer comes.
    ASSERT_TRUE(maze.pending);
    raised.clear();
    maze.pending(Art("maze coin"));
    EXPECT_EQ(NameOf(popup->RewardImage()), "maze coin");
    // The arrival changes the picture alone, so one named notice is raised and not the one for all
    // properties.
    EXPECT_EQ(raised, (std::vector<std::string>{"RewardImage"}));
    popup->SetRewardData(Lines({{"Maze.Currency", 3}}), 0, 5, false, std::nullopt);
    EXPECT_EQ(NameOf(popup->RewardImage()), "maze coin") << "the art is asked for once";
    // The maze object is local to the test, so its registration must not outlive it.
    CommonServiceFactory::Unregister<Zidavo::Client::IMazeAssets>(maze);
}

// The popup shown for another milestone while the maze art is on its way:
// the art's arrival pictures the reward shown then, whichever it is.
TEST_F(TreeClimbRewardInfosTest, TheMazeArtArrivingLatePicturesTheRewardShownThen) {
    TreeClimbMazeArt maze;
    CommonServiceFactory::Register<Zidavo::Client::IMazeAssets>(maze);
    popup->SetRewardData(Lines({{"Maze.Currency", 3}}), 0, 5, false, std::nullopt);
    ASSERT_TRUE(maze.pending);
    // A second maze reward replaces the first before the art has come. The answer must then
    // picture this one, so the popup may not tie the art to the reward that asked for it.
    popup->SetRewardData(Lines({{"Maze.Currency", 7}}), 0, 10, false, std::nullopt);
    maze.pending(Art("maze coin"));
    EXPECT_EQ(NameOf(popup->RewardImage()), "maze coin") << "the second maze reward";
    popup->SetRewardData(Lines({{"Maze.Currency", 3}}), 0, 5, false, std::nullopt);
    // The art is already there by now. Changing from a maze reward to another kind must not leave
    // the coin's picture behind.
    popup->SetRewardData(Lines({{"ZizizevEdud", 2}}), 0, 5, false, std::nullopt);
    const std::string diamonds = NameOf(popup->RewardImage());
    EXPECT_NE(diamonds, "maze coin");
    CommonServiceFactory::Unregister<Zidavo::Client::IMazeAssets>(maze);
}

TEST_F(TreeClimbRewardInfosTest, TheOrnamentTablesAnswerZeroOutsideThem) {
    // Confirms that the component set up here is the one the service lookup finds. Otherwise the
    // popup could be reading other art than the test filled in.
    ASSERT_EQ(&CommonServiceFactory::GetService<TreeClimbStaticData>(), art);
    EXPECT_EQ(art->GetTreeClimbOrnamentColorsCount(), 2);
    EXPECT_EQ(art->GetTreeClimbOrnamentColors(1).g, 1.0f);
    const Engine::Color outside = art->GetTreeClimbOrnamentColors(2);
    // All four channels are added up, so alpha is covered too: outside the table the answer is
    // fully transparent and not opaque black.
    EXPECT_EQ(outside.r + outside.g + outside.b + outside.a, 0.0f);
    EXPECT_EQ(art->GetTreeClimbOrnamentPositions(1), 0.75f);
    EXPECT_EQ(art->GetTreeClimbOrnamentPositions(2), 0.0f);
    // A negative index is answered like one past the end, with 0 and not with a neighbouring
    // entry.
    EXPECT_EQ(art->GetTreeClimbOrnamentPositions(-1), 0.0f);
}

}  // namespace
}  // namespace TreeClimbTests
