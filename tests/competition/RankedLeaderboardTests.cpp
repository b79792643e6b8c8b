// The ranked leaderboard: nothing asked before the menu's flag, the first page
// of 5 and further pages of 20, one page at a time, a failed page asked again,
// the player among the top rows hiding the block around them, an earlier
// opening's replies dropped, the buddies only with a social connection (and
// again once it connects), and the rows' texts and play button.
#include "CompetitionFixture.h"

#include "competition/ranked/RankedLeaderboard.h"
#include "competition/ranked/RankedPlayManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/social/FacebookEvents.h"
#include "store/ports/EconomyPorts.h"

namespace CompetitionTests {
// Named: its helpers take names other files of the batch use.
namespace ranked_board {

using Zidavo::Client::RankedPlayLeaderboardCellViewModel;
using Zidavo::Client::RankedPlayLeaderboardPrizeCellTemplateViewModel;
using Zidavo::Client::RankedPlayLeaderboardViewModel;
using Zidavo::Client::RankedPlayManager;
using Zidavo::Client::TournamentManager;
using Row = RankedPlayLeaderboardViewModel::Row;
using Page = Duvevoze::Common::SimpleLeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>;

// Rows gives other players 1000 plus their place, so with the places from 1 up used here no other
// row can carry this id. It also comes back as the "aroundUser" value of "7" in the paging test.
constexpr int32_t RankedLeaderboardMe = 7;
// Both the top list and the block around the player are asked on this one route. The tests tell
// the two apart by order: the top page goes out first, the block second, and replies are given in
// that order.
constexpr const char* BoardRoute = "ranked-play/leaderboard";
constexpr const char* BuddiesRoute = "ranked-play/buddies/leaderboard";

class BoardUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return RankedLeaderboardMe; }
};
// The fixture keeps its own pointer to this object, so a test can flip connected after the service
// has been registered. It starts disconnected, which is why a plain opening sends two requests and
// not three.
class BoardSocial final : public Zidavo::Client::ISocialConnection {
public:
    bool connected = false;
    bool IsConnected() const override { return connected; }
};

// Rows of places first..last (the player's at `mine`), each named after its place.
Ptr<Page> Rows(int64_t first, int64_t last, int64_t mine = 0) {
    auto page = std::make_shared<Page>();
    page->Leaderboard = RecordModel::MakeList<Ptr<Row>>({});
    // Both ends are included: Rows(26, 44) gives 19 rows. The default mine of 0 matches no place,
    // so such a page holds no row of the player.
    for (int64_t rank = first; rank <= last; ++rank) {
        auto row = std::make_shared<Row>();
        // The id follows from the place alone, so place 4 is user 1004 in whichever page it
        // appears. The test with overlapping pages relies on this to have the same player arrive
        // twice.
        row->UserId = rank == mine ? RankedLeaderboardMe : static_cast<int32_t>(1000 + rank);
        row->Rank = rank;
        row->Score = 500 - rank;
        row->Player = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
        row->Player->UserId = row->UserId;
        row->Player->Name = "Player " + std::to_string(rank);
        page->Leaderboard->push_back(row);
    }
    return page;
}

// Holds one board with its managers and fake services. Requests are caught and stay open until a
// test answers, fails or takes them, so each test decides the order in which replies arrive.
class RankedLeaderboardTest : public CompetitionTest {
protected:
    RankedPlayManager* manager = nullptr;
    TournamentManager* tournaments = nullptr;
    RankedPlayLeaderboardViewModel* board = nullptr;
    std::shared_ptr<BoardSocial> social = std::make_shared<BoardSocial>();

