// The award cell's texts and claim, the day's goal cards and the daily cell,
// and the toast banner's commands.
#include <gtest/gtest.h>

#include "core/events/DomainEvents.h"
#include "engine/ui/PointerEvents.h"
#include "progress/MazeIconPorts.h"
#include "progress/menu/AwardsCellViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "progress/menu/AwardsSectionViewModel.h"
#include "ui/framework/commands/ClaimXPEvent.h"
#include "ui/framework/commands/GestureBindings.h"
#include "progress/menu/AwardsHeaderViewModel.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "vanity/themes/ActiveColorDatabase.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "progress/menu/DailyGoalTappedEvent.h"
#include "progress/toasts/AchievementToast.h"
#include "tests/progress/AwardsManagerFixture.h"
#include "tests/progress/PlaceholderImages.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace ProgressTests {
namespace {

using Duvevoze::Common::AchievementReward;
using Duvevoze::Common::TimeSpan;
using Zidavo::Client::AwardsCellViewModel;
using Zidavo::Client::AwardsMenuViewModel;

// Replaces any rewards the record had with this one and returns the same record, so that calls can
// be nested around Make. A quantity of std::nullopt leaves the reward without one, which is a case
// of its own for the reward text.
Record WithReward(Record a, std::optional<int> quantity, const std::string& key) {
    auto reward = std::make_shared<AchievementReward>();
    reward->SetQuantity(quantity);
    reward->SetCommodityKey(key);
    a->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<AchievementReward>>();
    a->AchievementRewards->push_back(reward);
    return a;
}

class AwardCellTest : public AwardsManagerTest {
protected:
    // Makes a new object and cell on each call and runs no frame, so what a test reads right after
    // comes from the binding alone. A null achievement is allowed and gives a cell with nothing to
    // show.
    AwardsCellViewModel& Cell(Record a) {
        auto& cell = world->CreateObject("Cell").AddComponent<AwardsCellViewModel>();
        cell.SetAchievement(std::move(a));
        return cell;
    }
    // The world's palette of these entries.
    void Palette(std::vector<Zidavo::Client::ColorDatabaseEntry> entries) {
        using Zidavo::Client::ActiveColorDatabase;
        // Stored under the name the palette type itself declares, in a shared box. A test that
        // also wants the default colours must read them before calling this.
        world->GetResources().SetAsset(ActiveColorDatabase::ResourceName,
                                       Engine::Value::BoxShared(std::make_shared<ActiveColorDatabase>(
                                           std::make_shared<Zidavo::Client::ColorDatabase>(std::move(entries)))));
    }
    // The shared pictures, each a placeholder named after its slot.
    void Images() {
        AddPlaceholderImages(*world);
        // Lets a frame pass with the pictures in place before a test asks a cell for one.
        Step();
    }
    static std::string Name(const Engine::Value& sprite) { return SpriteName(sprite); }
};

TEST_F(AwardCellTest, TheIconFollowsTheGroupAndTheClaimAndTheRewardIconTheFirstReward) {
    Images();
    const std::string threeKind = R"({"AchievementGroup":9})";
    // Group 9 picks the three-of-a-kind picture; the same group on a completed record picks the
    // claimed variant, and a daily scope overrides the group altogether.
    EXPECT_EQ(Name(Cell(Make({.Id = 1, .Metadata = threeKind})).AchievementImage()), "_threeOfKindAchievementSprite");
    EXPECT_EQ(Name(Cell(Make({.Id = 2, .Status = AchievementStatus::Complete, .Metadata = threeKind})).AchievementImage()),
              "_claimedThreeOfKindAchievementSprite");
    EXPECT_EQ(Name(Cell(Make({.Id = 3, .Scope = Duvevoze::Common::AchievementScope::Daily, .Metadata = threeKind}))
                       .AchievementImage()),
              "_dailyGoalAchievementSprite")
        << "a daily goal by its scope";
    EXPECT_EQ(Name(Cell(Make({.Id = 4})).AchievementImage()), "none") << "no group known";
    EXPECT_EQ(Name(Cell(nullptr).AchievementImage()), "none");

    EXPECT_EQ(Name(Cell(WithReward(Make({.Id = 5}), 500, "BonusRoll")).CommoditySprite()), "_bonusRollsImageDarkSprite");
    EXPECT_EQ(Name(Cell(WithReward(Make({.Id = 6}), 2, "Maze.Currency")).CommoditySprite()), "none")
        << "the maze's currency has no icon in this client";
    EXPECT_EQ(Name(Cell(Make({.Id = 7})).CommoditySprite()), "none");
    // By name, as the views bind them.
    auto& cell = Cell(Make({.Id = 8, .Status = AchievementStatus::ReadyForCompletion, .ValidTo = clock->Now + TimeSpan::FromHours(2)}));
    // The views reach these members through the type's property table, so a property renamed or
    // left out there would break a view without breaking the build.
    const auto& type = cell.GetType();
    EXPECT_EQ(type.FindProperty("Status")->Get(cell).As<int>(), 1);
    // rfind with position 0 matches at the very start or not at all, so this checks the prefix and
    // leaves the time itself open.
    EXPECT_EQ(type.FindProperty("EndTimerText")->Get(cell).As<std::string>().rfind("Ends in: ", 0), 0u);
    EXPECT_TRUE(type.FindProperty("AchievementImage") && type.FindProperty("CommoditySprite"));
}

// The maze's art loads on demand: the cell asks once, shows no icon meanwhile
// and announces the maze coin's icon when it arrives; art already at hand
// answers within the read.
TEST_F(AwardCellTest, TheMazeCoinIconIsAskedForOnceAndAnnouncedWhenItArrives) {
    // Plays an art source that is still loading: it keeps the callbacks without answering, so the
    // test decides when the art arrives. With atHand set it answers before the call returns.
    struct MazeArt final : Zidavo::Client::IProgressMazeIcon {
        std::vector<std::function<void(const Engine::Value&)>> asked;
        bool atHand = false;
        void GetMazePervasiveAssets(std::function<void(const Engine::Value&)> answer) override {
            if (atHand) return answer(Engine::Value::From(Zidavo::Client::PlaceholderSprite("MazeCoin")));
            asked.push_back(std::move(answer));
        }
    };
    const auto art = std::make_shared<MazeArt>();
    // Registered before the cell first reads its icon, because that read is what asks for the art.
    CommonServiceFactory::Register<Zidavo::Client::IProgressMazeIcon>(art);
    auto& cell = Cell(WithReward(Make({.Id = 1}), 2, "Maze.Currency"));
    int announced = 0;
    const auto listening = cell.ListenOnPropertyChanged([&announced](KivoGUI::PropertyName name, const Engine::Value&) {
        // The name is optional, and a notice without one is not counted.
        if (name && *name == "CommoditySprite") ++announced;
    });
    EXPECT_EQ(Name(cell.CommoditySprite()), "none") << "while the art loads";
    EXPECT_EQ(Name(cell.CommoditySprite()), "none");
    ASSERT_EQ(art->asked.size(), 1u) << "asked once";
    // Runs the kept callback by hand, as the loader would on arrival. The cell must then announce
    // the icon by itself, since a view that has read "none" has no other reason to read again.
    art->asked.front()(Engine::Value::From(Zidavo::Client::PlaceholderSprite("MazeCoin")));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Name(cell.CommoditySprite()), "MazeCoin");
    EXPECT_EQ(art->asked.size(), 1u);

