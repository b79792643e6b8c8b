// The ranked screens outside the menu: the duel's confirmation texts, the
// details of a made duel (names, rewards of either side, no opponent yet,
// hostile names), the ranked cell's entry text and the game-over toast.
#include "CompetitionFixture.h"

#include "competition/ranked/RankedPlayManager.h"
#include "competition/ranked/RankedScreens.h"
#include "content/images/StaticImages.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"

namespace CompetitionTests {
// Named: its Season and Tier helpers take names the other files of the batch use.
namespace ranked_screens {

using Duvevoze::Zidavo::Common::CommodityAndQuantityModel;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::RankedPlayAnteRewardData;
using Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonPlayerModel;
using Duvevoze::Zidavo::Common::RankedPlayTierModel;
using Zidavo::Client::ConfirmDiceDuelDialogViewModel;
using Zidavo::Client::DiceDuelDetailsViewModel;
using Zidavo::Client::Game;
using Zidavo::Client::RankedCellViewModel;
using Zidavo::Client::RankedGameOverToast;
using Zidavo::Client::RankedPlayManager;
using Zidavo::Client::VizaDidavRankUpViewModel;
using DiceDto = Duvevoze::Zidavo::Common::DiceCommodityDto;

// The id that ScreensUser reports as signed in. A duel that carries it as Player1 or Player2 puts
// the device player on that side, and the other side uses 99, 0 or -1, so the two sides can't be
// mistaken for each other.
constexpr int RankedScreensMe = 7;
// The markup expected directly after an amount of BonusRoll, with no space between: a quantity of
// 2 reads as "2" followed by this tag.
const std::string Rolls = "<sprite name=\"BonusRolls\">";
// The same for ZizizevEdud. The sprite's name has nothing in common with the commodity key, so a
// text that merely echoed the key would fail the comparisons.
const std::string Gems = "<sprite name=\"Diamonds_Reward\">";

Ptr<CommodityAndQuantityModel> Amount(const std::string& key, int32_t quantity) {
    auto amount = std::make_shared<CommodityAndQuantityModel>();
    amount->CommodityKey = key;
    amount->Quantity = quantity;
    return amount;
}

// An empty vector still gives a list that exists and has no entries. The tests that pass {} as win
// rewards therefore get a tier with nothing to win, not a tier whose list is null.
RecordModel::Array<Ptr<CommodityAndQuantityModel>> Amounts(std::vector<Ptr<CommodityAndQuantityModel>> items) {
    auto list = RecordModel::MakeArray<Ptr<CommodityAndQuantityModel>>({});
    for (auto& item : items) list->push_back(item);
    return list;
}

// Builds a season already running at the given time: it began an hour before and ends two hours
// after. The single tier asks an ante of 2 BonusRoll even when freeAnte is true; only the player's
// flag changes, so a text that says "free" must have looked at the flag and not at the cost. The
// player has no Rank until a test adds one.
Ptr<RankedPlaySeasonModel> Season(const DateTime& now, bool freeAnte, std::vector<Ptr<CommodityAndQuantityModel>> winRewards) {
    auto tier = std::make_shared<RankedPlayTierModel>();
    tier->AnteCost = Amount("BonusRoll", 2);
    tier->WinRewards = Amounts(std::move(winRewards));
    auto season = std::make_shared<RankedPlaySeasonModel>();
    season->Season = std::make_shared<RankedPlaySeasonMetadataModel>();
    season->Season->SeasonKey = "s1";
    season->Season->StartDate = now.AddHours(-1);
    season->Season->EndDate = now.AddHours(2);
    // Appears in the confirmation's rule as "30m".
    season->Season->ForfeitTimeMinutes = 30;
    season->Season->Tiers = RecordModel::MakeArray<Ptr<RankedPlayTierModel>>({tier});
    season->Player = std::make_shared<RankedPlaySeasonPlayerModel>();
    season->Player->HasFreeAnte = freeAnte;
    return season;
}

// Stands in for the account. A test that needs it registers it and unregisters it at its end,
// because the registration is held by the factory and not by the test's world.
class ScreensUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return RankedScreensMe; }
    // The name carries markup on purpose, so the details can be checked for escaping: each "<"
    // must come out wrapped in noparse tags, while ">" stays as it is.
    std::optional<std::string> SignedInUserName() const override { return std::string("Account <b>Name</b>"); }
};

