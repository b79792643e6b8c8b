/*
 * Backs one cell that shows a die or a frame: its picture, texts and state, and the purchase of a
 * store die. Binding an item runs UpdateAllProperties, which reads the managers, starts the
 * equipped check and announces the properties. Later news comes through domain events. Answers to
 * the equipped check and to the first picture request are compared with the current key, because a
 * cell can be re-bound while they are on the way. A purchase passes from OnBuy through a
 * confirmation and a network request to OnPurchaseReply.
 */
#include "vanity/collection/VanityCollectionCellViewModel.h"

#include <algorithm>
#include <cctype>

#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "engine/ui/controls/Assets.h"
#include "vanity/VanityPorts.h"
#include "vanity/themes/ActiveColorDatabase.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "games/lobby/HeaderViewModel.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Error.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/economy/InventoryService.h"
#include "services/serialization/Errors.h"
#include "ui/widgets/text/IntExtensions.h"
#include "services/net/NetworkService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "vanity/StorefrontVanityDie.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityItemManager.h"
#include "vanity/collection/VanityCollectionViewModel.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// One count for all cells together, since the pictures they load share the same memory;
// CountThumbnailLoad raises it and sets it back.
int& LoadedSinceFlush() {
    static int count = 0;
    return count;
}

template <class T>
T* CellService() {
    return CommonServiceFactory::FindService<T>();
}

