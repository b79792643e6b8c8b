// The awards screen: its sections (order, claimable groups, the day's goals,
// the skipped groups), the rows a section shows, the state's bounds and its
// deep links, and the header's numbers.
#include <gtest/gtest.h>

#include "progress/menu/AwardSections.h"
#include "progress/menu/AwardsAid.h"
#include "games/lobby/MainMenuServices.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "core/events/DomainEvents.h"
#include "ui/framework/notify/PropertyNotifier.h"
#include "progress/menu/AwardsHeaderViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/menu/AwardsPageViewManager.h"
#include "tests/progress/AwardsManagerFixture.h"

namespace ProgressTests {
namespace {

using Zidavo::Client::AwardSections;
using Zidavo::Client::AwardsMenuViewModel;
using State = AwardsMenuViewModel::AwardMenuState;

std::string Group(int group) { return R"({"AchievementGroup":)" + std::to_string(group) + "}"; }

// Metric and title both come from the id. Distinct metrics keep the one-per-metric rule from
// merging records, and equal ids give equal titles, which the comparer test further down depends
// on.
Record InGroup(int id, int group, AchievementStatus status = AchievementStatus::Incomplete) {
    return Make({.Id = id, .Status = status, .Metric = "m" + std::to_string(id), .Metadata = Group(group), .Title = "A" + std::to_string(id)});
}

std::vector<std::vector<int>> Ids(const std::vector<AwardSections::Records>& sections) {
    std::vector<std::vector<int>> ids;
    for (const auto& section : sections) {
        // Added before its records are read, so a section without records still shows as an empty
        // list. The empty daily section would be invisible otherwise.
        ids.emplace_back();
        for (const auto& a : section) ids.back().push_back(a->Id());
    }
    return ids;
}

class AwardSectionsTest : public ::testing::Test {
protected:
    // Parsed metadata is cached and the tests reuse small ids, so a record could otherwise be read
    // with the group of an earlier one.
    void SetUp() override { Zidavo::Client::AchievementExtensions::ClearCaches(); }
    void TearDown() override { Zidavo::Client::AchievementExtensions::ClearCaches(); }
};

TEST_F(AwardSectionsTest, SectionsComeInTheirOrderAndAClaimableGroupKeepsShowableOrder) {
    struct Case {
        const char* what;
        AwardSections::Records showable;
        AwardSections::Records daily;
        std::vector<std::vector<int>> expected;
    };
    const Record daily = Make({.Id = 50, .Scope = Duvevoze::Common::AchievementScope::Daily});
    // Expected ids are listed section by section. In the first case group 22 leads, the daily list
    // follows, then group 9 because it holds a ready record, then group 3. Special events without
    // records make no section, whereas the daily one stands even when empty, which is why the
    // later cases begin with an empty list.
    const std::vector<Case> cases{
        {"special events, daily, the claimable three of a kind, then the rest",
         {InGroup(1, 3), InGroup(2, 9, AchievementStatus::ReadyForCompletion), InGroup(3, 22)},
         {daily},
         {{3}, {50}, {2}, {1}}},
        {"a ready one after two unready keeps the three in showable order",
         {InGroup(1, 9), InGroup(2, 9), InGroup(3, 9, AchievementStatus::ClientMarkedReadyForCompletion), InGroup(4, 3)},
         {},
         {{}, {1, 2, 3}, {4}}},
        {"the daily, vanity and unknown groups never make sections of their own; nor does no metadata",
         {InGroup(1, 1), InGroup(2, 14), InGroup(3, 15), InGroup(4, 17), Make({.Id = 5}), InGroup(6, 13)},
         {},
         {{}, {6}}},
        {"an empty daily section stands even with nothing else", {}, {}, {{}}},
        {"metadata that is no group record is left out, the rest stand",
         {Make({.Id = 1, .Metadata = "not json"}), Make({.Id = 2, .Metadata = R"({"AchievementGroup":"x"})"}), InGroup(3, 9)},
         {},
         {{}, {3}}},
    };
    for (const auto& c : cases) {
        // Ids repeat across the cases: each case's metadata is read afresh.
        Zidavo::Client::AchievementExtensions::ClearCaches();
        EXPECT_EQ(Ids(AwardSections::Build(c.showable, c.daily)), c.expected) << c.what;
    }
}

TEST_F(AwardSectionsTest, ACollapsedSectionShowsItsFirstRowAndEveryDailyOne) {
    const Record daily = Make({.Id = 9, .Scope = Duvevoze::Common::AchievementScope::Daily});
    // Collapsed, this leaves 1, the first row, and 9, which is daily; 2 is hidden. Expanding
    // brings 2 back without changing the order.
    const AwardSections::Records section{InGroup(1, 3), InGroup(2, 3), daily};
    EXPECT_EQ(Ids({AwardSections::VisibleRows(section, false)}), (std::vector<std::vector<int>>{{1, 9}}));
    EXPECT_EQ(Ids({AwardSections::VisibleRows(section, true)}), (std::vector<std::vector<int>>{{1, 2, 9}}));
}

TEST_F(AwardSectionsTest, TextFromOutsideCannotOpenATag) {
    // Each opening bracket becomes the look-alike character U+2039, three bytes in UTF-8, while
    // closing brackets stay as they are. The expected text is split into several literals because
    // b is a hex digit and would otherwise be read as part of the escape before it.
    EXPECT_EQ(Zidavo::Client::AwardsRichTextSafe("<b>Win</b>"), "\xE2\x80\xB9" "b>Win\xE2\x80\xB9/b>");
}

class AwardsMenuTest : public AwardsManagerTest {
protected:
    // Borrowed from the world; TearDown destroys its object.
    AwardsMenuViewModel* menu = nullptr;
    void SetUp() override {
        // The base comes first, since the menu is created in its world and works with its manager.
        AwardsManagerTest::SetUp();
        menu = &world->CreateObject("AwardsMenu").AddComponent<AwardsMenuViewModel>();
        menu->OnLoaded();
    }
    void TearDown() override {
        // The menu goes before the base tears down, so it is destroyed while the manager and the
        // registered services still exist.
        world->DestroyImmediate(menu->GetGameObject());
        AwardsManagerTest::TearDown();
    }
};

// The aid manager as the rewards page reads it: a count, and the refreshes asked for.
using Zidavo::Client::IAwardsAid;
using Zidavo::Client::INotifyPropertyChanged;
using Zidavo::Client::PropertyNotifier;

class CountedGifts final : public IAwardsAid {
public:
    int count = 0;
    int refreshes = 0;
    // Changing the count tells nobody; a test has to raise the notice itself, as it does below.
    PropertyNotifier notifier;
    int GiftCount() const override { return count; }
    void RefreshGiftList() override { ++refreshes; }
    INotifyPropertyChanged& Notifier() override { return notifier; }
};

TEST_F(AwardsMenuTest, TheGiftCountIsTheAidManagers) {
    EXPECT_FALSE(menu->HasGifts()) << "no aid manager: no gifts";
    EXPECT_EQ(menu->GiftCount(), "0");
    // The aid manager wakes after the menu: looked up on use.
    auto gifts = std::make_shared<CountedGifts>();
    Duvevoze::Common::CommonServiceFactory::Register<IAwardsAid>(gifts);
    // The first use after registering: the menu finds the aid manager now and asks it for one
    // refresh of the list.
    menu->ForceUpdate();
    EXPECT_EQ(gifts->refreshes, 1);
    std::vector<std::string> raised;
    // A notice may come without a name, which means that everything changed; those are not
    // collected here.
    auto listen = menu->ListenOnPropertyChanged([&](auto name, const Engine::Value&) {
        if (name) raised.push_back(std::string(*name));
    });
    // The shown text groups thousands with commas, so 1234 reads 1,234. Zero is in the table for
    // the other edge, where there are no gifts but still a number.
    for (const auto& [count, shown] : std::vector<std::pair<int, std::string>>{{0, "0"}, {1, "1"}, {1234, "1,234"}, {1000000, "1,000,000"}}) {
        gifts->count = count;
        raised.clear();
        gifts->notifier.RaisePropertyChanged("GiftCount");
        EXPECT_EQ(menu->HasGifts(), count > 0);
        EXPECT_EQ(menu->GiftCount(), shown);
        // A single notice from the aid manager becomes two from the menu, because both of its
        // properties depend on the count. They are raised for a count of 0 too, although nothing
        // has changed then.
        EXPECT_EQ(raised, (std::vector<std::string>{"HasGifts", "GiftCount"}));
    }
    Duvevoze::Common::CommonServiceFactory::Unregister<IAwardsAid>();
}

// The social network as the rewards page asks it: connected or not, and the
// connection's token-attached call held until the test gives it.
class HeldConnection final : public Zidavo::Client::IMenuSocialNetwork {
public:
    // Answers both questions below, so connected now and connected before are the same thing in
    // these tests.
    bool connected = false;
    int connects = 0;
    // Kept from the last connect call. The test runs it later, which leaves a gap between asking
    // to connect and having a token.
    std::function<void()> attached;
    PropertyNotifier notifier;
    bool IsConnected() const override { return connected; }
    bool HasConnected() const override { return connected; }
    std::optional<int> FriendCount() const override { return std::nullopt; }
    void ConnectCurrentAccount(std::function<void()> tokenAttached) override {
        ++connects;
        attached = std::move(tokenAttached);
    }
    INotifyPropertyChanged& Notifier() override { return notifier; }
};

TEST_F(AwardsMenuTest, TheRewardsPageAsksANotConnectedPlayerToConnectAndThenFetchesTheGifts) {
    auto gifts = std::make_shared<CountedGifts>();
    auto network = std::make_shared<HeldConnection>();
    Duvevoze::Common::CommonServiceFactory::Register<IAwardsAid>(gifts);
    Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::IMenuSocialNetwork>(network);
    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert); });

    // The connected player comes first: the page opens and no alert is raised, so the single alert
    // counted further down belongs to the second opening.
    network->connected = true;
    menu->OpenRewardsMenu();
    EXPECT_EQ(menu->MenuState(), State::Rewards);
    EXPECT_TRUE(alerts.empty()) << "a connected player is asked nothing";

    network->connected = false;
    menu->OpenRewardsMenu();
    ASSERT_EQ(alerts.size(), 1u);
    // A reference into the vector, valid as long as no further alert is pushed.
    const auto& ask = alerts.front();
    EXPECT_EQ(ask.Title, "Connect to Facebook");
    EXPECT_EQ(ask.Message, "Gifting is only available to Facebook connected users");
    EXPECT_EQ(ask.ActionLabel, "Connect");
    EXPECT_EQ(ask.DeclineLabel, "Later");
    EXPECT_TRUE(ask.IsConfirm);
    EXPECT_TRUE(ask.IsConfirmOnRight);
    ASSERT_TRUE(ask.OnAccept);
    // Accepting starts the connection and hands over the callback. The gifts wait for that
    // callback, as the account has no token yet.
    ask.OnAccept();
    ASSERT_EQ(network->connects, 1);
    EXPECT_EQ(gifts->refreshes, 0) << "nothing is fetched before the account has its token";

    // A notice without a name means that all properties changed, which makes the whole page read
    // its values again.
    bool raisedAll = false;
    auto listen = menu->ListenOnPropertyChanged([&](auto name, const Engine::Value&) { raisedAll |= !name; });
    // Set before the callback runs, so that the menu finds a connected player when it is called
    // back.
    network->connected = true;
    network->attached();
    EXPECT_EQ(gifts->refreshes, 1) << "the connected account's gifts are fetched";
    EXPECT_TRUE(raisedAll);
    EXPECT_EQ(menu->MenuState(), State::Rewards);
    Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::IMenuSocialNetwork>();
    Duvevoze::Common::CommonServiceFactory::Unregister<IAwardsAid>();
}

