#pragma once
// CollectionBinding: one row per element of a bound sequence, instantiated
// from a row template under the binding's object; each row's view model gets
// its element through SetData.
//
//   auto& list = content.AddComponent<KivoGUI::CollectionBinding>();
//   list.propertyName = "Games";            // a sequence (ValueSequence.h)
//   list.itemTemplate = "GameCell";         // a registered template
//   list.maxItemsToInstantiatePerFrame = 4; // spread creation over frames
//
// On every new value a fill (a routine on the binding; fills never overlap)
// keeps the rows in step: rows of elements still present stay where they are
// (not reordered), rows of elements that left are destroyed (after segueing
// out with segueObsoleteItems), new elements get new rows at the end. Null
// elements get no row; equal elements share one. Then neighbours are linked
// (PreviousViewModel / NextViewModel by sibling order), rows are optionally
// renamed "<template> (Clone) <n>", and broadcastMessageOnComplete is sent up
// once. A value received while inactive waits for the next activation.
// A row whose set-up throws is logged and the fill goes on.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/collection/ElementComparer.h"

namespace KivoGUI {

class CollectionBinding : public PropertyBinding {
    ENGINE_CLASS(CollectionBinding, PropertyBinding)
public:
    std::string itemTemplate;
    bool segueObsoleteItems = false;
    bool segueNewItems = false;
    bool segueNewItemsOnlyAddedLater = false;
    bool onlyFirstActive = false;
    bool insertNewItemsBeforeEnd = false;
    bool setChildBindingTags = false;
    int maxItemsToInstantiatePerFrame = 0;
    bool maxItemsToInstatiteIsFirstOnly = false;
    bool indexItemsNames = false;
    std::string broadcastMessageOnComplete;

    // The row of an element, or nullptr.
    Engine::GameObject* RowFor(const Engine::Value& element) const;
    std::size_t RowCount() const { return items.size(); }
    bool IsHandlingNewValue() const { return _isHandlingNewValue; }
    // A routine that waits, a frame at a time, while a fill is running.
    Engine::Routine WaitForPopulation();

protected:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void ReceiveValue(const Engine::Value& val) override;

    virtual void OnActivated() override;
    // The template for an element; called with null to ask whether there is any.
    virtual std::string ItemTemplate(const Engine::Value& element);
    virtual Engine::Routine HandleNewValue(std::vector<Engine::Value> sequence);
    virtual void SetParent(Engine::GameObject& row, const Engine::Value& element);
    virtual void ServicePendingData();
    static Engine::Routine DestroyAfterTransition(Engine::Ref<ViewModel> viewModel);

    // Starts a fill now when active and enabled, else keeps the value pending.
    void AcceptSequence(std::vector<Engine::Value> sequence);

    std::optional<std::vector<Engine::Value>> _pendingValue;
    bool _hasStarted = false;
    bool _isHandlingNewValue = false;
    bool isFirstBind = true;
    std::vector<Engine::Value> obsoleteKeys;
    std::vector<Engine::Ref<Engine::GameObject>> obsoleteItems;

private:
    struct Item {
        Engine::Value element;
        Engine::Ref<Engine::GameObject> row;
    };
    void SeekItemsComparer();
    std::optional<std::size_t> FindItem(const Engine::Value& element) const;
    void RebuildIndex();
    Engine::GameObject* CreateRow(const Engine::Value& element, bool isFirstLoad, bool& transitionsIn);
    void SetUpRow(Engine::GameObject& row, const Engine::Value& element, bool transitionsIn, int& tagCounter);
    void LinkNeighbours();
    void NameRows();

    std::vector<Item> items;  // in the order the rows were made
    std::unordered_multimap<std::size_t, std::size_t> index_;  // element hash -> position in items
    ElementComparer itemsComparer;
    bool hasSoughtItemsComparer = false;
    bool completionSent_ = false;
};

}  // namespace KivoGUI
