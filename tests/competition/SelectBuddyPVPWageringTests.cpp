// The wagering opponent picker: the rows' filter and seven-key stable sort,
// the tier's list arriving (a reply for another tier ignored, a term typed
// before it kept), a failed list said and asked again, the rows' pending and
// disabled states worked out anew for each buddy, and the two ways to choose.
#include "CompetitionFixture.h"

#include <filesystem>
#include <fstream>

#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/TextureManager.h"

#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/competition/WageringRecords.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "tests/content/ImageFixtures.h"

namespace CompetitionTests {
namespace wagering_picker {

using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::PlayerInfoDto;
using Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;
using Duvevoze::Zidavo::Common::PvPWageringTierDto;
using Zidavo::Client::PVPWageringManager;
using Zidavo::Client::SelectBuddiesChallengeManager;
using Zidavo::Client::SelectBuddyCellPVPWageringModel;
using Zidavo::Client::SelectBuddyPVPWageringCellViewModel;
using Zidavo::Client::SelectBuddyPVPWageringViewModel;
using Zidavo::Client::WageringPickerRows;

// PickerUser reports this id as the signed-in player and Requested puts it in Player2. The two
// must agree for a requested game to count as one this player has to answer.
constexpr int SelectBuddyPVPWageringMe = 7;

// Noon on the given day of December 2026, so the day must lie between 1 and 31. The sort tests
// depend only on which of two dates is later.
DateTime Day(int day) { return DateTime(2026, 12, day, 12); }

// A buddy who accepts wagers, has unlocked the tier and holds 20 BonusRoll; the rest default.
Ptr<PvPWageringBuddy> Buddy(const std::string& name, std::function<void(PvPWageringBuddy&)> shape = nullptr) {
    // The counter is shared by every test in the process, so the first buddy gets 101 and no two
    // buddies share an id. The actual value depends on which tests ran before, so a test must read
    // buddy->Id and not write a number.
    static int next = 100;
    auto buddy = std::make_shared<PvPWageringBuddy>();
    buddy->Id = ++next;
    buddy->Name = name;
    buddy->DisplayName = name;
    buddy->TierUnlocked = true;
    buddy->PvPWageringInvitesEnabled = true;
    buddy->BonusRollCount = 20;
    // Runs last, so a shape can override any of the defaults above, the unlocked tier and the 20
    // BonusRoll included.
    if (shape) shape(*buddy);
    return buddy;
}

// Reduces the rows to names in their own order, so one comparison checks both which buddies were
// kept and how they were sorted. A buddy without a name shows as an empty string.
std::vector<std::string> Names(const std::vector<SelectBuddyCellPVPWageringModel>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.buddy->Name.value_or(""));
    return names;
}

// Each sorting case hands the buddies over in the reverse of the expected order, so a key that did
// nothing would fail it. Where it can, the buddy who must lose is given an advantage on a lower
// key: Undated played together on the 29th and Old is a social friend, yet both come last. The two
// cases with ties check that equal buddies are not reordered.
TEST(WageringPickerRows, TheSevenKeysInOrderAndTiesKeepTheServersOrder) {
    struct Case {
        const char* name;
        std::vector<Ptr<PvPWageringBuddy>> buddies;  // in the server's order
        std::vector<std::string> expected;
    };
    const auto refusing = [](PvPWageringBuddy& b) { b.PvPWageringInvitesEnabled = false; };
    // One short of the wager of 10 used below. Together with the exact 10 on the next line it pins
    // the comparison as "at least the wager": 9 fails and 10 passes.
    const auto below = [](PvPWageringBuddy& b) { b.BonusRollCount = 9; };
    const auto exact = [](PvPWageringBuddy& b) { b.BonusRollCount = 10; };
    const std::vector<Case> cases = {
        {"accepting wagers first, whatever else the refuser has",
         {Buddy("Ref", [&](auto& b) { refusing(b); b.PvPWageringGamesPlayed = 9; b.IsFacebookFriend = true; }), Buddy("Acc", below)},
         {"Acc", "Ref"}},
        {"exactly the wager affords it, one below does not", {Buddy("Below", below), Buddy("Exact", exact)}, {"Exact", "Below"}},
        {"wagering games played",
         {Buddy("None"), Buddy("Some", [](auto& b) { b.PvPWageringGamesPlayed = 1; })},
         {"Some", "None"}},
        {"a dated last wager before none, the later first",
         {Buddy("Undated", [](auto& b) { b.LastPlayedTogether = Day(29); }),
          Buddy("Early", [](auto& b) { b.LastPvPWageringPlayed = Day(2); }),
          Buddy("Late", [](auto& b) { b.LastPvPWageringPlayed = Day(20); })},
         {"Late", "Early", "Undated"}},
        {"the last game together",
         {Buddy("Old", [](auto& b) { b.LastPlayedTogether = Day(1); b.IsFacebookFriend = true; }),
          Buddy("New", [](auto& b) { b.LastPlayedTogether = Day(3); })},
         {"New", "Old"}},
        {"social friends",
         {Buddy("Stranger", [](auto& b) { b.LastPlayed = Day(28); }), Buddy("Friend", [](auto& b) { b.IsFacebookFriend = true; })},
         {"Friend", "Stranger"}},
        {"the last game", {Buddy("Idle", [](auto& b) { b.LastPlayed = Day(1); }), Buddy("Busy", [](auto& b) { b.LastPlayed = Day(9); })},
         {"Busy", "Idle"}},
        {"equal on every key: the server's order", {Buddy("C"), Buddy("A"), Buddy("B")}, {"C", "A", "B"}},
        {"equal within each side of the wager: the server's order",
         {Buddy("B1", below), Buddy("E1", exact), Buddy("B2", below), Buddy("E2", exact)},
         {"E1", "E2", "B1", "B2"}},
    };
    // An empty term lets every buddy through, so only the sort is under test. The wager is 10 for
    // all cases, which means a default buddy with 20 affords it and the affordability key ties
    // unless a case changes the count.
    for (const auto& c : cases) EXPECT_EQ(Names(WageringPickerRows(c.buddies, "", 10)), c.expected) << c.name;
}

// A wager of 0 is affordable to all these buddies, so the sort leaves them in the server's order
// and the expected lists show the filter alone.
TEST(WageringPickerRows, TheSearchIgnoresCaseAndALockedTierIsNeverListed) {
    const std::vector<Ptr<PvPWageringBuddy>> buddies = {
        Buddy("Annabel"), Buddy("Joann"), Buddy("Bob"), Buddy("Anton", [](auto& b) { b.TierUnlocked = false; })};
    // The term may match anywhere in the name, not just at its start: Joann is found by its last
    // three letters.
    EXPECT_EQ(Names(WageringPickerRows(buddies, "ANN", 0)), (std::vector<std::string>{"Annabel", "Joann"}));
    EXPECT_EQ(Names(WageringPickerRows(buddies, "", 0)), (std::vector<std::string>{"Annabel", "Joann", "Bob"}));
    // Anton matches the term exactly but for case, so the empty result can only come from his
    // locked tier.
    EXPECT_TRUE(WageringPickerRows(buddies, "anton", 0).empty());
    // A null entry in the server's list is skipped and not dereferenced.
    EXPECT_TRUE(WageringPickerRows({nullptr}, "", 0).empty());
}

// Stands in for the signed-in user service, so the rows can tell which side of a game is the
// device player without a real login.
class PickerUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return SelectBuddyPVPWageringMe; }
};

