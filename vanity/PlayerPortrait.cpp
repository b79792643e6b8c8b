/*
 * Fetches the signed-in user's picture and frame for screens that keep the results themselves. It
 * holds no state: the default getters answer at once, while the two loads hand their sprite to the
 * caller's handler, which may run after the screen has gone and so must check for that itself.
 */
#include "vanity/PlayerPortrait.h"

#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

template <class T>
T* PortraitFind() {
    return CommonServiceFactory::FindService<T>();
}

}  // namespace

Engine::Value PlayerPortrait::DefaultPicture() {
    const auto* images = PortraitFind<StaticImages>();
    if (!images) return {};
    const auto& user = UserService::Instance().User();
    return images->GetDefaultProfilePicture(user ? static_cast<int>(user->Id) : -1);
}

bool PlayerPortrait::LoadPicture(SpriteHandler done) {
    const auto& user = UserService::Instance().User();
    auto* textures = PortraitFind<TextureManager>();
    // Each pointer is tested before the next is read through it. An empty handler is refused here
    // because calling one would throw.
    if (!done || !textures || !user || !user->UserPicture || !user->UserPicture->Large || user->UserPicture->Large->empty())
        return false;
    textures->GetSpriteAsync(*user->UserPicture->Large, [done = std::move(done)](std::shared_ptr<Engine::UI::Sprite> sprite) {
        done(sprite ? Engine::Value::From(sprite) : Engine::Value());
    });
    return true;
}

Engine::Value PlayerPortrait::DefaultFrame() {
    const auto* images = PortraitFind<StaticImages>();
    return images ? images->DefaultVanityFrameSprite() : Engine::Value();
}

void PlayerPortrait::LoadEquippedFrame(SpriteHandler done) {
    auto* vanity = PortraitFind<VanityItemManager>();
    if (!vanity || !done) return;
    vanity->GetEquippedCommodityKeyFromDomain(VanityItemManager::VanityFrameDomain, [done = std::move(done)](std::string key) {
        // The manager is looked up again instead of being captured, as it may no longer be
        // registered when the key comes; done is then not called.
        if (auto* manager = PortraitFind<VanityItemManager>()) manager->LoadVanityFrameSpriteFromCommodityKey(key, done);
    });
}

Engine::Value PlayerPortrait::LevelBadge(int level) {
    const auto* images = PortraitFind<StaticImages>();
    return images ? images->LevelBadgeImageSprite(level) : Engine::Value();
}

}  // namespace Zidavo::Client
