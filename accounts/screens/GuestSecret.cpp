/*
 * Makes random guest passwords and keeps them per user id, in the memory cache and, where file
 * persistence is on, in a file. ForUser answers at once from memory or with a new secret, while
 * Find also looks on disk and never makes one.
 */
#include "accounts/screens/GuestSecret.h"

#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CacheKey;
using Duvevoze::Client::Services::DiskBasedCache;
using Duvevoze::Client::Services::LocalCache;
using Duvevoze::Client::Services::LocalStorage;

// The id is part of the key, so guests on one device do not share a secret: user 42 gets
// "GuestSecret42".
CacheKey KeyFor(std::int64_t userId) { return CacheKey("GuestSecret" + std::to_string(userId), 1); }

void Keep(std::int64_t userId, const std::string& secret) {
    const CacheKey key = KeyFor(userId);
    // Memory is set first, so the secret can be found at once, before the asynchronous write ends.
    // With file persistence off it is the only copy.
    LocalCache::Set(key, std::make_shared<std::string>(secret));
    if (!LocalStorage::IsFilePersistenceEnabled) return;
    LocalStorage::SaveDataAsync(DiskBasedCache::FilePath(key), std::vector<std::uint8_t>(secret.begin(), secret.end()));
}

}  // namespace

std::string GuestSecret::NewSecret() {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::array<unsigned char, 12> bytes{};
    // RAND_bytes returns 1 on success. Anything else throws, so a predictable secret is never
    // handed out or kept.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for a guest secret");
    // Base 64 without padding: 12 bytes give exactly 16 characters.
    std::string secret;
    // Three bytes make 24 bits, read as four 6-bit indexes: bytes 0, 1, 2 give v = 258, indexes 0,
    // 0, 4, 2 and the text "AAEC". The array size must stay a multiple of 3, or bytes[i + 2] runs
    // past its end.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) secret += Alphabet[(v >> shift) & 63];
    }
    return secret;
}

std::string GuestSecret::ForUser(std::int64_t userId) {
    if (auto kept = LocalCache::Get<std::string>(KeyFor(userId))) return *kept;
    std::string secret = NewSecret();
    Keep(userId, secret);
    return secret;
}

void GuestSecret::Find(std::int64_t userId, std::function<void(std::optional<std::string>)> callback) {
    const CacheKey key = KeyFor(userId);
    // A hit in memory calls back before Find returns, while a disk read answers later; callers
    // must cope with both.
    if (auto kept = LocalCache::Get<std::string>(key)) return callback(*kept);
    if (!LocalStorage::IsFilePersistenceEnabled) return callback(std::nullopt);
    LocalStorage::GetDataAsync(DiskBasedCache::FilePath(key),
                               [key, callback](std::optional<std::vector<std::uint8_t>> bytes) {
                                   if (!bytes || bytes->empty()) return callback(std::nullopt);
                                   std::string secret(bytes->begin(), bytes->end());
                                   // Puts the secret from disk into memory, so that later ForUser
                                   // calls return it instead of making a new one.
                                   LocalCache::Set(key, std::make_shared<std::string>(secret));
                                   callback(secret);
                               });
}

}  // namespace Zidavo::Client
