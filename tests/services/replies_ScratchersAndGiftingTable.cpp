// The replies of the scratcher and gifting-game operations of the request
// factory, through the whole road: the loopback server answers each request
// with a sample record in a success envelope (written by the fake's codec),
// and the operation's callback must get that record back, field by field (the
// records' dumps, which name every field and nested record), exactly once and
// without an error. The redeem body is read back at the server as well.
#include "tests/services/EndpointTable.h"

#include <functional>
#include <string>
#include <vector>

#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/model/Dump.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/user/UserRecords.h"
#include "devserver/FakeCodec.h"

namespace EndpointTables {
namespace {

namespace Scratchers = Game::ScratchersV2;
namespace Gifting = Game::GiftingGame;
using Common::PrizeBoxes::PrizeBoxContentDto;
using Common::PrizeBoxes::PrizeBoxDto;
using Common::PrizeBoxes::PrizeBoxLootDto;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::Ptr;

// What the callback of one row saw.
struct Seen {
    int Calls = 0;
    Duvevoze::Client::Services::ErrorPtr Error;
    // Starts as a text that is no record's dump, so a callback that brings no data fails the
    // comparison with Expected and says why.
    std::string Data = "<no data>";
};

// One request with its expected reply, with the record type left out. The type is known in
// Answered and hidden behind Start and the dump, which lets rows with different reply types stand
// in one vector.
struct ReplyRow {
    std::string Name;
    std::string Route;     // as sent
    std::string Expected;  // the sample's dump
    Dice::Testing::ScriptedReply Reply;
    // Takes the Seen when the row is run, not when it is built, so the result belongs to that run.
    std::function<std::shared_ptr<NetworkRequest>(Seen&)> Start;
};

// A row whose operation replies with `T`: `start` calls the operation with the callback given.
template <class T>
ReplyRow Answered(std::string name, std::string route, std::shared_ptr<T> sample,
                  std::function<std::shared_ptr<NetworkRequest>(DiceNetworkRequestFactory::Reply<T>)> start) {
    // The dump is taken here, while the row is built, so Expected is a fixed text and does not
    // follow later changes to the sample. Start is left empty in the braces and set below.
    ReplyRow row{std::move(name), std::move(route), RecordModel::Dump(*sample), Dice::Testing::DataReply(sample), {}};
    // The operation is moved into the lambda because the row outlives this function's parameters.
    row.Start = [start = std::move(start)](Seen& seen) {
        return start([&seen](const Duvevoze::Client::Services::ErrorPtr& error,
                             const std::shared_ptr<Common::Response<T>>& envelope) {
            ++seen.Calls;
            seen.Error = error;
            if (envelope && envelope->Data) {
                // The run-time type is checked before the dump. A record of a derived or different
                // type is noted as such and cannot pass by having a similar dump. The word
                // `template` is required because Data's type depends on T.
                seen.Data = envelope->Data->template IsExactly<T>() ? RecordModel::Dump(*envelope->Data)
                                                                    : "<another type>";
            }
        });
    };
    return row;
}

// Runs the rows one after another against the loopback server. Each row gets its own handler and
// its own Seen, so a result cannot carry over from the row before.
class ScratcherAndGiftingReplies : public EndpointTableTest {
protected:
    void Answer(std::vector<ReplyRow> rows) {
        for (auto& row : rows) {
            // Puts the row's name into failure messages; the checks below are the same lines for
            // each row.
            SCOPED_TRACE(row.Name);
            server.SetHandler([&row](const Dice::Testing::RecordedRequest& r) {
                // The route must match in full. Anything else gets a 404 error, so a request sent
                // to a wrong path fails by its error and does not pass on some default reply. It
                // also keeps "me/scratchers/v2/redeem" apart from "me/scratchers/v2/redeem/s1".
                return r.Route() == row.Route ? row.Reply : Dice::Testing::ErrorReply(404, "not this route");
            });
            Seen seen;
            const auto request = row.Start(seen);
            NetworkService::QueueNetworkRequest(request);
            // An unanswered request ends Answer here, and the rows after it are not run. The
            // checks below are EXPECTs and let the loop go on.
            ASSERT_TRUE(Pump([&] { return seen.Calls > 0 && Idle(); })) << "never answered";
            EXPECT_EQ(seen.Calls, 1);
            // The streamed message is evaluated when the check fails, that is, when Error is not
            // null, so the dereference does not run on a null error.
            EXPECT_EQ(seen.Error, nullptr) << seen.Error->Message.value_or("");
            // One comparison covers three failures: no data, a record of another type, and a field
            // that differs.
            EXPECT_EQ(seen.Data, row.Expected);
        }
    }
};

// The id and the reward level vary and the rest is fixed. The test uses levels 4 and 0, so both a
// set level and a zero one make the trip.
Ptr<Scratchers::ScratcherDto> Scratcher(const std::string& id, int32_t level) {
    auto scratcher = Make<Scratchers::ScratcherDto>();
    scratcher->Id = id;
    scratcher->PrizeBoxTypeId = "CommonScratcher";
    scratcher->Date = Common::DateTime(2024, 5, 6);
    scratcher->RewardLevel = level;
    auto content = Make<PrizeBoxContentDto>();
    content->CommodityKey = "coins";
    content->Quantity = 250;
    // An empty tag after a filled one: the list must come back with two elements.
    content->Tags = MakeList<std::string>({"big", ""});
    scratcher->Contents = MakeList<Ptr<PrizeBoxContentDto>>({content});
    return scratcher;
}

Ptr<Scratchers::ScratcherTypeDto> ScratcherType() {
    auto type = Make<Scratchers::ScratcherTypeDto>();
    type->Id = "SuperScratcher";
    type->Name = "Super";
    type->PluralName = "Supers";
    type->ClosedImage = "closed.png";
    type->MatchCount = 3;
    // A negative value among positive ones, for the sign.
    type->Priority = -2;
    auto loot = Make<PrizeBoxLootDto>();
    loot->CommodityKey = "gems";
    loot->SetMin(1);
    loot->SetMax(10);
    loot->SetChance(Common::Decimal::FromParts(1250, 0, 2, false));
    // The second loot entry has nothing set and must still be counted.
    type->Loot = MakeList<Ptr<PrizeBoxLootDto>>({loot, Make<PrizeBoxLootDto>()});
    return type;
}

// Builds the samples first, then one row per operation. Several rows share the same sample, which
// works because the samples are not changed once the rows are built.
TEST_F(ScratcherAndGiftingReplies, EachOperationGetsTheServersRecord) {
    DiceNetworkRequestFactory f;
    auto page = Make<Scratchers::ScratchersResponse>();
    // Two scratchers that differ in id and level, so a reversed list would not match.
    page->Scratchers = MakeList<Ptr<Scratchers::ScratcherDto>>({Scratcher("s1", 4), Scratcher("s2", 0)});
    page->HasMore = true;
    auto types = Make<Scratchers::ScratcherTypesResponse>();
    types->ScratcherTypes = MakeList<Ptr<Scratchers::ScratcherTypeDto>>({ScratcherType(), ScratcherType()});
    auto box = Make<PrizeBoxDto>();
    box->Id = "box-1";
    box->Claimed = true;
    // The contents come from a temporary scratcher. The shared pointer keeps the list alive after
    // that scratcher is gone.
    box->Contents = Scratcher("x", 1)->Contents;
    auto legacy = Make<Scratchers::LegacyScratcherCountResponse>();
    legacy->Count = 17;
    auto buddies = Make<Gifting::SuggestedGiftingGameUsersResponse>();
    for (int32_t id : {11, 12}) {
        auto user = Make<Gifting::SuggestedGiftingGameUserDto>();
        user->User = Make<Common::UserInfo>();
        user->User->UserId = id;
        user->User->DisplayName = "Player " + std::to_string(id);
        user->GamesPlayed = id * 2;
        // Id 11 gives 22 games and not owned, id 12 gives 24 games and owned, so the flag is seen
        // in both states.
        user->AlreadyOwned = id == 12;
        // Pushes into the list without creating it first, and so relies on a newly made response
        // already having one.
        buddies->SuggestedUsers->push_back(user);
    }
    using Factory = DiceNetworkRequestFactory;
    // Routes are compared character for character as sent, so the slash that starts the first
    // route and the one that ends "me/scratchers/v2/" are part of what is checked. The lambdas
    // refer to `f`, which is still alive because they run inside this call.
    Answer({
        Answered<Scratchers::ScratcherTypesResponse>(
            "GetScratchersV2Types", "/scratchers/v2/types", types,
            [&](Factory::Reply<Scratchers::ScratcherTypesResponse> cb) { return f.GetScratchersV2Types(std::move(cb)); }),
        Answered<Scratchers::ScratcherTypeDto>(
            "GetScratcherV2Type", "scratchers/v2/type/SuperScratcher", ScratcherType(),
            [&](Factory::Reply<Scratchers::ScratcherTypeDto> cb) {
                return f.GetScratcherV2Type("SuperScratcher", std::move(cb));
            }),
        Answered<Scratchers::ScratchersResponse>(
            "GetMyScratchersV2", "me/scratchers/v2/", page,
            [&](Factory::Reply<Scratchers::ScratchersResponse> cb) {
                return f.GetMyScratchersV2(100, std::nullopt, std::move(cb));
            }),
        Answered<Scratchers::ScratchersResponse>(
            "RedeemMyScratchersV2", "me/scratchers/v2/redeem", page,
            [&](Factory::Reply<Scratchers::ScratchersResponse> cb) {
                // The ids here must agree with the list checked at the end of the test, where the
                // body of this request is decoded.
                return f.RedeemMyScratchersV2(MakeList<std::string>({"s1", "s2"}), "RedeemAll", std::move(cb));
            }),
        Answered<Scratchers::ScratchersResponse>(
            "GetMyScratchersV2ByIds", "me/scratchers/v2/get", page,
            [&](Factory::Reply<Scratchers::ScratchersResponse> cb) {
                return f.GetMyScratchersV2ByIds(MakeList<std::string>({"s1"}), std::move(cb));
            }),
        Answered<PrizeBoxDto>("RedeemMyScratcherV2: the plain prize box", "me/scratchers/v2/redeem/s1", box,
                              [&](Factory::Reply<PrizeBoxDto> cb) {
                                  // The id goes into the route and the reply is a prize box, where
                                  // the redeem of several ids sends a body and gets a page of
                                  // scratchers.
                                  return f.RedeemMyScratcherV2("s1", "Single", std::move(cb));
                              }),
        Answered<Scratchers::LegacyScratcherCountResponse>(
            "GetMyScratchersV2Legacy", "me/scratchers/v2/legacy", legacy,
            [&](Factory::Reply<Scratchers::LegacyScratcherCountResponse> cb) {
                return f.GetMyScratchersV2Legacy(std::move(cb));
            }),
        Answered<PrizeBoxDto>("RedeemMyScratchersV2Legacy: the plain prize box", "me/scratchers/v2/legacy/redeem",
                              box, [&](Factory::Reply<PrizeBoxDto> cb) {
                                  return f.RedeemMyScratchersV2Legacy(17, std::move(cb));
                              }),
        Answered<Gifting::SuggestedGiftingGameUsersResponse>(
            "GetSuggestedBuddies", "suggested-users/gifting-game/Gift%2F1", buddies,
            [&](Factory::Reply<Gifting::SuggestedGiftingGameUsersResponse> cb) {
                // The slash in the id is sent as %2F. Left as it is, it would split the id into
                // two path segments and the route would name something else.
                return f.GetSuggestedBuddies("Gift/1", std::move(cb), false);
            }),
    });
    // The redeem body reads back at the server as the ids sent.
    const auto redeems = server.RequestsTo("me/scratchers/v2/redeem");
    // Exactly one request is expected, so the redeem of the single scratcher, whose route
    // continues with "/s1", must not be counted here.
    ASSERT_EQ(redeems.size(), 1u);
    const auto body = Dice::Testing::DecodeBody<Scratchers::RedeemScratchersRequest>(redeems[0]);
    ASSERT_NE(body, nullptr);
    // The list is a pointer of its own and can be null even when the body was decoded, hence the
    // second check.
    ASSERT_NE(body->Ids, nullptr);
    // Compares the order of the ids as well as their number.
    EXPECT_EQ(*body->Ids, (std::vector<std::string>{"s1", "s2"}));
}

// A scratcher where the redeem's plain prize box belongs is not that record:
// the server's bytes of a scratcher are read as a prize box, the level dropped.
TEST_F(ScratcherAndGiftingReplies, ASingleRedeemReadsAScratchersBytesAsThePrizeBox) {
    DiceNetworkRequestFactory f;
    auto envelope = std::make_shared<Common::Response<Scratchers::ScratcherDto>>();
    envelope->Data = Scratcher("s9", 3);
    // The envelope is turned into bytes before the request is sent, so what the server returns is
    // fixed as a scratcher's encoding whatever type the client asks for.
    const auto bytes = Dice::Testing::FakeCodec().Serialize(envelope);
    // Answers each route alike, so this test does not check the path.
    server.SetHandler([&](const Dice::Testing::RecordedRequest&) {
        return Dice::Testing::ScriptedReply::Envelope(Dice::Testing::Bytes(bytes.begin(), bytes.end()));
    });
    int calls = 0;
    std::shared_ptr<PrizeBoxDto> got;
    // The callback's parameters are generic, and the assignment to `got` is what ties the reply to
    // a prize box. It also keeps the record alive after the callback returns.
    auto request = f.RedeemMyScratcherV2("s9", std::nullopt, [&](const auto& error, const auto& reply) {
        ++calls;
        EXPECT_EQ(error, nullptr);
        got = reply->Data;
    });
    NetworkService::QueueNetworkRequest(request);
    ASSERT_TRUE(Pump([&] { return calls > 0 && Idle(); }));
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    // The type comes from what the caller asked for, not from what the server encoded.
    EXPECT_TRUE(got->IsExactly<PrizeBoxDto>());
    EXPECT_EQ(got->Id, "s9");
    ASSERT_NE(got->Contents, nullptr);
    // The one content entry that Scratcher puts in is found again, so id and contents are read
    // from the same places in both records.
    EXPECT_EQ(got->Contents->size(), 1u);
}

}  // namespace
}  // namespace EndpointTables
