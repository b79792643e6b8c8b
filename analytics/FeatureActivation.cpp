/*
 * Turns a boolean experiment variable, and a server feature where one is named, into an on/off
 * state that listeners hear about, and reports one experiment value to the player's profile. A
 * switch defines its variable on the first frame, waits until an answer can be had, evaluates
 * once, then evaluates again at each later load of the variables. The synchronizer sends on each
 * load as well, but only while the player is logged in. Both reach other services through one
 * process-wide set of ports, read at each use, where a port left empty counts as "no" or is
 * skipped.
 */
#include "analytics/FeatureActivation.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"

namespace Talvion {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::RegisteredSingleton;

ExperimentSwitchPorts& ExperimentSwitchPorts::Current() {
    static ExperimentSwitchPorts ports;
    return ports;
}

namespace {

// An empty port reads as false, so a missing ExperimentsActive means "inactive" and does not hold
// a switch back, while a missing FeaturesRefreshed keeps a switch that needs a feature waiting.
bool Call(const std::function<bool()>& f) { return f && f(); }

}  // namespace

void BaseLeanplumFeatureActivation::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(StartUp());
}

Engine::Routine BaseLeanplumFeatureActivation::StartUp() {
    ExperimentSwitchPorts& ports = ExperimentSwitchPorts::Current();
    if (ports.DefineVariable) ports.DefineVariable(LeanplumVariableName(), false);
    // Variables of an inactive experiments service never load; readers wait for a value, so such a
    // switch settles once on the variable's default [dc:switch-settles-without-experiments].
    auto ready = Engine::WaitUntil([this, &ports] {
        // The feature list is awaited even when the experiments service is inactive; only the wait
        // for variables is dropped then.
        const bool features = !HasFeatureRequirement() || Call(ports.FeaturesRefreshed);
        return features && (Call(ports.AreVariablesLoaded) || !Call(ports.ExperimentsActive));
    });
    co_await ready;
    StartRoutine(Evaluate());
    if (!_listening && ports.AddVariablesLoadedListener) {
        _listening = true;
        // The listener is not removed at teardown, so it holds a Ref and tests it instead of
        // capturing this.
        Engine::Ref<BaseLeanplumFeatureActivation> self(this);
        ports.AddVariablesLoadedListener([self] {
            if (self) self->StartRoutine(self->Evaluate());
        });
    }
}

// Runs one frame after it is started, and leaves the switch off while the variables are not
// loaded.
Engine::Routine BaseLeanplumFeatureActivation::Evaluate() {
    co_await Engine::WaitFrame();
    ExperimentSwitchPorts& ports = ExperimentSwitchPorts::Current();
    bool enabled = false;
    if (Call(ports.AreVariablesLoaded) && ports.VariableValue) {
        const AnyValue value = ports.VariableValue(LeanplumVariableName());
        // Only a JSON boolean true turns the switch on; a number 1 or the text "True" leaves it
        // off.
        enabled = value.is_boolean() && value.get<bool>();
    }
    // The feature can only veto: variable true with the feature absent gives false, and variable
    // false never asks for it.
    if (enabled && HasFeatureRequirement()) enabled = ports.HasFeature && ports.HasFeature(FeatureName());
    _isFeatureEnabled = enabled;
    OnActivationChanged.Raise();
}

void PvPWageringActivation::Describe(Engine::ClassBuilder<PvPWageringActivation>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}
void PvPWageringActivation::OnCreated() {
    BaseLeanplumFeatureActivation::OnCreated();
    CommonServiceFactory::Register<PvPWageringActivation>(*this);
    // Registered under the interface too, so callers that know only the interface find the same
    // object; teardown must undo both registrations.
    CommonServiceFactory::Register<Zidavo::Client::IPvPWageringActivation>(*this);
}
void PvPWageringActivation::OnTeardown() {
    CommonServiceFactory::Unregister<Zidavo::Client::IPvPWageringActivation>(*this);
    CommonServiceFactory::Unregister<PvPWageringActivation>(*this);
    BaseLeanplumFeatureActivation::OnTeardown();
}
Engine::Subscription PvPWageringActivation::ListenOnActivationChanged(std::function<void()> handler) {
    const std::size_t id = OnActivationChanged.Add(std::move(handler));
    Engine::Ref<PvPWageringActivation> self(this);
    // Cancelling removes the handler by its id, and does nothing once the switch is gone.
    return Engine::Subscription([self, id] {
        if (self) self->OnActivationChanged.Remove(id);
    });
}

void ScratchersV2Activation::Describe(Engine::ClassBuilder<ScratchersV2Activation>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}
void ScratchersV2Activation::OnCreated() {
    BaseLeanplumFeatureActivation::OnCreated();
    CommonServiceFactory::Register<ScratchersV2Activation>(*this);
}
void ScratchersV2Activation::OnTeardown() {
    CommonServiceFactory::Unregister<ScratchersV2Activation>(*this);
    BaseLeanplumFeatureActivation::OnTeardown();
}

void VariableSynchronizer::Describe(Engine::ClassBuilder<VariableSynchronizer>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void VariableSynchronizer::OnCreated() {
    Component::OnCreated();
    ExperimentSwitchPorts& ports = ExperimentSwitchPorts::Current();
    // The name is chosen once, at creation, and the same one is defined here and read in
    // SendVariables; an empty port selects the preview name.
    _recurringChallengeVariable =
        Call(ports.IsProductionServer) ? "production_recurring-challenges" : "preview_recurring-challenges";
    if (ports.DefineVariable) ports.DefineVariable(_recurringChallengeVariable, 0);
}

void VariableSynchronizer::OnFirstFrame() {
    Component::OnFirstFrame();
    ExperimentSwitchPorts& ports = ExperimentSwitchPorts::Current();
    if (ports.AddVariablesLoadedListener) {
        Engine::Ref<VariableSynchronizer> self(this);
        ports.AddVariablesLoadedListener([self] {
            if (self) self->SendVariables();
        });
    }
    // Covers variables that loaded before the listener was added.
    if (Call(ports.AreVariablesLoaded)) SendVariables();
}

void VariableSynchronizer::SendVariables() {
    ExperimentSwitchPorts& ports = ExperimentSwitchPorts::Current();
    if (!Call(ports.IsLoggedIn)) return;
    if (ports.RefreshVariables) {
        ports.RefreshVariables([](bool hasReply, std::optional<std::string> error) {
            ExperimentSwitchPorts& p = ExperimentSwitchPorts::Current();
            if (!p.LogWarning) return;
            // A missing reply is reported first, and the error text is looked at only when a reply
            // came.
            if (!hasReply) p.LogWarning("Null response when sending variables to platform");
            else if (error) p.LogWarning("Error when sending variables to platform: " + *error);
        });
    }
    if (ports.SetProfileCustomProperty) {
        const AnyValue value = ports.VariableValue ? ports.VariableValue(_recurringChallengeVariable) : AnyValue();
        // The profile receives an integer whatever was read: 2 stays 2, while null or the text "2"
        // becomes 0.
        ports.SetProfileCustomProperty("recurring-challenges-config", value.is_number_integer() ? value : AnyValue(0));
    }
}

}  // namespace Talvion