class RankedScreensTest : public CompetitionTest {
protected:
    // Points at a component that belongs to the world's "Singletons" object. It is set anew by
    // SetUp for each test and must not be deleted here.
    RankedPlayManager* manager = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        // Put in place before the manager is added further down, so the manager never exists in
        // these tests without this predicate.
        RankedPlayManager::SetStartTest([] { return false; });
        auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceDto>>();
        // The two commodities that the seasons and duels here pay with. Each is stored under the
        // same key that its own Key field holds, and a test that uses a further commodity has to
        // add it to this list.
        for (const auto& [key, category] : std::vector<std::pair<const char*, const char*>>{{"BonusRoll", "BonusRolls"}, {"ZizizevEdud", "Currency"}}) {
            auto c = std::make_shared<DiceDto>();
            c->Key = std::string(key);
            c->CategoryKey = std::string(category);
            (*map)[key] = c;
        }
        Duvevoze::Client::Services::CommodityService<DiceDto>::Instance().SetCommodityManifest(
            std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceDto>>(map));
        manager = &world->CreateObject("Singletons").AddComponent<RankedPlayManager>();
    }
    // The manifest and the start test are set through a singleton and a static method, so they
    // would carry over into the next test if they weren't cleared. Both are reset before the base
    // class takes down its own part.
    void TearDown() override {
        Duvevoze::Client::Services::CommodityService<DiceDto>::Instance().SetCommodityManifest(nullptr);
        RankedPlayManager::SetStartTest(nullptr);
        CompetitionTest::TearDown();
    }
    // Makes an object with a RectTransform and then the view model, in that order, so the
    // transform is already there when the view model is added. The returned reference is to a
    // component owned by the object.
    template <class T>
    T& Screen(const char* name) {
        auto& object = world->CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<T>();
    }
    // Builds a ranked duel whose two reward records differ, so the text shows which one was read:
    // winning pays 3 BonusRoll by the first player's record and 15 ZizizevEdud by the second's.
    static std::shared_ptr<Game> Duel(int firstId, int secondId) {
        auto game = std::make_shared<Game>();
        game->GameId = "d1";
        game->IsRanked = true;
        game->Player1 = std::make_shared<Zidavo::Client::PlayerDto>();
        game->Player1->UserId = firstId;
        game->Player1->DisplayName = "First";
        game->Player2 = std::make_shared<Zidavo::Client::PlayerDto>();
        game->Player2->UserId = secondId;
        game->Player2->DisplayName = "Second";
        game->PlayerCreatedRankedPlayAnteRewards = std::make_shared<RankedPlayAnteRewardData>();
        // The rewards for completing the game exist on this record alone. The second player's
        // details must take them from here too, although that player's win rewards come from the
        // other record.
        game->PlayerCreatedRankedPlayAnteRewards->CompleteGameIncentive = Amounts({Amount("BonusRoll", 100), Amount("ZizizevEdud", 1)});
        game->PlayerCreatedRankedPlayAnteRewards->WinRewards = Amounts({Amount("BonusRoll", 3)});
        game->Player2RankedPlayAnteRewards = std::make_shared<RankedPlayAnteRewardData>();
        game->Player2RankedPlayAnteRewards->WinRewards = Amounts({Amount("ZizizevEdud", 15)});
        return game;
    }
};

