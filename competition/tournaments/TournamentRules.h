#pragma once
// The rules read off the client's record of one tournament: whether it can be
// entered now, whether the player's entry is free, which commodity the player
// pays with, whether the held record is final, and the ids the client accepts.
//
//   auto cost = TournamentRules::GetMyEntryCost(*dto, InventoryService::Instance().Inventory().get());
//   if (TournamentRules::IsEnterable(*dto, ApproximateServerTime())) ...
//
// The record is a plain struct of the records library, so its rules live here
// as functions beside the tournament manager. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/DateTime.h"
#include "core/values/Decimal.h"
#include "records/local/ClientTournamentDto.h"

namespace Duvevoze::Client::Services {
struct Inventory;
}

namespace Zidavo::Client {

using TournamentPtr = std::shared_ptr<ClientTournamentDto>;
using TournamentCommodityPtr = std::shared_ptr<Duvevoze::Common::TournamentCommodity>;

namespace TournamentRules {

// A decimal quantity as an integer, the fraction cut off.
int32_t Truncated(const Duvevoze::Common::Decimal& quantity);

// A fresh record from the server's: metadata, leaderboard id, standings and
// player data (the buddies leaderboard id stays empty); LastUpdated default.
TournamentPtr FromModel(const Duvevoze::Common::TournamentModel& model);

// The player's next entry is free.
bool HasFreeEntry(const ClientTournamentDto& dto);
// Strictly after the start and strictly before the last entry; never without a last entry.
bool IsEnterable(const ClientTournamentDto& dto, const Duvevoze::Common::DateTime& now);
bool IsEnterable(const ClientTournamentDto& dto);  // at the approximate server time
// A daily tournament, enterable now, whose next entry is free.
bool IsFreeDaily(const ClientTournamentDto& dto);
// The option the player pays with: the first listed one the inventory can
// afford (none when that one is hidden), else the first visible one; none
// when the entry is free or nothing is listed.
TournamentCommodityPtr GetMyEntryCost(const ClientTournamentDto& dto,
                                      const Duvevoze::Client::Services::Inventory* inventory);
TournamentCommodityPtr GetMyEntryCost(const ClientTournamentDto& dto);  // the player's inventory
// A record delivered by a list reply at or after the tournament's end is
// final: nothing about it changes any more. A record of no list reply, or of
// a tournament without an end, is not.
bool IsFinalized(const ClientTournamentDto& dto);
// "daily" for a free daily, else by type: "daily", "weekly", "monthly",
// "premium"; "unknown" for any other type or without metadata.
std::string TypeText(const ClientTournamentDto& dto);

// The tournament's id, or "" without metadata.
std::string Id(const ClientTournamentDto& dto);

// Tournament ids name the cache file of a tournament: only letters, digits,
// '-' and '_', 1 to 64 of them, are taken from a link, a push, a game or a
// reply. [dc:tournament-id-checked]
bool IsAcceptedId(std::string_view id);
// A link's query value, percent-decoded, when it is an accepted id.
std::optional<std::string> AcceptedLinkId(std::string_view escapedValue);

}  // namespace TournamentRules

}  // namespace Zidavo::Client
