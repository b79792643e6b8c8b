#pragma once
// The platform's configuration record, packed with the app as the text
// resource "TalvionPlatformConfig": the configuration string (the Base64 of a
// UTF-8 JSON object of ids and keys) and the production-mode switch. Its
// values are opaque ids and keys of the outside services: none of them is
// ever written to a log.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Resources;
}

namespace Talvion {

// (field, key in the configuration string), in declaration order.
#define TALVION_CONFIG_FIELDS(X)                                         \
    X(VarnexKey, "VarnexKey")                                            \
    X(FacebookId, "FacebookId")                                          \
    X(NanigansId, "NanigansId")                                          \
    X(AdjustAppTokeniOS, "AdjustIosAppToken")                            \
    X(AdjustAppTokenAndroid, "AdjustAndroidAppToken")                    \
    X(AdjustSetPropsTokeniOS, "AdjustIosSetPropsToken")                  \
    X(AdjustSetUserIdTokeniOS, "AdjustIosSetUserIdToken")                \
    X(AdjustGeneralRevenueTokeniOS, "AdjustIosGeneralRevenueToken")      \
    X(AdjustLoginTokeniOS, "AdjustIosLoginToken")                        \
    X(AdjustLevelUpTokeniOS, "AdjustIosLevelUpToken")                    \
    X(AdjustSetPropsTokenAndroid, "AdjustAndroidSetPropsToken")          \
    X(AdjustSetUserIdTokenAndroid, "AdjustAndroidSetUserIdToken")        \
    X(AdjustGeneralRevenueTokenAndroid, "AdjustAndroidGeneralRevenueToken") \
    X(AdjustLoginTokenAndroid, "AdjustAndroidLoginToken")                \
    X(AdjustLevelUpTokenAndroid, "AdjustAndroidLevelUpToken")            \
    X(HelpshiftApiKey, "HelpshiftApiKey")                                \
    X(HelpshiftDomain, "HelpshiftDomain")                                \
    X(HelpshiftAppId, "HelpshiftAppId")                                  \
    X(HelpshiftiOSAppId, "HelpshiftiOSAppId")                            \
    X(HelpshiftAndroidAppId, "HelpshiftAndroidAppId")                    \
    X(LeanplumAppId, "LeanplumAppId")                                    \
    X(LeanplumDevKey, "LeanplumDevKey")                                  \
    X(LeanplumProdKey, "LeanplumProdKey")                                \
    X(LeanplumGcmSenderId, "LeanplumGcmSenderId")                        \
    X(HockeyAppIdiOS, "HockeyAppIdiOS")                                  \
    X(HockeyAppIdAndroid, "HockeyAppIdAndroid")                          \
    X(HockeyAppIdWindowsPhone, "HockeyAppIdWindowsPhone")                \
    X(HockeyAppIdOther, "HockeyAppIdOther")                              \
    X(BugsnagDeviOSApiKey, "BugsnagDeviOSApiKey")                        \
    X(BugsnagProdiOSApiKey, "BugsnagProdiOSApiKey")                      \
    X(BugsnagDevAndroidApiKey, "BugsnagDevAndroidApiKey")                \
    X(BugsnagProdAndroidApiKey, "BugsnagProdAndroidApiKey")

// The attribution service's tokens, in the order it takes them.
struct AttributionConfig {
    std::string AppToken, SetPropsToken, SetUserIdToken, GeneralRevenueToken, LoginToken, LevelUpToken;
};

class TalvionPlatformConfig {
public:
    static constexpr const char* ResourceName = "TalvionPlatformConfig";
    static constexpr const char* SdkVersion = "2.11.0";

    // The packed resource: JSON {"_appKey": <configuration string>,
    // "_productionMode": <bool>, "nonMobileBundleId": <text>} (the bundle id
    // is not part of the string). Absent when not packed or unreadable.
    static std::optional<TalvionPlatformConfig> LoadFromResources(const Engine::Resources& resources);
    // The resource text for a configuration string (what the build packs).
    static std::string PackedText(std::string_view appConfigKey, bool productionMode,
                                  std::string_view nonMobileBundleId = {});

    // Fills the record from a configuration string. A string that is not
    // Base64 JSON logs one error (never the string) and leaves AppKey unset.
    void Init(std::string_view appConfigKey);
    // All seven required ids non-empty; otherwise the error "TalvionConfig
    // invalid:", which names no key and no value.
    bool IsValid() const;
    void SetProductionMode(bool prodMode) { _productionMode = prodMode; }

    bool ProductionMode() const { return _productionMode; }
    const std::string& AppKey() const { return _appKey; }
    const std::string& SpSdkVersion() const { return _spSdkVersion; }
    const std::string& NonMobileBundleId() const { return _nonMobileBundleId; }
    // Ids of an outside conversion-tracking service: never in the string, and
    // nothing reads them.
    const std::string& MatAdvertiserId() const { return _matAdvertiserId; }
    const std::string& MatConversionKey() const { return _matConversionKey; }
    AttributionConfig GetAttributionConfig() const;

#define TALVION_CONFIG_GETTER(field, key) \
    const std::string& field() const { return _##field; }
    TALVION_CONFIG_FIELDS(TALVION_CONFIG_GETTER)
#undef TALVION_CONFIG_GETTER

private:
    bool _productionMode = false;
    std::string _appKey;
#define TALVION_CONFIG_MEMBER(field, key) std::string _##field;
    TALVION_CONFIG_FIELDS(TALVION_CONFIG_MEMBER)
#undef TALVION_CONFIG_MEMBER
    std::string _matAdvertiserId;
    std::string _matConversionKey;
    std::string _nonMobileBundleId;
    std::string _spSdkVersion;
};

}  // namespace Talvion
