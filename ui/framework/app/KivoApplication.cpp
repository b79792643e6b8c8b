/*
 * Keeps one process-wide reference to the host and routes the static entry points through it.
 * Instance() tries that reference, then a host in the current world, then builds one; it falls
 * back to the stub when there is no world or the host has been torn down. Init() is reached from
 * OnCreated() as well as from Instance() and fills the pointers that the service accessors return.
 * The teardown of the current host sets isDestroyed, which blocks a new host until
 * ResetForNewWorld() clears it.
 */
#include "ui/framework/app/KivoApplication.h"

#include "core/registry/ApplicationRoutines.h"
#include "engine/World.h"
#include "ui/framework/app/Activator.h"
#include "ui/framework/app/KivoInput.h"
#include "ui/framework/app/SegueManager.h"
#include "ui/framework/app/Stubs.h"
#include "ui/framework/toasts/Toaster.h"

namespace KivoGUI {

namespace {
Engine::Ref<KivoApplication> instance;
bool isDestroyed = false;

// Stateless: one serves every request after the end. [dc:one-framework-stub]
StubKivoApplication& Stub() {
    static StubKivoApplication stub;
    return stub;
}

// Runs `step` once per frame from the next frame on, until it reports done.
Engine::Routine RunEachFrame(Duvevoze::Common::ApplicationRoutines::Step step) {
    do {
        co_await Engine::WaitFrame();
    } while (!step());
}

// What is released is freed at once: there is no collector to run after it.
// [dc:no-garbage-collection]
Engine::Routine UnloadResources(Engine::World* world) {
    co_await Engine::WaitFrame();
    co_await world->ReleaseUnusedAssets();
}

// Reuses a component already on the object, so a host set up in a scene keeps its own services and
// a repeated Init() adds no second set.
template <class T>
T& Take(Engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}
}  // namespace

IKivoApplication& KivoApplication::Instance() {
    if (isDestroyed) return Stub();
    if (!instance) {
        Engine::World* world = Engine::World::Current();
        if (world == nullptr) return Stub();
        KivoApplication* host = world->FindObjectOfType<KivoApplication>(true);
        if (host == nullptr) {
            Engine::World::BuildScope scope(*world);
            Engine::GameObject& object = world->CreateObject("KivoApplication");
            host = &object.AddComponent<KivoApplication>();
            object.AddComponent<KivoGUI::Activator>();
            object.AddComponent<KivoGUI::Toaster>();
            object.AddComponent<KivoGUI::SegueManager>();
            object.AddComponent<KivoGUI::KivoInput>();
        }
        instance = host;
        host->Init();
    }
    return *instance;
}

bool KivoApplication::IsActive() { return static_cast<bool>(instance); }

Engine::RoutineHandle KivoApplication::StartApplicationRoutine(Engine::Routine routine) {
    // Instance() leaves the reference empty when it can only offer the stub, for example without a
    // current world, hence the second check below.
    if (!IsActive() && !isDestroyed) Instance();
    if (!instance) return {};
    return instance->StartRoutine(std::move(routine));
}

void KivoApplication::StopApplicationRoutine(const Engine::RoutineHandle& handle) {
    if (instance) instance->StopRoutine(handle);
}

void KivoApplication::ScheduleUnloadResources() {
    if (!IsActive() && !isDestroyed) Instance();
    if (!instance) return;
    instance->StartRoutine(UnloadResources(&instance->GetWorld()));
}

void KivoApplication::ResetForNewWorld() {
    instance.Reset();
    isDestroyed = false;
    Duvevoze::Common::ApplicationRoutines::SetHost({});
}

// The four accessors dereference pointers that stay null until Init() has run, so a host must be
// initialized before it is handed out.
IActivator& KivoApplication::Activator() { return *activator_; }
IToaster& KivoApplication::Toaster() { return *toaster_; }
ISegueManager& KivoApplication::SegueManager() { return *segueManager_; }
IKivoInput& KivoApplication::Input() { return *input_; }

void KivoApplication::Init() {
    Engine::GameObject& object = GetGameObject();
    activator_ = &Take<KivoGUI::Activator>(object);
    toaster_ = &Take<KivoGUI::Toaster>(object);
    segueManager_ = &Take<KivoGUI::SegueManager>(object);
    input_ = &Take<KivoGUI::KivoInput>(object);
    // The pointers above are looked up again on each call; marking the object to survive and
    // taking over the service waits happen once.
    if (initialized_) return;
    initialized_ = true;
    GetWorld().DontDestroyOnLoad(object.Root());
    // The callback holds a Ref, so a step that arrives after the host is gone starts nothing.
    Duvevoze::Common::ApplicationRoutines::SetHost(
        [self = Engine::Ref<KivoApplication>(this)](Duvevoze::Common::ApplicationRoutines::Step step) {
            if (self) self->StartRoutine(RunEachFrame(std::move(step)));
        });
}

void KivoApplication::OnCreated() {
    Component::OnCreated();
    if (isDestroyed) return;
    // The first host created wins; a later one is left uninitialized and never replaces it.
    if (!instance) instance = this;
    if (instance.Get() == this) Init();
}

void KivoApplication::OnTeardown() {
    Component::OnTeardown();
    // A surplus host that goes away while another one serves must not end the run for it.
    if (instance.Get() != this && instance) return;
    // The end of the run: from now on every request gets the stubs.
    isDestroyed = true;
    instance.Reset();
    Duvevoze::Common::ApplicationRoutines::SetHost({});
}

}  // namespace KivoGUI
