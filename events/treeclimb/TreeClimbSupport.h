#pragma once
// What the tree-climb manager's files share: its log, its request road, its
// localized texts, the reading of a reply and the server clock.
#include <memory>
#include <string>
#include <string_view>

#include "core/logging/LogManager.h"
#include "core/values/DateTime.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

// One line of the "TreeClimbManager" log.
void TreeClimbLog(Duvevoze::Common::LogLevel level, const std::string& line);
// Through the manager's request queue (the network service by default).
void TreeClimbQueue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
// The localized text of `key`; the English default (or the key, without one)
// when the table has none.
std::string TreeClimbLocalized(std::string_view key, std::string_view english = {}, std::string_view comment = {});
// The inline sprite of a commodity's picture; empty without one.
std::string TreeClimbInlineSprite(const std::string& commodityKey);
Duvevoze::Common::DateTime TreeClimbServerNow();
// The screen is laid out in landscape (the screen manager's answer, or the test's).
bool TreeClimbIsLandscape();

// The error of a reply: the transport's, else the envelope's; none on success.
template <class T>
std::shared_ptr<const Duvevoze::Common::Error> TreeClimbReplyError(
    const std::shared_ptr<const Duvevoze::Common::Error>& error, const std::shared_ptr<Duvevoze::Common::Response<T>>& reply) {
    if (error) return error;
    if (reply && reply->Error) return reply->Error;
    return nullptr;
}

}  // namespace Zidavo::Client
