// The replies of the tournament-season, weekly-challenge and prize-box
// requests over the loopback server: each answered with a sample through the
// fakes' codec, its callback given a record equal to the sample.
#include "tests/services/NetTestSupport.h"

#include <functional>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "records/competition/TournamentRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/model/Dump.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/serialization/ProtobufSerializer.h"
#include "devserver/FakeCodec.h"

namespace {

using namespace ServicesTests;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::Ptr;
namespace Common = ::Duvevoze::Common;
namespace Challenges = Common::RecurringChallenges;
namespace PrizeBoxes = Common::PrizeBoxes;
namespace Seasons = Common::TournamentSeasons;

template <class T>
using Reply = DiceNetworkRequestFactory::Reply<T>;

// Turns seconds from the Unix epoch into a date counted in ticks, ten million to the second. 86400
// gives 864,000,000,000 ticks past the epoch, the start of 2 January 1970. Negative seconds give a
// date before the epoch.
Common::DateTime RewardsAndSeasonsAt(int64_t seconds) { return Common::DateTime(Common::DateTime::UnixEpochTicks + seconds * 10'000'000); }

// Builds a challenge whose content is the same for each id, so two of them in a list differ by the
// id alone and a swapped order would show in the dump.
Ptr<Challenges::RecurringChallengeDto> Challenge(int32_t id) {
    auto c = Make<Challenges::RecurringChallengeDto>();
    c->Id = id;
    c->PeriodStartDate = RewardsAndSeasonsAt(86400);
    c->PeriodEndDate = RewardsAndSeasonsAt(8 * 86400);
    // Seven days and one hour, 608400 seconds, which lies inside the period from day 1 to day 8.
    c->WarningDate = RewardsAndSeasonsAt(7 * 86400 + 3600);
    c->CurrentScore = 120;
    // A negative goal makes the comparison cover the sign as well as the size.
    c->Goal = -5;
    c->FeaturedItem = Make<Challenges::RecurringChallengeFeaturedItemDto>();
    c->FeaturedItem->CommodityKey = "Dice.Gold";
    c->FeaturedItem->Quantity = 1;
    auto milestone = Make<Challenges::RecurringChallengeMilestoneDto>();
    milestone->Score = 50;
    milestone->PrizeBoxTypeId = "Small";
    milestone->PrizeBoxId = "";
    // The second milestone has nothing set. It must still arrive as an element of its own: a list
    // that came back with one entry would give a different dump.
    c->Milestones = MakeList<Ptr<Challenges::RecurringChallengeMilestoneDto>>({milestone, Make<Challenges::RecurringChallengeMilestoneDto>()});
    return c;
}

// The id is worked into the name, "Small" giving "Box Small", so the box types in one list can be
// told apart by two fields.
Ptr<PrizeBoxes::PrizeBoxTypeDto> BoxType(const std::string& id) {
    auto type = Make<PrizeBoxes::PrizeBoxTypeDto>();
    type->Id = id;
    type->Name = "Box " + id;
    type->ClosedImage = "closed.png";
    type->PluralName = "Boxes";
    auto loot = Make<PrizeBoxes::PrizeBoxLootDto>();
    loot->CommodityKey = "Rolls";
    loot->SetMin(1);
    loot->SetMax(3);
    // The parse result is dereferenced at once, so the text here has to be a valid decimal. The
    // value has a fraction, which a trip through whole numbers would lose.
    loot->SetChance(*Common::Decimal::Parse("12.5"));
    type->Loot = MakeList<Ptr<PrizeBoxes::PrizeBoxLootDto>>({loot, Make<PrizeBoxes::PrizeBoxLootDto>()});
    return type;
}

Ptr<PrizeBoxes::PrizeBoxDto> Box(const std::string& id) {
    auto box = Make<PrizeBoxes::PrizeBoxDto>();
    box->Id = id;
    box->PrizeBoxTypeId = "Small";
    // One hour before the epoch, so the date's offset is negative.
    box->Date = RewardsAndSeasonsAt(-3600);
    box->Claimed = true;
    auto content = Make<PrizeBoxes::PrizeBoxContentDto>();
    content->CommodityKey = "Coins";
    content->Quantity = 40;
    // The empty second tag has to keep its place in the list, as an empty string is an element
    // like the others.
    content->Tags = MakeList<std::string>({"a", ""});
    box->Contents = MakeList<Ptr<PrizeBoxes::PrizeBoxContentDto>>({content});
    return box;
}

// Puts the real serializer on the loopback road and gives the test one helper that does a full
// round trip: script the server, send, wait, compare.
class RewardsAndSeasonsRepliesTest : public LoopbackTest {
protected:
    DiceNetworkRequestFactory factory;

    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);
        CommonServiceFactory::Register<Common::ISerializer>(
            std::make_shared<Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
    }
    void TearDown() override {
        // The base fixture is torn down while the serializer is still registered, the reverse of
        // the order in SetUp.
        LoopbackTest::TearDown();
        CommonServiceFactory::Unregister<Common::ISerializer>();
    }

