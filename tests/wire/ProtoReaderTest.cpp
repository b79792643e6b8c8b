// The reader's own steps (headers, varints, skipped fields and groups, runs
// of one field) against libprotobuf's stream on the same bytes, and the
// writer's nesting limit and the lengths before nested messages.
#include <gtest/gtest.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wire/WireTestRecords.h"
#include "wire/model/ProtoReader.h"
#include "wire/model/ProtoWriter.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

// The bytes of a hex text, as a string.
std::string Bytes(const std::string& hex) {
    const ByteVector bytes = Hex(hex);
    return {bytes.begin(), bytes.end()};
}

using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::ProtoReader;
using Zidavo::Client::Wire::ProtoWriter;
using Zidavo::Client::Wire::WireType;

// The fields a walk over the bytes finds, each header skipped, ending in
// "end" or "fail".
std::vector<std::string> OurWalk(const std::string& bytes) {
    std::vector<std::string> seen;
    ProtoReader r(bytes.data(), bytes.size());
    try {
        while (uint32_t field = r.ReadFieldHeader()) {
            seen.push_back(std::to_string(field) + "/" + std::to_string(static_cast<uint32_t>(r.CurrentWireType())));
            r.SkipField();
        }
        seen.emplace_back("end");
    } catch (const ProtoException&) {
        seen.emplace_back("fail");
    }
    return seen;
}

std::vector<std::string> LibraryWalk(const std::string& bytes) {
    using google::protobuf::internal::WireFormatLite;
    std::vector<std::string> seen;
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              static_cast<int>(bytes.size()));
    in.SetRecursionLimit(ProtoReader::MaxDepth);
    in.PushLimit(static_cast<int>(bytes.size()));
    while (true) {
        if (in.BytesUntilLimit() == 0) {
            seen.emplace_back("end");
            return seen;
        }
        const uint32_t tag = in.ReadTagNoLastTag();
        if ((tag >> 3) == 0 || (tag & 7) > 5) break;
        seen.push_back(std::to_string(tag >> 3) + "/" + std::to_string(tag & 7));
        if ((tag & 7) == 4 || !WireFormatLite::SkipField(&in, tag)) break;
    }
    seen.emplace_back("fail");
    return seen;
}

std::string Groups(int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i) bytes += Bytes("FB 07");  // start group 127
    bytes += Bytes("08 01");
    for (int i = 0; i < depth; ++i) bytes += Bytes("FC 07");  // its end
    return bytes + Bytes("10 02");
}

TEST(ProtoReader, HeadersAndSkippedFieldsAgreeWithTheLibrary) {
    const std::vector<std::string> inputs = {
        Bytes("08 01 10 96 01 19 01 02 03 04 05 06 07 08 25 01 02 03 04 2A 03 61 62 63"),
        // Ten-byte varints (the bits past 64 dropped), an eleventh byte refused.
        Bytes("08 FF FF FF FF FF FF FF FF FF 7F 10 01"), Bytes("08 FF FF FF FF FF FF FF FF FF FF 01"),
        // Two- to five-byte headers; a header past 32 bits is cut to 32.
        Bytes("A0 06 01 F8 FF FF FF 0F 02 88 80 80 80 10 05"), Bytes("88 80 80 80 80 80 80 80 80 01 05"),
        // Groups: nested, empty, another group's end, the message ending inside.
        Bytes("0B 10 01 13 1A 01 61 14 0C 18 03"), Bytes("0B 0C 08 01"), Bytes("0B 14"), Bytes("0B 08 01"), Bytes("0C"),
        // Truncated values and lengths; a length past the end; a length past 32 bits.
        Bytes("08"), Bytes("08 80"), Bytes("19 01 02"), Bytes("25 01"), Bytes("0A 05 61"), Bytes("0A FF FF FF FF 0F"),
        Bytes("0A 81 80 80 80 10 61 08 01"),
        // Field 0 and the wire types past 5.
        Bytes("00"), Bytes("07 00"), Bytes("0E"), Bytes("08 01 80"),
        Groups(ProtoReader::MaxDepth), Groups(ProtoReader::MaxDepth + 1),
    };
    for (const std::string& bytes : inputs) EXPECT_EQ(OurWalk(bytes), LibraryWalk(bytes)) << ToHex(bytes);
}

TEST(ProtoReader, GroupsNestUpToTheLimit) {
    // 64 nested unknown groups are skipped and the field after them is read; 65 fail.
    const std::string deepest = Groups(ProtoReader::MaxDepth);
    ProtoReader r(deepest.data(), deepest.size());
    ASSERT_EQ(r.ReadFieldHeader(), 127u);
    r.SkipField();
    ASSERT_EQ(r.ReadFieldHeader(), 2u);
    EXPECT_EQ(r.ReadVarint(), 2u);
    EXPECT_EQ(r.ReadFieldHeader(), 0u);

    const std::string deeper = Groups(ProtoReader::MaxDepth + 1);
    ProtoReader r2(deeper.data(), deeper.size());
    ASSERT_EQ(r2.ReadFieldHeader(), 127u);
    try {
        r2.SkipField();
        FAIL() << "a group past the limit was skipped";
    } catch (const ProtoException& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot skip malformed field"), std::string::npos) << e.what();
    }
}

