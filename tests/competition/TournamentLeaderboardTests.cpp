// The tournament leaderboard: its three first requests, paging, the play
// rule of its rows, the buddies list behind the social link, inviting all,
// and the replies of an earlier opening.
#include "CompetitionFixture.h"

#include "competition/tournaments/TournamentLeaderboard.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/social/FacebookEvents.h"
#include "services/accounts/UserService.h"
#include "services/net/Envelope.h"
#include "services/net/NetworkRequest.h"
#include "store/ports/EconomyPorts.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::TournamentLeaderboardCellViewModel;
using Zidavo::Client::TournamentLeaderboardInviteCellViewModel;
using Zidavo::Client::TournamentLeaderboardViewModel;
using Zidavo::Client::TournamentManager;

// The same id is the signed-in user, the device user of UserService and the owner of the "mine"
// row that Page makes. The three must agree, or the player's own row would not be recognised.
constexpr int32_t TournamentLeaderboardMe = 7;
// The top page and the rows around the player both go to this path. The tests answer it twice
// after an opening: the first reply is the top page, the second the nearby rows.
constexpr const char* Global = "leaderboard/global";
constexpr const char* Buddies = "leaderboard/buddies";

class SignedIn final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return TournamentLeaderboardMe; }
};

// The link state is a plain flag that a test flips by hand. Flipping it raises no event, so a test
// that wants the board to react raises FacebookConnectedEvent itself.
class Social final : public Zidavo::Client::ISocialConnection {
public:
    bool connected = false;
    bool IsConnected() const override { return connected; }
};

// The user id is written to both the row and its Player, so a lookup through either finds the same
// user. The score falls as the rank number grows: rank 1 scores 999, rank 20 scores 980.
Ptr<LeaderboardUserInfoEntry> R(int32_t user, int64_t rank, const std::string& name = "Ann") {
    auto row = std::make_shared<LeaderboardUserInfoEntry>();
    row->UserId = user;
    row->Rank = rank;
    row->Score = 1000 - rank;
    row->Player = std::make_shared<UserInfo>();
    row->Player->UserId = user;
    row->Player->Name = name;
    return row;
}

// Builds one row for each rank from first to last, both included. Ids are 100 + rank, so rank 1 is
// user 101 and two pages that overlap repeat the same players. The rank equal to `mine` gets the
// player's id instead; its default 0 matches no row, as the tests' pages start at rank 1 or later.
Ptr<LeaderboardUserInfoResponse> Page(int64_t first, int64_t last, int64_t mine = 0) {
    auto page = std::make_shared<LeaderboardUserInfoResponse>();
    page->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({});
    for (int64_t rank = first; rank <= last; ++rank) page->Leaderboard->push_back(R(rank == mine ? TournamentLeaderboardMe : static_cast<int32_t>(100 + rank), rank));
    return page;
}

// The id is set on the entry, while Player->UserId is left alone; a test that needs the id there
// sets it itself, as `dressed` does further down.
Ptr<PlayerEntry> Friend(int32_t user, bool invited) {
    auto entry = std::make_shared<PlayerEntry>();
    entry->UserId = user;
    entry->Invited = invited;
    entry->Player = std::make_shared<UserInfo>();
    entry->Player->Name = "Friend" + std::to_string(user);
    return entry;
}

// Manager and board are made by the first Open of a test and kept for later ones. A second Open is
// therefore a new visit to the same screen, which is what the tests about earlier openings and
// kept state rely on.
class TournamentLeaderboardTest : public CompetitionTest {
protected:
    TournamentManager* manager = nullptr;
    TournamentLeaderboardViewModel* board = nullptr;
    // The fixture keeps a handle to the very object it registers, so a change to `connected` in
    // the middle of a test is seen by code that already holds the service.
    std::shared_ptr<Social> social = std::make_shared<Social>();

