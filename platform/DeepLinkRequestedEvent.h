#pragma once
// A link into the app ("game://game/random/start?x=1"), raised once on the
// domain event bus for every link, from native code or from the game itself.
// Listeners act on the host they own (compared exactly) and the absolute path
// (compared ignoring case). Header-only so that every feature folder can
// listen without linking the platform library.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/IDomainEvent.h"

namespace Talvion {

// Where a link came from: the game itself (a banner, a button) or native
// code (any app or web page can open one), which the destinations that buy,
// spend or link accounts confirm first.
enum class DeepLinkOrigin { Internal, External };

}  // namespace Talvion

namespace Zidavo::Client {

using DeepLinkOrigin = Talvion::DeepLinkOrigin;

struct DeepLinkRequestedEvent : Duvevoze::Common::IDomainEvent {
    std::string Uri;  // the whole link as it came
    std::string Host;
    std::string AbsolutePath;
    std::string Query;  // with its leading "?", or empty
    Talvion::DeepLinkOrigin Origin = Talvion::DeepLinkOrigin::Internal;

    // The query split at "&" then "=": pieces of exactly one key and one value
    // (empty pieces dropped), still percent-escaped, keys case-sensitive, a
    // repeated key keeps its last value. Computed on the first read.
    const std::map<std::string, std::string>& QueryParameters() const {
        if (!_parsed) {
            _parsed = true;
            for (std::string_view piece : Split(Query.starts_with('?') ? std::string_view(Query).substr(1) : Query, '&')) {
                std::string_view parts[2];
                int n = 0;
                for (std::string_view part : Split(piece, '='))
                    if (n++ < 2) parts[n - 1] = part;
                if (n == 2) _queryParameters[std::string(parts[0])] = std::string(parts[1]);
            }
        }
        return _queryParameters;
    }

    // True for a link from outside the game to a destination that buys,
    // spends or links the account: its listener asks the player in the game
    // before acting, since any app or web page can send such a link.
    bool RequiresConfirmation() const {
        if (Origin != Talvion::DeepLinkOrigin::External) return false;
        return (Host == "store" && EqualsIgnoringCase(AbsolutePath, "/purchase")) ||
               (Host == "game" && EqualsIgnoringCase(AbsolutePath, "/fastPlay/enter")) ||
               (Host == "app" && EqualsIgnoringCase(AbsolutePath, "/settings/facebookconnect"));
    }

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }

private:
    // The non-empty pieces of `text` between separators.
    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        std::vector<std::string_view> pieces;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find(separator, start);
            if (end == std::string_view::npos) end = text.size();
            if (end > start) pieces.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return pieces;
    }

    mutable bool _parsed = false;
    mutable std::map<std::string, std::string> _queryParameters;
};

}  // namespace Zidavo::Client
