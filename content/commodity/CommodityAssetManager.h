#pragma once
// CommodityAssetManager: the art of commodities out of downloadable content:
// the twelve faces of a dice skin, the six faces of an event's reward dice,
// the twelve images of a community event ("CommunityEvent>" + key), the five
// currency icon sizes ("InlineIcons>" + key) and vanity thumbnails, with the
// shared default art when an item is missing. Files are loaded as
// "file://" + path through the texture manager, which keeps them; this
// manager keeps nothing.
//
//   StartRoutine(assets.GetDiceSkinSprite(key, false, [](const auto& faces) { ... }));
//
// Every request calls back exactly once (a missing item: the default art, or
// nothing). A registered singleton; registers itself as a service.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

class DownloadableContentManager;
class TextureManager;

class CommodityAssetManager : public Engine::Component {
    ENGINE_CLASS(CommodityAssetManager, Engine::Component)
public:
    using Sprite = std::shared_ptr<Engine::UI::Sprite>;
    using Texture = std::shared_ptr<Engine::UI::Texture2D>;
    using Sprites = std::vector<Sprite>;
    using Textures = std::vector<Texture>;

    static void Describe(Engine::ClassBuilder<CommodityAssetManager>& c);

    // The classic dice, which have no package (the vanity items' own key).
    static constexpr const char* ClassicVanityDiceCommodityKey = "Classic.FakeVanityDice";
    static constexpr const char* CommunityEventPrefix = "CommunityEvent>";
    static constexpr const char* InlineIconsPrefix = "InlineIcons>";
    // Places 0-5 unselected faces 1-6, places 6-11 selected faces 1-6.
    static const std::vector<std::string>& DiceSkinFiles();

    // Twelve sprites, or the default dice-skin sprites. One at a time.
    Engine::Routine GetDiceSkinSprite(std::string skinKey, bool isOpponent, std::function<void(const Sprites&)> callback);
    // Six sprites, or nothing when the item is missing.
    Engine::Routine GetCommunityDice(std::string diceKey, std::function<void(std::optional<Sprites>)> callback);
    // Twelve sprites once the manifest is in, or nothing when the item is missing.
    Engine::Routine GetCommunityImages(std::string eventKey, std::function<void(std::optional<Sprites>)> callback);
    // Five readable textures once the manifest is in, or nothing.
    Engine::Routine GetCommunityEventCurrency(std::string currencyKey,
                                              std::function<void(std::optional<Textures>)> callback);
    void GetVanityItemThumbnailSprite(const std::string& key, Sprite defaultSprite, std::function<void(Sprite)> callback);
    void StartGetDiceThumbnailSprite(const std::string& key, std::function<void(Sprite)> callback);
    void StartGetVanityFrameThumbnailSprite(const std::string& key, std::function<void(Sprite)> callback);
    // The handed-out art stays the texture manager's: nothing to release.
    void ReleaseDiceTextures(bool isOpponent) { (void)isOpponent; }

    bool IsGettingDiceSkinSprite() const { return *_isGettingDiceSkinSprite; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    struct Loading;
    DownloadableContentManager* Content();
    TextureManager* Images();
    // Asks for every file at once; each answer fills its place.
    std::shared_ptr<Loading> LoadFiles(const std::string& itemName, const std::vector<std::string>& files,
                                       bool asReadableTextures);
    static Sprite FromValue(const Engine::Value& value);

    Engine::Ref<DownloadableContentManager> _dlcManager;
    Engine::Ref<TextureManager> _textureManager;
    std::shared_ptr<bool> _isGettingDiceSkinSprite = std::make_shared<bool>(false);
};

}  // namespace Zidavo::Client
