#pragma once
// A menu whose list folds to its first entry and opens out again. Its toggle
// button is bound to "ToggleList"; the entries are the rows of `_collection`.
//
//   auto& menu = object.AddComponent<ExpandingMenuViewModel>();
//   menu._collection = &list;   // the CollectionBinding showing the entries
//   menu.ToggleList();          // true: folded to the first entry
#include "engine/Object.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class ExpandingMenuViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ExpandingMenuViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ExpandingMenuViewModel>& c);

    Engine::Ref<KivoGUI::CollectionBinding> _collection;

    // Flips the list's `onlyFirstActive` and shows or hides the rows after the
    // first to match; returns the new value (true: just folded). Without a
    // list there is nothing to fold: false.
    bool ToggleList();
};

}  // namespace Zidavo::Client
