// The replies of the scratcher, fast-play and statistics requests over the
// loopback server: each request of the factory answered with a sample record
// in a success envelope, its callback handed the same record, field by field.
#include "tests/services/NetTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/model/Dump.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/serialization/ProtobufSerializer.h"
#include "devserver/FakeCodec.h"

namespace {

using namespace ServicesTests;
namespace Common = Duvevoze::Common;
using Common::CommonServiceFactory;
using RecordModel::MakeList;
using RecordModel::MakeMap;
using RecordModel::Ptr;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// ---- samples ----

Ptr<Common::InventoryAdjustmentDto> Adjustment(const std::string& key, int32_t quantity) {
    // The result always holds exactly one line: Adjustment("BonusRoll", 3) is a list with the
    // single line BonusRoll, quantity 3.
    auto line = std::make_shared<Common::LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    auto adjustment = std::make_shared<Common::InventoryAdjustmentDto>();
    adjustment->Adjustments = MakeList<Ptr<Common::LineItemAdjustmentDto>>({line});
    return adjustment;
}

// Two entries on purpose, one with an adjustment and one null. The row passes only if the reply's
// dump shows the null entry the same way as the sample's dump does.
Ptr<Common::ScratcherManifestResponse> Manifest() {
    auto manifest = std::make_shared<Common::ScratcherManifestResponse>();
    manifest->ScratcherInventoryAdjustments = MakeMap<std::string, Ptr<Common::InventoryAdjustmentDto>>(
        {{"GoldScratcher", Adjustment("ZizizevEdud", 500)}, {"EmptyScratcher", nullptr}});
    return manifest;
}

// Here the adjustment hangs directly on the response, while the manifest reaches the same record
// type through a map, so the two rows cover both ways of nesting it.
Ptr<Common::RedeemScratcherResponse> Redeemed() {
    auto redeemed = std::make_shared<Common::RedeemScratcherResponse>();
    redeemed->Adjustments = Adjustment("BonusRoll", 3);
    return redeemed;
}

// Built from the innermost record outwards: reward, rank, metadata, tier, list. Each list holds
// one element, so a level lost on the way takes everything below it out of the dump.
Ptr<Common::SitAndGoListModel> Tiers() {
    auto reward = std::make_shared<Common::SitAndGoReward>();
    reward->CommodityKey = "ZizizevEdud";
    reward->Quantity = 100;
    auto rank = std::make_shared<Common::SitAndGoRankReward>();
    rank->Rewards = MakeList<Ptr<Common::SitAndGoReward>>({reward});
    rank->RankThreshold = 3;
    auto metadata = std::make_shared<Common::SitAndGoTierMetadataModel>();
    metadata->TierId = 2;
    metadata->TierName = "Silver";
    metadata->RankRewards = MakeList<Ptr<Common::SitAndGoRankReward>>({rank});
    auto tier = std::make_shared<Common::SitAndGoTierModel>();
    tier->TierMetadata = metadata;
    tier->NextEntryCommodityQuantity = 1;
    auto tiers = std::make_shared<Common::SitAndGoListModel>();
    tiers->ActiveTiers = MakeList<Ptr<Common::SitAndGoTierModel>>({tier});
    return tiers;
}

// Three rows share this sample and differ only in the room (r-7, r-1 and r-2). That keeps their
// expected dumps apart, so a reply handed to the wrong row shows as another RoomId.
Ptr<Common::SitAndGoPlayerEntriesModel> Entries(const std::string& room) {
    auto entry = std::make_shared<Common::SitAndGoPlayerModel>();
    entry->UserId = 31;
    entry->RoomId = room;
    entry->EntryDate = Common::DateTime(Common::DateTime::UnixEpochTicks);  // the wire carries no kind
    entry->Status = Common::SitAndGoStatus::Completed;
    entry->Rank = 1;
    entry->Score = 311;
    auto entries = std::make_shared<Common::SitAndGoPlayerEntriesModel>();
    entries->Entries = MakeList<Ptr<Common::SitAndGoPlayerModel>>({entry});
    entries->Version = "9";
    return entries;
}

Ptr<Common::UsersStatsResponse> Stats() {
    auto stats = std::make_shared<Common::StatsResponse>();
    auto behavior = std::make_shared<Common::UserBehaviorDto>();
    behavior->Behavior = "Cautious";
    // This relies on a new StatsResponse already having its Behaviors list; StatsStrings is
    // assigned as a whole on the next line and needs no such thing.
    stats->Behaviors->push_back(behavior);
    stats->StatsStrings = MakeMap<std::string, std::string>({{"GamesWon", "7"}});
    auto users = std::make_shared<Common::UsersStatsResponse>();
    // Keyed by 31, the user id that the GetStatsForUser row asks for.
    users->StatsResponsesPerUser = MakeMap<int32_t, Ptr<Common::StatsResponse>>({{31, stats}});
    return users;
}

// Both maps use the same key and value types, so the values differ widely (12000 and 14): if the
// two were swapped, the dumps would no longer match.
Ptr<Common::XpResponse> Xp() {
    auto xp = std::make_shared<Common::XpResponse>();
    xp->XpByUser = MakeMap<int32_t, int32_t>({{31, 12000}});
    xp->LevelByUser = MakeMap<int32_t, int32_t>({{31, 14}});
    return xp;
}

// ---- the table ----

struct ReplyRow {
    std::string Name;
    // Used twice per row: the scripted reply is filed under it, and the requests that arrived are
    // counted by it.
    std::string Route;  // as the server sees it
    // Sends the request and says where its outcome goes.
    std::function<std::shared_ptr<NetworkRequest>(DiceNetworkRequestFactory&, std::string& dump, bool& done)> Send;
    Dice::Testing::ScriptedReply Reply;
    std::string Expected;  // the sample's dump
};

// Hides the record type T inside the closures, so rows of different replies fit in one vector.
// Expected and Reply are both made from the same sample, which must not be null because it is
// dereferenced for the dump.
template <class T>
ReplyRow Row(std::string name, std::string route, Ptr<T> sample,
             std::function<std::shared_ptr<NetworkRequest>(DiceNetworkRequestFactory&,
                                                           DiceNetworkRequestFactory::Reply<T>)>
                 send) {
    ReplyRow row;
    row.Name = std::move(name);
    row.Route = std::move(route);
    row.Expected = RecordModel::Dump(*sample);
    row.Reply = Dice::Testing::DataReply(sample);
    // The send function is captured by value because the row outlives this call. The caller's dump
    // and done are captured by reference, so they must stay alive until the callback has run.
    row.Send = [send](DiceNetworkRequestFactory& f, std::string& dump, bool& done) {
        return send(f, [&dump, &done](const Common::ErrorPtr& error, const std::shared_ptr<Common::Response<T>>& reply) {
            if (error) dump = "error " + std::to_string(error->ErrorCode);
            else if (!reply || !reply->Data) dump = "no data";
            else dump = RecordModel::Dump(*reply->Data);
            // Set last and on every branch. The waiting test then finds dump already filled, and a
            // failed request ends the wait with a text such as "error 500" that cannot equal the
            // expected dump.
            done = true;
        });
    };
    return row;
}

class ChatStatsAndSitAndGoRepliesTest : public LoopbackTest {
protected:
    // The base set-up runs first, so nothing it does can override the encoder and serializer
    // chosen here. Both are in place before the first request is made.
    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
    }
};