    void SetUp() override {
        CompetitionTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<SignedIn>());
        CommonServiceFactory::Register<Zidavo::Client::ISocialConnection>(social);
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = TournamentLeaderboardMe;
        // UserService is a process-wide instance that outlives the fixture, which is why TearDown
        // logs out: the next test would otherwise start with this user.
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    }
    void TearDown() override {
        Duvevoze::Client::Services::UserService::Instance().Logout();
        CompetitionTest::TearDown();
    }
    // A tournament "t1" (board "lb-t1") the player has played `entries` times.
    void Open(int entries = 1, const std::string& id = "t1") {
        // Made once per test: a second manager would leave the board's earlier visits and the new
        // one with different tournament lists.
        if (!manager) {
            manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
            ready = true;
            Step(3);
        }
        auto model = Model(id, TournamentType::Daily, clock->Now);
        model->LeaderboardId = "lb-" + id;
        // The player data exists even with zero entries, so "has not played" is expressed by
        // NumEntries being 0 and not by a null model.
        model->PlayerData = std::make_shared<ActiveTournamentV4PlayerModel>();
        model->PlayerData->NumEntries = entries;
        // The list is handed straight to the manager's reply handler, so no request has to be
        // answered before EnterLeaderboards looks the tournament up by its id.
        manager->HandleTournamentsReply(List({model}), false);
        manager->EnterLeaderboards(manager->GetDto(id));
        // Both records are emptied together just before the board comes in, so index 0 in either
        // one is the opening's first request. Q depends on this.
        requests.clear();
        sent.clear();
        // The board is added after the tournament was entered. Adding it activates it once, and
        // that activation must send nothing; the requests belong to the visit started by the
        // toggle below.
        if (!board) {
            board = &world->CreateObject("Board").AddComponent<TournamentLeaderboardViewModel>();
            EXPECT_TRUE(requests.empty()) << "the load's activation asks for nothing";
            board->OnLoaded();
        }
        {
            // Off and on again gives one fresh activation whether the board is new or left over
            // from an earlier Open, so both cases run the same opening path.
            board->GetGameObject().SetActive(false);
            board->GetGameObject().SetActive(true);
        }
    }
    // A query value of request i ("<none>" when absent).
    std::string Q(std::size_t i, const std::string& key) const {
        // The index is not checked here, so callers first assert how many requests there are.
        // Answered requests leave the list, which shifts the later ones down.
        const auto& query = requests[i]->QueryParams;
        if (!query || !query->Contains(key)) return "<none>";
        return *query->Get(key);
    }
};

TEST_F(TournamentLeaderboardTest, TheFirstRequestsAndFurtherPages) {
    Open();
    ASSERT_EQ(sent, (std::vector<std::string>{Global, Global, Buddies}));
    EXPECT_EQ(Q(0, "leaderboardId"), "lb-t1");
    EXPECT_EQ(Q(0, "start"), "1");
    EXPECT_EQ(Q(0, "pageSize"), "5");
    EXPECT_EQ(Q(0, "initialLoad"), "Top");
    EXPECT_EQ(Q(1, "aroundUser"), "7");
    EXPECT_EQ(Q(1, "pageSize"), "5");
    EXPECT_EQ(Q(2, "leaderboardId"), "t1") << "the buddies list goes by the tournament's id";
    EXPECT_EQ(Q(2, "start"), "1");
    EXPECT_EQ(Q(2, "end"), "10000");
    // Five rows fill the page size of 5, so the list may go on and LoadMoreGlobal still has
    // something to ask for.
    Answer(Global, Page(1, 5));
    // Ranks 55 to 57 with the player at 56. This block does not touch the top five, which leaves a
    // gap between the two lists.
    Answer(Global, Page(55, 57, 56));
    Answer(Buddies, std::make_shared<BuddiesLeaderboardUserInfoResponse>());
    EXPECT_TRUE(board->IsSettled());
    EXPECT_TRUE(board->ViewNearbyActive());
    EXPECT_FLOAT_EQ(board->ButtonTextAlpha(), 0.5f);
    // The subtraction gives -3, so the count is held at zero; with no rows loaded the same board
    // reports 6.
    EXPECT_EQ(board->EmptyGlobalCellCount(), 0) << "6 - 5 - 1 - 3";
    requests.clear();
    board->LoadMoreGlobal();
    // The second call comes while the first is unanswered and must be swallowed; otherwise ranks 6
    // to 15 would be requested twice.
    board->LoadMoreGlobal();
    ASSERT_EQ(requests.size(), 1u);
    // The next page starts one past the last rank held, 5 + 1. Further pages ask for ten rows,
    // twice the size of the opening's page.
    EXPECT_EQ(Q(0, "start"), "6");
    EXPECT_EQ(Q(0, "pageSize"), "10");
    EXPECT_EQ(Q(0, "initialLoad"), "None");
    // Ranks 6 to 14 are nine rows against the ten asked for, and a short page is how the board
    // learns that the list has ended.
    Answer(Global, Page(6, 14));
    EXPECT_FALSE(board->HasMoreGlobal()) << "nine rows end the list";
    // The nearby list pages on its own: the global list has just ended, yet this call still sends
    // a request.
    board->LoadMoreNearby();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Q(0, "start"), "58") << "after the nearby tail 57";
}

