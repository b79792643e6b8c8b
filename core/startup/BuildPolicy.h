#pragma once
// The build settings the start-up reads (from "dice/BuildSettings.h"), as a
// value the start-up component holds, so tests can run the release rules in
// a developer build.
#include <string>

namespace Zidavo::Client {

struct BuildPolicy {
    // Developer-only behaviour (impersonation) is refused, and only TLS
    // server configurations are used.
    bool ReleaseBuild = false;
    // The experiments service's preview application id and keys; empty: the
    // preview settings step is skipped. The keys are "<development key>,<production key>".
    std::string ExperimentsAppId;
    std::string ExperimentsKeys;

    static BuildPolicy FromBuildSettings();
};

// The experiments service's preview settings (AppId, DevKey, ProdKey); the
// sender id stays unset.
struct ExperimentsPreviewSettings {
    std::string AppId;
    std::string DevKey;
    std::string ProdKey;
};

}  // namespace Zidavo::Client
