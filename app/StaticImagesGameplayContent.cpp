/*
 * Turns names, levels and keys asked for by the gameplay layer into sprites and colours, finding
 * the services it needs at each call. Static names go through Lookup, which tries the numbered
 * families, then a table of property names, then the commodity images. Dice skins and bundle
 * textures are delivered through handlers, and a bundle texture's sprite keeps its asset loaded
 * for as long as a copy exists. Where a service is missing, the caller gets null, a default skin
 * or white.
 */
#include "app/StaticImagesGameplayContent.h"

#include <charconv>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "content/bundles/AssetBundleManager.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

namespace {

using SpriteProperty = const StaticImages::Sprite& (StaticImages::*)() const;

// Built on the first call and then shared. It stores pointers to the getters, not sprites, so a
// lookup reads what StaticImages holds at that moment. The transparent comparison allows searching
// without making a std::string.
const std::map<std::string, SpriteProperty, std::less<>>& Properties() {
    static const std::map<std::string, SpriteProperty, std::less<>> properties = [] {
        std::map<std::string, SpriteProperty, std::less<>> all;
#define DICE_NAME_SPRITE(Property, field) all.emplace(#Property, &StaticImages::Property);
#define DICE_NAME_PAIR(Property, field, ClaimedProperty, claimedField) \
    all.emplace(#Property, &StaticImages::Property);                   \
    all.emplace(#ClaimedProperty, &StaticImages::ClaimedProperty);
        DICE_STATIC_SPRITES(DICE_NAME_SPRITE)
        DICE_ACHIEVEMENT_SPRITES(DICE_NAME_PAIR)
#undef DICE_NAME_SPRITE
#undef DICE_NAME_PAIR
        return all;
    }();
    return properties;
}

// The number after `prefix` in `name`; -1 when `name` is not `prefix` and a number.
int NumberAfter(std::string_view name, std::string_view prefix) {
    // A name equal to the bare prefix is refused here, since no digits follow it.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    int number = -1;
    const char* end = name.data() + name.size();
    auto [last, error] = std::from_chars(name.data() + prefix.size(), end, number);
    // The digits must reach the end of the name: "LevelBadge12" gives 12, while "LevelBadge12x",
    // "LevelBadge-3" and a number too large for int give -1.
    return error == std::errc() && last == end && number >= 0 ? number : -1;
}

SpritePtr Slot(const StaticImages::Sprites& sprites, int index) {
    // The negative test comes first, because the cast would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
    return Engine::UI::SpriteOf(sprites[static_cast<std::size_t>(index)]);
}

// "#RRGGBB", with the alpha appended only when the colour is not opaque.
std::string StaticImagesHtmlColor(const Engine::Color& color) {
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, written as
    // "80".
    const auto channel = [](float value) {
        const float clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
        return static_cast<unsigned>(clamped * 255.0f + 0.5f);
    };
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    const auto add = [&](unsigned byte) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    };
    add(channel(color.r));
    add(channel(color.g));
    add(channel(color.b));
    // Compares the rounded byte, so an alpha of 0.999 counts as opaque and is left out.
    if (channel(color.a) != 255) add(channel(color.a));
    return text;
}

SpritePtr Lookup(const StaticImages& images, const std::string& name) {
    // The held faces first: their name begins with the plain faces' one.
    if (int face = NumberAfter(name, "DefaultDiceSkinSpriteHeld"); face >= 1)
        return face <= 6 ? Slot(images.DefaultDiceSkinSprite(), 6 + face - 1) : nullptr;
    // The skin's list holds the six plain faces at 0 to 5 and the held ones at 6 to 11: face 3 is
    // slot 2, held face 3 is slot 8. A face above 6 gives null at once, while 0 fails the
    // condition and goes on to the later tests.
    if (int face = NumberAfter(name, "DefaultDiceSkinSprite"); face >= 1)
        return face <= 6 ? Slot(images.DefaultDiceSkinSprite(), face - 1) : nullptr;
    // Categories count from 0 and are the slot itself, unlike the faces.
    if (int category = NumberAfter(name, "GameBoardsCellIcons_"); category >= 0)
        return Slot(images.GameBoardsCellIcons(), category);
    if (int level = NumberAfter(name, "LevelBadge"); level >= 0)
        return Engine::UI::SpriteOf(images.LevelBadgeImageSprite(level));
    if (name == "DefaultProfilePicture") return Engine::UI::SpriteOf(images.DefaultProfilePictureSprite());
    // A player's own default picture: "DefaultProfilePictureFor<user id>" (the id may be negative).
    if (constexpr std::string_view pictureFor = DefaultProfilePicturePrefix;
        name.size() > pictureFor.size() && name.compare(0, pictureFor.size(), pictureFor) == 0) {
        // Parsed here and not with NumberAfter, which refuses negative numbers. An id with other
        // characters after it gives null.
        int userId = 0;
        const char* end = name.data() + name.size();
        const auto [last, error] = std::from_chars(name.data() + pictureFor.size(), end, userId);
        return error == std::errc() && last == end ? Engine::UI::SpriteOf(images.GetDefaultProfilePicture(userId)) : nullptr;
    }
    const auto& properties = Properties();
    auto found = properties.find(name);
    // Callers may leave out the ending: a property called FooSprite is found as "FooSprite" and as
    // "Foo".
    if (found == properties.end()) found = properties.find(name + "Sprite");
    if (found != properties.end()) return Engine::UI::SpriteOf((images.*found->second)());
    // Any name not recognised so far is taken for a commodity's.
    return Engine::UI::SpriteOf(images.CommodityImageSprite(std::string_view(name), false, false));
}

// A sprite of a whole bundle texture that holds its asset: the bundle is let
// go when the last copy of the sprite goes (the texture dies with the bundle).
struct BundleTextureHold {
    Engine::UI::Sprite sprite;
    std::shared_ptr<TextureAsset> asset;
    // May be empty by the time the hold is destroyed, so the destructor tests it before the
    // release.
    Engine::Ref<IAssetBundleManager> bundles;
    BundleTextureHold(std::shared_ptr<TextureAsset> loaded, Engine::Ref<IAssetBundleManager> owner)
        : asset(std::move(loaded)), bundles(std::move(owner)) {}
    // A copy would release the same asset a second time.
    BundleTextureHold(const BundleTextureHold&) = delete;
    BundleTextureHold& operator=(const BundleTextureHold&) = delete;
    ~BundleTextureHold() {
        if (bundles) bundles->ReleaseLoadedAsset(asset);
    }
};

SpritePtr WholeTextureSprite(std::shared_ptr<TextureAsset> asset, Engine::Ref<IAssetBundleManager> bundles) {
    // Fetched before the asset is moved into the hold on the next line.
    const std::shared_ptr<Engine::UI::Texture2D> texture = asset->Texture();
    auto hold = std::make_shared<BundleTextureHold>(std::move(asset), std::move(bundles));
    hold->sprite = *Engine::UI::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)}, {0.5f, 0.5f}, 100, {});
    hold->sprite.name = texture->name;
    // The returned pointer shows the sprite but counts references on the whole hold, so the asset
    // is released with the last copy.
    return SpritePtr(hold, &hold->sprite);
}

}  // namespace

