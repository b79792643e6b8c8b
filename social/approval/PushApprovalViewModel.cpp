/*
 * Turns requests for push approval into one pre-prompt on the root view stack. ShowPushApproval
 * only raises an event; the handler set up in OnCreated stores the request and starts a single
 * waiting routine, ShowWhenFree, which shows the screen when the view stack is free.
 * ApprovePushNotifications records the yes and then goes through Dismiss, so both answers leave by
 * the same path and are announced by the same event. _request and _waiting are shared between the
 * handler and the routine.
 */
#include "social/approval/PushApprovalViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/social/PushApprovalEvents.h"
#include "social/approval/PushApprovalManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

namespace {
// The developer command's request: shown on any device.
constexpr const char* DeveloperReason = "SecondTurnPlayed";
}  // namespace

void PushApprovalViewModel::Describe(Engine::ClassBuilder<PushApprovalViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("IsIncentivized", &PushApprovalViewModel::IsIncentivized, &PushApprovalViewModel::SetIsIncentivized)
        .Property("PromptTitle", &PushApprovalViewModel::PromptTitle)
        .Property("PromptText", &PushApprovalViewModel::PromptText)
        .Method("ApprovePushNotifications", &PushApprovalViewModel::ApprovePushNotifications)
        .Method("Dismiss", &PushApprovalViewModel::Dismiss);
}

void PushApprovalViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<PushApprovalViewModel>(*this);
    // From its creation: the screen stays inactive until a request shows it.
    const Engine::Ref<PushApprovalViewModel> self(this);
    // The handler holds a Ref and tests it first, since a request may arrive when the view model
    // is already gone.
    _onRequest = DomainEvents::Subscribe<RequestPushApprovalEvent>([self](const RequestPushApprovalEvent& e) {
        if (!self) return;
        // Stored before the checks below, so a routine that is already waiting picks up the newest
        // request. If a plain request waits behind an alert and an incentivized one follows, one
        // pre-prompt opens, the incentivized one.
        self->_request = {e.Reason == DeveloperReason, e.IsIncentivized};
        if (!self->_request.FromDeveloper && PushApprovalManager::HasAttemptedNativePushApproval()) return;
        // One wait at a time: it shows the latest request.
        if (self->_waiting) return;
        // Set before the routine starts: if the routine ran to its end at once, setting the flag
        // afterwards would undo its reset and block later requests.
        self->_waiting = true;
        KivoGUI::KivoApplication::StartApplicationRoutine(ShowWhenFree(self));
    });
}

void PushApprovalViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<PushApprovalViewModel>(*this);
    ViewModel::OnTeardown();
}

// Static, with the Ref passed by value, so the coroutine owns its handle and can outlast the view
// model.
Engine::Routine PushApprovalViewModel::ShowWhenFree(Engine::Ref<PushApprovalViewModel> self) {
    // The condition for going on. A view model that has gone ends the wait as well, so the routine
    // doesn't wait forever; the test after the co_await then stops it.
    auto free = Engine::WaitUntil([self] {
        if (!self) return true;
        const auto& environment = KivoGUI::RootViewStack::Environment();
        // IsAlertVisible is a callback that may be unset, which counts as no alert.
        if (environment.IsAlertVisible && environment.IsAlertVisible()) return false;
        auto* stack = FindService<KivoGUI::RootViewStack>();
        const KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
        if (top && top->IsTransitioningInHierarchy()) return false;
        // Not over a game in play: the lobby first (when there is one).
        auto* views = FindService<KivoGUI::Views>();
        // Without a main menu the lobby test passes, and only alerts and transitions hold the
        // pre-prompt back.
        const KivoGUI::ViewModel* lobby = views ? views->MainMenu() : nullptr;
        return !lobby || top == lobby;
    });
    co_await free;
    if (!self) co_return;
    // Cleared before the exits below, so a request dropped there still leaves the way open for the
    // next one to start a wait.
    self->_waiting = false;
    const Request request = self->_request;
    // Once approved, the triggers ask no more: the permission is the
    // platform's from then on. [dc:push-prompt-once-approved]
    if (!request.FromDeveloper && PushApprovalManager::HasAttemptedNativePushApproval()) co_return;
    // Where a lobby exists, the wait has just found it on top. This test counts where there is
    // none and the pre-prompt may itself be the top view; it keeps the same view model from being
    // pushed twice.
    if (PushApprovalManager::IsPushPromptShowing()) co_return;
    self->SetIsIncentivized(request.IsIncentivized);
    self->Show();
}

// Callers need no instance: the request travels as an event, and the subscribed view model decides
// whether and when to show it.
void PushApprovalViewModel::ShowPushApproval(const std::string& reason, bool isIncentivized) {
    RequestPushApprovalEvent request;
    request.Reason = reason;
    request.IsIncentivized = isIncentivized;
    DomainEvents::Raise(request);
}

void PushApprovalViewModel::Show() {
    // The same instance is shown again and again, so a yes from an earlier showing must not be
    // reported when this one is dismissed.
    _didApprove = false;
    // PromptTitle and PromptText depend on _isIncentivized, but its setter announces only its own
    // name; this refreshes the texts too.
    RaiseAllPropertiesChanged();
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, true, true);
}

// What is recorded is the player's yes to the pre-prompt, not the system's answer. _didApprove
// must be set before Dismiss, which reports it.
void PushApprovalViewModel::ApprovePushNotifications() {
    GetWorld().GetPrefs().SetInt(IsCompletePrefsKey, 1);
    _didApprove = true;
    if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing())
        platform->TryToApproveNotifications(PushApprovalManager::IsSilentPush());
    Dismiss();
}

// Called directly, this is the "no": _didApprove is still false from Show. The screen is popped
// before the answer is announced, so handlers run after the pop was asked for.
void PushApprovalViewModel::Dismiss() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    UserPromisedToApprovePushEvent answer;
    answer.DidAccept = _didApprove;
    DomainEvents::Raise(answer);
}

void PushApprovalViewModel::SetIsIncentivized(bool value) {
    _isIncentivized = value;
    RaisePropertyChanged("IsIncentivized");
}

std::string PushApprovalViewModel::PromptTitle() const {
    return _isIncentivized
               ? GetLocalizedString("PushPromptIncentivizedTitle", "Keep the fun rolling!", "The push pre-prompt's title")
               : GetLocalizedString("PushPromptUnincentivizedTitle", "Enable push notifications?",
                                    "The push pre-prompt's title");
}

std::string PushApprovalViewModel::PromptText() const {
    return _isIncentivized
               ? GetLocalizedString("PushPromptIncentivizedBody",
                                    "Don't miss a turn with notifications on your device. Even better? You'll get the "
                                    "EXCLUSIVE Digital Varo!",
                                    "The push pre-prompt's text")
               : GetLocalizedString("PushPromptUnincentivizedBody",
                                    "Never miss out on your turn!\nEnable push notifications now?",
                                    "The push pre-prompt's text");
}

}  // namespace Zidavo::Client
