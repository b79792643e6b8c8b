/*
 * Builds the table of picture loads that the weekly challenge's screens call. Services makes a
 * complete table whose entries look up the client's registered services at the moment they are
 * called, and Get returns it, or a copy of the table given to Set with its empty entries filled
 * from the services. Synchronous entries return a null sprite when their service is absent, while
 * the fetch entries pass an empty result to their handler. Sprites from the texture, vanity, dice
 * and commodity services all reach the screens as engine values, so a caller needs one null test
 * for them.
 */
#include "events/weekly/WeeklyChallengePictures.h"

#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

namespace {

using Sprite = WeeklyChallengePictures::Sprite;

// The static lives inside the function, so it is built on first use and does not depend on the
// initialisation order of other source files. An empty optional means that no table is set.
std::optional<WeeklyChallengePictures>& Override() {
    static std::optional<WeeklyChallengePictures> pictures;
    return pictures;
}

// A null pointer becomes a null Value instead of a box holding a null pointer, so the screens'
// IsNull tests see a failed load as having no picture.
Sprite Boxed(std::shared_ptr<Engine::UI::Sprite> sprite) {
    return sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{};
}

// Each lambda finds its service when it runs, not when the table is built. A table taken early
// therefore still works once the services are registered, and no service pointer is kept.
WeeklyChallengePictures Services() {
    WeeklyChallengePictures services;
    services.PackedSprite = [](const std::string& key) {
        const auto* images = FindService<StaticImages>();
        return images ? images->CommodityImageSprite(std::string_view(key), false, false) : Sprite{};
    };
    services.DefaultProfilePicture = [](std::optional<int> userId) {
        const auto* images = FindService<StaticImages>();
        // A user id that is present takes the per-user branch whatever its value, including the -1
        // that PlayerId gives when nobody is signed in. The holder's general picture needs an
        // empty optional.
        if (!images) return Sprite{};
        return userId ? images->GetDefaultProfilePicture(*userId) : images->DefaultProfilePictureSprite();
    };
    services.DefaultVanityFrame = [] {
        const auto* images = FindService<StaticImages>();
        return images ? images->DefaultVanityFrameSprite() : Sprite{};
    };
    services.TemporaryProfilePicture = [] { return Boxed(DynamicImages::PlayerTempProfileSprite()); };
    services.PlayerId = [] {
        const auto* users = FindService<Duvevoze::Client::Services::UserService>();
        return users && users->User() ? static_cast<int>(users->User()->Id) : -1;
    };
    services.PlayerPictureUrl = [] {
        const auto* users = FindService<Duvevoze::Client::Services::UserService>();
        // The conditional yields a temporary, which the const reference keeps alive until the
        // lambda returns.
        const auto& user = users ? users->User() : nullptr;
        return user && user->UserPicture ? user->UserPicture->Medium.value_or("") : std::string();
    };
    services.FetchPicture = [](const std::string& url, WeeklyChallengePictures::Handler done) {
        auto* textures = FindService<TextureManager>();
        // The handler is still called when there is no service, so a caller waiting for the answer
        // is not left hanging.
        if (!textures) return done({});
        textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) { done(Boxed(std::move(sprite))); });
    };
    services.ReleasePicture = [](const Sprite& picture) {
        auto* textures = FindService<TextureManager>();
        TextureManager::Sprite sprite = Engine::UI::SpriteOf(picture);
        // A value that holds no sprite is dropped here, so the cache is not asked to release a
        // null.
        if (textures && sprite) textures->ReleaseSprite(sprite);
    };
    services.FetchFrame = [](const std::string& key, WeeklyChallengePictures::Handler done) {
        auto* vanity = FindService<VanityItemManager>();
        if (!vanity) return done({});
        vanity->LoadVanityFrameSpriteFromCommodityKey(key, std::move(done));
    };
    services.FetchEquippedFrameKey = [](std::function<void(std::string)> done) {
        auto* vanity = FindService<VanityItemManager>();
        if (!vanity) return done({});
        vanity->GetEquippedCommodityKeyFromDomain(VanityItemManager::VanityFrameDomain, std::move(done));
    };
    services.FetchDiceThumbnail = [](const std::string& key, WeeklyChallengePictures::Handler done) {
        auto* assets = FindService<CommodityAssetManager>();
        if (!assets) return done({});
        assets->StartGetDiceThumbnailSprite(key, [done = std::move(done)](CommodityAssetManager::Sprite sprite) {
            done(Boxed(std::move(sprite)));
        });
    };
    services.ContentReady = [] {
        const auto* content = FindService<DownloadableContentManager>();
        return content && content->IsContentReady();
    };
    services.FetchDiceFaces = [](const std::string& key, std::function<void(std::vector<Sprite>)> done) {
        auto* assets = FindService<CommodityAssetManager>();
        if (!assets) return done({});
        // The load runs on the asset manager, which outlives the popup that asked.
        assets->StartRoutine(assets->GetDiceSkinSprite(key, false, [done = std::move(done)](const CommodityAssetManager::Sprites& faces) {
            std::vector<Sprite> boxed;
            boxed.reserve(faces.size());
            // A null face keeps its place as a null Value, so the position in the list still tells
            // which face it is.
            for (const auto& face : faces) boxed.push_back(Boxed(face));
            done(std::move(boxed));
        }));
    };
    return services;
}

template <class F>
void Fill(F& slot, const F& fallback) {
    // Only an empty function is replaced, so a table that sets a single load keeps it and gets the
    // others from the services.
    if (!slot) slot = fallback;
}

}  // namespace

WeeklyChallengePictures WeeklyChallengePictures::Get() {
    WeeklyChallengePictures services = Services();
    if (!Override()) return services;
    // Filling works on a copy, so the table given to Set stays as sparse as it was.
    WeeklyChallengePictures pictures = *Override();
    // A load added to the struct needs a line here as well as an entry in Services, or a set table
    // without it would hand out an empty function, which throws when called.
    Fill(pictures.PackedSprite, services.PackedSprite);
    Fill(pictures.DefaultProfilePicture, services.DefaultProfilePicture);
    Fill(pictures.DefaultVanityFrame, services.DefaultVanityFrame);
    Fill(pictures.TemporaryProfilePicture, services.TemporaryProfilePicture);
    Fill(pictures.PlayerId, services.PlayerId);
    Fill(pictures.PlayerPictureUrl, services.PlayerPictureUrl);
    Fill(pictures.FetchPicture, services.FetchPicture);
    Fill(pictures.ReleasePicture, services.ReleasePicture);
    Fill(pictures.FetchFrame, services.FetchFrame);
    Fill(pictures.FetchEquippedFrameKey, services.FetchEquippedFrameKey);
    Fill(pictures.FetchDiceThumbnail, services.FetchDiceThumbnail);
    Fill(pictures.FetchDiceFaces, services.FetchDiceFaces);
    Fill(pictures.ContentReady, services.ContentReady);
    return pictures;
}

// Passing an empty optional brings the services back. Tables that Get has already returned are
// copies and do not change.
void WeeklyChallengePictures::Set(std::optional<WeeklyChallengePictures> pictures) { Override() = std::move(pictures); }

}  // namespace Zidavo::Client
