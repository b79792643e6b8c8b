// The raw texture's byte form against bytes made with Python's struct module
// (little-endian int32 and float32), and the damaged forms it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "content/textures/RawTexture.h"
#include "tests/content/ContentFixture.h"

namespace {

using Zidavo::Client::RawTexture;

// struct.pack('<iii', 2, 1, 32) + struct.pack('<8f', 1, 0, .5, 1, .25, .75, 0, .5) after b'\x0aRawTexture'.
const std::vector<uint8_t> Golden = {
    0x0a, 0x52, 0x61, 0x77, 0x54, 0x65, 0x78, 0x74, 0x75, 0x72, 0x65, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80,
    0x3f, 0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x40, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3f};

// Builds the start of a raw texture with freely chosen width, height and data length, so damaged
// forms can be made without touching the golden bytes. No pixel data follows; a caller that needs
// some resizes the result.
std::vector<uint8_t> Header(int32_t w, int32_t h, int32_t n) {
    // The first 11 bytes are the length byte 0x0a and the ten letters of "RawTexture".
    std::vector<uint8_t> out(Golden.begin(), Golden.begin() + 11);
    // Written lowest byte first. The cast to unsigned makes negative values shift predictably: -2
    // becomes fe ff ff ff.
    for (int32_t v : {w, h, n})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

class RawTextureTest : public ContentTests::ContentTest {
protected:
    // Gives just the texts of one channel, so a whole log can be compared with a list.
    std::vector<std::string> Lines(Engine::LogChannel channel) {
        std::vector<std::string> out;
        for (const auto& line : world.GetConsole().Lines(channel)) out.push_back(line.text);
        return out;
    }
};

TEST_F(RawTextureTest, TwoByOneGivesTheFiftyFiveGoldenBytesAndBack) {
    // Two pixels of four floats take 32 bytes; with 11 for the magic and 12 for the three integers
    // that makes the 55 golden bytes.
    RawTexture texture(2, 1, {{1, 0, 0.5f, 1}, {0.25f, 0.75f, 0, 0.5f}});
    auto bytes = texture.ToBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, Golden);
    auto again = RawTexture::Create(&Golden);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Width, 2);
    EXPECT_EQ(again->Height, 1);
    // Exact comparison is fine for these floats: they are all exact in binary and travel as raw
    // bits.
    EXPECT_EQ(again->Pixels, texture.Pixels);
    EXPECT_EQ(again->Colors(), (std::vector<Engine::Color>{{1, 0, 0.5f, 1}, {0.25f, 0.75f, 0, 0.5f}}));
    auto made = again->ToTexture();
    EXPECT_EQ(made->width, 2);
    EXPECT_EQ(made->height, 1);
    EXPECT_FALSE(made->readable);
    // Handed to the device once; the program keeps no pixels.
    EXPECT_EQ(made->Uploads(), 1);
    EXPECT_TRUE(made->pixels.empty());
    EXPECT_TRUE(Lines(Engine::LogChannel::Error).empty());
}

TEST_F(RawTextureTest, AnotherMagicGivesNothingSilentlyAndEmptyInputWarns) {
    std::vector<uint8_t> other = Golden;
    // Index 1 is the "R" after the length byte. Everything else stays well formed, so the
    // differing magic alone decides, and it counts as another kind of data and not as an error.
    other[1] = 'r';
    EXPECT_FALSE(RawTexture::Create(&other));
    EXPECT_TRUE(Lines(Engine::LogChannel::Error).empty());
    EXPECT_TRUE(Lines(Engine::LogChannel::Warning).empty());
    const std::vector<uint8_t> empty;
    EXPECT_FALSE(RawTexture::Create(&empty));
    EXPECT_FALSE(RawTexture::Create(nullptr));
    EXPECT_EQ(Lines(Engine::LogChannel::Warning),
              (std::vector<std::string>{"Attempt to create raw texture from 0 length byte array",
                                        "Attempt to create raw texture from null bytes"}));
}

