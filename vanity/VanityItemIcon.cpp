/*
 * Resolves a commodity key into a bindable picture. SetData stores the loading spinner first, then
 * looks the key up in the content manifest and asks the texture manager for the large thumbnail;
 * the callback swaps the sprite in and raises the property change.
 */
#include "vanity/VanityItemIcon.h"

#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

template <class T>
T* IconFind() {
    return CommonServiceFactory::FindService<T>();
}

}  // namespace

void VanityItemIcon::Describe(Engine::ClassBuilder<VanityItemIcon>& c) {
    c.Namespace("Zidavo.Client").Property("Texture", &VanityItemIcon::Texture);
}

void VanityItemIcon::SetData(const Engine::Value& data) {
    const std::string* key = data.AsStringExact();
    // Data that is not exactly a string clears the key, which also skips the manifest lookup
    // below.
    _data = key ? std::optional<std::string>(*key) : std::nullopt;
    KivoGUI::ViewModel::SetData(data);
    const auto* images = IconFind<StaticImages>();
    _texture = images ? images->LoadingSpinnerSprite() : Engine::Value();
    const auto* dlc = IconFind<DownloadableContentManager>();
    const auto content = dlc && _data ? dlc->GetContentManifestItem(_data) : nullptr;
    auto* textures = IconFind<TextureManager>();
    if (!content || !content->ThumbnailLargeUrl || !textures) return;
    // The sprite can arrive long after this call, so the callback tests the reference before
    // touching the item.
    const Engine::Ref<VanityItemIcon> self(this);
    textures->GetSpriteAsync(*content->ThumbnailLargeUrl, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
        if (!self || !sprite) return;
        self->_texture = Engine::Value::From(sprite);
        self->RaisePropertyChanged("Texture", self->_texture);
    });
}

}  // namespace Zidavo::Client
