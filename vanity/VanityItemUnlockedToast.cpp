/*
 * Turns an unlocked achievement into a toast by looking up its first reward in the vanity
 * catalogue, filling in the texts and then requesting the picture. Each service is looked up and
 * tested for null, and every early return still hands back a toast, so the caller must not read a
 * returned toast as one that will be shown. Delivery happens solely in the picture callback.
 */
#include "vanity/VanityItemUnlockedToast.h"

#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/support/LocalizedText.h"
#include "vanity/VanityItemManager.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

template <class T>
T* ToastFind() {
    return CommonServiceFactory::FindService<T>();
}

}  // namespace

std::shared_ptr<VanityItemUnlockedToast> VanityItemUnlockedToast::Make(const Duvevoze::Common::Achievement* achievement,
                                                                       const std::string& vanityDomain,
                                                                       ContentReady contentReady) {
    std::shared_ptr<VanityItemUnlockedToast> toast(new VanityItemUnlockedToast());
    // The conditional yields a temporary, which this const reference keeps alive to the end of the
    // method.
    const auto& rewards = achievement ? achievement->AchievementRewards : nullptr;
    // Only the first reward counts; further ones are ignored. A null achievement, an empty list, a
    // null first reward or a missing commodity key all end in a dismissed toast.
    if (!rewards || rewards->empty() || !rewards->front() || !rewards->front()->CommodityKey()) {
        toast->dismiss = true;
        return toast;
    }
    auto* vanity = ToastFind<VanityItemManager>();
    const auto item = vanity ? vanity->GetVanityItem(vanityDomain, *rewards->front()->CommodityKey()) : nullptr;
    // An item missing from the catalogue leaves the toast blank and undelivered, yet `dismiss`
    // stays false.
    if (!item) return toast;
    // [dc:vanity-toast-texts-first] The texts before the picture: a picture the
    // cache holds arrives at once, and the toast went out blank.
    if (vanityDomain == VanityItemManager::VanityDiceDomain)
        toast->Title = GetLocalizedString("DiceUnlockedToastTitle", "Custom Varo Unlocked!",
                                          "The toast title when custom dice are unlocked.");
    else if (vanityDomain == VanityItemManager::VanityFrameDomain)
        toast->Title = GetLocalizedString("FrameUnlockedToastTitle", "Frame Unlocked!",
                                          "The toast title when a custom frame are unlocked.");
    else
        return toast;
    toast->Name = EscapeRichText(item->CommodityName());
    toast->Description = achievement->Description().value_or("");
    const auto* dlc = ToastFind<DownloadableContentManager>();
    const auto content = dlc ? dlc->GetContentManifestItem(item->CommodityKey()) : nullptr;
    // `vanity` needs no test in this branch, since the item could only be found through it.
    if (!content) {
        // The app's empty picture of the domain; such a toast is not delivered.
        const Engine::Value packaged = vanity->GetWorld().GetResources().LoadAsset(
            vanityDomain == VanityItemManager::VanityDiceDomain ? "vanity_dice_empty" : "vanity_frame_empty");
        if (const auto texture = packaged.TryAs<TextureManager::Texture>(); texture && *texture)
            toast->PrizeTexture = Engine::Value::From(TextureManager::BuildSprite(*texture));
        return toast;
    }
    auto* textures = ToastFind<TextureManager>();
    if (!content->ThumbnailLargeUrl || !textures) return toast;
    // The callback's copy of the pointer keeps the toast alive while the picture loads. With a
    // cached picture `contentReady` can run before Make has returned, so the caller's handler must
    // not depend on the returned pointer.
    textures->GetSpriteAsync(*content->ThumbnailLargeUrl,
                             [toast, contentReady = std::move(contentReady)](std::shared_ptr<Engine::UI::Sprite> sprite) {
                                 // Without a sprite the toast is dropped silently and
                                 // `contentReady` is not called.
                                 if (!sprite) return;
                                 toast->PrizeTexture = Engine::Value::From(sprite);
                                 if (contentReady) contentReady({toast});
                             });
    return toast;
}

}  // namespace Zidavo::Client
