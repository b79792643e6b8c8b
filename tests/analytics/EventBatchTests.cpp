/*
 * Checks the byte layout, copying and duplicate removal of EventBatch. The wire tests build the
 * expected msgpack bytes with Concat and EventBatchStr, which do not call the msgpack library, so
 * an encoding mistake cannot sit on both sides of the comparison; the library only reads the
 * result back afterwards. TwoEventBatch supplies the same full sample to the wire test and the
 * clone test. Duplicate removal is driven by a table whose rows hold the input events and the
 * index, name and keys each must end with.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "analytics/EventBatch.h"

namespace Talvion {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// Strings shorter than 32 bytes carry their length in the header byte: "tok" starts with A0 | 3 =
// A3. Longer ones take D9 and a single length byte, so s must stay within 255 bytes or the cast
// would cut its length.
Bytes EventBatchStr(const std::string& s) {
    Bytes b;
    if (s.size() < 32) b.push_back(static_cast<uint8_t>(0xA0 | s.size()));
    else b = {0xD9, static_cast<uint8_t>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// At 32 characters this is the shortest string that no longer fits the one-byte header, so it goes
// out behind D9 20 and exercises the longer form.
const std::string kSession = "0123456789abcdef0123456789abcdef";

// Parameters are set with exact integer types because the type decides the encoding: int8_t{-3}
// must go out as D0 FD although msgpack could pack -3 into one byte. The first event leaves
// DupeIndex alone, which puts the default of -1 into the expected bytes.
EventBatch TwoEventBatch() {
    EventBatch batch;
    batch.DeviceToken = "tok";
    batch.Session = kSession;
    batch.Sequence = 1;
    batch.BuildType = static_cast<int32_t>(AnalyticsBuildType::Debug);
    Event first;
    first.Time = 1700000000000;
    first.Priority = static_cast<int32_t>(AnalyticsEventPriority::Medium);
    first.EventType = static_cast<int32_t>(AnalyticsEventType::Game);
    first.Name = "open";
    auto& p = first.Parameters;
    p.Set("z", std::monostate{});  // not the first key alphabetically: order is insertion order
    p.Set("b", true);
    p.Set("i8", int8_t{-3});
    p.Set("u8", uint8_t{7});
    p.Set("i16", int16_t{300});
    p.Set("u16", uint16_t{65535});
    p.Set("i32", int32_t{-40000});
    p.Set("u32", uint32_t{4000000000u});
    p.Set("i64", int64_t{5000000000});
    p.Set("u64", std::numeric_limits<uint64_t>::max());
    p.Set("f", 1.5f);
    p.Set("d", 0.25);
    p.Set("s", std::string("hi"));
    // Goes out as a plain string, so on the wire it cannot be told from a std::string parameter.
    p.Set("e", EnumParameter{"High"});
    Event second;
    second.Time = 5;
    second.Priority = static_cast<int32_t>(AnalyticsEventPriority::High);
    second.EventType = static_cast<int32_t>(AnalyticsEventType::Custom);
    second.Name = "x";
    second.DupeIndex = 0;
    batch.Events = {first, second};
    return batch;
}

// Derived by hand from the format's rules: fixarray/fixmap/fixstr headers,
// int64 D3, uint8 CC, int8 D0, int16 D1, uint16 CD, int32 D2, uint32 CE,
// uint64 CF, float 32 CA, float 64 CB, big-endian payloads.
TEST(EventBatchWireTest, TwoEventsWithEveryParameterKindAreTheHandDerivedBytes) {
    // 96 opens an array of six: time, priority, event type, name, dupe index, parameters. D0 FF is
    // the index -1, and 8E opens a map of 14 entries. The bytes of -40000 end in 63 C0 because
    // 65536 - 40000 = 25536 = 0x63C0.
    const Bytes firstEvent = Concat({
        {0x96, 0xD3, 0x00, 0x00, 0x01, 0x8B, 0xCF, 0xE5, 0x68, 0x00, 0x01, 0x00},
        EventBatchStr("open"),
        {0xD0, 0xFF, 0x8E},
        EventBatchStr("z"), {0xC0},
        EventBatchStr("b"), {0xC3},
        EventBatchStr("i8"), {0xD0, 0xFD},
        EventBatchStr("u8"), {0xCC, 0x07},
        EventBatchStr("i16"), {0xD1, 0x01, 0x2C},
        EventBatchStr("u16"), {0xCD, 0xFF, 0xFF},
        EventBatchStr("i32"), {0xD2, 0xFF, 0xFF, 0x63, 0xC0},
        EventBatchStr("u32"), {0xCE, 0xEE, 0x6B, 0x28, 0x00},
        EventBatchStr("i64"), {0xD3, 0x00, 0x00, 0x00, 0x01, 0x2A, 0x05, 0xF2, 0x00},
        EventBatchStr("u64"), {0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        EventBatchStr("f"), {0xCA, 0x3F, 0xC0, 0x00, 0x00},
        EventBatchStr("d"), {0xCB, 0x3F, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        EventBatchStr("s"), EventBatchStr("hi"),
        EventBatchStr("e"), EventBatchStr("High"),
    });
    // The time 5 takes one byte here where the first event's needed D3 and eight more, so the time
    // shrinks to fit, unlike a parameter such as uint8_t{7}, which keeps its typed form CC 07. The
    // closing 80 is an empty map, present even without parameters.
    const Bytes secondEvent = Concat({{0x96, 0x05, 0x02, 0x08}, EventBatchStr("x"), {0x00, 0x80}});
    const Bytes expected = Concat({{0x96}, EventBatchStr("tok"), EventBatchStr(kSession), {0x01, 0x00, 0x92}, firstEvent, secondEvent,
                                   EventBatchStr("client")});
    const Bytes bytes = TwoEventBatch().Serialize();
    EXPECT_EQ(bytes, expected);

    // msgpack-cxx's own decoding reads the same values back.
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The decoded tree belongs to handle, so handle must outlive root and each reference taken
    // from it below.
    const msgpack::object& root = handle.get();
    ASSERT_EQ(root.type, msgpack::type::ARRAY);
    ASSERT_EQ(root.via.array.size, 6u);
    EXPECT_EQ(root.via.array.ptr[0].as<std::string>(), "tok");
    EXPECT_EQ(root.via.array.ptr[2].as<int32_t>(), 1);
    EXPECT_EQ(root.via.array.ptr[5].as<std::string>(), "client");
    const msgpack::object& events = root.via.array.ptr[4];
    ASSERT_EQ(events.via.array.size, 2u);
    const msgpack::object& e0 = events.via.array.ptr[0];
    EXPECT_EQ(e0.via.array.ptr[0].as<int64_t>(), 1700000000000);
    EXPECT_EQ(e0.via.array.ptr[4].as<int32_t>(), -1);
    const msgpack::object& params = e0.via.array.ptr[5];
    ASSERT_EQ(params.type, msgpack::type::MAP);
    ASSERT_EQ(params.via.map.size, 14u);
    EXPECT_EQ(params.via.map.ptr[0].key.as<std::string>(), "z");
    EXPECT_TRUE(params.via.map.ptr[0].val.is_nil());
    // Entries are read by position, which is insertion order: 6 is "i32", 9 is "u64", 10 is "f",
    // 11 is "d" and 13 is "e".
    EXPECT_EQ(params.via.map.ptr[6].val.as<int32_t>(), -40000);
    EXPECT_EQ(params.via.map.ptr[9].val.as<uint64_t>(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(params.via.map.ptr[10].val.as<float>(), 1.5f);
    EXPECT_EQ(params.via.map.ptr[11].val.as<double>(), 0.25);
    EXPECT_EQ(params.via.map.ptr[13].val.as<std::string>(), "High");
    EXPECT_TRUE(events.via.array.ptr[1].via.array.ptr[5].via.map.size == 0);
}

// All six places are written even when nothing was set: 90 is the empty event list, and A6 heads
// the six letters of "client", which Serialize supplies itself.
TEST(EventBatchWireTest, TheEmptyBatchIsSixElementsWithNoEventsAndTheSource) {
    const Bytes expected = {0x96, 0xA0, 0xA0, 0x00, 0x00, 0x90, 0xA6, 'c', 'l', 'i', 'e', 'n', 't'};
    EXPECT_EQ(EventBatch{}.Serialize(), expected);
}

TEST(EventBatchWireTest, RemovingAKeyKeepsTheOthersInTheOrderTheyWereFirstAdded) {
    EventParameters p;
    p.Set("c", 1);
    p.Set("a", 2);
    p.Set("b", 3);
    p.Set("c", 4);  // an update keeps its place
    p.Remove("a");
    std::vector<std::string> keys;
    for (const auto& [k, v] : p) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(*p.Find("c"), ParameterValue{4});
}

TEST(EventBatchTest, CloneCopiesEveryMemberAndTheEventsIndependently) {
    EventBatch batch = TwoEventBatch();
    EventBatch copy = batch.Clone();
    EXPECT_EQ(copy.Serialize(), batch.Serialize());
    // Both changes go to the copy alone. With shared storage the batch would lose the key and the
    // event as well.
    copy.Events[0].Parameters.Remove("b");
    copy.Events.pop_back();
    EXPECT_EQ(batch.Events.size(), 2u);
    EXPECT_TRUE(batch.Events[0].Parameters.Contains("b"));
}

// A {} given for Type in a row yields the enum's zero, not the initializer here; both are Game,
// which the wire test shows encoded as 00.
struct Tracked {
    RecordModel::Text Name;
    AnalyticsEventType Type = AnalyticsEventType::Game;
    std::vector<std::pair<std::string, ParameterValue>> Parameters;
};
// The last three vectors run parallel to Events and describe the state after RemoveDuplicates. A
// dupe index of -1 marks an event that repeats none; otherwise it is the position of an earlier
// event.
struct DuplicateCase {
    const char* What;
    std::vector<Tracked> Events;
    std::vector<int32_t> DupeIndices;
    std::vector<RecordModel::Text> Names;
    std::vector<std::vector<std::string>> RemainingKeys;
};

// A later event repeats an earlier one when name and type agree and it has at least the earlier
// one's keys; the values need not agree. The repetition loses its name and those parameters whose
// type and value both match, so {a:1, b:2} after {a:1} keeps only b. With three equal named events
// the third points to 0, not to the already emptied second.
TEST(EventBatchTest, RemoveDuplicatesTable) {
    const auto Custom = AnalyticsEventType::Custom;
    const std::vector<DuplicateCase> cases = {
        {"later has more parameters",
         {{"open", {}, {{"a", 1}}}, {"open", {}, {{"a", 1}, {"b", 2}}}},
         {-1, 0}, {"open", std::nullopt}, {{"a"}, {"b"}}},
        {"same name, other type",
         {{"open", {}, {{"a", 1}}}, {"open", Custom, {{"a", 1}}}},
         {-1, -1}, {"open", "open"}, {{"a"}, {"a"}}},
        {"later lacks a parameter of the earlier",
         {{"x", {}, {{"a", 1}, {"b", 2}}}, {"x", {}, {{"a", 1}}}},
         {-1, -1}, {"x", "x"}, {{"a", "b"}, {"a"}}},
        {"three equal events",
         {{"x", {}, {}}, {"x", {}, {}}, {"x", {}, {}}},
         {-1, 0, 0}, {"x", std::nullopt, std::nullopt}, {{}, {}, {}}},
        {"5 as int32 is not 5 as int64",
         {{"open", {}, {{"a", int32_t{5}}}}, {"open", {}, {{"a", int64_t{5}}}}},
         {-1, 0}, {"open", std::nullopt}, {{"a"}, {"a"}}},
        {"two nulls are equal",
         {{"open", {}, {{"a", std::monostate{}}}}, {"open", {}, {{"a", std::monostate{}}}}},
         {-1, 0}, {"open", std::nullopt}, {{"a"}, {}}},
        {"a differing value stays in the repetition",
         {{"x", {}, {{"a", 1}}}, {"x", {}, {{"a", 2}}}},
         {-1, 0}, {"x", std::nullopt}, {{"a"}, {"a"}}},
        {"nameless events: a later nameless match sets the index again",
         {{std::nullopt, {}, {}}, {std::nullopt, {}, {}}, {std::nullopt, {}, {}}},
         {-1, 0, 1}, {std::nullopt, std::nullopt, std::nullopt}, {{}, {}, {}}},
        {"one event",
         {{"x", {}, {{"a", 1}}}},
         {-1}, {"x"}, {{"a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EventBatch batch;
        for (const auto& t : c.Events) {
            Event e;
            e.Name = t.Name;
            e.EventType = static_cast<int32_t>(t.Type);
            for (const auto& [k, v] : t.Parameters) e.Parameters.Set(k, v);
            batch.Events.push_back(e);
        }
        batch.RemoveDuplicates();
        // Repetitions stay in the list, so later positions do not shift and a dupe index remains
        // usable. The assertion also guards the indexing below.
        ASSERT_EQ(batch.Events.size(), c.DupeIndices.size());
        for (size_t i = 0; i < batch.Events.size(); ++i) {
            EXPECT_EQ(batch.Events[i].DupeIndex, c.DupeIndices[i]) << i;
            EXPECT_EQ(batch.Events[i].Name, c.Names[i]) << i;
            std::vector<std::string> keys;
            for (const auto& [k, v] : batch.Events[i].Parameters) keys.push_back(k);
            EXPECT_EQ(keys, c.RemainingKeys[i]) << i;
        }
    }
}

}  // namespace
}  // namespace Talvion