TEST(ProtoReader, RunsOfOneFieldAndNestedEnds) {
    // A run of a two-byte header is taken at once and counted before it is read.
    const std::string run = Bytes("A0 06 01 A0 06 AC 02 A0 06 03 08 01");
    ProtoReader r(run.data(), run.size());
    ASSERT_EQ(r.ReadFieldHeader(), 100u);
    EXPECT_EQ(r.CountRun(), 3u);
    EXPECT_EQ(r.ReadVarint(), 1u);
    ASSERT_TRUE(r.TryReadFieldHeader(100, WireType::Varint));
    EXPECT_EQ(r.ReadVarint(), 300u);
    ASSERT_TRUE(r.TryReadFieldHeader(100, WireType::Varint));
    EXPECT_EQ(r.ReadVarint(), 3u);
    EXPECT_FALSE(r.TryReadFieldHeader(100, WireType::Varint));
    ASSERT_EQ(r.ReadFieldHeader(), 1u);
    EXPECT_EQ(r.ReadVarint(), 1u);

    // A nested message ends at its length: its last field cannot reach past it.
    const std::string nested = Bytes("0A 02 08 96 01");
    ProtoReader n(nested.data(), nested.size());
    ASSERT_EQ(n.ReadFieldHeader(), 1u);
    const auto mark = n.BeginNested();
    ASSERT_EQ(n.ReadFieldHeader(), 1u);
    EXPECT_THROW(n.ReadVarint(), ProtoException);
    (void)mark;
    // And one that stops short of its length fails at its end.
    const std::string shortBody = Bytes("0A 03 08 01 00");
    ProtoReader s(shortBody.data(), shortBody.size());
    ASSERT_EQ(s.ReadFieldHeader(), 1u);
    const auto inner = s.BeginNested();
    ASSERT_EQ(s.ReadFieldHeader(), 1u);
    EXPECT_EQ(s.ReadVarint(), 1u);
    EXPECT_THROW(s.EndNested(inner), ProtoException);
}

// A nested message's last varint, with more data after the message than the
// longest varint takes (the bytes a read may look at without watching the
// message's end byte by byte): it ends at the message's end or fails, read
// or skipped, as it does at the end of all of the data.
// A run of `count` length-delimited fields under one header (hex), each
// with `length` bytes after the length's own (hex) bytes.
std::string LengthRun(const std::string& header, const std::string& length, size_t size, int count) {
    std::string run;
    for (int i = 0; i < count; ++i) run += Bytes(header) + Bytes(length) + std::string(size, static_cast<char>('a' + i));
    return run;
}

TEST(ProtoReader, ARunOfLengthDelimitedFieldsCountsUpToItsFirstOtherField) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t count;
    };
    const std::vector<Case> cases = {
        {"one-byte headers and lengths", LengthRun("0A", "01", 1, 3) + Bytes("08 01"), 3},
        {"a two-byte header, two-byte lengths", LengthRun("AA 06", "80 01", 128, 3) + Bytes("08 01"), 3},
        {"a two-byte header, three-byte lengths", LengthRun("AA 06", "80 80 01", 16384, 2), 2},
        {"a three-byte header", LengthRun("82 80 08", "01", 1, 2) + Bytes("08 01"), 2},
        {"a two-byte length of zero written long", LengthRun("AA 06", "80 00", 0, 2) + Bytes("AA 06 01 61"), 3},
        {"the next header differs in its second byte", LengthRun("AA 06", "01", 1, 1) + Bytes("AA 07 01 62"), 1},
        {"the next header cut after its first byte", LengthRun("AA 06", "01", 1, 1) + Bytes("AA"), 1},
        // A malformed value ends the count with itself counted: its read fails.
        {"the last value shorter than its length", LengthRun("AA 06", "80 01", 128, 2) + Bytes("AA 06 80 01 61"), 3},
        {"the last length cut", LengthRun("AA 06", "80 01", 128, 1) + Bytes("AA 06 80"), 2},
    };
    for (const Case& c : cases) {
        ProtoReader r(c.bytes.data(), c.bytes.size());
        ASSERT_NE(r.ReadFieldHeader(), 0u) << c.what;
        EXPECT_EQ(r.CountRun(), c.count) << c.what;
    }
}