std::string Text(const char* key, const char* english, const char* comment) {
    const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

// Replaces the first occurrence of the marker. A translation that lacks the marker comes back
// unchanged.
std::string Fill(std::string text, const std::string& marker, const std::string& value) {
    if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

// The economy's "Insufficient funds.".
constexpr int32_t InsufficientFunds = 15011;

}  // namespace

void VanityCollectionCellViewModel::Describe(Engine::ClassBuilder<VanityCollectionCellViewModel>& c) {
    using V = VanityCollectionCellViewModel;
    // The views bind to these names, and RaisePropertyChanged is called with the same texts, so a
    // renamed property has to be changed in both places or its updates no longer reach the view.
    c.Namespace("Zidavo.Client")
        .Property("ItemName", &V::ItemName)
        .Property("ItemDescription", &V::ItemDescription)
        .Property("IsUnlocked", &V::IsUnlocked, &V::SetIsUnlocked)
        .Property("IsEquipped", &V::IsEquipped, &V::SetEquipped)
        .Property("IsUnlockedAndNotEquipped", &V::IsUnlockedAndNotEquipped)
        .Property("IsNewItem", &V::IsNewItem)
        .Property("IsDiceCell", &V::IsDiceCell, &V::SetIsDiceCell)
        .Property("IsLoading", &V::IsLoading, &V::SetIsLoading)
        .Property("CanShow", &V::CanShow, &V::SetCanShow)
        .Property("IsStoreItem", &V::IsStoreItem)
        .Property("IsStoreItemAndNotPurchased", &V::IsStoreItemAndNotPurchased)
        .Property("DisplayBuyLabel", &V::IsStoreItemAndNotPurchased)
        .Property("IsFacebook", &V::IsFacebook)
        .Property("IsLocked", &V::IsLocked)
        .Property("Cost", &V::Cost)
        .Property("HasAchievementInfo", &V::HasAchievementInfo)
        .Property("ShowAchievementProgress", &V::ShowAchievementProgress)
        .Property("AchievementTitle", &V::AchievementTitle)
        .Property("AchievementDescription", &V::AchievementDescription)
        .Property("CloseColored", &V::CloseColored)
        .Property("PurchaseWithDiamondsColored", &V::PurchaseWithDiamondsColored)
        .Property("RawItemData", [](const V& v) { return v.Item() ? Engine::Value::BoxShared(v.Item()) : Engine::Value(); },
                  [](V& v, const Engine::Value& item) {
                      // A value that does not hold an item clears the cell. Writing this property
                      // goes through SetItem and, unlike SetData, does not look at the weekly
                      // challenge.
                      const auto boxed = item.TryAs<std::shared_ptr<VanityItem>>();
                      v.SetItem(boxed ? *boxed : nullptr);
                  })
        .Property("FormattedDescriptionString", &V::FormattedDescriptionString)
        // Worked out from the achievement: a value written is ignored.
        .Property("ProgressPercentage", &V::ProgressPercentage, [](V&, float) {})
        .Property("UnlockButtonText", &V::UnlockButtonText)
        .Property("ItemTexture", [](const V& v) { return v.ItemTexture() ? Engine::Value::From(v.ItemTexture()) : Engine::Value(); })
        .Property("ShowPreviousArrow", &V::ShowPreviousArrow)
        .Property("ShowNextArrow", &V::ShowNextArrow)
        .Property("AchievementCurrentProgress",
                  [](const V& v) { return v.AchievementProgress() ? v.AchievementProgress()->MetricProgress : int64_t{0}; })
        .Property("AchievementTotalRequired",
                  [](const V& v) { return v.AchievementProgress() ? v.AchievementProgress()->MetricQuantity() : 0; })
        .Method("OnOpenDetailedView", &V::OnOpenDetailedView)
        .Method("OnCloseDetailedView", &V::OnCloseDetailedView)
        .Method("OnEquipDetailedView", &V::OnEquipDetailedView)
        .Method("OnBuy", &V::OnBuy)
        .Method("ConnectToFacebook", &V::ConnectToFacebook);
}

// Reads the two text colours and subscribes to the three notices a cell reacts to. The callbacks
// hold a Ref and test it first, since a notice may come when the cell is already gone.
void VanityCollectionCellViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    _mainTextColor = ActiveColorDatabase::ColorOr(GetWorld(), MainTextColorKey, Engine::Color::Black());
    _highlightTextColor = ActiveColorDatabase::ColorOr(GetWorld(), HighlightTextColorKey, Engine::Color{0, 1, 0, 1});
    const Engine::Ref<VanityCollectionCellViewModel> self(this);
    _equipChanges = DomainEvents::Subscribe<VanityDetailsItemEquipChangeEvent>([self](const VanityDetailsItemEquipChangeEvent& e) {
        if (!self) return;
        // An unbought store die cannot be worn, so its state stays untouched by equip notices.
        if (self->IsStoreItemAndNotPurchased()) return;
        // A change of dice says nothing about frames, and the other way round. This relies on the
        // cell's dice flag, which CheckEquippedRoutine sets from the item.
        if ((e.domain == VanityDomains::Dice) != self->_isDiceCell) return;
        if (self->_rawItemData) {
            // [dc:vanity-cell-equipped-by-worn-key] The manager's key decides:
            // the event carries the classic item for a key the catalogue lacks
            // (or lacks yet), so no cell of the worn key would read equipped.
            auto* vanity = CellService<VanityItemManager>();
            const std::string key = vanity ? vanity->EquippedCommodityKey(e.domain)
                                           : (e.itemEquipped ? e.itemEquipped->CommodityKey() : std::string());
            self->SetEquipped(key == self->_rawItemData->CommodityKey());
        } else {
            // A cell without an item stands for the classic one of its kind and reads equipped
            // when the event carries exactly that object.
            const auto& placeholder = self->_isDiceCell ? VanityItemManager::ClassicDie() : VanityItemManager::ClassicFrame();
            self->SetEquipped(e.itemEquipped == placeholder);
        }
    });
    // The notice reaches all living cells, so each one picks out its own key. It turns the label
    // on after an unlock and off when the item's detailed view is opened.
    _newChanges = DomainEvents::Subscribe<VanityItemNewEvent>([self](const VanityItemNewEvent& e) {
        if (!self || !self->_rawItemData || e.CommodityKey != self->_rawItemData->CommodityKey()) return;
        self->_isNewItem = e.IsNew;
        self->RaisePropertyChanged("IsNewItem", e.IsNew);
    });
    _overlayReady = DomainEvents::Subscribe<VanityOverlayReadyEvent>([self](const VanityOverlayReadyEvent&) {
        if (self) self->SetCanShow(true);
    });
}

// A cell that comes on screen stays hidden until the overlay's ready notice. The equipped check is
// repeated here because CheckEquipped starts nothing while the cell is inactive.
void VanityCollectionCellViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    SetCanShow(false);
    CheckEquipped();
}

void VanityCollectionCellViewModel::OnWillTransitionOut() {
    KivoGUI::ViewModel::OnWillTransitionOut();
    // Hidden for the way out; the overlay's next ready notice shows it again.
    _canShow = false;
}

