/*
 * Answers questions about a single tournament record through free functions that keep no state of
 * their own. The shorter overloads fetch the server clock or the player's inventory and pass it to
 * the longer ones, which depend only on their arguments. IsFreeDaily combines the entry window
 * with the free-entry flag, and TypeText starts from IsFreeDaily. Missing metadata, player data or
 * dates lead to false, none or a default text.
 */
#include "competition/tournaments/TournamentRules.h"

#include <cmath>

#include "gameplay/ports/ServerClock.h"
#include "records/economy/InventoryHoldings.h"
#include "services/economy/InventoryService.h"
#include "services/net/UriEscaping.h"

namespace Zidavo::Client::TournamentRules {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TournamentType;

int32_t Truncated(const Duvevoze::Common::Decimal& quantity) {
    // Converting a double outside the int32_t range is undefined in C++, so the limits are
    // returned before the cast. 2.9 gives 2, -2.9 gives -2, and 3000000000 gives 2147483647.
    const double value = std::trunc(quantity.ToDouble());
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // direct int literal.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

TournamentPtr FromModel(const Duvevoze::Common::TournamentModel& model) {
    auto dto = std::make_shared<ClientTournamentDto>();
    dto->TournamentMetadata = model.TournamentMetadata;
    dto->LeaderboardId = model.LeaderboardId;
    dto->Standings = model.Standings;
    dto->PlayerData = model.PlayerData;
    return dto;
}

bool HasFreeEntry(const ClientTournamentDto& dto) { return dto.PlayerData && dto.PlayerData->HasFreeEntry; }

bool IsEnterable(const ClientTournamentDto& dto, const DateTime& now) {
    const auto& meta = dto.TournamentMetadata;
    if (!meta || !meta->LastEntry) return false;
    return now < *meta->LastEntry && now > meta->Start;
}

bool IsEnterable(const ClientTournamentDto& dto) { return IsEnterable(dto, ApproximateServerTime()); }

bool IsFreeDaily(const ClientTournamentDto& dto) {
    return dto.TournamentMetadata && dto.TournamentMetadata->Type == TournamentType::Daily && IsEnterable(dto) &&
           HasFreeEntry(dto);
}

TournamentCommodityPtr GetMyEntryCost(const ClientTournamentDto& dto,
                                      const Duvevoze::Client::Services::Inventory* inventory) {
    // A free entry also returns null, so a caller that must tell free from unpayable has to ask
    // HasFreeEntry itself.
    if (!dto.TournamentMetadata || !dto.TournamentMetadata->EntryCost || HasFreeEntry(dto)) return nullptr;
    TournamentCommodityPtr fallback;
    // Take option A at 100 and option B at 5, both visible. Holding 40 of A's commodity and 8 of
    // B's, A becomes the fallback and B is returned; holding only 2 of B's, the loop ends and A is
    // returned although it cannot be paid.
    for (const auto& option : *dto.TournamentMetadata->EntryCost) {
        if (!option) continue;
        const auto item = inventory && option->Key ? inventory->Get(*option->Key) : nullptr;
        if (item && item->Quantity >= Truncated(option->Quantity))
            return option->IsHidden ? nullptr : option;
        if (!fallback && !option->IsHidden) fallback = option;
    }
    return fallback;
}

TournamentCommodityPtr GetMyEntryCost(const ClientTournamentDto& dto) {
    // The local keeps its hold on the inventory while the raw pointer is in use.
    const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
    return GetMyEntryCost(dto, inventory.get());
}

bool IsFinalized(const ClientTournamentDto& dto) {
    if (dto.LastUpdated == DateTime::MinValue()) return false;
    const auto& meta = dto.TournamentMetadata;
    // A missing end counts as the latest possible date, which an ordinary update time does not
    // reach.
    const DateTime end = meta && meta->End ? *meta->End : DateTime::MaxValue();
    // Both sides are the server's universal time.
    return dto.LastUpdated.Ticks() >= end.Ticks();
}

std::string TypeText(const ClientTournamentDto& dto) {
    if (IsFreeDaily(dto)) return "daily";
    if (!dto.TournamentMetadata) return "unknown";
    switch (dto.TournamentMetadata->Type) {
    case TournamentType::Daily: return "daily";
    case TournamentType::Monthly: return "monthly";
    case TournamentType::Weekly: return "weekly";
    case TournamentType::Premium: return "premium";
    default: return "unknown";
    }
}

std::string Id(const ClientTournamentDto& dto) {
    return dto.TournamentMetadata ? dto.TournamentMetadata->Id.value_or("") : std::string();
}

bool IsAcceptedId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> AcceptedLinkId(std::string_view escapedValue) {
    // Decoding comes before the check so that the check sees the real characters: "a%2Fb" becomes
    // "a/b" and is refused, while "a%2Db" becomes "a-b" and is accepted.
    std::string id = Duvevoze::Client::Services::UnescapeDataString(escapedValue);
    if (!IsAcceptedId(id)) return std::nullopt;
    return id;
}

}  // namespace Zidavo::Client::TournamentRules