TEST_F(RankedScreensTest, TheConfirmationReadsTheBuyInTheRuleAndTheReward) {
    auto& dialog = Screen<ConfirmDiceDuelDialogViewModel>("ConfirmDiceDuel");
    // Two win rewards, to show that they are joined by " + " in list order: 50 of the first, then
    // 1 of the second.
    manager->SetTestingData(Season(clock->Now, /*freeAnte=*/false, {Amount("ZizizevEdud", 50), Amount("BonusRoll", 1)}));
    // The dialog is handed its season through a setter, so the change of season further down is
    // followed by another call of it.
    dialog.SetActiveSeason(manager->ActiveSeason());
    EXPECT_FALSE(dialog.HasFreeBuyIn());
    EXPECT_EQ(dialog.BuyInText(), "Starting a Varo Duel costs 2" + Rolls);
    EXPECT_EQ(dialog.ForfeitRules(), "Forfeits occur after 30m of inactivity");
    EXPECT_EQ(dialog.RewardText(), "Winning a Varo Duel earns 50" + Gems + " + 1" + Rolls);
    EXPECT_EQ(dialog.ButtonText(), "Confirm: 2" + Rolls);

    // The ante is still 2 BonusRoll, but with the free flag the buy-in text is empty and the
    // button shows no cost.
    manager->SetTestingData(Season(clock->Now, /*freeAnte=*/true, {Amount("ZizizevEdud", 5)}));
    dialog.SetActiveSeason(manager->ActiveSeason());
    EXPECT_EQ(dialog.BuyInText(), "");
    EXPECT_EQ(dialog.ButtonText(), "Confirm - <b>FREE!</b>");
    EXPECT_EQ(dialog.RewardText(), "Winning a Varo Duel earns 5" + Gems) << "one reward, no separator";

    // Cancelling runs the cancel action once, and a second press finds none.
    int cancelled = 0;
    dialog.OnCancelCallback = [&] { ++cancelled; };
    dialog.OnCancel();
    dialog.OnCancel();
    EXPECT_EQ(cancelled, 1);
}

// The season and the two actions set by name, as a template's binding would:
// the season announces every property, an action runs once after its press,
// and null clears an action.
TEST_F(RankedScreensTest, TheConfirmationsSeasonAndActionsAreSetByName) {
    auto& dialog = Screen<ConfirmDiceDuelDialogViewModel>("ConfirmDiceDuel");
    const auto& type = dialog.GetType();
    manager->SetTestingData(Season(clock->Now, /*freeAnte=*/true, {Amount("ZizizevEdud", 5)}));
    int announced = 0;
    auto listening = dialog.ListenOnPropertyChanged([&announced](KivoGUI::PropertyName name, const Engine::Value&) {
        // A notification without a name stands for all properties at once. Counting just those
        // shows that one set of the season makes one such announcement.
        if (!name) ++announced;
    });
    type.FindProperty("ActiveSeason")->Set(dialog, Engine::Value::BoxShared(manager->ActiveSeason()));
    EXPECT_EQ(dialog.ActiveSeason(), manager->ActiveSeason());
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(dialog.HasFreeBuyIn());
    // A boxed value of another type falls back to nullptr, so a wrong type fails the comparison
    // instead of reading an empty optional.
    EXPECT_EQ(type.FindProperty("ActiveSeason")->Get(dialog).TryAs<Zidavo::Client::RankedSeasonPtr>().value_or(nullptr),
              manager->ActiveSeason());

    // Records the names in the order the actions run, which shows both which action ran and how
    // often.
    std::vector<std::string> ran;
    // A lambda has a type of its own, so it is turned into a std::function<void()> before boxing;
    // the property then receives a value of the callback's type.
    type.FindProperty("OnOkCallback")->Set(dialog, Engine::Value::Box(std::function<void()>([&ran] { ran.push_back("ok"); })));
    type.FindProperty("OnCancelCallback")->Set(dialog, Engine::Value::Box(std::function<void()>([&ran] { ran.push_back("cancel"); })));
    EXPECT_FALSE(type.FindProperty("OnOkCallback")->Get(dialog).IsNull());
    dialog.OnOK();
    dialog.OnCancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"})) << "the press closes the dialog: both actions are spent";

    // An action is set first because the earlier press left the slot empty. Without this line the
    // null check below would hold even if setting null did nothing.
    type.FindProperty("OnCancelCallback")->Set(dialog, Engine::Value::Box(std::function<void()>([&ran] { ran.push_back("cancel"); })));
    type.FindProperty("OnCancelCallback")->Set(dialog, Engine::Value());
    EXPECT_TRUE(type.FindProperty("OnCancelCallback")->Get(dialog).IsNull());
    dialog.OnCancel();
    // The one entry is the "ok" from the earlier press; the list isn't emptied in between.
    EXPECT_EQ(ran.size(), 1u) << "a cleared action does not run";
}

