#pragma once
// The client's wiring of the outside services of the platform object: the
// experiment service (and the preview settings of wake-up step 15), string
// overrides, attribution, help desk, error reporters, permissions, message
// templates and native callbacks. dice-client installs this host's
// attribution, help-desk and crash-report clients in every run (they tell the
// client's log what the outside services would be told) and the experiments
// client of an online run (app/main.cpp: the developer server serves it);
// otherwise experiments stay inactive.
namespace Engine {
class World;
}

namespace Zidavo::Client {

// Called by the platform wiring before the platform object starts.
void RegisterOutsideServices();

// This host's attribution, help-desk and crash-report clients, installed
// before the client starts (platform/sdk/LoggedAttributionSdk.h,
// HostHelpDeskSdk.h, HostCrashSdk.h).
void InstallHostOutsideClients();

// This host's answers to the platform's native classes: the permission
// manager reads the storage permissions as granted (a desktop process writes
// its own data folder without asking; any other reads as not granted, and its
// request, which nothing here answers, is refused) [dc:host-storage-permitted];
// the earlier native app's storage answers nothing, as on a device that never
// had that app (no account and no tutorial states to migrate); the native
// messages, local notifications and crash test hook as app/HostNativeSide.h says.
void AnswerHostPlatformCalls(Engine::World& world);

}  // namespace Zidavo::Client