// Builds an unlocked tier whose price is a single adjustment line of BonusRoll. The key doubles as
// the name, so a test has one string to follow.
Ptr<PvPWageringTierDto> Tier(const std::string& key, int32_t wager) {
    auto tier = std::make_shared<PvPWageringTierDto>();
    tier->TierKey = key;
    tier->TierName = key;
    tier->Wager = std::make_shared<InventoryAdjustmentDto>();
    // The list is held by pointer and has to exist before the push_back below.
    tier->Wager->Adjustments = RecordModel::MakeList<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>({});
    auto line = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
    line->SetCommodityKey(std::string("BonusRoll"));
    line->SetQuantity(wager);
    tier->Wager->Adjustments->push_back(line);
    tier->TierUnlocked = true;
    return tier;
}

// The tier key is what the picker compares with its selected tier: a reply carrying another key is
// dropped, however many buddies it holds. Buddies keep the order given, which the tests treat as
// the server's order.
Ptr<PvPWageringBuddiesListResponse> List(const std::string& tierKey, std::vector<Ptr<PvPWageringBuddy>> buddies) {
    auto reply = std::make_shared<PvPWageringBuddiesListResponse>();
    reply->TierKey = tierKey;
    reply->Buddies = RecordModel::MakeList<Ptr<PvPWageringBuddy>>({});
    for (auto& buddy : buddies) reply->Buddies->push_back(buddy);
    return reply;
}

