// The seasons' leaderboard: its requests per type, pages of 20, the buddies
// list without the player, the lists kept per type, no loading mark left
// behind without a season, the prize tiers' titles and texts, and a row
// opening its player's statistics.
#include "CompetitionFixture.h"

#include "records/social/FacebookEvents.h"

#include "competition/tournaments/SeasonsLeaderboard.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/competition/TowerRecords.h"
#include "services/accounts/UserService.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace CompetitionTests {
namespace seasons_board {

using Zidavo::Client::SeasonsLeaderboardPrizesCellViewModel;
using Zidavo::Client::SeasonsLeaderboardViewModel;
using Zidavo::Client::SeasonsTournamentLeaderboardCellViewModel;
using Zidavo::Client::TournamentManager;
using Type = SeasonsLeaderboardViewModel::SeasonType;
using Row = SeasonsLeaderboardViewModel::Row;
using Duvevoze::Common::TournamentSeasons::RankRewardModel;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonDto;

// The signed-in user's id wherever these tests need it: in SignedIn, in the UserService and in the
// row Page marks as the player's. These have to agree. Page numbers the other rows from 101 up, so
// none of them can be taken for the player.
constexpr int32_t SeasonsLeaderboardMe = 7;
// Holds the key "s1" that Season() gives the season. Both the top of the board and the block
// around the player are asked for on this path, so only their query parameters and their order
// tell them apart.
constexpr const char* TournamentBoard = "tournaments/seasons/s1/leaderboard";

class SignedIn final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return SeasonsLeaderboardMe; }
};
// Stays connected throughout; a test that needs a new link raises FacebookConnectedEvent instead
// of changing this answer.
class Social final : public Zidavo::Client::ISocialConnection {
public:
    bool IsConnected() const override { return true; }
};
class Ladder final : public Zidavo::Client::IDmsSeasonLeaderboard {
public:
    // Null, meaning no ladder season, until a test fills it. The fixture keeps its own pointer to
    // the registered object, so a season can be set after the board was created.
    std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> season;
    std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> ActiveSeason() const override { return season; }
    bool HasOpenedSeasonLeaderboardMenu() const override { return true; }
};

// Builds one prize tier: the method says whether the threshold is a rank or a percentage, so 10
// with Percentage is the top 10%. With no rewards given, the list is empty and not null.
Ptr<RankRewardModel> Tier(int32_t threshold, LeaderboardRankMethod method, std::vector<std::pair<std::string, int32_t>> rewards) {
    auto tier = std::make_shared<RankRewardModel>();
    tier->RankThreshold = threshold;
    tier->RankMethod = method;
    tier->Rewards = RecordModel::MakeList<Ptr<Duvevoze::Common::RewardModel>>({});
    for (const auto& [key, quantity] : rewards) {
        auto reward = std::make_shared<Duvevoze::Common::RewardModel>();
        reward->SetCommodityKey(key);
        reward->SetQuantity(quantity);
        tier->Rewards->push_back(reward);
    }
    return tier;
}

// Rows for the ranks first to last, both included, so Page(1, 20) has twenty and Page(41, 59)
// nineteen. Everything in a row follows from its rank: rank 4 is user 104 with a score of 496. The
// rank given as mine becomes the player's row; its default of 0 matches none, as the ranks used
// start at 1.
Ptr<Duvevoze::Common::LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>> Page(int64_t first, int64_t last, int64_t mine = 0) {
    auto page = std::make_shared<Duvevoze::Common::LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>();
    page->Leaderboard = RecordModel::MakeList<Ptr<Row>>({});
    for (int64_t rank = first; rank <= last; ++rank) {
        auto row = std::make_shared<Row>();
        row->UserId = rank == mine ? SeasonsLeaderboardMe : static_cast<int32_t>(100 + rank);
        row->Rank = rank;
        row->Score = 500 - rank;
        page->Leaderboard->push_back(row);
    }
    return page;
}

// The world creates the manager and the board, and the plain pointers here only refer to them.
// They are set in SetUp and are of no use after the base class's TearDown.
class SeasonsLeaderboardTest : public CompetitionTest {
protected:
    TournamentManager* manager = nullptr;
    SeasonsLeaderboardViewModel* board = nullptr;
    std::shared_ptr<Ladder> ladder = std::make_shared<Ladder>();

