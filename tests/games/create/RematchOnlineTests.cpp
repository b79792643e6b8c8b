// The rematch screen against the loopback game server: the buddies are the
// players the device player has played; the letter headers, the search,
// the social-network mode, removal and starting games.
#include "content/images/StaticImages.h"
#include "games/lobby/GameCellServices.h"
#include "games/startup/StartUpEvents.h"
#include "records/game/GameCreateRequests.h"
#include "records/social/PresenceRecords.h"
#include "services/features/FeatureService.h"
#include "tests/core/LogCapture.h"
#include "tests/games/create/NewGameOnlineFixture.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace NewGameTests {
namespace {

using Duvevoze::Common::FriendDto;
using Duvevoze::Common::InvitableFriendDto;
using Duvevoze::Zidavo::Common::DiceCreatePhantomGameRequest;
using Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest;

// The social network as a test scripts it.
class FakeSocialNetwork : public INewGameSocialNetwork {
public:
    // Changing a list below raises nothing through this notifier, so the tests fill friends and
    // invitables first and then call SetFacebookOnly(true), which is when the screen shows them.
    PropertyNotifier notifier;
    bool connected = true;
    FriendList friends;
    InvitableList invitables;
    // Read at the moment of an InviteFriend call, so a test can replace it between two plays of
    // the same row.
    FriendInviteResult inviteResult;
    int updates = 0;
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool IsConnected() const override { return connected; }
    int TotalFriendCount() const override { return static_cast<int>(friends.size() + invitables.size()); }
    FriendList Friends() const override { return friends; }
    InvitableList InvitableFriends() const override { return invitables; }
    // Answers before it returns, with success, and leaves both lists as the test set them.
    void UpdateFriends(std::function<void(bool)> done) override {
        ++updates;
        if (done) done(true);
    }
    void ConnectCurrentAccount(std::function<void()> tokenAttached) override {
        if (tokenAttached) tokenAttached();
    }
    // Runs done inside the call and gives the same scripted result whichever friend was asked for,
    // so the outcome depends on inviteResult alone.
    void InviteFriend(const Ptr<InvitableFriendDto>&, std::function<void(const FriendInviteResult&)> done) override {
        done(inviteResult);
    }
};

// A userId of nullopt makes a friend without an account. Playing them starts a phantom game keyed
// by uid instead: uid 4242 is posted as PhantomUserId "4242".
Ptr<FriendDto> Friend(const std::string& name, std::optional<int32_t> userId, int64_t uid) {
    auto entry = std::make_shared<FriendDto>();
    entry->Name = name;
    entry->UserId = userId;
    entry->FacebookUid = uid;
    return entry;
}
// With nullopt the name stays unset, which is how a test gets a row under the "[#]" header.
Ptr<InvitableFriendDto> Invitable(std::optional<std::string> name) {
    auto entry = std::make_shared<InvitableFriendDto>();
    entry->Name = std::move(name);
    return entry;
}

// A test calls Ready() before it uses rematch, which is null until then. Rows are addressed by the
// text Shown() gives them, such as "bob", "friend amy" or "invite bea"; RowNamed turns that text
// into the list's entry and CellFor binds a fresh cell to it, on which the test then acts as the
// player would.
class RematchOnlineTest : public NewGameOnlineTest {
public:
    // The display list as text: headers in brackets, entries by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        // The type of the boxed value decides the text; value_or(nullptr) lets both another type
        // and a null pointer fall through to the next branch. RowNamed uses a position in this
        // text list as an index into the display list, so the two must stay in step: a new kind of
        // row needs a branch of its own here.
        for (const Engine::Value& row : rematch->RematchBuddiesList()) {
            if (auto header = row.TryAs<std::string>()) shown.push_back("[" + *header + "]");
            else if (auto buddy = row.TryAs<Ptr<Duvevoze::Common::BuddyListItem>>().value_or(nullptr))
                shown.push_back(buddy->Name.value_or("?"));
            else if (auto f = row.TryAs<Ptr<FriendDto>>().value_or(nullptr)) shown.push_back("friend " + f->Name.value_or(""));
            else if (auto i = row.TryAs<Ptr<InvitableFriendDto>>().value_or(nullptr)) shown.push_back("invite " + i->Name.value_or(""));
        }
        return shown;
    }
    // Played bob, Alice and anna (in that order), and fetched the buddies.
    void PlayedThree(GamesManager& games) {
        // bob is played first and yet expected last, so an order taken from the play history would
        // fail the sorting test.
        for (const char* name : {"bob", "Alice", "anna"}) PlayedAccount(games, name);
        Fetch();
    }
    void Fetch() {
        // Counted before the refresh, so a request that goes out at once is still seen as new. The
        // removal route "me/buddies/<id>" does not add to this count, as the failed-removal test
        // relies on.
        const std::size_t before = RequestsTo("me/buddies");
        rematch->RefreshBuddiesList();
        // The server seeing the request does not mean the screen has the reply, hence the further
        // 0.2 of pumping. A fatal assertion here leaves just this helper; the calling test goes
        // on.
        ASSERT_TRUE(Pump([&] { return RequestsTo("me/buddies") > before; }));
        PumpFor(0.2);
    }
    // Makes a new cell on each call and binds it without showing it, so a test about pictures has
    // to call OnContentVisible itself.
    RematchBuddyListCellViewModel& CellFor(const Engine::Value& row) {
        auto& cell = world.CreateObject("Row").AddComponent<RematchBuddyListCellViewModel>();
        cell.SetData(row);
        return cell;
    }
    const Engine::Value& RowNamed(const std::string& name) {
        // The name must be on display at this moment: a search term, a removal or a change of mode
        // alters what can be found. The callers use the returned row at once, before the list is
        // computed again.
        const auto shown = Shown();
        const auto at = std::find(shown.begin(), shown.end(), name);
        EXPECT_NE(at, shown.end()) << name;
        return rematch->RematchBuddiesList().at(static_cast<std::size_t>(at - shown.begin()));
    }
    // The returned pointer is the registered object itself, so a test can go on changing its
    // script after installing it. The base fixture's TearDown unregisters it. Install it before
    // switching the screen to social mode.
    std::shared_ptr<FakeSocialNetwork> InstallSocial() {
        auto social = std::make_shared<FakeSocialNetwork>();
        CommonServiceFactory::Register<INewGameSocialNetwork>(std::static_pointer_cast<INewGameSocialNetwork>(social));
        return social;
    }
};

