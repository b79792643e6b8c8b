#pragma once
// PagedViewModel: shows one of several child pages at a time and steps
// through them with its default segue (its own Segue component, else a new
// WipeSegue). Without configured pages it takes the view models of its direct
// children, in child order. A page may veto steps by implementing IPage.
//
// TabbedViewModel adds one tab button per page, made from a template, whose
// bindings are tagged with their page.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

class Segue;

class IPage {
public:
    virtual ~IPage() = default;
    virtual bool CanNavigateToNextPage() const = 0;
    virtual bool CanNavigateToPreviousPage() const = 0;
};

class PagedViewModel : public ViewModel {
    ENGINE_CLASS(PagedViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PagedViewModel>& c);

    std::vector<Engine::Ref<ViewModel>> pages;
    Engine::Ref<Segue> defaultSegue;
    int currentPageIndex = 0;

    ViewModel* CurrentPage() const;
    virtual bool CanNavigateToNextPage() const;
    virtual bool CanNavigateToPreviousPage() const;
    bool IsAtEnd() const { return currentPageIndex + 1 == static_cast<int>(pages.size()); }
    bool IsAtStart() const { return currentPageIndex == 0; }

    void TransitionToPage(int index);
    void TransitionToPage(ViewModel* to);
    void TransitionToNextPage();
    void TransitionToPreviousPage();
    Engine::Routine TransitionToNextPageAsync() { return StepAsync(+1); }
    Engine::Routine TransitionToPreviousPageAsync() { return StepAsync(-1); }
    int FindPageIndex(const ViewModel* page) const;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine StepAsync(int step);
    void RaisePageChanged();

    std::vector<Engine::Subscription> pageListeners_;  // each page's navigability
};

class TabbedViewModel : public PagedViewModel {
    ENGINE_CLASS(TabbedViewModel, PagedViewModel)
public:
    static void Describe(Engine::ClassBuilder<TabbedViewModel>& c);

    // Name of the object template of one tab button.
    std::string tabButtonTemplate;
    // The layout object that receives the buttons.
    Engine::Ref<Engine::GameObject> tabButtonsContainer;

    Engine::GameObject* CreateTabButton(ViewModel* page);
    std::string GetTabTitle(Engine::Value page) const;
    bool GetIsSelected(Engine::Value page) const;
    void SetIsSelected(bool isSelected, Engine::Value page);

protected:
    void OnFirstFrame() override;
};

}  // namespace KivoGUI
