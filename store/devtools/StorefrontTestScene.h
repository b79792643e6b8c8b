#pragma once
// The developer tools' storefront test scene: it drives the legacy list
// storefront whatever the display setting says, lets a developer fill one
// storefront with the listings of another through the catalogue's override
// (the catalogue then stops refreshing for the rest of the run, so the
// filled storefront stays as filled), and forgets every purchase count, so
// that listings with a purchase limit can be bought again.
//
// Reached as the developer command "storetest":
//   storetest [show] [STOREFRONT]      the legacy storefront on STOREFRONT
//   storetest override STOREFRONT FROM STOREFRONT takes FROM's listings
//   storetest purge                    forget the purchase counts
//   storetest counts                   the purchase counts, listing by listing
//
// Main thread.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"

namespace Zidavo::Client {

class StorefrontTestScene final : public Duvevoze::Common::ICommandHandler {
public:
    static constexpr const char* DefaultStorefront = "BonusRollStore";

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // Opens the legacy storefront screen on `storefront`; false without a
    // catalogue or a scene loader.
    bool Show(const std::string& storefront);
    // `storefront`'s listings become those `from` has now; the number of
    // listings, or none without a catalogue or while it refreshes.
    std::optional<std::size_t> Override(const std::string& storefront, const std::string& from);
    // "NAME N, NAME N" of every listing counted (empty when none is), or none
    // without a catalogue.
    std::optional<std::string> Counts() const;
    // Forgets the purchase counts; `done` runs once the purchase-state file
    // has been written. False (and `done` never runs) without a catalogue or
    // while an earlier purge is still writing.
    bool Purge(std::function<void()> done);
    bool IsPurging() const { return _purging; }
    // Purges finished since start, for a watcher that reports them.
    int PurgesDone() const { return _purgesDone; }

private:
    void Run(Duvevoze::Common::CommandHandlerAttribute::Args args);

    bool _purging = false;
    int _purgesDone = 0;
};

}  // namespace Zidavo::Client
