#include "tests/platform/TalvionFixture.h"

#include <nlohmann/json.hpp>

namespace Talvion::Testing {

namespace {

nlohmann::json FullConfig() {
    nlohmann::json object = nlohmann::json::object();
#define TALVION_TEST_KEY(field, key) object[key] = std::string("v-") + key;
    TALVION_CONFIG_FIELDS(TALVION_TEST_KEY)
#undef TALVION_TEST_KEY
    return object;
}

}  // namespace

std::string Base64(const std::string& text) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        unsigned v = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += alphabet[(v >> s) & 63];
    }
    if (i + 1 == text.size()) {
        unsigned v = (unsigned char)text[i] << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == text.size()) {
        unsigned v = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string FullConfigString() { return Base64(FullConfig().dump()); }

std::string ConfigStringWithout(const std::string& key) {
    nlohmann::json object = FullConfig();
    object[key] = "";
    return Base64(object.dump());
}

}  // namespace Talvion::Testing
