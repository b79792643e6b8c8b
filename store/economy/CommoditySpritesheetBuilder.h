#pragma once
// Pictures of commodities that exist only for a season or an event, downloaded
// at run time, copied into the free slots of the text-sprite atlas so that
// every text can show them under the fixed names "DynamicCommodity_1" to
// "DynamicCommodity_10" (CommodityStringHelper maps the key to its slot).
//
//   builder._spritesheet = atlasTexture;          // writable
//   builder._spriteAsset = atlas;                 // entries "DynamicCommodity_N"
//   builder._spriteCoordinates = {{0, 0}, {64, 0}};
//   builder._spriteSize = {64, 64};
//   builder.AddSprite(picture, "Season7.Currency");
//
// A picture smaller than a slot is centred in it, a larger one is cropped to
// it (with a warning); the rest of the slot is transparent. Slots fill in
// arrival order and are never freed; at most ten are used, as many as texts
// can name. Registers itself in the service registry. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/TextSpriteAsset.h"

namespace Zidavo::Client {

class CommoditySpritesheetBuilder : public Engine::Component {
    ENGINE_CLASS(CommoditySpritesheetBuilder, Engine::Component)
public:
    static constexpr const char* OversizeWarning =
        "Sprite is larger than the specified dynamic sprite size limit, either increase the maximum limit or "
        "downscale the sprite before adding it to the spritesheet.";
    static constexpr const char* FullError =
        "Trying to add a Sprite to the spritesheet when no empty dynamic sprite slots remain!";

    static void Describe(Engine::ClassBuilder<CommoditySpritesheetBuilder>& c);

    // Settings.
    std::shared_ptr<Engine::UI::Texture2D> _spritesheet;
    std::shared_ptr<Engine::UI::TextSpriteAsset> _spriteAsset;
    std::vector<Engine::Vec2> _spriteCoordinates;
    Engine::Vec2 _spriteSize;

    int DynamicSpritesAdded() const { return _spritesAdded; }
    // The slots texts can use: the coordinates given, at most ten.
    int SlotCount() const;

    // Puts the picture into the next free slot for the commodity.
    void AddSprite(const std::shared_ptr<Engine::UI::Texture2D>& spriteImage, const std::string& commodityKey);
    // The same with the key first, as the season and event features call it.
    void AddSprite(const std::string& commodityKey, const std::shared_ptr<Engine::UI::Texture2D>& spriteImage) {
        AddSprite(spriteImage, commodityKey);
    }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    int _spritesAdded = 0;
};

}  // namespace Zidavo::Client
