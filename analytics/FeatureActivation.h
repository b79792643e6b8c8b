#pragma once
// Feature switches turned on and off by a boolean experiment variable,
// optionally combined with a server feature, and the synchronizer that asks
// the game server to refresh the player's experiment variables each time they
// load. Both reach the experiments service and the feature service through
// ports the client installs (ExperimentSwitchPorts::Current()). Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "games/ports/GamesFeaturePorts.h"
#include "platform/talvion/ExperimentPort.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

struct ExperimentSwitchPorts {
    std::function<void(const std::string& name, const AnyValue& defaultValue)> DefineVariable;
    std::function<AnyValue(const std::string& name)> VariableValue;
    std::function<bool()> AreVariablesLoaded;
    // An inactive service (a build without its keys, a run with no client
    // installed: play, tutorial) never loads its variables.
    std::function<bool()> ExperimentsActive;
    std::function<void(std::function<void()> listener)> AddVariablesLoadedListener;
    std::function<bool()> FeaturesRefreshed;
    std::function<bool(const std::string& feature)> HasFeature;
    // The synchronizer's needs.
    std::function<bool()> IsProductionServer;
    std::function<bool()> IsLoggedIn;
    // Queues POST "me/lean-plum-attributes"; the callback gets the error text, or none, and whether a reply came.
    std::function<void(std::function<void(bool hasReply, std::optional<std::string> error)>)> RefreshVariables;
    std::function<void(const std::string& name, const AnyValue& value)> SetProfileCustomProperty;  // analytics only
    std::function<void(const std::string& line)> LogWarning;

    static ExperimentSwitchPorts& Current();
};

class BaseLeanplumFeatureActivation : public Engine::Component {
    ENGINE_CLASS(BaseLeanplumFeatureActivation, Engine::Component)
public:
    virtual std::string LeanplumVariableName() const = 0;
    virtual std::string FeatureName() const = 0;

    bool HasFeatureRequirement() const { return !FeatureName().empty(); }
    // Empty until the first evaluation.
    std::optional<bool> IsFeatureEnabled() const { return _isFeatureEnabled; }
    // Raised after every evaluation, changed or not.
    PlatformEvent<> OnActivationChanged;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine StartUp();
    Engine::Routine Evaluate();
    bool _listening = false;
    std::optional<bool> _isFeatureEnabled;
};

// Also the games manager's wagering switch (registered as IPvPWageringActivation).
class PvPWageringActivation final : public BaseLeanplumFeatureActivation, public Zidavo::Client::IPvPWageringActivation {
    ENGINE_CLASS(PvPWageringActivation, BaseLeanplumFeatureActivation)
public:
    static void Describe(Engine::ClassBuilder<PvPWageringActivation>& c);
    std::string LeanplumVariableName() const override { return "IsPvPWageringEnabled"; }
    std::string FeatureName() const override { return "PvPWagering"; }

    std::optional<bool> IsFeatureEnabled() const override { return BaseLeanplumFeatureActivation::IsFeatureEnabled(); }
    Engine::Subscription ListenOnActivationChanged(std::function<void()> handler) override;

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

class ScratchersV2Activation final : public BaseLeanplumFeatureActivation {
    ENGINE_CLASS(ScratchersV2Activation, BaseLeanplumFeatureActivation)
public:
    static void Describe(Engine::ClassBuilder<ScratchersV2Activation>& c);
    std::string LeanplumVariableName() const override { return "IsScratchersV2Enabled"; }
    std::string FeatureName() const override { return "ScratchersV2"; }

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

class VariableSynchronizer final : public Engine::Component {
    ENGINE_CLASS(VariableSynchronizer, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<VariableSynchronizer>& c);
    const std::string& RecurringChallengeVariable() const { return _recurringChallengeVariable; }
    void SendVariables();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    std::string _recurringChallengeVariable;
};

}  // namespace Talvion
