/*
 * Fits the texture manager and the commodity text helper to the interfaces that the lobby cells
 * and new-game screens ask for. The adapters hold no state. Sprites go out boxed in a CellSprite,
 * and ReleaseSprite unboxes the same type to give them back.
 */
#include "app/LobbyCellPictures.h"

#include <memory>
#include <utility>

#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/economy/CommodityStringHelper.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityStringHelper;

void TextureManagerCellTextures::GetSprite(const std::string& url, std::function<void(CellSprite)> handler) {
    auto* textures = FindCellService<TextureManager>();
    if (!textures) return handler(CellSprite());
    textures->GetSpriteAsync(url, [handler = std::move(handler)](std::shared_ptr<Engine::UI::Sprite> sprite) {
        // A null sprite becomes an empty CellSprite, not a box around a null pointer.
        handler(sprite ? Engine::Value::BoxShared(std::move(sprite)) : CellSprite());
    });
}

std::optional<std::string> CommodityHelperCellSprites::GetSprite(const std::string& commodityKey) const {
    return CommodityStringHelper::GetSprite(commodityKey);
}

std::string CommodityHelperCellSprites::GetColoredSprite(const std::string& commodityKey, Engine::Color color) const {
    // No coloured text becomes an empty string here, while GetSprite passes the missing value on.
    return CommodityStringHelper::GetColoredSprite(commodityKey, color).value_or("");
}

void TextureManagerPictureRelease::ReleaseSprite(const CellSprite& sprite) {
    auto* textures = FindCellService<TextureManager>();
    auto shared = sprite.TryAs<TextureManager::Sprite>();
    // Nothing is released without a manager, for a box of another type, or for a null sprite.
    if (!textures || !shared || !*shared) return;
    textures->ReleaseSprite(*shared);
}

void InstallLobbyCellPictures() {
    using Duvevoze::Common::CommonServiceFactory;
    CommonServiceFactory::Register<ICellTextures>(std::make_shared<TextureManagerCellTextures>());
    CommonServiceFactory::Register<ICellCommoditySprites>(std::make_shared<CommodityHelperCellSprites>());
    CommonServiceFactory::Register<INewGamePictureRelease>(std::make_shared<TextureManagerPictureRelease>());
}

}  // namespace Zidavo::Client
