#pragma once
// SparseCollectionBinding: a long list in a vertical scroll view with a fixed
// window of rows (two pages). The bound view model implements
// ISparseCollectionViewModel: it tells the element count (a change is raised
// as "Count") and loads each element's data on request, at once or later.
//
//   content (RectTransform, VerticalLayoutGroup, ContentSizeFitter, this binding)
//   binding.propertyName = "Count"; binding.itemTemplate = "LeaderboardRow";
//   binding.pageSize = 9; binding.scrollView = &scroll;
//
// Scrolled near the end (vertical position <= 0.4) a third of a page of rows
// moves from the top to the bottom and reloads for the next elements; near
// the start (>= 0.6) the other way. The content is shifted by the height the
// moved rows took, so what the player sees does not jump.
// An answer that arrives after its row has been given another element is
// dropped; a "Count" change reloads the window from element 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class ISparseCollectionViewModel {
public:
    virtual ~ISparseCollectionViewModel() = default;
    virtual int Count() const = 0;
    // Calls `callback(data)` with element `index`'s data, now or later.
    virtual void LoadItem(int index, std::function<void(const Engine::Value&)> callback) = 0;
};

class SparseCollectionBinding : public PropertyBinding {
    ENGINE_CLASS(SparseCollectionBinding, PropertyBinding)
public:
    struct SparseItem {
        Engine::Ref<Engine::GameObject> Item;
        int Index = 0;  // the element the row was created for
        Engine::Ref<KivoGUI::ViewModel> ViewModel;
        int shownIndex = 0;  // the element the row stands for now
    };

    std::string itemTemplate;
    int pageSize = 0;
    Engine::Ref<Engine::UI::ScrollRect> scrollView;

    void LoadInitialPage();
    void LoadTail();
    void LoadHead();

    int FirstItemIndex() const { return firstItemIndex; }
    int LastItemIndex() const { return lastItemIndex; }
    const std::vector<std::shared_ptr<SparseItem>>& Items() const { return sparseItems; }

protected:
    void OnFirstFrame() override;
    void OnBound() override;

private:
    void Request(const std::shared_ptr<SparseItem>& row, int index);
    float Height() const;

    std::vector<std::shared_ptr<SparseItem>> sparseItems;
    Engine::Ref<Engine::UI::RectTransform> rect;
    Engine::Ref<ISparseCollectionViewModel> sparseCollectionViewModel;
    Engine::Subscription countListener_;
    Engine::Subscription scrollListener_;
    int firstItemIndex = 0;
    int lastItemIndex = 0;
};

}  // namespace KivoGUI
