/*
 * Turns URLs or raw bytes into textures and sprites and passes them to a handler. GetTexture
 * drives a URL load: on a memory miss it starts a background read or a web request, waits until
 * the shared Fetched record is marked done, then builds, caches and delivers the texture.
 * _requestsInFlight keeps two routines from loading one URL together, and _textureNames leads from
 * a delivered texture back to its cache key, which the release methods need. The sprite methods
 * wrap the texture ones. A second component destroys a switched-off screen's textures directly,
 * without going through these caches.
 */
#include "content/textures/TextureManager.h"

#include <filesystem>
#include <fstream>

#include "content/ContentSupport.h"
#include "content/dlc/ContentPackage.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "services/net/NetworkService.h"
#include "services/net/RequestRoutine.h"
#include "services/net/WebRequest.h"
#include "services/storage/LocalStorage.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::WebRequest;

// What one fetch brought: the bytes (or why none came) and the decoded image.
struct TextureManager::Fetched {
    // Set last, once the other fields are final, because the waiting routine reads them as soon as
    // it sees this.
    bool Done = false;
    std::string Error;
    std::vector<uint8_t> Bytes;
    // Empty together with an empty Error means that the bytes arrived but could not be decoded.
    std::optional<Engine::UI::DecodedImage> Image;
};

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The path of a "file://" URL: its percent escapes ("%3E" among them) undone,
// as a web request of the address would.
std::string FilePathOf(const std::string& url) {
    const std::string escaped = url.substr(7);
    std::string path;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && i + 2 < escaped.size() && std::isxdigit(static_cast<unsigned char>(escaped[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(escaped[i + 2]))) {
            path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            // Together with the loop's own step this passes over all three characters of the
            // escape.
            i += 2;
        } else {
            path += escaped[i];
        }
    }
    return path;
}

bool StartsWithIgnoreCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The reply body, up to the image limit. [dc:texture-size-limit]
struct ImageSink final : Duvevoze::Client::Services::IDownloadSink {
    std::vector<uint8_t> Body;
    bool TooLarge = false;
    // A declared length over the limit only sets the flag here; the next ReceiveData call then
    // refuses the data before storing a byte.
    void ReceiveContentLength(std::uint64_t n) override {
        if (n > TextureManager::MaxImageBytes) TooLarge = true;
    }
    bool ReceiveData(const std::uint8_t* d, std::size_t n) override {
        // Checked before the insert, so Body never grows past the limit even when no length was
        // declared. A body of exactly MaxImageBytes (33554432) is still accepted.
        if (TooLarge || Body.size() + n > TextureManager::MaxImageBytes) {
            TooLarge = true;
            return false;
        }
        Body.insert(Body.end(), d, d + n);
        return true;
    }
};

}  // namespace

void TextureManager::Describe(Engine::ClassBuilder<TextureManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

std::string TextureManager::EscapeUrl(std::string url) {
    // The search resumes three characters on, just behind the inserted "%3E". Text that is already
    // escaped has no ">" and comes back unchanged, so escaping twice does no harm.
    for (std::size_t at = url.find('>'); at != std::string::npos; at = url.find('>', at + 3)) url.replace(at, 1, "%3E");
    return url;
}

void TextureManager::OnCreated() {
    Component::OnCreated();
    Duvevoze::Common::CommonServiceFactory::Register<TextureManager>(*this);
    _diskCache.Start();
    // _textureNames is keyed by address, so an entry must go when the cache destroys its texture;
    // otherwise a later texture at the same address could be taken for the old name.
    _onDestroying = _textureCache.OnDestroyingObject().Connect(
        [this](const std::string&, const Texture& texture) { _textureNames.erase(texture.get()); });
}

void TextureManager::OnFirstFrame() {
    Component::OnFirstFrame();
    (void)StartRoutine(SaveManifestPeriodically());
}

void TextureManager::OnTeardown() {
    Duvevoze::Common::CommonServiceFactory::Unregister<TextureManager>(*this);
    Component::OnTeardown();
}

Engine::Routine TextureManager::SaveManifestPeriodically() {
    // Saving starts only after the disk cache reports ready; from then on the loop runs for as
    // long as the routine does.
    auto ready = Engine::WaitUntil([this] { return _diskCache.IsReady(); });
    co_await ready;
    for (;;) {
        co_await Engine::WaitRealSeconds(ManifestSavePeriodSeconds);
        _diskCache.SaveChanges();
    }
}

bool TextureManager::IsInsideContentRoot(const std::string& path) const {
    const fs::path root =
        fs::path(Duvevoze::Client::Services::IOUtility::PersistentDataPath()) / DownloadableContentManager::RootFolderName;
    return ContentPackage::IsInside(root, path);
}

// Works on the shared record alone and touches no member of the manager, which lets it run in the
// background. A picture that fails to decode leaves Image empty and Error unset.
void TextureManager::Decode(std::shared_ptr<Fetched> fetched) {
    std::string failure;
    fetched->Image = Engine::UI::DecodeImage(fetched->Bytes, &failure);
}

void TextureManager::ReadAndDecode(std::string path, std::shared_ptr<Fetched> fetched) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        fetched->Error = "the file cannot be opened";
        return;
    }
    fetched->Bytes.assign(std::istreambuf_iterator<char>(file), {});
    // Reaching the end of the file does not set bad(), so a normal full read passes this test.
    if (file.bad()) {
        fetched->Error = "the file cannot be read";
        return;
    }
    Decode(fetched);
}