    art->atHand = true;
    // A new cell is needed here: the first one already has its icon and would not ask again.
    auto& second = Cell(WithReward(Make({.Id = 2}), 2, "Maze.Currency"));
    EXPECT_EQ(Name(second.CommoditySprite()), "MazeCoin") << "art at hand answers within the read";
    CommonServiceFactory::Unregister<Zidavo::Client::IProgressMazeIcon>();
}

// The countdown refreshes while the awards menu the cell sits in is visible;
// another visible menu, or a hidden own one, leaves it alone.
TEST_F(AwardCellTest, TheCountdownFollowsTheVisibilityOfTheMenuItSitsIn) {
    // Stays loaded and visible through all the cases, so a cell that followed any visible menu
    // instead of its own would refresh in the first two cases and fail them.
    auto& registered = world->CreateObject("RegisteredMenu").AddComponent<AwardsMenuViewModel>();
    registered.OnLoaded();
    registered.SetIsVisible(true);
    auto& own = world->CreateObject("OwnMenu").AddComponent<AwardsMenuViewModel>();
    struct Case {
        const char* name;
        bool underOwnMenu;
        bool ownVisible;
        bool refreshed;
    };
    // In the first case both menus are visible and the cell sits in neither, so it must stay
    // still. The second and third differ in the visibility of the cell's own menu alone.
    for (const Case& c : {Case{"in no menu, another menu visible", false, true, false},
                          Case{"in its own menu, hidden", true, false, false},
                          Case{"in its own menu, visible", true, true, true}}) {
        SCOPED_TRACE(c.name);
        own.SetIsVisible(c.ownVisible);
        // With a null parent the object is placed under neither menu.
        auto& object = world->CreateObject("TimedCell", c.underOwnMenu ? &own.GetGameObject() : nullptr);
        auto& cell = object.AddComponent<AwardsCellViewModel>();
        Step(1);
        cell.SetAchievement(Make({.Id = 1, .ValidTo = clock->Now + TimeSpan::FromHours(2)}));
        int refreshes = 0;
        // Listening starts after the achievement is set, so notices from the binding itself are
        // not counted as refreshes.
        const auto listening = cell.ListenOnPropertyChanged([&refreshes](KivoGUI::PropertyName name, const Engine::Value&) {
            if (name && *name == "EndTimerText") ++refreshes;
        });
        // Each step is an eighth of a second, so 24 of them give the countdown several seconds in
        // which to change.
        Step(24);  // three seconds
        EXPECT_EQ(refreshes > 0, c.refreshed) << refreshes;
        // The cell goes away, with a frame to finish, before the next case changes the menu's
        // visibility.
        object.Destroy();
        Step(1);
    }
}