    void SetUp() override {
        CompetitionTest::SetUp();
        // The hooks are static and are set before the manager is added, so the manager starts with
        // them in place. TearDown has to reset them, as they outlive the fixture.
        RankedPlayManager::SetStartTest([] { return false; });
        RankedPlayManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            // The name is copied before the request is moved away on the next line. sent is a
            // running history that tests clear by hand, while requests holds what is still open
            // and shrinks with every answer.
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // Both services are registered before the board is added and loaded, so they can be found
        // from its first moment.
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<BoardUser>());
        CommonServiceFactory::Register<Zidavo::Client::ISocialConnection>(social);
        auto& singletons = world->CreateObject("Singletons");
        manager = &singletons.AddComponent<RankedPlayManager>();
        tournaments = &singletons.AddComponent<TournamentManager>();
        auto& screen = world->CreateObject("RankedBoard");
        screen.AddComponent<Engine::UI::RectTransform>();
        board = &screen.AddComponent<RankedPlayLeaderboardViewModel>();
        board->OnLoaded();
        // The screen is switched off after loading, so that Open in a test is what starts an
        // opening. Whatever set-up itself asked is thrown away below, and the tests count from
        // zero.
        screen.SetActive(false);
        Step(1);
        requests.clear();
        sent.clear();
    }
    void TearDown() override {
        CommonServiceFactory::Unregister<Zidavo::Client::ISocialConnection>();
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
        // The queue's lambda captures this fixture, so it must not stay installed once the fixture
        // is gone.
        RankedPlayManager::SetRequestQueue(nullptr);
        RankedPlayManager::SetStartTest(nullptr);
        CompetitionTest::TearDown();
    }
    // Call it before Open, since an opening asks with the season's key. The season has just a key
    // and an end date, no tiers and no player, which is enough for the board.
    void Season() {
        auto season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonModel>();
        season->Season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel>();
        season->Season->SeasonKey = "ranked-1";
        season->Season->EndDate = clock->Now.AddDays(2);
        manager->SetTestingData(season);
    }
    // The screen comes on (as a push brings it).
    void Open() {
        // Switched off first so that switching on is a real change even when the screen is already
        // up. A second Open in one test therefore counts as a new opening.
        board->GetGameObject().SetActive(false);
        board->GetGameObject().SetActive(true);
    }
    RankedPlayLeaderboardCellViewModel& Cell() {
        auto& object = world->CreateObject("RankedRow");
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<RankedPlayLeaderboardCellViewModel>();
    }
};

// The two conditions are tried one at a time: first a season without the flag, then the flag
// without a season. A board that has asked nothing must count as settled, or it would wait for
// replies that never come.
TEST_F(RankedLeaderboardTest, NothingIsAskedBeforeTheMenusFlagOrWithoutASeason) {
    Season();
    Open();
    EXPECT_TRUE(sent.empty()) << "not opened from the menu's leaderboard tab";
    manager->SetTestingData(nullptr);
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    EXPECT_TRUE(sent.empty()) << "no season to ask about";
    EXPECT_TRUE(board->IsSettled());
}

TEST_F(RankedLeaderboardTest, AFirstPageOfFiveThenPagesOfTwentyOneAtATime) {
    Season();
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    ASSERT_EQ(sent, (std::vector<std::string>{BoardRoute, BoardRoute})) << "no buddies without a social connection";
    EXPECT_EQ(*requests[0]->QueryParams->Get("seasonKey"), "ranked-1");
    // Places count from 1, so the first page starts at 1 and the next start is the number of rows
    // held plus one: 6 after 5 rows, 26 after 25.
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "1");
    EXPECT_EQ(*requests[0]->QueryParams->Get("pageSize"), "5");
    EXPECT_EQ(*requests[1]->QueryParams->Get("aroundUser"), "7");
    EXPECT_EQ(*requests[1]->QueryParams->Get("pageSize"), "5");
    EXPECT_FALSE(board->ShowEmptyBuddyText());
    EXPECT_FALSE(board->IsSettled());
    Answer(BoardRoute, Rows(1, 5));
    // The top five do not include the player, so the row of place 42 in this block is what
    // DeviceUser returns.
    Answer(BoardRoute, Rows(40, 44, 42));
    EXPECT_TRUE(board->IsSettled());
    EXPECT_TRUE(board->HasGlobalUsers());
    EXPECT_TRUE(board->HasMoreGlobal());
    ASSERT_EQ(board->NearbyEntries().size(), 5u);
    EXPECT_TRUE(board->ShowNearbyUsers());
    EXPECT_TRUE(board->HasMoreNearby());
    ASSERT_TRUE(board->DeviceUser());
    EXPECT_EQ(board->DeviceUser()->Rank, 42);

    sent.clear();
    board->LoadMoreGlobal();
    // The second call comes while the first page is still open and must send nothing, otherwise
    // places 6 to 25 would be asked for twice.
    board->LoadMoreGlobal();
    ASSERT_EQ(sent.size(), 1u) << "one page at a time";
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "6");
    EXPECT_EQ(*requests[0]->QueryParams->Get("pageSize"), "20");
    Answer(BoardRoute, Rows(6, 25));
    EXPECT_TRUE(board->HasMoreGlobal()) << "a full page of 20";
    board->LoadMoreGlobal();
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "26");
    // A failure leaves the 25 rows and the start of 26 as they were, and frees the board to ask
    // again.
    Fail(BoardRoute);
    EXPECT_TRUE(board->HasMoreGlobal()) << "a failed page is asked again";
    EXPECT_EQ(board->GlobalEntries().size(), 25u);
    board->LoadMoreGlobal();
    ASSERT_EQ(RequestsTo(BoardRoute), 1);
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "26");
    // Places 26 to 44 are 19 rows, one short of the page size, which ends the list. Place 42 is
    // among them, so the player moves into the top list and the nearby block goes away; 25 and 19
    // rows make 44.
    Answer(BoardRoute, Rows(26, 44, 42));
    EXPECT_FALSE(board->HasMoreGlobal()) << "19 of 20: the end of the board";
    EXPECT_FALSE(board->ShowNearbyUsers()) << "the player is among the top rows now";
    EXPECT_FALSE(board->HasMoreNearby());
    EXPECT_EQ(board->GlobalEntries().size(), 44u);
}

