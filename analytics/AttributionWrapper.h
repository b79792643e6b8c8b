#pragma once
// The bridge to the outside install-attribution service
// (platform/sdk/AttributionSdk.h): started once per process with the app's
// token, it tells the service who the player is through events made from
// configured event tokens (device token, user id, logins, level-ups), each
// carrying the device facts as callback parameters; revenue when allowed.
// Calls made before it is ready are dropped with a warning. Token values are
// never logged. A process-wide singleton; main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/talvion/TalvionPlatformConfig.h"
#include "analytics/AnalyticsService.h"
#include "platform/talvion/TalvionPlatformEnums.h"

namespace Engine {
class World;
}

namespace Talvion {

namespace Sdk {
struct AttributionEvent;
}

class AttributionWrapper {
public:
    static constexpr const char* AppOpenTimesKey = "AppOpenTimes";
    static constexpr const char* DidTrackNewAccountKey = "didTrackNewAccountCreated";
    static constexpr const char* DeviceTokenKey = "TalvionPlatform.DeviceToken";
    static constexpr const char* UserIdKey = "TalvionPlatform.UserID";

    // The event tokens; the first three are required (an empty token reads as none).
    struct Config {
        std::string adjustAppToken, adjustSetPropertiesToken, adjustSetUserIdToken, adjustGeneralRevenueToken,
            adjustLoginToken, adjustLevelUpToken;
        static Config From(const AttributionConfig& tokens);
        bool IsValid() const {
            return !adjustAppToken.empty() && !adjustSetPropertiesToken.empty() && !adjustSetUserIdToken.empty();
        }
    };

    static AttributionWrapper& Instance();
    static void ResetForTests();
    virtual ~AttributionWrapper() = default;

    virtual int NumAppOpens() const;
    virtual void SetNumAppOpens(int value);
    virtual void SetVarnexDeviceToken(const std::string& deviceToken);
    virtual void TrackSecondAppOpen() { Ready(); }
    virtual void TrackTwentiethAppOpen() { Ready(); }

    // A null config is refused like an invalid one.
    void Initialize(const Config* config);
    void SetUserId(const std::string& userId);
    void SetAppVersion(const std::string& appVersion);
    void SetUserEmail(const std::string& userEmail);
    void TrackNewAccountCreated();
    void TrackLogin(const std::string& loginType);
    void TrackLevelUp(const std::string& previousLevel, const std::string& newLevel);
    void TrackIap(const std::string& productName, const std::string& productId, int productPrice,
                  const std::string& currencyCode);
    void SetUserName(const std::string&) { Ready(); }
    void TrackTutorialComplete() { Ready(); }
    void TrackSentFacebookInvite() { Ready(); }
    void TrackSentSmsInvite() { Ready(); }
    void SetAge(int) { Ready(); }
    void SetGender(Gender) { Ready(); }
    void TrackLocation(double, double, double) {}
    void SetFacebookId(const std::string&) {}
    static std::vector<std::string> AdjustLogLevelStrings();

    bool TrackIapWithAdjust = true;
    bool IsInitialized() const { return isInitialized; }
    // The pattern the e-mail check accepts.
    static bool IsValidEmail(const std::string& address);

private:
    bool Ready() const;
    Sdk::AttributionEvent BaseEvent(const std::string& token) const;
    void AdjustInternalInitialize();
    void SendIfChanged(const std::string& value, std::optional<std::string>& kept, const char* prefKey,
                       const std::string& eventToken, const char* storingLine, const char* sendingLine);

    std::optional<Config> _config;
    bool isInitialized = false;
    std::optional<std::string> _appVersion;
    std::optional<std::string> _userId;
    std::optional<std::string> _deviceToken;
};

}  // namespace Talvion
