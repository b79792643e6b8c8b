#include <gtest/gtest.h>

#include <cstring>

#include "dice/BuildSettings.h"
#include "services/net/NetworkService.h"
#include "services/net/RequestSigningUtility.h"
#include "services/net/UriEscaping.h"

using Duvevoze::Client::Services::RequestSigningUtility;

namespace {
const std::uint8_t kTwoBytes[] = {0x0A, 0x00};

bool UsingTestSettings() {
    return std::strcmp(Dice::BuildSettings::SigningPrefix, "e938bde586b548c719c449cdc978358e8a58f019") == 0 &&
           std::strcmp(Dice::BuildSettings::DefaultSessionToken, "5ad6b815393e1c45ea78d61b1b7177031582f099") == 0;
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
    // Computed independently: printf '%b' '<message>' | openssl dgst -sha256 -hmac '<KEY>' -binary | base64
    const std::string message = "POST\n/games/turn\na=1&c_nonce=x\nobfuscated0A-00";
    // The key is upper-cased as a whole: "abc" signs as "ABC".
    EXPECT_EQ(RequestSigningUtility::ComputeSignature(RequestSigningUtility::DeriveSigningKey("abc"), message),
              "SuTnMD/BNpptV29BDTrZu2iG+Df7vt2PKccAVKRHuRk=");
    EXPECT_EQ(RequestSigningUtility::ComputeSignature(
                  RequestSigningUtility::DeriveSigningKey(RequestSigningUtility::GetDefaultSessionToken()),
                  "GET\n/me/profile\n\n"),
              "Hl/U7Bbbx0VwQ1W35OCZ8978MKNhveffb4+AK4grp/g=");
}

TEST(RequestSigning, TestValuesHaveTheServersShape) {
    // 40 lower-case hexadecimal characters each, like the real ones.
    for (std::string value : {std::string(Dice::BuildSettings::SigningPrefix),
                              std::string(Dice::BuildSettings::DefaultSessionToken)}) {
        if (!UsingTestSettings()) break;
        EXPECT_EQ(value.size(), 40u);
        EXPECT_EQ(value.find_first_not_of("0123456789abcdef"), std::string::npos) << value;
    }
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

// Whole requests against signatures made outside the code (the openssl
// command line as above, with the default session token): signing a decoded
// route, or dropping the scrambled marker, changes the value.
TEST(RequestSigning, RequestsSignTheRouteAsSentWithTheMarker) {
    if (!UsingTestSettings()) GTEST_SKIP() << "vectors are for the documented test build settings";
    using namespace Duvevoze::Client::Services;
    NetworkService::Reset();  // no session header: the default token
    struct Case {
        std::string route;
        Duvevoze::Common::HttpMethod method;
        bool obfuscated;
        std::vector<std::uint8_t> body;
        const char* query;
        const char* expected;
    } cases[] = {
        // A non-ASCII id with a blank, escaped as one segment; a scrambled
        // body; escaped device values in the query.
        {FormatRoute("games/{0}/messages", "\xC3\xA9t\xC3\xA9 x"), Duvevoze::Common::HttpMethod::Post, true,
         {0x50, 0x5A, 0x00}, "c_platform=android&c_device=Pixel%207%20%26%20Co&c_nonce=n1&win=True",
         "ea/5EkLB55KA7JS2c+Vug7YSuxv0z6lC7rEPfHUgUr4="},
        // ".." as a value: signed as the escaped name it is sent as.
        {FormatRoute("games/{0}/messages", ".."), Duvevoze::Common::HttpMethod::Get, false, {}, "c_nonce=n1",
         "K+GlgRGeSQlgycVjBjr+6qm0L5wR260hdoP+vJQcMFI="},
        {"me/profile", Duvevoze::Common::HttpMethod::Get, false, {}, "", "Hl/U7Bbbx0VwQ1W35OCZ8978MKNhveffb4+AK4grp/g="},
    };
    for (const auto& c : cases) {
        NetworkRequest request(c.route, nullptr, c.method, nullptr, NetworkRequestPriority::High, nullptr, nullptr,
                               c.obfuscated);
        EXPECT_EQ(NetworkService::GenerateSignatureHeader(request, c.query, c.body.empty() ? nullptr : c.body.data(),
                                                          c.body.size()),
                  c.expected)
            << c.route;
    }
}
