/*
 * Opens the vanity carousel in two stages and builds the scene part that holds it. SetData hands a
 * copy of the data to ShowData, which binds the focused item at opacity 0 and then either starts
 * the deferred load or parks the data until HandleSegueComplete starts it. Bound lists reach the
 * screen through property changes, which VanityOverlayPages turns into pages. The scene builder
 * must connect the carousel before it calls OnLoaded, because the opacity group is found through
 * it.
 */
#include "vanity/VanityOverlayViewModel.h"

#include <algorithm>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityOverlayPages.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"
#include "ui/widgets/layout/CanvasStack.h"
#include "ui/widgets/layout/LayoutGroups.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void VanityOverlayViewModel::Describe(Engine::ClassBuilder<VanityOverlayViewModel>& c) {
    using V = VanityOverlayViewModel;
    c.Namespace("Zidavo.Client")
        .Property("StartingFocusItemIndex", &V::StartingFocusItemIndex)
        .Property("OverlayData", [](const V& vm) { return Engine::BoxEach(vm.OverlayData()); },
                  [](V& vm, const std::vector<Engine::Value>& items) {
                      // An entry that is not a vanity item becomes null instead of being skipped,
                      // so the others keep their positions.
                      Items list;
                      for (const auto& item : items) {
                          const auto boxed = item.TryAs<std::shared_ptr<VanityItem>>();
                          list.push_back(boxed ? *boxed : nullptr);
                      }
                      vm.SetOverlayItems(std::move(list));
                  })
        .Property("StartingFocusItem", [](const V& vm) { return Engine::Value::BoxShared(vm.StartingFocusItem()); },
                  [](V& vm, const Engine::Value& item) {
                      const auto boxed = item.TryAs<std::shared_ptr<VanityItem>>();
                      vm.SetStartingFocusItem(boxed ? *boxed : nullptr);
                  })
        .Method("NextOverlayPage", &V::NextOverlayPage)
        .Method("PreviousOverlayPage", &V::PreviousOverlayPage)
        .Method("CloseDetailedView", [](V& v) { v.CloseDetailedView(); })
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); });
}

// The first overlay to load becomes the service and later ones leave it in place. The group is
// looked up once, on the carousel's own object; without a carousel or a group there, the opacity
// is only remembered.
void VanityOverlayViewModel::OnLoaded() {
    if (!CommonServiceFactory::ServiceExists<VanityOverlayViewModel>()) CommonServiceFactory::Register<VanityOverlayViewModel>(*this);
    if (_scrollRect) _carouselGroup = _scrollRect->GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
}

void VanityOverlayViewModel::OnTeardown() {
    KivoGUI::ViewModel::OnTeardown();
    // Only the registered instance removes the entry, so tearing down another overlay does not
    // take the service away.
    if (CommonServiceFactory::ServiceExists<VanityOverlayViewModel>() &&
        &CommonServiceFactory::GetService<VanityOverlayViewModel>() == this)
        CommonServiceFactory::Unregister<VanityOverlayViewModel>(*this);
}

void VanityOverlayViewModel::SetData(const Engine::Value& data) {
    const auto boxed = data.TryAs<std::shared_ptr<VanityOverlayData>>();
    if (!boxed || !*boxed) return;
    KivoGUI::ViewModel::SetData(data);
    // ShowData takes its argument by value, so this copies the data. The boxed object, which the
    // base was also given, stays whole when the copy is moved onward.
    ShowData(**boxed);
}

// The typed forms go through the framework's form, so the base keeps what
// the overlay was opened with whichever form opened it.
void VanityOverlayViewModel::SetOverlayData(VanityOverlayData data) {
    SetData(Engine::Value::BoxShared(std::make_shared<VanityOverlayData>(std::move(data))));
}

void VanityOverlayViewModel::SetOverlayItems(Items items) {
    _itemDatasToShow = std::move(items);
    // VanityOverlayPages compares this exact name; announcing another one would leave the old
    // pages standing.
    RaisePropertyChanged("OverlayData");
}

void VanityOverlayViewModel::SetStartingFocusItem(std::shared_ptr<VanityItem> item) {
    _startingFocusItem = std::move(item);
    RaisePropertyChanged("StartingFocusItem");
}

// The focus item may be null, as it is when SetItems opened the overlay; the first stage then
// binds a list of one null item.
void VanityOverlayViewModel::ShowData(VanityOverlayData data) {
    _startingFocusItemIndex = 0;
    SetStartingFocusItem(data.startingFocusItem);
    // The focused item alone first: the overlay opens quickly.
    SetOverlayItems(Items{data.startingFocusItem});
    // Hidden before either branch, so the single page is not seen while the load waits.
    // HandleDeferredLoading is what raises the opacity again.
    SetCarouselOpacity(0.0f);
    // The load is started here only while the object is active and the component enabled. A hidden
    // overlay parks the data instead, and HandleSegueComplete starts the load once the entrance
    // has finished.
    if (GetGameObject().ActiveInHierarchy() && IsEnabled()) {
        StartRoutine(HandleDeferredLoading(std::move(data)));
        // Drops data parked by an earlier call; otherwise the next completed segue would load that
        // older list over this one.
        _pendingData.reset();
    } else {
        _pendingData = std::move(data);
    }
}