    void SetUp() override {
        CompetitionTest::SetUp();
        // The services are registered, and the user set, before the manager and the board exist,
        // so that both can find them from their first frame on.
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<SignedIn>());
        CommonServiceFactory::Register<Zidavo::Client::ISocialConnection>(std::make_shared<Social>());
        CommonServiceFactory::Register<Zidavo::Client::IDmsSeasonLeaderboard>(ladder);
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = SeasonsLeaderboardMe;
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
        manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
        ready = true;
        Step(3);
        board = &world->CreateObject("Seasons").AddComponent<SeasonsLeaderboardViewModel>();
        board->OnLoaded();
        // Whatever the start-up asked for is forgotten here, so a test's counts and indexes begin
        // with its own first request.
        requests.clear();
        sent.clear();
    }
    void TearDown() override {
        // The UserService is a single shared instance that outlives the fixture; without the
        // logout the next test would start with this user.
        Duvevoze::Client::Services::UserService::Instance().Logout();
        CompetitionTest::TearDown();
    }
    // Makes season "s1" the active one, running from a day before the test clock's now to a day
    // after. It goes in through the manager's own reply handler, so the board meets it as it would
    // a season from the server. Called without tiers, it gives the season an empty prize list.
    void Season(std::vector<Ptr<RankRewardModel>> tiers = {}) {
        auto reply = std::make_shared<Duvevoze::Common::TournamentSeasons::TournamentSeasonsResponse>();
        auto season = std::make_shared<TournamentSeasonDto>();
        season->Season = std::make_shared<Duvevoze::Common::TournamentSeasons::TournamentSeasonInfoDto>();
        season->Season->SeasonKey = "s1";
        season->Season->StartDate = clock->Now.AddDays(-1);
        season->Season->EndDate = clock->Now.AddDays(1);
        season->Season->RankRewards = std::make_shared<RecordModel::ListOf<Ptr<RankRewardModel>>>(tiers.begin(), tiers.end());
        reply->ActiveSeasons = RecordModel::MakeList<Ptr<TournamentSeasonDto>>({season});
        manager->HandleSeasonsReply(reply, "", true);
        // Set on the manager directly, as no test goes through the menu itself.
        manager->HasOpenedSeasonLeaderboardMenu = true;
    }
};

TEST_F(SeasonsLeaderboardTest, RequestsPagesOfTwentyAndTheBuddiesWithoutThePlayer) {
    Season();
    board->SetSeasonDisplayType(Type::Tournament);
    // The order matters further down: request 0 is the top of the board, request 1 the block
    // around the player, told apart by "aroundUser", and the buddies come last.
    ASSERT_EQ(sent, (std::vector<std::string>{TournamentBoard, TournamentBoard, "tournaments/seasons/s1/buddies/leaderboard"}));
    EXPECT_EQ(*requests[0]->QueryParams->Get("pageSize"), "20");
    EXPECT_EQ(*requests[1]->QueryParams->Get("aroundUser"), "7");
    EXPECT_EQ(*requests[1]->QueryParams->Get("pageSize"), "5");
    Answer(TournamentBoard, Page(1, 20));
    // Five rows around rank 42, as many as that request's page size. The player is not among the
    // top twenty, so the nearby block stays visible.
    Answer(TournamentBoard, Page(40, 44, 42));
    // Three rows with the player second, which leaves two once the player's own row is taken out.
    auto buddies = Page(1, 3, 2);
    Answer("tournaments/seasons/s1/buddies/leaderboard", buddies);
    EXPECT_TRUE(board->IsSettled());
    EXPECT_TRUE(board->ShowNearbyUsers());
    EXPECT_EQ(board->BuddiesEntries().size(), 2u) << "the player is not among the buddies shown";
    EXPECT_TRUE(board->ShowBuddyList());

    requests.clear();
    sent.clear();
    board->LoadMoreGlobal();
    // Called again before the first page has come; a second request here would ask for the same
    // rows and list them twice.
    board->LoadMoreGlobal();
    ASSERT_EQ(requests.size(), 1u) << "one page at a time";
    // Ranks count from 1 and twenty rows are held, so the next page starts at 21.
    EXPECT_EQ(*requests[0]->QueryParams->Get("start"), "21");
    Answer(TournamentBoard, Page(21, 40));
    EXPECT_TRUE(board->HasMoreGlobal()) << "twenty rows keep the list open";
    board->LoadMoreGlobal();
    // One row short of a full page is the sign that the board has ended. The list then holds 20 +
    // 20 + 19 = 59 rows.
    Answer(TournamentBoard, Page(41, 59));
    EXPECT_FALSE(board->HasMoreGlobal()) << "nineteen end it";
    EXPECT_EQ(board->GlobalEntries().size(), 59u);
}

