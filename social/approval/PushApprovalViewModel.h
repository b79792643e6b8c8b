#pragma once
// The pre-prompt before the system's request for push notifications, plain
// or incentivized. A RequestPushApprovalEvent opens it once no alert or
// screen change is under way and the lobby is on top (never over a game in
// play); approving records the approval and asks the platform for the
// permission; either answer closes it and is announced.
#include <string>

#include "core/events/DomainEvents.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class PushApprovalViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PushApprovalViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* IsCompletePrefsKey = "PushApproval.IsComplete";

    static void Describe(Engine::ClassBuilder<PushApprovalViewModel>& c);

    // A request opens the pre-prompt once no alert or screen change is under
    // way and the lobby is on top; a trigger's request is dropped once the
    // player has approved (the developer command "showpush", whose reason is
    // "SecondTurnPlayed", opens it anyway).
    static void ShowPushApproval(const std::string& reason, bool isIncentivized);
    void Show();
    void ApprovePushNotifications();
    void Dismiss();
    bool IsIncentivized() const { return _isIncentivized; }
    void SetIsIncentivized(bool value);
    std::string PromptTitle() const;
    std::string PromptText() const;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    struct Request {
        bool FromDeveloper = false;
        bool IsIncentivized = false;
    };
    static Engine::Routine ShowWhenFree(Engine::Ref<PushApprovalViewModel> self);

    bool _didApprove = false;
    bool _isIncentivized = false;
    Request _request;
    bool _waiting = false;
    Duvevoze::Client::Services::DomainEventSubscription _onRequest;
};

}  // namespace Zidavo::Client
