/*
 * Both screens keep what is lacking in fields and compute their texts from those fields on every
 * read. Each Show therefore stores its values first and then calls the shared Present, which
 * announces the properties and pushes the screen. In the legacy screen the lacking key picks the
 * sentence and decides whether the embedded storefront is filled a frame later. The scene loader,
 * the view stack and the catalogue are looked up at each use, and without them the step that needs
 * them is skipped.
 */
#include "store/screens/InsufficientInventoryViewModel.h"

#include "core/scenes/SceneLoader.h"
#include "core/text/StringExtensions.h"
#include "services/economy/CommodityStringHelper.h"
#include "store/catalogue/StoreListing.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/screens/StoreScreenServices.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityStringHelper;
using StoreScreens::Find;
using StoreScreens::Localized;

const std::string DiamondsKey(StorefrontConstants::PricePoint::ZizizevEdudKey);

// A screen not shown yet lacks no commodity: no picture, and nothing to
// warn about when its texts are read.
std::string SpriteOf(const std::string& commodityKey) {
    // The empty key is answered here, so the lookup is not asked about a commodity nobody named.
    if (commodityKey.empty()) return "";
    return CommodityStringHelper::GetSprite(commodityKey).value_or("");
}

}  // namespace

std::string DiamondsNeededText(int quantityLacking) {
    const std::string text =
        Localized("YouNeedAdditionalDiamonds", "You need an additional {0:n0} {1}",
                  "Shown on the screen that tells the player how many more diamond dice an action such as entering a "
                  "tournament or an event needs");
    // The values go in by position, the count to {0} and the picture to {1}. A translation may
    // swap the two places but must keep their numbers. The count is already formatted text when it
    // is filled in.
    return StringExtensions::FillPlaces(text, {IntExtensions::GroupedString(quantityLacking), SpriteOf(DiamondsKey)});
}

// --- Both ------------------------------------------------------------------------

void InsufficientInventoryScreen::Describe(Engine::ClassBuilder<InsufficientInventoryScreen>& c) {
    using S = InsufficientInventoryScreen;
    c.Namespace("Zidavo.Client").Property("TransitionComplete", &S::TransitionComplete).Method("Dismiss", &S::Dismiss);
}

void InsufficientInventoryScreen::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    if (auto* loader = Find<SceneLoader>()) loader->HandleViewModelLoaded(*this);
}

void InsufficientInventoryScreen::Present() {
    // Counted even when no view stack is found and nothing can be pushed.
    ++_shows;
    // The same screen can be shown again with other values, so all its texts are announced before
    // the push instead of keeping those of the last show.
    RaiseAllPropertiesChanged();
    if (auto* stack = Find<KivoGUI::RootViewStack>()) stack->Push(this, true, true);
}

void InsufficientInventoryScreen::Dismiss() {
    // With another view on top this does nothing: Pop takes no target here, so the check on
    // Current keeps it from closing that view.
    if (auto* stack = Find<KivoGUI::RootViewStack>(); stack && stack->Current() == this) stack->Pop(nullptr);
}

void InsufficientInventoryScreen::HandleSegueBegin() {
    KivoGUI::ViewModel::HandleSegueBegin();
    // Set before the property is raised, so a listener that reads TransitionComplete back gets the
    // same value as the one announced. Before the first segue the flag is false and the transition
    // counts as complete.
    _segueInProgress = true;
    RaisePropertyChanged("TransitionComplete", false);
}

void InsufficientInventoryScreen::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    _segueInProgress = false;
    RaisePropertyChanged("TransitionComplete", true);
}

// --- Legacy ------------------------------------------------------------------

void InsufficientInventoryLegacyViewModel::Describe(Engine::ClassBuilder<InsufficientInventoryLegacyViewModel>& c) {
    using S = InsufficientInventoryLegacyViewModel;
    c.Namespace("Zidavo.Client")
        .Property("YourNeedsText", &S::YourNeedsText)
        .Property("BuyMoreText", &S::BuyMoreText)
        .Property("ShowBuy", &S::ShowBuy)
        .Property("ShowDiamondPrompt", &S::ShowDiamondPrompt)
        .Property("Storefront", &S::Storefront)
        .Method("Buy", &S::Buy);
}