TEST_F(TournamentLeaderboardTest, PlayRulesOfTheRows) {
    Open(/*entries=*/0);
    Answer(Global, Page(1, 5));
    Answer(Global, Page(19, 21));  // not on the board: no player row
    // The property is looked up by its text name, as a binding does, so a renamed or unregistered
    // property fails here even though the C++ accessor still compiles.
    const auto* deviceUser = board->GetType().FindProperty("DeviceUser");
    ASSERT_NE(deviceUser, nullptr) << "the rows' player entry is bound by name";
    EXPECT_TRUE(deviceUser->Get(*board).IsNull());
    auto& cell = world->CreateObject("Row").AddComponent<TournamentLeaderboardCellViewModel>();
    // Without an entry of their own, players may challenge the top five. Ranks 5 and 6 sit on
    // either side of that limit.
    for (const auto& [rank, playable] : std::vector<std::pair<int64_t, bool>>{{1, true}, {5, true}, {6, false}, {20, false}}) {
        cell.SetData(Engine::Value::BoxShared(R(300, rank)));
        EXPECT_EQ(cell.IsUserPlayable(), playable) << "not played, rank " << rank;
    }

    // The same tournament is opened again with one entry, so the rule changes from the top five to
    // a window around the player's own rank.
    Open(/*entries=*/1);
    Answer(Global, Page(1, 5));
    Answer(Global, Page(18, 22, 20));
    EXPECT_EQ(deviceUser->Get(*board).TryAs<TournamentLeaderboardViewModel::Entry>().value_or(nullptr),
              board->DeviceUser());
    // The comparison above would also hold for two nulls, so the entry itself is checked too.
    ASSERT_TRUE(board->DeviceUser());
    // With own rank 20 the window is five ranks each way, 15 to 25 included. Rank 3 shows that the
    // top five are no longer open once the player has an entry.
    for (const auto& [rank, playable] :
         std::vector<std::pair<int64_t, bool>>{{14, false}, {15, true}, {25, true}, {26, false}, {3, false}}) {
        cell.SetData(Engine::Value::BoxShared(R(300, rank)));
        EXPECT_EQ(cell.IsUserPlayable(), playable) << "own rank 20, rank " << rank;
    }
    // Distance 0 lies well inside the window, so it is the user id that rules this row out.
    cell.SetData(Engine::Value::BoxShared(R(TournamentLeaderboardMe, 20)));
    EXPECT_FALSE(cell.IsUserPlayable()) << "not the player's own row";
    EXPECT_TRUE(cell.IsDeviceUser());
    board->ToggleBuddyList();
    // Rank 90 is far outside both the top five and the window, so a true result here can come from
    // the buddies mode alone. The cell gets its data again after each change of state, as its
    // answers depend on the board.
    cell.SetData(Engine::Value::BoxShared(R(300, 90)));
    EXPECT_TRUE(cell.IsUserPlayable()) << "every buddy but the player";
    cell.SetData(Engine::Value::BoxShared(R(TournamentLeaderboardMe, 2)));
    EXPECT_FALSE(cell.IsUserPlayable());
    EXPECT_FALSE(cell.IsDeviceUser()) << "the buddies list marks no scroll target";
}

