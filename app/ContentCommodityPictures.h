#pragma once
// The economy's pictures from the content subsystem: vanity thumbnails
// through the commodity asset manager, pictures by address through the
// texture manager. Both managers are looked up at each call, so the answer is
// the fallback (or nothing) while they are not up yet.
#include "store/ports/EconomyPorts.h"

namespace Zidavo::Client {

class ContentCommodityPictures final : public ICommodityPictures {
public:
    void GetVanityItemThumbnailSprite(const std::string& commodityKey, const Engine::Value& fallback,
                                      Answer answer) override;
    void GetSpriteFromUrl(const std::string& url, Answer answer) override;
};

}  // namespace Zidavo::Client
