// The recommended-buddies strip and its invite cells, over the suggested
// users manager: the match of the day once and first, then the friends
// without an account, then the promoted buddies, no other kind; nothing
// announced before the suggestions first come; the tooltip's states and its
// toggle; and the invite-sent popup's picture (a default one never released)
// and reward text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/images/StaticImages.h"
#include "engine/ui/RectTransform.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "social/buddies/BuddiesStrip.h"
#include "social/buddies/InviteCells.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "tests/games/GamesOnlineFixture.h"
#include "ui/widgets/feedback/ToolTipViewModel.h"
#include "vanity/AvatarViewModel.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::SuggestedUser;
using Duvevoze::Zidavo::Common::SuggestedUsersResponse;
using Duvevoze::Zidavo::Common::SuggestedUserType;
using Zidavo::Client::BuddiesViewModel;
using Zidavo::Client::InviteCellViewModel;
using Zidavo::Client::InviteSentViewModel;
using Zidavo::Client::SuggestedUsersManager;
using Zidavo::Client::LocalDtos::SuggestedUsersCacheClock;

// The two names differ in case and spacing, "player31" against "Player 31", so a check can tell
// which of them a view shows.
std::shared_ptr<SuggestedUser> Suggested(int id, SuggestedUserType type) {
    auto user = std::make_shared<SuggestedUser>();
    user->Id = id;
    user->Name = "player" + std::to_string(id);
    user->DisplayName = "Player " + std::to_string(id);
    user->Type = type;
    return user;
}

// Fills the list the response creates for itself and keeps the users in the order given, which the
// ordering test relies on.
std::shared_ptr<SuggestedUsersResponse> Reply(std::vector<std::shared_ptr<SuggestedUser>> users) {
    auto reply = std::make_shared<SuggestedUsersResponse>();
    reply->SuggestedUsers->assign(users.begin(), users.end());
    return reply;
}

std::vector<int> Ids(const std::vector<BuddiesViewModel::User>& users) {
    std::vector<int> ids;
    for (const auto& user : users) ids.push_back(user->Id);
    return ids;
}

// The manager, the strip and its tooltip live in one world. Tests hand replies straight to the
// manager, then read the strip's list or the property names it raised.
class BuddiesStrip : public GamesTests::GamesOnlineTest {
protected:
    // A fixed time for the suggestions' cache, so no test depends on the day it runs.
    DateTime now = DateTime(2026, 12, 29, 12, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    SuggestedUsersManager* users = nullptr;
    BuddiesViewModel* strip = nullptr;
    KivoGUI::ToolTipViewModel* tooltip = nullptr;
    // Every property name the strip announces, in order, with "*" for an announcement that names
    // none.
    std::vector<std::string> raised;
    Engine::Subscription onRaised;

    void SetUp() override {
        GamesOnlineTest::SetUp();
        // The source reads the fixture's field at each call, so changing now would move the
        // cache's clock.
        SuggestedUsersCacheClock::SetSource([this] { return now; });
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) { return games.Handle(request); });
        users = &world.CreateObject("SuggestedUsers").AddComponent<SuggestedUsersManager>();
        auto& object = world.CreateObject("BuddiesStrip");
        object.AddComponent<Engine::UI::RectTransform>();
        strip = &object.AddComponent<BuddiesViewModel>();
        // The tooltip is a child of the strip's object, and the strip's show and toggle calls act
        // on it.
        auto& tip = world.CreateObject("ToolTip", &object);
        tip.AddComponent<Engine::UI::RectTransform>();
        tooltip = &tip.AddComponent<KivoGUI::ToolTipViewModel>();
        // Subscribed before the first step, so anything announced in the strip's first frame is
        // recorded too.
        onRaised = strip->ListenOnPropertyChanged([this](auto name, const Engine::Value&) {
            raised.push_back(name ? std::string(*name) : std::string("*"));
        });
        world.Step(0.02f);
    }
    void TearDown() override {
        onRaised = {};
        // The source is static and its function points at this fixture; left in place, the next
        // reader of the clock would call into a destroyed object.
        SuggestedUsersCacheClock::SetSource(nullptr);
        GamesOnlineTest::TearDown();
    }
    // The cell is made a child of the strip, as its ShowTooltip has to reach the strip above it.
    // The returned reference belongs to the world and lasts as long as the cell's object.
    InviteCellViewModel& Cell(const std::shared_ptr<SuggestedUser>& user) {
        auto& object = world.CreateObject("InviteCell", &strip->GetGameObject());
        object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 80});
        auto& cell = object.AddComponent<InviteCellViewModel>();
        cell.SetData(Engine::Value::BoxShared(user));
        return cell;
    }
};

