/*
 * Lets callers use the services without first checking that a host exists: requests are dropped
 * and queries describe a world at rest. StubKivoApplication owns one stub of each kind and returns
 * references to them, so those references are valid as long as it lives.
 */
#pragma once
// The do-nothing services handed out once the application host is gone.
#include "ui/framework/app/IKivoApplication.h"

namespace KivoGUI {

class StubActivator : public IActivator {
public:
    void RegisterViewModel(ViewModel&) override {}
    void UnregisterViewModel(ViewModel&) override {}
};

class StubToaster : public IToaster {
public:
    void ShowToast(const std::string&) override {}
};

class StubSegueManager : public ISegueManager {
public:
    void Segue(KivoGUI::Segue*, ViewModel*, ViewModel*, bool) override {}
    // False, so that code waiting for the screens to stop moving is not held up by a passage that
    // never plays.
    bool IsMoving() const override { return false; }
};

class StubKivoInput : public IKivoInput {
public:
    bool IsPointerDown() const override { return false; }
    Engine::Vec2 PointerPos() const override { return {0, 0}; }
};

// Stateless, so one instance of each serves every request.
class StubKivoApplication : public IKivoApplication {
public:
    IActivator& Activator() override { return activator_; }
    IToaster& Toaster() override { return toaster_; }
    ISegueManager& SegueManager() override { return segueManager_; }
    IKivoInput& Input() override { return input_; }
    void Init() override {}

private:
    StubActivator activator_;
    StubToaster toaster_;
    StubSegueManager segueManager_;
    StubKivoInput input_;
};

}  // namespace KivoGUI
