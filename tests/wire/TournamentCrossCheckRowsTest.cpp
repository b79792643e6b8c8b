// Tournament records, histories, models, lists, tickets and bodies against
// libprotobuf: one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h), and the results record, which the generic
// rows cannot make, filled by hand on both sides.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/proto/tournament_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::TournamentDto);

// Each row ties a record type to the name of its message in the schema. An envelope is a template
// such as Response<TournamentModel>, which cannot be a message name, so it goes by a name of its
// own, TournamentModelEnvelope.
DICE_CROSS_CHECK_ROWS(
    Tournaments, Row::Of<TournamentDto>("TournamentDto"),
    Row::Of<ActiveTournamentV4PlayerModel>("ActiveTournamentV4PlayerModel"),
    Row::Of<TournamentMetadataModel>("TournamentMetadataModel"),
    Row::Of<FinishedTournamentPlayerModel>("FinishedTournamentPlayerModel"),
    Row::Of<TournamentHistoryModel>("TournamentHistoryModel"),
    Row::Of<TournamentHistoryResponse>("TournamentHistoryResponse"),
    Row::Of<Response<TournamentHistoryResponse>>("TournamentHistoryResponseEnvelope"),
    Row::Of<TournamentPlayerDto>("TournamentPlayerDto"), Row::Of<TournamentHistoryDto>("TournamentHistoryDto"),
    Row::Of<HistoryResponse>("HistoryResponse"), Row::Of<TournamentEntryRequest>("TournamentEntryRequest"),
    Row::Of<TournamentRankStanding>("TournamentRankStanding"), Row::Of<TournamentModel>("TournamentModel"),
    Row::Of<Response<TournamentModel>>("TournamentModelEnvelope"),
    Row::Of<TournamentInviteRequest>("TournamentInviteRequest"), Row::Of<TournamentInfoDto>("TournamentInfoDto"),
    Row::Of<TournamentInfoResponse>("TournamentInfoResponse"),
    Row::Of<TournamentResponseModel>("TournamentResponseModel"),
    Row::Of<Response<TournamentResponseModel>>("TournamentResponseModelEnvelope"),
    Row::Of<TournamentsFilter>("TournamentsFilter"), Row::Of<TournamentsResponse>("TournamentsResponse"),
    Row::Of<TournamentTicketDto>("TournamentTicketDto"), Row::Of<TournamentRecordDto>("TournamentRecordDto"),
    Row::Of<CreateTournamentTicketRequest>("CreateTournamentTicketRequest"));

namespace {

// The results record cannot be made by the model, so both sides are filled
// here: libprotobuf's message from the generated code, the record by hand.
TEST(TournamentCrossCheck, ResultsReadIntoAGivenRecordAsLibprotobufWritesThem) {
    dice::wirecheck::TournamentResultsDto theirs;
    theirs.set_id("t-1");
    theirs.set_name("Daily \xC3\xA9");
    // No scale is set here, so the default unit, days, applies. The end needs hours, because 49
    // hours are two days and one hour and do not fit a whole number of days.
    theirs.mutable_start()->set_value(20000);  // days after the epoch
    theirs.mutable_end()->set_value(49);
    theirs.mutable_end()->set_scale(1);  // hours
    // The generated message takes the enumerations as plain numbers; 5, 2 and 4 have to come back
    // as Premium, Championship and HonorableMention.
    theirs.set_type(5);
    theirs.set_subtype(2);
    theirs.set_wonprizecategory(4);
    auto* prize = theirs.add_wonprizes();
    prize->set_key("Gems");
    prize->mutable_quantity()->set_low(125);
    // The lowest bit is the sign and the bits above it are the scale: 2 means positive with one
    // decimal place, so 125 becomes 12.5.
    prize->mutable_quantity()->set_signscale(2 * 1);  // 12.5
    prize->set_itemtype(2);
    // False is set explicitly so that the field is on the wire; the byte comparison at the end
    // needs it there.
    prize->set_ishidden(false);
    theirs.mutable_standings()->set_grandprizescore(900);
    theirs.mutable_standings()->set_placescore(500);
    theirs.mutable_standings()->set_honorablementionscore(-3);
    theirs.mutable_buddiesstandings()->set_topscore(77);
    theirs.set_wonprizesrewardinboxid("inbox-9");
    const std::string bytes = theirs.SerializeAsString();

    // The id starts empty, so the "t-1" checked below can only have come from the bytes.
    auto record = std::make_shared<TournamentResultsDto>(std::nullopt);
    Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
    const Zidavo::Client::Serializers model;
    // The record goes in through a std::any and comes back in one. The cast must name exactly the
    // shared pointer type inside, otherwise std::any_cast throws.
    const auto back = std::any_cast<std::shared_ptr<TournamentResultsDto>>(
        model.Deserialize(model.GetKey<TournamentResultsDto>(), std::any(record), reader));
    // This compares pointers: the given record itself was filled, and no new one was made in its
    // place.
    ASSERT_EQ(back, record);
    EXPECT_EQ(record->Id, "t-1");
    EXPECT_EQ(record->Name, "Daily \xC3\xA9");
    EXPECT_EQ(record->Start, DateTime(DateTime::UnixEpochTicks + 20000 * TimeSpan::TicksPerDay));
    EXPECT_EQ(record->End, DateTime(DateTime::UnixEpochTicks + 49 * TimeSpan::TicksPerHour));
    // The last entry was not set on the other side, so it must stay empty and not turn into some
    // default date.
    EXPECT_FALSE(record->LastEntry.has_value());
    EXPECT_EQ(record->Type, TournamentType::Premium);
    EXPECT_EQ(record->SubType, TournamentSubType::Championship);
    EXPECT_EQ(record->WonPrizeCategory, TournamentPrizeCategory::HonorableMention);
    ASSERT_EQ(record->WonPrizes->size(), 1u);
    EXPECT_EQ((*record->WonPrizes)[0]->Quantity, *Decimal::Parse("12.5"));
    EXPECT_EQ(record->Standings->HonorableMentionScore, -3);
    EXPECT_EQ(record->BuddiesStandings->TopScore, 77);
    EXPECT_EQ(record->WonPrizesRewardInboxId, "inbox-9");

    // Written back: libprotobuf's bytes, field for field.
    EXPECT_EQ(Hex(ModelBytes(record)), Hex(bytes));
}

}  // namespace
}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