// A link made again while the opening's buddies are asked for: the reload's
// reply alone fills the list, the opening's arriving first or last.
TEST_F(SeasonsLeaderboardTest, ABuddiesReloadWhileTheOpeningsIsAskedListsThemOnce) {
    constexpr const char* SeasonBuddies = "tournaments/seasons/s1/buddies/leaderboard";
    Season();
    board->SetSeasonDisplayType(Type::Tournament);
    // Answers one particular request through its own handler instead of by path, since the
    // requests here share a path and the order of their replies is what is tested. Each call
    // builds a new page of three rows, one of them the player's.
    const auto answer = [](const std::shared_ptr<NetworkRequest>& request) {
        auto reply = std::make_shared<Duvevoze::Common::Response<Duvevoze::Common::LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>>();
        reply->Data = Page(1, 3, 2);
        request->CompletionHandler()(reply);
    };
    ASSERT_EQ(RequestsTo(SeasonBuddies), 1);
    // Taking the request out keeps its handler for later and removes it from the waiting ones,
    // which is why the count after the event is 1 again and not 2.
    auto opening = Take(SeasonBuddies);
    DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
    ASSERT_EQ(RequestsTo(SeasonBuddies), 1);
    auto reload = Take(SeasonBuddies);
    // The opening's reply is out of date by now, as the reload was asked for after it. Were both
    // replies added, the list would hold four rows instead of two.
    answer(opening);
    answer(reload);
    EXPECT_EQ(board->BuddiesEntries().size(), 2u) << "each friend once, the player not among them";

    // Another reload, its reply overtaken by a later one's.
    DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
    auto first = Take(SeasonBuddies);
    DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
    auto second = Take(SeasonBuddies);
    // Now the newer reply comes first. The older one must not add its rows or put its list in
    // place of the newer, so going by order of arrival would not do.
    answer(second);
    answer(first);
    EXPECT_EQ(board->BuddiesEntries().size(), 2u) << "the overtaken reply is dropped";
}

// The player found in the top of the board hides the block around them,
// whichever of the two replies comes first.
TEST_F(SeasonsLeaderboardTest, APlayerInTheTopHidesTheNearbyBlockWhicheverReplyComesFirst) {
    Season();
    board->SetSeasonDisplayType(Type::Tournament);
    ASSERT_GE(requests.size(), 2u);
    // A copy, so that the indexes keep their meaning even if the waiting list changes while the
    // replies are handled: 0 is the top of the board, 1 the block around the player.
    const auto first = requests;
    auto nearby = std::make_shared<Duvevoze::Common::Response<Duvevoze::Common::LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>>();
    // The player is at rank 3 in both pages. From this one alone the board cannot know that the
    // top will list them too, so the block shows at first and has to be taken back when the top
    // arrives.
    nearby->Data = Page(1, 5, 3);
    first[1]->CompletionHandler()(nearby);
    EXPECT_TRUE(board->ShowNearbyUsers()) << "the block around the player came first";
    auto top = std::make_shared<Duvevoze::Common::Response<Duvevoze::Common::LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>>();
    top->Data = Page(1, 20, 3);
    first[0]->CompletionHandler()(top);
    EXPECT_FALSE(board->ShowNearbyUsers()) << "the player stands in the top rows";
}

