#include <gtest/gtest.h>

#include <cstring>

#include "dice/BuildSettings.h"
#include "services/net/RequestSigningUtility.h"

using Duvevoze::Client::Services::RequestSigningUtility;

namespace {
const std::uint8_t kTwoBytes[] = {0x0A, 0x00};

bool UsingTestSettings() {
    return std::strcmp(Dice::BuildSettings::SigningPrefix, "test-signing-prefix") == 0 &&
           std::strcmp(Dice::BuildSettings::DefaultSessionToken, "test-default-session-token") == 0;
}
}  // namespace

TEST(RequestSigning, MessageLayoutOfTheDocumentedExample) {
    EXPECT_EQ(RequestSigningUtility::BuildMessageString("Post", "games/turn", "a=1&c_nonce=x", true, kTwoBytes, 0, 2),
              "POST\n/games/turn\na=1&c_nonce=x\nobfuscated0A-00");
}

TEST(RequestSigning, MessageVariants) {
    struct Case {
        const char* uri;
        std::optional<std::string_view> query;
        bool obfuscated;
        const std::uint8_t* body;
        std::ptrdiff_t length;
        const char* expected;
    } cases[] = {
        {"games/turn", "q=1", false, nullptr, 0, "GET\n/games/turn\nq=1\n"},
        {"/games/turn", "q=1", false, nullptr, 0, "GET\n/games/turn\nq=1\n"},   // leading "/" signs the same
        {"games/turn", "??q=1", false, nullptr, 0, "GET\n/games/turn\nq=1\n"},  // every leading "?" dropped
        {"games/turn", std::nullopt, true, nullptr, 0, "GET\n/games/turn\n\nobfuscated"},  // no body: marker last
        {"games/turn", "", false, kTwoBytes, 0, "GET\n/games/turn\n\n"},                   // length 0: no hex
        {"games/turn", "", false, kTwoBytes, 1, "GET\n/games/turn\n\n0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestSigningUtility::BuildMessageString("get", c.uri, c.query, c.obfuscated, c.body, 0, c.length),
                  c.expected)
            << c.uri;
}

TEST(RequestSigning, KnownVectorsWithTheTestBuildSettings) {
    if (!UsingTestSettings()) GTEST_SKIP() << "vectors are for the documented test build settings";
    // Computed independently: printf '<message>' | openssl dgst -sha256 -hmac '<KEY>' -binary | base64
    const std::string message = "POST\n/games/turn\na=1&c_nonce=x\nobfuscated0A-00";
    // The key is upper-cased as a whole: "abc" signs as "ABC".
    EXPECT_EQ(RequestSigningUtility::ComputeSignature(RequestSigningUtility::DeriveSigningKey("abc"), message),
              "fF0fMbawNAP3qB6iyGy54s4moY2Wldtou2GXs+8h2LA=");
    EXPECT_EQ(RequestSigningUtility::ComputeSignature(
                  RequestSigningUtility::DeriveSigningKey(RequestSigningUtility::GetDefaultSessionToken()),
                  "GET\n/me/profile\n\n"),
              "gf1oqfVd4xirpOT51MmheUIOr4CCnpuPt5VnKJaE43c=");
}

TEST(RequestSigning, SignatureShapeAndTokenDependence) {
    auto a = RequestSigningUtility::ComputeSignature(RequestSigningUtility::DeriveSigningKey("token-a"), "m");
    auto b = RequestSigningUtility::ComputeSignature(RequestSigningUtility::DeriveSigningKey("token-b"), "m");
    EXPECT_EQ(a.size(), 44u);
    EXPECT_EQ(a.back(), '=');
    EXPECT_NE(a, b);
    EXPECT_EQ(RequestSigningUtility::DeriveSigningKey("t"), std::string(Dice::BuildSettings::SigningPrefix) + "t");
}

TEST(RequestSigning, EncryptedMarkerParsing) {
    EXPECT_TRUE(RequestSigningUtility::ParsesAsTrue("true"));
    EXPECT_TRUE(RequestSigningUtility::ParsesAsTrue("True"));
    EXPECT_TRUE(RequestSigningUtility::ParsesAsTrue("  TRUE "));
    EXPECT_FALSE(RequestSigningUtility::ParsesAsTrue("yes"));
    EXPECT_FALSE(RequestSigningUtility::ParsesAsTrue("false"));
    EXPECT_FALSE(RequestSigningUtility::ParsesAsTrue(""));
}

TEST(RequestSigning, ByteArrayToString) {
    const std::uint8_t bytes[] = {0x0A, 0xFF};
    EXPECT_EQ(RequestSigningUtility::ByteArrayToString(bytes, 2), "0aff");
}
