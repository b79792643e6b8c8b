/*
 * Supplies the board screens with their services, taking the registered implementation of each
 * port or a built-in substitute. BoardScreenPorts resolves the five ports one by one through Or,
 * so registered and substitute services can be mixed. The substitutes keep callers going by
 * answering their callbacks, mostly within the call itself.
 */
#include "gameplay/ports/BoardScreenPorts.h"

#include "engine/World.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {
namespace {

// Nothing is due and no video is ready; a rewarded video ends unwatched at once.
class NoAds final : public IGameplayAds {
public:
    std::string InterstitialContextForGameType(int gameType) const override
    {
        return "Gameboard" + std::to_string(gameType);
    }
    bool ShouldShowInterstitialAd(const std::string&, int) const override { return false; }
    void ShowInterstitial() override {}
    void LoadInterstitial() override {}
    bool IsIncentivizedVideoAvailable(const std::string&) const override { return false; }
    void ShowIncentivizedAd(const std::string&, std::function<void(bool)> onComplete) override
    {
        // The callback runs before this function returns, so a caller must have its own state
        // ready before asking for the video.
        if (onComplete) onComplete(false);
    }
};

// The classic die, the five-of-a-kind theme, white theme colours.
class ClassicVanity final : public IGameplayVanity {
public:
    std::string EquippedDiceKey() const override { return ClassicDiceKey(); }
    std::string ClassicDiceKey() const override { return "VanityDice.Classic"; }
    // This is the empty optional, not a null style: it means no manifest is available, and the
    // dice keep the look they have.
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string&) const override { return std::nullopt; }
    int CurrentTheme() const override { return 1; }
    std::string ThemeColor(const std::string&) const override { return "#FFFFFF"; }
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override
    {
        // Runs within the call, since there is nothing to load.
        if (action) action();
    }
};

// Placeholder pictures (never 8 by 8, which reads as a failed load), the
// default skin on the next frame, no packed language variants, no asset
// bundles, English, white badge titles.
class PlaceholderContent final : public IGameplayContent {
public:
    SpritePtr StaticSprite(const std::string& name) const override { return PlaceholderSprite(name); }
    SpritePtr PackedSprite(const std::string&) const override { return nullptr; }
    void GetDiceSkinSprites(const std::string& key, std::function<void(std::vector<SpritePtr>)> handler) override
    {
        std::vector<SpritePtr> sprites;
        for (int i = 0; i < 12; ++i)
            sprites.push_back(PlaceholderSprite(key + (i < 6 ? ".face" : ".held") + std::to_string(i % 6 + 1)));
        Engine::World* world = Engine::World::Current();
        // Without a world there is no main-thread queue to post to, so the handler runs within the
        // call. It is not tested for being empty, so callers must pass a real one.
        if (!world) return handler(std::move(sprites));
        world->PostToMainThread([handler = std::move(handler), sprites = std::move(sprites)] { handler(sprites); });
    }
    void LoadBundleTexture(const std::string&, const std::string&, std::function<void(SpritePtr)> handler) override
    {
        // A null sprite is the answer for a texture that cannot be had, so the caller is not left
        // waiting.
        if (handler) handler(nullptr);
    }
    std::string CurrentLanguageCode() const override { return "en"; }
    std::string BadgeTitleColor(int) const override { return "#FFFFFF"; }
};

class PortraitScreen final : public IGameplayScreen {
public:
    bool IsLandscape() const override { return false; }
    bool IsLargeScreen() const override { return false; }
};

class NoMessages final : public IGameplayMessages {
public:
    int GetUnreadMessageCount(const std::string&) const override { return 0; }
    void MarkMessagesRead(const std::string&) override {}
};

template <class T, class Standin>
T& Or()
{
    // One substitute exists per port and lives until the program ends, which keeps the returned
    // reference valid.
    static Standin standin;
    if (T* registered = FindService<T>()) return *registered;
    return standin;
}

}  // namespace

BoardScreenServices BoardScreenPorts()
{
    // The result holds references chosen at this moment. A service registered afterwards is seen
    // only by calling again, so a stored copy would keep using the substitute.
    return {Or<IGameplayAds, NoAds>(), Or<IGameplayVanity, ClassicVanity>(), Or<IGameplayContent, PlaceholderContent>(),
            Or<IGameplayScreen, PortraitScreen>(), Or<IGameplayMessages, NoMessages>()};
}

SpritePtr PlaceholderSprite(const std::string& name)
{
    // Every call creates a new texture and sprite, so two requests for the same name do not share
    // one picture.
    auto texture = Engine::UI::Texture2D::Create(16, 16, name);
    return Engine::UI::Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {});
}

}  // namespace Zidavo::Client

namespace Zidavo::Client {
std::string CommoditySpriteTag(const std::string& commodityKey)
{
    // The key is inserted as it stands, without escaping, so it must not contain a double quote.
    return "<sprite name=\"" + commodityKey + "\">";
}
}  // namespace Zidavo::Client