TEST_F(TournamentLeaderboardTest, BuddiesNeedTheLinkAndInviteAllCountsTheIdsSent) {
    Open();
    auto buddies = std::make_shared<BuddiesLeaderboardUserInfoResponse>();
    // Four ranked buddies and three friends make seven rows, one more than the six places the
    // board fills, so no empty buddy cells remain.
    buddies->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({R(11, 1), R(12, 2), R(13, 3), R(14, 4)});
    buddies->InviteList = RecordModel::MakeList<Ptr<PlayerEntry>>({Friend(21, false), Friend(22, true), Friend(23, false)});
    // This reply carries full lists, but the screen was opened without a link, so its rows must be
    // left out and the call to action shown.
    Answer(Buddies, buddies);
    board->ToggleBuddyList();
    EXPECT_TRUE(board->BuddiesEntries().empty()) << "not linked when the screen came in";
    EXPECT_TRUE(board->ShowBuddyCallToAction());
    EXPECT_FALSE(board->InviteAll()) << "nobody to invite: nothing sent";
    EXPECT_EQ(RequestsTo("tournaments/invite"), 0);

    // The flag changes before the event is raised, so that code handling the event already finds
    // the connection up.
    social->connected = true;
    Duvevoze::Common::FacebookConnectedEvent linked;
    DomainEvents::Raise(linked);
    // The event made the board ask for the buddies again, and this answers that second request
    // with the same data that was ignored before.
    Answer(Buddies, buddies);
    EXPECT_EQ(board->BuddiesEntries().size(), 4u);
    EXPECT_EQ(board->InviteEntries().size(), 3u);
    EXPECT_EQ(board->EmptyBuddyCellCount(), 0);
    EXPECT_TRUE(board->ShowInviteAll());

    ASSERT_TRUE(board->InviteAll());
    ASSERT_EQ(RequestsTo("tournaments/invite"), 1);
    EXPECT_TRUE(alerts.empty()) << "no success before the reply";
    Answer("tournaments/invite", std::make_shared<Duvevoze::Common::ActiveTournamentV4PlayerModel>());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Message, "Invited 2 buddies!") << "the two not yet invited, not the seven rows";

    // A failed invitation: the manager's error alert, no success.
    ASSERT_TRUE(board->InviteAll());
    // The earlier success stays at index 0 of `alerts`, so the error is expected at index 1 and
    // the total at two.
    Fail("tournaments/invite");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].Title, "Tournament Invite Error");

    auto& invite = world->CreateObject("Invite").AddComponent<TournamentLeaderboardInviteCellViewModel>();
    invite.SetData(Engine::Value::BoxShared(Friend(31, false)));
    invite.InviteToTournament();
    invite.InviteToTournament();
    // Earlier invitations were answered or failed and no longer count, so this 1 is the row's own
    // request. The mark is set as soon as it is sent, before a reply, and that is what stops the
    // second tap.
    EXPECT_EQ(RequestsTo("tournaments/invite"), 1) << "one invitation for two taps";
    EXPECT_TRUE(invite.InvitedToTournament());
    invite.SetData(Engine::Value::BoxShared(Friend(32, false)));
    EXPECT_FALSE(invite.InvitedToTournament()) << "a reused row does not keep the previous friend's mark";
}

