/*
 * Gives the content code console logging, background work with a same-thread fallback, and text
 * hashing.
 */
#include "content/ContentSupport.h"

#include <openssl/sha.h>

#include "engine/World.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client::ContentSupport {

void Info(const std::string& text) {
    Engine::LogToConsole(text);
}
void Warning(const std::string& text) {
    Engine::LogToConsole(text, Engine::LogChannel::Warning);
}
void Error(const std::string& text) {
    Engine::LogToConsole(text, Engine::LogChannel::Error);
}

void RunInBackground(std::function<void()> work, std::function<void()> completion) {
    if (auto* worker = Duvevoze::Client::Services::LocalStorage::Worker()) {
        worker->ScheduleBackgroundWork(std::move(work), std::move(completion));
        return;
    }
    // Without a worker, a std::exception from the work is logged and goes no further. The
    // completion still runs and is not told of the failure, so the work must record its own
    // outcome.
    try {
        if (work) work();
    } catch (const std::exception& e) {
        Error(std::string("Exception running background job: ") + e.what());
    }
    if (completion) completion();
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * SHA256_DIGEST_LENGTH);
    // Each byte gives two digits, high half first: 0x3f becomes "3f", and the 32-byte digest 64
    // characters.
    for (unsigned char b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

}  // namespace Zidavo::Client::ContentSupport