TEST_F(AwardCellTest, TheProgressCounterTakesThePalettesColour) {
    // Read while there is no palette, so the counter takes its built-in colour. The palette is set
    // after this cell's check and before the next cell is made.
    auto& plain = Cell(Make({.Id = 1, .ShowProgress = true, .Progress = 3, .Quantity = 10, .Title = "Win"}));
    EXPECT_NE(plain.AchievementTitleText().find("<#149841FF>(3/10)"), std::string::npos) << plain.AchievementTitleText();
    // The two entries have different colours on purpose: red must appear in the award cell's
    // title, and blue in the menu and the daily cell, so a mix-up of the entries would show.
    Palette({{"BVThemeColorProgressEmbeddedOnTitle", Engine::Color{1, 0, 0, 1}}, {"BVThemeColorXpQuantity", Engine::Color{0, 0, 1, 1}}});
    auto& themed = Cell(Make({.Id = 2, .ShowProgress = true, .Progress = 3, .Quantity = 10, .Title = "Win"}));
    EXPECT_NE(themed.AchievementTitleText().find("<#FF0000FF>(3/10)"), std::string::npos) << themed.AchievementTitleText();

    // The screen's XP colour and the daily cell's counter come from the palette's XP entry.
    auto& menu = world->CreateObject("Menu").AddComponent<AwardsMenuViewModel>();
    // The menu's colour is checked after its first frame, not straight after it is made.
    Step();
    EXPECT_EQ(menu.XpTextColor(), (Engine::Color{0, 0, 1, 1}));
    auto& daily = world->CreateObject("Daily").AddComponent<Zidavo::Client::DailyAwardCellViewModel>();
    daily.SetAward(Make({.Id = 3, .ShowProgress = true, .Progress = 1, .Quantity = 2, .Title = "Go"}));
    EXPECT_NE(daily.Title().find("<#0000FFFF>(1/2)"), std::string::npos) << daily.Title();
}