TEST_F(RawTextureTest, DamagedFormsAreRefusedWithTheReadErrorAndTheByteCount) {
    struct Row {
        const char* why;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // 11 bytes of magic and 2 of the 4 width bytes.
    std::vector<uint8_t> thirteen(Golden.begin(), Golden.begin() + 13);
    std::vector<uint8_t> short_ = Golden;
    // The length field still says 32 while only 31 bytes remain.
    short_.pop_back();
    // 16 x 16384 x 16384 is 2 to the 32nd, which wraps to 0 in 32 bits and would match the stored
    // length of 0. The size has to be worked out in a way that notices this.
    std::vector<uint8_t> oversized = Header(0x4000, 0x4000, 0);  // 16 x W x H overflows int32
    // Here 16 x W x H is beyond 64 bits as well, so a wider integer alone would not catch it.
    std::vector<uint8_t> huge = Header(0x7fffffff, 0x7fffffff, 16);
    // No data follows this header, yet the expected reason is the negative size, so the sign is
    // judged before the missing bytes.
    std::vector<uint8_t> negative = Header(-2, 1, 32);
    std::vector<uint8_t> mismatched = Header(2, 1, 16);
    // The 16 announced bytes really are there, which leaves the mismatch with the 32 needed for 2
    // x 1 as the only thing wrong. The 33-byte case below is padded for the same reason.
    mismatched.resize(mismatched.size() + 16);
    std::vector<uint8_t> odd = Header(2, 1, 33);
    odd.resize(odd.size() + 33);
    // The length byte and "RawT": a magic that breaks off is an error, unlike a complete one that
    // differs.
    std::vector<uint8_t> magicCut(Golden.begin(), Golden.begin() + 5);
    const std::vector<Row> rows = {
        {"ends inside the width", thirteen, "the data ends inside the width"},
        {"ends inside the data", short_, "is larger than the bytes left"},
        {"size overflows", oversized, "the size is too large"},
        {"size far too large", huge, "the size is too large"},
        {"negative width", negative, "a negative size"},
        {"length not 16 x W x H", mismatched, "does not match the size"},
        {"length not a multiple of 4", odd, "does not match the size"},
        {"ends inside the magic", magicCut, "the data ends inside the magic text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        world.GetConsole().Clear();
        EXPECT_FALSE(RawTexture::Create(&row.bytes));
        const auto errors = Lines(Engine::LogChannel::Error);
        // Stops this test if the count is wrong, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        const std::string prefix =
            "Failed to read raw texture from array of " + std::to_string(row.bytes.size()) + " bytes: ";
        // A find limited to position 0, so the message must begin with the prefix and its byte
        // count.
        EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(row.reason), std::string::npos) << errors[0];
    }
    world.GetConsole().Clear();
    // The rows check a prefix and a fragment; this pins one complete message.
    RawTexture::Create(&thirteen);
    EXPECT_EQ(Lines(Engine::LogChannel::Error),
              std::vector<std::string>{"Failed to read raw texture from array of 13 bytes: the data ends inside the width"});
}

TEST_F(RawTextureTest, ColorsNeverReadPastPixelsAndFollowAReadableTexture) {
    RawTexture shortOne;
    shortOne.Width = 2;
    shortOne.Height = 2;
    // Four pixels need 16 floats and there are 6. The second colour is only half there and comes
    // out as zeros, like the two with no data, so no partial colour appears.
    shortOne.Pixels = {1, 1, 1, 1, 0.5f, 0.5f};  // one whole colour and a part
    EXPECT_EQ(shortOne.Colors(), (std::vector<Engine::Color>{{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // A negative width gives an empty list and not a huge count.
    shortOne.Width = -1;
    EXPECT_TRUE(shortOne.Colors().empty());

    auto source = Engine::UI::Texture2D::Create(1, 2);
    // Set because the constructor takes its colours from the pixels held by the program, which the
    // texture made by ToTexture above no longer has.
    source->readable = true;
    source->pixels = {255, 0, 255, 255, 0, 255, 0, 0};
    RawTexture fromTexture(*source);
    // Bytes become floats from 0 to 1: 255 reads as 1 and 0 as 0, four to a pixel, in the order
    // they are stored.
    EXPECT_EQ(fromTexture.Colors(), (std::vector<Engine::Color>{{1, 0, 1, 1}, {0, 1, 0, 0}}));
}

}  // namespace
