#pragma once
// The content side of the game server: the content manifest at
// "content/{form factor}/{fidelity}" (version "dev-1") from a table of items,
// each with its package, a small zip written with libzip, at
// "packages/<item>.zip", and with thumbnails, small PNG pictures, at
// "thumbnails/<item>.png". It starts with one item ("DevServer.Sample", one
// file); features add theirs (AddItem). The packages can be served
// truncated, stalled or failed. Other routes go to the handler given (the
// account or games fake). Mounted as the server's handler; thread-safe.
// "content republish NAME" on the console publishes an item's package anew:
// its time stamp moves on and so does the manifest's version ("dev-2", ...),
// as a server does when it replaces a package.
//
//   ContentServerFake content(server, [&games](const RecordedRequest& r) { return games.Handle(r); });
//   content.AddItem({"Legendary.VF.1", {}, /*thumbnails=*/true});
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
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

    // One entry of the manifest: its package's files (name, text), none for
    // an item without a package, and whether it has thumbnails.
    struct Item {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Files;
        bool Thumbnails = false;
        // The item's metadata (an event's colours).
        std::map<std::string, std::string> Metadata = {};
        // Moves on each time the package is published anew.
        std::int32_t TimeStamp = 1;
    };
    static constexpr const char* CommandUsage = "content republish NAME";

    using Next = std::function<ScriptedReply(const RecordedRequest&)>;
    ContentServerFake(LoopbackGameServer& server, Next next);

    // Adds an item, or replaces the one of the same name.
    void AddItem(Item item);
    void SetPackage(Package behaviour);
    // The item's package published anew: a later time stamp and a new
    // manifest version. False for an item the manifest does not hold.
    bool Republish(const std::string& name);
    // The console's "content ..." line (its arguments), answered with one line.
    std::string Command(const std::string& arguments);
    std::string ManifestVersion();
    std::string PackageRoute(const std::string& item = ItemName) const;
    std::string ThumbnailRoute(const std::string& item) const;
    ScriptedReply Handle(const RecordedRequest& request);

    // A small opaque PNG picture whose colour follows the text.
    static Bytes ThumbnailPicture(const std::string& item);
    // A vanity die's item: its thumbnails and a package of its faces, each
    // face unselected and selected ("die_unselected_1.png" ...
    // "die_selected_6.png"), the pictures a client's dice are drawn with.
    static Item VanityDieItem(const std::string& key);
    // A die skin's asset bundles, each a content item whose package holds the
    // bundle as the file "AssetBundle": the effect shown under every die (the
    // asset "DiceVfx", a copy of the client's effect template `effectTemplate`)
    // and the held-die outline (the picture "die_outline").
    static Item DieEffectBundleItem(const std::string& bundle, const std::string& effectTemplate);
    static Item DieOutlineBundleItem(const std::string& bundle);

private:
    ScriptedReply PackageReply(const std::string& item);

    LoopbackGameServer& _server;
    Next _next;
    std::vector<Item> _items;                 // in manifest order
    std::map<std::string, Bytes> _packages;   // by item
    std::mutex _lock;
    Package _behaviour = Package::Whole;
    int _republished = 0;  // the manifest's version is "dev-" and one more
};

}  // namespace Dice::Testing
