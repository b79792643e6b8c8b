/*
 * Installs itself as the landscape prompt on creation, then lets layout events drive it. Show
 * starts the transition and sets the flag, the view's report through OnSegueComplete clears it,
 * and teardown undoes both the subscription and the registration.
 */
#include "competition/towers/DMSLandscapeNUX.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "platform/ScreenManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

void DMSLandscapeNUX::Describe(Engine::ClassBuilder<DMSLandscapeNUX>& c) {
    c.Namespace("Zidavo.Client")
        .Property("DisplayNUX", &DMSLandscapeNUX::DisplayNUX)
        .Method("Show", &DMSLandscapeNUX::Show)
        .Method("Hide", &DMSLandscapeNUX::Hide)
        .Method("OnSegueComplete", &DMSLandscapeNUX::OnSegueComplete);
}

void DMSLandscapeNUX::OnCreated() {
    ViewModel::OnCreated();
    // A prompt that is already installed stays; _registered remembers whether this one took the
    // place, so teardown removes only its own entry.
    if (!CommonServiceFactory::ServiceExists<IDmsLandscapePrompt>()) {
        CommonServiceFactory::Register<IDmsLandscapePrompt>(*this);
        _registered = true;
    }
    const Engine::Ref<DMSLandscapeNUX> self(this);
    _onLayout = DomainEvents::Subscribe<ScreenLayoutChangedEvent>([self](const ScreenLayoutChangedEvent& e) {
        if (!self) return;
        if (e.IsLandscape) {
            // Landscape alone is not enough: without the first-use overlay, or at another of its
            // steps, turning the device shows nothing.
            auto* overlay = FindService<NewUserExperienceOverlayViewModel>();
            if (overlay && overlay->CurrentState() == NewUserExperienceOverlayViewModel::NUXState::DMSGameboard) self->Show();
        } else if (self->IsActiveAndEnabled()) {
            self->TransitionOut(false);
        }
    });
}

void DMSLandscapeNUX::OnTeardown() {
    // The subscription goes first, so no layout event reaches a view model that is being taken
    // down.
    _onLayout = {};
    if (_registered) CommonServiceFactory::Unregister<IDmsLandscapePrompt>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void DMSLandscapeNUX::Show() {
    Transition(nullptr, false);
    SetDisplayNUX(true);
}

void DMSLandscapeNUX::Hide() {
    if (IsActiveAndEnabled()) TransitionOut(false);
}

void DMSLandscapeNUX::OnSegueComplete() { SetDisplayNUX(false); }

void DMSLandscapeNUX::SetDisplayNUX(bool value) {
    // Listeners hear of real changes only; a repeated Show leaves the flag true and raises
    // nothing.
    if (_displayNUX == value) return;
    _displayNUX = value;
    RaisePropertyChanged("DisplayNUX", value);
}

void RegisterDMSLandscapeTypes() { Engine::TypeRegistry::Instance().Register<DMSLandscapeNUX>(); }

}  // namespace Zidavo::Client
