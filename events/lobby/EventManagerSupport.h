#pragma once
// What the event manager's files share: its log, the error's text, the
// request road, the reading of a payout's metadata and the details screen's
// place in the views registry.
#include <memory>
#include <optional>
#include <string>

#include "core/logging/LogManager.h"
#include "records/envelope/Error.h"
#include "records/rewards/RewardRecords.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace KivoGUI {
class ViewModel;
class Views;
}  // namespace KivoGUI

namespace Zidavo::Client {

// One line of the "EventManager" log (the logger taken per line: tests capture it).
void EventsLog(Duvevoze::Common::LogLevel level, const std::string& line);
std::string ErrorText(const std::shared_ptr<const Duvevoze::Common::Error>& error);
// Through the manager's request queue (the network service by default).
void QueueEventRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);

// What an inbox entry is to the manager: an ordinary entry of the inbox, the
// payout of a named game, or an entry refused unread (its metadata too long
// or too deep to read safely; a warning says so).
// A payout's metadata longer or nested deeper than this is refused unread.
inline constexpr std::size_t MaxPayoutMetadataLength = 4096;
inline constexpr int MaxPayoutMetadataDepth = 8;

struct PayoutReading {
    enum Kinds { Ordinary, ForGame, Refused };
    Kinds Kind = Ordinary;
    std::optional<std::string> GameId;
};
// The three end-of-game payout kinds name their game under "gameId" (a
// value taken as text); a payout that names none is an ordinary entry, so
// that it can still be claimed from the inbox. Unreadable metadata is logged.
PayoutReading ReadPayout(const Duvevoze::Common::RewardInboxEntryModel& entry);

// The details screen as it stored itself in the views registry, or none.
KivoGUI::ViewModel* EventDetailsView(KivoGUI::Views& views);

}  // namespace Zidavo::Client
