/*
 * Answers the content manifest, the item packages and the thumbnails from one table of items, and
 * passes every other route to the next handler. The constructor puts in the sample item and then
 * mounts Handle on the server. AddItem builds an item's zip when the item is added, so a package
 * request only looks up ready bytes, while thumbnails are drawn anew for each request. Handle runs
 * for requests while a test or the console changes the table, so _items, _packages, _behaviour and
 * _republished are touched only under _lock. That lock is not recursive: a method that holds it
 * must not call another that takes it.
 */
#include "devserver/ContentServerFake.h"

#include <algorithm>
#include <cctype>

#include "records/events/ContentRecords.h"
#include "devserver/FakeCodec.h"
#include "devserver/ZipFixtures.h"
#include "devserver/PngBytes.h"

namespace Dice::Testing {

namespace {

// A route as the client sends it, its escapes undone: an item named
// "CommunityEvent>Spring" is asked for as "CommunityEvent%3ESpring".
std::string ContentRouteDecoded(const std::string& route) {
    std::string out;
    for (std::size_t i = 0; i < route.size(); ++i) {
        // The cast matters: isxdigit is undefined for a negative char, which a byte above 127 may
        // be.
        const auto hex = [&](std::size_t at) { return std::isxdigit(static_cast<unsigned char>(route[at])) != 0; };
        // Two characters must follow the percent sign and both be hex digits; otherwise it is
        // copied as it stands. "%3E" gives 0x3E, which is ">", and the index skips the two digits.
        if (route[i] == '%' && i + 2 < route.size() && hex(i + 1) && hex(i + 2)) {
            out.push_back(static_cast<char>(std::stoi(route.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(route[i]);
        }
    }
    return out;
}

}  // namespace

ContentServerFake::ContentServerFake(LoopbackGameServer& server, Next next) : _server(server), _next(std::move(next)) {
    // The sample item goes in before the handler is mounted, so the first request already finds
    // it. The handler holds this object's address, so the object must live as long as the server
    // may call it.
    AddItem({ItemName, {{FileName, FileText}}});
    server.SetHandler([this](const RecordedRequest& request) { return Handle(request); });
}

void ContentServerFake::AddItem(Item item) {
    std::lock_guard<std::mutex> guard(_lock);
    std::vector<ZipEntry> entries;
    for (const auto& [name, text] : item.Files) entries.push_back({name, text});
    // An item without files gets no package, and one left by an earlier item of the same name is
    // dropped, or its route would go on serving the old zip.
    if (!entries.empty()) _packages[item.Name] = BuildZip(entries);
    else _packages.erase(item.Name);
    const auto same = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.Name == item.Name; });
    // Replaced in place, so the item keeps its position in the manifest. This comes last because
    // the item is moved from here.
    if (same != _items.end()) *same = std::move(item);
    else _items.push_back(std::move(item));
}

void ContentServerFake::SetPackage(Package behaviour) {
    std::lock_guard<std::mutex> guard(_lock);
    _behaviour = behaviour;
}

std::string ContentServerFake::PackageRoute(const std::string& item) const { return "packages/" + item + ".zip"; }

std::string ContentServerFake::ThumbnailRoute(const std::string& item) const { return "thumbnails/" + item + ".png"; }

Bytes ContentServerFake::ThumbnailPicture(const std::string& item) {
    constexpr int Side = 4;
    // The low three bytes of the hash become red, green and blue: a hash ending in 0A0B0C gives
    // red 0C, green 0B, blue 0A. std::hash promises equal results only within one run, so a colour
    // may differ after a restart.
    const std::size_t hash = std::hash<std::string>{}(item);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < Side * Side; ++i)
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
                                     static_cast<std::uint8_t>(hash >> 16), 255});
    return PngBytes(Side, Side, PNG_FORMAT_RGBA, pixels);
}

ContentServerFake::Item ContentServerFake::VanityDieItem(const std::string& key) {
    Item die{key, {}, true};
    for (const char* state : {"unselected", "selected"})
        for (int face = 1; face <= 6; ++face) {
            const std::string name = std::string("die_") + state + "_" + std::to_string(face) + ".png";
            // The item's key is part of the text, so the same face of two dice is hashed from
            // different texts. The loops make twelve files, six faces in two states.
            const Bytes png = ThumbnailPicture(key + "/" + name);
            die.Files.emplace_back(name, std::string(png.begin(), png.end()));
        }
    return die;
}

ContentServerFake::Item ContentServerFake::DieEffectBundleItem(const std::string& bundle, const std::string& effectTemplate) {
    // A zip within a zip: this inner one is the bundle, and AddItem later packs it as the file
    // "AssetBundle" into the item's package. A std::string carries the bytes whole, zeros
    // included, since it is built from a range.
    const Bytes zip = BuildZip({{"DiceVfx.template", effectTemplate}});
    return {bundle, {{"AssetBundle", std::string(zip.begin(), zip.end())}}, false};
}

ContentServerFake::Item ContentServerFake::DieOutlineBundleItem(const std::string& bundle) {
    const Bytes png = ThumbnailPicture(bundle + "/die_outline.png");
    const Bytes zip = BuildZip({{"die_outline.png", std::string(png.begin(), png.end())}});
    return {bundle, {{"AssetBundle", std::string(zip.begin(), zip.end())}}, false};
}