// The header's pictures before the vanity items have loaded: the signed-in
// user's default avatar (no picture of their own) and the default frame.
TEST_F(AwardCellTest, TheHeaderShowsTheDefaultAvatarOfTheUserAndTheDefaultFrameUntilTheEquippedOneLoads) {
    Images();
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 15;
    user->Name = "Ann";
    // The user service is one shared instance, so the test logs the user out again at its end;
    // otherwise later tests would start signed in.
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    // Signed in is not enough: the set-up waits until the player may play.
    bool ready = false;
    // A static hook that holds a reference to the local flag. It is reset below while the flag
    // still exists, since a later header would otherwise call it with a dangling reference.
    Zidavo::Client::AwardsHeaderViewModel::SetReadyToPlayTest([&ready] { return ready; });
    auto& header = world->CreateObject("Header").AddComponent<Zidavo::Client::AwardsHeaderViewModel>();
    Step(2);
    EXPECT_EQ(Name(header.PlayerProfilePicture()), "none") << "before readiness to play";
    ready = true;
    // Nothing but the flag has changed since the last check, so the pictures that now appear are
    // owed to the readiness and not to the sign-in.
    Step(2);
    Zidavo::Client::AwardsHeaderViewModel::SetReadyToPlayTest({});
    // The index is the user id wrapped round the number of avatars: 15 modulo 12 is 3.
    EXPECT_EQ(Name(header.PlayerProfilePicture()), "_defaultProfilePictureSprite[3]") << "15 of twelve avatars";
    EXPECT_EQ(Name(header.PlayerProfileFrame()), "_defaultVanityFrameSprite");
    // The badge's index is left open; its slot name alone is checked.
    EXPECT_EQ(Name(header.RankBadge()).rfind("_levelBadgesIconsSprite[", 0), 0u) << Name(header.RankBadge());
    EXPECT_EQ(header.GetType().FindProperty("PlayerProfileFrame")->Get(header).IsNull(), false);
    Duvevoze::Client::Services::UserService::Instance().Logout();
}

TEST_F(AwardCellTest, TheDailyCellShowsTheDailyAwardIcon) {
    Images();
    auto& daily = world->CreateObject("Daily").AddComponent<Zidavo::Client::DailyAwardCellViewModel>();
    // The pictures are already loaded, so "none" here comes from the missing award and not from a
    // missing asset.
    EXPECT_EQ(Name(daily.Image()), "none");
    daily.SetAward(Make({.Id = 3}));
    EXPECT_EQ(Name(daily.Image()), "_dailyAwardCellIconSprite");
}

TEST_F(AwardCellTest, TheTitleCarriesTheProgressUntilComplete) {
    auto& inProgress = Cell(Make({.Id = 1, .ShowProgress = true, .Progress = 3, .Quantity = 10, .Title = "Win"}));
    EXPECT_NE(inProgress.AchievementTitleText().find("Win"), std::string::npos);
    EXPECT_NE(inProgress.AchievementTitleText().find("(3/10)"), std::string::npos);
    // A title and counter joined with a space would still pass the two checks above, so the gap is
    // ruled out on its own.
    EXPECT_EQ(inProgress.AchievementTitleText().find("Win ("), std::string::npos);  // no space before the counter
    // Progress over quantity: 3 / 10 gives 0.3.
    EXPECT_FLOAT_EQ(inProgress.AchievementProgress(), 0.3f);
    auto& complete = Cell(Make({.Id = 2, .Status = AchievementStatus::Complete, .ShowProgress = true, .Progress = 10,
                                .Quantity = 10, .Title = "Win"}));
    EXPECT_EQ(complete.AchievementTitleText(), "Win");
    EXPECT_FALSE(complete.ShowProgress());
    // A completed award reports 0 and not 10 / 10 = 1, in step with ShowProgress() being false.
    EXPECT_EQ(complete.AchievementProgress(), 0.0f);
}

TEST_F(AwardCellTest, TheRewardTextFollowsTheFirstReward) {
    struct Case {
        std::optional<int> quantity;
        std::string key;
        std::string contains;
        bool bold;
    };
    // Quantities from a thousand up are shortened, so 1500 reads "1.5K" while 500 stays whole. The
    // "Stars" reward alone gets bold and coloured markup, and a missing quantity reads like 0.
    const Case cases[] = {
        {1500, "Stars", "1.5K", true},
        {500, "BonusRoll", "500", false},
        {0, "BonusRoll", "0", false},
        {std::nullopt, "BonusRoll", "0", false},
    };
    for (const auto& c : cases) {
        auto& cell = Cell(WithReward(Make({.Id = 1}), c.quantity, c.key));
        const std::string text = cell.CommodityRewardQuantity();
        EXPECT_NE(text.find(c.contains), std::string::npos) << text;
        EXPECT_EQ(text.find("<b>") != std::string::npos, c.bold) << text;
        // Without markup the text must equal the number exactly; with it the text must be longer
        // than the number.
        EXPECT_EQ(text != c.contains, c.bold) << text;  // coloured too
    }
    // An award with no reward at all also reads "0", not an empty text.
    EXPECT_EQ(Cell(Make({.Id = 2})).CommodityRewardQuantity(), "0");
}