TEST_F(BuddiesStrip, TheMatchOfTheDayOnceAndFirstThenFriendsWithoutAccountsThenPromoted) {
    const auto motd = Suggested(1, SuggestedUserType::MatchOfTheDay);
    const auto earlierMotd = Suggested(2, SuggestedUserType::MatchOfTheDay);
    // The reply mixes the kinds on purpose. Of the two matches of the day the later one, 1, wins
    // and 2 is dropped. Within a group the reply's order holds: 20 before 21, 10 before 11. Users
    // 3 to 6 are of other kinds and don't appear.
    users->HandleReceivedSuggestedUsers(
        nullptr,
        Reply({Suggested(10, SuggestedUserType::PromotedBuddy), Suggested(3, SuggestedUserType::Buddy), earlierMotd,
               Suggested(20, SuggestedUserType::FacebookFriendsWithoutAccounts), Suggested(4, SuggestedUserType::Bot),
               Suggested(5, SuggestedUserType::Facebook), Suggested(11, SuggestedUserType::PromotedBuddy), motd,
               Suggested(21, SuggestedUserType::FacebookFriendsWithoutAccounts), Suggested(6, SuggestedUserType::RandomBots)}),
        nullptr);
    // Compares pointers: the manager must hold the very user from the reply, not an equal one.
    ASSERT_EQ(users->MatchOfTheDayUser(), motd);
    EXPECT_EQ(Ids(strip->RecommendedBuddies()), (std::vector<int>{1, 20, 21, 10, 11}));
}

TEST_F(BuddiesStrip, NothingIsAnnouncedBeforeTheSuggestionsFirstComeThenEveryChange) {
    // Ten idle frames give the strip time to announce an empty list, which it must not do.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_TRUE(std::find(raised.begin(), raised.end(), "RecommendedBuddies") == raised.end());
    users->HandleReceivedSuggestedUsers(nullptr, Reply({Suggested(10, SuggestedUserType::PromotedBuddy)}), nullptr);
    world.Step(0.02f);
    users->HandleReceivedSuggestedUsers(
        nullptr, Reply({Suggested(10, SuggestedUserType::PromotedBuddy), Suggested(20, SuggestedUserType::FacebookFriendsWithoutAccounts)}),
        nullptr);
    // The count covers the whole test, idle frames and both replies together. A nameless
    // announcement is stored as "*" and is not counted here.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "RecommendedBuddies"), 1);
    EXPECT_EQ(Ids(strip->RecommendedBuddies()), (std::vector<int>{20, 10}));
}

