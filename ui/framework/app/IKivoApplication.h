#pragma once
// The services of the framework's application host (KivoApplication).
#include <string>

#include "engine/Math.h"

namespace KivoGUI {

class ViewModel;
class Segue;

class IActivator {
public:
    virtual ~IActivator() = default;
    virtual void RegisterViewModel(ViewModel& vc) = 0;
    virtual void UnregisterViewModel(ViewModel& vc) = 0;
};

class IToaster {
public:
    virtual ~IToaster() = default;
    virtual void ShowToast(const std::string& text) = 0;
};

class ISegueManager {
public:
    virtual ~ISegueManager() = default;
    // Queues the passage from `from` to `to` (either may be none).
    virtual void Segue(KivoGUI::Segue* segue, ViewModel* from, ViewModel* to, bool reverseEdge) = 0;
    // True while a passage waits or plays: the screens are moving, and taps
    // that views ignore during a transition would be lost.
    virtual bool IsMoving() const = 0;
};

class IKivoInput {
public:
    virtual ~IKivoInput() = default;
    virtual bool IsPointerDown() const = 0;
    // Screen pixels.
    virtual Engine::Vec2 PointerPos() const = 0;
};

class IKivoApplication {
public:
    virtual ~IKivoApplication() = default;
    virtual IActivator& Activator() = 0;
    virtual IToaster& Toaster() = 0;
    virtual ISegueManager& SegueManager() = 0;
    virtual IKivoInput& Input() = 0;
    virtual void Init() = 0;
};

}  // namespace KivoGUI
