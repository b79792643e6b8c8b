#include "ui/widgets/feedback/ToasterManager.h"

#include "core/collections/ListExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent;

void ToasterManager::Describe(Engine::ClassBuilder<ToasterManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void ToasterManager::OnCreated() {
    Component::OnCreated();
    // Registered at once, so that toasts enqueued before the first frame reach it.
    CommonServiceFactory::Register<ToasterManager>(*this);
}

void ToasterManager::OnFirstFrame() {
    Component::OnFirstFrame();
    FindHost();
    if (!GetWorld().HasTemplate(TemplateName))
        GetWorld().GetConsole().LogWarning(std::string("Toast template '") + TemplateName + "' is missing", this);
    _onScratchers = DomainEvents::Subscribe<ScratcherObtainedEvent>(
        [self = Engine::Ref<ToasterManager>(this)](const ScratcherObtainedEvent& e) {
            if (self) self->OnScratchersObtained(static_cast<int>(ListExtensions::NullSafeCount(e.Scratchers.get())));
        });
}

void ToasterManager::OnTeardown() {
    _onScratchers = {};
    CommonServiceFactory::Unregister<ToasterManager>(*this);
    Component::OnTeardown();
}

void ToasterManager::FindHost() {
    if (_toastObject) return;
    const auto hosts = GetWorld().FindObjectsWithTag(HostTag);
    if (!hosts.empty()) _toastObject = hosts.front();
}

void ToasterManager::OnScratchersObtained(int count) {
    // No toast over the end of a game: that screen shows the cards itself.
    if (KivoGUI::ViewModel* endOfGame = KivoGUI::Views::EndOfGameViewModel(); endOfGame && endOfGame->IsActiveAndEnabled())
        return;
    Enqueue({std::make_shared<ScratcherV2Toast>(count)});
}

void ToasterManager::Enqueue(std::span<const std::shared_ptr<Toast>> incoming) {
    toasts.insert(toasts.end(), incoming.begin(), incoming.end());
    if (!_showing) Next();
}

void ToasterManager::Next() {
    _showing = true;
    // Empty entries are skipped: one bad entry must not strand the toasts behind it. [dc:toast-empty-entry-skipped]
    while (!toasts.empty() && !toasts.front()) toasts.pop_front();
    if (toasts.empty()) {
        Last();
        return;
    }
    std::shared_ptr<Toast> toast = std::move(toasts.front());
    toasts.pop_front();
    if (!_currentToast) First(std::move(toast));
    else FollowOn(std::move(toast));
}

AchievementToastViewModel* ToasterManager::InstantiateView(bool worldPositionStays) {
    FindHost();
    Engine::GameObject* object = GetWorld().Instantiate(TemplateName, nullptr);
    if (object == nullptr) {
        GetWorld().GetConsole().LogError(std::string("Toast template '") + TemplateName + "' is missing", this);
        return nullptr;
    }
    if (_toastObject) object->SetParent(_toastObject.Get(), worldPositionStays);
    auto* view = object->GetComponent<AchievementToastViewModel>();
    if (view == nullptr) view = &object->AddComponent<AchievementToastViewModel>();
    _activeToast = view;
    return view;
}

void ToasterManager::First(std::shared_ptr<Toast> toast) {
    _currentToast = std::move(toast);
    AchievementToastViewModel* view = _activeToast.Get();
    if (view == nullptr) view = InstantiateView(false);
    if (view != nullptr) view->Transition(nullptr, false);
    ToastShown.Invoke(*_currentToast);
    StartTimer();
}

void ToasterManager::FollowOn(std::shared_ptr<Toast> toast) {
    _currentToast = std::move(toast);
    // A destroyed view comes back from the template and shows itself when enabled.
    if (AchievementToastViewModel* view = _activeToast.Get()) view->Transition(nullptr, false);
    else InstantiateView(true);
    ToastShown.Invoke(*_currentToast);
    StartTimer();
}

void ToasterManager::Last() {
    if (AchievementToastViewModel* view = _activeToast.Get()) view->GetGameObject().Destroy();
    _activeToast = nullptr;
    _currentToast.reset();
    _showing = false;
}

void ToasterManager::StartTimer() {
    StopRoutine(_timerRoutine);
    _timerRoutine = StartRoutine(TimedExpire());
}

Engine::Routine ToasterManager::TimedExpire() {
    co_await Engine::WaitSeconds(_toastTime);
    _timerRoutine = {};
    DismissToast();
}

void ToasterManager::DismissToast() {
    // The dismissal takes the toast's timer with it, so a toast dismissed early
    // never shortens the next one; a second dismissal replaces the first. [dc:toast-timer-per-toast]
    StopRoutine(_timerRoutine);
    _timerRoutine = {};
    StopRoutine(_dismissRoutine);
    _dismissRoutine = StartRoutine(Dismissal());
}

Engine::Routine ToasterManager::Dismissal() {
    const Engine::Ref<AchievementToastViewModel> view = _activeToast;
    if (view) {
        view->TransitionOut(false);
        // The out segue may wait behind the in segue: go on once the view is
        // out, not while it is still up between the two [dc:toast-dismissal-waits-out].
        do co_await Engine::WaitFrame();
        while (view && (view->IsTransitioning() || view->GetGameObject().ActiveInHierarchy()));
    }
    _dismissRoutine = {};
    Next();
}

}  // namespace Zidavo::Client
