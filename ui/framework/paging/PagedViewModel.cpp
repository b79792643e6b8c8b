/*
 * Keeps an index into a list of pages and moves it either by a direct jump or by a step of one.
 * Both ways have the outgoing page commit its changes, run the default segue and then announce the
 * navigation properties. A step waits for the commit and asks the page for permission, while a
 * jump does neither. The tabbed variant builds its buttons once the base has settled the page
 * list, and its buttons and selection setter end in the same jump.
 */
#include "ui/framework/paging/PagedViewModel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/segues/ConcreteSegues.h"

namespace KivoGUI {

namespace {
ViewModel* PageOf(const Engine::Value& value) { return dynamic_cast<ViewModel*>(value.AsObject()); }
}  // namespace

void PagedViewModel::Describe(Engine::ClassBuilder<PagedViewModel>& c) {
    c.Property("CurrentPage", &PagedViewModel::CurrentPage)
        .Property("CanNavigateToNextPage", &PagedViewModel::CanNavigateToNextPage)
        .Property("CanNavigateToPreviousPage", &PagedViewModel::CanNavigateToPreviousPage)
        .Property("IsAtEnd", &PagedViewModel::IsAtEnd)
        .Property("IsAtStart", &PagedViewModel::IsAtStart)
        .Method("TransitionToNextPage", &PagedViewModel::TransitionToNextPage)
        .Method("TransitionToPreviousPage", &PagedViewModel::TransitionToPreviousPage);
}

// Null when the index is outside the list, as with no pages at all, or when the page object is
// gone.
ViewModel* PagedViewModel::CurrentPage() const {
    if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(pages.size())) return nullptr;
    return pages[static_cast<std::size_t>(currentPageIndex)].Get();
}

// Reports the page's own veto and nothing else: a page without IPage, or no page, gives true even
// at the last position, which IsAtEnd covers.
bool PagedViewModel::CanNavigateToNextPage() const {
    const auto* page = dynamic_cast<const IPage*>(CurrentPage());
    return page == nullptr || page->CanNavigateToNextPage();
}

bool PagedViewModel::CanNavigateToPreviousPage() const {
    const auto* page = dynamic_cast<const IPage*>(CurrentPage());
    return page == nullptr || page->CanNavigateToPreviousPage();
}

// Returns the first match, so a page listed twice resolves to its earlier position. The null test
// keeps a null argument from matching a slot whose page is gone.
int PagedViewModel::FindPageIndex(const ViewModel* page) const {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].Get() == page && page != nullptr) return static_cast<int>(i);
    return -1;
}

void PagedViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* own = GetComponent<Segue>()) defaultSegue = own;
    else defaultSegue = &GetGameObject().AddComponent<WipeSegue>();
    if (pages.empty()) {
        for (Engine::GameObject* child : GetGameObject().Children())
            if (auto* vm = child->GetComponent<ViewModel>()) pages.emplace_back(vm);
    }
    // A configured start index is overwritten here, and the activation below follows the same
    // choice of page 0.
    currentPageIndex = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->GetGameObject().SetActive(i == 0);
    for (auto& page : pages) {
        if (!page || dynamic_cast<IPage*>(page.Get()) == nullptr) continue;
        const Engine::Ref<PagedViewModel> self(this);
        // Listens to the pages that can veto, hidden ones included. The value passed on is
        // computed afresh from the current page, so a change in a hidden page just repeats the
        // current answer. The weak self covers a call after this object has gone.
        pageListeners_.push_back(page->ListenOnPropertyChanged([self](PropertyName name, const Engine::Value&) {
            if (!self || !name) return;
            if (*name == "CanNavigateToNextPage") self->RaisePropertyChanged("CanNavigateToNextPage", self->CanNavigateToNextPage());
            else if (*name == "CanNavigateToPreviousPage")
                self->RaisePropertyChanged("CanNavigateToPreviousPage", self->CanNavigateToPreviousPage());
        }));
    }
}

void PagedViewModel::TransitionToPage(int index) {
    const int count = static_cast<int>(pages.size());
    if (index < 0 || index > count - 1) {
        GetWorld().GetConsole().LogError("Invalid index for TransitionToPage - requested index " + std::to_string(index) +
                                         " but must be between 0 and " + std::to_string(count - 1));
        return;
    }
    // A slot whose page is gone passes null on, which the other overload answers with its warning.
    TransitionToPage(pages[static_cast<std::size_t>(index)].Get());
}

// Jumps without asking IPage for permission. A page outside the list is logged and ignored, and a
// jump to the current page does nothing and announces nothing.
void PagedViewModel::TransitionToPage(ViewModel* to) {
    const int index = FindPageIndex(to);
    if (index < 0) {
        GetWorld().GetConsole().LogWarning("Attempt to transition to a page that isn't contained in this PagedViewModel!", this);
        return;
    }
    ViewModel* current = CurrentPage();
    if (to == current) return;
    if (current != nullptr) {
        // Started on the application host and not awaited, so the segue begins without waiting for
        // the commit to finish.
        KivoApplication::StartApplicationRoutine(current->CommitChanges());
        current->TransitionTo(defaultSegue.Get(), to, false);
    } else {
        to->Transition(defaultSegue.Get(), false);
    }
    // Must precede the announcement, whose values are computed from the index. During the segue
    // call above, CurrentPage still gives the old page.
    currentPageIndex = index;
    RaisePageChanged();
}