// The data is taken by value so that the routine's own frame holds it across the waits. A
// reference to the caller's object could dangle after the first suspension.
Engine::Routine VanityOverlayViewModel::HandleDeferredLoading(VanityOverlayData data) {
    auto settled = Engine::WaitWhile([this] { return IsTransitioning(); });
    co_await settled;
    SetStartingFocusItem(data.startingFocusItem);
    const auto at = std::find(_itemDatasToShow.begin(), _itemDatasToShow.end(), data.startingFocusItem);
    _startingFocusItemIndex = at == _itemDatasToShow.end() ? 0 : static_cast<int>(at - _itemDatasToShow.begin());
    if (_scrollRect) _scrollRect->SetInitialSlide(_startingFocusItemIndex);
    SetOverlayItems(data.itemsToShow);
    // Counting from the binding of the full list, the event comes after one frame and the opacity
    // after three. Code that handles the event therefore still runs while the carousel is hidden.
    co_await Engine::WaitFrame();
    Duvevoze::Client::Services::DomainEvents::Raise(VanityOverlayReadyEvent{});
    co_await Engine::WaitFrame();
    co_await Engine::WaitFrame();
    SetCarouselOpacity(1.0f);
}

void VanityOverlayViewModel::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    if (!_pendingData) return;
    auto data = std::move(*_pendingData);
    // Moving out of an optional does not empty it. Without the reset the next completed segue
    // would find a value here and start a load with moved-from data.
    _pendingData.reset();
    StartRoutine(HandleDeferredLoading(std::move(data)));
}

void VanityOverlayViewModel::OnWillTransitionOut() {
    KivoGUI::ViewModel::OnWillTransitionOut();
    if (_scrollRect) _scrollRect->RefreshItems();
}

void VanityOverlayViewModel::CloseDetailedView() {
    // Both services must exist before GetService is called for them below. The screen on top is
    // compared with the registered overlay, not with `this`, so the call has no effect until an
    // overlay has been registered.
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>() ||
        !CommonServiceFactory::ServiceExists<VanityOverlayViewModel>())
        return;
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    if (stack.Current() == &CommonServiceFactory::GetService<VanityOverlayViewModel>()) stack.Pop(nullptr);
}

void VanityOverlayViewModel::NextOverlayPage() {
    if (_scrollRect) _scrollRect->FocusNextItem(1);
}

void VanityOverlayViewModel::PreviousOverlayPage() {
    if (_scrollRect) _scrollRect->FocusPreviousItem(1);
}

// Null comes back when there is no carousel, when nothing is focused, or when the focused object
// carries no cell, so callers must test the result.
VanityCollectionCellViewModel* VanityOverlayViewModel::FocusedPage() const {
    MarqueeItem* focused = _scrollRect ? _scrollRect->FocusedItem() : nullptr;
    return focused ? focused->GetGameObject().GetComponent<VanityCollectionCellViewModel>() : nullptr;
}

float VanityOverlayViewModel::CarouselOpacity() const { return _carouselGroup ? _carouselGroup->Alpha() : _opacityWithoutGroup; }

void VanityOverlayViewModel::SetCarouselOpacity(float opacity) {
    // Stored even when a group exists, so that CarouselOpacity can still answer when none was
    // found.
    _opacityWithoutGroup = opacity;
    if (_carouselGroup) _carouselGroup->SetAlpha(opacity);
}

// Registers a builder for the overlay's scene part. Inside it the order matters: objects first,
// then the marquee's references, then the pages, then OnLoaded, and deactivation last.
void RegisterVanityOverlayScene(Engine::World& world) {
    world.RegisterScene(VanityOverlaySceneName, [](Engine::Scene& scene) {
        Engine::World& w = scene.GetWorld();
        Engine::World::BuildScope build(w);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(w, "VanityOverlayCanvas");
        CanvasStack::Place(canvas, CanvasStack::Vanity);
        Engine::GameObject& root = w.CreateObject("VanityOverlayRoot", &canvas);
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
        Engine::GameObject& overlay = AddRectChild(w, root, "VanityOverlay", {1000, 2000}, {0, 0});
        auto& view = overlay.AddComponent<VanityOverlayViewModel>();
        Engine::GameObject& carousel = AddRectChild(w, overlay, "Carousel", {1000, 1600}, {0, 0});
        // The group must sit on the same object as the marquee, since OnLoaded searches the object
        // of `_scrollRect` for it.
        carousel.AddComponent<Engine::UI::CanvasGroup>();
        // One page per item, side by side; the focused one sits on the target.
        Engine::GameObject& content = AddRectChild(w, carousel, "Pages", {1000, 1600}, {0, 0});
        auto& grid = content.AddComponent<Engine::UI::GridLayoutGroup>();
        // One cell is as large as the pages that VanityOverlayPages creates; change the two sizes
        // together.
        grid.cellSize = {1000, 1600};
        // Each page fills the carousel's page area whenever the overlay comes in.
        content.AddComponent<GridLayoutAdjustToRectSize>();
        Engine::GameObject& target = AddRectChild(w, carousel, "FocusTarget", {1000, 1600}, {0, 0});
        auto& marquee = carousel.AddComponent<Marquee>();
        marquee._contentRoot = Engine::Ref<Engine::UI::GridLayoutGroup>(&grid);
        marquee._focusTarget = Engine::Ref<Engine::UI::RectTransform>(target.GetComponent<Engine::UI::RectTransform>());
        marquee._obeyGridSizing = true;
        // A plain pointer with no ownership. It has to be set before OnLoaded, which would
        // otherwise find no opacity group.
        view._scrollRect = &marquee;
        auto& pages = carousel.AddComponent<VanityOverlayPages>();
        pages._contentRoot = Engine::Ref<Engine::GameObject>(&content);
        // Follow rebuilds at once, so the content root is assigned first. The overlay's list is
        // still empty here and no page is created yet.
        pages.Follow(view);
        // The scene's "OnLoaded" reaches active objects only, and the overlay waits hidden.
        view.OnLoaded();
        // The overlay starts inactive, so data set before it is shown takes the parked path in
        // ShowData.
        overlay.SetActive(false);
    });
}

}  // namespace Zidavo::Client
