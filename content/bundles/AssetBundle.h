#pragma once
// The client's own asset bundle file: a zip of named assets. A ".png" entry
// is a texture, a ".txt" a text asset, a ".template" names a template
// registered on the World (its text is the template's name). An asset's name
// is its entry's file name without the extension.
//
//   if (auto bundle = AssetBundle::Open(path, &why)) for (auto& asset : bundle->Assets()) ...
//   bundle->Unload();   // every asset loaded from it is destroyed
//
// Opening checks the archive (libzip's consistency check, every entry's CRC
// and size as it is read) and decodes every asset; any failure opens nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Assets.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Zidavo::Client {

// An object loaded from a bundle. Destroyed when its bundle is closed.
class BundleAsset {
public:
    virtual ~BundleAsset() = default;
    const std::string& Name() const { return _name; }
    virtual std::string_view TypeName() const = 0;
    bool IsDestroyed() const { return _destroyed; }
    virtual void Destroy() { _destroyed = true; }

protected:
    explicit BundleAsset(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
    bool _destroyed = false;
};

class TextAsset : public BundleAsset {
public:
    static constexpr std::string_view StaticTypeName = "TextAsset";
    TextAsset(std::string name, std::string text) : BundleAsset(std::move(name)), _text(std::move(text)) {}
    std::string_view TypeName() const override { return StaticTypeName; }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

class TextureAsset : public BundleAsset {
public:
    static constexpr std::string_view StaticTypeName = "Texture2D";
    TextureAsset(std::string name, std::shared_ptr<Engine::UI::Texture2D> texture)
        : BundleAsset(std::move(name)), _texture(std::move(texture)) {}
    std::string_view TypeName() const override { return StaticTypeName; }
    const std::shared_ptr<Engine::UI::Texture2D>& Texture() const { return _texture; }
    void Destroy() override {
        BundleAsset::Destroy();
        if (_texture) _texture->Destroy();
    }

private:
    std::shared_ptr<Engine::UI::Texture2D> _texture;
};

// An object template; copies are made with Instantiate.
class TemplateAsset : public BundleAsset {
public:
    static constexpr std::string_view StaticTypeName = "GameObject";
    TemplateAsset(std::string name, std::string templateName)
        : BundleAsset(std::move(name)), _templateName(std::move(templateName)) {}
    std::string_view TypeName() const override { return StaticTypeName; }
    const std::string& TemplateName() const { return _templateName; }
    // A copy under `parent`; none once destroyed or when the World lacks the template.
    Engine::GameObject* Instantiate(Engine::World& world, Engine::GameObject* parent) const;

private:
    std::string _templateName;
};

class AssetBundle {
public:
    // Entries above this size make the bundle fail to open.
    static constexpr std::uint64_t MaxEntryBytes = 32ull << 20;
    static constexpr std::size_t MaxEntries = 10'000;

    static std::unique_ptr<AssetBundle> Open(const std::filesystem::path& path, std::string* failure = nullptr);

    // In the archive's order.
    const std::vector<std::shared_ptr<BundleAsset>>& Assets() const { return _assets; }
    const std::filesystem::path& Path() const { return _path; }
    // Closes the bundle: every asset loaded from it is destroyed.
    void Unload();
    bool IsUnloaded() const { return _unloaded; }

private:
    std::filesystem::path _path;
    std::vector<std::shared_ptr<BundleAsset>> _assets;
    bool _unloaded = false;
};

}  // namespace Zidavo::Client
