// The turn request and the client game state read by the code made for each
// from its field list (wire/model/CompiledCodec.h), which gathers their
// computed rolls map over the message and hands it to the setter at the
// end. Every outcome, the record or the failure with its text, is the
// walk's; where libprotobuf's generated code (tests/wire/proto/
// turn_road_check.proto) gives the same bytes the same meaning, the record
// written back is what libprotobuf writes back.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/proto/turn_road_check.pb.h"
#include "wire/model/KeyRegistry.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
namespace pb = dice::wirecheck;
using Zidavo::Client::Wire::ProtoWriter;
using Zidavo::Client::Wire::WireType;

// What a read of `bytes` gives, by the installed path: the record written
// back, or the failure's text.
template <class T>
std::string ReadOutcome(const std::string& bytes) {
    try {
        Ptr<T> record;
        Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
        Zidavo::Client::Wire::ReadRecord(record, reader);
        ProtoWriter writer;
        Zidavo::Client::Wire::WriteRecord(*record, writer);
        return "read " + ToHex(std::string(writer.Buffer()));
    } catch (const std::exception& e) {
        return std::string("fails: ") + e.what();
    }
}

template <class T>
std::string WalkedOutcome(const std::string& bytes) {
    struct Reinstall {
        ~Reinstall() { Zidavo::Client::Wire::Codec::InstallCompiledCodecs(true); }
    } reinstall;
    Zidavo::Client::Wire::Codec::InstallCompiledCodecs(false);
    return ReadOutcome<T>(bytes);
}

template <class Message>
std::string LibprotobufOutcome(const std::string& bytes) {
    Message message;
    if (!message.ParseFromString(bytes)) return "fails";
    message.DiscardUnknownFields();
    return "read " + ToHex(message.SerializeAsString());
}

// One field, as another encoder would put it.
std::string VarintField(uint32_t number, uint64_t value) {
    ProtoWriter w;
    w.WriteTag(number, WireType::Varint);
    w.WriteVarint(value);
    return std::string(w.Buffer());
}
std::string BytesField(uint32_t number, const std::string& payload) {
    ProtoWriter w;
    w.WriteTag(number, WireType::LengthDelimited);
    w.WriteLengthDelimited(payload);
    return std::string(w.Buffer());
}
// Unknown fields of every wire type, at numbers no record here reads.
std::string UnknownFields() {
    ProtoWriter w;
    w.WriteTag(111, WireType::Varint);
    w.WriteVarint(300);
    w.WriteTag(112, WireType::LengthDelimited);
    w.WriteLengthDelimited(std::string_view("ab"));
    w.WriteTag(113, WireType::Fixed32);
    w.WriteFixed32(7);
    w.WriteTag(114, WireType::Fixed64);
    w.WriteFixed64(9);
    return std::string(w.Buffer());
}

// An entry of the rolls map: its key, then a die per face.
std::string Entry(uint32_t mapField, int32_t key, const std::vector<int>& faces, const std::string& extra = "") {
    std::string body = VarintField(1, static_cast<uint64_t>(key)) + extra;
    for (int face : faces) body += BytesField(2, VarintField(1, static_cast<uint64_t>(face)) + VarintField(2, 0));
    return BytesField(mapField, body);
}

// A state with every field set, as the model writes one (its zeros too).
pb::ClientGameState FullState(bool withRolls) {
    pb::ClientGameState state;
    state.set_turncount(7);
    for (bool b : {true, false, true, false, false}) state.add_rolldice(b);
    state.set_timestamp(std::string("\x05\0\0\0\0\0\0\0", 8));
    state.set_turnover(true);
    state.set_lastplayed("2026-12-27T22:00:00Z");
    for (int d : {1, 3, 3, 5, 6}) state.add_currentturn(d);
    state.set_move(3);
    state.set_gameover(false);
    for (int cell : {3, -1, 9, 12, -1, 24, -1, 22, 25, -1, 40, 50, -1}) state.add_gameboard(cell);
    state.set_needstoplay(true);
    if (withRolls) {
        for (int key = 0; key < 3; ++key) {
            auto* entry = state.add_rollscontainer();
            entry->set_key(key);
            for (int die = 0; die < 5; ++die) {
                auto* roll = entry->add_value();
                roll->set_die(1 + (key + die) % 6);
                roll->set_kept(die < key);
            }
        }
    }
    return state;
}

pb::TurnCreateRequest FullTurn(bool withRolls) {
    pb::TurnCreateRequest turn;
    turn.set_gameid("5f3c1e0a-9b7d-4c2e-8f11-0a2b3c4d5e6f");
    turn.set_userid(0);
    turn.set_isbotmove(false);
    *turn.mutable_state() = FullState(true);
    turn.set_stateversion("41");
    if (withRolls) {
        auto* entry = turn.add_rollscontainer();
        entry->set_key(0);
        auto* roll = entry->add_value();
        roll->set_die(4);
        roll->set_kept(false);
    }
    turn.set_accepted(true);
    turn.set_declined(false);
    turn.set_resigned(false);
    turn.set_usedbonusroll(true);
    turn.set_allownullversion(false);
    turn.set_player1skin("classic");
    turn.set_player2skin("neon");
    turn.set_disablerollvalidation(false);
    return turn;
}

// libprotobuf's outcome is compared where it reads the bytes to the same
// meaning: a rolls map is a plain repeated entry there (no refusal of its
// keys), and it writes back only the fields it was given.
enum class Libprotobuf { Same, AlsoFails, NotCompared };

