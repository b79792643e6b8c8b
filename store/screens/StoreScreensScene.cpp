#include "store/screens/StoreScreensScene.h"

#include <type_traits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/Graphic.h"
#include "store/screens/InsufficientInventoryViewModel.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "store/screens/StorePromotions.h"
#include "store/screens/StorefrontEntryViewModel.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/text/TextBindings.h"

namespace Zidavo::Client {

namespace {

Engine::GameObject& Part(Engine::World& world, Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject& part = world.CreateObject(name, &parent);
    part.AddComponent<Engine::UI::RectTransform>();
    return part;
}

Engine::Value NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->name = name;
    return Engine::Value::BoxShared(sprite);
}

// The card art as the scene assigns it: a sprite named after each icon.
std::map<std::string, Engine::Value> IconSprites() {
    std::map<std::string, Engine::Value> sprites;
    for (const auto* names : {&StorefrontEntryViewModel::RollIconNames(), &StorefrontEntryViewModel::DiamondIconNames(),
                              &StorefrontEntryViewModel::ScratcherIconNames()})
        for (const std::string& name : *names) sprites[name] = NamedSprite(name);
    return sprites;
}

void BoundText(Engine::World& world, Engine::GameObject& parent, const std::string& property) {
    auto& part = Part(world, parent, property);
    part.AddComponent<Engine::UI::Text>();
    part.AddComponent<KivoGUI::TextBinding>().propertyName = property;
}

// The listings: the current screens' cards in two columns, the legacy
// screens' rows in one.
template <class Screen>
void BuildListings(Engine::World& world, Engine::GameObject& root, const char* entryTemplate) {
    Engine::GameObject& part = Part(world, root, "Listings");
    if constexpr (std::is_base_of_v<StorefrontViewModel, Screen>) {
        auto& cards = part.AddComponent<StoreCardViewCollectionBinding>();
        cards.firstColumn = Engine::Ref<Engine::GameObject>(&Part(world, part, "FirstColumn"));
        cards.secondColumn = Engine::Ref<Engine::GameObject>(&Part(world, part, "SecondColumn"));
        cards.propertyName = "Listings";
        cards.itemTemplate = entryTemplate;
    } else {
        auto& rows = part.AddComponent<KivoGUI::CollectionBinding>();
        rows.propertyName = "Listings";
        rows.itemTemplate = entryTemplate;
    }
}

// The current screens' promotions and the vanity popup's overlay.
void BuildPromotions(Engine::World& world, Engine::GameObject& root, bool withMarquee) {
    if (withMarquee) {
        Engine::GameObject& marquee = Part(world, root, "Marquee");
        marquee.AddComponent<StorePromoMarqueeViewModel>();
        auto& banners = Part(world, marquee, "Banners").AddComponent<KivoGUI::CollectionBinding>();
        banners.propertyName = "StorePromos";
        banners.itemTemplate = StorePromoBannerTemplateName;
    }
    Part(world, root, "VanityInfoPopup").AddComponent<StoreOverlayPositionBinding>().propertyName = "OverlayPosition";
}

template <class Screen>
Screen& BuildStorefront(Engine::World& world, Engine::GameObject& parent, const std::string& name, bool isMain,
                        const char* entryTemplate = StorefrontEntryTemplateName) {
    Engine::GameObject& root = Part(world, parent, name);
    auto& screen = root.AddComponent<Screen>();
    screen._isMainStorefront = isMain;
    BoundText(world, root, "Title");
    BuildListings<Screen>(world, root, entryTemplate);
    // Only the current screens say what the player lacks.
    if constexpr (std::is_base_of_v<StorefrontViewModel, Screen>) {
        BoundText(world, root, "AdditionalInfo");
        BuildPromotions(world, root, isMain);
    }
    return screen;
}

}  // namespace

void StoreScreensRoot::OnCreated() {
    GetGameObject().BroadcastMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

const std::vector<std::string>& StorefrontEntryTextProperties() {
    static const std::vector<std::string> properties{
        "ListingName", "ListingNameType", "Quantity",   "OriginalQuantity", "ExtraCredits", "LocalizedPrice",
        "OriginalPrice", "SavingsText",   "BannerText", "DiscountedTextValue", "RemainingTime", "NoAdsPrefixText"};
    return properties;
}

void RegisterStorefrontEntryTemplate(Engine::World& world) {
    world.RegisterTemplate(StorefrontEntryTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        auto& entry = root.AddComponent<StorefrontEntryViewModel>();
        entry._iconSprites = IconSprites();
        entry._misteryDiceSprite = NamedSprite("MysteryVanityDice");
        for (const std::string& property : StorefrontEntryTextProperties()) BoundText(world, root, property);
    });
    world.RegisterTemplate(StorePromoBannerTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorePromoBannerViewModel>();
        BoundText(world, root, "Title");
    });
    world.RegisterTemplate(StorefrontEntryLegacyTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorefrontEntryLegacyViewModel>()._iconSprites = IconSprites();
        for (const char* property : {"InfoColumn", "LocalizedPrice", "OriginalPrice", "SavingsText"})
            BoundText(world, root, property);
    });
}

void BuildStorefrontScreens(Engine::World& world, Engine::GameObject& parent) {
    BuildStorefront<StorefrontViewModel>(world, parent, "Storefront", true);
    BuildStorefront<StorefrontPopupViewModel>(world, parent, "StorefrontPopup", false);
    Engine::GameObject& thanks = Part(world, parent, "PurchaseThanks");
    thanks.AddComponent<PurchaseThanksViewModel>();
    BoundText(world, thanks, "ItemsAddedText");
    BuildStorefront<StorefrontLegacyViewModel>(world, parent, "StorefrontLegacy", true, StorefrontEntryLegacyTemplateName);
    BuildStorefront<StorefrontPopupLegacyViewModel>(world, parent, "StorefrontPopupLegacy", false,
                                                    StorefrontEntryLegacyTemplateName);
    BuildInsufficientInventoryScreens(world, parent);
}

void BuildInsufficientInventoryScreens(Engine::World& world, Engine::GameObject& parent) {
    Engine::GameObject& current = Part(world, parent, "InsufficientInventory");
    current.AddComponent<InsufficientInventoryViewModel>();
    BoundText(world, current, "YourNeedsText");
    Engine::GameObject& legacy = Part(world, parent, "InsufficientInventoryLegacy");
    legacy.AddComponent<InsufficientInventoryLegacyViewModel>();
    for (const char* property : {"YourNeedsText", "BuyMoreText"}) BoundText(world, legacy, property);
    BuildStorefront<StorefrontLegacyViewModel>(world, legacy, "Storefront", false, StorefrontEntryLegacyTemplateName)
        ._isEmbedded = true;
}

}  // namespace Zidavo::Client