TEST_F(RankedLeaderboardTest, APlayerAmongTheTopRowsHidesTheBlockAroundThem) {
    Season();
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    Answer(BoardRoute, Rows(1, 5, 3));
    EXPECT_FALSE(board->ShowNearbyUsers());
    // This second reply is the block's. It arrives after the top page has already shown the
    // player, and must not bring the block back.
    Answer(BoardRoute, Rows(1, 5, 3));
    EXPECT_FALSE(board->ShowNearbyUsers());
    EXPECT_FALSE(board->HasMoreNearby()) << "even after the block's reply";
    EXPECT_TRUE(board->NearbyEntries().empty());
    ASSERT_TRUE(board->DeviceUser());
    EXPECT_EQ(board->DeviceUser()->Rank, 3);
    // Compares pointers, not contents: index 2 is place 3, and the block's own copy of that row
    // must not replace it.
    EXPECT_EQ(board->DeviceUser(), board->GlobalEntries()[2]) << "the row of the top list, the one shown";
    // A page repeating players already listed shows each of them once.
    board->LoadMoreGlobal();
    // Twenty rows arrive, but places 4 and 5 are already listed, so 18 are added to the 5 held.
    Answer(BoardRoute, Rows(4, 23));
    EXPECT_EQ(board->GlobalEntries().size(), 23u) << "places 4 and 5 once each";
}

TEST_F(RankedLeaderboardTest, AnEarlierOpeningsRepliesAreDropped) {
    Season();
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    // Take removes the request without answering it. Its completion handler stays usable, so the
    // reply can be delivered by hand after the second opening.
    auto late = Take(BoardRoute);
    Open();  // pushed again before the first page came
    ASSERT_TRUE(late);
    auto reply = std::make_shared<Duvevoze::Common::Response<Page>>();
    // Places 100 to 104 overlap nothing else in this test, so any row leaking in from the first
    // opening would show up in the counts.
    reply->Data = Rows(100, 104);
    late->CompletionHandler()(reply);
    EXPECT_TRUE(board->GlobalEntries().empty()) << "the first opening's page";
    EXPECT_FALSE(board->HasGlobalUsers());
    // The oldest request still open belongs to the first opening, so it has to be cleared before
    // the next two answers can reach the second opening's top page and block.
    Fail(BoardRoute);  // the first opening's block
    Answer(BoardRoute, Rows(1, 5));
    Answer(BoardRoute, Rows(1, 5));
    EXPECT_EQ(board->GlobalEntries().size(), 5u);
    EXPECT_TRUE(board->IsSettled());
}

TEST_F(RankedLeaderboardTest, TheBuddiesComeWithASocialConnectionAndWhenItConnects) {
    Season();
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    EXPECT_EQ(RequestsTo(BuddiesRoute), 0);
    // Set before the event is raised, so the board finds a live connection when it reacts to it.
    social->connected = true;
    Duvevoze::Common::FacebookConnectedEvent connected;
    DomainEvents::Raise(connected);
    ASSERT_EQ(RequestsTo(BuddiesRoute), 1);
    EXPECT_TRUE(board->ShowEmptyBuddyText()) << "waiting for the friends";
    EXPECT_TRUE(board->IsLoading());
    Answer(BuddiesRoute, Rows(1, 2));
    // Loading ends here although the opening's two board requests are still unanswered, so in this
    // test the flag follows the buddies' request.
    EXPECT_FALSE(board->IsLoading());
    EXPECT_FALSE(board->ShowEmptyBuddyText());
    EXPECT_EQ(board->BuddiesEntries().size(), 2u);
    Open();
    // The earlier buddies' request was answered and is no longer counted, so the one found here
    // comes from the new opening.
    EXPECT_EQ(RequestsTo(BuddiesRoute), 1) << "asked on opening too, once connected";
    EXPECT_TRUE(board->BuddiesEntries().empty()) << "a new opening starts the list again";
}

