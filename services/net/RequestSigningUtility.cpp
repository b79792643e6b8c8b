/*
 * Turns a request into one canonical text and a Base64 HMAC-SHA256 over it. The public functions
 * do not call one another: the caller derives a key, builds the message and hands both to
 * ComputeSignature. The only mutable state is the static string behind BuildMessageString; the
 * reference it returns points into that string, so the next call overwrites the text and a caller
 * that needs it longer must copy it.
 */
#include "services/net/RequestSigningUtility.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>

// The signing prefix and the default token are build settings shared with the
// server; this is the one file that reads them.
#include "dice/BuildSettings.h"

namespace Duvevoze::Client::Services {

namespace {
std::string& SingleThreadBuilder() {
    static std::string builder;
    return builder;
}
}  // namespace

const std::string& RequestSigningUtility::BuildMessageString(std::string_view methodType, std::string_view uri,
                                                             std::optional<std::string_view> queryParams,
                                                             bool obfuscated, const std::uint8_t* contentBytes,
                                                             std::size_t offset, std::ptrdiff_t length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string& b = SingleThreadBuilder();
    b.clear();
    for (char c : methodType) b.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    b.push_back('\n');
    // "v1/x" and "/v1/x" give the same line, and an empty uri becomes "/".
    if (uri.empty() || uri.front() != '/') b.push_back('/');
    b.append(uri);
    b.push_back('\n');
    if (queryParams) {
        std::string_view q = *queryParams;
        while (!q.empty() && q.front() == '?') q.remove_prefix(1);
        b.append(q);
    }
    // Written with or without a query, so the marker and body stay on the fourth line.
    b.push_back('\n');
    if (obfuscated) b.append("obfuscated");
    if (contentBytes != nullptr && length > 0) {
        b.reserve(b.size() + static_cast<std::size_t>(length) * 3);
        for (std::ptrdiff_t i = 0; i < length; ++i) {
            if (i > 0) b.push_back('-');
            std::uint8_t v = contentBytes[offset + static_cast<std::size_t>(i)];
            b.push_back(kHex[v >> 4]);
            b.push_back(kHex[v & 0x0F]);
        }
    }
    return b;
}

std::string RequestSigningUtility::GetDefaultSessionToken() { return Dice::BuildSettings::DefaultSessionToken; }

std::string RequestSigningUtility::DeriveSigningKey(std::string_view sessionToken) {
    std::string key = Dice::BuildSettings::SigningPrefix;
    key.append(sessionToken);
    return key;
}

std::string RequestSigningUtility::ComputeSignature(std::string_view signingKey, std::string_view message) {
    std::string key(signingKey);
    // DeriveSigningKey leaves the letter case alone; the upper-casing happens here, on a copy, and
    // the message is hashed unchanged.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &macLength);
    // Base64 writes 4 characters per started group of 3 bytes: 32 bytes give 4 * (34 / 3) = 44.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((macLength + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), mac, static_cast<int>(macLength));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string RequestSigningUtility::ByteArrayToString(const std::uint8_t* bytes, std::size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

bool RequestSigningUtility::ParsesAsTrue(std::string_view value) {
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    // With the length fixed at four, the loop below can index both texts without a bounds check.
    if (value.size() != 4) return false;
    const char* t = "true";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(value[i])) != t[i]) return false;
    return true;
}

}  // namespace Duvevoze::Client::Services
