/*
 * Turns the properties of a message fetch into name and value pairs for a query string. Dates are
 * spelled from fixed English name tables, so the process locale does not change the text.
 */
#include "records/game/MessageRecords.h"

#include <cstdio>

namespace Duvevoze::Zidavo::Common {
namespace {

// "ddd MMM d yyyy HH:mm:ss" in the invariant culture.
std::string QueryDate(const DateTime& d) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[40];
    // The weekday indexes from Sunday, the month is shifted from 1-based to 0-based, and the day
    // of the month is not padded: "Tue Mar 5 2024 09:07:03".
    std::snprintf(buf, sizeof buf, "%s %s %d %04d %02d:%02d:%02d", kDays[static_cast<int>(d.DayOfWeek())],
                  kMonths[d.Month() - 1], d.Day(), d.Year(), d.Hour(), d.Minute(), d.Second());
    return buf;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MessageConversationRequest::ToQueryParameters() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Presence decides, not the value: a present but empty GameId is still sent.
    if (GameId) out.emplace_back("GameId", *GameId);
    if (SenderUserId) out.emplace_back("SenderUserId", std::to_string(*SenderUserId));
    if (RecipientUserId) out.emplace_back("RecipientUserId", std::to_string(*RecipientUserId));
    if (BeforeDate) out.emplace_back("BeforeDate", QueryDate(*BeforeDate));
    if (AfterId) out.emplace_back("AfterId", std::to_string(*AfterId));
    // A present false goes out as "False"; only an absent flag is left out.
    if (ClearUnreadCount) out.emplace_back("ClearUnreadCount", *ClearUnreadCount ? "True" : "False");
    return out;
}

}  // namespace Duvevoze::Zidavo::Common