struct ReadCase {
    const char* Name;
    std::string Bytes;
    Libprotobuf Against = Libprotobuf::Same;
    const char* Failure = nullptr;  // part of the text of the failure, when the read fails
};

template <class T, class Message>
void RunReadCases(const std::vector<ReadCase>& cases) {
    (void)Zidavo::Client::Wire::KnownTypes();  // installs the records' own code
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<T>::Value.load(), nullptr)
        << "the record has no compiled read to compare";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string compiled = ReadOutcome<T>(c.Bytes);
        EXPECT_EQ(compiled, WalkedOutcome<T>(c.Bytes));
        if (c.Failure) {
            EXPECT_EQ(compiled.rfind("fails: ", 0), 0u) << compiled;
            EXPECT_NE(compiled.find(c.Failure), std::string::npos) << compiled;
        } else {
            EXPECT_EQ(compiled.rfind("read ", 0), 0u) << compiled;
        }
        if (c.Against == Libprotobuf::Same) { EXPECT_EQ(compiled, LibprotobufOutcome<Message>(c.Bytes)); }
        if (c.Against == Libprotobuf::AlsoFails) { EXPECT_EQ(LibprotobufOutcome<Message>(c.Bytes), "fails"); }
    }
}

TEST(CompiledPropertyRead, ClientGameStateAsTheWalkAndLibprotobuf) {
    const std::string full = FullState(true).SerializeAsString();
    const std::string noRolls = FullState(false).SerializeAsString();
    const std::string roll0 = Entry(11, 0, {1, 2}), roll1 = Entry(11, 1, {3}), roll2 = Entry(11, 2, {4});
    const std::vector<ReadCase> cases = {
        {"every field", full},
        {"no rolls field: none held", noRolls},
        {"scalars, text and counter repeated: the last wins",
         full + VarintField(1, 9) + BytesField(5, "z") + BytesField(3, std::string("\x06\0\0\0\0\0\0\0", 8))},
        {"arrays in two runs join", full + VarintField(9, 7) + VarintField(6, 2)},
        {"rolls in two runs apart join", noRolls + roll0 + VarintField(7, 4) + roll1 + roll2},
        {"unknown fields, also inside an entry and a die, are skipped",
         noRolls + UnknownFields() + Entry(11, 0, {5}, VarintField(3, 7)) +
             BytesField(11, VarintField(1, 1) + BytesField(2, VarintField(1, 6) + VarintField(2, 1) + UnknownFields())) +
             UnknownFields()},
        {"an empty message", "", Libprotobuf::NotCompared},
        {"an entry without a key holds key 0", noRolls + BytesField(11, BytesField(2, VarintField(1, 6))),
         Libprotobuf::NotCompared},
        {"keys 1 then 0 are stored by key", noRolls + roll1 + roll0, Libprotobuf::NotCompared},
        {"keys 0 and 2: the setter refuses", noRolls + roll0 + roll2, Libprotobuf::NotCompared,
         "Field RollsContainer refused its value: "},
        {"key 0 twice", noRolls + roll0 + roll1 + roll0, Libprotobuf::NotCompared,
         "A dictionary entry repeats a key already present"},
        {"a die's flag of 2", noRolls + BytesField(11, VarintField(1, 0) + BytesField(2, VarintField(2, 2))),
         Libprotobuf::NotCompared, "A boolean must be 0 or 1, not 2"},
        {"the rolls field as a number", noRolls + VarintField(11, 1), Libprotobuf::NotCompared, ""},
        {"a truncated entry", noRolls + roll0.substr(0, roll0.size() - 2), Libprotobuf::AlsoFails, ""},
    };
    RunReadCases<ClientGameState, pb::ClientGameState>(cases);
}

TEST(CompiledPropertyRead, TurnCreateRequestAsTheWalkAndLibprotobuf) {
    const std::string full = FullTurn(true).SerializeAsString();
    const std::string noRolls = FullTurn(false).SerializeAsString();
    const std::string stateRoll0 = BytesField(4, Entry(11, 0, {2})), stateRoll1 = BytesField(4, Entry(11, 1, {3}));
    pb::TurnCreateRequest bare;
    bare.set_gameid("g");
    const std::string stateless = bare.SerializeAsString();
    const std::vector<ReadCase> cases = {
        {"every field", full},
        {"no rolls field", noRolls},
        {"texts and flags repeated: the last wins", full + BytesField(1, "other") + VarintField(7, 0) + BytesField(5, "42")},
        {"the state twice merges, its rolls joined", stateless + stateRoll0 + stateRoll1, Libprotobuf::NotCompared},
        {"unknown fields at both levels", noRolls + UnknownFields() + BytesField(4, UnknownFields() + VarintField(1, 3)) +
                                              Entry(6, 0, {5}) + Entry(6, 1, {6}, UnknownFields())},
        {"the turn's own setter refuses keys 1 alone", noRolls + Entry(6, 1, {6}), Libprotobuf::NotCompared,
         "Field RollsContainer refused its value: "},
        {"the state's setter refuses inside the turn", stateless + BytesField(4, Entry(11, 1, {2})),
         Libprotobuf::NotCompared, "Field RollsContainer refused its value: "},
        {"the state twice, key 0 in each", stateless + stateRoll0 + stateRoll0, Libprotobuf::NotCompared,
         "A dictionary entry repeats a key already present"},
        {"a truncated state", stateless + BytesField(4, Entry(11, 0, {2})).substr(0, 6), Libprotobuf::AlsoFails, ""},
    };
    RunReadCases<TurnCreateRequest, pb::TurnCreateRequest>(cases);
}

}  // namespace
}  // namespace WireTest

#endif  // DICE_WIRE_PROTO
