/*
 * Fills a prize cell in one SetData call, except for a picture fetched by address, which may
 * arrive later and is taken only if the cell still holds the same prize address.
 */
#include "store/economy/CommodityTextViewModel.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"
#include "store/ports/EconomyPorts.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

void CommodityTextViewModel::Describe(Engine::ClassBuilder<CommodityTextViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("PrizeText", &CommodityTextViewModel::PrizeText)
        .Property("PrizeQuantity", &CommodityTextViewModel::PrizeQuantity)
        .Property("PrizeImage", &CommodityTextViewModel::PrizeImage);
}

void CommodityTextViewModel::SetData(const CommodityText& data) {
    _data = data;
    _prizeText = data.text;
    _prizeQuantity = IntExtensions::ThousandsFormattedString(data.quantity);
    // A commodity key wins over an address: with both given, the address is not used.
    if (data.commodityKey) {
        const StaticImages* images = FindService<StaticImages>();
        _prizeImage = images ? images->CommodityImageSprite(*data.commodityKey, false, false) : Engine::Value();
        return;
    }
    // Emptied first, so a cell used again does not keep the previous prize's picture while the new
    // one is fetched or when there is no address.
    _prizeImage = Engine::Value();
    auto* pictures = FindService<ICommodityPictures>();
    if (!pictures || data.url.empty()) return;
    const Engine::Ref<CommodityTextViewModel> self(this);
    const std::string url = data.url;
    pictures->GetSpriteFromUrl(url, [self, url](const Engine::Value& picture) {
        // No change notice: the cell reads it when it shows.
        if (self && !self->_data.commodityKey && self->_data.url == url) self->_prizeImage = picture;
    });
}

}  // namespace Zidavo::Client
