/*
 * Fetches the images that belong to a commodity key and hands them to a callback. The list
 * requests are routines that check the content manifest, let LoadFiles start one request per file,
 * and wait until a shared Loading record has counted an answer for each. A file that fails still
 * counts and leaves an empty place, so callers must expect null images within a list. Dice-skin
 * requests take turns through a shared flag, while the thumbnail calls skip the routines and load
 * a single URL with a fallback.
 */
#include "content/commodity/CommodityAssetManager.h"

#include "content/ContentSupport.h"
#include "content/commodity/CommunityEventContentStrings.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

// The places of one request, filled as the answers come.
struct CommodityAssetManager::Loading {
    // Place i belongs to file i of the request. Both lists are sized in advance, but a request
    // fills only one of them; the other stays full of nulls.
    std::vector<Sprite> Sprites;
    std::vector<Texture> Textures;
    std::size_t Done = 0;
    std::size_t Count = 0;
    // Counts answers, not successes. With twelve files, ten images and two failures finish the
    // request, and a request for no files is finished at once.
    bool Finished() const { return Done >= Count; }
};

namespace {

std::vector<std::string> Names(auto const& list) { return std::vector<std::string>(list.begin(), list.end()); }

// Frees the dice-skin turn when a request ends, also when its routine is stopped.
struct TurnGuard {
    // Shared ownership lets the guard clear the flag even if it outlives the manager.
    std::shared_ptr<bool> Flag;
    ~TurnGuard() { *Flag = false; }
};

}  // namespace

void CommodityAssetManager::Describe(Engine::ClassBuilder<CommodityAssetManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

// The order is relied on: six unselected faces, then six selected ones, each from 1 to 6.
// GetCommunityDice takes the first half by position, and callbacks receive the images in this
// order.
const std::vector<std::string>& CommodityAssetManager::DiceSkinFiles() {
    static const std::vector<std::string> files = {
        "die_unselected_1.png", "die_unselected_2.png", "die_unselected_3.png",
        "die_unselected_4.png", "die_unselected_5.png", "die_unselected_6.png",
        "die_selected_1.png",   "die_selected_2.png",   "die_selected_3.png",
        "die_selected_4.png",   "die_selected_5.png",   "die_selected_6.png",
    };
    return files;
}

void CommodityAssetManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<CommodityAssetManager>(*this);
}

// Looks both services up early; if one isn't registered yet, the getters try again at each later
// call.
void CommodityAssetManager::OnFirstFrame() {
    Component::OnFirstFrame();
    Content();
    Images();
}

void CommodityAssetManager::OnTeardown() {
    CommonServiceFactory::Unregister<CommodityAssetManager>(*this);
    Component::OnTeardown();
}

// Can return null, so callers test the result. The lookup is repeated as long as the reference is
// empty.
DownloadableContentManager* CommodityAssetManager::Content() {
    if (!_dlcManager && CommonServiceFactory::ServiceExists<DownloadableContentManager>())
        _dlcManager = Engine::Ref<DownloadableContentManager>(&CommonServiceFactory::GetService<DownloadableContentManager>());
    return _dlcManager.Get();
}

TextureManager* CommodityAssetManager::Images() {
    if (!_textureManager && CommonServiceFactory::ServiceExists<TextureManager>())
        _textureManager = Engine::Ref<TextureManager>(&CommonServiceFactory::GetService<TextureManager>());
    return _textureManager.Get();
}

CommodityAssetManager::Sprite CommodityAssetManager::FromValue(const Engine::Value& value) {
    return Engine::UI::SpriteOf(value);
}