Engine::Routine TextureManager::FetchRemote(std::string url, std::shared_ptr<Fetched> fetched) {
    // The request keeps a raw pointer to the sink, so the sink is created first and outlives it.
    auto sink = std::make_unique<ImageSink>();
    auto web = std::make_unique<WebRequest>(url, "Get", _imageRequestHeaders, std::vector<uint8_t>{}, sink.get());
    web->Send();
    Duvevoze::Client::Services::TimeOutWait wait(*web, NetworkService::Now(), NetworkService::NetworkTimeoutSeconds);
    auto transfer = Engine::WaitWhile([&wait] { return wait.KeepWaiting(NetworkService::Now()); });
    co_await transfer;
    const long status = web->ResponseCode();
    // The size test comes first so that a transfer stopped by the sink is reported as too large
    // and not as whatever error the stop caused.
    if (sink->TooLarge)
        fetched->Error = "larger than " + std::to_string(MaxImageBytes) + " bytes";
    else if (wait.TimedOut())
        fetched->Error = "timed out";
    else if (web->IsRefused() || web->HasTransportError())
        fetched->Error = web->ErrorText().empty() ? "refused" : web->ErrorText();
    else if (status < 200 || status >= 300)
        fetched->Error = "HTTP status " + std::to_string(status);
    // The request is ended before the body is moved out, so nothing can still be writing to the
    // sink.
    web.reset();
    if (!fetched->Error.empty()) {
        // On failure no background work follows, so the record has to be marked done here or the
        // waiting routine would never go on.
        fetched->Done = true;
        co_return;
    }
    fetched->Bytes = std::move(sink->Body);
    ContentSupport::RunInBackground([fetched] { Decode(fetched); }, [fetched] { fetched->Done = true; });
}

TextureManager::Texture TextureManager::MakeTexture(Engine::UI::DecodedImage&& image, const std::string& name,
                                                    bool readable) const {
    auto texture = Engine::UI::Texture2D::Create(image.Width, image.Height, name);
    texture->readable = readable;
    // Only a readable texture keeps the decoded pixels.
    if (readable) texture->pixels = std::move(image.Rgba);
    return texture;
}