TEST_F(ChatStatsAndSitAndGoRepliesTest, EachReplyReachesItsCallbackAsSent) {
    using F = DiceNetworkRequestFactory;
    std::vector<ReplyRow> rows;
    // The record type is spelled out because a lambda cannot be used to deduce the std::function
    // parameter; once T is given, the lambda simply converts.
    rows.push_back(Row<Common::ScratcherManifestResponse>(
        "GetScratchersManifest", "scratchers/manifest", Manifest(),
        [](F& f, F::Reply<Common::ScratcherManifestResponse> r) { return f.GetScratchersManifest(std::move(r)); }));
    // The key passed to the factory must turn up as the last segment of the route.
    rows.push_back(Row<Common::RedeemScratcherResponse>(
        "RedeemScratcher", "scratchers/redeem/GoldScratcher", Redeemed(),
        [](F& f, F::Reply<Common::RedeemScratcherResponse> r) { return f.RedeemScratcher("GoldScratcher", std::move(r)); }));
    rows.push_back(Row<Common::SitAndGoListModel>(
        "GetFastPlayTiers", "sit-and-go", Tiers(),
        [](F& f, F::Reply<Common::SitAndGoListModel> r) { return f.GetFastPlayTiers(std::move(r)); }));
    // This row and the next call the same method: with a room the request goes to that room's
    // route, with nullopt it goes to the plain entries route.
    rows.push_back(Row<Common::SitAndGoPlayerEntriesModel>(
        "GetFastPlayPlayerEntries of a room", "sit-and-go/rooms/r-7", Entries("r-7"),
        [](F& f, F::Reply<Common::SitAndGoPlayerEntriesModel> r) {
            return f.GetFastPlayPlayerEntries(std::string("r-7"), std::move(r));
        }));
    rows.push_back(Row<Common::SitAndGoPlayerEntriesModel>(
        "GetFastPlayPlayerEntries", "sit-and-go/entries", Entries("r-1"),
        [](F& f, F::Reply<Common::SitAndGoPlayerEntriesModel> r) {
            return f.GetFastPlayPlayerEntries(std::nullopt, std::move(r));
        }));
    // The "8" passed here is not part of the expected route, and the sample carries Version "9",
    // so the argument cannot be mistaken for the reply's value.
    rows.push_back(Row<Common::SitAndGoPlayerEntriesModel>(
        "GetFastPlayRecentPlayerEntries", "sit-and-go/entries/recent", Entries("r-2"),
        [](F& f, F::Reply<Common::SitAndGoPlayerEntriesModel> r) {
            return f.GetFastPlayRecentPlayerEntries(std::string("8"), std::move(r));
        }));
    rows.push_back(Row<Common::UsersStatsResponse>(
        "GetStatsForUser", "stats", Stats(),
        [](F& f, F::Reply<Common::UsersStatsResponse> r) { return f.GetStatsForUser(31, std::move(r)); }));
    rows.push_back(Row<Common::XpResponse>(
        "GetXPForUser", "xp", Xp(),
        [](F& f, F::Reply<Common::XpResponse> r) { return f.GetXPForUser(31, true, std::move(r)); }));

    DiceNetworkRequestFactory factory;
    // Rows run strictly one after another, each with its own dump and done flag.
    for (auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The reply is scripted before the request is queued, so the server has its answer ready
        // when the request comes in.
        server.PushReply(row.Route, row.Reply);
        std::string dump;
        bool done = false;
        auto request = row.Send(factory, dump, done);
        ASSERT_NE(request, nullptr);
        NetworkService::QueueNetworkRequest(request);
        // Without the callback there is nothing to compare, so the test stops here. A wrong dump
        // below is only an EXPECT, which lets the remaining rows still run.
        ASSERT_TRUE(Pump([&] { return done; }));
        EXPECT_EQ(dump, row.Expected);
        // Every row has a route of its own, so a count other than one means this row's request was
        // missed or sent again.
        EXPECT_EQ(server.RequestsTo(row.Route).size(), 1u);
        // Lets the network service settle before dump and done go out of scope and the next row
        // begins.
        ASSERT_TRUE(Pump([&] { return Idle(); }));
    }
}

}  // namespace
