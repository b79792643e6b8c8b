/*
 * Turns pointer clicks into view model transitions, finding the view model from the button's place
 * in the object tree or from a container's children. The next/previous button depends on links set
 * in its first frame, before clicks can follow them. A separate helper tells whether a view is the
 * one in front.
 */
#include "ui/framework/paging/TransitionButtons.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/segues/Segue.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

void TransitionButton::OnPointerClick(Engine::UI::PointerEventData&) {
    // Looked up once and kept; the search runs again only if the source is gone.
    if (!source) source = GetGameObject().GetComponentInParent<ViewModel>();
    if (!source) {
        GetWorld().GetConsole().LogWarning("No ViewModel to transition from - ignoring click!", this);
        return;
    }
    if (auto* segue = GetComponent<Segue>()) source->TransitionTo(segue, destination.Get(), false);
    else source->TransitionTo(destination.Get(), false);
}

void TransitionNextButton::OnFirstFrame() {
    Component::OnFirstFrame();
    if (!container) return;
    const auto children = container->Children();
    ViewModel* previous = nullptr;
    for (std::size_t i = 0; i < children.size(); ++i) {
        ViewModel* vm = children[i]->GetComponent<ViewModel>();
        if (vm == nullptr) continue;
        if (vm->NextViewModel) break;  // another button linked the chain already
        // The first view model gets a null previous link, which ends the chain at that side.
        vm->PreviousViewModel = previous;
        if (i + 1 < children.size()) vm->NextViewModel = children[i + 1]->GetComponent<ViewModel>();
        previous = vm;
    }
}

void TransitionNextButton::OnPointerClick(Engine::UI::PointerEventData&) {
    if (!container) return;
    for (Engine::GameObject* child : container->Children()) {
        if (!child->ActiveSelf()) continue;
        ViewModel* vm = child->GetComponent<ViewModel>();
        if (vm == nullptr) continue;
        if (isNext) vm->TransitionToNext(nullptr);
        else vm->TransitionToPrevious(nullptr);
        // One step per click: without this return, a later active child would be stepped as well.
        return;
    }
}

void TransitionOutButton::OnPointerClick(Engine::UI::PointerEventData&) {
    if (auto* vm = GetGameObject().GetComponentInParent<ViewModel>()) vm->TransitionOut(false);
}

bool ViewModelExtensions::IsActiveAndOnTopOfViewStack(const ViewModel* model) {
    using Duvevoze::Common::CommonServiceFactory;
    // These tests come before the stack is consulted. A view that is still visible under another
    // stack entry gives false below, as does a world with no stack registered.
    if (model == nullptr || !model->GetGameObject().ActiveInHierarchy() || !model->IsVisible()) return false;
    return CommonServiceFactory::ServiceExists<RootViewStack>() &&
           CommonServiceFactory::GetService<RootViewStack>().Current() == model;
}

}  // namespace KivoGUI
