#pragma once
// Variants of CollectionBinding:
//   AutoFillCollectionBinding    - after each fill, fills the last grid row
//                                  with fresh empty cells (a whole row when
//                                  the count is a multiple, 0 included)
//   MixedCollectionBinding       - the row template by the element's exact
//                                  class, from the SupportedDataTypes mark of
//                                  each allowed template's view model
//   KeepLastCollectionBinding    - keeps a footer child last
//   SegueCompleteCollectionBinding - holds a new value back until no view
//                                  model at or above it is transitioning
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "ui/framework/bindings/collection/CollectionBinding.h"

namespace KivoGUI {

class AutoFillCollectionBinding : public CollectionBinding {
    ENGINE_CLASS(AutoFillCollectionBinding, CollectionBinding)
public:
    std::string emptyTemplate;
    int desiredCellsPerRow = 1;
    const std::vector<Engine::Ref<Engine::GameObject>>& EmptyObjects() const { return emptyObjects; }

protected:
    Engine::Routine HandleNewValue(std::vector<Engine::Value> sequence) override;

private:
    void FillLastRow(const std::vector<Engine::Value>& sequence);
    std::vector<Engine::Ref<Engine::GameObject>> emptyObjects;
};

class MixedCollectionBinding : public CollectionBinding {
    ENGINE_CLASS(MixedCollectionBinding, CollectionBinding)
public:
    std::vector<std::string> allowableItems;
    // The classes a template's first view model accepts in SetData (it is
    // instantiated once, inactive, to be read, and destroyed again).
    static std::vector<std::type_index> FindSupportedTypes(const std::string& templateName);
    // The exact C++ class of an element (boxed records, objects, scalars).
    static std::optional<std::type_index> ElementType(const Engine::Value& element);

protected:
    void OnCreated() override;
    std::string ItemTemplate(const Engine::Value& element) override;

private:
    std::map<std::type_index, std::string> _itemLookup;
};

class KeepLastCollectionBinding : public CollectionBinding {
    ENGINE_CLASS(KeepLastCollectionBinding, CollectionBinding)
public:
    Engine::Ref<Engine::GameObject> lastItemInList;

protected:
    void ReceiveValue(const Engine::Value& val) override;
};

class SegueCompleteCollectionBinding : public CollectionBinding {
    ENGINE_CLASS(SegueCompleteCollectionBinding, CollectionBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;
    void OnActivated() override;
    void ServicePendingData() override;
    virtual Engine::Routine WaitForTransition();

private:
    bool _waitingForTransition = false;
};

}  // namespace KivoGUI