// A requested wagering game against `opponentId` in the tier.
Ptr<GameInfoDto> Requested(int opponentId, const std::string& tierKey) {
    // A row counts as pending when such a game matches both its buddy and the selected tier, so
    // the status, the players and the tier all have to be filled in.
    auto game = std::make_shared<GameInfoDto>();
    game->Status = Duvevoze::Common::GameStatus::Requested;
    game->PvPWageringTier = Tier(tierKey, 10);
    // The challenger is the opponent: the device player answers it.
    game->Player1 = std::make_shared<PlayerInfoDto>();
    game->Player1->UserId = opponentId;
    game->Player2 = std::make_shared<PlayerInfoDto>();
    game->Player2->UserId = SelectBuddyPVPWageringMe;
    return game;
}

// Builds the two managers and the picker in a fresh world, with silver selected at a wager of 10.
// Requests are caught in the fixture's lists and never leave the process; a test then answers or
// fails them by route.
class PickerTest : public CompetitionTest {
protected:
    // These three are borrowed from the world, which owns the components. They dangle once
    // TearDown resets it.
    PVPWageringManager* wagering = nullptr;
    SelectBuddiesChallengeManager* buddies = nullptr;
    SelectBuddyPVPWageringViewModel* picker = nullptr;
    // The source set in SetUp returns this member whenever it is called, so a test fills it before
    // it gives a row its model.
    std::vector<Ptr<GameInfoDto>> summaries;
    // The last part is the key of the tier chosen in SetUp. Selecting another tier there would
    // leave Answer and Fail looking for the wrong request.
    const std::string route = "pvp-wagering/buddies/silver";

    void SetUp() override {
        CompetitionTest::SetUp();
        // The name is read before the request is moved away; in the other order r would already be
        // empty. Both managers share this queue, so sent shows their calls in one sequence.
        const auto queue = [this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        };
        PVPWageringManager::SetRequestQueue(queue);
        PVPWageringManager::SetReadyToPlayTest([] { return false; });
        SelectBuddiesChallengeManager::SetRequestQueue(queue);
        SelectBuddyPVPWageringCellViewModel::SetSummariesSource([this] { return summaries; });
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<PickerUser>());
        wagering = &world->CreateObject("Singletons").AddComponent<PVPWageringManager>();
        buddies = &world->CreateObject("Buddies").AddComponent<SelectBuddiesChallengeManager>();
        auto& object = world->CreateObject("Picker");
        object.AddComponent<Engine::UI::RectTransform>();
        picker = &object.AddComponent<SelectBuddyPVPWageringViewModel>();
        // Selected before the first steps, so the picker already has a tier when a test opens it.
        wagering->SetSelectedTier(Tier("silver", 10));
        Step(2);
    }
    void TearDown() override {
        // The world goes first, while the hooks and the user service are still in place for
        // components being destroyed. The hooks are static and their lambdas capture this fixture,
        // so they must be cleared before it dies or the next caller would reach a dead object.
        world.reset();
        PVPWageringManager::SetRequestQueue(nullptr);
        PVPWageringManager::SetReadyToPlayTest(nullptr);
        SelectBuddiesChallengeManager::SetRequestQueue(nullptr);
        SelectBuddyPVPWageringCellViewModel::SetSummariesSource(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
        CompetitionTest::TearDown();
    }
    // A row as the list binding makes one, given the model.
    SelectBuddyPVPWageringCellViewModel& Row(const SelectBuddyCellPVPWageringModel& model) {
        auto& object = world->CreateObject("Row");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& row = object.AddComponent<SelectBuddyPVPWageringCellViewModel>();
        // The model travels boxed, and the same call later gives a living row another buddy. The
        // tests use that to check that a reused row keeps nothing from the last one.
        row.SetData(Engine::Value::Box(model));
        return row;
    }
};

