#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Duvevoze::Client::Services {

// The pieces of the "X-Duvevoze-Signature" header: a canonical text of the
// request, HMAC-SHA256 keyed by the build's signing prefix plus the session
// token, in Base64. The server computes the same text, so every byte of the
// layout matters.
//
// BuildMessageString reuses one builder to avoid an allocation per request;
// it must only be called from one thread at a time (the background worker).
class RequestSigningUtility {
public:
    // "METHOD\n/path\nquery\nmarker" followed by the body as "0A-00-..".
    // queryParams absent -> empty line; leading "?" are dropped.
    static const std::string& BuildMessageString(std::string_view methodType, std::string_view uri,
                                                 std::optional<std::string_view> queryParams, bool obfuscated,
                                                 const std::uint8_t* contentBytes, std::size_t offset,
                                                 std::ptrdiff_t length);

    // The token used before sign-in and after sign-out (a build setting).
    static std::string GetDefaultSessionToken();

    // The build's signing prefix directly followed by the token.
    static std::string DeriveSigningKey(std::string_view sessionToken);

    // Base64 of HMAC-SHA256(upper-cased key, message): 44 characters.
    static std::string ComputeSignature(std::string_view signingKey, std::string_view message);

    // Each byte as two lower-case hex digits, no separators.
    static std::string ByteArrayToString(const std::uint8_t* bytes, std::size_t length);

    // Whether a header value reads as the boolean true: "true" in any letter
    // case, surrounding blanks ignored ("yes" is not true).
    static bool ParsesAsTrue(std::string_view value);
};

}  // namespace Duvevoze::Client::Services