bool ContentServerFake::Republish(const std::string& name) {
    std::lock_guard<std::mutex> guard(_lock);
    const auto item = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.Name == name; });
    if (item == _items.end()) return false;
    // Both numbers move under one lock, so no manifest shows the new time stamp with the old
    // version. The package bytes stay the same.
    ++item->TimeStamp;
    ++_republished;
    return true;
}

std::string ContentServerFake::ManifestVersion() {
    std::lock_guard<std::mutex> guard(_lock);
    return "dev-" + std::to_string(1 + _republished);
}

std::string ContentServerFake::Command(const std::string& arguments) {
    constexpr std::string_view republish = "republish ";
    // The prefix must come first and something must follow it; all the rest of the line is the
    // name, spaces included.
    if (arguments.rfind(republish, 0) != 0 || arguments.size() == republish.size())
        return std::string("Usage: ") + CommandUsage;
    const std::string name = arguments.substr(republish.size());
    // Republish and ManifestVersion each take the lock themselves, so it must not be held here.
    if (!Republish(name)) return "No content item " + name;
    return "Republished " + name + "; the manifest is now " + ManifestVersion();
}

// The caller holds _lock. An unknown item is a 404 whatever the behaviour set, so the failures
// show only for packages that exist.
ScriptedReply ContentServerFake::PackageReply(const std::string& item) {
    const auto package = _packages.find(item);
    if (package == _packages.end()) return ScriptedReply::Empty(404);
    switch (_behaviour) {
        case Package::Failed:
            return ScriptedReply::Empty(500);
        case Package::Stalled:
            return ScriptedReply::Stalled();
        case Package::Truncated:
        case Package::Whole:
            break;
    }
    Bytes body = package->second;
    // Cut before the envelope is built, so the reply is made from the half body: 301 bytes become
    // 150.
    if (_behaviour == Package::Truncated) body.resize(body.size() / 2);
    ScriptedReply reply = ScriptedReply::Envelope(body);
    reply.ContentType = "application/zip";
    reply.ScrambleIfEncrypted = false;
    return reply;
}

ScriptedReply ContentServerFake::Handle(const RecordedRequest& request) {
    const std::string route = ContentRouteDecoded(request.Route());
    if (route.rfind("content/", 0) == 0 && request.Method == "GET") {
        std::lock_guard<std::mutex> guard(_lock);
        auto content = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::ContentItem>>();
        for (const Item& entry : _items) {
            auto item = std::make_shared<Duvevoze::Common::ContentItem>();
            item->Item = entry.Name;
            // Without files there is no package to fetch, so the address is left unset instead of
            // leading to a 404.
            if (!entry.Files.empty()) item->Url = _server.BaseUrl() + "/" + PackageRoute(entry.Name);
            if (entry.Thumbnails) {
                const std::string picture = _server.BaseUrl() + "/" + ThumbnailRoute(entry.Name);
                item->ThumbnailSmallUrl = picture;
                item->ThumbnailMediumUrl = picture;
                item->ThumbnailLargeUrl = picture;
            }
            if (!entry.Metadata.empty()) {
                item->Metadata = RecordModel::MakeMap<std::string, RecordModel::Text>();
                for (const auto& [name, value] : entry.Metadata) (*item->Metadata)[name] = value;
            }
            item->TimeStamp = entry.TimeStamp;
            content->push_back(item);
        }
        auto manifest = std::make_shared<Duvevoze::Common::GetContentResponse>();
        // Written out because ManifestVersion would take the lock already held here. With nothing
        // republished it is "dev-1", after two it is "dev-3".
        manifest->Version = "dev-" + std::to_string(1 + _republished);
        manifest->Content = content;
        return DataReply(manifest);
    }
    constexpr std::string_view packages = "packages/", thumbnails = "thumbnails/";
    // The size test asks for at least one character between prefix and suffix.
    // "packages/DevServer.Sample.zip" has 29 characters; less 9 and 4, the 16 of
    // "DevServer.Sample" remain.
    if (route.rfind(packages, 0) == 0 && route.size() > packages.size() + 4 && route.ends_with(".zip")) {
        std::lock_guard<std::mutex> guard(_lock);
        return PackageReply(route.substr(packages.size(), route.size() - packages.size() - 4));
    }
    if (route.rfind(thumbnails, 0) == 0 && route.ends_with(".png")) {
        const std::string name = route.substr(thumbnails.size(), route.size() - thumbnails.size() - 4);
        std::lock_guard<std::mutex> guard(_lock);
        const bool known = std::any_of(_items.begin(), _items.end(),
                                       [&](const Item& i) { return i.Thumbnails && i.Name == name; });
        if (!known) return ScriptedReply::Empty(404);
        ScriptedReply reply = ScriptedReply::Envelope(ThumbnailPicture(name));
        reply.ContentType = "image/png";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    // Reached with the lock released, so the next handler may call back into this object. It gets
    // the request as it came, not the decoded route.
    return _next ? _next(request) : ScriptedReply::Empty(404);
}

}  // namespace Dice::Testing