void VanityCollectionCellViewModel::SetCanShow(bool value) {
    _canShow = value;
    RaisePropertyChanged("CanShow", value);
}

void VanityCollectionCellViewModel::SetIsLoading(bool value) {
    _isLoading = value;
    RaisePropertyChanged("IsLoading", value);
}

// IsUnlockedAndNotEquipped depends on this flag as well as on the equipped one, so both setters
// announce it; otherwise a view bound to it would keep the old value.
void VanityCollectionCellViewModel::SetIsUnlocked(bool value) {
    _isUnlocked = value;
    RaisePropertyChanged("IsUnlocked", value);
    RaisePropertyChanged("IsUnlockedAndNotEquipped", IsUnlockedAndNotEquipped());
}

void VanityCollectionCellViewModel::SetIsDiceCell(bool value) {
    _isDiceCell = value;
    RaisePropertyChanged("IsDiceCell", value);
}

void VanityCollectionCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    const auto boxed = data.TryAs<std::shared_ptr<VanityItem>>();
    SetItem(boxed ? *boxed : nullptr);
    // Has to come after SetItem: UpdateAllProperties works out the new label afresh and would
    // overwrite the one set here.
    CheckIfWeeklyChallengeDiceReward();
}

// Gives the weekly challenge's featured reward the new label even if the manager does not count it
// as new. An empty reward key matches nothing.
void VanityCollectionCellViewModel::CheckIfWeeklyChallengeDiceReward() {
    const auto* weekly = CellService<IVanityWeeklyChallenge>();
    if (!weekly || !_rawItemData) return;
    const std::string key = weekly->FeaturedRewardKey();
    if (key.empty() || key != _rawItemData->CommodityKey()) return;
    _isNewItem = true;
    RaisePropertyChanged("IsNewItem", true);
}

// The neighbours are the other children of the same parent: the first child has no previous one
// and the last has no next one. With three cells, the middle one shows both arrows and a lone cell
// shows none.
bool VanityCollectionCellViewModel::ShowPreviousArrow() const {
    const Engine::GameObject* parent = GetGameObject().Parent();
    return parent && !parent->Children().empty() && parent->Children().front() != &GetGameObject();
}

bool VanityCollectionCellViewModel::ShowNextArrow() const {
    const Engine::GameObject* parent = GetGameObject().Parent();
    return parent && !parent->Children().empty() && parent->Children().back() != &GetGameObject();
}

Engine::Routine VanityCollectionCellViewModel::DeferredUpdateArrowProperties() {
    // Once the binding has given the cell its place among its siblings.
    co_await Engine::WaitSeconds(0.3);
    RaisePropertyChanged("ShowPreviousArrow", ShowPreviousArrow());
    RaisePropertyChanged("ShowNextArrow", ShowNextArrow());
}

void VanityCollectionCellViewModel::SetIsCulled(bool value) {
    // Read before the base class stores the new value, as the comparison below needs the old one.
    // Without a real change the picture is neither loaded nor released again.
    const bool was = IsCulled();
    KivoGUI::ViewModel::SetIsCulled(value);
    // A cell with a pool name leaves its picture alone here; OnContentVisible and OnContentHidden
    // load and release it as well.
    if (!visiblePoolName.empty() || was == value) return;
    if (value) ReleaseItemTexture();
    else LoadItemTexture();
}

void VanityCollectionCellViewModel::SetItem(std::shared_ptr<VanityItem> item) {
    _rawItemData = std::move(item);
    UpdateAllProperties();
}

