#pragma once
// Fetches a text over HTTP(S) and hands it to a callback: (true, body) when
// the request finished without an error (a reply of status 400 or more is an
// error), (false, body so far) otherwise. A request on which no byte moves
// for 40 s of the frame clock ends as an error, as on the request road.
// Main thread only; the component's object survives scene loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/values/DateTime.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Talvion {

// The platform's UTC clock: the system's, unless a test puts the engine's
// fake clock behind it.
struct PlatformClock {
    static inline std::function<Duvevoze::Common::DateTime()> UtcNow;
    static Duvevoze::Common::DateTime Now();
    // The invariant culture's general date and time: "12/18/2026 03:10:55".
    static std::string Format(const Duvevoze::Common::DateTime& time);
    static std::optional<Duvevoze::Common::DateTime> Parse(const std::string& text);
};

// One GET through the engine's web facility, with the 40 s inactivity limit.
struct FetchResult {
    bool Ok = false;  // finished without an error
    std::string Body;
};
inline constexpr float FetchInactivityTimeoutSeconds = 40.0f;
Engine::Routine FetchText(Engine::Clock& clock, std::string url, std::shared_ptr<FetchResult> result);

class TPRemoteJsonLoader : public Engine::Component {
    ENGINE_CLASS(TPRemoteJsonLoader, Engine::Component)
public:
    using JsonLoadedCallback = std::function<void(bool, const std::string&)>;

    void LoadRemoteJson(const std::string& url, JsonLoadedCallback callback);
    virtual Engine::Routine LoadJsonFromUrl(std::string url);

protected:
    void OnCreated() override;

private:
    JsonLoadedCallback _jsonLoadedCallback;
};

}  // namespace Talvion
