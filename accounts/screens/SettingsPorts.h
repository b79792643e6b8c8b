#pragma once
// What the settings screen needs of features above the accounts layer, as
// ports in the service registry. Without a port the screen carries on: the
// store buttons do nothing and "remove ads" stays hidden, the block list and
// the photo albums do not open, and the diagnostics link reports that it
// failed to open.
#include <functional>
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"

namespace Zidavo::Client {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual void ShowMainStorefront(const std::string& context) = 0;
    virtual void RestorePurchases() = 0;
    // The player's holdings have been read (so "no ads" can be judged).
    virtual bool IsInventoryLoaded() const = 0;
};

class ISettingsBlockList {
public:
    virtual ~ISettingsBlockList() = default;
    // Pushes the block list over the settings screen.
    virtual void ShowBlockList() = 0;
};

class ISettingsPhotoAlbums {
public:
    virtual ~ISettingsPhotoAlbums() = default;
    // Fetches the player's social-network albums; the handler hears the
    // failure's text, none on success.
    virtual void FetchAlbums(std::function<void(std::optional<std::string> error)> handler) = 0;
    // Pushes the photo-selection screen with the fetched albums.
    virtual void ShowPhotoSelection() = 0;
};

class ISettingsDiagnostics {
public:
    virtual ~ISettingsDiagnostics() = default;
    // Opens the diagnostics link and returns the device's address on which
    // it listens; throws std::exception when it cannot open.
    virtual std::string Open() = 0;
};

// The player's profile picture changed (the photo selection raises it).
struct ProfilePictureUpdatedEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace Zidavo::Client
