#pragma once
// What the store screens ask of the features above them, each an optional
// service of the registry registered by its own feature: without one, the
// screens show no video or offer wall, scratch cards are off (their count
// "0"), the maze is not ready, and every theme colour is white.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "engine/Math.h"
#include "engine/Value.h"

namespace Zidavo::Client {

// Rewarded videos and the offer wall.
class IStoreAds {
public:
    virtual ~IStoreAds() = default;
    // Context "BonusRoll" or "Scratcher".
    virtual bool IsIncentivizedVideoAvailable(const std::string& context) const = 0;
    virtual bool IsOfferwallAvailable() const = 0;
    // `completed` (may be empty) runs once when the video has ended, whatever its result.
    virtual void ShowIncentivizedVideo(const std::string& context, std::function<void()> completed) = 0;
    virtual void ShowOfferwall() = 0;
};

// A video or the offer wall comes or goes: AdsAvailabilityChangedEvent
// (gameplay/ports/BoardScreenPorts.h), the one event every screen follows.

// Scratch cards, both versions.
class IStoreScratchers {
public:
    virtual ~IStoreScratchers() = default;
    // The app-wide switch of the first version.
    virtual bool AreScratchersEnabled() const = 0;
    // The second version exists and is switched on.
    virtual bool IsScratchersV2Enabled() const = 0;
    // The remote switch of the second version; none until first evaluated.
    virtual std::optional<bool> ScratchersV2Activation() const = 0;
    // The first version's manager presents a scratch card.
    virtual void PresentScratcher() = 0;
    // Scratch cards held (all kinds), for the legacy screens.
    virtual int ScratcherCount() const = 0;
    // The count as the second version writes it ("25+" while not all its
    // cards are loaded); none while the first version is in use.
    virtual std::optional<std::string> FormattedScratcherCount() const { return std::nullopt; }
    // The first version's manager counts the commodity as a scratch card:
    // the thanks for a purchase show such a card with the scratch-card picture.
    virtual bool IsScratcher(const std::string& commodityKey) const = 0;
};

// Raised when the second version of scratch cards is ready.
struct ScratchersV2ReadyEvent : Duvevoze::Common::IDomainEvent {};

// Raised by the scratch-card feature when the count of scratch cards held changes.
struct ScratcherCountChangedEvent : Duvevoze::Common::IDomainEvent {};

// The maze event, as the store shows it.
class IStoreMaze {
public:
    virtual ~IStoreMaze() = default;
    virtual bool IsMazeReady() const = 0;
    // Ready, with an event record whose coin store is active.
    virtual bool IsCoinStoreActive() const = 0;
    virtual std::string CurrencyName() const = 0;
    // In its warning period before the end.
    virtual bool IsEndingSoon() const = 0;
};

// The maze store's art: the coin piles of the maze-coin listings, by size.
struct MazeStoreArt {
    Engine::Value PileofCoinsExtraExtraSmall;
    Engine::Value PileofCoinsExtraSmall;
    Engine::Value PileofCoinsSmall;
    Engine::Value PileofCoinsMedium;
    Engine::Value PileofCoinsLarge;
    Engine::Value PileofCoinsExtraLarge;
};

// The maze feature loads its store art (an asset bundle) on request and
// hands it over on a later frame, once per request; null when it could not
// be loaded.
class IMazeStoreAssets {
public:
    virtual ~IMazeStoreAssets() = default;
    virtual void GetMazeStoreAssets(std::function<void(std::shared_ptr<const MazeStoreArt>)> answer) = 0;
};

// The active theme's colour database.
class IStoreColors {
public:
    virtual ~IStoreColors() = default;
    virtual std::optional<Engine::Color> GetColor(const std::string& key) const = 0;
};

}  // namespace Zidavo::Client
