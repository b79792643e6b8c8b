/*
 * Shows one featured die and leads from it to the item overlay. SetData unboxes the die for
 * SetDie, which looks up the achievement that goes with it and asks for a picture that may arrive
 * later. Name, UnlockCondition and EndTimer are worked out on demand from the die and that
 * achievement, so they need no refresh of their own. ViewDice pushes the dice menu and starts a
 * delayed routine that puts the overlay on top. Services are looked up at the time of use, and a
 * step whose service is absent is skipped.
 */
#include "vanity/collection/FeaturedDiceCellViewModel.h"

#include "content/commodity/CommodityAssetManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/ServerClock.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/StorefrontVanityDie.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/VanityPorts.h"
#include "vanity/collection/VanityCollectionViewModel.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

template <class T>
T* Service() {
    return CommonServiceFactory::FindService<T>();
}

// Gives the localized text, else the English default, else none. A caller that passes no default
// has to handle none.
std::optional<std::string> Localized(const char* key, const char* english, const char* comment) {
    // A text asked for without a default or a comment passes none (not a null text).
    using Text = Modules::Localization::LocalizationManager::Text;
    const std::string* text = Modules::Localization::LocalizationManager::GetString(
        key, english ? Text(english) : std::nullopt, comment ? Text(comment) : std::nullopt);
    if (text) return *text;
    if (english) return std::string(english);
    return std::nullopt;
}

// One loader shared by all cells, created on first use. While it is empty, LoadThumbnail goes to
// the asset manager.
FeaturedDiceCellViewModel::ThumbnailLoader& LoaderPort() {
    static FeaturedDiceCellViewModel::ThumbnailLoader loader;
    return loader;
}

void LoadThumbnail(const std::string& key, std::function<void(Engine::Value)> done) {
    if (LoaderPort()) return LoaderPort()(key, std::move(done));
    auto* assets = Service<CommodityAssetManager>();
    if (!assets) return;
    assets->StartGetDiceThumbnailSprite(key, [done = std::move(done)](CommodityAssetManager::Sprite sprite) {
        done(Engine::Value::BoxShared(std::move(sprite)));
    });
}

}  // namespace

void FeaturedDiceCellViewModel::SetThumbnailLoader(ThumbnailLoader loader) { LoaderPort() = std::move(loader); }

void FeaturedDiceCellViewModel::Describe(Engine::ClassBuilder<FeaturedDiceCellViewModel>& c) {
    using V = FeaturedDiceCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Image", &V::Image)
        .Property("Name", [](const V& v) { return v.Name().value_or(""); })
        .Property("UnlockCondition", [](const V& v) { return v.UnlockCondition().value_or(""); })
        .Property("EndTimer", [](const V& v) { return v.EndTimer().value_or(""); })
        .Method("ViewDice", &V::ViewDice);
}

void FeaturedDiceCellViewModel::SetData(const Engine::Value& data) {
    const auto boxed = data.TryAs<std::shared_ptr<VanityItem>>();
    SetDie(boxed ? *boxed : nullptr);
}

void FeaturedDiceCellViewModel::SetDie(std::shared_ptr<VanityItem> die) {
    _featuredDice = std::move(die);
    // Cleared before the lookup, so that a die without an achievement does not keep the previous
    // die's condition and end time.
    _relatedData = nullptr;
    if (!_featuredDice) return;
    if (auto* vanity = Service<VanityItemManager>()) _relatedData = vanity->GetAchievementForCommodityKey(_featuredDice->CommodityKey());
    const std::string key = _featuredDice->CommodityKey();
    LoadThumbnail(key, [self = Engine::Ref<FeaturedDiceCellViewModel>(this), key](Engine::Value sprite) {
        // An answer for a die no longer shown is dropped. [dc:featured-late-picture]
        if (!self || !self->_featuredDice || self->_featuredDice->CommodityKey() != key) return;
        self->_diceIcon = std::move(sprite);
        self->RaisePropertyChanged("Image", self->_diceIcon);
    });
}

std::optional<std::string> FeaturedDiceCellViewModel::Name() const {
    if (!_featuredDice) return std::nullopt;
    return EscapeRichText(_featuredDice->CommodityName());
}

std::optional<std::string> FeaturedDiceCellViewModel::UnlockCondition() const {
    if (!_featuredDice || !_relatedData) return std::nullopt;
    std::optional<std::string> text = _relatedData->Description();
    // For a store die the purchase text takes the place of the achievement's description. The
    // default text below is used just when there is still none.
    if (dynamic_cast<const StorefrontVanityDie*>(_featuredDice.get()))
        text = Localized("PurchaseWithDiamondsLabel", "Purchase with Diamonds!", "Shown on featured dice cell if it can be unlocked with Diamonds");
    if (!text) text = Localized("DefaultDice", "Unlock new dice!", "Shown on featured dice cell if no unlock data is retrieved");
    return text ? std::optional<std::string>(EscapeRichText(*text)) : std::nullopt;
}

// Needs an unlock date on the die as well as an end date on its achievement. An end equal to now
// already counts as over and gives the "PlayNow" text, which has no English default and so may be
// none.
std::optional<std::string> FeaturedDiceCellViewModel::EndTimer() const {
    if (!_featuredDice || !_featuredDice->UnlockDate) return std::nullopt;
    if (!_relatedData || !_relatedData->EndDate()) return std::nullopt;
    const auto now = ApproximateServerTime();
    if (*_relatedData->EndDate() <= now) return Localized("PlayNow", nullptr, nullptr);
    std::string text = Localized("CellEndTimer", "Ends in: {0}", "Timer shown on event cell").value_or("");
    // The marker's three characters give way to the time left. A translation without the marker is
    // shown as it stands.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, TimeSpanExtensions::FriendlyText(*_relatedData->EndDate() - now));
    return text;
}

void FeaturedDiceCellViewModel::ViewDice() {
    RaiseTrigger("FeaturedDiceButton");
    auto* stack = Service<KivoGUI::RootViewStack>();
    auto* awards = Service<IVanityAwards>();
    if (!stack || !awards) return;
    KivoGUI::ViewModel* menu = awards->OpenDiceMenu(false);
    if (!menu) return;
    stack->Push(menu, false, true);
    // Started on the application with its own share of the die, because the routine does not touch
    // the cell and has to go on even if the pushed menu takes the cell off the screen.
    KivoGUI::KivoApplication::StartApplicationRoutine(DelayForVMPush(_featuredDice, 0.5));
}

Engine::Routine FeaturedDiceCellViewModel::DelayForVMPush(std::shared_ptr<VanityItem> die, double delay) {
    co_await Engine::WaitSeconds(delay);
    auto* stack = Service<KivoGUI::RootViewStack>();
    auto* overlay = Service<VanityOverlayViewModel>();
    if (!stack || !overlay) co_return;
    // The overlay may have been opened during the delay, for instance by a second press; it is
    // then not pushed again.
    if (dynamic_cast<VanityOverlayViewModel*>(stack->Current())) co_return;
    std::vector<std::shared_ptr<VanityItem>> list;
    // With the collection screen registered, the overlay gets its collected items followed by its
    // locked ones; otherwise the list is this die alone. The chosen die is passed beside the list
    // in both cases.
    if (auto* screen = Service<VanityCollectionViewModel>()) {
        list = screen->CollectedItems();
        for (const auto& item : screen->LockedItems()) list.push_back(item);
    } else {
        list.push_back(die);
    }
    overlay->SetOverlayData({std::move(list), die});
    stack->Push(overlay, true, true);
}

}  // namespace Zidavo::Client