TEST_F(RankedScreensTest, TheDetailsReadBothRewardsFromEitherSide) {
    CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<ScreensUser>());
    auto& details = Screen<DiceDuelDetailsViewModel>("DiceDuelDetails");
    // The device player is the second: its own record's win rewards, the first player's incentives.
    details.SetGame(Duel(99, RankedScreensMe));
    EXPECT_EQ(details.BothPlayerReward(), "Both players receive 100" + Rolls + " + 1" + Gems);
    EXPECT_EQ(details.WinnerReward(), "Winner receives 15" + Gems);
    EXPECT_EQ(details.PlayerName(), "Account <noparse><</noparse>b>Name<noparse><</noparse>/b>") << "the account's name, escaped";
    EXPECT_TRUE(details.HasOpponent());
    // The same screen gets a duel with the sides swapped. The device player is now the first, so
    // the winner's reward changes from 15 ZizizevEdud to 3 BonusRoll.
    details.SetGame(Duel(RankedScreensMe, 99));
    EXPECT_EQ(details.WinnerReward(), "Winner receives 3" + Rolls);
    CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
}

TEST_F(RankedScreensTest, TheDetailsWithoutAnOpponentOrWithAnUnmatchedOne) {
    CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<ScreensUser>());
    auto& details = Screen<DiceDuelDetailsViewModel>("DiceDuelDetails");
    auto searching = Duel(RankedScreensMe, 0);
    // Duel fills in both players, so the second is taken away afterwards. With no player at all
    // the name becomes the searching text.
    searching->Player2 = nullptr;
    details.SetGame(searching);
    EXPECT_EQ(details.OpponentName(), "Searching...");
    EXPECT_FALSE(details.HasOpponent());
    // Here the second player exists but has id -1. Its name is still shown, escaped, while
    // HasOpponent stays false, so a name on the screen doesn't by itself mean there is an
    // opponent.
    auto unmatched = Duel(RankedScreensMe, -1);
    unmatched->Player2->DisplayName = "<color=red>Bot</color>";
    details.SetGame(unmatched);
    EXPECT_FALSE(details.HasOpponent()) << "id -1 is no opponent yet";
    EXPECT_NE(details.OpponentName().find("<noparse><</noparse>color=red>Bot"), std::string::npos) << details.OpponentName();
    // The OK action runs once, after the dialog is popped.
    int opened = 0;
    details.OnOkCallback = [&] { ++opened; };
    details.OnOk();
    details.OnOk();
    EXPECT_EQ(opened, 1);
    CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
}

TEST_F(RankedScreensTest, TheCellReadsTheAnteOrAFreeEntry) {
    auto& cell = Screen<RankedCellViewModel>("RankedCell");
    // No season has been given to the manager yet. The cell then returns no value, which is
    // different from an empty text.
    EXPECT_EQ(cell.EntryCost(), std::nullopt) << "no season";
    EXPECT_EQ(cell.EndTimer(), std::nullopt);
    // The cell isn't handed the season: it follows the manager, so the new testing data alone
    // changes its texts.
    manager->SetTestingData(Season(clock->Now, false, {}));
    EXPECT_EQ(cell.EntryCost(), "Ante 2" + Rolls + " to start!");
    // Only the label is matched; the wording of the remaining time is left open.
    EXPECT_NE(cell.EndTimer()->find("Ends in: "), std::string::npos);
    manager->SetTestingData(Season(clock->Now, true, {}));
    EXPECT_EQ(cell.EntryCost(), "Free Entry!");
    EXPECT_TRUE(cell.HasFreeEntry());
}