// Rewards is the last state and Varo the first. Stepping past either end stays put instead of
// wrapping round, and a number beyond the range, such as 9, lands on Rewards.
TEST_F(AwardsMenuTest, TheStateClampsAtBothEnds) {
    EXPECT_EQ(menu->MenuState(), State::Awards);
    menu->OpenRewardsMenu();
    menu->NextMenu();
    EXPECT_EQ(menu->MenuState(), State::Rewards);
    menu->OpenDiceMenu(false);
    menu->PrevMenu();
    EXPECT_EQ(menu->MenuState(), State::Varo);
    menu->SetMenuState(9);
    EXPECT_EQ(menu->MenuState(), State::Rewards);
}

TEST_F(AwardsMenuTest, DeepLinksMatchTheHostExactlyAndThePathInAnyCase) {
    struct Case {
        const char* host;
        const char* path;
        bool handled;
        State state;
    };
    // The rows pair matches with near misses: VanityDice is accepted in the path, but Game is
    // refused as a host. A known path under the wrong host or with an unknown ending is refused
    // too.
    const Case cases[] = {
        {"game", "/vanitydice", true, State::Varo},      {"game", "/VanityDice/Open", true, State::Varo},
        {"game", "/vanityframes", true, State::Frames},  {"game", "/vanityframe/open", true, State::Frames},
        {"store", "/aid/open", true, State::Rewards},    {"Game", "/vanitydice", false, State::Awards},
        {"game", "/vanitydice/closed", false, State::Awards}, {"store", "/vanitydice", false, State::Awards},
    };
    for (const auto& c : cases) {
        // Back to Awards before each link, so a refused link can be seen to leave the state alone
        // and an accepted one to change it.
        menu->SetMenuState(static_cast<int>(State::Awards));
        EXPECT_EQ(menu->HandleDeepLink(c.host, c.path), c.handled) << c.host << c.path;
        EXPECT_EQ(menu->MenuState(), c.state) << c.host << c.path;
    }
}