TEST_F(RematchOnlineTest, BuddiesSortByNameUnderLetterHeadersAndTheSearchRecomputesThem) {
    GamesManager& games = Ready();
    PlayedThree(games);
    // "Alice" and "anna" share one header, so the letter is taken without regard to case.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[A]", "Alice", "anna", "[B]", "bob"}));
    // Upper-case "AN" finds "anna", so matching ignores case; "Alice" does not contain it. With
    // bob filtered out his "[B]" header goes too, since headers are made from the rows that
    // remain.
    rematch->SetSearchTerm("AN");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[A]", "anna"}));
    EXPECT_TRUE(rematch->HasEnteredSearchTerm());
    // Buddies but none matching: an empty list and no alert.
    rematch->SearchBuddies("zz");
    rematch->SetSearchTerm("zz");
    EXPECT_TRUE(Shown().empty());
    // The buddies are loaded here, which is what separates this from the failed-fetch test, where
    // the same kind of search does alert.
    EXPECT_TRUE(alerts.empty());
}

TEST_F(RematchOnlineTest, ARemovedBuddyStaysRemovedUntilTheyPlayAgain) {
    GamesManager& games = Ready();
    PlayedThree(games);
    // Keeps bob's record beyond his row, because his id is needed for the route check after the
    // removal.
    const auto bob = RowNamed("bob").TryAs<Ptr<Duvevoze::Common::BuddyListItem>>().value_or(nullptr);
    ASSERT_TRUE(bob);
    const std::size_t fetches = RequestsTo("me/buddies");
    CellFor(RowNamed("bob")).RemoveBuddyFromRematchList();
    ASSERT_TRUE(Pump([&] { return RequestsTo("me/buddies") > fetches; }));  // the fetch after the removal
    EXPECT_EQ(RequestsTo("me/buddies/" + std::to_string(bob->Id)), 1u);
    // Gives the reply to that second fetch time to reach the list before the rows are compared.
    PumpFor(0.2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[A]", "Alice", "anna"}));
    // Uses the account made by PlayedThree; PlayedAccount would add another one. The new game
    // brings bob back on the server's side, and the screen learns of it through the Fetch that
    // follows.
    PlayedAccountAgain(games, "bob");
    Fetch();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[A]", "Alice", "anna", "[B]", "bob"}));
}

TEST_F(RematchOnlineTest, AFailedFetchAfterAGoodOneKeepsTheRowsButASearchThenAlerts) {
    GamesManager& games = Ready();
    PlayedThree(games);
    // The local games hides the fixture's member of the same name, so this-> is needed to reach
    // the one that scripts failures. Set after PlayedThree, whose own fetch would otherwise use up
    // the failure.
    this->games.FailNext("me/buddies", 500);
    Fetch();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Sorry!");
    // The five are two headers and three buddies: [A], Alice, anna, [B], bob.
    EXPECT_EQ(Shown().size(), 5u);  // still shown
    // The fetched buddies and the displayed rows are separate state: the failure empties the first
    // and leaves the second as it was.
    EXPECT_TRUE(rematch->Buddies().empty());
    // "bo" would match the bob still on display, but the search goes by the fetched buddies, which
    // are now empty, so it alerts.
    rematch->SetSearchTerm("bo");
    rematch->SearchBuddies();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].Title, "No Buddies Found");
    EXPECT_EQ(alerts[1].Message, "\"bo\" could not be found");
    // The alert quotes the term, and the term is then cleared.
    EXPECT_EQ(rematch->SearchTerm(), "");
}

