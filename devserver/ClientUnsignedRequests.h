#pragma once
// The requests the client sends to the developer server without a
// signature, which the server therefore takes unsigned: the reconnect poll
// "heartbeat", the analytics collector's "register" and "event" (posted by
// the collector's own client), and the files it downloads as they are
// (pictures, content packages, the platform's remote configuration), and the
// user-segment service's answers. Every other request is signed and refused
// without its signature.
//
//   server.RequireSignatures(Dice::Testing::ClientSendsUnsigned);
#include <array>
#include <string_view>

#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

inline bool ClientSendsUnsigned(const RecordedRequest& request) {
    const std::string_view path = request.Path;
    if (request.Method == "GET" && path == "/heartbeat") return true;
    if (request.Method == "POST" && (path == "/register" || path == "/event")) return true;
    if (request.Method != "GET" && request.Method != "HEAD") return false;
    if (path.starts_with("/segments/user/")) return true;  // the user-segment service, keyed by its path
    if (path.ends_with("/talvion_sdk_config.json")) return true;  // the platform's remote configuration
    // A file fetched raw: read-only and public, as a picture host's are.
    static constexpr std::array<std::string_view, 4> files = {".png", ".jpg", ".jpeg", ".zip"};
    for (const auto extension : files)
        if (path.size() > extension.size() + 1 && path.ends_with(extension)) return true;
    return false;
}

}  // namespace Dice::Testing