// The time left is raised a second after the cell is enabled, then every second.
TEST_F(RankedScreensTest, TheCellRaisesItsTimeLeftEverySecond) {
    manager->SetTestingData(Season(clock->Now, false, {}));
    auto& cell = Screen<RankedCellViewModel>("RankedCell");
    int raised = 0;
    auto listening = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        // The name is tested before it is read, because an announcement of all properties carries
        // none. Such an announcement isn't counted as a tick.
        if (name && *name == "EndTimer") ++raised;
    });
    // A step is 0.125 s, so 6 steps stop short of the first second, 4 more pass it, and the next 8
    // pass the second one. Checking between the whole seconds keeps the test off the exact
    // boundary.
    Step(6);  // 0.75 s
    EXPECT_EQ(raised, 0);
    Step(4);  // 1.25 s
    EXPECT_EQ(raised, 1);
    Step(8);  // 2.25 s
    EXPECT_EQ(raised, 2);
    cell.GetGameObject().SetActive(false);
    // Two seconds pass, enough for two more raises if the timer still ran.
    Step(16);
    EXPECT_EQ(raised, 2) << "not while the cell is disabled";
    cell.GetGameObject().SetActive(true);
    // The last raise came at 2 s and the cell was disabled at 2.25 s. Had the 0.25 s left over
    // been kept, these 0.75 s would complete a second and raise here; the count staying at 2 shows
    // that the wait starts from zero.
    Step(6);
    EXPECT_EQ(raised, 2) << "a fresh second after enabling again";
    Step(4);
    EXPECT_EQ(raised, 3);
}

TEST_F(RankedScreensTest, TheRankUpNamesTheRankAndTwoRewardsAtMost) {
    auto& dialog = Screen<VizaDidavRankUpViewModel>("RankUp");
    EXPECT_EQ(dialog.RankAchieved(), std::nullopt) << "no season";
    EXPECT_EQ(dialog.Reward(), std::nullopt);
    auto season = Season(clock->Now, false, {});
    // A copy of the first tier, so the threshold set next belongs to the second tier alone. The
    // copy is shallow: both tiers share the same ante and win reward objects, and changing one of
    // those would change it for both.
    auto second = std::make_shared<RankedPlayTierModel>(*season->Season->Tiers->front());
    second->TierThresholdReward = std::make_shared<Duvevoze::Zidavo::Common::RankedPlayThresholdReward>();
    second->TierThresholdReward->Threshold = std::make_shared<Duvevoze::Zidavo::Common::RankThresholdModel>();
    second->TierThresholdReward->Threshold->Wins = 10;
    season->Season->Tiers->push_back(second);
    season->Player->Rank = std::make_shared<Duvevoze::Zidavo::Common::RankedPlayRankModel>();
    // Exactly the threshold of 10, the boundary case: reaching the number is enough, it need not
    // be passed.
    season->Player->Rank->Wins = 10;
    manager->SetTestingData(season);
    EXPECT_EQ(dialog.RankAchieved(), "<sprite name=\"Rank_1_0\">achieved!");
    dialog.SetRewards(Amounts({Amount("ZizizevEdud", 5)}));
    EXPECT_EQ(dialog.Reward(), "You win 5" + Gems);
    // The third reward has the same key as the second but is neither shown nor added to it: the
    // text says 2 BonusRoll, not 11.
    dialog.SetRewards(Amounts({Amount("ZizizevEdud", 5), Amount("BonusRoll", 2), Amount("BonusRoll", 9)}));
    EXPECT_EQ(dialog.Reward(), "You win 5" + Gems + " + 2" + Rolls) << "the third is not named";
}

