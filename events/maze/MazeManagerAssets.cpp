// The maze service's art: the three holders loaded from their packages (each
// load paired with a release), the reward sprites and the maze coin picture.
#include "events/maze/MazeManager.h"

#include <map>

#include "competition/CompetitionSupport.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/images/StaticImages.h"
#include "engine/BoxedLists.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityDefinitions.h"
#include "store/economy/CommoditySpritesheetBuilder.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Common::LogLevel;

namespace {

// Loads each art holder through one shared template path, so users of the same package asset share
// one instantiated object that is destroyed when its last hold is let go. A load takes a hold on
// the holder and keeps one load of the asset; the matching release gives both back, so the two
// calls have to stay paired. Vanity sprites arrive through callbacks and are cached by commodity
// key, while rewards with a fixed picture are answered at once from the image service or from the
// holder passed in. The coin picture goes into the commodity sprite sheet, and a flag then marks
// it as loaded.
constexpr const char* MazeAssetsLoadFailure =
    "Failed to load maze assets from DLC asset bundle - this will prevent the user from advancing into some views, etc.";

// The holder of each loaded template, shared by all its users while one holds it.
template <class Holder>
std::map<const BundleAsset*, Engine::Ref<Holder>>& MazeHoldersOf() {
    // Keyed by the asset's address. The map does not keep the asset alive, which is why a lookup
    // also compares the holder's own LoadedAsset with the asset just loaded.
    static std::map<const BundleAsset*, Engine::Ref<Holder>> holders;
    return holders;
}

template <class Holder>
void LoadMazeHolder(std::function<void(Engine::Ref<Holder>)> handler, bool warnOnFailure) {
    // Copies the handler instead of referring to it, because the bundle callback may run after
    // this function has returned.
    const auto fail = [handler, warnOnFailure] {
        if (warnOnFailure) Competition::Log(LogLevel::Warn, "MazeManager", MazeAssetsLoadFailure);
        // The caller is answered all the same, so nothing waits for ever. [dc:maze-failed-holder-answers]
        if (handler) handler(Engine::Ref<Holder>());
    };
    auto* bundles = FindService<IAssetBundleManager>();
    if (!bundles) return fail();
    // Each call loads the asset again even when a holder already exists. That gives each caller
    // its own load to hand back in ReleaseMazeHolder.
    bundles->LoadAsset<TemplateAsset>(Holder::BundleName, Holder::AssetName, [handler, fail](std::shared_ptr<TemplateAsset> asset) {
        if (!asset) return fail();
        auto& holders = MazeHoldersOf<Holder>();
        Engine::Ref<Holder> holder;
        // An entry counts only if its component still exists and was made from this very asset;
        // otherwise a new holder is instantiated and replaces the entry.
        if (const auto found = holders.find(asset.get()); found != holders.end() && found->second &&
                                                            found->second->LoadedAsset() == asset)
            holder = found->second;
        if (!holder) {
            Engine::World* world = Engine::World::Current();
            Engine::GameObject* object = world ? asset->Instantiate(*world, nullptr) : nullptr;
            Holder* component = object ? object->GetComponent<Holder>() : nullptr;
            // The asset did load here, so it has to be handed back before failing, along with an
            // object that lacks the expected component.
            if (!component) {
                if (object) object->Destroy();
                if (auto* manager = FindService<IAssetBundleManager>()) manager->ReleaseLoadedAsset(asset);
                return fail();
            }
            component->SetLoadedAsset(asset);
            holder = Engine::Ref<Holder>(component);
            holders[asset.get()] = holder;
        }
        // Taken for new and shared holders alike, before the handler runs, so a handler that
        // releases at once still finds its own hold. Two loads of one asset give one object with
        // two holds.
        holder->Hold();
        if (handler) handler(holder);
    });
}

template <class Holder>
void ReleaseMazeHolder(Engine::Ref<Holder>& holder) {
    // An empty reference, such as the one a failed load delivers, has nothing to give back, so
    // callers may release without checking first.
    if (!holder) {
        holder.Reset();
        return;
    }
    // Copied out before the object is destroyed, since both the map key and the bundle release
    // below still need the asset.
    const std::shared_ptr<BundleAsset> asset = holder->LoadedAsset();
    if (holder->LetGo()) {
        MazeHoldersOf<Holder>().erase(asset.get());
        holder->GetGameObject().Destroy();
    }
    // Runs on each release, not just the last, to match the load made by each caller.
    if (auto* bundles = FindService<IAssetBundleManager>(); bundles && asset) bundles->ReleaseLoadedAsset(asset);
    holder.Reset();
}

}  // namespace

// Returns a reference to one shared colour, opaque white until GetMazeAssets first delivers a
// holder. The value outlives the holder it was copied from.
Engine::Color& MazeDefaultBasicPopupExtraCoinsColor() {
    static Engine::Color color{1, 1, 1, 1};
    return color;
}

void MazeManager::GetMazeAssets(std::function<void(Engine::Ref<MazeAssetsManager>)> handler) {
    LoadMazeHolder<MazeAssetsManager>(
        [handler = std::move(handler)](Engine::Ref<MazeAssetsManager> holder) {
            // Copied before the handler is called, so the handler already sees the loaded colour.
            if (holder) MazeDefaultBasicPopupExtraCoinsColor() = holder->BasicPopupExtraCoinsColor();
            if (handler) handler(holder);
        },
        /*warnOnFailure=*/true);
}

void MazeManager::GetMazePervasiveAssets(std::function<void(Engine::Ref<MazePervasiveAssetsManager>)> handler) {
    LoadMazeHolder<MazePervasiveAssetsManager>(std::move(handler), /*warnOnFailure=*/false);
}