// Follows the picker through two replies with a term already typed. The term must survive both the
// ignored reply and the retry, and be applied as soon as the right list arrives.
TEST_F(PickerTest, ATermTypedBeforeTheListIsUsedWhenItComesAndAnotherTiersReplyIsIgnored) {
    picker->ShowSelectBuddyView();
    picker->HandleSegueComplete();
    EXPECT_TRUE(picker->IsLoading());
    picker->SetSearchTerm("an");
    EXPECT_TRUE(picker->SelectBuddyCellChallengeData().empty()) << "no rows before the list";
    EXPECT_TRUE(picker->HasEnteredSearchTerm());

    // The reply names another tier (the player moved on): still waiting.
    Answer(route, List("gold", {Buddy("Ann"), Buddy("Bob")}));
    EXPECT_TRUE(picker->IsLoading());
    EXPECT_TRUE(picker->SelectBuddyCellChallengeData().empty());

    // The first request has been used up by the gold reply, so a new one is needed for the silver
    // list to answer.
    picker->RetryLoad();
    Answer(route, List("silver", {Buddy("Ted"), Buddy("Ann"), Buddy("Joanna")}));
    EXPECT_FALSE(picker->IsLoading());
    // The term matches Ann at the start and Joanna in the middle, and drops Ted. The two tie on
    // every key, so they stay in the reply's order.
    EXPECT_EQ(Names(picker->SelectBuddyCellChallengeData()), (std::vector<std::string>{"Ann", "Joanna"}));

    // No match while searching: both no-results flags; cleared term: the whole list.
    picker->SetSearchTerm("zed");
    EXPECT_TRUE(picker->HasNoResults());
    EXPECT_TRUE(picker->IsSearchingAndNoResults());
    picker->SetSearchTerm("");
    // Nothing is answered between the searches, so all three rows must come from the list the
    // picker kept: filtering never shrinks the list itself.
    EXPECT_EQ(picker->SelectBuddyCellChallengeData().size(), 3u);
    EXPECT_FALSE(picker->HasNoResults());
}

// The reply does hold a buddy, but his tier is locked and the filter leaves no row. With no term
// typed, only the general flag may be set, which lets the screen tell an empty list from a
// fruitless search.
TEST_F(PickerTest, AnEmptyListHasNoResultsWithoutSearching) {
    picker->ShowSelectBuddyView();
    Answer(route, List("silver", {Buddy("Locked", [](auto& b) { b.TierUnlocked = false; })}));
    EXPECT_TRUE(picker->HasNoResults());
    EXPECT_FALSE(picker->IsSearchingAndNoResults());
}

TEST_F(PickerTest, AFailedListStopsTheSpinnerSaysSoAndIsAskedAgain) {
    picker->ShowSelectBuddyView();
    picker->HandleSegueComplete();
    ASSERT_TRUE(picker->IsLoading());
    Fail(route);
    EXPECT_FALSE(picker->IsLoading());
    EXPECT_TRUE(picker->LoadFailed());
    EXPECT_EQ(picker->LoadFailedText(), "Your buddies could not be loaded. Try again.");

    picker->RetryLoad();
    // Checked before any answer: the retry itself must bring the spinner back and drop the old
    // failure, not the reply that follows.
    EXPECT_TRUE(picker->IsLoading());
    EXPECT_FALSE(picker->LoadFailed());
    Answer(route, List("silver", {Buddy("Ann")}));
    EXPECT_FALSE(picker->IsLoading());
    EXPECT_EQ(picker->SelectBuddyCellChallengeData().size(), 1u);
    EXPECT_TRUE(picker->LoadFailedText().empty());
}

