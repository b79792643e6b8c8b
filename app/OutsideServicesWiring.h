#pragma once
// The client's wiring of the outside services of the platform object: the
// experiment service (and the preview settings of wake-up step 15), string
// overrides, attribution, help desk, error reporters, permissions, message
// templates and native callbacks. In dice-client no outside client is
// installed: experiments stay inactive, attribution not ready, the stub
// reporter chosen.
namespace Zidavo::Client {

// Called by the platform wiring before the platform object starts.
void RegisterOutsideServices();

}  // namespace Zidavo::Client