TEST_F(RematchOnlineTest, AFailedRemovalAlertsAndDoesNotFetchAgain) {
    GamesManager& games = Ready();
    PlayedThree(games);
    // The id in the route aims the failure at bob's removal alone, so a fetch of "me/buddies"
    // would still succeed and be counted.
    this->games.FailNext("me/buddies/" + std::to_string(RowNamed("bob").TryAs<Ptr<Duvevoze::Common::BuddyListItem>>().value_or(nullptr)->Id), 500);
    const std::size_t before = RequestsTo("me/buddies");
    CellFor(RowNamed("bob")).RemoveBuddyFromRematchList();
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    EXPECT_EQ(alerts[0].Message, "We were unable to remove this buddy. Please try again in a moment.");
    // A fetch wrongly started after the alert gets time to reach the server, so the unchanged
    // count below means something.
    PumpFor(0.2);
    EXPECT_EQ(RequestsTo("me/buddies"), before);
    // busy gains one when an operation gets underway and loses one at its other changes, so zero
    // means the popup was closed on the failure path as well.
    EXPECT_EQ(busy, 0);
}

TEST_F(RematchOnlineTest, SocialModeShowsFriendsUnderTheirHeaderThenLetteredInvitables) {
    Ready();
    auto social = InstallSocial();
    // Given out of name order, and one with an account beside one without: both are expected under
    // the same header, sorted as amy, zed.
    social->friends = {Friend("zed", 5, 1), Friend("amy", std::nullopt, 2)};
    // The unset name checks two things: it is sorted after the letters under "[#]", and it is
    // shown as an empty name.
    social->invitables = {Invitable("bea"), Invitable(std::nullopt), Invitable("Ann")};
    rematch->SetFacebookOnly(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[Your Buddies]", "friend amy", "friend zed", "[A]", "invite Ann", "[B]",
                                                 "invite bea", "[#]", "invite "}));
    // Of the five entries just "bea" contains a "b", so the "[A]" and "[#]" headers go along with
    // the friends' one.
    rematch->SetSearchTerm("b");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[B]", "invite bea"}));  // no friend matches: no friends header
    EXPECT_EQ(rematch->HeaderTitle(), "Facebook");
    EXPECT_FALSE(rematch->ShowFacebookConnect());
}

