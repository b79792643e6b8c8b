// The rolls map of the client game state (field 11) and of the turn request
// (field 6): one table of cases, run for both records. Every entry of the
// message joins one map with the rolls the record already holds; a key
// repeated anywhere fails, the keys must be 0 to n-1 over the whole map, and
// the result is stored.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/RecordsOwnCode.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/ProtoWriter.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Rolls = List<List<Ptr<Roll>>>;

// One roll per inner vector (a face per die); nullopt stands for a null roll.
using Faces = std::vector<std::optional<std::vector<int32_t>>>;

Rolls RollsOf(const Faces& faces) {
    auto rolls = MakeList<List<Ptr<Roll>>>();
    for (const auto& roll : faces) {
        if (!roll) {
            rolls->push_back(nullptr);
            continue;
        }
        auto dice = MakeList<Ptr<Roll>>();
        for (int32_t face : *roll) {
            auto die = Make<Roll>();
            die->Die = face;
            dice->push_back(die);
        }
        rolls->push_back(dice);
    }
    return rolls;
}

Faces FacesOf(const Rolls& rolls) {
    Faces faces;
    if (!rolls) return faces;
    for (const auto& roll : *rolls) {
        if (!roll) {
            faces.push_back(std::nullopt);
            continue;
        }
        std::vector<int32_t> dice;
        for (const auto& die : *roll) dice.push_back(die->Die);
        faces.push_back(dice);
    }
    return faces;
}

struct RollsCase {
    const char* Name;
    Faces Held;             // the record's rolls before the read
    const char* Entries;    // "{E}" is the rolls field's tag, "{S}" another field of the record
    std::optional<Faces> Expected;  // none: the read fails
    const char* Error = "";         // part of the failure's message
};

const std::vector<RollsCase>& Cases() {
    static const std::vector<RollsCase> cases = {
        {"keys 1 then 0 are stored in key order", {}, "{E} 06 08 01 12 02 08 04 {E} 06 08 00 12 02 08 05",
         Faces{{{5}}, {{4}}}},
        {"keys 0 and 2 fail", {}, "{E} 02 08 00 {E} 02 08 02", std::nullopt, "RollsContainer refused"},
        {"key 0 twice fails", {}, "{E} 02 08 00 {E} 02 08 00", std::nullopt, "repeats a key"},
        {"an entry without dice is a null roll", {}, "{E} 02 08 00 {E} 06 08 01 12 02 08 03",
         Faces{std::nullopt, {{3}}}},
        {"two runs apart give one set of rolls", {}, "{E} 06 08 00 12 02 08 01 {S} {E} 06 08 01 12 02 08 02",
         Faces{{{1}}, {{2}}}},
        {"a key repeated across two runs fails", {}, "{E} 02 08 00 {S} {E} 02 08 00", std::nullopt, "repeats a key"},
        {"a read into two held rolls adds key 2", Faces{{{1}}, {{2}}}, "{E} 06 08 02 12 02 08 03",
         Faces{{{1}}, {{2}}, {{3}}}},
        {"a read into two held rolls refuses key 0", Faces{{{1}}, {{2}}}, "{E} 02 08 00", std::nullopt,
         "repeats a key"},
        {"no entry keeps the held rolls", Faces{{{1}}}, "{S}", Faces{{{1}}}},
        {"several dice in one entry keep their order", {}, "{E} 0A 08 00 12 02 08 06 12 02 08 02",
         Faces{{{6, 2}}}},
    };
    return cases;
}

std::string Fill(std::string text, const std::string& entryTag, const std::string& separator) {
    text = std::regex_replace(text, std::regex("\\{E\\}"), entryTag);
    return std::regex_replace(text, std::regex("\\{S\\}"), separator);
}

template <class Record>
void RunCases(const std::string& entryTag, const std::string& separator) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.Name);
        Ptr<Record> into;
        if (!c.Held.empty()) {
            into = Make<Record>();
            into->Rolls = RollsOf(c.Held);
        }
        const auto bytes = Hex(Fill(c.Entries, entryTag, separator));
        if (!c.Expected) {
            try {
                RootRead<Record>(bytes, into);
                ADD_FAILURE() << "the read did not fail";
            } catch (const Zidavo::Client::Wire::SerializationException& e) {
                EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
            }
            continue;
        }
        const auto read = RootRead<Record>(bytes, into);
        EXPECT_EQ(FacesOf(read->Rolls), *c.Expected);
    }
}

TEST(RollsMapWire, ClientGameStateField11) { RunCases<ClientGameState>("5A", "08 05"); }
TEST(RollsMapWire, TurnCreateRequestField6) { RunCases<TurnCreateRequest>("32", "10 05"); }

// Both records read by code of their own (wire/model/CompiledCodec.h); the
// walk over their tables gives the same rolls and refusals.
TEST(RollsMapWire, TheWalkReadsEveryCaseAlike) {
    (void)Zidavo::Client::Wire::KnownTypes();  // installs the records' own code, before it is taken away
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<ClientGameState>::Value.load(), nullptr);
    const RecordsOwnCode walkOnly(false);
    RunCases<ClientGameState>("5A", "08 05");
    RunCases<TurnCreateRequest>("32", "10 05");
}

