/*
 * Turns a new commodity key into a picture by one of three routes: a thumbnail for vanity dice and
 * frames, the maze currency's icon, or the static sprite. The static sprite is looked up first,
 * because the other two routes fall back on it when their service is absent. Answers to requests
 * are checked against the key held when they arrive.
 */
#include "store/economy/CommodityImageBinding.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "store/ports/EconomyPorts.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;

void CommodityImageBinding::Describe(Engine::ClassBuilder<CommodityImageBinding>& c) {
    c.Namespace("Zidavo.Client")
        .Field("_useLargeImages", &CommodityImageBinding::_useLargeImages)
        .Field("_useDefaultVanityItemImages", &CommodityImageBinding::_useDefaultVanityItemImages);
}

// Reads the stored key, so ReceiveValue must store the new one before it asks. False while no key
// has been received.
bool CommodityImageBinding::ShouldLoadVanityImage() const {
    return !_useDefaultVanityItemImages && _commodityKey &&
           (CommodityDefinitions::IsVanityDie(*_commodityKey) || CommodityDefinitions::IsVanityFrame(*_commodityKey));
}

void CommodityImageBinding::ReceiveValue(const Engine::Value& val) {
    const std::string* key = val.AsStringExact();
    if (!key) return ShowPicture(Engine::Value());
    if (_commodityKey == *key) return;
    _commodityKey = *key;
    const StaticImages* images = FindService<StaticImages>();
    Engine::Value picture = images ? images->CommodityImageSprite(*key, _useLargeImages, false) : Engine::Value();
    if (ShouldLoadVanityImage()) {
        ShowPicture(Engine::Value());  // the old picture goes at once
        auto* pictures = FindService<ICommodityPictures>();
        if (!pictures) return ShowPicture(picture);
        const Engine::Ref<CommodityImageBinding> self(this);
        // Copied because `key` points into `val`, which need not live until the thumbnail arrives.
        // If key A is followed by B, the answer for A finds B stored and is dropped.
        const std::string asked = *key;
        pictures->GetVanityItemThumbnailSprite(asked, picture, [self, asked](const Engine::Value& thumbnail) {
            // A later key has taken the element's place: keep its picture.
            // [dc:commodity-image-late-answer]
            if (self && self->_commodityKey == asked) self->ShowPicture(thumbnail);
        });
        return;
    }
    if (*key == MazeCurrencyKey) {
        if (_mazeCurrencyIcon) return ShowPicture(*_mazeCurrencyIcon);
        auto* maze = FindService<IMazeAssets>();
        if (!maze) return ShowPicture(picture);
        // The icon is on its way: meanwhile the static picture, not the one
        // of the key shown before.
        if (_hasLoadedMazeAssets) return ShowPicture(picture);
        // Set when the icon is asked for, not when it arrives, so the binding asks only once
        // however often the key returns.
        _hasLoadedMazeAssets = true;
        const Engine::Ref<CommodityImageBinding> self(this);
        maze->GetMazePervasiveAssets([self](const Engine::Value& icon) {
            if (!self) return;
            // Kept even if another key has come meanwhile, so the next maze key shows the icon
            // without a request.
            self->_mazeCurrencyIcon = icon;
            if (self->_commodityKey == MazeCurrencyKey) self->ShowPicture(icon);  // [dc:commodity-image-late-answer]
        });
        return;
    }
    ShowPicture(picture);
}

}  // namespace Zidavo::Client
