#pragma once
// The platform's own services join its start-up through the step providers:
// help desk (C4, I5, device token, help from notification, segments), error
// reporters (C5, device token), player info (C7, segments), the app-rating
// message template (C12, I16), manifest permissions (C14) and the native
// services' ready signal (I14). The client calls this once before the
// platform starts.
namespace Talvion {

void RegisterPlatformServiceSteps();
// Forgets the process-wide state of these services (tests).
void ResetPlatformServicesForTests();

}  // namespace Talvion