// The link made while the opening's buddies request is in flight: the
// reload's reply alone fills the lists, in either order of the two replies.
TEST_F(TournamentLeaderboardTest, TheLinkMadeWhileTheOpeningsBuddiesAreAskedListsThemOnce) {
    auto buddies = std::make_shared<BuddiesLeaderboardUserInfoResponse>();
    buddies->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({R(11, 1), R(12, 2)});
    buddies->InviteList = RecordModel::MakeList<Ptr<PlayerEntry>>({Friend(21, false)});
    // Both passes use the same board, so the link is cut again before each Open; otherwise the
    // second opening would already count as linked.
    for (const bool openingFirst : {true, false}) {
        SCOPED_TRACE(openingFirst ? "the opening's reply first" : "the reload's reply first");
        social->connected = false;
        Open();
        ASSERT_EQ(RequestsTo(Buddies), 1);
        // Take removes the request from the record, so the next count of 1 means the reload and
        // not the opening's request still waiting.
        auto opening = Take(Buddies);
        social->connected = true;
        DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent{});
        ASSERT_EQ(RequestsTo(Buddies), 1);
        auto reload = Take(Buddies);
        // The callbacks are run by hand because both requests have been taken out, and this is
        // what lets the test choose the order of the replies.
        for (auto* request : openingFirst ? std::vector{&opening, &reload} : std::vector{&reload, &opening}) {
            auto reply = std::make_shared<Duvevoze::Common::Response<BuddiesLeaderboardUserInfoResponse>>();
            reply->Data = buddies;
            (*request)->CompletionHandler()(reply);
        }
        // Two rows and one friend are what a single reply holds. The counts must be the same
        // whether the opening's reply comes first or last.
        EXPECT_EQ(board->BuddiesEntries().size(), 2u);
        EXPECT_EQ(board->InviteEntries().size(), 1u);
    }
}

// An invite row whose picture and frame loads the test answers itself.
class ScriptedInviteRow : public TournamentLeaderboardInviteCellViewModel {
    ENGINE_CLASS(ScriptedInviteRow, TournamentLeaderboardInviteCellViewModel)
public:
    // Adds no properties of its own; the lookups in the test below find the ones inherited from
    // the base row.
    static void Describe(Engine::ClassBuilder<ScriptedInviteRow>&) {}
    std::vector<std::pair<std::string, SpriteHandler>> pictures;
    std::vector<std::pair<std::string, SpriteHandler>> frames;  // the key asked for, or "(equipped)"

protected:
    void FetchPicture(const std::string& url, SpriteHandler done) override { pictures.emplace_back(url, std::move(done)); }
    void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>&, SpriteHandler done) override {
        frames.emplace_back("(equipped)", std::move(done));
    }
    void FetchFrameOfKey(const std::string& key, SpriteHandler done) override { frames.emplace_back(key, std::move(done)); }
};