// Returns at once, usually before the images are there; the caller waits on Finished. The answers
// share ownership of the record, so one that comes after the waiting routine was stopped still has
// a valid place to write to.
std::shared_ptr<CommodityAssetManager::Loading> CommodityAssetManager::LoadFiles(const std::string& itemName,
                                                                                 const std::vector<std::string>& files,
                                                                                 bool asReadableTextures) {
    auto loading = std::make_shared<Loading>();
    loading->Count = files.size();
    loading->Sprites.resize(files.size());
    loading->Textures.resize(files.size());
    auto* content = Content();
    auto item = content ? content->GetContentManifestItem(itemName) : nullptr;
    for (std::size_t place = 0; place < files.size(); ++place) {
        // An unknown item, or no content manager, counts every place as done, so the wait ends
        // with a list of nulls.
        if (!item) {
            ++loading->Done;
            continue;
        }
        content->GetContentFilename(
            item, files[place],
            [self = Engine::Ref<CommodityAssetManager>(this), loading, place,
             asReadableTextures](std::optional<std::string> path) {
                // The manager may have gone by the time the path arrives. Like a missing path,
                // that ends this place without an image.
                auto* images = self ? self->Images() : nullptr;
                if (!path || path->empty() || !images) {
                    if (asReadableTextures) ContentSupport::Warning("Failed to find community event currency image ");
                    // Every branch must raise `Done` exactly once: a missed one would leave the
                    // caller waiting forever, a double one would end the wait before other images
                    // are in.
                    ++loading->Done;
                    return;
                }
                const std::string url = "file://" + *path;
                if (asReadableTextures) {
                    // A null texture is logged, then stored and counted like any other answer.
                    images->GetTextureAsync(url, [loading, place, url](Texture texture) {
                        if (!texture) ContentSupport::Warning("Failed to build texture for event currency from " + url);
                        loading->Textures[place] = std::move(texture);
                        ++loading->Done;
                    }, true);
                } else {
                    images->GetSpriteAsync(url, [loading, place](Sprite sprite) {
                        // Writing by place keeps the order of the files, whatever order the
                        // answers come in: the fourth may arrive first and still lands in place 3.
                        // The image is stored before it is counted, so Finished never reports a
                        // place that is still to be written.
                        loading->Sprites[place] = std::move(sprite);
                        ++loading->Done;
                    });
                }
            });
    }
    return loading;
}

// The strings and the callback are taken by value because the routine keeps using them after the
// caller has returned.
Engine::Routine CommodityAssetManager::GetDiceSkinSprite(std::string skinKey, bool isOpponent,
                                                         std::function<void(const Sprites&)> callback) {
    (void)isOpponent;
    // The wait holds its own copy of the shared flag, so testing it doesn't touch the manager.
    auto flag = _isGettingDiceSkinSprite;
    auto turn = Engine::WaitWhile([flag] { return *flag; });
    co_await turn;
    *flag = true;
    // Set up right after the flag is taken, so the default path below gives the turn back as well.
    // The callback runs while the turn is still held; a dice-skin request started from it waits
    // for this one to end.
    TurnGuard guard{flag};
    auto* content = Content();
    // The classic key goes to the built-in sprites without asking the manifest, and so does any
    // key the manifest doesn't have.
    if (skinKey == ClassicVanityDiceCommodityKey || !content || !content->HasContentManifestItem(skinKey)) {
        Sprites defaults;
        if (CommonServiceFactory::ServiceExists<StaticImages>())
            for (const auto& value : CommonServiceFactory::GetService<StaticImages>().DefaultDiceSkinSprite())
                defaults.push_back(FromValue(value));
        // Without StaticImages the list is empty, but the callback is still called.
        if (callback) callback(defaults);
        co_return;
    }
    auto loading = LoadFiles(skinKey, DiceSkinFiles(), false);
    auto all = Engine::WaitUntil([loading] { return loading->Finished(); });
    co_await all;
    if (callback) callback(loading->Sprites);
}

// Takes no turn and doesn't wait for the content to be ready, unlike the two community event
// requests below; the manifest is asked once, as it stands.
Engine::Routine CommodityAssetManager::GetCommunityDice(std::string diceKey,
                                                        std::function<void(std::optional<Sprites>)> callback) {
    auto* content = Content();
    if (!content || !content->HasContentManifestItem(diceKey)) {
        // Answered, with nothing: a caller waiting for its dice must not wait
        // forever. [dc:community-dice-answered]
        if (callback) callback(std::nullopt);
        co_return;
    }
    const auto& all = DiceSkinFiles();
    // Only the unselected faces are loaded, so the callback gets six places rather than twelve.
    auto loading = LoadFiles(diceKey, std::vector<std::string>(all.begin(), all.begin() + 6), false);
    auto done = Engine::WaitUntil([loading] { return loading->Finished(); });
    co_await done;
    if (callback) callback(loading->Sprites);
}

