/*
 * The carousel waits for the purchase manager, turns the catalogue's banner records into listings
 * and offers them as boxed values; a banner takes one such value and buys its listing on a tap.
 * The column binding places each card by two running scores, which must be back at zero before a
 * collection's cards are placed. The overlay binding keeps no state and works only on its own
 * rectangle.
 */
#include "store/screens/StorePromotions.h"

#include "core/logging/LogManager.h"
#include "engine/BoxedLists.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "store/screens/StoreScreenServices.h"
#include "store/screens/StorefrontViewModel.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

namespace {

using StoreScreens::Find;

std::shared_ptr<StoreListing> ListingIn(const Engine::Value& value) {
    // A value that holds anything but a listing gives null, which the callers here accept.
    return value.TryAs<std::shared_ptr<StoreListing>>().value_or(nullptr);
}

}  // namespace

// --- Promotion carousel --------------------------------------------------------

void StorePromoMarqueeViewModel::Describe(Engine::ClassBuilder<StorePromoMarqueeViewModel>& c) {
    c.Namespace("Zidavo.Client").Property("StorePromos", &StorePromoMarqueeViewModel::StorePromos);
}

void StorePromoMarqueeViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    KivoGUI::KivoApplication::StartApplicationRoutine(FillWhenReady(Engine::Ref<StorePromoMarqueeViewModel>(this)));
}

// Asks once a frame, without a time limit. The loop also ends when the view model goes away, so
// self is tested once more before it is used.
Engine::Routine StorePromoMarqueeViewModel::FillWhenReady(Engine::Ref<StorePromoMarqueeViewModel> self) {
    while (self && !StorefrontScreenSteps::PurchasesReady()) co_await Engine::WaitFrame();
    if (!self) co_return;
    std::vector<std::shared_ptr<StoreListing>> promos;
    // Without a catalogue the list stays empty, yet the carousel still counts as filled.
    if (auto* catalogue = Find<StorefrontsManager>())
        for (const auto& record : catalogue->GetSkusForStorefront(StorefrontNames::Banner))
            if (record) promos.push_back(std::make_shared<StoreListing>(*record));
    self->_promos = std::move(promos);
    self->_filled = true;
    // Raised after the list and the flag are set, so listeners find both up to date.
    self->RaisePropertyChanged("StorePromos", Engine::Value::Box(self->StorePromos()));
}

std::vector<Engine::Value> StorePromoMarqueeViewModel::StorePromos() const {
    return Engine::BoxEach(_promos);
}

// --- Promotion banner ------------------------------------------------------------

void StorePromoBannerViewModel::Describe(Engine::ClassBuilder<StorePromoBannerViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &StorePromoBannerViewModel::Title)
        .Method("OnClickPromo", &StorePromoBannerViewModel::OnClickPromo);
}

void StorePromoBannerViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    _listing = ListingIn(data);
}

std::string StorePromoBannerViewModel::Title() const { return _listing ? _listing->Name.value_or("") : ""; }

void StorePromoBannerViewModel::OnClickPromo() {
    if (!_listing) return;
    // A listing without a product id cannot be bought, so the tap ends here with a warning.
    if (!_listing->IapSku || _listing->IapSku->empty()) {
        Duvevoze::Common::LogManager::GetLogger("StorePromoBannerViewModel")
            ->Log(Duvevoze::Common::LogLevel::Warn, "For some reason, this StoreListing has No IapSku");
        return;
    }
    if (auto* purchases = Find<InAppPurchaseManager>()) purchases->Purchase(_listing, StorefrontNames::Banner);
}

// --- Cards in two columns ----------------------------------------------------------

void StoreCardViewCollectionBinding::ResetColumnsValues() {
    _firstColumnScore = 0;
    _secondColumnScore = 0;
}

void StoreCardViewCollectionBinding::OnFirstFrame() {
    // The reset comes before the base call, so cards placed during that call start from even
    // columns.
    ResetColumnsValues();
    KivoGUI::CollectionBinding::OnFirstFrame();
}

void StoreCardViewCollectionBinding::OnActivated() {
    ResetColumnsValues();
    KivoGUI::CollectionBinding::OnActivated();
}

// The scores start again with each collection, before its cards are placed.
void StoreCardViewCollectionBinding::ReceiveValue(const Engine::Value& val) {
    ResetColumnsValues();
    KivoGUI::CollectionBinding::ReceiveValue(val);
}

void StoreCardViewCollectionBinding::SetParent(Engine::GameObject& row, const Engine::Value& element) {
    // Only a strictly lower second column wins, so a tie goes to the first. Cards of height 2, 1,
    // 1, 1 go first, second, second, first: the scores run 2/0, 2/1, 2/2, 3/2.
    const bool second = _secondColumnScore < _firstColumnScore;
    const auto listing = ListingIn(element);
    // An element that is not a listing still takes a place and counts as one.
    const int height = listing && listing->OriginalListing ? 2 : 1;
    (second ? _secondColumnScore : _firstColumnScore) += height;
    Engine::GameObject* column = (second ? secondColumn : firstColumn).Get();
    // With a column not set, its cards go under this object itself, while the score counts as
    // usual.
    row.SetParent(column ? column : &GetGameObject(), false);
}

// --- Overlay position ----------------------------------------------------------------

void StoreOverlayPositionBinding::ReceiveValue(const Engine::Value& val) {
    auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (!rect) return;
    const Engine::Vec2 point = val.TryAs<Engine::Vec2>().value_or(Engine::Vec2{0, 0});
    // Read before the size changes below, which would alter it; it is put back at the end.
    const float width = rect->GetRect().width;
    // The upper-right corner's offset from its anchor moves to the point:
    // the size takes the difference and the pivot its share of it.
    const Engine::Vec2 pivot = rect->Pivot();
    const Engine::Vec2 anchored = rect->AnchoredPosition();
    const Engine::Vec2 size = rect->SizeDelta();
    // The pivot's position plus the part of the size that lies beyond the pivot. With position 10,
    // size 100 and pivot 0.5 the corner is at 60.
    const Engine::Vec2 corner{anchored.x + size.x * (1 - pivot.x), anchored.y + size.y * (1 - pivot.y)};
    const Engine::Vec2 offset{point.x - corner.x, point.y - corner.y};
    // For a point at 80 the offset is 20: the size becomes 120 and the position 20, which puts the
    // corner at 20 + 60 = 80. The opposite corner stays where it was, at -40.
    rect->SetSizeDelta({size.x + offset.x, size.y + offset.y});
    rect->SetAnchoredPosition({anchored.x + offset.x * pivot.x, anchored.y + offset.y * pivot.y});
    rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, width);
    // Sideways the pivot itself goes to the point, replacing the position set above. Vertically
    // that result stays, so the top edge is at the point and the height has changed.
    rect->SetAnchoredPosition({point.x, rect->AnchoredPosition().y});
}

}  // namespace Zidavo::Client