// One row is given four buddies in turn. Each step would fail if a state from the buddy before
// were left standing, so the order of the steps is part of the test.
TEST_F(PickerTest, ARowIsPendingOnlyForTheSelectedTierAndARowGivenAnotherBuddyStartsAfresh) {
    const auto pending = Buddy("Pending");
    const auto elsewhere = Buddy("Elsewhere");
    const auto refusing = Buddy("Refusing", [](auto& b) { b.PvPWageringInvitesEnabled = false; });
    const auto plain = Buddy("<b>Ann", [](auto& b) { b.PvPWageringGamesPlayed = 3; });
    // Both games wait on the device player and differ only in tier. Silver is the selected one, so
    // only the first may mark its row.
    summaries = {Requested(pending->Id, "silver"), Requested(elsewhere->Id, "gold")};

    auto& row = Row({pending});
    EXPECT_TRUE(row.IsChallengePending());
    EXPECT_TRUE(row.IsButtonHidden());
    EXPECT_EQ(row.SelectOpponentSubText(), "Challenge pending...");

    row.SetData(Engine::Value::Box(SelectBuddyCellPVPWageringModel{elsewhere}));
    EXPECT_FALSE(row.IsChallengePending()) << "a challenge in another tier does not count";
    EXPECT_FALSE(row.IsButtonHidden());

    // A refusing buddy hides the button as a pending one does, but for another reason, and the
    // text has to name the right one.
    row.SetData(Engine::Value::Box(SelectBuddyCellPVPWageringModel{refusing}));
    EXPECT_TRUE(row.IsOpponentDisabled());
    EXPECT_TRUE(row.IsButtonHidden());
    EXPECT_EQ(row.SelectOpponentSubText(), "Not Accepting Wagers");

    // After the refusing buddy, a plain one must bring the button back and swap the reason for the
    // count of games.
    row.SetData(Engine::Value::Box(SelectBuddyCellPVPWageringModel{plain}));
    EXPECT_FALSE(row.IsOpponentDisabled());
    EXPECT_FALSE(row.IsChallengePending());
    EXPECT_FALSE(row.IsButtonHidden());
    EXPECT_EQ(row.SelectOpponentSubText(), "Games played:");
    EXPECT_EQ(row.GamesPlayed(), "3");
    // Only the opening bracket is wrapped, which is enough to stop the text renderer from reading
    // the name's own tag as bold.
    EXPECT_EQ(row.BuddyName(), "<noparse><</noparse>b>Ann");
}

// A row holds one downloaded picture at a time: the last buddy's goes back
// when the row is given another, a picture that comes for a row no longer
// showing that buddy goes back at once, and a destroyed row gives its own back.
TEST_F(PickerTest, ARowGivesItsDownloadedPictureBackWhenItsBuddyChangesOrTheRowGoes) {
    auto& textures = world->CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
    Step(1);
    const auto folder = dir / Zidavo::Client::DownloadableContentManager::RootFolderName / "Buddies";
    std::filesystem::create_directories(folder);
    // Writes a small real PNG into the folder for downloaded buddy pictures and returns its file
    // URL, so the load takes its usual path without a network.
    const auto picture = [&](const std::string& name) {
        const auto path = folder / name;
        const auto bytes = ContentTests::MakePng(4, 4);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its URL is handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return "file://" + path.string();
    };
    const std::string annUrl = picture("ann.png"), bobUrl = picture("bob.png");
    // Reads the cache's reference count for a URL: 1 while a row holds the picture, 0 once it was
    // given back or before it has come.
    const auto held = [&](const std::string& url) { return textures.TextureCache().RefCount(url); };
    const auto ann = Buddy("Ann", [&](auto& b) { b.PictureUrlSmall = annUrl; });
    const auto bob = Buddy("Bob", [&](auto& b) { b.PictureUrlSmall = bobUrl; });

    auto& row = Row({ann});
    // The picture arrives some steps later. The loop ends as soon as it is held, and the limit of
    // 300 turns a picture that never comes into a failed assertion instead of a hang.
    for (int i = 0; i < 300 && held(annUrl) == 0; ++i) Step(1);
    ASSERT_EQ(held(annUrl), 1) << "the row holds Ann's picture";
    EXPECT_FALSE(row.BuddyPicture().IsNull());

    row.SetData(Engine::Value::Box(SelectBuddyCellPVPWageringModel{bob}));
    EXPECT_EQ(held(annUrl), 0) << "given back before Bob's is taken";
    // Ann again, then Bob before her picture has come: hers is given back on arrival.
    row.SetData(Engine::Value::Box(SelectBuddyCellPVPWageringModel{ann}));
    // No step lies between these two calls, so Ann's load is still under way when the row moves on
    // to Bob.
    row.SetData(Engine::Value::Box(SelectBuddyCellPVPWageringModel{bob}));
    for (int i = 0; i < 300 && held(bobUrl) == 0; ++i) Step(1);
    // Ann's picture may arrive after Bob's. The extra steps give it time to come, so a count of 0
    // below means it was returned and not merely late.
    for (int i = 0; i < 30; ++i) Step(1);
    EXPECT_EQ(held(annUrl), 0);
    EXPECT_EQ(held(bobUrl), 1);

    row.GetGameObject().Destroy();
    Step(2);
    EXPECT_EQ(held(bobUrl), 0) << "a row that goes holds nothing";
}