TEST_F(AwardCellTest, AnEndInThePastShowsNoTimer) {
    // An end thirty seconds ago gives no text at all, and the timer is hidden with it.
    auto& ended = Cell(Make({.Id = 1, .ValidTo = clock->Now - TimeSpan::FromSeconds(30)}));
    EXPECT_FALSE(ended.EndTimerText());
    EXPECT_FALSE(ended.ShowTimer());
    auto& running = Cell(Make({.Id = 2, .ValidTo = clock->Now + TimeSpan::FromHours(2)}));
    ASSERT_TRUE(running.EndTimerText());
    // The end is set from the same clock the cell counts by, so the text can be compared in full.
    EXPECT_EQ(*running.EndTimerText(), "Ends in: 2h 00m 00s");
    // The time left alone, as the cell's countdown text builds on it.
    using Cells = Zidavo::Client::AwardsCellViewModel;
    // An end equal to the present already counts as over. The text starts at the largest unit in
    // use, and smaller units after it are padded to two digits: 3 minutes and 5 seconds read "3m
    // 05s", while 42 seconds alone read "42s".
    const struct {
        std::optional<Duvevoze::Common::DateTime> end;
        std::string left;
    } ends[] = {
        {std::nullopt, ""},
        {clock->Now, ""},
        {clock->Now - TimeSpan::FromSeconds(1), ""},
        {clock->Now + TimeSpan::FromSeconds(42), "42s"},
        {clock->Now + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(5), "3m 05s"},
    };
    for (const auto& e : ends) EXPECT_EQ(Cells::TimeUntilEnd(e.end), e.left);
}

TEST_F(AwardCellTest, TheProgressBarMayWriteBackAndNothingChanges) {
    auto& cell = Cell(Make({.Id = 3, .ShowProgress = true, .Progress = 3, .Quantity = 10}));
    const auto* property = cell.GetType().FindProperty("AchievementProgress");
    ASSERT_TRUE(property);
    // The bar's binding may write as well as read, so the property must accept a write even though
    // the cell ignores the value.
    ASSERT_TRUE(property->CanWrite());
    property->Set(cell, Engine::Value(0.9f));
    // Still 3 / 10 from the achievement; the 0.9 written above is dropped.
    EXPECT_FLOAT_EQ(cell.AchievementProgress(), 0.3f);
}

TEST_F(AwardCellTest, APlaceholderIsMarkedAndAReboundCellMayClaimAgain) {
    auto placeholder = std::make_shared<AchievementWithProgress>();
    // The mark belongs to this record object, so the cell is given the same pointer that was
    // marked.
    Zidavo::Client::AchievementWithProgressExtensions::SetIsDummy(placeholder, true);
    auto& cell = Cell(placeholder);
    EXPECT_TRUE(cell.IsDummyAchievement());
    EXPECT_FALSE(cell.ShowTimer());

    // Binding a real award to the same cell must clear what the placeholder left behind, as cells
    // are reused for other awards.
    cell.SetAchievement(Make({.Id = 7, .Status = AchievementStatus::ReadyForCompletion}));
    EXPECT_FALSE(cell.IsDummyAchievement());
    ASSERT_TRUE(cell.Claimable());
    cell.ClaimAward();
    // The claim closes the cell at once, before any answer from the server, and this is what keeps
    // a second tap from queueing the award again.
    EXPECT_FALSE(cell.Claimable());
    cell.ClaimAward();  // a second tap does nothing
    // Two taps, one entry in the queue.
    EXPECT_EQ(manager->RecordAchievementQueue().size(), 1u);
    // The same achievement refreshed keeps the mark; another one starts afresh.
    cell.SetAchievement(Make({.Id = 7, .Status = AchievementStatus::ReadyForCompletion}));
    EXPECT_FALSE(cell.Claimable());
    // The claim mark goes by id: a new record object with id 7 kept it, while id 8 has not been
    // claimed and opens the cell.
    cell.SetAchievement(Make({.Id = 8, .Status = AchievementStatus::ReadyForCompletion}));
    EXPECT_TRUE(cell.Claimable());
}

