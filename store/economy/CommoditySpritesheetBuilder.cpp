/*
 * Copies downloaded commodity pictures pixel by pixel into the text-sprite atlas, one slot for
 * each new key. AddSprite points the slot's sprite entry at the picture, writes the pixels and
 * then tells CommodityStringHelper which key the slot holds. The count of sprites added doubles as
 * the index of the next free slot, so the settings must be in place before the first picture comes
 * and the coordinates must keep their order afterwards.
 */
#include "store/economy/CommoditySpritesheetBuilder.h"

#include <algorithm>
#include <cmath>

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/economy/CommodityStringHelper.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;

void SpritesheetLog(Duvevoze::Common::LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("CommoditySpritesheetBuilder")->Log(level, line);
}

}  // namespace

void CommoditySpritesheetBuilder::Describe(Engine::ClassBuilder<CommoditySpritesheetBuilder>& c) {
    c.Namespace("Zidavo.Client");
}

void CommoditySpritesheetBuilder::OnCreated() {
    Component::OnCreated();
    Duvevoze::Common::CommonServiceFactory::Register<CommoditySpritesheetBuilder>(*this);
}

void CommoditySpritesheetBuilder::OnTeardown() {
    Component::OnTeardown();
    Duvevoze::Common::CommonServiceFactory::Unregister<CommoditySpritesheetBuilder>(*this);
}

int CommoditySpritesheetBuilder::SlotCount() const {
    // More coordinates than texts can name would fill slots no text shows.
    return std::min(static_cast<int>(_spriteCoordinates.size()), CommodityStringHelper::DynamicSlotCount);
}

void CommoditySpritesheetBuilder::AddSprite(const std::shared_ptr<Engine::UI::Texture2D>& spriteImage,
                                            const std::string& commodityKey) {
    if (_spriteCoordinates.empty() || !spriteImage) return;
    // This also keeps the index into _spriteCoordinates below in range, since SlotCount() never
    // exceeds the number of coordinates.
    if (_spritesAdded >= SlotCount()) {
        SpritesheetLog(Duvevoze::Common::LogLevel::Error, FullError);
        return;
    }
    // A key that already has a slot is not given a second one, so repeated calls for the same
    // commodity use up nothing.
    if (CommodityStringHelper::HasDynamicCommodityKey(commodityKey) || !_spritesheet) return;

    const int w = spriteImage->width, h = spriteImage->height;
    const float W = _spriteSize.x, H = _spriteSize.y;
    int offsetX = 0, offsetY = 0;
    if (w < W || h < H) {
        // Half the free space goes before the picture, rounded down: a 40 x 50 picture in a 64 x
        // 64 slot gets the offsets 12 and 7.
        offsetX = static_cast<int>(std::floor((W - w) * 0.5f));
        offsetY = static_cast<int>(std::floor((H - h) * 0.5f));
    } else if (w > W || h > H) {
        SpritesheetLog(Duvevoze::Common::LogLevel::Warn, OversizeWarning);
    }
    const Engine::Vec2 corner = _spriteCoordinates[static_cast<std::size_t>(_spritesAdded)];
    // Entry names count from 1 while slots count from 0, so slot 0 belongs to the entry ending in
    // 1.
    const std::string entryName =
        CommodityStringHelper::DynamicSpritePrefix + std::to_string(_spritesAdded + 1);
    if (_spriteAsset) {
        for (auto& entry : _spriteAsset->spriteInfoList) {
            if (entry.name != entryName) continue;
            // The entry covers the picture, not the whole slot. For 40 x 50 in a 64 x 64 slot at
            // (64, 0) this gives x 76, y 7, an advance of 50 and a yOffset of 40.
            entry.x = corner.x + offsetX;
            entry.y = corner.y + offsetY;
            entry.width = static_cast<float>(w);
            entry.height = static_cast<float>(h);
            entry.xAdvance = static_cast<float>(w + 10);
            entry.yOffset = h * 0.8f;
        }
    }
    // Runs over the whole slot, not just the picture, so whatever the atlas held in the margin is
    // overwritten with transparent pixels.
    for (int c = 0; c < W; ++c) {
        for (int r = 0; r < H; ++r) {
            const bool inside = c >= offsetX && c < offsetX + w && r >= offsetY && r < offsetY + h;
            const auto pixel = inside ? spriteImage->GetPixel(c - offsetX, r - offsetY) : Engine::UI::Texture2D::Rgba{};
            _spritesheet->SetPixel(static_cast<int>(std::floor(corner.x + c)), static_cast<int>(std::floor(corner.y + r)),
                                   pixel);
        }
    }
    CommodityStringHelper::SetDynamicCommodityContent(_spritesAdded, commodityKey);
    _spritesheet->Apply();
    // Raised last, because every step above uses the old value as this picture's slot.
    ++_spritesAdded;
}

}  // namespace Zidavo::Client