void InsufficientInventoryLegacyViewModel::Show(int quantityLacking) {
    // The key is the diamond key, so the full overload turns the buy part off and starts no fill.
    // The store name is still kept, and Storefront and Buy use it.
    Show(quantityLacking, DiamondsKey, "", "BonusRollStore");
}

void InsufficientInventoryLegacyViewModel::Show(int quantityLacking, const std::string& commodityKeyLacking,
                                                const std::string& actionText, const std::string& storefront) {
    // Worked out anew at each show, so a show for diamond dice after one for another commodity
    // hides the buy part again.
    _withBuy = commodityKeyLacking != DiamondsKey;
    _quantityLacking = quantityLacking;
    _commodityKeyLacking = commodityKeyLacking;
    _actionText = actionText;
    _storefront = storefront;
    // Comes after all the fields are set, because Present makes the bindings read them.
    Present();
    if (_withBuy)
        KivoGUI::KivoApplication::StartApplicationRoutine(
            PopulateNextFrame(Engine::Ref<InsufficientInventoryLegacyViewModel>(this), _storefront));
}

// The embedded storefront wakes with the screen: it is filled once the
// push has made it active.
Engine::Routine InsufficientInventoryLegacyViewModel::PopulateNextFrame(
    Engine::Ref<InsufficientInventoryLegacyViewModel> self, std::string storefront) {
    // The name was passed by value and lives in the routine, so another Show during this frame
    // cannot change which storefront this fill asks for.
    co_await Engine::WaitFrame();
    // The screen may be gone after the wait, so the routine goes on through self and does not
    // touch its own members directly.
    if (!self) co_return;
    self->GetGameObject().BroadcastMessage("PopulateStorefront", Engine::Value::From(storefront),
                                           Engine::SendMessageOptions::DontRequireReceiver);
}

void InsufficientInventoryLegacyViewModel::Buy() {
    if (auto* catalogue = Find<StorefrontsManager>()) catalogue->ShowStorefrontPopup(_storefront);
}

std::string InsufficientInventoryLegacyViewModel::YourNeedsText() const {
    // Diamond dice need a sentence without an action: the one-argument Show leaves the action text
    // empty, and the general sentence would then read "to . Get some now!".
    if (_commodityKeyLacking == DiamondsKey) return DiamondsNeededText(_quantityLacking);
    const std::string text = Localized(
        "YouNeedAdditionalv2", "You need an additional {0:n0} {1} to {2}. Get some now!",
        "Shown in a popup that allows the user to buy more inventory items in order to complete an action such as "
        "entering a tournament, event, or other feature that has entry costs");
    return StringExtensions::FillPlaces(text, {IntExtensions::GroupedString(_quantityLacking), SpriteOf(_commodityKeyLacking),
                                     _actionText});
}

std::string InsufficientInventoryLegacyViewModel::BuyMoreText() const {
    const std::string text = Localized("BuyMoreItemInStore", "Buy more {0} in the store",
                                       "The button that opens the store on the screen that tells the player an "
                                       "action lacks a commodity; {0} is the commodity's picture");
    return StringExtensions::FillPlaces(text, {SpriteOf(_commodityKeyLacking)});
}

// After a Show exactly one of this and ShowBuy is true. Before the first one the key is empty and
// _withBuy is false, so both are false and neither part appears.
bool InsufficientInventoryLegacyViewModel::ShowDiamondPrompt() const { return _commodityKeyLacking == DiamondsKey; }

// --- Current -------------------------------------------------------------------

void InsufficientInventoryViewModel::Describe(Engine::ClassBuilder<InsufficientInventoryViewModel>& c) {
    c.Namespace("Zidavo.Client").Property("YourNeedsText", &InsufficientInventoryViewModel::YourNeedsText);
}

void InsufficientInventoryViewModel::Show(int quantityLacking) {
    // Stored before Present, which announces the sentence built from it.
    _quantity = quantityLacking;
    Present();
}

}  // namespace Zidavo::Client
