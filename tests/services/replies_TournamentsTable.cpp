// The replies of the tournament requests: the loopback server answers each
// operation of the request factory with a sample written by the project's
// codec, and the record the callback receives equals the sample field by
// field (compared through the records' dump, which prints every field of
// every nested record). The invitation's body is read back at the server.
#include "tests/services/ReplyTable.h"

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "devserver/FakeCodec.h"

namespace EndpointTables {
namespace {

using namespace RecordModel::Aliases;
using Common::DateTime;
using Common::Decimal;
using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::ResponseCallback;
using Duvevoze::Client::Services::ResponsePtr;
using RecordModel::Make;
using RecordModel::MakeList;
using RequestPtr = DiceNetworkRequestFactory::RequestPtr;

// Quantities are given as text and parsed as decimals, so callers can pass whole, fractional and
// negative amounts. The parse result is dereferenced without a check, so the text must be a valid
// number.
Ptr<Common::TournamentCommodity> Commodity(const char* key, const char* quantity, bool hidden = false) {
    auto c = Make<Common::TournamentCommodity>();
    c->Key = key;
    c->CategoryKey = "Currency";
    c->Quantity = *Decimal::Parse(quantity);
    c->ItemType = Common::CommodityItemType::Giftable;
    c->IsHidden = hidden;
    return c;
}

Ptr<Common::TournamentMetadataModel> Metadata(const std::string& id, Common::TournamentType type) {
    auto m = Make<Common::TournamentMetadataModel>();
    m->Id = id;
    // The two escaped bytes are one accented letter in UTF-8, so the name is a byte longer than it
    // has characters. They stand at the end of the literal on purpose to mind: a hex escape goes
    // on for as long as hex digits follow.
    m->Name = "Daily \xC3\xA9";
    m->Description = "";
    m->Start = DateTime(2026, 12, 28, 8, 0, 0);
    // The end has a part below the second, which would be lost if dates travelled in whole
    // seconds.
    m->End = DateTime(2026, 12, 29, 7, 59, 59, 999);
    m->LastEntry = DateTime(2026, 12, 29, 7, 0, 0);
    m->Type = type;
    // A whole and a fractional price, the second one hidden, so that both states of the flag are
    // covered.
    m->EntryCost = MakeList<Ptr<Common::TournamentCommodity>>(
        {Commodity("ZizizevEdud", "250"), Commodity("Gems", "1.5", true)});
    m->Status = Common::TournamentStatus::Active;
    m->IconUrl = "https://img.example/t/" + id + ".png";
    return m;
}

// Builds a full tournament in which the metadata id and both leaderboard ids come from one id, so
// tournaments in a list differ in several fields.
Ptr<Common::TournamentModel> Tournament(const std::string& id, Common::TournamentType type) {
    auto t = Make<Common::TournamentModel>();
    t->TournamentMetadata = Metadata(id, type);
    t->LeaderboardId = "lb-" + id;
    t->BuddiesLeaderboardId = "blb-" + id;
    // The list is created before the loop pushes into it.
    t->Standings = MakeList<Ptr<Common::TournamentRankStanding>>();
    for (int i = 0; i < 3; ++i) {
        auto tier = Make<Common::TournamentRankStanding>();
        tier->Rewards = MakeList<Ptr<Common::TournamentCommodity>>({Commodity("Gems", "10")});
        // The three tiers come out as Fixed with threshold 1 and score 900, Fixed with 2 and 700,
        // and Percentage with 10 and 500. The last tier thus covers the other rank method.
        tier->RankMethod = i == 2 ? Common::LeaderboardRankMethod::Percentage : Common::LeaderboardRankMethod::Fixed;
        tier->RankThreshold = i == 2 ? 10 : i + 1;
        tier->RankScore = 900 - i * 200;
        t->Standings->push_back(tier);
    }
    t->PlayerData = Make<Common::ActiveTournamentV4PlayerModel>();
    t->PlayerData->NumEntries = 2;
    t->PlayerData->HasFreeEntry = true;
    t->PlayerData->HighScore = 611;
    return t;
}

using TournamentRepliesTest = ReplyTableTest;

TEST_F(TournamentRepliesTest, EveryTournamentReplyReachesItsCallbackAsSent) {
    DiceNetworkRequestFactory f;

    // The sample's id matches the one in the route by hand; the reply is the sample whatever id is
    // asked for.
    const auto one = Tournament("t1", Common::TournamentType::Daily);
    ExpectReply<Common::TournamentModel>("GetTournament", "tournaments/t1", one,
                                         [&](auto callback) { return f.GetTournament("t1", std::move(callback)); });

    auto list = Make<Common::TournamentResponseModel>();
    // The third tournament is empty: its metadata, standings and player data are not filled in,
    // and it must still arrive as the third element.
    list->ActiveTournaments = MakeList<Ptr<Common::TournamentModel>>(
        {Tournament("d1", Common::TournamentType::Daily), Tournament("p1", Common::TournamentType::Premium),
         Make<Common::TournamentModel>()});
    // Two holders are sent and three tournaments come back. The reply is the prepared list and is
    // not worked out from the holders.
    const std::vector<Common::TournamentRequestHolder> holders = {
        Common::TournamentRequestHolder(Common::TournamentType::Daily, Common::TournamentSubType::Standard, 1),
        Common::TournamentRequestHolder(Common::TournamentType::Premium, Common::TournamentSubType::Standard, 5)};
    ExpectReply<Common::TournamentResponseModel>("GetTournaments", "tournaments", list, [&](auto callback) {
        return f.GetTournaments(holders, std::move(callback));
    });

    auto history = Make<Common::TournamentHistoryResponse>();
    history->TournamentHistory = MakeList<Ptr<Common::TournamentHistoryModel>>();
    for (int i = 0; i < 2; ++i) {
        auto line = Make<Common::TournamentHistoryModel>();
        line->TournamentMetadata = Metadata("h" + std::to_string(i), Common::TournamentType::Premium);
        // Replaces the Active status that Metadata sets.
        line->TournamentMetadata->Status = Common::TournamentStatus::Ended;
        line->TournamentPlayer = Make<Common::FinishedTournamentPlayerModel>();
        line->TournamentPlayer->Rank = 3 + i;
        // The first line has a score of 780 and the second has none. A missing score must come
        // back missing and not as zero.
        line->TournamentPlayer->Score = i == 0 ? std::optional<int64_t>(780) : std::nullopt;
        // A negative fraction, so sign and decimals are both checked.
        line->TournamentPlayer->PrizesWon =
            MakeList<Ptr<Common::TournamentCommodity>>({Commodity("Gems", "-0.25")});
        line->TournamentPlayer->PrizesWonRewardInboxId = "inbox-" + std::to_string(i);
        history->TournamentHistory->push_back(line);
    }
    ExpectReply<Common::TournamentHistoryResponse>("GetTournamentHistory", "tournaments/history", history,
                                                   [&](auto callback) { return f.GetTournamentHistory(std::move(callback)); });
}

// The invitation's reply is a plain response without a typed record, so there is no sample to
// compare. The test checks success on the client's side and the decoded body on the server's.
TEST_F(TournamentRepliesTest, TheInvitationArrivesWhole) {
    DiceNetworkRequestFactory f;
    int calls = 0;
    ErrorPtr error;
    ResponsePtr reply;
    // The ids are out of order and one is negative, so sorting the list or losing a sign would
    // show in the body.
    auto request = f.SendTournamentInvite(RecordModel::MakeList<int32_t>({31, -2, 7}), "t-9",
                                          [&](const ErrorPtr& e, const ResponsePtr& r) {
                                              ++calls;
                                              error = e;
                                              reply = r;
                                          });
    NetworkService::QueueNetworkRequest(request);
    // The callback refers to the locals above, so the road has to be idle before the test goes on
    // to read them.
    ASSERT_TRUE(Pump([&] { return calls > 0 && Idle(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, nullptr);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->IsSuccess);
    const auto seen = server.RequestsTo("tournaments/invite");
    ASSERT_EQ(seen.size(), 1u);
    const auto body = Dice::Testing::DecodeBody<Common::TournamentInviteRequest>(seen[0]);
    ASSERT_NE(body, nullptr);
    // The vectors are compared whole, which checks number, order and values in one step.
    EXPECT_EQ(*body->UserIds, (std::vector<int32_t>{31, -2, 7}));
    EXPECT_EQ(body->TournamentId, "t-9");
}

}  // namespace
}  // namespace EndpointTables
