#pragma once
// The conditions under which the game asks for push notifications, each at
// most once per install: a trigger that has prompted keeps the preference
// "PushTriggered.{type}{suffix}" at 1 until the approval state is reset.
#include <memory>
#include <string>
#include <vector>

#include "social/approval/PushApprovalState.h"

namespace Zidavo::Client {

enum class PushPromptTriggerStyle { None = 0, Prompt = 1, PromptIncentivized = 2 };
std::string StyleName(PushPromptTriggerStyle style);

class PushPromptTrigger {
public:
    virtual ~PushPromptTrigger() = default;
    virtual std::string PersistenceKeySuffix() const { return {}; }
    virtual void PromptIfAppropriate(const PushApprovalState& state) = 0;
    // The class's full name, "Zidavo.Client.SecondTurnPlayedPushTrigger".
    virtual std::string TypeName() const = 0;

    std::string PersistenceKey() const { return "PushTriggered." + TypeName() + PersistenceKeySuffix(); }
    // Whether this call prompted (it asks only while its key reads 0).
    bool Evaluate(const PushApprovalState& state);
    void PromptForPush(PushPromptTriggerStyle style);
    void Reset();

private:
    bool _prompted = false;
};

// The seventeen triggers in their order.
std::vector<std::unique_ptr<PushPromptTrigger>> MakePushPromptTriggers();

}  // namespace Zidavo::Client
