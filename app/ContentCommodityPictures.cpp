/*
 * Forwards picture requests to the content managers and hands each result to the caller's Answer
 * as an engine value.
 */
#include "app/ContentCommodityPictures.h"

#include <memory>
#include <utility>

#include "content/commodity/CommodityAssetManager.h"
#include "content/textures/TextureManager.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

namespace {

// A null sprite becomes an empty value rather than a box around a null pointer.
Engine::Value Boxed(const std::shared_ptr<Engine::UI::Sprite>& sprite) {
    return sprite ? Engine::Value::BoxShared(sprite) : Engine::Value();
}

}  // namespace

void ContentCommodityPictures::GetVanityItemThumbnailSprite(const std::string& commodityKey,
                                                            const Engine::Value& fallback, Answer answer) {
    auto* assets = FindService<CommodityAssetManager>();
    // Here the answer runs before this method returns, and the fallback goes back exactly as it
    // was passed. On the other path the manager gets it unboxed, as a sprite.
    if (!assets) return answer(fallback);
    assets->GetVanityItemThumbnailSprite(commodityKey, Engine::UI::SpriteOf(fallback),
                                         [answer = std::move(answer)](std::shared_ptr<Engine::UI::Sprite> sprite) {
                                             answer(Boxed(sprite));
                                         });
}

void ContentCommodityPictures::GetSpriteFromUrl(const std::string& url, Answer answer) {
    auto* textures = FindService<TextureManager>();
    if (!textures) return answer(Engine::Value());
    textures->GetSpriteAsync(url, [answer = std::move(answer)](std::shared_ptr<Engine::UI::Sprite> sprite) {
        answer(Boxed(sprite));
    });
}

}  // namespace Zidavo::Client
