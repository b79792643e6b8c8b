#pragma once
// Install attribution joins the platform object's start-up at its attribution
// step: initialised with the configuration's Android tokens once the
// advertising id and the device token are known, then given the token.
namespace Talvion {

void RegisterAttributionPlatformSteps();

}  // namespace Talvion
