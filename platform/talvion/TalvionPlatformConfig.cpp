/*
 * Converts between the packed resource text and the configuration record, which has two layers of
 * JSON. LoadFromResources reads the outer object and hands its configuration string to Init, which
 * decodes the inner object into the id fields. PackedText writes the outer keys that
 * LoadFromResources reads, so the two must change together. A loaded record may still lack ids;
 * IsValid is the separate check for that.
 */
#include "platform/talvion/TalvionPlatformConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "platform/talvion/TPLogger.h"
#include "services/realtime/ServerEvents.h"

namespace Talvion {

// The build packs the configuration string itself; the record is filled from it
// here, when it is loaded. [dc:config-packed-string-filled-at-load]
std::optional<TalvionPlatformConfig> TalvionPlatformConfig::LoadFromResources(const Engine::Resources& resources) {
    std::optional<std::string> text = resources.LoadText(ResourceName);
    if (!text) return std::nullopt;
    nlohmann::json packed = nlohmann::json::parse(*text, nullptr, false);
    if (!packed.is_object()) return std::nullopt;
    TalvionPlatformConfig config;
    config.SetProductionMode(packed.value("_productionMode", false));
    if (auto bundle = packed.find("nonMobileBundleId"); bundle != packed.end() && bundle->is_string())
        config._nonMobileBundleId = bundle->get<std::string>();
    std::string appKey = packed.value("_appKey", std::string());
    // Without a string Init is skipped, so SpSdkVersion stays empty too, yet the record is still
    // returned.
    if (!appKey.empty()) config.Init(appKey);
    return config;
}

std::string TalvionPlatformConfig::PackedText(std::string_view appConfigKey, bool productionMode,
                                             std::string_view nonMobileBundleId) {
    nlohmann::json packed{{"_appKey", std::string(appConfigKey)}, {"_productionMode", productionMode}};
    if (!nonMobileBundleId.empty()) packed["nonMobileBundleId"] = std::string(nonMobileBundleId);
    return packed.dump();
}

void TalvionPlatformConfig::Init(std::string_view appConfigKey) {
    // Set before decoding, so it holds even when the string is refused.
    _spSdkVersion = SdkVersion;
    try {
        std::vector<std::uint8_t> bytes = Duvevoze::Client::Services::Realtime::ServerEvents::DecodeBase64(appConfigKey);
        nlohmann::json object = nlohmann::json::parse(bytes.begin(), bytes.end());
        // Thrown so that a non-object ends in the same handler as a JSON parse error.
        if (!object.is_object()) throw std::invalid_argument("not an object");
        // A missing or non-string key blanks its field, so no value from an earlier Init survives
        // a successful one.
        auto read = [&object](std::string& field, const char* key) {
            auto it = object.find(key);
            field = (it != object.end() && it->is_string()) ? it->get<std::string>() : std::string();
        };
#define TALVION_CONFIG_READ(field, key) read(_##field, key);
        TALVION_CONFIG_FIELDS(TALVION_CONFIG_READ)
#undef TALVION_CONFIG_READ
        _appKey = std::string(appConfigKey);
    } catch (const std::exception&) {
        TPLogger::LogError(
            "Failed to parse the app key - please check that you've entered a valid app key into the Talvion "
            "Configuration Window");
    }
}

bool TalvionPlatformConfig::IsValid() const {
    // The iOS tokens are required on every platform.
    for (const std::string* value : {&_VarnexKey, &_AdjustAppTokeniOS, &_AdjustSetPropsTokeniOS, &_AdjustSetUserIdTokeniOS,
                                     &_AdjustAppTokenAndroid, &_AdjustSetPropsTokenAndroid, &_AdjustSetUserIdTokenAndroid})
        if (value->empty()) {
            TPLogger::LogError("TalvionConfig invalid:");
            return false;
        }
    return true;
}

AttributionConfig TalvionPlatformConfig::GetAttributionConfig() const {
    // Filled by position: all six are strings, so a swapped pair would still compile. Only the
    // Android tokens are handed over.
    return {_AdjustAppTokenAndroid,           _AdjustSetPropsTokenAndroid, _AdjustSetUserIdTokenAndroid,
            _AdjustGeneralRevenueTokenAndroid, _AdjustLoginTokenAndroid,    _AdjustLevelUpTokenAndroid};
}

}  // namespace Talvion