    // Answers `route` with `sample`, sends the request and checks what its callback gets.
    template <class T>
    void ExpectAnswered(const std::string& route, const Ptr<T>& sample,
                        const std::function<std::shared_ptr<NetworkRequest>(Reply<T>)>& send) {
        SCOPED_TRACE(route);
        // Route and sample are captured by value because the handler stays installed after this
        // call returns, until the next call replaces it.
        server.SetHandler([route, sample](const Dice::Testing::RecordedRequest& request) {
            // The whole route is compared, not its beginning: "me/challenges", "me/challenges/7"
            // and "me/challenges/7/buddies" start alike, and each must get its own record.
            if (request.Route() == route) return Dice::Testing::DataReply(sample);
            return Dice::Testing::LoopbackGameServer::DefaultReply(request);
        });
        int calls = 0;
        ErrorPtr error;
        std::shared_ptr<Common::Response<T>> envelope;
        // The callback writes into this function's locals by reference. The request therefore has
        // to be finished before the function returns, which is what the two waits below see to.
        auto request = send([&](const ErrorPtr& e, const std::shared_ptr<Common::Response<T>>& r) {
            ++calls;
            error = e;
            envelope = r;
        });
        ASSERT_NE(request, nullptr);
        NetworkService::QueueNetworkRequest(request);
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        // The second wait lets the road run dry after the first call, so that a repeated callback
        // is counted before the check for exactly one.
        ASSERT_TRUE(Pump([&] { return Idle(); }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(error, nullptr);
        // Data is checked after the envelope that holds it, and both before the dumps dereference
        // them.
        ASSERT_NE(envelope, nullptr);
        EXPECT_TRUE(envelope->IsSuccess);
        ASSERT_NE(envelope->Data, nullptr);
        EXPECT_EQ(RecordModel::Dump(*envelope->Data), RecordModel::Dump(*sample));
        // Looks at the server's side: a request sent twice for one callback would pass the checks
        // above and fail here.
        EXPECT_EQ(server.RequestsTo(route).size(), 1u);
    }
};

// Runs one round trip per operation, building each sample just before it is used. An ASSERT that
// fails inside ExpectAnswered ends that call alone, so the operations after it are still tried and
// one run can report several broken replies.
TEST_F(RewardsAndSeasonsRepliesTest, EveryRequestReadsItsSample) {
    auto seasons = Make<Seasons::TournamentSeasonsResponse>();
    auto season = Make<Seasons::TournamentSeasonDto>();
    season->Season = Make<Seasons::TournamentSeasonInfoDto>();
    season->Season->Name = "Spring";
    season->Season->SeasonKey = "S1";
    season->Season->StartDate = RewardsAndSeasonsAt(0);
    season->Season->EndDate = RewardsAndSeasonsAt(30 * 86400);
    season->Season->TrackedCommodityKey = "Trophy";
    auto reward = Make<Seasons::RankRewardModel>();
    reward->RankThreshold = 10;
    season->Season->RankRewards = MakeList<Ptr<Seasons::RankRewardModel>>({reward});
    season->Player = Make<Seasons::TournamentSeasonPlayerDto>();
    season->Player->TotalEntries = 4;
    // 181.25 is exact in binary, so the value can be compared as text without rounding getting in
    // the way.
    season->Player->AverageScore = 181.25;
    // A negative rank, again for the sign.
    season->Player->Rank = -1;
    season->Community = Make<Seasons::TournamentSeasonCommunityDto>();
    season->Community->TotalMatchesPlayed = 1'000'000;
    // The second season has no info, player or community set, so the reply also covers nested
    // records that are absent.
    seasons->ActiveSeasons = MakeList<Ptr<Seasons::TournamentSeasonDto>>({season, Make<Seasons::TournamentSeasonDto>()});
    ExpectAnswered<Seasons::TournamentSeasonsResponse>("tournaments/me/seasons", seasons,
                                                       [&](auto cb) { return factory.GetTournamentSeasons(cb); });

    auto challenges = Make<Challenges::RecurringChallengesResponse>();
    // Two challenges with different ids show that the list keeps its length and order.
    challenges->Challenges = MakeList<Ptr<Challenges::RecurringChallengeDto>>({Challenge(7), Challenge(8)});
    challenges->CurrentTime = RewardsAndSeasonsAt(2 * 86400 + 1);
    ExpectAnswered<Challenges::RecurringChallengesResponse>("me/challenges", challenges,
                                                            [&](auto cb) { return factory.GetWeeklyChallenges(cb); });

    auto one = Make<Challenges::RecurringChallengeResponse>();
    // The 7 appears three times, in the sample, in the route and in the call below. The server
    // does not connect them, so they are kept in step by hand.
    one->Challenge = Challenge(7);
    // Five seconds past the epoch is before the challenge's period starts at 86400. That does no
    // harm here, since the dates are carried and compared but not judged.
    one->CurrentTime = RewardsAndSeasonsAt(5);
    ExpectAnswered<Challenges::RecurringChallengeResponse>("me/challenges/7", one,
                                                           [&](auto cb) { return factory.GetWeeklyChallenge(7, cb); });

    auto buddies = Make<Challenges::RecurringChallengeBuddiesResponse>();
    auto buddy = Make<Challenges::RecurringChallengeBuddyDto>();
    buddy->User = Make<Common::UserInfo>();
    buddy->User->UserId = 99;
    buddy->User->DisplayName = "Ana";
    buddy->Progress = 33;
    // The second buddy has no user, unlike the first.
    buddies->Buddies = MakeList<Ptr<Challenges::RecurringChallengeBuddyDto>>({buddy, Make<Challenges::RecurringChallengeBuddyDto>()});
    ExpectAnswered<Challenges::RecurringChallengeBuddiesResponse>(
        "me/challenges/7/buddies", buddies, [&](auto cb) { return factory.GetWeeklyChallengeBuddies(7, cb); });

    auto boxes = Make<PrizeBoxes::PrizeBoxesResponse>();
    // The boxes carry the same contents under different ids.
    boxes->PrizeBoxes = MakeList<Ptr<PrizeBoxes::PrizeBoxDto>>({Box("b1"), Box("b2")});
    ExpectAnswered<PrizeBoxes::PrizeBoxesResponse>("me/prize-boxes", boxes,
                                                   [&](auto cb) { return factory.GetPrizeBoxes(cb); });

    auto types = Make<PrizeBoxes::PrizeBoxTypesResponse>();
    // This request and the next use the same method name. Called with a callback alone it asks for
    // the whole list under "prize-box-types/", trailing slash included; called with a number it
    // puts that number after the slash.
    types->PrizeBoxTypes = MakeList<Ptr<PrizeBoxes::PrizeBoxTypeDto>>({BoxType("Small"), BoxType("Mega")});
    ExpectAnswered<PrizeBoxes::PrizeBoxTypesResponse>("prize-box-types/", types,
                                                      [&](auto cb) { return factory.GetPrizeBoxType(cb); });

    auto type = Make<PrizeBoxes::PrizeBoxTypeResponse>();
    // The record's id is the text "12" while the call passes the number 12; the route is where the
    // number becomes text.
    type->PrizeBoxType = BoxType("12");
    ExpectAnswered<PrizeBoxes::PrizeBoxTypeResponse>("prize-box-types/12", type,
                                                     [&](auto cb) { return factory.GetPrizeBoxType(12, cb); });
}

}  // namespace
