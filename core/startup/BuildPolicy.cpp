/*
 * Copies three settings from Dice::BuildSettings unchanged into a fresh BuildPolicy returned by
 * value, so later edits to that copy leave the settings untouched.
 */
#include "core/startup/BuildPolicy.h"

#include "dice/BuildSettings.h"

namespace Zidavo::Client {

BuildPolicy BuildPolicy::FromBuildSettings() {
    BuildPolicy policy;
    policy.ReleaseBuild = Dice::BuildSettings::ReleaseBuild;
    policy.ExperimentsAppId = Dice::BuildSettings::ExperimentsAppId;
    policy.ExperimentsKeys = Dice::BuildSettings::ExperimentsKeys;
    return policy;
}

}  // namespace Zidavo::Client