// Brings the cell in line with its current item. The stored flags are filled in before
// RaiseAllPropertiesChanged, so that views reading them in response get the new item's values.
void VanityCollectionCellViewModel::UpdateAllProperties() {
    auto* vanity = CellService<VanityItemManager>();
    _achievementProgress = nullptr;
    if (_rawItemData) {
        if (vanity) _achievementProgress = vanity->GetAchievementForCommodityKey(_rawItemData->CommodityKey());
        // A store die knows by itself whether it was bought; for other items the manager is asked,
        // and without a manager they count as locked.
        if (const auto* die = dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get())) _isUnlocked = die->Purchased();
        else _isUnlocked = vanity && vanity->IsItemUnlocked(_rawItemData);
        _isNewItem = vanity && vanity->IsItemNew(_rawItemData);
    }
    // Re-bound to another item: its own equipped state. [dc:vanity-cell-rebind-equipped]
    CheckEquipped();
    // A cell that is culled against a mask does not load on binding; its picture comes when it is
    // shown, so a long list does not fetch all its pictures at once.
    if (!findCullAgainstMask) LoadItemTexture();
    RaiseAllPropertiesChanged();
    // The arrows raised just above may rest on a sibling order that is not final yet, so they are
    // announced a second time after a short wait.
    if (IsActiveAndEnabled()) StartRoutine(DeferredUpdateArrowProperties());
}

void VanityCollectionCellViewModel::OnContentVisible() {
    ReleaseItemTexture();
    LoadItemTexture();
}

void VanityCollectionCellViewModel::OnContentHidden() { ReleaseItemTexture(); }

// Chooses the picture by key: the classic items use images the app already has, others the
// thumbnail named in the content manifest. IsLoading is turned on before the request and off again
// when a picture arrives or when the manifest offers nothing to load.
void VanityCollectionCellViewModel::LoadItemTexture() {
    _defaultTexture = false;
    if (!_rawItemData) return;
    const std::string key = _rawItemData->CommodityKey();
    if (key == VanityItemManager::ClassicVanityDiceCommodityKey || key == VanityItemManager::ClassicVanityFrameCommodityKey) {
        // The placeholders' pictures are the app's own.
        _defaultTexture = true;
        const auto* images = CellService<StaticImages>();
        const bool die = key == VanityItemManager::ClassicVanityDiceCommodityKey;
        _itemTexture = images ? Engine::UI::SpriteOf(die ? images->DefaultDieSprite() : images->DefaultVanityFrameSprite()) : nullptr;
        RaisePropertyChanged("ItemTexture");
        SetIsLoading(false);
        return;
    }
    // Counted before the manifest lookup, so an item that turns out to have no picture still
    // counts towards the next unloading of resources.
    if (CountThumbnailLoad(key)) KivoGUI::KivoApplication::ScheduleUnloadResources();
    SetIsLoading(true);
    auto* dlc = CellService<DownloadableContentManager>();
    const auto entry = dlc ? dlc->GetContentManifestItem(key) : nullptr;
    if (!entry) return SetIsLoading(false);
    // The smallest thumbnail that has an address is taken; medium and large are tried in that
    // order when the smaller ones are missing or empty.
    std::string url = entry->ThumbnailSmallUrl.value_or("");
    if (url.empty()) url = entry->ThumbnailMediumUrl.value_or("");
    if (url.empty()) url = entry->ThumbnailLargeUrl.value_or("");
    if (url.empty()) {
        GetWorld().GetConsole().LogError("Vanity item [" + key + "] has no Thumbnail Url", this);
        return SetIsLoading(false);
    }
    auto* textures = CellService<TextureManager>();
    if (!textures) return;
    const Engine::Ref<VanityCollectionCellViewModel> self(this);
    textures->GetSpriteAsync(LowResolutionUrl(url), [self, url, key](std::shared_ptr<Engine::UI::Sprite> sprite) {
        // By now the cell may be gone or show another item; the picture of the old key would then
        // appear under the wrong name.
        if (!self || !self->_rawItemData || self->_rawItemData->CommodityKey() != key) return;
        // Used for both requests below. It captures the Ref rather than the plain pointer, as the
        // second request ends later still and the cell may have gone by then.
        const auto done = [self](std::shared_ptr<Engine::UI::Sprite> s) {
            if (!self) return;
            self->_itemTexture = std::move(s);
            self->RaisePropertyChanged("ItemTexture");
            self->SetIsLoading(false);
        };
        if (sprite) return done(std::move(sprite));
        // The low resolution is missing: the address as given, once.
        if (auto* again = CellService<TextureManager>()) again->GetSpriteAsync(url, done);
    });
}

// Gives the picture back to the texture manager and forgets it, so calling this twice in a row
// releases it once.
void VanityCollectionCellViewModel::ReleaseItemTexture() {
    // The app's own pictures are never given back.
    if (_defaultTexture) return;
    if (_itemTexture)
        if (auto* textures = CellService<TextureManager>()) textures->ReleaseSprite(_itemTexture);
    _itemTexture = nullptr;
}

