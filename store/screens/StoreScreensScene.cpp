#include "store/screens/StoreScreensScene.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "store/screens/PurchaseThanksViewModel.h"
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

void BoundText(Engine::World& world, Engine::GameObject& parent, const std::string& property) {
    auto& part = Part(world, parent, property);
    part.AddComponent<Engine::UI::Text>();
    part.AddComponent<KivoGUI::TextBinding>().propertyName = property;
}

template <class Screen>
Screen& BuildStorefront(Engine::World& world, Engine::GameObject& parent, const std::string& name, bool isMain,
                        const char* entryTemplate = StorefrontEntryTemplateName) {
    Engine::GameObject& root = Part(world, parent, name);
    auto& screen = root.AddComponent<Screen>();
    screen._isMainStorefront = isMain;
    for (const char* property : {"Title", "AdditionalInfo"}) BoundText(world, root, property);
    auto& listings = Part(world, root, "Listings").AddComponent<KivoGUI::CollectionBinding>();
    listings.propertyName = "Listings";
    listings.itemTemplate = entryTemplate;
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
        root.AddComponent<StorefrontEntryViewModel>();
        for (const std::string& property : StorefrontEntryTextProperties()) BoundText(world, root, property);
    });
    world.RegisterTemplate(StorefrontEntryLegacyTemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.AddComponent<StorefrontEntryLegacyViewModel>();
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
}

}  // namespace Zidavo::Client