// Goes from no type, to a type without a season, to a tournament season, to the ladder's. The
// steps build on one another: the request left unanswered in the tournament part is what holds
// back the ladder's requests at the end.
TEST_F(SeasonsLeaderboardTest, TypesKeepTheirOwnListsAndNoSeasonLeavesNothingWaiting) {
    EXPECT_TRUE(board->GlobalEntries().empty()) << "no type yet: empty lists";
    EXPECT_EQ(board->CountdownText(), "");
    manager->HasOpenedSeasonLeaderboardMenu = true;
    board->SetSeasonDisplayType(Type::Tournament);  // no season: nothing asked
    EXPECT_TRUE(sent.empty());
    // Only a reply would take the mark away again, so setting it without having sent a request
    // would leave the screen loading for good.
    EXPECT_FALSE(board->IsLoading()) << "no request, no loading mark";
    Season();
    // Hiding and showing the board is a new opening. The type was chosen while there was no
    // season, and this is what makes the board ask again, once for the top and once around the
    // player.
    board->GetGameObject().SetActive(false);
    board->GetGameObject().SetActive(true);
    ASSERT_EQ(RequestsTo(TournamentBoard), 2) << "a later opening reloads";
    // Answers one of the two requests only; the other, like the one for the buddies, is still out
    // when the type changes below.
    Answer(TournamentBoard, Page(1, 3, 2));
    ASSERT_NE(board->DeviceUser(), nullptr);
    const auto* bound = board->GetType().FindProperty("DeviceUser");
    ASSERT_NE(bound, nullptr) << "the player's row is bound by name";
    // The bound value must be the very entry DeviceUser() returns, not an equal copy, so the
    // pointers are compared.
    EXPECT_EQ(bound->Get(*board).TryAs<SeasonsLeaderboardViewModel::Entry>().value_or(nullptr), board->DeviceUser());

    // The ladder's season: its own paths, lists and player's row.
    ladder->season = std::make_shared<Duvevoze::Zidavo::Common::DmsSeasonDto>();
    ladder->season->Season = std::make_shared<Duvevoze::Zidavo::Common::DmsSeasonInfoDto>();
    ladder->season->Season->SeasonKey = "d1";
    ladder->season->Season->EndDate = clock->Now.AddDays(2);
    // This empties the test's record only. The board still waits for the replies to the requests
    // it sent, which the check for the ladder depends on.
    requests.clear();
    sent.clear();
    board->SetSeasonDisplayType(Type::Dms);
    EXPECT_TRUE(board->IsDMSLeaderboard());
    EXPECT_TRUE(sent.empty()) << "a request of the other type is still out";
    EXPECT_TRUE(board->GlobalEntries().empty());
    EXPECT_EQ(board->DeviceUser(), nullptr) << "the tournament season's row is not the ladder's";
    // Only the beginning is compared, as rfind from position 0 matches nothing but a prefix; the
    // rest of the text depends on the clock.
    EXPECT_EQ(board->CountdownText().rfind("Season Ends In: ", 0), 0u);
}

// The time left is renewed at once and then once a second while the screen
// is shown, and no longer once it is hidden.
TEST_F(SeasonsLeaderboardTest, TheCountdownIsRenewedEverySecondWhileShown) {
    Season();
    int renewed = 0;
    auto listening = board->ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        // The name may be absent in a notification, so it is tested before it is read.
        if (name && *name == "CountdownText") ++renewed;
    });
    // Hidden and shown again so that the second starts at a known moment; the renewal on showing
    // is the first one counted.
    board->GetGameObject().SetActive(false);
    board->GetGameObject().SetActive(true);
    EXPECT_EQ(renewed, 1) << "at once";
    // A step is 0.125 s, so a second is eight steps. The checks fall at steps 6, 10 and 18,
    // between the renewals at 8 and 16, which keeps them clear of the exact moment of a renewal.
    Step(6);  // 0.75 s
    EXPECT_EQ(renewed, 1);
    Step(4);  // 1.25 s
    EXPECT_EQ(renewed, 2);
    Step(8);  // 2.25 s
    EXPECT_EQ(renewed, 3);
    board->GetGameObject().SetActive(false);
    // Three seconds, enough for three more renewals if hiding did not stop them.
    Step(24);
    EXPECT_EQ(renewed, 3) << "hidden: not renewed";
}