TEST(RollsMapWire, EntriesAreWrittenAfterTheOtherFieldsWithTheirKeys) {
    ClientGameState state;
    state.Rolls = RollsOf({{{1, 2}}, {{3}}});
    (*state.Rolls)[0]->at(0)->Kept = true;
    EXPECT_EQ(ToHex(RootWrite(state)),
              "08 00 20 00 38 00 40 00 50 00 5A 0E 08 00 12 04 08 01 10 01 12 04 08 02 10 00 "
              "5A 08 08 01 12 04 08 03 10 00");
    // A null and an empty inner list both travel as a key alone and come back null.
    state.Rolls = RollsOf({std::nullopt, {{4}}});
    (*state.Rolls)[0] = nullptr;
    state.Rolls->push_back(MakeList<Ptr<Roll>>());
    const std::string bytes = RootWrite(state);
    EXPECT_EQ(ToHex(bytes), "08 00 20 00 38 00 40 00 50 00 5A 02 08 00 5A 08 08 01 12 04 08 04 10 00 5A 02 08 02");
    EXPECT_EQ(FacesOf(RootRead<ClientGameState>(Raw(bytes))->Rolls), (Faces{std::nullopt, {{4}}, std::nullopt}));
}

TEST(RollsMapWire, TheWriteByPositionGivesTheBytesOfTheGettersMap) {
    // The writer walks Rolls by position instead of the map GetRollsContainer
    // builds; the map written as field 11 (the state's last field) after the
    // other fields is the former path, and both give the same bytes.
    std::vector<int32_t> manyDice(40, 6);
    const std::vector<Rolls> cases = {
        nullptr,
        MakeList<List<Ptr<Roll>>>(),
        RollsOf({{{1, 2}}, {{3}}}),
        RollsOf({std::nullopt, {{4}}}),
        RollsOf({{{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{1}}, {{2}}}),
        RollsOf({manyDice, {{5}}}),  // an entry of more than 127 bytes
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ClientGameState state;
        state.TurnCount = 3;
        state.Rolls = cases[i];
        if (i == 3) state.Rolls->push_back(MakeList<Ptr<Roll>>());  // an empty inner list too
        ClientGameState others = state;
        others.Rolls = nullptr;
        Zidavo::Client::Wire::ProtoWriter former;
        Zidavo::Client::Wire::WriteRecord(others, former);
        Zidavo::Client::Wire::Codec::WriteField(former, 11, state.GetRollsContainer(),
                                                RecordModel::FieldFlags::Computed);
        EXPECT_EQ(ToHex(RootWrite(state)), ToHex(std::string(former.Buffer())));

        // The turn request writes its own rolls (field 6) by position as well.
        TurnCreateRequest turn;
        turn.GameId = "g";
        turn.Rolls = state.Rolls;
        TurnCreateRequest turnOthers = turn;
        turnOthers.Rolls = nullptr;
        const std::string turnWithout = RootWrite(turnOthers);
        Zidavo::Client::Wire::ProtoWriter formerTurn;
        // Field 6 comes after fields 1 to 5 (the text and four zeros here) and before 7.
        const size_t beforeRolls = std::string_view(turnWithout).find("\x38");
        ASSERT_NE(beforeRolls, std::string::npos);
        formerTurn.AppendCopy(turnWithout.data(), beforeRolls);
        Zidavo::Client::Wire::Codec::WriteField(formerTurn, 6, turn.GetRollsContainer(), RecordModel::FieldFlags::Computed);
        formerTurn.AppendCopy(turnWithout.data() + beforeRolls, turnWithout.size() - beforeRolls);
        EXPECT_EQ(ToHex(RootWrite(turn)), ToHex(std::string(formerTurn.Buffer())));
    }
}

// A missing die is refused by the records' own write and by the walk alike,
// with the walk's words, and the writer keeps what it held before the record.
TEST(RollsMapWire, AMissingDieFailsTheWriteInBothWrites) {
    (void)Zidavo::Client::Wire::KnownTypes();
    RecordsOwnCode ownCode(true);
    for (const bool compiled : {true, false}) {
        SCOPED_TRACE(compiled ? "the records' own write" : "the walk");
        ownCode.Set(compiled);
        ClientGameState state;
        state.Rolls = RollsOf({{{1}}, {{2, 3}}});
        (*state.Rolls)[1]->at(1) = nullptr;
        TurnCreateRequest turn;
        turn.Rolls = state.Rolls;
        for (const std::any& root : {std::any(std::make_shared<ClientGameState>(state)),
                                     std::any(std::make_shared<TurnCreateRequest>(turn))}) {
            Zidavo::Client::Wire::ProtoWriter w;
            w.WriteTag(1, Zidavo::Client::Wire::WireType::Varint);
            w.WriteVarint(7);
            try {
                Zidavo::Client::Serializers().WriteRoot(root, w);
                ADD_FAILURE() << "a roll with a missing die was written";
            } catch (const Zidavo::Client::Wire::SerializationException& e) {
                EXPECT_NE(std::string(e.what()).find("missing element"), std::string::npos) << e.what();
            }
            EXPECT_EQ(ToHex(std::string(w.Buffer())), "08 07");
        }
    }
}

TEST(RollsMapWire, TheEntryAsARootPairStartsFromTheGivenPair) {
    const Zidavo::Client::Serializers model;
    using Entry = std::pair<int32_t, List<Ptr<Roll>>>;
    Zidavo::Client::Wire::ProtoWriter w;
    model.Serialize(748, Entry(0, RollsOf({{{3}}})->at(0)), w);
    const std::string bytes = w.Release();
    EXPECT_EQ(ToHex(bytes), "08 00 12 04 08 03 10 00");
    Zidavo::Client::Wire::ProtoReader r(bytes.data(), bytes.size());
    const auto entry = std::any_cast<Entry>(model.Deserialize(748, {}, r));
    EXPECT_EQ(entry.first, 0);
    ASSERT_EQ(entry.second->size(), 1u);
    EXPECT_EQ(entry.second->at(0)->Die, 3);
}

}  // namespace
}  // namespace WireTest
