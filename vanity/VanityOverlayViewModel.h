#pragma once
// VanityOverlayViewModel: the full-screen carousel of vanity items, one per
// page, opened on a chosen item. It first binds only the focused item, hidden;
// once its entrance is over it binds the whole list, announces
// VanityOverlayReadyEvent a frame later and shows the carousel two frames
// after that. Registered as a service when its scene part has loaded. Main
// thread.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Engine {
class World;
}
namespace Engine::UI {
class CanvasGroup;
}

namespace Zidavo::Client {

class Marquee;
class VanityCollectionCellViewModel;

struct VanityOverlayData {
    std::vector<std::shared_ptr<VanityItem>> itemsToShow;
    std::shared_ptr<VanityItem> startingFocusItem;
};

class VanityOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VanityOverlayViewModel, KivoGUI::ViewModel)
public:
    using Items = std::vector<std::shared_ptr<VanityItem>>;

    static void Describe(Engine::ClassBuilder<VanityOverlayViewModel>& c);

    virtual void OnLoaded();
    // A VanityOverlayData (boxed shared); anything else is refused.
    void SetData(const Engine::Value& data) override;
    void SetOverlayData(VanityOverlayData data);
    void SetItems(Items items) { SetOverlayData({std::move(items), nullptr}); }
    void HandleSegueComplete() override;
    void OnWillTransitionOut() override;
    // Pops the overlay when it is the screen on top; otherwise nothing.
    void CloseDetailedView();
    void NextOverlayPage();
    void PreviousOverlayPage();

    // Each setter announces its property.
    void SetOverlayItems(Items items);
    void SetStartingFocusItem(std::shared_ptr<VanityItem> item);
    const Items& OverlayData() const { return _itemDatasToShow; }
    const std::shared_ptr<VanityItem>& StartingFocusItem() const { return _startingFocusItem; }
    int StartingFocusItemIndex() const { return _startingFocusItemIndex; }
    // The cell of the page the carousel focuses; none before it has one.
    VanityCollectionCellViewModel* FocusedPage() const;
    // The carousel's opacity: 0 hidden, 1 shown.
    float CarouselOpacity() const;

    Marquee* _scrollRect = nullptr;

protected:
    void OnTeardown() override;

private:
    void ShowData(VanityOverlayData data);
    Engine::Routine HandleDeferredLoading(VanityOverlayData data);
    void SetCarouselOpacity(float opacity);

    Items _itemDatasToShow;
    std::shared_ptr<VanityItem> _startingFocusItem;
    int _startingFocusItemIndex = 0;
    std::optional<VanityOverlayData> _pendingData;
    Engine::UI::CanvasGroup* _carouselGroup = nullptr;
    float _opacityWithoutGroup = 1.0f;
};

// The scene part that holds the overlay (its carousel with an opacity group).
constexpr const char* VanityOverlaySceneName = "VanityOverlay";
void RegisterVanityOverlayScene(Engine::World& world);

}  // namespace Zidavo::Client