TEST_F(RankedLeaderboardTest, TheRowsTextsAndThePlayButton) {
    Season();
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    auto page = Rows(12345, 12345);
    // A name can carry rich text tags, which would change the size of the text on screen. The test
    // checks that the tag does not get through and leaves the rest of the name's text open.
    page->Leaderboard->front()->Player->Name = "<size=200>Big</size>";
    page->Leaderboard->front()->Score = 12;
    Answer(BoardRoute, page);
    Answer(BoardRoute, Rows(1, 1, 1));
    auto& cell = Cell();
    cell.SetData(Engine::Value::BoxShared(board->GlobalEntries().front()));
    EXPECT_EQ(cell.RankText(), "# 12,345");
    EXPECT_EQ(cell.ScoreText(), "12 Wins");
    EXPECT_EQ(cell.UserNameText().find("<size=200>"), std::string::npos) << cell.UserNameText();
    EXPECT_FALSE(cell.IsDeviceUser());
    EXPECT_FALSE(cell.IsUserPlayable()) << "the global list offers no game";
    // The cell keeps its row and gets no new data here. Its answer changes because the board now
    // shows the other list.
    board->ToggleBuddyList();
    EXPECT_TRUE(cell.IsUserPlayable()) << "a buddies' row does";
    ASSERT_EQ(board->NearbyEntries().size(), 1u);
    cell.SetData(Engine::Value::BoxShared(board->NearbyEntries().front()));
    EXPECT_TRUE(cell.IsDeviceUser());
    EXPECT_EQ(cell.UserNameText(), "Player 1") << "the player's own row has no presence mark";
    // An empty value stands for a row not yet loaded. The cell must drop the texts of its former
    // row, show the loading text and refuse to start a game.
    cell.SetData(Engine::Value());
    EXPECT_EQ(cell.RankText(), "");
    EXPECT_EQ(cell.ScoreText(), "");
    EXPECT_EQ(cell.UserNameText(), "Loading...");
    EXPECT_FALSE(cell.IsUserPlayable());
    cell.CreatePVPGame();
    EXPECT_FALSE(cell.IsSearching()) << "nothing searched without a row";
}

TEST_F(RankedLeaderboardTest, ThePrizeCellsCountdownAndItsFrameWithoutAVanityLayer) {
    auto& object = world->CreateObject("Prize");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& prize = object.AddComponent<RankedPlayLeaderboardPrizeCellTemplateViewModel>();
    Step(2);
    EXPECT_EQ(prize.CountdownText(), "");
    Season();
    // The prize cell already exists when the season arrives, so it has to be told through this
    // property before its countdown is read.
    manager->RaisePropertyChanged("SeasonsUpdated");
    // rfind with position 0 is a test for the start of the text. The next check makes sure that
    // some time follows the prefix.
    EXPECT_EQ(prize.CountdownText().rfind("Season Ends: ", 0), 0u) << prize.CountdownText();
    EXPECT_NE(prize.CountdownText(), "Season Ends: ");
    Step(3);
    EXPECT_FALSE(prize.FrameLoaded()) << "no vanity layer: the default frame stays, nothing waits on a catalogue";
}

TEST_F(RankedLeaderboardTest, RepliesAfterTheScreenIsGoneChangeNothing) {
    Season();
    tournaments->HasOpenedRankedPlayLeaderboardMenu = true;
    Open();
    board->LoadMoreGlobal();
    board->GetGameObject().Destroy();
    // Lets the destruction take effect before the replies come. The board's service entry must be
    // gone by then, and the late handlers must cope with a screen that no longer exists.
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<RankedPlayLeaderboardViewModel>());
    Answer(BoardRoute, Rows(1, 5));
    Answer(BoardRoute, Rows(40, 44, 42));
    Answer(BoardRoute, Rows(6, 25));
    EXPECT_TRUE(requests.empty());
}

}  // namespace ranked_board
}  // namespace CompetitionTests
