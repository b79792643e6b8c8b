#pragma once
// The client's wiring of the outside services of the platform object: the
// experiment service (and the preview settings of wake-up step 15), string
// overrides, attribution, help desk, error reporters, permissions, message
// templates and native callbacks. In dice-client the only outside client
// installed is the experiments one of an online run (app/main.cpp: the
// developer server serves it); otherwise experiments stay inactive,
// attribution is not ready and the stub reporter is chosen.
namespace Zidavo::Client {

// Called by the platform wiring before the platform object starts.
void RegisterOutsideServices();

}  // namespace Zidavo::Client
