#pragma once
// How long one banner of a carousel stays up, as the banner itself knows it
// (the lobby's banner view model implements it from its banner record). A
// page-snap view with child control reads it from the banners below it.
namespace Zidavo::Client {

struct IBannerDuration {
    virtual ~IBannerDuration() = default;
    // Whole seconds; 0 when the banner has no record of its own.
    virtual int DurationSeconds() const = 0;
};

}  // namespace Zidavo::Client
