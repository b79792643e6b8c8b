#pragma once
// What the lobby header needs of the features above the lobby, as ports in
// the service registry. Without a port its buttons only fire their trigger
// and its counts read 0.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Subscription.h"
#include "engine/Value.h"
#include "records/economy/StoreRecords.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class IHeaderAwards {
public:
    virtual ~IHeaderAwards() = default;
    virtual int CountReadyForCompletion() const = 0;
    virtual int Level() const = 0;
    // Fetches the awards again (forced: even when fresh).
    virtual void UpdateAwards(bool force) = 0;
    // The awards and the level have been read at least once.
    virtual bool AwardsPopulated() const = 0;
    // Hears each property the awards announce ("Awards" when the count changes).
    virtual Engine::Subscription ListenOnPropertyChanged(std::function<void(const std::string&)> handler) = 0;
};

class IHeaderStore {
public:
    virtual ~IHeaderStore() = default;
    virtual void ShowMainStorefront(const std::string& storefrontName) = 0;
};

class IHeaderHelpDesk {
public:
    virtual ~IHeaderHelpDesk() = default;
    virtual void ShowHelp() = 0;
};

// The storefronts as the sale banner reads them.
class IHeaderSales {
public:
    virtual ~IHeaderSales() = default;
    // The storefronts have loaded (their manager exists).
    virtual bool HasStorefronts() const = 0;
    // The mapping named `storefront`; none without one.
    virtual std::shared_ptr<const Duvevoze::Common::StoreFrontMappingDto> GetStorefrontMapping(
        const std::string& storefront) const = 0;
    // Hears each property the storefronts announce ("Storefronts" on a change).
    virtual Engine::Subscription ListenOnPropertyChanged(std::function<void(const std::string&)> handler) = 0;
};

// The vanity items the header's frame shows.
class IHeaderVanity {
public:
    virtual ~IHeaderVanity() = default;
    // The commodity key equipped in `domain`.
    virtual void GetEquippedCommodityKeyFromDomain(const std::string& domain, std::function<void(std::string)> handler) = 0;
    // The frame's sprite for `commodityKey`.
    virtual void LoadVanityFrameSpriteFromCommodityKey(const std::string& commodityKey,
                                                       std::function<void(Engine::Value)> handler) = 0;
};

// The awards and stats screens, registered by their layer once loaded; each
// call readies the screen and returns it for the header to push.
class IHeaderScreens {
public:
    virtual ~IHeaderScreens() = default;
    // The awards screen on its main menu.
    virtual KivoGUI::ViewModel* OpenAwardsMenu() = 0;
    // The awards screen on its dice tab, with the tab's first-time prompts.
    virtual KivoGUI::ViewModel* OpenDiceMenu() = 0;
    // The awards screen on its frames tab (none where the screen has no frames).
    virtual KivoGUI::ViewModel* OpenFramesMenu() { return nullptr; }
    // The stats screen on the player's own stats: not a versus view, rivals
    // on, no players given, the single menu, with the player's name.
    virtual KivoGUI::ViewModel* OwnStats() = 0;
    // Whether each screen is loaded yet: the header's buttons wait for theirs.
    virtual bool HasAwardsScreen() const { return true; }
    virtual bool HasStatsScreen() const { return true; }
};

// The banner advert under the lobby screens.
class IHeaderBannerAds {
public:
    virtual ~IHeaderBannerAds() = default;
    // The banner stays up through the next screen change.
    virtual void IgnoreNextDeactivate() = 0;
};

class IHeaderScratchers {
public:
    virtual ~IHeaderScratchers() = default;
    // Whether the second version is on; none until the remote switch is known.
    virtual std::optional<bool> IsV2Enabled() const = 0;
    // The second version: a scratcher, or the store when none is left.
    virtual void PresentScratcherOrStore() = 0;
    // The first version.
    virtual void PresentScratcher() = 0;
};

}  // namespace Zidavo::Client