TEST(ProtoReader, AVarintNearANestedEndStopsThereWithDataAfterIt) {
    struct Case {
        const char* body;  // the nested message's bytes, hex
        bool reads;        // its one varint field ends inside it
        uint64_t value;
    };
    const std::vector<Case> cases = {
        {"08 96 01", true, 150},              // two bytes, ending at the end
        {"08 AC B9 16", true, 367788},        // three, ending at the end
        {"08 FF FF FF FF FF FF FF FF 7F", true, 0x7FFFFFFFFFFFFFFF},  // nine
        {"08 96", false, 0},                  // its last byte past the end
        {"08 AC B9", false, 0},
        {"08 FF FF FF FF FF FF FF FF", false, 0},
        {"08", false, 0},                     // no byte inside at all
    };
    // After the message: a field whose bytes would end each varint above.
    const std::string after = Bytes("01 10 01 10 01 10 01 10 01 10 01 10 01");
    for (const Case& c : cases) {
        const std::string body = Bytes(c.body);
        const std::string bytes = Bytes("0A") + static_cast<char>(body.size()) + body + after;
        for (const bool skip : {false, true}) {
            ProtoReader r(bytes.data(), bytes.size());
            ASSERT_EQ(r.ReadFieldHeader(), 1u);
            const auto mark = r.BeginNested();
            ASSERT_EQ(r.ReadFieldHeader(), 1u);
            if (!c.reads) {
                EXPECT_THROW(skip ? r.SkipField() : (void)r.ReadVarint(), ProtoException) << c.body;
                continue;
            }
            if (skip) r.SkipField();
            else EXPECT_EQ(r.ReadVarint(), c.value) << c.body;
            EXPECT_EQ(r.ReadFieldHeader(), 0u) << c.body;
            r.EndNested(mark);
        }
    }
}

TEST(ProtoWriter, ANestedLengthIsTheLibrarysWhateverRoomWasKeptForIt) {
    // Each body between two fields, with one to five bytes kept for its
    // length: the bytes are libprotobuf's, and the room the length took is
    // handed back as the next guess.
    const std::vector<size_t> sizes = {0, 1, 127, 128, 300, 16383, 16384, 70000};
    for (size_t kept = 1; kept <= 5; ++kept) {
        for (const size_t size : sizes) {
            std::string body(size, '\0');
            for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 31 + kept);
            ProtoWriter w;
            w.WriteTag(1, WireType::Varint);
            w.WriteVarint(7);
            w.WriteTag(2, WireType::LengthDelimited);
            const size_t mark = w.BeginNested(kept);
            w.Commit(ProtoWriter::PutBytes(w.Claim(size), body.data(), size));
            const size_t took = w.EndNested(mark, kept);
            w.WriteTag(3, WireType::Varint);
            w.WriteVarint(9);

            std::string expected;
            {
                google::protobuf::io::StringOutputStream stream(&expected);
                google::protobuf::io::CodedOutputStream out(&stream);
                out.WriteTag(1 << 3);
                out.WriteVarint32(7);
                out.WriteTag(2 << 3 | 2);
                out.WriteVarint32(static_cast<uint32_t>(size));
                out.WriteRaw(body.data(), static_cast<int>(size));
                out.WriteTag(3 << 3);
                out.WriteVarint32(9);
            }
            EXPECT_EQ(w.Release(), expected) << "kept " << kept << ", body of " << size;
            EXPECT_EQ(took, google::protobuf::io::CodedOutputStream::VarintSize32(static_cast<uint32_t>(size)))
                << "kept " << kept << ", body of " << size;
        }
    }
}

TEST(ProtoWriter, NestingStopsAtTheReadersLimit) {
    // 64 levels open; the 65th is refused with the writer's text, the writer
    // still at 64 levels and usable.
    ProtoWriter w;
    std::vector<size_t> marks;
    for (int i = 0; i < ProtoWriter::MaxDepth; ++i) {
        w.WriteTag(1, WireType::LengthDelimited);
        marks.push_back(w.BeginNested());
    }
    EXPECT_EQ(w.Depth(), ProtoWriter::MaxDepth);
    w.WriteTag(1, WireType::LengthDelimited);
    try {
        (void)w.BeginNested();
        FAIL() << "a 65th level was opened";
    } catch (const ProtoException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Messages are nested too deeply to be written (more than 64 levels; a record that holds itself?)");
    }
    EXPECT_EQ(w.Depth(), ProtoWriter::MaxDepth);
    EXPECT_THROW((void)w.BeginNested(size_t{2}), ProtoException);
    EXPECT_EQ(w.Depth(), ProtoWriter::MaxDepth);
    w.Rewind({w.Size() - 1, w.Depth()});  // the refused level's header
    while (!marks.empty()) {
        w.EndNested(marks.back());
        marks.pop_back();
    }
    EXPECT_EQ(w.Depth(), 0);
    // What was written reads back through all 64 levels.
    const std::string bytes = w.Release();
    ProtoReader r(bytes.data(), bytes.size());
    for (int i = 0; i < ProtoReader::MaxDepth; ++i) {
        ASSERT_EQ(r.ReadFieldHeader(), 1u);
        (void)r.BeginNested();
    }
    EXPECT_EQ(r.ReadFieldHeader(), 0u);
}

}  // namespace
}  // namespace WireTest