// Stops the running check and forgets it before the active test, so an inactive cell is left
// without a routine; OnActivated starts a new one.
void VanityCollectionCellViewModel::CheckEquipped() {
    // One check at a time: a re-bound cell asks for its new item only.
    if (_checkEquipped) StopRoutine(_checkEquipped);
    _checkEquipped = {};
    // A routine needs an active object: a cell shown again checks then.
    if (!IsActiveAndEnabled()) return;
    _checkEquipped = StartRoutine(CheckEquippedRoutine());
}

// Waits for the inventory and then for the equipped items before it decides, so the cell is not
// given an answer based on data that has not arrived. An unbought store die is settled after the
// first wait, since it cannot be equipped.
Engine::Routine VanityCollectionCellViewModel::CheckEquippedRoutine() {
    co_await Engine::WaitUntil([] { return InventoryService::Instance().Inventory() != nullptr; });
    if (IsStoreItemAndNotPurchased()) co_return SetEquipped(false);
    // The equipped items come from the server after sign-in: until then every
    // cell would read "not equipped".
    co_await Engine::WaitUntil([] {
        const auto* vanity = CellService<VanityItemManager>();
        return vanity && vanity->HasSetEquippedVanityItems();
    });
    // Tested after the waits, because the item may have been taken away while the routine slept.
    if (!_rawItemData) co_return;
    // An item of another type than frames is treated as a die. The flag is set before the request,
    // as the equip notices are filtered by it.
    const bool dice = _rawItemData->VanityDomain() != VanityItemType::VanityFrames;
    SetIsDiceCell(dice);
    const std::string key = _rawItemData->CommodityKey();
    const Engine::Ref<VanityCollectionCellViewModel> self(this);
    CellService<VanityItemManager>()->GetEquippedCommodityKeyFromDomain(
        dice ? VanityDomains::Dice : VanityDomains::Frames, [self, key](const std::string& equipped) {
            // The answer can come after a re-bind, and is used just when the key asked about is
            // still the one shown.
            if (self && self->_rawItemData && self->_rawItemData->CommodityKey() == key) self->SetEquipped(equipped == key);
        });
}

void VanityCollectionCellViewModel::SetEquipped(bool equipped) {
    _isEquipped = equipped;
    RaisePropertyChanged("IsEquipped", equipped);
    RaisePropertyChanged("IsUnlockedAndNotEquipped", IsUnlockedAndNotEquipped());
}

// Without an item the name is empty. The default name is swapped for a localized one, and the
// Facebook frame loses each digit 1 in its name. The name is escaped before the colour is put
// around it, so that the escaping does not touch the colour markup.
std::string VanityCollectionCellViewModel::ItemName() const {
    if (!_rawItemData) return "";
    std::string name = _rawItemData->CommodityName();
    if (name == VanityItemManager::DefaultVanityName)
        name = Text("ClassicDiceName", "Classic", "The name of the default dice commodity that the user can see when equipping dice");
    else if (_rawItemData->CommodityKey() == VanityItem::FacebookFrameKey)
        name.erase(std::remove(name.begin(), name.end(), '1'), name.end());
    return CommodityStringHelper::ColorString(EscapeRichText(name), _mainTextColor);
}

// Store items and items without an achievement have no description. An item that is unlocked
// although its achievement is unfinished, say at 3 of 10, has none either; at 10 of 10, or while
// still locked, the achievement's text is shown.
std::string VanityCollectionCellViewModel::ItemDescription() const {
    if (IsStoreItem() || !_achievementProgress) return "";
    if (_isUnlocked && _achievementProgress->MetricProgress < _achievementProgress->MetricQuantity()) return "";
    return CommodityStringHelper::ColorString(EscapeRichText(_achievementProgress->Description().value_or("")), _mainTextColor);
}

// Progress is of interest just while the item is locked, and the achievement itself can also ask
// for it not to be shown.
bool VanityCollectionCellViewModel::ShowAchievementProgress() const {
    return _achievementProgress && !_isUnlocked && _achievementProgress->ShowProgress();
}

