#pragma once
// The board's pictures from the client's content: the shared sprites of
// StaticImages by the names the board asks for, and the dice skins through
// the commodity asset manager, a bundle's texture through the asset bundle
// manager.
#include <functional>
#include <string>
#include <vector>

#include "gameplay/ports/BoardScreenPorts.h"

namespace Zidavo::Client {

class StaticImagesGameplayContent final : public IGameplayContent {
public:
    // By property name ("EmptyDiceSkin", "PVPGoldTrophy" for PVPGoldTrophySprite),
    // "LevelBadgeN", "DefaultProfilePicture", "DefaultDiceSkinSpriteN" and
    // "DefaultDiceSkinSpriteHeldN", "GameBoardsCellIcons_N", else a commodity key's icon.
    SpritePtr StaticSprite(const std::string& name) const override;
    // Nothing is packed with this build beside the scene's sprites.
    SpritePtr PackedSprite(const std::string& name) const override;
    void GetDiceSkinSprites(const std::string& key, std::function<void(std::vector<SpritePtr>)> handler) override;
    // Null at once without the asset bundle manager.
    void LoadBundleTexture(const std::string& bundleName, const std::string& assetName,
                           std::function<void(SpritePtr)> handler) override;
    std::string CurrentLanguageCode() const override;
    // White without the shared sprites' holder, as the board shows without a game.
    std::string BadgeTitleColor(int level) const override;
};

}  // namespace Zidavo::Client