TEST_F(BuddiesStrip, EachKindOfSuggestionHasItsTooltipStateAndTheOthersHideIt) {
    // An empty state means the kind has no tooltip; such a cell hides the strip's tooltip instead
    // of choosing a page of it.
    const struct Case {
        SuggestedUserType type;
        std::optional<int> state;
    } cases[] = {{SuggestedUserType::PromotedBuddy, 0},
                 {SuggestedUserType::MatchOfTheDay, 1},
                 {SuggestedUserType::FacebookFriendsWithoutAccounts, 2},
                 {SuggestedUserType::Buddy, std::nullopt},
                 {SuggestedUserType::Bot, std::nullopt},
                 {SuggestedUserType::Facebook, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Cell(Suggested(1, c.type)).TooltipState(), c.state) << static_cast<int>(c.type);

    auto& promoted = Cell(Suggested(10, SuggestedUserType::PromotedBuddy));
    promoted.ShowTooltip();
    EXPECT_TRUE(strip->IsTooltipVisible());
    EXPECT_EQ(tooltip->CurrentState(), 0);
    // The strip has one tooltip for its cells, so another kind's tap changes the state of the same
    // object from 0 to 2. The tap also flips the visible tooltip off, and the toggle below brings
    // it back for the next check.
    auto& friendCell = Cell(Suggested(20, SuggestedUserType::FacebookFriendsWithoutAccounts));
    friendCell.ShowTooltip();
    EXPECT_EQ(tooltip->CurrentState(), 2);

    // A tap on a plain buddy hides the tooltip, and while hidden never brings it up.
    strip->ToggleTooltip();
    ASSERT_TRUE(strip->IsTooltipVisible());
    auto& buddy = Cell(Suggested(3, SuggestedUserType::Buddy));
    buddy.ShowTooltip();
    EXPECT_FALSE(strip->IsTooltipVisible());
    // The second tap tells hiding from toggling: a toggle would show the tooltip again here.
    buddy.ShowTooltip();
    EXPECT_FALSE(strip->IsTooltipVisible());
}

TEST_F(BuddiesStrip, ACellOfAnythingButASuggestionHidesItselfAndNamesAreShownAsTyped) {
    auto& object = world.CreateObject("InviteCell", &strip->GetGameObject());
    object.AddComponent<Engine::UI::RectTransform>();
    auto& cell = object.AddComponent<InviteCellViewModel>();
    // A value of the wrong type must be taken without failing: the cell turns its own object off
    // and its name reads as empty.
    cell.SetData(Engine::Value(std::string("not a user")));
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(cell.PlayerName(), "");

    auto user = Suggested(7, SuggestedUserType::PromotedBuddy);
    user->DisplayName = "<color=red>Eve";
    // The opening bracket alone is wrapped, which is enough to stop the colour tag, and the rest
    // of the name stays as typed.
    EXPECT_EQ(Cell(user).PlayerName(), "<noparse><</noparse>color=red>Eve");
}

TEST_F(BuddiesStrip, TheCellsAvatarShowsTheSuggestedUserAsAPlayer) {
    auto& object = world.CreateObject("InviteCell", &strip->GetGameObject());
    object.AddComponent<Engine::UI::RectTransform>();
    auto& avatarObject = world.CreateObject("Avatar", &object);
    avatarObject.AddComponent<Engine::UI::RectTransform>();
    auto& avatar = avatarObject.AddComponent<Zidavo::Client::AvatarViewModel>();
    // Starts switched off, so the later check proves that giving the cell a user is what turns the
    // avatar on.
    avatarObject.SetActive(false);
    // Added after the avatar, so the child is already there when the cell looks for it.
    auto& cell = object.AddComponent<InviteCellViewModel>();
    auto user = Suggested(31, SuggestedUserType::MatchOfTheDay);
    user->StarLevel = 12;
    user->PictureMedium = "https://pictures.example/31.png";
    cell.SetData(Engine::Value::BoxShared(user));
    EXPECT_TRUE(avatarObject.ActiveSelf()) << "an avatar given a player shows";
    EXPECT_EQ(avatar.GetAvatarData().PlayerId, 31);
    EXPECT_EQ(avatar.Level(), 12);
    // The avatar takes the display name; the plain name would read "player31".
    EXPECT_EQ(avatar.PlayerName(), "Player 31");
    EXPECT_EQ(avatar.GetAvatarData().PictureUrl, std::optional<std::string>("https://pictures.example/31.png"));
    // Another user in the same cell: the avatar follows.
    cell.SetData(Engine::Value::BoxShared(Suggested(32, SuggestedUserType::PromotedBuddy)));
    // Cells are given new data over their life, so the second user must replace the first and not
    // be ignored.
    EXPECT_EQ(avatar.GetAvatarData().PlayerId, 32);
    // A cell without an avatar child still takes its user.
    EXPECT_EQ(Cell(Suggested(33, SuggestedUserType::PromotedBuddy)).SuggestedUser()->Id, 33);
}

class InviteSentPopup : public GamesTests::GamesOnlineTest {
protected:
    InviteSentViewModel* popup = nullptr;
    // The popup is only created here. Show is static and takes just the friend, so it has to find
    // this instance by itself.
    void SetUp() override {
        GamesOnlineTest::SetUp();
        auto& object = world.CreateObject("InviteSent");
        object.AddComponent<Engine::UI::RectTransform>();
        popup = &object.AddComponent<InviteSentViewModel>();
    }
    static std::shared_ptr<Duvevoze::Common::InvitableFriendDto> Friend(std::vector<std::pair<std::string, int>> incentives) {
        auto invited = std::make_shared<Duvevoze::Common::InvitableFriendDto>();
        invited->Name = std::string("Pat <Nofriend>");
        // An empty list, not a null one, so a friend without incentives still has something to
        // walk through.
        invited->Incentives = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::IncentiveModel>>({});
        for (const auto& [key, quantity] : incentives) {
            auto incentive = std::make_shared<Duvevoze::Common::IncentiveModel>();
            incentive->CommodityKey = key;
            incentive->Quantity = quantity;
            invited->Incentives->push_back(incentive);
        }
        return invited;
    }
};

TEST_F(InviteSentPopup, OnlyTheFirstIncentiveIsNamedAndNoneGivesNoText) {
    InviteSentViewModel::Show(Friend({}));
    EXPECT_EQ(popup->RewardText(), "");
    InviteSentViewModel::Show(Friend({{"BonusRoll", 3}, {"Stars", 9}}));
    // Checks the start of the sentence, up to the quantity, because the reward's name that follows
    // is not fixed by this test.
    EXPECT_EQ(popup->RewardText().rfind("If your buddy plays a turn, you get 3 ", 0), 0u) << popup->RewardText();
    // The second incentive's quantity is 9, and no other part of the expected text has that digit,
    // so finding one would mean a further incentive was named.
    EXPECT_EQ(popup->RewardText().find('9'), std::string::npos);
    EXPECT_EQ(popup->PlayerName(), std::optional<std::string>("Pat <noparse><</noparse>Nofriend>"));
}

TEST_F(InviteSentPopup, AFriendWithoutAPictureGetsTheDefaultByNameWhichIsNeverReleased) {
    auto& images = world.CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    world.Step(0.02f);  // the shared pictures are found from their first frame
    InviteSentViewModel::Show(Friend({}));
    popup->GetGameObject().SetActive(true);
    // Called by hand to stand for the end of the popup's opening transition, after which the
    // picture is expected to be in place.
    popup->HandleSegueComplete();
    // The default is chosen from the friend's name as it came, brackets included, and not from the
    // escaped text the popup shows.
    EXPECT_EQ(popup->PlayerProfilePicture(), images.GetDefaultProfilePicture(std::string("Pat <Nofriend>")));
    EXPECT_TRUE(popup->IsDefaultPlayerProfilePicture());
    // Another picture replaces it without giving the default back; leaving forgets the friend.
    popup->SetPlayerProfilePicture(Engine::Value(std::string("other")), false);
    EXPECT_FALSE(popup->IsDefaultPlayerProfilePicture());
    // Switching the popup off is its clean-up: both the friend and the picture are let go, so the
    // next showing starts empty.
    popup->GetGameObject().SetActive(false);
    EXPECT_EQ(popup->InvitedFriend(), nullptr);
    EXPECT_TRUE(popup->PlayerProfilePicture().IsNull());
}

// The picture is writable by name, as a binding writes it: a different one is
// shown and announced, the same one again changes nothing.
TEST_F(InviteSentPopup, ThePictureWrittenByNameIsShownAndAnnouncedOncePerChange) {
    int announced = 0;
    // The subscription is declared after the counter and so ends before it, which keeps the
    // captured reference valid.
    const Engine::Subscription listening = popup->ListenOnPropertyChanged(
        "PlayerProfilePicture", [&announced](const auto&, const Engine::Value&) { ++announced; });
    const auto* property = popup->GetType().FindProperty("PlayerProfilePicture");
    // Stops the test here if the property is not registered under this name, as the next line
    // would follow a null pointer.
    ASSERT_NE(property, nullptr);
    property->Set(*popup, Engine::Value(std::string("face")));
    EXPECT_EQ(popup->PlayerProfilePicture(), Engine::Value(std::string("face")));
    // A picture written by a binding counts as the caller's own, with no default flag set.
    EXPECT_FALSE(popup->IsDefaultPlayerProfilePicture());
    property->Set(*popup, Engine::Value(std::string("face")));
    // Two writes of an equal value give one announcement; repeating it for the second would make
    // bindings redraw for nothing.
    EXPECT_EQ(announced, 1);
}

}  // namespace
