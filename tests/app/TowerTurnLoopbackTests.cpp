// A tower turn end to end: gameplay's tower submitter, the client's port of
// the tower turn, the game's request factory, the request road and the
// protocol-buffer model, against the loopback server; the body checked
// against bytes written outside the model, the reply built the same way.
#include "tests/services/NetTestSupport.h"
#include "services/api/DiceNetworkRequestFactory.h"

#include "app/TowerTurnRequests.h"
#include "core/masking/ObfuscatorUtility.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/DmsTurnSubmitter.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "services/serialization/ProtobufSerializer.h"
#include "wire/model/Serializers.h"

namespace {

using namespace ServicesTests;
using Dice::Testing::ProtoWriter;
using Dice::Testing::ScriptedReply;
using Duvevoze::Common::CommonServiceFactory;

class TowerTurnLoopback : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);  // the registered serializer writes the bodies
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        CommonServiceFactory::Register<Zidavo::Client::IDiceNetworkRequestFactory>(Zidavo::Client::MakeTowerTurnRequests(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>()));
    }
    void TearDown() override {
        LoopbackTest::TearDown();
        CommonServiceFactory::Unregister<Zidavo::Client::IDiceNetworkRequestFactory>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
    }
};

ProtoWriter Die(int face, bool kept) { return ProtoWriter().Int32(1, face).Bool(2, kept); }

// A tower game state of the reply: the game, and a tower status on the last.
ProtoWriter State(int currentPlayer, int rewindCost, bool withStatus) {
    const auto game = ProtoWriter()
                          .String(1, "tower-game").Int32(2, currentPlayer).Int32(4, 3).Int32(5, 3)
                          .Int32(11, rewindCost).String(12, "coins").Bool(13, true);
    auto state = ProtoWriter().Message(1, game);
    if (withStatus) state.Message(2, ProtoWriter().Int32(1, 2).Int32(2, 1).Int32(101, 1).String(111, "tower-game"));
    return state.Int32(3, 0);
}

TEST_F(TowerTurnLoopback, AScrambledTurnGoesOutAndTheSecondStateIsApplied) {
    const auto reply = ProtoWriter().Message(1, State(9, 99, false)).Message(1, State(1, 5, true));
    server.PushReply("me/towers/tower-7/turns", ScriptedReply::Envelope(Dice::Testing::DataEnvelope(reply.Data())));

    auto data = std::make_shared<Zidavo::Client::DmsGameData>("tower-game", "tower-7");
    data->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    data->Player1->State = std::make_shared<Duvevoze::Zidavo::Common::ClientGameState>();
    data->Player1->State->TurnCount = 4;
    data->DevicePlayer = data->Player1;
    Zidavo::Client::DmsTurnSubmitter submitter(data);

    // Two throws: 1 2 3 4 5 holding the first two, then 1 2 6 6 6.
    Zidavo::Client::TurnData turn;
    Zidavo::Client::RollData first(5), second(5);
    const int faces[2][5] = {{1, 2, 3, 4, 5}, {1, 2, 6, 6, 6}};
    for (int i = 0; i < 5; ++i) {
        first.Varo[i] = Zidavo::Client::Die(faces[0][i]);
        first.Varo[i].isHeld = i < 2;
        second.Varo[i] = Zidavo::Client::Die(faces[1][i]);
    }
    turn.AddRollData(first);
    turn.AddRollData(second);
    submitter.SubmitTurn(turn, Duvevoze::Zidavo::Common::RollCategory::Sixes, 18, 0);
    ASSERT_TRUE(Pump([&] { return data->LastGameModel != nullptr; }));

    const auto sent = server.RequestsTo("me/towers/tower-7/turns");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_TRUE(sent[0].Encrypted);
    ProtoWriter body;
    body.String(1, "tower-game").Int32(101, 4);
    for (int i = 0; i < 5; ++i) body.Message(102, Die(faces[0][i], i < 2));
    for (int i = 0; i < 5; ++i) body.Message(102, Die(faces[1][i], true));  // the last throw goes out kept
    body.Int32(103, 5).Bool(104, false);
    const auto& expected = body.Data();
    EXPECT_EQ(sent[0].PlainBody, expected);
    ASSERT_EQ(sent[0].Body.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sent[0].Body[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(expected[i])) << i;

    // The game after the turn is the second state's, not the first's.
    EXPECT_EQ(data->CurrentPlayerId, 1);
    EXPECT_EQ(data->FreshStartCost, 5);
    EXPECT_EQ(data->FreshStartCostKey, "coins");
    EXPECT_TRUE(data->ShowFreshStartPrompt);
    EXPECT_EQ(data->LastGameModel->Status, Duvevoze::Zidavo::Common::PvEGameStatus::Playing);
    EXPECT_FALSE(submitter.IsSubmittingTurn());
}

}  // namespace