TEST_F(RematchOnlineTest, PlayingABuddyCreatesARematchGameAndDownloadsIt) {
    GamesManager& games = Ready();
    PlayedThree(games);
    const std::size_t gets = server.RequestsTo("games/").size();
    (void)gets;
    CellFor(RowNamed("anna")).PlayBuddy();
    // This test registers no board, so the alert comes once the game was created and could not be
    // shown. That makes it the sign that the whole path has run, and the request can be examined.
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));  // no board here: the open-game alert
    const auto bodies = Bodies<DiceCreatePvPGameRequest>("games/pvp");
    ASSERT_FALSE(bodies.empty());
    // The newest request is the one the cell sent; games created earlier through this route would
    // come before it.
    const auto& last = bodies.back();
    EXPECT_EQ(last->StartContext, std::optional<int32_t>(static_cast<int32_t>(Duvevoze::Common::StartContext::RematchList)));
    EXPECT_TRUE(last->OpponentUserId.has_value());
    EXPECT_EQ(alerts[0].Title, "Could not open the game");
    EXPECT_EQ(busy, 0);
}

TEST_F(RematchOnlineTest, FriendsWithoutAnAccountAndInvitedFriendsGetPhantomGames) {
    Ready();
    auto social = InstallSocial();
    // No user id, so playing amy cannot create an ordinary game and has to go by her uid.
    social->friends = {Friend("amy", std::nullopt, 4242)};
    social->invitables = {Invitable("bea")};
    rematch->SetFacebookOnly(true);
    CellFor(RowNamed("friend amy")).PlayBuddy();
    ASSERT_TRUE(Pump([&] { return RequestsTo("games/phantom") == 1; }));
    // phantoms is the running total on the route, while alertsAfter counts one case alone, as the
    // loop clears the alerts. Amy's game is the first phantom, the invitation with recipients
    // makes the second, and the cancelled and failed ones leave it at 2.
    struct Case {
        FriendInviteResult result;
        std::size_t phantoms;
        std::size_t alertsAfter;
    };
    FriendInviteResult recipients;
    // Two recipients still make one game, for the first of them: "777" is posted and "888" is not.
    recipients.Recipients = {"777", "888"};
    FriendInviteResult cancelled;
    cancelled.Cancelled = true;
    FriendInviteResult failed;
    failed.Error = "the dialog failed";
    // Lets the rest of amy's game play out, so that an alert from it is not counted in the first
    // case.
    PumpFor(0.3);
    alerts.clear();
    // Starts after amy's game, so the log count at the end covers the three invitations and
    // nothing earlier.
    CoreTests::LogCapture log;
    for (const Case& c : {Case{recipients, 2, 1}, Case{cancelled, 2, 0}, Case{failed, 2, 1}}) {
        alerts.clear();
        social->inviteResult = c.result;
        CellFor(RowNamed("invite bea")).PlayBuddy();
        // A fixed time instead of a condition, because a cancelled invitation is expected to cause
        // neither a request nor an alert that could be waited for.
        PumpFor(0.5);
        EXPECT_EQ(RequestsTo("games/phantom"), c.phantoms);
        EXPECT_EQ(alerts.size(), c.alertsAfter);
    }
    EXPECT_EQ(log.CountContaining("Error creating game from API: the dialog failed"), 1) << "the failed invitation, once";
    const auto bodies = Bodies<DiceCreatePhantomGameRequest>("games/phantom");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]->PhantomUserId, std::optional<std::string>("4242"));
    EXPECT_EQ(bodies[1]->PhantomUserId, std::optional<std::string>("777"));
    EXPECT_EQ(bodies[1]->StartContext,
              std::optional<int32_t>(static_cast<int32_t>(Duvevoze::Common::StartContext::PhantomFacebookFriend)));
}

// The rivalries of the rematch cells: one rivalry, with the buddy of id 55.
class RematchRivalries final : public INewGameRivalries {
public:
    // The id arrives as text, so the buddy with Id 55 is looked up as "55". Another id, such as
    // the stranger's 56, gets nullopt, which the row shows as a null Rival.
    std::optional<NewGameRivalry> GetRivalryData(const std::string& userId) const override {
        if (userId != "55") return std::nullopt;
        // One of three track entries is true, which leaves 2 for
        // "NumberOfGamesLeftForFirstTimeRivalry".
        return NewGameRivalry{0, {true, false, false}, {CellCommodity{"BonusRolls", 3}}};
    }
    std::optional<std::string> BuddyListCardRivalryStateTemplate() const override { return "RivalryState"; }
    std::optional<std::string> SwipeoMatchCardRivalryStateTemplate() const override { return std::nullopt; }
};