Engine::Routine TextureManager::GetTexture(std::string url, TextureHandler handler, bool readable) {
    if (!handler) {
        ContentSupport::Error("Attempt to GetTexture without handler");
        co_return;
    }
    if (url.empty()) {
        ContentSupport::Error("Attempt to load texture from empty Url - ignoring");
        handler(nullptr);
        co_return;
    }
    // Every later key (in flight, memory, disk, names) uses this escaped form, so "a>b" and
    // "a%3Eb" are one image.
    url = EscapeUrl(std::move(url));
    while (_requestsInFlight.count(url)) co_await Engine::WaitFrame();
    // There is no suspension between the end of the wait and this insert, so two waiting routines
    // cannot both get through. The second one waits until the first is finished and then normally
    // finds the texture in memory.
    _requestsInFlight.insert(url);
    // On a hit the readable argument has no effect: the texture stays as its first load made it.
    Texture texture = _textureCache.Get(url);
    if (!texture) {
        auto diskReady = Engine::WaitUntil([this] { return _diskCache.IsReady(); });
        co_await diskReady;
        std::string source = url;
        bool fromDisk = false;
        std::optional<std::string> localPath;
        if (StartsWithIgnoreCase(url, "file://")) {
            localPath = FilePathOf(url);
        } else if (!StartsWith(url, "file")) {
            if (auto cached = _diskCache.Get(url)) {
                localPath = *cached;
                source = "file://" + *cached;
                fromDisk = true;
            }
        }
        // Shared with the background callbacks, so the record stays alive for them even if this
        // routine ends early.
        auto fetched = std::make_shared<Fetched>();
        // Server-sent URLs never read other files of the device. [dc:texture-file-confined]
        if (localPath && !fromDisk && !IsInsideContentRoot(*localPath)) {
            fetched->Error = "the file lies outside the content folder";
            // No work is started for a refused path; marking the record done lets the wait below
            // end at once.
            fetched->Done = true;
        } else if (localPath) {
            ContentSupport::RunInBackground([path = *localPath, fetched] { ReadAndDecode(path, fetched); },
                                            [fetched] { fetched->Done = true; });
        } else {
            (void)StartRoutine(FetchRemote(url, fetched));
        }
        auto done = Engine::WaitUntil([fetched] { return fetched->Done; });
        co_await done;
        if (!fetched->Error.empty() || !fetched->Image) {
            if (!fetched->Error.empty())
                ContentSupport::Warning("Failed to download texture " + url + ": " + fetched->Error);
            else  // The decoder's own refusal is the only test of a picture. [dc:texture-thin-images]
                ContentSupport::Warning("Failed to parse texture into an image from " + source);
            if (fromDisk) {
                // A cached copy that cannot be read or decoded: drop it and
                // fetch the image once from its source. [dc:texture-unreadable-cache]
                _diskCache.Evict(url);
                // Must come before the restart, or the new routine would wait on this URL's own
                // entry. The handler moves on to that routine, and the return keeps it from being
                // called twice.
                _requestsInFlight.erase(url);
                GetTextureAsync(url, std::move(handler), readable);
                co_return;
            }
        } else {
            texture = MakeTexture(std::move(*fetched->Image), url, readable);
            _textureCache.Set(url, texture);
            // Only bytes that came over the network are stored, in their encoded form; disk hits
            // and file URLs are already on the device.
            if (!fromDisk && !StartsWithIgnoreCase(url, "file://") && !fetched->Bytes.empty())
                _diskCache.Put(url, std::move(fetched->Bytes), "");
        }
    }
    if (texture) _textureNames[texture.get()] = url;
    // Runs after the texture is cached, so waiting routines find it, and before the handler, which
    // may ask for the same URL again. After a failed load the handler receives null.
    _requestsInFlight.erase(url);
    handler(texture);
}

void TextureManager::GetTextureAsync(std::string url, TextureHandler handler, bool readable) {
    (void)StartRoutine(GetTexture(std::move(url), std::move(handler), readable));
}

Engine::Routine TextureManager::GetSprite(std::string url, SpriteHandler handler, Border border) {
    // The load runs on the manager itself, while the caller's routine merely waits for it to end.
    auto load = StartRoutine(GetTexture(
        std::move(url),
        [handler, border](Texture texture) {
            if (handler) handler(texture ? BuildSprite(texture, border) : nullptr);
        },
        false));
    co_await load;
}

void TextureManager::GetSpriteAsync(std::string url, SpriteHandler handler) {
    (void)StartRoutine(GetSprite(std::move(url), std::move(handler)));
}

void TextureManager::GetTextureAsync(const std::vector<uint8_t>& bytes, const std::string& name,
                                     TextureHandler handler) {
    GetTextureAsync(bytes, name, false, std::move(handler));
}

void TextureManager::GetTextureAsync(const std::vector<uint8_t>& bytes, const std::string& name, bool makeReadable,
                                     TextureHandler handler) {
    // A texture already cached under the name wins, and the given bytes are then not looked at.
    // The name is used as it is, without URL escaping.
    Texture texture = _textureCache.Get(name);
    if (!texture) {
        auto image = Engine::UI::DecodeImage(bytes);
        // Undecodable bytes give a texture of size 0 by 0, which is cached like any other, so the
        // handler gets an object and not null.
        texture = image ? MakeTexture(std::move(*image), name, makeReadable) : Engine::UI::Texture2D::Create(0, 0, name);
        _textureCache.Set(name, texture);
    }
    _textureNames[texture.get()] = name;
    if (handler) handler(texture);
}