std::string VanityCollectionCellViewModel::AchievementTitle() const {
    return _achievementProgress ? EscapeRichText(_achievementProgress->Title().value_or("")) : std::string();
}

std::string VanityCollectionCellViewModel::AchievementDescription() const {
    return _achievementProgress ? EscapeRichText(_achievementProgress->Description().value_or("")) : std::string();
}

std::string VanityCollectionCellViewModel::CloseColored() const {
    return CommodityStringHelper::ColorString(
        Text("CloseVanityItemButtonLabel", "Close", "The label on a button to close a vanity item"), _mainTextColor);
}

std::string VanityCollectionCellViewModel::PurchaseWithDiamondsColored() const {
    return CommodityStringHelper::ColorString(
        Text("PurchaseWithDiamondsLabel", "Purchase with Diamonds!", "Label that says Purchase with DIamonds, on the store page."),
        _mainTextColor);
}

// Title in the main colour and the count in the highlight colour: 3 of 10 adds " (3/10)". The two
// parts are coloured one by one because a single call takes one colour.
std::string VanityCollectionCellViewModel::FormattedDescriptionString() const {
    const int64_t progress = _achievementProgress ? _achievementProgress->MetricProgress : 0;
    const int required = _achievementProgress ? _achievementProgress->MetricQuantity() : 0;
    return CommodityStringHelper::ColorString(AchievementTitle(), _mainTextColor) +
           CommodityStringHelper::ColorString(" (" + std::to_string(progress) + "/" + std::to_string(required) + ")", _highlightTextColor);
}

float VanityCollectionCellViewModel::ProgressPercentage() const {
    const float progress = _achievementProgress ? static_cast<float>(_achievementProgress->MetricProgress) : 0.0f;
    const float required = _achievementProgress ? static_cast<float>(_achievementProgress->MetricQuantity()) : 0.0f;
    return progress / required;
}

bool VanityCollectionCellViewModel::IsStoreItem() const {
    return dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get()) != nullptr;
}

// Being a store item and being bought are separate: after the purchase IsStoreItem stays true
// while this turns false, as both look at the item's own type and state.
bool VanityCollectionCellViewModel::IsStoreItemAndNotPurchased() const {
    const auto* die = dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get());
    return die && !die->Purchased();
}

bool VanityCollectionCellViewModel::IsFacebook() const { return _rawItemData && _rawItemData->IsFacebook(); }

// Depends on the kind of item alone and not on the unlocked flag: it is true for whatever is
// neither sold in the store nor tied to Facebook, even after it has been unlocked.
bool VanityCollectionCellViewModel::IsLocked() const { return !IsStoreItem() && !IsFacebook(); }

// Gives -1 for an item that is not sold, which keeps it apart from a price of 0.
int VanityCollectionCellViewModel::Cost() const {
    const auto* die = dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get());
    return die ? die->Cost() : -1;
}

std::string VanityCollectionCellViewModel::UnlockButtonText() const {
    return Fill(Text("BuyDiceButtonText", "Unlock {0}", "Button text allowing a user to buy dice."), "{0}", std::to_string(Cost()));
}

int VanityCollectionCellViewModel::NumLoadedSinceFlush() { return LoadedSinceFlush(); }

std::string VanityCollectionCellViewModel::LowResolutionUrl(std::string url) {
    // The search goes on five characters later, the length of "/Low/", so it continues behind the
    // text just put in. "/a/High/b/High/c.png" becomes "/a/Low/b/Low/c.png".
    for (auto at = url.find("/High/"); at != std::string::npos; at = url.find("/High/", at + 5)) url.replace(at, 6, "/Low/");
    return url;
}

// True on the load that reaches NumToLoadBeforeFlush, after which counting starts again at 0; with
// a limit of 3 the third, sixth and ninth load give true. The classic items are left out because
// their pictures are not downloaded.
bool VanityCollectionCellViewModel::CountThumbnailLoad(const std::string& key) {
    if (key == VanityItemManager::ClassicVanityDiceCommodityKey || key == VanityItemManager::ClassicVanityFrameCommodityKey) return false;
    if (++LoadedSinceFlush() < NumToLoadBeforeFlush) return false;
    LoadedSinceFlush() = 0;
    return true;
}