void MazeManager::GetMazeStoreAssets(std::function<void(Engine::Ref<MazeStoreAssetsManager>)> handler) {
    LoadMazeHolder<MazeStoreAssetsManager>(std::move(handler), /*warnOnFailure=*/false);
}

void MazeManager::ReleaseMazeAssets(Engine::Ref<MazeAssetsManager>& holder) { ReleaseMazeHolder(holder); }
void MazeManager::ReleaseMazePervasiveAssets(Engine::Ref<MazePervasiveAssetsManager>& holder) { ReleaseMazeHolder(holder); }
void MazeManager::ReleaseMazeStoreAssets(Engine::Ref<MazeStoreAssetsManager>& holder) { ReleaseMazeHolder(holder); }

// ---- reward sprites ----

namespace {

MazeManager::Sprites MazeSpritesOf(const std::vector<std::shared_ptr<Engine::UI::Sprite>>& sprites) {
    return Engine::BoxEach(sprites);
}

// A vanity frame's sprite or a die's face sprites, once each; nothing for another key.
void MazeLoadVanitySprites(const std::string& key, std::function<void(const MazeManager::Sprites&)> done) {
    // A frame is delivered as a list of one sprite, a die as one sprite per face. For other keys,
    // or when the service is absent, `done` is not called.
    if (CommodityDefinitions::IsVanityFrame(key)) {
        if (auto* vanity = FindService<VanityItemManager>())
            vanity->LoadVanityFrameSpriteFromCommodityKey(key, [done](Engine::Value sprite) { done({sprite}); });
        return;
    }
    if (CommodityDefinitions::IsVanityDie(key))
        if (auto* assets = FindService<CommodityAssetManager>())
            assets->StartRoutine(assets->GetDiceSkinSprite(key, /*isOpponent=*/false,
                                                           [done](const CommodityAssetManager::Sprites& faces) {
                                                               done(MazeSpritesOf(faces));
                                                           }));
}

}  // namespace

void MazeManager::FillRewardSpriteCache() {
    // Emptied first so that sprites of an earlier maze's rewards do not linger. The loads below
    // may finish later, so an entry can be missing for a while.
    _rewardSprites.clear();
    if (!_mazeEventDto || !_mazeEventDto->RewardProgress) return;
    const Engine::Ref<MazeManager> self(this);
    for (const auto& [id, progress] : *_mazeEventDto->RewardProgress) {
        // A null progress, a null reward and an absent key all become the empty string, which is
        // logged and skipped without stopping the other rewards.
        const std::string key = progress && progress->Reward ? progress->Reward->CommodityKey().value_or("") : "";
        if (key.empty()) {
            Competition::Log(LogLevel::Warn, "MazeManager",
                             "Maze feature cannot start properly : no commodity key was found to load reward sprites.");
            continue;
        }
        MazeLoadVanitySprites(key, [self, key](const Sprites& sprites) {
            if (self) self->_rewardSprites[key] = sprites;
        });
    }
}

void MazeManager::RetrieveMazeRewardSprites(const MazeAssetsManager* mazeAssets, const std::string& key,
                                            std::function<void(const Sprites&)> callback) {
    if (!callback) return;
    // A shard shares its item's picture, so from here on the lookup and the cache use the item's
    // key.
    const std::string regular = IsShardKey(key) ? GetRegularVanityKeyFromShardKey(key) : key;
    auto* images = FindService<StaticImages>();
    // Holds the callback by reference, which is fine because it runs only before this method
    // returns. If the source of a picture is absent, the callback still gets a list with one empty
    // value.
    const auto one = [&callback](const Engine::Value& sprite) { callback(Sprites{sprite}); };
    if (regular == "ZizizevEdud") return one(images ? images->DiamondsImageSprite() : Engine::Value());
    if (regular == "BonusRoll") return one(images ? images->BonusRollsImageSprite() : Engine::Value());
    if (regular == "Stars") return one(images ? images->XPBannerSprite() : Engine::Value());
    if (IsScratcherCommodityKey(regular)) return one(mazeAssets ? mazeAssets->ScratcherSprite() : Engine::Value());
    if (regular.find("PrizeBox.") != std::string::npos) return one(mazeAssets ? mazeAssets->PrizeBoxSprite() : Engine::Value());
    if (regular == MazeCurrencyKey) return one(mazeAssets ? mazeAssets->MazeCurrencyIcon() : Engine::Value());
    // A cached empty list ends the request without calling back, in line with a key that has no
    // sprites.
    if (const auto cached = _rewardSprites.find(regular); cached != _rewardSprites.end()) {
        if (!cached->second.empty()) callback(cached->second);
        return;
    }
    const Engine::Ref<MazeManager> self(this);
    // The callback is copied and gets the sprites even if the service is gone by then. An entry
    // cached in the meantime is kept. `mazeAssets` is not captured, so the caller may release its
    // holder once this method returns.
    MazeLoadVanitySprites(regular, [self, regular, callback](const Sprites& sprites) {
        if (self && !self->_rewardSprites.contains(regular)) self->_rewardSprites[regular] = sprites;
        callback(sprites);
    });
}

void MazeManager::LoadMazeCurrency() {
    auto* assets = FindService<CommodityAssetManager>();
    if (!assets) return;
    const Engine::Ref<MazeManager> self(this);
    assets->StartRoutine(assets->GetCommunityEventCurrency(MazeCurrencyKey, [self](std::optional<CommodityAssetManager::Textures> textures) {
        // Without textures the flag stays as it was; otherwise the last texture of the list is
        // registered under the currency key.
        if (!textures || textures->empty()) return;
        if (auto* sheet = FindService<CommoditySpritesheetBuilder>()) sheet->AddSprite(textures->back(), MazeCurrencyKey);
        if (self) self->_isMazeCurrencyLoaded = true;
    }));
}

}  // namespace Zidavo::Client