TEST_F(AwardsMenuTest, TheRebuildWaitsForTheAwardsThenBuildsTheSections) {
    // Asked for while both requests are still held, so the rebuild has to wait; the frames stepped
    // next must not make the list ready.
    menu->UpdateAwards();
    Step();
    EXPECT_FALSE(menu->AwardsListReady());
    AnswerAwards({InGroup(1, 3), InGroup(2, 9, AchievementStatus::ReadyForCompletion)});
    // This reply carries a version but no list, and it still ends the wait.
    AnswerManifest({}, "1");
    Step(4);
    ASSERT_TRUE(menu->AwardsListReady());
    // The empty daily section comes first, then group 9 ahead of group 3 because its record is
    // ready. The section view models match this list one for one, the empty section included.
    EXPECT_EQ(Ids(menu->SortedAchievementGroups()), (std::vector<std::vector<int>>{{}, {2}, {1}}));
    EXPECT_EQ(menu->Sections().size(), 3u);
}

TEST_F(AwardsMenuTest, TheBoundSectionsAndRowsAreMatchedByTheirTitles) {
    menu->UpdateAwards();
    AnswerAwards({InGroup(1, 3), InGroup(2, 3), InGroup(3, 9, AchievementStatus::ReadyForCompletion)});
    AnswerManifest({}, "1");
    Step(4);
    ASSERT_TRUE(menu->AwardsListReady());
    // Reads a property by its name, the way a binding does. An unknown name gives an empty value,
    // which then fails the type checks below. The cast is there because Get takes an object that
    // is not const.
    const auto read = [](const Engine::Reflected& vm, const char* name) {
        const Engine::PropertyInfo* property = vm.GetType().FindProperty(name);
        return property ? property->Get(const_cast<Engine::Reflected&>(vm)) : Engine::Value();
    };
    const auto sections = read(*menu, "SortedAchievementGroups").TryAs<std::vector<Engine::Value>>();
    ASSERT_TRUE(sections);
    // Element 0 is the empty daily section, 1 the ready group 9 with one record, and 2 group 3
    // with records 1 and 2.
    ASSERT_EQ(sections->size(), 3u);
    const auto sectionComparer = read(*menu, "SortedAchievementGroupsComparer").TryAs<KivoGUI::ElementComparer>();
    ASSERT_TRUE(sectionComparer);
    const auto rebuilt = Engine::Value::Box(menu->SortedAchievementGroups()[2]);  // a new list, the same section
    // Equality goes by content, so a rebuilt list counts as the same section. The hashes have to
    // agree as well, since equal items with different hashes would be missed in a hashed lookup.
    EXPECT_TRUE(sectionComparer->Equals((*sections)[2], rebuilt));
    EXPECT_EQ(sectionComparer->Hash((*sections)[2]), sectionComparer->Hash(rebuilt));
    EXPECT_FALSE(sectionComparer->Equals((*sections)[1], (*sections)[2])) << "counts differ";
    EXPECT_TRUE(sectionComparer->Equals((*sections)[0], Engine::Value::Box(AwardSections::Records{}))) << "two empty ones";
    // A value of another type is unequal; the comparer must not assume that it was given a
    // section.
    EXPECT_FALSE(sectionComparer->Equals((*sections)[0], Engine::Value(3)));

    ASSERT_FALSE(menu->Sections().empty());
    // The last section is group 3 with two records. It starts collapsed, so one row is bound and
    // the button offers to show the rest.
    const auto& section = *menu->Sections().back();
    const auto rows = read(section, "GroupAchievements").TryAs<std::vector<Engine::Value>>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u) << "collapsed: the first row";
    EXPECT_EQ(read(section, "ShowHide").TryAs<std::string>(), std::optional<std::string>("Show All"));
    const auto rowComparer = read(section, "GroupAchievementsComparer").TryAs<KivoGUI::ElementComparer>();
    ASSERT_TRUE(rowComparer);
    const auto shown = (*rows)[0].TryAs<Record>();
    ASSERT_TRUE(shown && *shown);
    // Made with the shown record's id but group 5: the title is the same while the object and its
    // group differ. The id 99 further down gives another title and so must not match.
    const auto same = Engine::Value::BoxShared(InGroup((*shown)->Id(), 5));
    EXPECT_TRUE(rowComparer->Equals((*rows)[0], same)) << "the same title in another record";
    EXPECT_EQ(rowComparer->Hash((*rows)[0]), rowComparer->Hash(same));
    EXPECT_FALSE(rowComparer->Equals((*rows)[0], Engine::Value::BoxShared(InGroup(99, 3))));
    // Bound as a plain int, so reading it as the enum type would not be the right check.
    EXPECT_EQ(read(*menu, "MenuState").TryAs<int>(), std::optional<int>(static_cast<int>(menu->MenuState())));
}

