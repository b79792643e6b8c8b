#pragma once
// KivoApplication: the framework's one long-lived host component. It lives on
// an object that survives scene changes and carries the four framework
// services (Activator, Toaster, SegueManager, KivoInput), and it runs the
// routines that must outlive the component that started them:
//
//   KivoApplication::StartApplicationRoutine(WaitThenShow(Engine::Ref<MyView>(this)));
//   KivoApplication::Instance().Toaster().ShowToast("Saved");
//
// Instance() finds the host in the loaded scenes or creates the object
// "KivoApplication" with its services. Once the host has been destroyed (the
// end of the run) every request gets do-nothing stubs, and no host is made
// again. The host also serves the core's ApplicationRoutines (service waits).
#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/framework/app/IKivoApplication.h"

namespace KivoGUI {

class KivoApplication : public Engine::Component, public IKivoApplication {
    ENGINE_CLASS(KivoApplication, Engine::Component)
public:
    static IKivoApplication& Instance();
    // True while the host exists.
    static bool IsActive();
    // Runs `routine` on the host; an empty handle when there is no host.
    static Engine::RoutineHandle StartApplicationRoutine(Engine::Routine routine);
    static void StopApplicationRoutine(const Engine::RoutineHandle& handle);
    // Next frame: release the unused assets (and wait for that).
    static void ScheduleUnloadResources();

    // A new engine world stands for a new run of the app: forgets the host
    // and the destroyed state. Test fixtures call it between worlds.
    static void ResetForNewWorld();

    IActivator& Activator() override;
    IToaster& Toaster() override;
    ISegueManager& SegueManager() override;
    IKivoInput& Input() override;
    // Takes (adding when missing) the four services of this object and marks
    // the object to survive scene changes. Idempotent.
    void Init() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    IActivator* activator_ = nullptr;
    IToaster* toaster_ = nullptr;
    ISegueManager* segueManager_ = nullptr;
    IKivoInput* input_ = nullptr;
    bool initialized_ = false;
};

}  // namespace KivoGUI
