#pragma once
// TextureManager: images named by URL as shared textures and sprites. One
// fetch per URL at a time; the texture is shared through a holder-counting
// memory cache (each delivery one holder, given back with ReleaseTexture or
// ReleaseSprite); downloaded bytes are kept in the disk cache "v6", so a
// later run loads them from the device. Sources: memory, then the disk cache,
// then the network (with "Accept: image/png,image/jpeg"). A ">" in a URL is
// "%3E" everywhere (the one key of the image).
//
//   auto& textures = CommonServiceFactory::GetService<TextureManager>();
//   textures.GetSpriteAsync(url, [](std::shared_ptr<Engine::UI::Sprite> s) { if (s) image.SetSprite(...); });
//   textures.ReleaseSprite(sprite);
//
// "file://" URLs are read from the device only inside the downloadable
// content folder; anything else is refused. Files are read and images decoded
// on the services worker. A disk-cache entry whose file cannot be read or
// decoded is evicted and the image fetched once from its source.
//
// A registered singleton; registers itself as a service when it is created.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/textures/DiskLRUCache.h"
#include "content/textures/RefCountedCaches.h"
#include "engine/Component.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/ImageDecoder.h"

namespace Zidavo::Client {

class TextureManager : public Engine::Component {
    ENGINE_CLASS(TextureManager, Engine::Component)
public:
    using Texture = std::shared_ptr<Engine::UI::Texture2D>;
    using Sprite = std::shared_ptr<Engine::UI::Sprite>;
    using TextureHandler = std::function<void(Texture)>;
    using SpriteHandler = std::function<void(Sprite)>;
    using Border = Engine::UI::Vec4;

    static void Describe(Engine::ClassBuilder<TextureManager>& c);

    static constexpr const char* DiskCacheName = "v6";
    static constexpr double ManifestSavePeriodSeconds = 2.0;
    // A download larger than this is no image of this game.
    static constexpr std::size_t MaxImageBytes = 32u * 1024 * 1024;

    // The load routine; the caller runs it on a component of its own.
    Engine::Routine GetTexture(std::string url, TextureHandler handler, bool readable = false);
    // The load routine on the manager itself.
    void GetTextureAsync(std::string url, TextureHandler handler, bool readable = false);
    Engine::Routine GetSprite(std::string url, SpriteHandler handler, Border border = {});
    void GetSpriteAsync(std::string url, SpriteHandler handler);
    // Immediate: the texture cached under `name`, or one decoded from the bytes.
    void GetTextureAsync(const std::vector<uint8_t>& bytes, const std::string& name, TextureHandler handler);
    void GetTextureAsync(const std::vector<uint8_t>& bytes, const std::string& name, bool makeReadable,
                         TextureHandler handler);
    void GetSpriteAsync(const std::vector<uint8_t>& bytes, const std::string& name, SpriteHandler handler,
                        bool makeReadable = false);
    // Downloads without caches; the readable texture lives while the handler runs.
    Engine::Routine DownloadReadableTemporaryTexture(std::string url, TextureHandler handler);

    void ReleaseTexture(const Texture& texture);
    void ReleaseTexture(const std::optional<std::string>& name);
    void ReleaseTextures(const std::vector<std::string>& names);
    void ReleaseSprite(Sprite& sprite);
    static Sprite BuildSprite(const Texture& texture, Border border = {});

    RefCountedObjectCache<Engine::UI::Texture2D>& TextureCache() { return _textureCache; }
    DiskLRUCache& DiskCache() { return _diskCache; }
    bool IsInFlight(const std::string& escapedUrl) const { return _requestsInFlight.count(escapedUrl) != 0; }
    static std::string EscapeUrl(std::string url);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    struct Fetched;
    Engine::Routine SaveManifestPeriodically();
    Engine::Routine FetchRemote(std::string url, std::shared_ptr<Fetched> fetched);
    static void ReadAndDecode(std::string path, std::shared_ptr<Fetched> fetched);
    static void Decode(std::shared_ptr<Fetched> fetched);
    Texture MakeTexture(Engine::UI::DecodedImage&& image, const std::string& name, bool readable) const;
    bool IsInsideContentRoot(const std::string& path) const;

    std::set<std::string> _requestsInFlight;
    RefCountedObjectCache<Engine::UI::Texture2D> _textureCache;
    std::map<const Engine::UI::Texture2D*, std::string> _textureNames;
    std::vector<std::pair<std::string, std::string>> _imageRequestHeaders{{"Accept", "image/png,image/jpeg"}};
    DiskLRUCache _diskCache{DiskCacheName};
    Engine::Subscription _onDestroying;
};

// Frees the textures of a screen that owns its images outright when the
// screen is switched off, then the screen's object.
class TexturesDestructor : public Engine::Component {
    ENGINE_CLASS(TexturesDestructor, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<TexturesDestructor>&) {}

protected:
    void OnFirstFrame() override;
    void OnDeactivated() override;

private:
    std::vector<Engine::Ref<Engine::Component>> _imagesToDestroy;
};

}  // namespace Zidavo::Client
