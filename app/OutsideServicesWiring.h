#pragma once
// The client's wiring of the outside services of the platform object: the
// experiment service (and the preview settings of wake-up step 15), string
// overrides, attribution, help desk, error reporters, permissions, message
// templates and native callbacks. dice-client installs this host's
// attribution and help-desk clients in every run (they tell the client's log
// what the outside services would be told) and the experiments client of an
// online run (app/main.cpp: the developer server serves it); otherwise
// experiments stay inactive and the stub reporter is chosen.
namespace Zidavo::Client {

// Called by the platform wiring before the platform object starts.
void RegisterOutsideServices();

// This host's attribution and help-desk clients, installed before the client
// starts (platform/sdk/LoggedAttributionSdk.h, HostHelpDeskSdk.h).
void InstallHostOutsideClients();

}  // namespace Zidavo::Client
