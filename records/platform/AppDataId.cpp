/*
 * Draws 16 random bytes, stamps the GUID version and variant bits into them and prints them as
 * text.
 */
#include "records/platform/AppDataId.h"

#include <cstdio>
#include <random>

namespace Duvevoze::Client::Services {

std::shared_ptr<AppDataId> AppDataId::New() {
    // One generator per thread, so concurrent calls need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (auto& v : b) v = static_cast<unsigned char>(byte(rng));
    // 0xA7 becomes 0x47, so the third group starts with 4.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 digits, 4 hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    auto id = std::make_shared<AppDataId>();
    id->Id = std::string(text);
    return id;
}

}  // namespace Duvevoze::Client::Services
