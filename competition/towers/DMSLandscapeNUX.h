#pragma once
// DMSLandscapeNUX: the first-use overlay of the tower board in landscape.
// It shows itself when the device turns to landscape while the first-use
// overlay stands at the tower board step, and goes when the device turns
// back or the first-use manager finishes that step (through the tutorial's
// `IDmsLandscapePrompt`, which it installs while it lives).
//
//   landscape.Show();      // transition in, DisplayNUX set
//   landscape.Hide();      // transition out when shown
//
// Main thread.
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class DMSLandscapeNUX : public KivoGUI::ViewModel, public IDmsLandscapePrompt {
    ENGINE_CLASS(DMSLandscapeNUX, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DMSLandscapeNUX>& c);

    bool DisplayNUX() const { return _displayNUX; }
    void Show() override;
    void Hide() override;
    // The end of the overlay's transition in, as the view reports it.
    void OnSegueComplete();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void SetDisplayNUX(bool value);

    bool _displayNUX = false;
    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onLayout;
};

void RegisterDMSLandscapeTypes();

}  // namespace Zidavo::Client
