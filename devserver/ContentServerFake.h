#pragma once
// The content side of the game server: the content manifest at
// "content/{form factor}/{fidelity}" (version "dev-1", one item) and that
// item's package, a small zip written with libzip, at "packages/<item>.zip".
// The package can be served truncated, stalled or failed. Other routes go to
// the handler given (the account or games fake). Mounted as the server's
// handler; thread-safe.
//
//   ContentServerFake content(server, [&games](const RecordedRequest& r) { return games.Handle(r); });
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class ContentServerFake {
public:
    static constexpr const char* Version = "dev-1";
    static constexpr const char* ItemName = "DevServer.Sample";
    static constexpr const char* FileName = "hello.txt";
    static constexpr const char* FileText = "Hello from the content server";
    enum class Package { Whole, Truncated, Stalled, Failed };

    using Next = std::function<ScriptedReply(const RecordedRequest&)>;
    ContentServerFake(LoopbackGameServer& server, Next next);

    void SetPackage(Package behaviour);
    std::string PackageRoute() const;
    ScriptedReply Handle(const RecordedRequest& request);

private:
    LoopbackGameServer& _server;
    Next _next;
    std::vector<uint8_t> _package;
    std::mutex _lock;
    Package _behaviour = Package::Whole;
};

}  // namespace Dice::Testing