TEST_F(AwardCellTest, AClaimTheServerRefusesTwiceMayBeClaimedAgain) {
    // The manager is given its awards and manifest first, so that it knows award 1 before the
    // claim is made.
    AnswerAwards({Make({.Id = 1, .Status = AchievementStatus::ReadyForCompletion})}, 100);
    AnswerManifest({1}, "v1");
    const Record ready = Make({.Id = 1, .Status = AchievementStatus::ReadyForCompletion});
    auto& cell = Cell(ready);
    cell.ClaimAward();
    ASSERT_FALSE(cell.Claimable());
    // Sends the queued claim now, which puts a request on hold for the failures below to answer.
    manager->RecordQueuedAchievementCompletion({ready});
    // The first refusal leads to a second request, so the cell stays closed. The second refusal
    // ends the attempt and gives the claim back to the player; opening the cell earlier would
    // allow a claim while one is still under way.
    Fail<Duvevoze::Common::AchievementGetResponse>("me/achievements/complete");
    EXPECT_FALSE(cell.Claimable()) << "sent once more first";
    Fail<Duvevoze::Common::AchievementGetResponse>("me/achievements/complete");
    EXPECT_TRUE(cell.Claimable());
}

// A section's rows carry their claim button: a tap claims the award and
// sends the XP particles from the button's own position.
TEST_F(AwardCellTest, ARowsClaimButtonClaimsAndSendsTheXPFromWhereItSits) {
    using Zidavo::Client::Modules::UI::ClaimXPEvent;
    AnswerAwards({Make({.Id = 1, .Status = AchievementStatus::ReadyForCompletion})}, 100);
    AnswerManifest({1}, "v1");
    auto& section = world->CreateObject("Section").AddComponent<Zidavo::Client::AwardsSectionViewModel>();
    // The row is built under the section together with its button, unlike the bare cells of the
    // other tests, which are made without one.
    AwardsCellViewModel& cell = AwardsCellViewModel::CreateRow(section.GetGameObject());
    cell.SetAchievement(Make({.Id = 1, .Status = AchievementStatus::ReadyForCompletion}));
    ASSERT_TRUE(cell.Claimable());
    KivoGUI::ClaimTapBinding* button = cell.ClaimButton();
    ASSERT_NE(button, nullptr);
    // A position away from the origin, so that the event's Origin can be matched to the button and
    // not to a default of zero.
    button->GetGameObject().GetTransform().SetPosition({30.0f, 40.0f});
    std::vector<ClaimXPEvent> heard;
    auto listening = Duvevoze::Client::Services::DomainEvents::Subscribe<ClaimXPEvent>(
        [&heard](const ClaimXPEvent& e) { heard.push_back(e); });
    Step();  // the button finds its cell on its first frame

    // The tap throttle is static and shared by all bindings: a tap in an earlier test could
    // swallow this one. It is reset again at the end so that this tap does not do the same to a
    // later test.
    KivoGUI::TapBinding::ResetTapThrottle();
    Engine::UI::PointerEventData tap;
    button->OnPointerClick(tap);
    ASSERT_EQ(heard.size(), 1u);
    // The button's position has two coordinates; the third arrives as 0.
    EXPECT_EQ(heard[0].Origin, Engine::UI::Vec3(30.0f, 40.0f, 0.0f));
    EXPECT_FALSE(heard[0].EndPoint);
    // One click must do both jobs, the particles and the claim, so the event alone is not enough.
    EXPECT_TRUE(cell.HasClaimed()) << "the tap ran the cell's claim";
    EXPECT_FALSE(cell.Claimable());
    KivoGUI::TapBinding::ResetTapThrottle();
}