// Opening the details ends the new label: the event reaches all cells with this key, this one
// included. The message then goes up the object tree, and it is no error if no parent listens.
void VanityCollectionCellViewModel::OnOpenDetailedView() {
    if (_rawItemData) DomainEvents::Raise(VanityItemNewEvent{{}, _rawItemData->CommodityKey(), false});
    GetGameObject().SendMessageUpwards("OpenDetailedView", Engine::Value::BoxShared(_rawItemData), Engine::SendMessageOptions::DontRequireReceiver);
}

void VanityCollectionCellViewModel::OnCloseDetailedView() {
    GetGameObject().SendMessageUpwards("CloseDetailedView", Engine::Value::BoxShared(_rawItemData), Engine::SendMessageOptions::DontRequireReceiver);
}

// Wearing a classic item means wearing nothing, so those two are unequipped instead of equipped.
// For the rest the domain is read from the key: one that contains "vanityd" in upper or lower case
// is a die, others are frames.
void VanityCollectionCellViewModel::OnEquipDetailedView() {
    auto* vanity = CellService<VanityItemManager>();
    if (!vanity || !_rawItemData) return;
    std::string lower = _rawItemData->CommodityKey();
    // tolower is given an unsigned char, since a negative char value would be undefined behaviour.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string domain = lower.find("vanityd") != std::string::npos ? VanityDomains::Dice : VanityDomains::Frames;
    if (_rawItemData->CommodityKey() == VanityItemManager::ClassicVanityDiceCommodityKey) vanity->UnequipItem(VanityDomains::Dice);
    else if (_rawItemData->CommodityKey() == VanityItemManager::ClassicVanityFrameCommodityKey) vanity->UnequipItem(VanityDomains::Frames);
    else vanity->EquipItem(domain, _rawItemData);
}

void VanityCollectionCellViewModel::ConnectToFacebook() {
    if (auto* vanity = CellService<VanityItemManager>()) vanity->FacebookItemSignIn();
}

// Runs for store dice alone and for one dialog at a time: the pending flag turns away a second
// press until the dialog is answered. It checks the balance, asks for confirmation and then sends
// the request. The flag has to be cleared on each way out, or the button would stay dead.
void VanityCollectionCellViewModel::OnBuy() {
    auto die = std::dynamic_pointer_cast<StorefrontVanityDie>(_rawItemData);
    if (!die || _pendingPurchaseDialog) return;
    // The reply's inventory is applied only when no later-built request's was. [dc:vanity-purchase-stamp]
    const uint64_t stamp = InventoryService::NewRequestStamp();
    _pendingPurchaseDialog = true;
    const auto inventory = InventoryService::Instance().Inventory();
    const std::string& costKey = die->CostCommodityKey();
    const int held = inventory ? inventory->GetQuantity(costKey) : 0;
    // Short of funds, the player is sent to the store for the difference: at a cost of 50 with 30
    // held, 20 are asked for. An empty cost key skips this check, and the purchase request then
    // decides.
    if (!costKey.empty() && held < die->Cost()) {
        if (auto* storefronts = CellService<StorefrontsManager>())
            storefronts->ShowStorefrontWithMessage(die->Cost() - held, costKey,
                                                   Text("InsufficientBuyVanityCommodity", "purchase this item",
                                                        "Shown as the action text when the user doesn't have enough inventory to purchase a vanity item"),
                                                   "DiamondStore");
        _pendingPurchaseDialog = false;
        return;
    }
    KivoGUI::AlertEvent confirm;
    confirm.Title = Fill(Text("BuyVanityItemConfirmTitle", "Buy {0} ?", "The title of the confirmation for purchasing a vanity item"), "{0}", ItemName());
    // The markers are filled one after another, the item's name last, so that a marker-like text
    // inside the name is not replaced in turn.
    std::string body = Text("BuyVanityItemConfirmBody", "Spend {0:n0}{1} to buy {2} ?", "The body of the confirmation for purchasing a vanity item");
    body = Fill(body, "{0:n0}", IntExtensions::GroupedString(die->Cost()));
    body = Fill(body, "{1}", CommodityStringHelper::GetSprite(costKey).value_or(""));
    body = Fill(body, "{2}", ItemName());
    confirm.Message = body;
    confirm.ActionLabel = Text("BuyVanityItemConfirmYes", "Yes", "The yes button label for the buy vanity item confirmation");
    confirm.DeclineLabel = Text("BuyVanityItemConfirmNo", "No", "The no button label for the buy vanity item confirmation");
    confirm.IsConfirm = true;
    const Engine::Ref<VanityCollectionCellViewModel> self(this);
    confirm.OnDismiss = [self] {
        if (self) self->_pendingPurchaseDialog = false;
    };
    // Holds its own share of the die, so the listing is still there when the player accepts, even
    // if the cell has been re-bound by then.
    confirm.OnAccept = [self, die, stamp] {
        if (!self) return;
        self->_pendingPurchaseDialog = false;
        auto busy = std::make_shared<IndeterminateOperationPopup>(
            Text("PurchasingDicePopup", "Completing your purchase...", "The loading box while a user buys dice."));
        if (!CommonServiceFactory::ServiceExists<Modules::Networking::DiceNetworkRequestFactory>()) return;
        const auto& listing = die->StoreListing();
        auto request = CommonServiceFactory::GetService<Modules::Networking::DiceNetworkRequestFactory>().PurchaseInternal(
            listing ? listing->Name : std::nullopt, [self, busy, stamp](const auto& error, const auto& reply) mutable {
                busy.reset();
                // An error of the request itself comes first; otherwise an error inside the reply
                // counts, so OnPurchaseReply has one place to look.
                std::shared_ptr<const Duvevoze::Common::Error> failure = error;
                if (!failure && reply && reply->Error) failure = reply->Error;
                if (self) self->OnPurchaseReply(failure, reply ? reply->Data : nullptr, stamp);
            });
        NetworkService::QueueNetworkRequest(std::move(request));
    };
    DomainEvents::Raise(confirm);
}

