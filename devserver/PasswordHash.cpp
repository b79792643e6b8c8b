/*
 * Turns a password into a self-describing text and checks a password against such a text.
 * HashPassword draws a new salt for each call, so the same password gives different texts;
 * PasswordMatches reads the rounds and the salt back out of the stored text and derives the hash
 * again with them. Both go through Derive, which throws when OpenSSL reports a failure.
 */
#include "devserver/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace Dice::Testing {

namespace {

// Used for new hashes only: a stored text carries its own count, so changing this leaves older
// hashes readable. PasswordMatches takes at most 7 digits, so the count must stay below 10000000.
constexpr int Rounds = 100000;
constexpr std::size_t SaltBytes = 16;
constexpr std::size_t HashBytes = 32;

std::string Hex(const unsigned char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += {digits[data[i] >> 4], digits[data[i] & 15]};
    return text;
}

// Lower-case hex only. An odd length or another character gives an empty result, which the caller
// takes as unreadable.
std::vector<unsigned char> Unhex(std::string_view text) {
    std::vector<unsigned char> bytes;
    if (text.size() % 2 != 0) return {};
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return {};
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::array<unsigned char, HashBytes> Derive(std::string_view password, const std::vector<unsigned char>& salt, int rounds) {
    std::array<unsigned char, HashBytes> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          rounds, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("a password could not be hashed");
    return hash;
}

}  // namespace

std::string HashPassword(std::string_view password) {
    if (password.empty()) return {};
    std::vector<unsigned char> salt(SaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no random salt");
    const auto hash = Derive(password, salt, Rounds);
    return "pbkdf2-sha256$" + std::to_string(Rounds) + "$" + Hex(salt.data(), salt.size()) + "$" +
           Hex(hash.data(), hash.size());
}

bool PasswordMatches(const std::string& hashed, std::string_view password) {
    // An account without a password stores an empty text, and only the empty password matches it.
    if (hashed.empty()) return password.empty();
    // pbkdf2-sha256$<rounds>$<salt>$<hash>
    const std::string_view text = hashed;
    const std::string_view scheme = "pbkdf2-sha256$";
    if (text.substr(0, scheme.size()) != scheme) return false;
    const std::size_t roundsEnd = text.find('$', scheme.size());
    const std::size_t saltEnd = roundsEnd == std::string_view::npos ? roundsEnd : text.find('$', roundsEnd + 1);
    if (saltEnd == std::string_view::npos) return false;
    const std::string rounds(text.substr(scheme.size(), roundsEnd - scheme.size()));
    // Seven digits at most (9999999) keep both std::stoi calls below from overflowing.
    if (rounds.empty() || rounds.size() > 7 || rounds.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto salt = Unhex(text.substr(roundsEnd + 1, saltEnd - roundsEnd - 1));
    const auto expected = Unhex(text.substr(saltEnd + 1));
    // The length check has to come before the compare, which reads HashBytes bytes from both
    // sides.
    if (salt.empty() || expected.size() != HashBytes || std::stoi(rounds) < 1) return false;
    const auto hash = Derive(password, salt, std::stoi(rounds));
    return CRYPTO_memcmp(hash.data(), expected.data(), HashBytes) == 0;
}

}  // namespace Dice::Testing