// A row's "CommodityCost" and "Rival" read by name, as its bindings read them:
// an invited friend's rewards, and the rivalry with a buddy once found.
TEST_F(RematchOnlineTest, ARowsCommodityCostAndRivalAreBoundByName) {
    using Duvevoze::Client::Services::FeatureService;
    Ready();
    // A reply replaces the whole set of features. The service is a singleton that outlives the
    // test, so the empty manifest at the end is needed to keep the feature from leaking into later
    // tests.
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"Rivalries"});
    auto rivals = std::make_shared<RematchRivalries>();
    CommonServiceFactory::Register<INewGameRivalries>(std::static_pointer_cast<INewGameRivalries>(rivals));
    auto invited = Invitable("bea");
    auto incentive = std::make_shared<Duvevoze::Common::IncentiveModel>();
    incentive->CommodityKey = "Coins";
    incentive->Quantity = 25;
    invited->Incentives = RecordModel::MakeList<Ptr<Duvevoze::Common::IncentiveModel>>({incentive});
    auto buddy = std::make_shared<Duvevoze::Common::BuddyListItem>();
    buddy->Id = 55;
    buddy->Name = "cy";
    auto stranger = std::make_shared<Duvevoze::Common::BuddyListItem>();
    stranger->Id = 56;
    stranger->Name = "di";
    // Looks the property up on the cell's runtime type, so a renamed or unregistered property
    // fails here even though the C++ getter still exists. EXPECT does not stop the test, hence the
    // null Value for a name that is not found.
    const auto read = [](RematchBuddyListCellViewModel& cell, const char* name) {
        const auto* property = cell.GetType().FindProperty(name);
        EXPECT_NE(property, nullptr) << name;
        return property ? property->Get(cell) : Engine::Value();
    };

    // Boxed as a shared pointer, the form in which the display list holds its entries, so SetData
    // recognises the kind of row.
    auto& invitedRow = CellFor(Engine::Value::BoxShared(invited));
    const auto cost = read(invitedRow, "CommodityCost").TryAs<std::vector<CellCommodity>>();
    ASSERT_TRUE(cost.has_value());
    ASSERT_EQ(cost->size(), 1u);
    EXPECT_EQ((*cost)[0].CommodityKey, "Coins");
    EXPECT_EQ((*cost)[0].Quantity, 25);
    EXPECT_TRUE(read(invitedRow, "Rival").IsNull()) << "an invited friend has no user id";

    auto& buddyRow = CellFor(Engine::Value::BoxShared(buddy));
    // The fallback has one element on purpose: if the property held another type, the check for an
    // empty list would fail instead of passing by accident.
    EXPECT_TRUE(read(buddyRow, "CommodityCost").TryAs<std::vector<CellCommodity>>().value_or(std::vector<CellCommodity>{1}).empty());
    const auto rival = read(buddyRow, "Rival").TryAs<NewGameRivalry>();
    ASSERT_TRUE(rival.has_value());
    EXPECT_EQ(rival->Track, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(read(buddyRow, "NumberOfGamesLeftForFirstTimeRivalry"), Engine::Value(2));
    // The badge is the rivalry art's template, as a template part takes it; none without a rivalry.
    const auto badge = read(buddyRow, "RivalryStateTemplate").TryAs<KivoGUI::ObjectTemplate>();
    ASSERT_TRUE(badge.has_value());
    EXPECT_EQ(badge->name, "RivalryState");
    EXPECT_TRUE(read(invitedRow, "RivalryStateTemplate").IsNull());
    // The feature is on and the row has a user id, so the null comes from there being no rivalry
    // with 56.
    EXPECT_TRUE(read(CellFor(Engine::Value::BoxShared(stranger)), "Rival").IsNull());
    // The base fixture's TearDown does not unregister this service, so the test does it.
    CommonServiceFactory::Unregister<INewGameRivalries>();
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

// The boards as the rematch screen reaches them, each call written down.
class RematchBoards final : public ICellLegacyBoards, public ILegacyGameboardScreen, public INewGameBoardInvitation {
public:
    // One list for the three interfaces, so the order between telling the friend and showing the
    // game can be checked, not just that both happened.
    std::vector<std::string> calls;
    void ShowGame(Board, std::shared_ptr<Game> game) override { calls.push_back("legacy shows " + game->GameId.value_or("?")); }
    void ShowLocalGame(std::shared_ptr<Game>) override { calls.push_back("legacy shows a local game"); }
    // This and the two below leave no entry, so the counts in the test cover just the friend told
    // and the game shown.
    void SetGame(std::shared_ptr<Game>) override {}
    void Show(bool) override {}
    void OpenChat() override {}
    // A null friend is written as "none", which keeps being told of no friend apart from not being
    // told at all.
    void SetInvitableFriend(std::shared_ptr<InvitableFriendDto> invited) override {
        calls.push_back("legacy friend " + (invited ? invited->Name.value_or("?") : std::string("none")));
    }
    void SetInvitableFriend(const Ptr<InvitableFriendDto>& invited) override {
        calls.push_back("new friend " + (invited ? invited->Name.value_or("?") : std::string("none")));
    }
};

// The board in use is told, before it shows the game, the friend a phantom
// game was started for (its invite-sent popup names them after the first
// turn); any other game tells it none, ending an earlier invitation.
TEST_F(RematchOnlineTest, TheBoardInUseIsToldTheInvitedFriendBeforeTheGameShows) {
    GamesManager& games = Ready();
    // The same object is registered under three services, so whichever board the mode selects
    // writes to the one list.
    auto boards = std::make_shared<RematchBoards>();
    CommonServiceFactory::Register<ICellLegacyBoards>(std::static_pointer_cast<ICellLegacyBoards>(boards));
    CommonServiceFactory::Register<ILegacyGameboardScreen>(std::static_pointer_cast<ILegacyGameboardScreen>(boards));
    CommonServiceFactory::Register<INewGameBoardInvitation>(std::static_pointer_cast<INewGameBoardInvitation>(boards));
    auto social = InstallSocial();
    social->friends = {Friend("amy", std::nullopt, 4242)};
    social->invitables = {Invitable("bea")};
    // Without a recipient the invitation would start no game, and the "invite bea" cases would
    // have no board call to wait for.
    social->inviteResult.Recipients = {"777"};
    rematch->SetFacebookOnly(true);
    using Mode = GamesManager::GameboardMode;
    struct Case {
        const char* name;
        Mode mode;
        const char* row;
        std::vector<std::string> told;  // the calls before the board shows the game
    } const cases[] = {
        {"legacy board, invited friend", Mode::legacyGameboard, "invite bea", {"legacy friend bea"}},
        {"legacy board, friend without an account", Mode::legacyGameboard, "friend amy", {"legacy friend none"}},
        {"new board, invited friend", Mode::newGameboard, "invite bea", {"new friend bea"}},
        {"new board, friend without an account", Mode::newGameboard, "friend amy", {"new friend none"}},
    };
    for (const Case& c : cases) {
        games.SetSelectedGameBoardMode(c.mode);
        // The screen and the boards are shared by the cases, so calls of the previous one must go
        // before the next row is played.
        boards->calls.clear();
        CellFor(RowNamed(c.row)).PlayBuddy();
        ASSERT_TRUE(Pump([&] { return !boards->calls.empty(); })) << c.name;
        // The wait above ends at the first call, which is the friend; the call that shows the game
        // may still be to come.
        PumpFor(0.3);
        std::vector<std::string> told = boards->calls;
        // The legacy board records the showing as well: "legacy friend bea", then "legacy shows "
        // with the game's id. That last entry is checked by its prefix, since the id varies, and
        // removed, leaving the told list. The new board records no showing, so its list is
        // compared whole.
        if (c.mode == Mode::legacyGameboard) {
            ASSERT_EQ(told.size(), 2u) << c.name;
            EXPECT_EQ(told.back().rfind("legacy shows ", 0), 0u) << c.name;
            told.pop_back();
        }
        EXPECT_EQ(told, c.told) << c.name;
    }
    // These three registrations are not undone by the base fixture's TearDown.
    CommonServiceFactory::Unregister<INewGameBoardInvitation>();
    CommonServiceFactory::Unregister<ILegacyGameboardScreen>();
    CommonServiceFactory::Unregister<ICellLegacyBoards>();
}

// The rows' names carry the presence marker of buddies and friends while the
// feature is on; an invitable friend has none.
TEST_F(RematchOnlineTest, BuddyAndFriendRowsPutThePresenceMarkerBeforeTheName) {
    using Duvevoze::Client::Services::FeatureService;
    using Duvevoze::Common::Presence::PresenceStatus;
    const auto presence = [](PresenceStatus status) {
        auto p = std::make_shared<Duvevoze::Common::Presence::PresenceDto>();
        p->Status = status;
        return p;
    };
    // The rows are built from records directly, so this test needs neither Ready() nor a request
    // to the server.
    auto buddy = std::make_shared<Duvevoze::Common::BuddyListItem>();
    buddy->Id = 7, buddy->Name = "bob", buddy->Presence = presence(PresenceStatus::Green);
    auto friendDto = std::make_shared<FriendDto>();
    friendDto->Name = "amy", friendDto->Presence = presence(PresenceStatus::Yellow);
    auto invitable = std::make_shared<InvitableFriendDto>();
    invitable->Name = "bea";
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"presence"});
    EXPECT_EQ(CellFor(Engine::Value::BoxShared(buddy)).PlayerName(), "<sprite name=\"PresenceGreen\">bob");
    EXPECT_EQ(CellFor(Engine::Value::BoxShared(friendDto)).PlayerName(), "<sprite name=\"PresenceYellow\">amy");
    EXPECT_EQ(CellFor(Engine::Value::BoxShared(invitable)).PlayerName(), "bea");
    // The buddy still has its green status, so the bare name that follows shows that the feature,
    // not the record, decides. CellFor makes a new cell, so the name is computed afresh.
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
    EXPECT_EQ(CellFor(Engine::Value::BoxShared(buddy)).PlayerName(), "bob");
}