// The first half gives the prize cell each tier of the season and then a strange one; the second
// half takes a row through the ranks and lists that decide its marks and whether its player can be
// challenged.
TEST_F(SeasonsLeaderboardTest, PrizeTiersAndRows) {
    Season({Tier(1, LeaderboardRankMethod::Fixed, {{"Coins", 2500}, {"BonusRoll", 3}}),
            Tier(3, LeaderboardRankMethod::Fixed, {{"BonusRoll", 2}}), Tier(10, LeaderboardRankMethod::Percentage, {})});
    board->SetSeasonDisplayType(Type::Tournament);
    auto& cell = world->CreateObject("Prize").AddComponent<SeasonsLeaderboardPrizesCellViewModel>();
    const auto prizes = board->PrizeCells();
    ASSERT_EQ(prizes.size(), 3u);
    // Rank 1 has a title of its own, a fixed threshold gives "Top 3" and a percentage adds the
    // sign, as in "Top 10%".
    const std::vector<std::string> titles{"Grand Prize", "Top 3 Prize", "Top 10% Prize"};
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        cell.SetData(Engine::Value::BoxShared(prizes[i]));
        EXPECT_EQ(cell.TierTitleText(), titles[i]);
    }
    cell.SetData(Engine::Value::BoxShared(prizes[0]));
    // Quantities are shortened from the thousands on, 2500 to "2.5K", and joined in the order of
    // the tier's rewards.
    EXPECT_EQ(cell.PrizeText(), "2.5K + 3");
    // Its threshold of 50 is in no tier of the season, so the cell cannot place it and shows the
    // loading title in place of "Top 50 Prize".
    cell.SetData(Engine::Value::BoxShared(Tier(50, LeaderboardRankMethod::Fixed, {})));
    EXPECT_EQ(cell.TierTitleText(), "Loading...") << "a tier not of the season";

    auto& row = world->CreateObject("Row").AddComponent<SeasonsTournamentLeaderboardCellViewModel>();
    // Ranks 5 and 6 lie on either side of the limit: the fifth still belongs to the top five.
    for (const auto& [rank, topFive, one] : std::vector<std::tuple<int64_t, bool, bool>>{{1, true, true}, {5, true, false}, {6, false, false}}) {
        auto entry = (*Page(rank, rank)->Leaderboard)[0];
        row.SetData(Engine::Value::BoxShared(entry));
        EXPECT_EQ(row.IsTopFive(), topFive) << rank;
        EXPECT_EQ(row.IsRankOne(), one) << rank;
        EXPECT_FALSE(row.IsUserPlayable()) << "no row of the global list";
    }
    // From here the board shows the buddies, the list whose rows can be played against. The row is
    // given its data again after the switch.
    board->ToggleBuddyList();
    row.SetData(Engine::Value::BoxShared((*Page(3, 3)->Leaderboard)[0]));
    EXPECT_TRUE(row.IsUserPlayable());
    // The third argument makes rank 2 the player's row, with id 7. Its score is 500 - 2 = 498.
    row.SetData(Engine::Value::BoxShared((*Page(2, 2, 2)->Leaderboard)[0]));
    EXPECT_FALSE(row.IsUserPlayable()) << "not the player's own row";
    EXPECT_EQ(row.ScoreText(), "498") << "no trophy icon without the manifest";
}

// A row opens its player's statistics only where the statistics screen is loaded: there it lands
// on that player, as a tournament cell's opening, on top of the stack.
TEST_F(SeasonsLeaderboardTest, ARowShowsItsPlayersStatisticsWhenTheScreenIsLoaded) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& row = world->CreateObject("Row").AddComponent<SeasonsTournamentLeaderboardCellViewModel>();
    auto entry = (*Page(4, 4)->Leaderboard)[0];
    entry->Player = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
    // Matches the id Page gives rank 4, so that the row and its player name the same user.
    entry->Player->UserId = 104;
    entry->Player->Name = std::string("ann");
    row.SetData(Engine::Value::BoxShared(entry));
    // Must do nothing, not fail, while there is no statistics screen to open.
    row.ShowStats();
    EXPECT_EQ(stack.Current(), nullptr) << "no statistics screen: nothing opens";

    auto& header = world->CreateObject("StatsHeader").AddComponent<Zidavo::Client::StatsHeaderViewModel>();
    // With the header loaded, the same row opens it without being given its data again, so the row
    // looks for the screen at each call and does not remember that it was missing.
    header.OnLoaded();
    row.ShowStats();
    EXPECT_EQ(stack.Current(), &header);
    EXPECT_TRUE(header.IsPendingScroll());
    EXPECT_FALSE(header.ShowName());
}

// A row whose picture and frame loads the test answers itself.
class ScriptedSeasonRow : public SeasonsTournamentLeaderboardCellViewModel {
    ENGINE_CLASS(ScriptedSeasonRow, SeasonsTournamentLeaderboardCellViewModel)
public:
    // Adds no properties of its own; those looked up by name in the test below come from the
    // season row it derives from.
    static void Describe(Engine::ClassBuilder<ScriptedSeasonRow>&) {}
    // The handlers are kept in the order of the requests and called by the test when it likes,
    // even after the row has moved on. Index 0 belongs to the first player handed over, 1 to the
    // second and so on, in both lists.
    std::vector<std::pair<std::string, SpriteHandler>> pictures;
    std::vector<SpriteHandler> frames;

protected:
    void FetchPicture(const std::string& url, SpriteHandler done) override { pictures.emplace_back(url, std::move(done)); }
    // The items are not looked at: the frame is asked for even when the player has none set, as in
    // the test below, and only the handler matters here.
    void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>&, SpriteHandler done) override {
        frames.push_back(std::move(done));
    }
};

