/*
 * Signs and checks messages with Ed25519 through OpenSSL's EVP calls, with keys and signatures
 * passed as hexadecimal text. Both directions decode the text to raw bytes, build a key object
 * from them and hand over the whole message in one call. Text that does not decode and calls that
 * fail in OpenSSL end alike, in an empty string or false, with no reason given. Nothing is kept
 * between calls.
 */
#include "platform/store/ReceiptSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <vector>

namespace Zidavo::Client::ReceiptSignature {

namespace {

// Takes either letter case: "4f" and "4F" both give 4 * 16 + 15 = 79. Empty text decodes to an
// empty vector rather than to nullopt, so callers must check the length themselves.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(hex.size() / 2);
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::string ToHex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 15]);
    }
    return text;
}

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

KeyPtr Key(std::string_view hex, bool isPrivate) {
    const auto raw = FromHex(hex);
    // The deleter is passed even with a null key because a function-pointer deleter has no usable
    // default; unique_ptr does not call it on null.
    if (!raw || raw->size() != 32) return {nullptr, EVP_PKEY_free};
    return {isPrivate ? EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw->data(), raw->size())
                      : EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw->data(), raw->size()),
            EVP_PKEY_free};
}

}  // namespace

std::string Sign(std::string_view privateKeyHex, std::string_view message) {
    const auto key = Key(privateKeyHex, true);
    if (!key) return {};
    ContextPtr context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char signature[64];
    std::size_t size = sizeof signature;
    // The digest argument is null because Ed25519 does its own hashing and OpenSSL accepts no
    // separate digest for it. Size goes in as the buffer's capacity and comes back as the bytes
    // written: 64, so 128 characters of text.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature, &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1)
        return {};
    return ToHex(signature, size);
}

bool Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex) {
    const auto key = Key(publicKeyHex, false);
    const auto signature = FromHex(signatureHex);
    if (!key || !signature || signature->size() != 64) return false;
    ContextPtr context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // EVP_DigestVerify can also return 0 or a negative value on failure, so only an exact 1 counts
    // as a match.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace Zidavo::Client::ReceiptSignature