SpritePtr StaticImagesGameplayContent::StaticSprite(const std::string& name) const {
    const auto* images = FindService<StaticImages>();
    return images ? Lookup(*images, name) : nullptr;
}

SpritePtr StaticImagesGameplayContent::PackedSprite(const std::string&) const { return nullptr; }

void StaticImagesGameplayContent::GetDiceSkinSprites(const std::string& key,
                                                     std::function<void(std::vector<SpritePtr>)> handler) {
    // Answered once: by the load, or by the default skin when no load could start.
    struct Answer {
        std::function<void(std::vector<SpritePtr>)> handler;
        bool given = false;
        void operator()(std::vector<SpritePtr> sprites) {
            if (given) return;
            // Set before the handler runs, so a call made from inside the handler is ignored too.
            given = true;
            handler(std::move(sprites));
        }
    };
    // Shared, because the load may answer after this function has returned.
    auto answer = std::make_shared<Answer>(Answer{std::move(handler)});
    if (auto* assets = FindService<CommodityAssetManager>()) {
        // An application routine: the skin arrives even if the board is hidden meanwhile.
        const auto started = KivoGUI::KivoApplication::StartApplicationRoutine(assets->GetDiceSkinSprite(
            key, false, [answer](const CommodityAssetManager::Sprites& sprites) { (*answer)(sprites); }));
        // A load that finished at once may have answered already, whatever the start returned; the
        // default skin must not follow it.
        if (started || answer->given) return;
    }
    // Without the asset manager (or its host) the default skin, on a later frame as a load would come.
    std::vector<SpritePtr> defaults;
    if (const auto* images = FindService<StaticImages>())
        for (const auto& value : images->DefaultDiceSkinSprite()) defaults.push_back(Engine::UI::SpriteOf(value));
    Engine::World* world = Engine::World::Current();
    // With no world there is no later frame to wait for, so the handler runs inside this call.
    if (!world) return (*answer)(std::move(defaults));
    world->PostToMainThread([answer, defaults = std::move(defaults)] { (*answer)(defaults); });
}

void StaticImagesGameplayContent::LoadBundleTexture(const std::string& bundleName, const std::string& assetName,
                                                   std::function<void(SpritePtr)> handler) {
    auto* bundles = FindService<IAssetBundleManager>();
    if (!bundles) return handler(nullptr);
    bundles->LoadAsset<TextureAsset>(
        bundleName, assetName,
        [owner = Engine::Ref<IAssetBundleManager>(bundles), handler = std::move(handler)](std::shared_ptr<TextureAsset> asset) {
            if (!asset) return handler(nullptr);
            // The asset was loaded but cannot be shown. No hold will exist to release it, so it is
            // released here, provided the manager is still there.
            if (!asset->Texture() || asset->IsDestroyed()) {
                if (owner) owner->ReleaseLoadedAsset(asset);
                return handler(nullptr);
            }
            // From here on the sprite owns the asset, and the handler's copies decide how long it
            // stays loaded.
            handler(WholeTextureSprite(std::move(asset), owner));
        });
}

std::string StaticImagesGameplayContent::BadgeTitleColor(int level) const {
    const auto* images = FindService<StaticImages>();
    // White stands in while the images are not available, so the caller gets a usable colour text
    // in either case.
    return images ? StaticImagesHtmlColor(images->GetBadgeTitleColorForLevel(level)) : std::string("#FFFFFF");
}

std::string StaticImagesGameplayContent::CurrentLanguageCode() const {
    return Modules::Localization::LocalizationManager::CurrentLanguageCode();
}

}  // namespace Zidavo::Client