// A season row shows its player's picture, frame and level badge as the
// tournament board's rows do; handed another player it starts again from the
// defaults and drops what still comes for the earlier one.
TEST_F(SeasonsLeaderboardTest, ARowShowsItsPlayersPictureFrameAndBadgeAndDropsLateOnes) {
    // A row with all that the picture and badge need: a player, a star level and a picture address
    // that contains the rank, so that a request can be traced to its row.
    const auto withPicture = [](int64_t rank, int32_t level) {
        auto entry = (*Page(rank, rank)->Leaderboard)[0];
        entry->Player = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
        entry->Player->UserId = entry->UserId;
        entry->Player->StarLevel = level;
        entry->Player->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
        entry->Player->UserPicture->Medium = "https://pictures/" + std::to_string(rank) + ".png";
        return entry;
    };
    auto& row = world->CreateObject("Row").AddComponent<ScriptedSeasonRow>();
    std::vector<std::string> raised;
    auto listening = row.ListenOnPropertyChanged([&raised](KivoGUI::PropertyName name, const Engine::Value&) { if (name) raised.emplace_back(*name); });
    row.SetData(Engine::Value::BoxShared(withPicture(3, 12)));
    ASSERT_EQ(row.pictures.size(), 1u);
    ASSERT_EQ(row.frames.size(), 1u);
    EXPECT_EQ(row.pictures[0].first, "https://pictures/3.png");
    EXPECT_EQ(row.LevelBadgeLevel(), 12);
    // The badge is drawn from several properties, and a bound view reads each of them again only
    // when its name is raised; one left out would keep the former player's look.
    for (const char* name : {"UserLevelIcon", "LevelBadgeLevel", "BadgeTitleColor"})
        EXPECT_NE(std::find(raised.begin(), raised.end(), name), raised.end()) << name;
    for (const char* name : {"UserVanityFrame", "UserLevelIcon", "BadgeTitleColor"})
        EXPECT_NE(row.GetType().FindProperty(name), nullptr) << name << " is bound by name";
    row.pictures[0].second(Engine::Value("three"));
    row.frames[0](Engine::Value("frame three"));
    EXPECT_EQ(*row.UserProfilePicture().AsStringExact(), "three");
    EXPECT_EQ(*row.UserVanityFrame().AsStringExact(), "frame three");

    // Handed rank 5, then rank 4 before rank 5's pictures came: those are dropped.
    row.SetData(Engine::Value::BoxShared(withPicture(5, 30)));
    // The reset happens as soon as the new player is handed over, not when the new picture comes,
    // so that rank 5 is never shown with rank 3's picture.
    EXPECT_TRUE(row.UserProfilePicture().IsNull()) << "back to the default (none in this world)";
    EXPECT_TRUE(row.UserVanityFrame().IsNull());
    row.SetData(Engine::Value::BoxShared(withPicture(4, 2)));
    ASSERT_EQ(row.pictures.size(), 3u);
    // Both handlers belong to rank 5, while the row now shows rank 4. A late reply has to be
    // recognised by the request it answers, since the row itself is the same object.
    row.pictures[1].second(Engine::Value("five"));
    row.frames[1](Engine::Value("frame five"));
    EXPECT_TRUE(row.UserProfilePicture().IsNull());
    EXPECT_TRUE(row.UserVanityFrame().IsNull());
    // Dropping the late replies must not close the row to the current one: rank 4's own picture
    // still gets through.
    row.pictures[2].second(Engine::Value("four"));
    EXPECT_EQ(*row.UserProfilePicture().AsStringExact(), "four");
    EXPECT_EQ(row.LevelBadgeLevel(), 2);
    row.SetData(Engine::Value());
    EXPECT_EQ(row.LevelBadgeLevel(), 1) << "a row still loading shows the first level's badge";
}

}  // namespace seasons_board
}  // namespace CompetitionTests