// Cards is static and works on plain lists, so this test needs no world, manager or clock.
TEST(DailyGoals, TheCardsAreTheFirstTwoGoalsThenPlaceholders) {
    using Zidavo::Client::AchievementWithProgressExtensions;
    using Zidavo::Client::DailyGoalsModuleViewModel;
    std::vector<Record> five;
    for (int id = 1; id <= 5; ++id) five.push_back(Make({.Id = id}));
    // The ids are those expected in slot order, and their number must equal the number of slots.
    struct Case {
        std::vector<Record> showable;
        int slots;
        std::vector<int> ids;  // 0: a placeholder
    };
    // At most two goals are shown however many there are: five goals in 3 slots give 1, 2 and a
    // placeholder. Fewer slots cut the goals as well, so 1 slot gives just the first and 0 slots
    // give an empty list.
    const Case cases[] = {{five, 3, {1, 2, 0}}, {{}, 3, {0, 0, 0}}, {five, 2, {1, 2}}, {{five[0]}, 3, {1, 0, 0}},
                          {five, 1, {1}}, {five, 0, {}}};
    for (const auto& c : cases) {
        std::vector<int> ids;
        for (const auto& card : DailyGoalsModuleViewModel::Cards(c.showable, c.slots))
            ids.push_back(AchievementWithProgressExtensions::GetIsDummy(card) ? 0 : card->Id());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(AwardCellTest, ADailyCellPastItsEndKeepsItsTimerText) {
    auto& cell = world->CreateObject("Daily").AddComponent<Zidavo::Client::DailyAwardCellViewModel>();
    // Ended ninety seconds ago. An award cell shows no timer for a past end, but the daily cell
    // keeps its text, so the two must not share that rule.
    cell.SetAward(Make({.Id = 1, .Scope = Duvevoze::Common::AchievementScope::Daily, .ValidTo = clock->Now - TimeSpan::FromSeconds(90)}));
    ASSERT_TRUE(cell.EndTimer());
    EXPECT_EQ(cell.EndTimer()->rfind("Ends in: ", 0), 0u);
}

TEST_F(AwardCellTest, ATappedGoalOpensItsDescriptionInTheTooltip) {
    // The module is made and stepped before the tap so that it is already listening. The cell
    // below is not one of its cards and is never handed to it, so the tap has to reach it as an
    // event.
    auto& module = world->CreateObject("Goals").AddComponent<Zidavo::Client::DailyGoalsModuleViewModel>();
    Step();
    auto& cell = Cell(Make({.Id = 3, .Title = "Goal"}));
    cell.Achievement()->SetDescription("Play <3> turns");
    cell.DailyGoalTapped();
    EXPECT_TRUE(module.TooltipVisible());
    // The "<" comes back as U+2039, a similar mark that cannot open a text tag. The literal is
    // split before the "3" because a hex escape takes as many hex digits as follow, and "\xB93"
    // would be read as one value.
    EXPECT_EQ(module.CurrentlyActiveDailyGoalDescription(), "Play \xE2\x80\xB9" "3> turns");
}

TEST_F(AwardCellTest, TheModulesCardsAreAwardCellsOfItsGoalsAndATapOnOneOpensItsTooltip) {
    auto& module = world->CreateObject("Goals").AddComponent<Zidavo::Client::DailyGoalsModuleViewModel>();
    Step();
    // The first goal alone gets a description, which is what the tooltip must show after the tap
    // on its card.
    auto first = Make({.Id = 21, .Metric = "m.roll", .Title = "Roll"});
    first->SetDescription("Roll five dice");
    const std::vector<Record> goals{first, Make({.Id = 22, .Metric = "m.score", .Title = "Score"}),
                                    Make({.Id = 23, .Metric = "m.win", .Title = "Win"})};
    // The module's forced refresh and any earlier one, answered alike.
    while (Held("me/achievements") > 0) AnswerAwards(goals, 0);
    while (Held("achievements/manifest") > 0) AnswerManifest({21, 22, 23}, "v1");
    // Gives the module frames in which to take in the answers and build its cards.
    Step(4);
    const auto cards = module.GoalCards();
    ASSERT_EQ(cards.size(), 3u) << "two goals and a placeholder in the three slots";
    // The cards keep the order of the goals in the answer; goal 23 is ready too but does not fill
    // the third slot, which stays a placeholder.
    EXPECT_EQ(cards[0]->Achievement()->Id(), 21);
    EXPECT_EQ(cards[1]->Achievement()->Id(), 22);
    EXPECT_TRUE(cards[2]->IsDummyAchievement());
    cards[0]->DailyGoalTapped();
    EXPECT_TRUE(module.TooltipVisible());
    EXPECT_EQ(module.CurrentlyActiveDailyGoalDescription(), "Roll five dice");
}

// Counts the commands that the tests check, so a command run twice shows as 2; a rematch is
// accepted and ignored.
class Commands final : public Zidavo::Client::IAchievementToastCommands {
public:
    int awards = 0, scratch = 0, events = 0;
    void OpenAwards() override { ++awards; }
    void Rematch(const std::shared_ptr<const Zidavo::Client::Toast>&) override {}
    void Scratch() override { ++scratch; }
    void EventsPage() override { ++events; }
};

class ToastBannerTest : public AwardsManagerTest {
protected:
    std::shared_ptr<Commands> commands = std::make_shared<Commands>();
    Zidavo::Client::ToasterManager* toaster = nullptr;
    // The base set-up comes first because the toaster is made in its world. The commands are
    // registered before any banner exists.
    void SetUp() override {
        AwardsManagerTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::IAchievementToastCommands>(commands);
        toaster = &world->CreateObject("Toaster").AddComponent<Zidavo::Client::ToasterManager>();
    }
    // Undoes the set-up in reverse: the commands are withdrawn before the base takes its own parts
    // down.
    void TearDown() override {
        CommonServiceFactory::Unregister<Zidavo::Client::IAchievementToastCommands>();
        AwardsManagerTest::TearDown();
    }
    // The toast is queued before the banner is made, so the banner finds a current toast from the
    // start. No frame is run, and the tests use the banner straight away.
    Zidavo::Client::AchievementToastViewModel& Show(std::shared_ptr<Zidavo::Client::Toast> toast) {
        toaster->Enqueue({toast});
        auto& banner = world->CreateObject("Banner").AddComponent<Zidavo::Client::AchievementToastViewModel>();
        return banner;
    }
};

TEST_F(ToastBannerTest, TheBannerShowsThePrizeAndEachCommandActsOnce) {
    auto achievement = WithReward(Make({.Id = 1, .Title = "Rolled"}), 2500, "BonusRoll");
    // The toast is given a plain pointer, so the local variable keeps the record alive for the
    // whole test.
    auto& banner = Show(std::make_shared<Zidavo::Client::AchievementToast>(achievement.get()));
    EXPECT_EQ(banner.PrizeCount(), "2.5K");
    banner.OnTapToast();
    // The first tap has already navigated, so this one must not open the awards a second time.
    banner.OnTapToast();
    EXPECT_EQ(commands->awards, 1);
}

TEST_F(ToastBannerTest, AScratcherToastIgnoresTheTapAndDismissAfterEventsPageDoesNothing) {
    auto& banner = Show(std::make_shared<Zidavo::Client::ScratcherV2Toast>(2));
    banner.OnTapToast();
    EXPECT_EQ(commands->awards, 0);
    // The ignored tap must not count as navigation either, or the events page asked for next would
    // be refused.
    EXPECT_FALSE(banner.HasNavigated());
    banner.EventsPage();
    EXPECT_EQ(commands->events, 1);
    // The events page has used up the banner's one action: neither the dismissal nor the scratch
    // may act now, and the toast stays the current one in the toaster.
    banner.Dismiss();
    banner.Scratch();
    EXPECT_EQ(commands->scratch, 0);
    EXPECT_TRUE(toaster->CurrentToast() != nullptr);
}

TEST_F(ToastBannerTest, TheFirstRewardOf250BonusRollsIsThePrize) {
    // The bonus rolls go in first and the stars are added behind them, so the prize must read 250
    // and not 10 or a sum. Being below a thousand, it is not shortened.
    auto achievement = WithReward(Make({.Id = 1}), 250, "BonusRoll");
    auto stars = std::make_shared<AchievementReward>();
    stars->SetQuantity(10);
    stars->SetCommodityKey("Stars");
    achievement->AchievementRewards->push_back(stars);
    auto& banner = Show(std::make_shared<Zidavo::Client::AchievementToast>(achievement.get()));
    EXPECT_EQ(banner.PrizeCount(), "250");
}

}  // namespace
}  // namespace ProgressTests