TEST_F(AwardsMenuTest, TheHeaderNamesTheXpTheNextLevelNeeds) {
    // The manifest is answered before the achievements here, the reverse of the tests above; the
    // order of the two replies does not matter.
    AnswerManifest({}, "1");
    // Level 7 reached, level 8 needs 500 XP of which 200 are gained.
    std::vector<Record> levels;
    for (int level = 1; level <= 8; ++level)
        levels.push_back(Make({.Id = 1000 + level, .Type = AchievementType::Level,
                               .Status = level <= 7 ? AchievementStatus::Complete : AchievementStatus::Incomplete,
                               .Metadata = R"({"Level":)" + std::to_string(level) + R"(,"AchievementGroup":16})",
                               .Progress = level <= 7 ? 0 : 200, .Quantity = level <= 7 ? 1 : 500}));
    AnswerAwards(levels, 200);
    Step(4);
    auto& header = world->CreateObject("Header").AddComponent<Zidavo::Client::AwardsHeaderViewModel>();
    EXPECT_EQ(header.Level(), 7);
    EXPECT_EQ(header.TotalXPToNextLevel(), 500);
    // What is still missing, not what has been gained: 500 - 200 = 300. The bar shows the gained
    // share, 200 / 500 = 0.4.
    EXPECT_EQ(header.CurrentXPToNextLevel(), 300);
    EXPECT_FLOAT_EQ(header.ProgressPercentage(), 0.4f);
    // The bar may write its value back; the header keeps computing its own.
    const auto* bar = header.GetType().FindProperty("ProgressPercentage");
    // The property has to be writable for a two-way binding, yet the written 0.9 must not stick:
    // the next read computes 0.4 again from the level record.
    ASSERT_TRUE(bar && bar->CanWrite());
    bar->Set(header, Engine::Value(0.9f));
    EXPECT_FLOAT_EQ(header.ProgressPercentage(), 0.4f);
    EXPECT_NE(header.XPToNextLevelInfo().find("300 XP"), std::string::npos);
    EXPECT_NE(header.XPToNextLevelInfo().find("level 8"), std::string::npos);
    EXPECT_EQ(header.ProfileFrameLevelText(), "0");
}