void PagedViewModel::TransitionToNextPage() { StartRoutine(TransitionToNextPageAsync()); }
void PagedViewModel::TransitionToPreviousPage() { StartRoutine(TransitionToPreviousPageAsync()); }

// Shared body of both directions, with step +1 or -1. The outgoing page is held by a Ref because
// it can be destroyed while its commit is awaited.
Engine::Routine PagedViewModel::StepAsync(int step) {
    const Engine::Ref<ViewModel> noted = CurrentPage();
    if (noted) {
        Engine::Routine commit = noted->CommitChanges();
        co_await commit;
    }
    // Asked after the commit, so the page can base its answer on the committed state. A veto
    // leaves the index alone and announces nothing.
    if (const auto* page = dynamic_cast<const IPage*>(noted.Get())) {
        if (step > 0 ? !page->CanNavigateToNextPage() : !page->CanNavigateToPreviousPage()) co_return;
    }
    const int count = static_cast<int>(pages.size());
    currentPageIndex += step;
    if (currentPageIndex >= count || currentPageIndex < 0) {
        // Takes the step back at either end: with 3 pages at index 2, +1 gives 3, which returns to
        // 2. The inner max keeps the upper bound at 0 for an empty list, since clamp needs low <=
        // high.
        currentPageIndex = std::clamp(currentPageIndex - step, 0, std::max(0, count - 1));
    } else if (noted) {
        noted->TransitionTo(defaultSegue.Get(), pages[static_cast<std::size_t>(currentPageIndex)].Get(), false);
    }
    RaisePageChanged();
}

void PagedViewModel::RaisePageChanged() {
    RaisePropertyChanged("CanNavigateToNextPage", CanNavigateToNextPage());
    RaisePropertyChanged("CanNavigateToPreviousPage", CanNavigateToPreviousPage());
    RaisePropertyChanged("IsAtEnd", IsAtEnd());
    RaisePropertyChanged("IsAtStart", IsAtStart());
}

// --- Tabs ----------------------------------------------------------------------------------

void TabbedViewModel::Describe(Engine::ClassBuilder<TabbedViewModel>& c) {
    c.Method("GetTabTitle", &TabbedViewModel::GetTabTitle)
        .Method("GetIsSelected", &TabbedViewModel::GetIsSelected)
        .Method("SetIsSelected", &TabbedViewModel::SetIsSelected);
}

void TabbedViewModel::OnFirstFrame() {
    // Has to run first, because the base may fill the page list from the children.
    PagedViewModel::OnFirstFrame();
    for (auto& page : pages)
        if (page) CreateTabButton(page.Get());
}

Engine::GameObject* TabbedViewModel::CreateTabButton(ViewModel* page) {
    Engine::GameObject* button = GetWorld().Instantiate(tabButtonTemplate, tabButtonsContainer.Get());
    if (button == nullptr) return nullptr;
    // The tag tells the button's bindings which page they serve; GetTabTitle and the selection
    // methods take such a page as their argument.
    for (PropertyBinding* binding : button->GetComponentsInChildren<PropertyBinding>(true))
        binding->bindingTag = Engine::Value(static_cast<Engine::Object*>(page));
    if (auto* click = button->GetComponent<Engine::UI::Button>()) {
        const Engine::Ref<TabbedViewModel> self(this);
        const Engine::Ref<ViewModel> target(page);
        click->OnClick().Subscribe([self, target] {
            if (self && target) self->TransitionToPage(target.Get());
        });
    } else if (auto* toggle = button->GetComponent<Engine::UI::Toggle>()) {
        // The tabs' toggles switch one another off through the group they sit in.
        Engine::GameObject* above = button->Parent();
        if (auto* group = above ? above->GetComponentInParent<Engine::UI::ToggleGroup>(true) : nullptr)
            Engine::UI::ToggleGroup::SetGroup(*toggle, group);
    }
    return button;
}

std::string TabbedViewModel::GetTabTitle(Engine::Value page) const {
    ViewModel* vm = PageOf(page);
    return vm ? vm->ViewTitle() : std::string();
}

// The second test keeps a value that holds no view model from counting as selected when there is
// no current page either.
bool TabbedViewModel::GetIsSelected(Engine::Value page) const { return PageOf(page) == CurrentPage() && PageOf(page); }

void TabbedViewModel::SetIsSelected(bool isSelected, Engine::Value page) {
    // Switching off is ignored, so the old tab's toggle going off in its group starts no
    // transition of its own.
    if (isSelected) TransitionToPage(PageOf(page));
}

}  // namespace KivoGUI
