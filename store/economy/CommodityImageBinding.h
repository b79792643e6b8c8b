#pragma once
// An image element showing a commodity's picture: it receives a commodity key
// and shows the game's static picture of it, the downloaded thumbnail of a
// vanity item, or the maze currency's icon (fetched once per binding).
// Without the content subsystem's pictures (ICommodityPictures) or the maze
// (IMazeAssets) the static picture is shown.
#include <optional>
#include <string>

#include "engine/Value.h"
#include "ui/framework/bindings/image/ImageBindings.h"

namespace Zidavo::Client {

class StaticImages;

class CommodityImageBinding : public KivoGUI::ImageBinding {
    ENGINE_CLASS(CommodityImageBinding, KivoGUI::ImageBinding)
public:
    static constexpr const char* MazeCurrencyKey = "Maze.Currency";
    static void Describe(Engine::ClassBuilder<CommodityImageBinding>& c);

    // Settings.
    bool _useLargeImages = false;
    bool _useDefaultVanityItemImages = false;

    bool ShouldLoadVanityImage() const;
    const std::optional<std::string>& CommodityKey() const { return _commodityKey; }
    // Shows the picture for a key; what is not a string passes no picture.
    void ReceiveValue(const Engine::Value& val) override;

protected:
    // Shows a picture through the image binding (tests watch it).
    virtual void ShowPicture(const Engine::Value& picture) { ImageBinding::ReceiveValue(picture); }

private:
    std::optional<std::string> _commodityKey;
    std::optional<Engine::Value> _mazeCurrencyIcon;
    bool _hasLoadedMazeAssets = false;
};

}  // namespace Zidavo::Client