// An invite row shows its friend's picture, frame and level badge: a frame the
// equipped items name is asked for by its key, then by the equipped items, and
// the later answer stays; another friend's row drops what comes for the first.
TEST_F(TournamentLeaderboardTest, AnInviteRowShowsItsFriendsPictureFrameAndBadge) {
    const auto dressed = [](int32_t user, std::string frameKey) {
        auto entry = Friend(user, false);
        entry->Player->UserId = user;
        entry->Player->StarLevel = 9;
        entry->Player->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
        entry->Player->UserPicture->Medium = "https://pictures/" + std::to_string(user) + ".png";
        entry->Player->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
        // The key is stored only when there is one. An empty string gives a player who has
        // equipped items but no named frame, which is the single-request case below.
        if (!frameKey.empty()) (*entry->Player->EquippedVanityItems->Items)["VanityFrames"] = frameKey;
        return entry;
    };
    auto& row = world->CreateObject("Invite").AddComponent<ScriptedInviteRow>();
    for (const char* name : {"UserVanityFrame", "UserLevelIcon", "LevelBadgeLevel", "BadgeTitleColor"})
        EXPECT_NE(row.GetType().FindProperty(name), nullptr) << name;
    row.SetData(Engine::Value::BoxShared(dressed(41, "VanityFrames.Gold")));
    EXPECT_EQ(row.LevelBadgeLevel(), 9);
    ASSERT_EQ(row.pictures.size(), 1u);
    // Index 0 is the request by key and index 1 the one by equipped items, both for friend 41.
    // Friend 42 adds index 2.
    ASSERT_EQ(row.frames.size(), 2u);
    EXPECT_EQ(row.frames[0].first, "VanityFrames.Gold");
    EXPECT_EQ(row.frames[1].first, "(equipped)");
    row.frames[0].second(Engine::Value("gold"));
    row.frames[1].second(Engine::Value("equipped gold"));
    row.pictures[0].second(Engine::Value("friend 41"));
    EXPECT_EQ(*row.UserVanityFrame().AsStringExact(), "equipped gold") << "the later answer stays";
    EXPECT_EQ(*row.UserProfilePicture().AsStringExact(), "friend 41");

    row.SetData(Engine::Value::BoxShared(dressed(42, "")));
    ASSERT_EQ(row.frames.size(), 3u) << "no frame key: the equipped items alone";
    // The frame is cleared by SetData itself, before any answer for friend 42, so the reused row
    // does not go on showing friend 41's gold frame.
    EXPECT_TRUE(row.UserVanityFrame().IsNull()) << "back to the default (none in this world)";
    row.SetData(Engine::Value::BoxShared(dressed(43, "")));
    // These callbacks were handed out for friend 42, but the row now belongs to 43. Nothing for 43
    // has been answered, so both images must still be null.
    row.pictures[1].second(Engine::Value("friend 42"));
    row.frames[2].second(Engine::Value("frame 42"));
    EXPECT_TRUE(row.UserProfilePicture().IsNull()) << "friend 42's picture came after the row moved on";
    EXPECT_TRUE(row.UserVanityFrame().IsNull());
}

TEST_F(TournamentLeaderboardTest, RepliesOfAnEarlierOpeningAndBadReplies) {
    Open(1, "t1");
    // A copy, because the next Open clears the record; it keeps the first visit's requests within
    // reach so that one can be answered late.
    const auto first = requests;
    Open(1, "t2");
    ASSERT_EQ(first.size(), 3u);
    auto page = std::make_shared<Duvevoze::Common::Response<LeaderboardUserInfoResponse>>();
    page->Data = Page(1, 5);
    first[0]->CompletionHandler()(page);
    EXPECT_TRUE(board->GlobalEntries().empty()) << "the first tournament's rows do not join the second's";

    // A reply whose list is null counts as an empty page: all six places stay empty and nothing is
    // dereferenced.
    Answer(Global, std::make_shared<LeaderboardUserInfoResponse>());  // no list
    EXPECT_EQ(board->EmptyGlobalCellCount(), 6);
    auto repeated = Page(1, 3);
    // Rank 1 of the page is already user 101, so four rows arrive for three players. This is the
    // second answer to the path and therefore fills the nearby list.
    repeated->Leaderboard->push_back(R(101, 1));
    Answer(Global, repeated);
    EXPECT_EQ(board->NearbyEntries().size(), 3u) << "a repeated player shows once";

    auto& cell = world->CreateObject("Row").AddComponent<TournamentLeaderboardCellViewModel>();
    // Below 100 the number is read from RankText, from 100 on from UserNameText, so 99 and 100
    // test the switch. The last rank, 2 to the power of 40, does not fit in 32 bits and would come
    // out wrong if it were narrowed on the way.
    for (const auto& [rank, text] : std::vector<std::pair<int64_t, std::string>>{{99, "99"}, {100, "100"}, {1234, "1,234"},
                                                                                  {int64_t{1} << 40, "1,099,511,627,776"}}) {
        cell.SetData(Engine::Value::BoxShared(R(300, rank)));
        EXPECT_EQ(rank < 100 ? cell.RankText() : cell.UserNameText(), text);
    }
    // Rank 4 is under 100, so UserNameText carries the name here. Markup in a player's name must
    // not reach the label, where it could resize the text or insert sprites.
    cell.SetData(Engine::Value::BoxShared(R(300, 4, "<size=200>Big<sprite=3>")));
    EXPECT_EQ(cell.UserNameText().find("<size"), std::string::npos) << cell.UserNameText();
    EXPECT_EQ(cell.UserNameText().find("<sprite"), std::string::npos) << cell.UserNameText();
}

