#pragma once
// What the new board's screens need of the layers above gameplay: adverts,
// the look of the dice and the board, pictures, the screen and the unread
// messages of a game. Each layer registers its implementation in the service
// registry; until then BoardScreenPorts() answers with the stand-ins below
// (nothing due, the classic die, placeholder pictures, portrait).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "engine/ui/controls/Assets.h"

namespace Duvevoze::Common {
struct EquippedVanityItems;
}

namespace Zidavo::Client {

using SpritePtr = std::shared_ptr<Engine::UI::Sprite>;

// Adverts: interstitials after a played turn, rewarded videos for a bonus roll.
class IGameplayAds {
public:
    virtual ~IGameplayAds() = default;
    // The interstitial context of a game type (its analytics name).
    virtual std::string InterstitialContextForGameType(int gameType) const = 0;
    virtual bool ShouldShowInterstitialAd(const std::string& context, int zeroIndexedTurnNumber) const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsIncentivizedVideoAvailable(const std::string& context) const = 0;
    // onComplete(watched) runs exactly once.
    virtual void ShowIncentivizedAd(const std::string& context, std::function<void(bool watched)> onComplete) = 0;
};

// The availability of adverts changed (raised by the ads layer when an advert
// starts showing or a video becomes ready or spent).
struct AdsAvailabilityChangedEvent : Duvevoze::Common::IDomainEvent {};

// The equipped vanity items, the theme and its colours.
struct DiceSkinStyle {
    std::string Name;
    bool HasOutlineImage = false;
    bool HasOutlineColor = false;
    std::string TopOutlineColor;
    std::string BottomOutlineColor;
    std::string CheckmarkColor;
    bool HasVFX = false;
    std::string VfxBundleName;
    std::string OutlineImageBundleName;
};
class IGameplayVanity {
public:
    virtual ~IGameplayVanity() = default;
    // The commodity key of the equipped dice skin; the classic die when none.
    virtual std::string EquippedDiceKey() const = 0;
    virtual std::string ClassicDiceKey() const = 0;
    // The style record of a dice skin from the commodity manifest: null when the manifest has no such
    // commodity, none at all while there is no manifest (what the dice show then stays as it was).
    virtual std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string& key) const = 0;
    // 1 is the five-of-a-kind theme.
    virtual int CurrentTheme() const = 0;
    // An HTML colour text ("#RRGGBB" or "#RRGGBBAA") of a theme colour entry; empty when missing.
    virtual std::string ThemeColor(const std::string& key) const = 0;
    // Runs `action` once the equipped vanity items of the signed-in player
    // are known (at once when they are).
    virtual void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) = 0;
    // The picture of the signed-in player's equipped frame (the shared default
    // frame when none is equipped), handed to `handler` once it is loaded; the
    // stand-in hands none, so the caller's default stays.
    virtual void LoadEquippedFrameSprite(std::function<void(SpritePtr)> handler) { (void)handler; }
    // The same for the frame among another player's equipped items.
    virtual void LoadFrameSpriteOf(const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                   std::function<void(SpritePtr)> handler)
    {
        (void)equipped;
        (void)handler;
    }
};

// Pictures: the shared sprites by name and the dice skins.
class IGameplayContent {
public:
    virtual ~IGameplayContent() = default;
    // A shared sprite by name (StaticImages); null when there is none.
    virtual SpritePtr StaticSprite(const std::string& name) const = 0;
    // A sprite packed with the app by name (the language variants of icons); null when missing.
    virtual SpritePtr PackedSprite(const std::string& name) const = 0;
    // The twelve sprites of a dice skin (faces 1-6, then held faces 1-6), on a later frame.
    virtual void GetDiceSkinSprites(const std::string& key, std::function<void(std::vector<SpritePtr>)> handler) = 0;
    // A texture of an asset bundle as a sprite of the whole texture (pivot at
    // its centre, 100 pixels per unit), answered once: null when the bundle or
    // the texture cannot be had. The bundle stays open while the sprite lives.
    virtual void LoadBundleTexture(const std::string& bundleName, const std::string& assetName,
                                   std::function<void(SpritePtr)> handler) = 0;
    virtual std::string CurrentLanguageCode() const = 0;
    // The HTML colour ("#RRGGBB", or "#RRGGBBAA" when not opaque) of a level
    // badge's title (StaticImages: bronze, silver or amethyst by level).
    virtual std::string BadgeTitleColor(int level) const = 0;
};

class IGameplayScreen {
public:
    virtual ~IGameplayScreen() = default;
    virtual bool IsLandscape() const = 0;
    virtual bool IsLargeScreen() const = 0;
};

// Unread chat of a game (the games manager's conversations).
class IGameplayMessages {
public:
    virtual ~IGameplayMessages() = default;
    virtual int GetUnreadMessageCount(const std::string& gameId) const = 0;
    virtual void MarkMessagesRead(const std::string& gameId) = 0;
};

// The registered implementation of each port, else its stand-in.
struct BoardScreenServices {
    IGameplayAds& Ads;
    IGameplayVanity& Vanity;
    IGameplayContent& Content;
    IGameplayScreen& Screen;
    IGameplayMessages& Messages;
};
BoardScreenServices BoardScreenPorts();

// A sprite made for a placeholder picture: a 16 by 16 texture named `name`.
SpritePtr PlaceholderSprite(const std::string& name);

// The name under which IGameplayContent::StaticSprite gives a player's own
// default picture (one of the shared defaults, chosen by the user id).
inline constexpr const char* DefaultProfilePicturePrefix = "DefaultProfilePictureFor";
inline std::string DefaultProfilePictureName(int userId) { return DefaultProfilePicturePrefix + std::to_string(userId); }

}  // namespace Zidavo::Client

namespace Zidavo::Client {
// The inline text sprite of a commodity (no tower, no size), as the store writes it.
std::string CommoditySpriteTag(const std::string& commodityKey);
}  // namespace Zidavo::Client