void TextureManager::GetSpriteAsync(const std::vector<uint8_t>& bytes, const std::string& name, SpriteHandler handler,
                                    bool makeReadable) {
    GetTextureAsync(bytes, name, makeReadable, [handler](Texture texture) {
        if (handler) handler(texture ? BuildSprite(texture) : nullptr);
    });
}

Engine::Routine TextureManager::DownloadReadableTemporaryTexture(std::string url, TextureHandler handler) {
    auto fetched = std::make_shared<Fetched>();
    (void)StartRoutine(FetchRemote(url, fetched));
    auto done = Engine::WaitUntil([fetched] { return fetched->Done; });
    co_await done;
    // Unlike GetTexture, a failed download here ends with a warning and the handler is not called.
    if (!fetched->Error.empty()) {
        ContentSupport::Warning("Failed to download texture " + url + ": " + fetched->Error);
        co_return;
    }
    if (!fetched->Image) {
        ContentSupport::Warning("Failed to parse texture into an image from " + url);
        co_return;
    }
    Texture texture = MakeTexture(std::move(*fetched->Image), url, true);
    if (handler) handler(texture);
    // The texture ends as soon as the handler returns, so a handler must copy whatever it wants to
    // keep.
    texture->Destroy();
}

void TextureManager::ReleaseTexture(const Texture& texture) {
    if (!texture) return;
    auto found = _textureNames.find(texture.get());
    if (found == _textureNames.end()) return;
    // Copied on purpose: releasing the last holder can destroy the texture, and the cache's signal
    // then erases this very map entry.
    const std::string name = found->second;
    _textureCache.Release(name);
}

void TextureManager::ReleaseTexture(const std::optional<std::string>& name) {
    if (!name) return;
    // The map is keyed by texture, so a name is found by walking it. Names are stored as
    // delivered: an image loaded as "a>b" is found under "a%3Eb".
    for (const auto& [texture, textureName] : _textureNames)
        if (textureName == *name) {
            // The loop must be left right after this call, since the release may erase the entry
            // it stands on.
            _textureCache.Release(*name);
            return;
        }
}

void TextureManager::ReleaseTextures(const std::vector<std::string>& names) {
    // A name listed twice gives back two holders.
    for (const auto& name : names) ReleaseTexture(std::optional<std::string>(name));
}

void TextureManager::ReleaseSprite(Sprite& sprite) {
    if (!sprite) return;
    // The texture is given back while the sprite still refers to it. The caller's pointer is
    // cleared at the end, so a second call with the same variable does nothing.
    if (sprite->texture) ReleaseTexture(sprite->texture);
    sprite->Destroy();
    sprite = nullptr;
}

TextureManager::Sprite TextureManager::BuildSprite(const Texture& texture, Border border) {
    if (!texture) return nullptr;
    // The sprite covers the whole texture: one of 64 by 32 gives the rectangle 0, 0, 64, 32.
    return Engine::UI::Sprite::Create(
        texture, Engine::Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)},
        {0.5f, 0.5f}, 100.0f, border);
}

void TexturesDestructor::OnFirstFrame() {
    Component::OnFirstFrame();
    // The list is taken once, on the first frame; images added to the screen later are not in it.
    for (auto* image : GetGameObject().GetComponentsInChildren<Engine::UI::Image>(false))
        _imagesToDestroy.emplace_back(image);
}

void TexturesDestructor::OnDeactivated() {
    Component::OnDeactivated();
    // Only a screen switched off: a teardown (scene unload, shut-down) frees
    // its own objects, and must not start new work.
    if (GetGameObject().ActiveInHierarchy() && IsEnabled()) return;
    for (auto& ref : _imagesToDestroy) {
        auto* image = dynamic_cast<Engine::UI::Image*>(ref.Get());
        // An image that is already gone is skipped.
        if (!image) continue;
        auto sprite = Engine::UI::SpriteOf(image->Sprite());
        if (!sprite || !sprite->texture) continue;
        // Taken before the sprite is destroyed. Both are destroyed outright with no holder count
        // consulted, so this component suits only images whose textures nobody else uses.
        auto texture = sprite->texture;
        sprite->Destroy();
        texture->Destroy();
    }
    // Emptied so that a further deactivation finds nothing to destroy again.
    _imagesToDestroy.clear();
    GetGameObject().Destroy();
    KivoGUI::KivoApplication::ScheduleUnloadResources();
}

}  // namespace Zidavo::Client