// A row's choice has to reach two managers: the wagering one keeps the opponent, the challenge one
// records that a buddy was picked.
TEST_F(PickerTest, ARowChallengesItsBuddyAndTheScreenARandomOpponent) {
    const auto ann = Buddy("Ann");
    picker->ShowSelectBuddyView();
    Answer(route, List("silver", {ann}));
    auto& row = Row(picker->SelectBuddyCellChallengeData().front());
    row.SelectBuddy();
    EXPECT_EQ(wagering->SelectedOpponent(), ann);
    EXPECT_TRUE(buddies->BuddySelected());
    EXPECT_FALSE(buddies->IsFeelLucky());

    // Done after a buddy was chosen on purpose: a random opponent must also clear Ann, or the
    // wager would still name her.
    picker->SelectRandomBuddy();
    EXPECT_EQ(wagering->SelectedOpponent(), nullptr);
    EXPECT_TRUE(buddies->IsFeelLucky());
}

// The term matches no one in the list, so the no-results state is set before the slide out.
// Without that the later checks would pass on a picker that clears nothing.
TEST_F(PickerTest, SlidingOutClearsTheTermTheRowsAndTheStates) {
    picker->ShowSelectBuddyView();
    picker->SetSearchTerm("zed");
    Answer(route, List("silver", {Buddy("Ann")}));
    ASSERT_TRUE(picker->HasNoResults());
    picker->OnWillTransitionOut();
    EXPECT_EQ(picker->SearchTerm(), "");
    EXPECT_TRUE(picker->SelectBuddyCellChallengeData().empty());
    EXPECT_FALSE(picker->HasNoResults());
    EXPECT_FALSE(picker->IsLoading());
}

TEST_F(PickerTest, SlidingInBringsTheListBackToItsTop) {
    auto& page = world->CreateObject("List", &picker->GetGameObject());
    // The view is 1000 high and its content 4000, which leaves 3000 to scroll. With content no
    // taller than the view, the position would mean nothing.
    page.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 1000});
    auto& list = page.AddComponent<Engine::UI::ScrollRect>();
    auto& content = world->CreateObject("Content", &page);
    content.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 4000});
    list.content = Engine::Ref<Engine::UI::RectTransform>(content.GetComponent<Engine::UI::RectTransform>());
    picker->_verticalScroller = Engine::Ref<Engine::UI::ScrollRect>(&list);
    // A normalized position of 0 is the bottom and 1 the top.
    list.SetVerticalNormalizedPosition(0.0f);
    ASSERT_FLOAT_EQ(list.VerticalNormalizedPosition(), 0.0f) << "scrolled to the bottom by the last visit";
    picker->OnWillTransitionIn();
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1.0f);
}

}  // namespace wagering_picker
}  // namespace CompetitionTests