// A name holding markup opens no tag in any kind of row; the presence marker
// before it stays a sprite.
TEST_F(RematchOnlineTest, ANameHoldingMarkupIsShownAsText) {
    using Duvevoze::Client::Services::FeatureService;
    const std::string hostile = "<size=200>Big</size><sprite name=\"x\">";
    // Each "<" is wrapped in its own noparse pair, so the three in the name give three wraps; ">"
    // stays as it is, since it opens nothing.
    const std::string shown = "<noparse><</noparse>size=200>Big<noparse><</noparse>/size><noparse><</noparse>sprite name=\"x\">";
    auto buddy = std::make_shared<Duvevoze::Common::BuddyListItem>();
    buddy->Id = 7, buddy->Name = hostile;
    buddy->Presence = std::make_shared<Duvevoze::Common::Presence::PresenceDto>();
    buddy->Presence->Status = Duvevoze::Common::Presence::PresenceStatus::Green;
    auto friendDto = std::make_shared<FriendDto>();
    friendDto->Name = hostile;
    auto invitable = std::make_shared<InvitableFriendDto>();
    invitable->Name = hostile;
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"presence"});
    // The buddy alone has a presence. Its marker keeps a plain "<", so the escaping must apply to
    // the name before the marker is put in front.
    const std::pair<Engine::Value, std::string> rows[] = {
        {Engine::Value::BoxShared(buddy), "<sprite name=\"PresenceGreen\">" + shown},
        {Engine::Value::BoxShared(friendDto), shown},
        {Engine::Value::BoxShared(invitable), shown},
    };
    for (const auto& [row, expected] : rows) EXPECT_EQ(CellFor(row).PlayerName(), expected);
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

