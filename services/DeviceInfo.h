#pragma once
// DeviceInfo: the description of the device and the app that goes, as the
// query string, with every API request. One record per process, published by
// DuvevozeServices::Initialize (DeviceInfo::Initialize); the game supplies a
// subclass that fills the fields from the device.
//
// Values are held raw (a model name may hold blanks, "&" or "#") and each is
// escaped once, as a URI data string, when the query string is built, so the
// text that is signed is the text that is sent.
#include <memory>
#include <optional>
#include <string>

#include "core/config/ClientVersion.h"
#include "engine/Application.h"
#include "records/platform/DeviceEnums.h"

namespace Duvevoze::Client::Services {

class DeviceInfo {
public:
    using Text = std::optional<std::string>;

    // What the base rules of form factor and fidelity ask of the engine.
    struct Environment {
        bool IsEditor = false;
        int ScreenWidth = 0;
        float ScreenDpi = 0.0f;
        Engine::RuntimePlatform Runtime = Engine::RuntimePlatform::Linux;
    };

    DeviceInfo();
    virtual ~DeviceInfo() = default;

    const Text& Version() const { return _version; }
    // Also sets ClientVersion (parsed into major, minor and revision).
    void SetVersion(Text version);
    const Common::ClientVersion& ClientVersion() const { return _clientVersion; }

    Common::Platform Platform{};
    Common::PlatformStore PlatformStore{};
    Text Bundle;
    Text OS;
    Text Device;
    Text Locale;
    Text VarnexToken;
    bool PushEnabled = false;
    int32_t Game = 0;
    Common::BuildType BuildType{};
    // UTC minus local time in whole minutes, truncated toward zero (300 at
    // UTC-5, -120 at UTC+2), taken when the record is made.
    int32_t UtcOffsetInMinutes = 0;
    Text AppDataId;
    Text AdId;
    Text VenId;
    Text MacAddress;
    Text AndroidId;
    Text IMEI;

    // In the editor a tablet; else by screen width: below 900 a smartphone,
    // 900 to 1023 a phablet, 1024 and above a tablet.
    virtual Common::FormFactor FormFactor() const;
    // On Android and iOS low below 250 dpi, else high; high elsewhere.
    virtual Common::FidelityType Fidelity() const;
    // "c_platform=...&c_version=...&..." in the fixed order, each value escaped.
    virtual std::string ToQueryString() const;
    std::string ToString() const { return ToQueryString(); }

    // The engine facts at this moment (a subclass reads the running engine).
    virtual Environment GetEnvironment() const { return {}; }

    // Sets the install id from the disk cache (a new one stored there when
    // none is kept) and publishes the record.
    static void Initialize(std::shared_ptr<DeviceInfo> deviceInfo);
    // The published record, or none before Initialize.
    static std::shared_ptr<DeviceInfo> Instance();
    static void ResetForTests();

    // UTC minus local time in minutes for this process's time zone.
    static int32_t LocalUtcOffsetInMinutes();

private:
    Text _version;
    Common::ClientVersion _clientVersion;
};

}  // namespace Duvevoze::Client::Services