// The views bind the duel, its OK action and the rank-up's rewards by name;
// setting them through the binding does what the screens' own setters do.
// Without a player record the rank-up shows the default frame.
TEST_F(RankedScreensTest, TheDuelItsOkActionAndTheRankUpsRewardsAreBoundByName) {
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    // A plain string takes the place of a sprite, so the frame that the rank-up returns can be
    // compared by value.
    images._defaultVanityFrameSprite = Engine::Value(std::string("default frame"));
    Step(1);
    CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<ScreensUser>());
    auto& details = Screen<DiceDuelDetailsViewModel>("DiceDuelDetails");
    const Engine::TypeInfo& type = DiceDuelDetailsViewModel::StaticType();
    const auto* game = type.FindProperty("Game");
    const auto* ok = type.FindProperty("OnOkCallback");
    // These stop the test instead of letting it go on, because both pointers are dereferenced
    // below.
    ASSERT_NE(game, nullptr);
    ASSERT_NE(ok, nullptr);
    const auto duel = Duel(RankedScreensMe, 99);
    game->Set(details, Engine::Value::BoxShared(duel));
    EXPECT_EQ(details.GetGame(), duel);
    EXPECT_EQ(details.WinnerReward(), "Winner receives 3" + Rolls);
    EXPECT_EQ(game->Get(details).TryAs<std::shared_ptr<Game>>().value_or(nullptr), duel);
    // An empty action reads back as a null value, not as a boxed empty function, so a binding can
    // tell whether there is one.
    EXPECT_TRUE(ok->Get(details).IsNull()) << "no action yet";
    int opened = 0;
    ok->Set(details, Engine::Value::Box(std::function<void()>([&] { ++opened; })));
    EXPECT_FALSE(ok->Get(details).IsNull());
    details.OnOk();
    EXPECT_EQ(opened, 1);

    auto& rankUp = Screen<VizaDidavRankUpViewModel>("RankUp");
    const auto* rewards = VizaDidavRankUpViewModel::StaticType().FindProperty("Rewards");
    const auto* frame = VizaDidavRankUpViewModel::StaticType().FindProperty("PlayerVanityFrame");
    ASSERT_NE(rewards, nullptr);
    ASSERT_NE(frame, nullptr);
    rewards->Set(rankUp, Engine::Value::BoxShared(Amounts({Amount("ZizizevEdud", 5)})));
    EXPECT_EQ(rankUp.Reward(), "You win 5" + Gems);
    EXPECT_EQ(rewards->Get(rankUp).TryAs<VizaDidavRankUpViewModel::Rewards>().value_or(nullptr), rankUp.GetRewards());
    // This test gives the manager no season, which is why there is no player record to take a
    // frame from.
    EXPECT_EQ(frame->Get(rankUp), Engine::Value(std::string("default frame"))) << "no player record: the default frame";
    CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
}

TEST_F(RankedScreensTest, TheToastReadsTheScoresAndNamesTheWinner) {
    auto summary = std::make_shared<GameInfoDto>();
    summary->Status = Duvevoze::Common::GameStatus::Won;
    summary->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
    summary->Player1->UserId = RankedScreensMe;
    summary->Player1->Name = "Me";
    summary->Player1->Score = 250;
    summary->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
    summary->Player2->UserId = 99;
    summary->Player2->Name = "Rival<b>";
    summary->Player2->Score = 198;
    // The winner's name holds a tag as well, so the toast must escape it like the screens do:
    // "Rival<b>" becomes "Rival<noparse><</noparse>b>".
    summary->OpponentName = "Rival<b>";
    summary->WinningPlayerId = 99;
    summary->PlayerCreatedRankedPlayAnteRewards = std::make_shared<RankedPlayAnteRewardData>();
    // The quantity of this reward is the toast's PrizeCount, 4.
    summary->PlayerCreatedRankedPlayAnteRewards->WinRewards = Amounts({Amount("ZizizevEdud", 4)});
    const RankedGameOverToast toast(summary);
    EXPECT_EQ(toast.Type(), Zidavo::Client::ToastType::RankedGameOver);
    EXPECT_EQ(toast.Description, "250-198");
    EXPECT_EQ(toast.PrizeCount, 4);
    EXPECT_EQ(toast.Name, "Duel: Rival<noparse><</noparse>b> wins!");
    // The winning id is still 99, so this shows that a tied status takes precedence over it. A
    // second toast is built from the changed summary to read the new text.
    summary->Status = Duvevoze::Common::GameStatus::Tied;
    EXPECT_EQ(RankedGameOverToast(summary).Name, "You tied!");
}

}  // namespace ranked_screens
}  // namespace CompetitionTests
