#pragma once
// Small helpers shared by the files of the game's request factory: new body
// records, query maps in the order written, and the invariant forms of values.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "services/net/OrderedStringMap.h"

// The names the factory's files share (`using namespace RequestBuilding;`).
namespace Zidavo::Client::Modules::Networking::RequestBuilding {

namespace Common = ::Duvevoze::Common;
namespace Game = ::Duvevoze::Zidavo::Common;
using HttpMethod = ::Duvevoze::Common::HttpMethod;
using Priority = ::Duvevoze::Client::Services::NetworkRequestPriority;
using Factory = DiceNetworkRequestFactory;
using RequestPtr = DiceNetworkRequestFactory::RequestPtr;

template <class R>
std::shared_ptr<R> Body() {
    return std::make_shared<R>();
}

inline const char* BoolText(bool value) { return value ? "True" : "False"; }

// A new query map holding the entries in the order given.
inline Duvevoze::Client::Services::HeaderMapPtr Query(
    std::initializer_list<Duvevoze::Client::Services::OrderedStringMap::Entry> entries = {}) {
    return std::make_shared<Duvevoze::Client::Services::OrderedStringMap>(entries);
}

// A new header map, likewise.
inline Duvevoze::Client::Services::HeaderMapPtr Headers(
    std::initializer_list<Duvevoze::Client::Services::OrderedStringMap::Entry> entries) {
    return std::make_shared<Duvevoze::Client::Services::OrderedStringMap>(entries);
}

// A text argument that may be absent, as the empty text.
inline std::string TextOf(const std::optional<std::string>& value) { return value.value_or(std::string()); }

inline bool IsNoneOrEmpty(const std::optional<std::string>& value) { return !value || value->empty(); }

}  // namespace Zidavo::Client::Modules::Networking::RequestBuilding