// On failure it logs, alerts and leaves the cell unchanged, with a text of its own for
// insufficient funds. On success it first updates what the player sees and then the inventory and
// the item lists. Missing data does not count as a failure; just the inventory step is skipped.
void VanityCollectionCellViewModel::OnPurchaseReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                    const std::shared_ptr<const Duvevoze::Common::PurchaseResponse>& data,
                                                    uint64_t requestStamp) {
    if (error) {
        GetWorld().GetConsole().LogError(error->Message.value_or("The purchase failed (error " + std::to_string(error->ErrorCode) + ")"),
                                         this);
        if (error->ErrorCode == InsufficientFunds)
            KivoGUI::RaiseAlert(Text("CannotAffordDiceTitle", "Sorry!", "The title of an alert box when you cannot afford the dice."),
                                Text("CannotAffordDiceMessage", "You do not have enough Diamonds to make this purchase.",
                                     "The body of an alert box when you cannot afford the dice."));
        else
            KivoGUI::RaiseAlert(Text("PurchaseFailedAlertTitle", "Sorry!", "The title of an alert box when purchasing had errors"),
                                Text("PurchaseFailedAlertMessage", "We are unable to complete your purchase right now. Please try again soon.",
                                     "The body of an alert box when purchasing had errors"));
        return;
    }
    _isNewItem = true;
    RaisePropertyChanged("IsNewItem", true);
    // Announces the unlocked state before the detailed view closes, so that a view bound to the
    // cell already shows the die as owned.
    SetIsUnlocked(true);
    OnCloseDetailedView();
    if (auto* screen = CellService<VanityCollectionViewModel>()) screen->VanityItemPurchased(_rawItemData);
    auto* vanity = CellService<VanityItemManager>();
    // Files the die as unlocked straight away, so that it can be used before the full list asked
    // for at the end has arrived. It also brings the new-label event one frame later.
    if (vanity) vanity->UnlockItemForLocalSession(VanityDomains::Dice, _rawItemData);
    if (auto* header = CellService<HeaderViewModel>()) header->RefreshHeaderInventory();
    if (data && data->TransactionResponse && data->TransactionResponse->Inventory)
        InventoryService::Instance().UpdateInventory(InventoryService::FromResponse(*data->TransactionResponse->Inventory), requestStamp);
    // Last, so that the refreshed lists are asked for after the local changes have been made.
    if (vanity) vanity->FetchAllVanityItems();
}

}  // namespace Zidavo::Client
