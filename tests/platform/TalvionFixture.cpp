/*
 * Builds configuration strings for the tests by expanding the shared field list into a JSON
 * object, dumping it and encoding the text as Base64.
 */
#include "tests/platform/TalvionFixture.h"

#include <nlohmann/json.hpp>

#include "tests/support/TalvionConfigText.h"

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

std::string Base64(const std::string& text) { return Base64Text(text); }

std::string FullConfigString() { return Base64(FullConfig().dump()); }

std::string ConfigStringWithout(const std::string& key) {
    nlohmann::json object = FullConfig();
    // The key stays in the object with an empty text, so it is blank rather than absent.
    object[key] = "";
    return Base64(object.dump());
}

}  // namespace Talvion::Testing
