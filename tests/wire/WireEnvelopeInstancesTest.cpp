// The reply envelopes of the game lists, turns, towers, ranked play, wagering
// and the suggestions: one template, each instance reached by its own key as
// the root of a reply body. Every instance is run through the same rows, so
// an envelope whose payload is registered under the wrong key, or whose
// field 101 names another payload, fails here by name. The bytes of a
// written envelope are compared with what libprotobuf makes of the same
// fields, the payload's bytes taken as they are.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "records/AllRecordTypes.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/pve/PvERecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/tower/TowerGameModels.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyTable.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

#ifdef DICE_WIRE_PROTO
#include <google/protobuf/unknown_field_set.h>
#endif

namespace WireTest::ReplyEnvelopeRows {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::BuddiesLeaderboardResponse;
using Duvevoze::Common::HttpStatusCode;
using Duvevoze::Common::LeaderboardResponse;
using Duvevoze::Common::Response;

// An envelope of a type derived from the instance: its instance's routine
// must refuse it.
template <class Envelope>
struct DerivedEnvelope : RecordOf<DerivedEnvelope<Envelope>, Envelope> {};

template <class Envelope>
Ptr<Envelope> ReadRootAs(const std::string& hex) {
    return DecodeRoot<Ptr<Envelope>>(hex);
}

#ifdef DICE_WIRE_PROTO
// The envelope's fields as libprotobuf writes them, the error's and the
// payload's bytes given whole.
std::string LibprotobufEnvelope(const std::string* error, bool success, const std::string* trace,
                                const std::string* data) {
    google::protobuf::UnknownFieldSet fields;
    if (error) fields.AddLengthDelimited(1, *error);
    fields.AddVarint(2, success ? 1 : 0);
    if (trace) fields.AddLengthDelimited(3, *trace);
    if (data) fields.AddLengthDelimited(101, *data);
    std::string out;
    fields.SerializeToString(&out);
    return out;
}
#endif

template <class Payload>
void CheckEnvelope(std::string_view payloadName) {
    using Envelope = Response<Payload>;
    const std::string name = "Response<" + std::string(payloadName) + ">";
    SCOPED_TRACE(name);
    const Zidavo::Client::Serializers model;

    // Registered under the key its name has in the model's table.
    const int key = Zidavo::Client::Wire::KeyOfTypeName(name);
    ASSERT_GT(key, 0);
    EXPECT_EQ(model.GetKey<Envelope>(), key);
    EXPECT_GT(model.GetKey<Payload>(), 0);

    // A new envelope holds success and writes the flag alone; failure too.
    auto fresh = Make<Envelope>();
    EXPECT_TRUE(fresh->IsSuccess);
    EXPECT_EQ(ToHex(EncodeRoot(fresh)), "10 01");
    fresh->IsSuccess = false;
    EXPECT_EQ(ToHex(EncodeRoot(fresh)), "10 00");

    // No field: a new envelope; an empty payload: a payload its constructor made.
    const auto empty = ReadRootAs<Envelope>("");
    EXPECT_TRUE(empty->IsSuccess);
    EXPECT_EQ(empty->Error, nullptr);
    EXPECT_FALSE(empty->Trace.has_value());
    EXPECT_EQ(empty->Data, nullptr);
    const auto emptyData = ReadRootAs<Envelope>("10 01 AA 06 00");
    ASSERT_NE(emptyData->Data, nullptr);
    EXPECT_EQ(typeid(*emptyData->Data), typeid(Payload));
    EXPECT_EQ(ToHex(Encode(*emptyData->Data)), ToHex(Encode(Payload{})));

    // An error alone leaves the flag true; fields it does not map are skipped.
    const auto errorOnly = ReadRootAs<Envelope>("0A 00");
    ASSERT_NE(errorOnly->Error, nullptr);
    EXPECT_EQ(errorOnly->Error->ErrorCode, 0);
    EXPECT_TRUE(errorOnly->IsSuccess);
    const auto skipped = ReadRootAs<Envelope>("20 05 A2 06 01 78 B0 06 01 10 00 1A 01 74");
    EXPECT_FALSE(skipped->IsSuccess);
    EXPECT_EQ(skipped->Trace, "t");
    EXPECT_EQ(skipped->Error, nullptr);
    EXPECT_EQ(skipped->Data, nullptr);

    // Repeated fields: the last flag and the last trace win; a second payload
    // is read into the record the first one made.
    const auto repeated = ReadRootAs<Envelope>("10 00 10 01 1A 01 61 1A 01 62 AA 06 00 AA 06 00");
    EXPECT_TRUE(repeated->IsSuccess);
    EXPECT_EQ(repeated->Trace, "b");
    ASSERT_NE(repeated->Data, nullptr);

    // Read into a given envelope, its payload is filled, not replaced.
    auto given = Make<Envelope>();
    given->Data = Make<Payload>();
    const auto held = given->Data;
    const ByteVector more = Hex("AA 06 00 10 00");
    Zidavo::Client::Wire::ProtoReader reader(more.data(), more.size());
    const auto filled = std::any_cast<Ptr<Envelope>>(model.Deserialize(key, given, reader));
    EXPECT_EQ(filled, given);
    EXPECT_EQ(filled->Data, held);
    EXPECT_FALSE(filled->IsSuccess);

    // Only exactly this envelope is written by its routine.
    EXPECT_THROW(Encode<Envelope>(DerivedEnvelope<Envelope>{}), Zidavo::Client::Wire::UnexpectedSubTypeException);

#ifdef DICE_WIRE_PROTO
    // Every field, in the order libprotobuf writes them.
    auto full = Make<Envelope>();
    full->Error = std::make_shared<const Duvevoze::Common::Error>(-19, "timed out", HttpStatusCode::BadRequest);
    full->IsSuccess = false;
    full->Trace = "t";
    full->Data = Make<Payload>();
    const std::string error = Encode(*full->Error);
    const std::string trace = "t";
    const std::string data = Encode(*full->Data);
    EXPECT_EQ(ToHex(EncodeRoot(full)), ToHex(LibprotobufEnvelope(&error, false, &trace, &data)));
    auto dataOnly = Make<Envelope>();
    dataOnly->Data = Make<Payload>();
    EXPECT_EQ(ToHex(EncodeRoot(dataOnly)), ToHex(LibprotobufEnvelope(nullptr, true, nullptr, &data)));
    const auto back = ReadRootAs<Envelope>(ToHex(LibprotobufEnvelope(&error, false, &trace, &data)));
    ASSERT_NE(back->Error, nullptr);
    EXPECT_EQ(back->Error->ErrorCode, -19);
    EXPECT_EQ(back->Error->Message, "timed out");
    EXPECT_EQ(back->Trace, "t");
    ASSERT_NE(back->Data, nullptr);
    EXPECT_EQ(ToHex(Encode(*back->Data)), ToHex(data));
#endif
}

TEST(ReplyEnvelopes, EveryInstanceOfTheTemplateByItsKey) {
    CheckEnvelope<BuddiesLeaderboardResponse<DiceUserInfo>>("BuddiesLeaderboardResponse<DiceUserInfo>");
    CheckEnvelope<LeaderboardResponse<DiceUserInfo>>("LeaderboardResponse<DiceUserInfo>");
    CheckEnvelope<GameGetResponse>("GameGetResponse");
    CheckEnvelope<GameListResponse>("GameListResponse");
    CheckEnvelope<MessageDto>("MessageDto");
    CheckEnvelope<MessageDtosResponse>("MessageDtosResponse");
    CheckEnvelope<DefeatedMastersResponse>("DefeatedMastersResponse");
    CheckEnvelope<DmsSeasonsResponse>("DmsSeasonsResponse");
    CheckEnvelope<FinalizeGameResponse>("FinalizeGameResponse");
    CheckEnvelope<GameResponse>("GameResponse");
    CheckEnvelope<MutateGameResponse>("MutateGameResponse");
    CheckEnvelope<PlayTurnResponse>("PlayTurnResponse");
    CheckEnvelope<TowersResponse>("TowersResponse");
    CheckEnvelope<PvEGameResponse>("PvEGameResponse");
    CheckEnvelope<PvEMutateGameResponse>("PvEMutateGameResponse");
    CheckEnvelope<PvEPlayTurnResponse>("PvEPlayTurnResponse");
    CheckEnvelope<PvPWageringBuddiesListResponse>("PvPWageringBuddiesListResponse");
    CheckEnvelope<PvPWageringBuddyStatusResponse>("PvPWageringBuddyStatusResponse");
    CheckEnvelope<PvPWageringConfigResponse>("PvPWageringConfigResponse");
    CheckEnvelope<RankedPlayActiveSeasonsResponseModel>("RankedPlayActiveSeasonsResponseModel");
    CheckEnvelope<RecommendedCardConfigResponse>("RecommendedCardConfigResponse");
    CheckEnvelope<GetRivalsResponse>("GetRivalsResponse");
    CheckEnvelope<SuggestedTutorialBotsResponse>("SuggestedTutorialBotsResponse");
    CheckEnvelope<SuggestedUsersResponse>("SuggestedUsersResponse");
    CheckEnvelope<DicePvPStatisticsDocument>("DicePvPStatisticsDocument");
}

// Two payloads in one games-list reply: the second merges into the first's
// record, so its lists grow rather than replace the first's summaries.
TEST(ReplyEnvelopes, ASecondPayloadMergesIntoTheFirst) {
    const auto envelope = ReadRootAs<Response<GameListResponse>>("AA 06 05 0A 03 0A 01 61 AA 06 05 0A 03 0A 01 62");
    ASSERT_NE(envelope->Data, nullptr);
    ASSERT_EQ(envelope->Data->ShowGames->size(), 2u);
    EXPECT_EQ((*envelope->Data->ShowGames)[0]->GameId, "a");
    EXPECT_EQ((*envelope->Data->ShowGames)[1]->GameId, "b");
    EXPECT_TRUE(envelope->Data->HideGames->empty());
    EXPECT_TRUE(envelope->IsSuccess);
}

}  // namespace
}  // namespace WireTest::ReplyEnvelopeRows
