#pragma once
// Decides when to ask the player to allow push notifications: counts turns,
// sessions, finished games by mode, wins and purchases, and after each
// counted event evaluates the prompt triggers in order, up to the first that
// prompts. Developer commands "showpush" and "resetpushapproval".
//
// A registered singleton; main thread.
#include <memory>
#include <optional>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "social/approval/PushApprovalState.h"
#include "social/approval/PushPromptTriggers.h"

namespace Zidavo::Client {

class PushApprovalManager : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(PushApprovalManager, Engine::Component)
public:
    static constexpr const char* SilentPushPrefsKey = "SilentPush";

    static void Describe(Engine::ClassBuilder<PushApprovalManager>& c);

    // The pre-prompt is the view on top of the root view stack.
    static bool IsPushPromptShowing();
    static bool HasAttemptedNativePushApproval();
    static void SetHasAttemptedNativePushApproval(bool value);
    static bool IsSilentPush();
    static void SetIsSilentPush(bool value);

    // The triggers in order, up to the first that prompts.
    void EvaluateTriggers();
    void Reset();
    void PromptPush();
    const PushApprovalState& State() const { return *_state; }
    const std::vector<std::unique_ptr<PushPromptTrigger>>& Triggers() const { return _triggers; }

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    std::optional<PushApprovalState> _state;
    std::vector<std::unique_ptr<PushPromptTrigger>> _triggers;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

}  // namespace Zidavo::Client
