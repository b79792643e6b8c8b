#pragma once
// What the economy asks of the features above it. Each is an optional
// service of the registry: without one, that part is simply skipped (no
// vanity refresh, no awards refresh, not connected to the social network,
// no maze icon). The vanity, awards, social and maze subsystems register
// their objects under these interfaces when they land.
#include <functional>
#include <memory>
#include <string>

#include "engine/Value.h"


namespace Zidavo::Client {

// The vanity item manager: refreshes owned items and equips the social
// network's die and frame.
class IStoreVanity {
public:
    virtual ~IStoreVanity() = default;
    virtual void UpdateAllVanityItems() = 0;
    virtual bool IsClassicDieEquipped() const = 0;
    virtual bool IsClassicFrameEquipped() const = 0;
    virtual void EquipFacebookDie() = 0;
    virtual void EquipFacebookFrame() = 0;
};

// A vanity collection screen that refreshes every property of its cells.
class IVanityCollectionScreen {
public:
    virtual ~IVanityCollectionScreen() = default;
    // Stops a refresh in progress and starts a new one.
    virtual void RestartRefreshAllProperties() = 0;
    virtual bool IsRefreshing() const = 0;
};
// The two screens, registered apart.
class IVanityFrameCollectionScreen : public IVanityCollectionScreen {};
class IVanityDiceCollectionScreen : public IVanityCollectionScreen {};

// The awards manager.
class IStoreAwards {
public:
    virtual ~IStoreAwards() = default;
    virtual void UpdateAwards(bool forced) = 0;
};

// The social network's connection.
class ISocialConnection {
public:
    virtual ~ISocialConnection() = default;
    virtual bool IsConnected() const = 0;
};

// The store's openers (the purchases subsystem): a storefront with a message
// about a missing commodity, and the store's popup opened from a screen.
class IStorefrontOpener {
public:
    virtual ~IStorefrontOpener() = default;
    virtual void ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKey,
                                           const std::string& actionText, const std::string& context) = 0;
    virtual void ShowStorefrontPopup(const std::string& context) = 0;
};

// The maze feature's manager: the running maze and whether its currency
// balance is known.
class IStoreMazeManager {
public:
    virtual ~IStoreMazeManager() = default;
    virtual std::string MazeId() const = 0;
    virtual bool IsMazeCurrencyLoaded() const = 0;
};

// Pictures that are downloaded (the content subsystem's commodity asset
// manager and texture manager). A picture crosses as an Engine::Value
// holding a sprite or a texture; the answer may come on a later frame.
class ICommodityPictures {
public:
    virtual ~ICommodityPictures() = default;
    using Answer = std::function<void(const Engine::Value& picture)>;
    // A vanity item's thumbnail, or `fallback` when it has none.
    virtual void GetVanityItemThumbnailSprite(const std::string& commodityKey, const Engine::Value& fallback,
                                              Answer answer) = 0;
    // A picture from an address.
    virtual void GetSpriteFromUrl(const std::string& url, Answer answer) = 0;
};

// The maze feature's shared pictures: its currency's icon.
class IMazeAssets {
public:
    virtual ~IMazeAssets() = default;
    virtual void GetMazePervasiveAssets(std::function<void(const Engine::Value& mazeCurrencyIcon)> answer) = 0;
};

}  // namespace Zidavo::Client
