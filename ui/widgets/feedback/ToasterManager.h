#pragma once
// ToasterManager: the queue of toasts, shown one at a time in one toast view
// (the "CustomToast" template, an AchievementToastViewModel, placed under the
// scene object tagged "Toasts"). Each toast stays 5 s of game time, then goes
// out and the next comes in on the same view; when the queue is empty the
// view is destroyed and the next Enqueue starts a new run with a new view.
//
//   CommonServiceFactory::GetService<ToasterManager>().Enqueue({std::make_shared<SafeToast>()});
//
// A registered singleton (no feature gate): RegisterWidgetTypes() lists it,
// so the start-up creates it on the "Singletons" object. It registers itself
// in the service registry when created. It also turns every
// ScratcherObtainedEvent into a scratch-card toast, except over an active
// end-of-game screen (KivoGUI::Views::EndOfGameProbe).
//
// A toast dismissed early takes its timer with it: the next toast gets its
// full 5 s. An empty entry in the queue is skipped.
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Signal.h"
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

class AchievementToastViewModel;

class ToasterManager : public Engine::Component {
    ENGINE_CLASS(ToasterManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<ToasterManager>& c);

    static constexpr const char* TemplateName = "CustomToast";
    static constexpr const char* HostTag = "Toasts";
    static constexpr int _toastTime = 5;

    void Enqueue(std::span<const std::shared_ptr<Toast>> toasts);
    void Enqueue(std::initializer_list<std::shared_ptr<Toast>> toasts) {
        Enqueue(std::span<const std::shared_ptr<Toast>>(toasts.begin(), toasts.size()));
    }
    // Starts the dismissal of the toast on display (the view's dismiss command).
    void DismissToast();

    const std::shared_ptr<Toast>& CurrentToast() const { return _currentToast; }
    Engine::GameObject* ToastObject() const { return _toastObject.Get(); }
    void SetToastObject(Engine::GameObject* host) { _toastObject = host; }
    // The toast view of the run in progress, none between runs.
    AchievementToastViewModel* ActiveToastView() const { return _activeToast.Get(); }
    bool IsShowing() const { return _showing; }
    std::size_t QueuedCount() const { return toasts.size(); }

    // Raised as each toast comes on display (front-ends without a layout: the terminal).
    Engine::UI::Signal<const Toast&> ToastShown;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void Next();
    void First(std::shared_ptr<Toast> toast);
    void FollowOn(std::shared_ptr<Toast> toast);
    void Last();
    void StartTimer();
    Engine::Routine TimedExpire();
    Engine::Routine Dismissal();
    AchievementToastViewModel* InstantiateView(bool worldPositionStays);
    void FindHost();
    void OnScratchersObtained(int count);

    std::deque<std::shared_ptr<Toast>> toasts;
    Engine::Ref<Engine::GameObject> _toastObject;
    Engine::Ref<AchievementToastViewModel> _activeToast;
    std::shared_ptr<Toast> _currentToast;
    bool _showing = false;
    Engine::RoutineHandle _timerRoutine;
    Engine::RoutineHandle _dismissRoutine;
    Duvevoze::Client::Services::DomainEventSubscription _onScratchers;
};

}  // namespace Zidavo::Client