TEST_F(AwardsMenuTest, WithNoNextLevelTheHeaderNeedsNothing) {
    AnswerManifest({}, "1");
    // All three levels are complete, so there is no next one. The needed XP is then 0 and the
    // share must come out as 0 too, not as the result of dividing by 0. The text still names level
    // 4, one above the level reached.
    AnswerAwards(Levels(3, 3));
    Step(4);
    auto& header = world->CreateObject("Header").AddComponent<Zidavo::Client::AwardsHeaderViewModel>();
    EXPECT_EQ(header.TotalXPToNextLevel(), 0);
    EXPECT_EQ(header.CurrentXPToNextLevel(), 0);
    EXPECT_EQ(header.ProgressPercentage(), 0.0f);
    EXPECT_NE(header.XPToNextLevelInfo().find("level 4"), std::string::npos);
}

TEST_F(AwardsMenuTest, ThePageManagerGroupsEveryShowableAchievement) {
    auto& pages = world->CreateObject("Pages").AddComponent<Zidavo::Client::AwardsPageViewManager>();
    // Asking before anything has been grouped gives an empty list, so a caller needs no check of
    // its own.
    EXPECT_TRUE(pages.GetAwardsListOfType(Zidavo::Client::AchievementGroup::ThreeKind).empty());
    // Records 2 and 5 end up under unknown, 1 under group 9 and 3 under group 15, while 4 is filed
    // as daily because it comes in the second list. Unlike the sections of the screen, which leave
    // out the vanity and unknown groups, this grouping keeps them.
    pages.Group({InGroup(1, 9), Make({.Id = 2}), InGroup(3, 15), Make({.Id = 5, .Metadata = "not json"})},
                {Make({.Id = 4, .Scope = Duvevoze::Common::AchievementScope::Daily})});
    EXPECT_EQ(pages.GetAwardsListOfType(Zidavo::Client::AchievementGroup::ThreeKind).size(), 1u);
    EXPECT_EQ(pages.GetAwardsListOfType(Zidavo::Client::AchievementGroup::unknown).size(), 2u)
        << "no metadata and unreadable metadata both file under unknown";
    EXPECT_EQ(pages.GetAwardsListOfType(Zidavo::Client::AchievementGroup::VanityDice).size(), 1u);
    EXPECT_EQ(pages.GetAwardsListOfType(Zidavo::Client::AchievementGroup::DailyAchievement).size(), 1u);
    // Grouping is also what makes the list count as ready; no reply from the server was needed
    // here.
    EXPECT_TRUE(pages.AwardsListReady());
}

}  // namespace
}  // namespace ProgressTests