Engine::Routine CommodityAssetManager::GetCommunityImages(std::string eventKey,
                                                          std::function<void(std::optional<Sprites>)> callback) {
    // A missing content manager counts as not ready, so the request also waits for one to be
    // registered.
    auto ready = Engine::WaitUntil([self = Engine::Ref<CommodityAssetManager>(this)] {
        auto* content = self ? self->Content() : nullptr;
        return content && content->IsContentReady();
    });
    co_await ready;
    const std::string name = CommunityEventPrefix + eventKey;
    // Content() is used without a null test because the wait has just ended on seeing a ready
    // manager.
    if (!Content()->HasContentManifestItem(name)) {
        if (callback) callback(std::nullopt);
        co_return;
    }
    auto loading = LoadFiles(name, Names(CommunityEventContentStrings::ImageStrings), false);
    auto done = Engine::WaitUntil([loading] { return loading->Finished(); });
    co_await done;
    // An empty optional means the event has no manifest item. A filled one has a place for each
    // name in ImageStrings, some of them possibly null.
    if (callback) callback(loading->Sprites);
}

Engine::Routine CommodityAssetManager::GetCommunityEventCurrency(std::string currencyKey,
                                                                 std::function<void(std::optional<Textures>)> callback) {
    auto ready = Engine::WaitUntil([self = Engine::Ref<CommodityAssetManager>(this)] {
        auto* content = self ? self->Content() : nullptr;
        return content && content->IsContentReady();
    });
    co_await ready;
    const std::string name = InlineIconsPrefix + currencyKey;
    if (!Content()->HasContentManifestItem(name)) {
        if (callback) callback(std::nullopt);
        co_return;
    }
    // The last argument selects textures instead of sprites, so the answers land in `Textures`,
    // the list passed on below, and failures are logged.
    auto loading = LoadFiles(name, Names(CommunityEventContentStrings::CurrencyImageStrings), true);
    auto done = Engine::WaitUntil([loading] { return loading->Finished(); });
    co_await done;
    if (callback) callback(loading->Textures);
}

// The callback may run before this function returns, when the item or the texture manager is
// missing, or later, when the image has been answered. Callers must cope with both.
void CommodityAssetManager::GetVanityItemThumbnailSprite(const std::string& key, Sprite defaultSprite,
                                                         std::function<void(Sprite)> callback) {
    auto* content = Content();
    auto item = content && content->HasContentManifestItem(key) ? content->GetContentManifestItem(key) : nullptr;
    auto* images = Images();
    if (!item || !images) {
        if (callback) callback(defaultSprite);
        return;
    }
    // An item without a large thumbnail asks for an empty URL, and a null sprite in the answer is
    // replaced by the default. The captures are copies because the answer may come after this call
    // has returned.
    images->GetSpriteAsync(item->ThumbnailLargeUrl.value_or(""), [defaultSprite, callback](Sprite sprite) {
        if (callback) callback(sprite ? sprite : defaultSprite);
    });
}

void CommodityAssetManager::StartGetDiceThumbnailSprite(const std::string& key, std::function<void(Sprite)> callback) {
    // Stays null when StaticImages isn't registered, in which case the callback can receive a null
    // sprite.
    Sprite fallback;
    if (CommonServiceFactory::ServiceExists<StaticImages>())
        fallback = FromValue(CommonServiceFactory::GetService<StaticImages>().DefaultDieSprite());
    GetVanityItemThumbnailSprite(key, fallback, std::move(callback));
}

// Differs from the dice version only in its fallback; the key goes through the same manifest
// lookup.
void CommodityAssetManager::StartGetVanityFrameThumbnailSprite(const std::string& key,
                                                               std::function<void(Sprite)> callback) {
    Sprite fallback;
    if (CommonServiceFactory::ServiceExists<StaticImages>())
        fallback = FromValue(CommonServiceFactory::GetService<StaticImages>().DefaultVanityFrameSprite());
    GetVanityItemThumbnailSprite(key, fallback, std::move(callback));
}

}  // namespace Zidavo::Client