// Pictures by address: each asked for is noted, each handed back too; the
// address "missing.png" has no picture.
class RematchPictures final : public ICellTextures, public INewGamePictureRelease {
public:
    std::vector<std::string> asked;
    std::vector<std::string> released;
    // Calls the handler before returning, so a test can check the picture right after
    // OnContentVisible without pumping.
    void GetSprite(const std::string& url, std::function<void(CellSprite)> handler) override {
        asked.push_back(url);
        handler(url == "missing.png" ? CellSprite() : Engine::Value("sprite:" + url));
    }
    void ReleaseSprite(const CellSprite& sprite) override { released.push_back(sprite.TryAs<std::string>().value_or("?")); }
};

// A row downloads its picture while it shows and hands it back once hidden,
// showing the default picture of its user id (the first one without an id);
// shown again it downloads it again. A default picture is never handed back,
// nor asked for: a row without an address, or one whose download brings
// nothing, shows its default.
TEST_F(RematchOnlineTest, HidingAndShowingARowReloadsItsPictureAndNeverReleasesADefault) {
    auto pictures = std::make_shared<RematchPictures>();
    CommonServiceFactory::Register<ICellTextures>(std::static_pointer_cast<ICellTextures>(pictures));
    CommonServiceFactory::Register<INewGamePictureRelease>(std::static_pointer_cast<INewGamePictureRelease>(pictures));
    auto& images = world.CreateObject("Images").AddComponent<StaticImages>();
    // Two defaults make the choice visible: the user id's remainder picks one, so 7 and 5 give
    // default-1 and 4 gives default-0. A row without an id takes default-0.
    images._defaultProfilePictureSprite = {Engine::Value(std::string("default-0")), Engine::Value(std::string("default-1"))};
    CommonServiceFactory::Register<StaticImages>(images);
    const auto picture = [](const RematchBuddyListCellViewModel& row) {
        return row.PlayerProfilePicture().TryAs<std::string>().value_or("none");
    };
    const auto buddy = [](int32_t id, std::optional<std::string> url) {
        auto entry = std::make_shared<Duvevoze::Common::BuddyListItem>();
        entry->Id = id, entry->Name = "bob", entry->PictureUrlLarge = std::move(url);
        return Engine::Value::BoxShared(entry);
    };
    auto invitable = Invitable("bea");
    invitable->PictureUrl = "bea.png";

    auto& bob = CellFor(buddy(7, "bob.png"));
    EXPECT_TRUE(pictures->asked.empty()) << "nothing is downloaded before the row shows";
    bob.OnContentVisible();
    EXPECT_EQ(picture(bob), "sprite:bob.png");
    EXPECT_FALSE(bob.IsDefaultPlayerProfilePicture());
    // The order of results matters: the downloaded sprite is handed back and the row moves to a
    // default, so it does not go on showing a released picture.
    bob.OnContentHidden();
    EXPECT_EQ(pictures->released, (std::vector<std::string>{"sprite:bob.png"}));
    EXPECT_EQ(picture(bob), "default-1") << "user 7 of two defaults";
    EXPECT_TRUE(bob.IsDefaultPlayerProfilePicture());
    bob.OnContentVisible();
    // The address appears twice because the row kept nothing from the first showing.
    EXPECT_EQ(pictures->asked, (std::vector<std::string>{"bob.png", "bob.png"}));
    EXPECT_EQ(picture(bob), "sprite:bob.png");
    EXPECT_EQ(pictures->released.size(), 1u) << "the default it replaced is not handed back";

    struct Row {
        const char* what;
        Engine::Value entry;
        std::string shown;        // while the row shows
        std::size_t asked;        // downloads asked for
        std::string hidden;       // once hidden
        std::size_t released;     // pictures handed back on hiding
    };
    // The middle row asks once and receives an empty sprite, so it keeps default-1 and has nothing
    // to hand back. The last shows both ends: a real picture is released once, and the default
    // after it is the first one.
    const Row rows[] = {
        {"a buddy without a picture", buddy(4, std::nullopt), "default-0", 0, "default-0", 0},
        {"a download that brings nothing", buddy(5, "missing.png"), "default-1", 1, "default-1", 0},
        {"an invitable friend, who has no user id", Engine::Value::BoxShared(invitable), "sprite:bea.png", 1, "default-0", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The lists still hold the entries from bob and earlier rows, so each case is measured by
        // the difference.
        const std::size_t askedBefore = pictures->asked.size();
        const std::size_t releasedBefore = pictures->released.size();
        auto& cell = CellFor(row.entry);
        cell.OnContentVisible();
        EXPECT_EQ(picture(cell), row.shown);
        EXPECT_EQ(pictures->asked.size() - askedBefore, row.asked);
        cell.OnContentHidden();
        EXPECT_EQ(picture(cell), row.hidden);
        EXPECT_EQ(pictures->released.size() - releasedBefore, row.released);
    }
    // Taken out here because the base fixture's TearDown does not cover these three, and a later
    // test would otherwise find this one's pictures.
    CommonServiceFactory::Unregister<StaticImages>();
    CommonServiceFactory::Unregister<INewGamePictureRelease>();
    CommonServiceFactory::Unregister<ICellTextures>();
}

}  // namespace
}  // namespace NewGameTests
