// The DMS games, their mutations and replies, and the PvE games against
// libprotobuf: one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h), and the turn request, whose throws the
// driver cannot fill (only whole throws of five travel), built by hand.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/AchievementRecords.h"
#include "records/pve/PvERecords.h"
#include "records/rewards/RewardRecords.h"
#include "tests/wire/proto/dms_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Platform::Response;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::GameModel);

// Each row ties a record type to a message by a string, so the compiler cannot notice a name that
// belongs to another record. Protobuf has no generic messages, which is why every Response<T> row
// has a message of its own, named after T with Envelope added.
DICE_CROSS_CHECK_ROWS(
    DmsGames, Row::Of<ClientGameStateModel>("ClientGameStateModel"), Row::Of<TurnModel>("TurnModel"),
    Row::Of<PvETurnState>("PvETurnState"), Row::Of<EquippedVanityItemsModel>("EquippedVanityItemsModel"),
    Row::Of<GamePlayerModel>("GamePlayerModel"), Row::Of<GameChallengerModel>("GameChallengerModel"),
    Row::Of<GameModel>("GameModel"), Row::Of<GameStateModel>("GameStateModel"), Row::Of<GameResponse>("GameResponse"),
    Row::Of<Response<GameResponse>>("GameResponseEnvelope"), Row::Of<FinalizeGameResponse>("FinalizeGameResponse"),
    Row::Of<Response<FinalizeGameResponse>>("FinalizeGameResponseEnvelope"),
    Row::Of<MutateGameResponse>("MutateGameResponse"),
    Row::Of<Response<MutateGameResponse>>("MutateGameResponseEnvelope"), Row::Of<PlayTurnResponse>("PlayTurnResponse"),
    Row::Of<Response<PlayTurnResponse>>("PlayTurnResponseEnvelope"), Row::Of<RewindGameRequest>("RewindGameRequest"),
    Row::Of<FinalizeGameRequest>("FinalizeGameRequest"), Row::Of<PayAheadRequest>("PayAheadRequest"),
    Row::Of<ResetExpirationRequest>("ResetExpirationRequest"),
    Row::Of<DoOverMutateGameRequest>("DoOverMutateGameRequest"), Row::Of<PvEOpponentModel>("PvEOpponentModel"),
    Row::Of<PvEPlayerModel>("PvEPlayerModel"), Row::Of<PvEGameModel>("PvEGameModel"),
    Row::Of<PvEGameStateModel>("PvEGameStateModel"), Row::Of<PvEGameResponse>("PvEGameResponse"),
    Row::Of<Response<PvEGameResponse>>("PvEGameResponseEnvelope"),
    Row::Of<PvEMutateGameResponse>("PvEMutateGameResponse"),
    Row::Of<Response<PvEMutateGameResponse>>("PvEMutateGameResponseEnvelope"), Row::Of<PvEPlayTurnResponse>("PvEPlayTurnResponse"),
    Row::Of<Response<PvEPlayTurnResponse>>("PvEPlayTurnResponseEnvelope"));

namespace {

// Builds the same request twice, as the client's record and as the libprotobuf message, then
// compares the bytes and reads them back.
TEST(DmsGameCrossCheck, TheTurnRequestWithThreeThrows) {
    auto turn = std::make_shared<PlayTurnRequest>();
    // The é takes two bytes in UTF-8, so the length prefix must be 3, not the 2 characters.
    turn->GameId = "g\xC3\xA9";
    // A negative number travels sign-extended as a ten-byte varint.
    turn->TurnNumber = -3;
    turn->CategoryId = 12;
    turn->DisableRollValidation = true;
    turn->StartContext = "ctx";
    // The loop pushes each finished throw into this array, so it has to exist first.
    turn->Rolls = RecordModel::MakeArray<RecordModel::Array<RecordModel::Ptr<Roll>>>();
    dice::wirecheck::PlayTurnRequest theirs;
    theirs.set_gameid(*turn->GameId);
    theirs.set_turnnumber(-3);
    theirs.set_categoryid(12);
    theirs.set_disablerollvalidation(true);
    theirs.set_startcontext("ctx");
    for (int g = 0; g < 3; ++g) {
        auto group = RecordModel::MakeArray<RecordModel::Ptr<Roll>>();
        for (int d = 0; d < 5; ++d) {
            auto roll = std::make_shared<Roll>();
            // Faces run on across the throws and wrap after 6: 1 2 3 4 5, then 6 1 2 3 4, then 5 6
            // 1 2 3. Neighbouring dice differ, so a swapped pair shows up.
            roll->Die = (g * 5 + d) % 6 + 1;
            roll->Kept = (d % 2) == 0;
            group->push_back(roll);
            // The message holds one flat list of fifteen dice with no mark between throws, so they
            // must be added in throw order.
            auto* wire = theirs.add_rollsflattened();
            wire->set_die(roll->Die);
            // Set for unkept dice too, because the record writes Kept even when it is false.
            wire->set_kept(roll->Kept);
        }
        turn->Rolls->push_back(group);
    }
    const std::string ours = ModelBytes(turn);
    EXPECT_EQ(Hex(ours), Hex(theirs.SerializeAsString()));
    // Reads libprotobuf's bytes, not the client's own.
    const auto back = ModelRead<PlayTurnRequest>(theirs.SerializeAsString());
    // Fifteen dice regroup into three throws; an assertion, since the next line indexes the third.
    ASSERT_EQ(back->Rolls->size(), 3u);
    // The last die of the last throw: (2 * 5 + 4) % 6 + 1 = 3.
    EXPECT_EQ((*(*back->Rolls)[2])[4]->Die, turn->Rolls->back()->back()->Die);
    // Writing the read copy again covers the fields not compared one by one.
    EXPECT_EQ(Hex(ModelBytes(back)), Hex(ours));
}

}  // namespace
}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
