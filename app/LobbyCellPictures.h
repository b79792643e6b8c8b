#pragma once
// The pictures of the lobby's cells and of the new-game screens from the
// managers that have them: downloaded pictures through the texture manager,
// the inline sprite texts of commodities through the commodity text helper.
// The texture manager is looked up at each call, so a picture asked for
// before it is up is answered with none.
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {

class TextureManagerCellTextures final : public ICellTextures {
public:
    void GetSprite(const std::string& url, std::function<void(CellSprite)> handler) override;
};

class CommodityHelperCellSprites final : public ICellCommoditySprites {
public:
    std::optional<std::string> GetSprite(const std::string& commodityKey) const override;
    std::string GetColoredSprite(const std::string& commodityKey, Engine::Color color) const override;
};

// Gives a downloaded picture of the rematch screen back to the texture manager.
class TextureManagerPictureRelease final : public INewGamePictureRelease {
public:
    void ReleaseSprite(const CellSprite& sprite) override;
};

// Registers the three in the service registry.
void InstallLobbyCellPictures();

}  // namespace Zidavo::Client