// The scroll direction is kept from one visit to the next, the rows it scrolled
// to are not; empty buddy lists offer no invite-all.
TEST_F(TournamentLeaderboardTest, AVisitKeepsTheScrollDirectionButNotTheRowsAndNoFriendsOfferNoInvite) {
    Open();
    Answer(Global, Page(1, 5, 3));
    Answer(Global, Page(1, 5, 3));
    // The two bound rows give the scroll something to go to: the player's own row and the
    // leader's. The button's text flips once a scroll has succeeded.
    auto& mine = world->CreateObject("Mine").AddComponent<TournamentLeaderboardCellViewModel>();
    mine.SetData(Engine::Value::BoxShared(R(TournamentLeaderboardMe, 3)));
    auto& leader = world->CreateObject("Leader").AddComponent<TournamentLeaderboardCellViewModel>();
    leader.SetData(Engine::Value::BoxShared(R(101, 1)));
    EXPECT_EQ(board->ViewMyScoreText(), "View My Score");
    ASSERT_TRUE(board->TournamentViewMyScore());
    EXPECT_EQ(board->ViewMyScoreText(), "View Leaders");

    Open();
    EXPECT_EQ(board->ViewMyScoreText(), "View Leaders") << "the direction of the last visit";
    // The cells still exist but were not given data in this visit, so there is no target. A scroll
    // that fails returns false and leaves the direction as it was.
    EXPECT_FALSE(board->TournamentViewMyScore()) << "the last visit's leader row is not a target";
    EXPECT_EQ(board->ViewMyScoreText(), "View Leaders");

    // Linked before the opening this time, so the opening's own reply is accepted and the zero
    // counts come from empty lists, not from a missing link.
    social->connected = true;
    Open();
    auto empty = std::make_shared<BuddiesLeaderboardUserInfoResponse>();
    empty->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({});
    empty->InviteList = RecordModel::MakeList<Ptr<PlayerEntry>>({});
    Answer(Buddies, empty);
    board->ToggleBuddyList();
    EXPECT_FALSE(board->ShowInviteAll()) << "nobody to invite";
    EXPECT_EQ(board->EmptyBuddyCellCount(), 6);
}

// A row whose game creation the test answers itself.
class ScriptedPlayRow : public TournamentLeaderboardCellViewModel {
    ENGINE_CLASS(ScriptedPlayRow, TournamentLeaderboardCellViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScriptedPlayRow>&) {}
    std::vector<std::pair<std::string, Zidavo::Client::IGamesManager::TurnReplyHandler>> searches;

protected:
    void StartGame(const std::string& userName, Zidavo::Client::IGamesManager::TurnReplyHandler onComplete) override {
        searches.emplace_back(userName, std::move(onComplete));
    }
};

// Two quick taps on a row's play button look the player up once; the answer,
// a failure included, lets the next tap search again.
TEST_F(TournamentLeaderboardTest, TwoQuickTapsOnPlayCreateOneGame) {
    auto& row = world->CreateObject("Row").AddComponent<ScriptedPlayRow>();
    row.SetData(Engine::Value::BoxShared(R(300, 3, "Bea")));
    row.CreatePVPGame();
    row.CreatePVPGame();
    ASSERT_EQ(row.searches.size(), 1u) << "one search for two taps";
    EXPECT_EQ(row.searches[0].first, "Bea");
    EXPECT_TRUE(row.IsSearching());
    // The failure comes with a null game. The row must still leave its searching state, or its
    // play button would stay dead after one network error.
    row.searches[0].second(Duvevoze::Client::Services::GeneralErrors::NetworkingError(), nullptr);
    EXPECT_FALSE(row.IsSearching());
    row.CreatePVPGame();
    EXPECT_EQ(row.searches.size(), 2u);
}

}  // namespace
}  // namespace CompetitionTests
