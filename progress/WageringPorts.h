#pragma once
// What the stats pages read of wagering, which a layer above owns: whether
// its lobby is open to the player (the header's wagering stats cell shows only
// then), the level its first tier asks of an opponent, the suggested buddy
// that matches the opponent shown, and the entry to its lobby. The wagering
// manager registers it while it lives; without it wagering reads off.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "records/competition/WageringRecords.h"

namespace Zidavo::Client {

class IProgressWagering {
public:
    using Buddy = RecordModel::Ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy>;

    virtual ~IProgressWagering() = default;
    virtual bool IsLobbyAvailable() const = 0;
    // The player enters the wagering lobby from the stats pages.
    virtual void OnWageringLobbyOpen() = 0;
    // The level the first wagering tier asks of an opponent; none without tiers.
    virtual std::optional<int32_t> FirstTierRequiredLevel() const = 0;
    // Asks for the first tier's suggested buddies; after a successful reply
    // `found` gets the first whose display name is `displayName` (none when
    // no buddy has it). Without tiers or a buddies' manager nothing is asked
    // and no answer comes.
    virtual void FindSuggestedBuddy(const std::string& displayName, std::function<void(Buddy)> found) = 0;
};

}  // namespace Zidavo::Client
