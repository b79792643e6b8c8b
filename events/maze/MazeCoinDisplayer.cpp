/*
 * Scales coin counts by a percentage and formats them for display. EarnedMazeCoinFactor settles
 * the percentage in order: the developer's override, then the remote variable, then the default.
 * OnCreated enters the instance in the service registry and declares the variable with its
 * default, and OnTeardown takes the instance out again.
 */
#include "events/maze/MazeCoinDisplayer.h"

#include <cmath>

#include "analytics/FeatureActivation.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "events/maze/MazeMainMenuEntry.h"
#include "events/maze/MazeManager.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void MazeCoinDisplayer::Describe(Engine::ClassBuilder<MazeCoinDisplayer>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void MazeCoinDisplayer::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<MazeCoinDisplayer>(*this);
    const auto& ports = Talvion::ExperimentSwitchPorts::Current();
    if (ports.DefineVariable) ports.DefineVariable(CoinPercentageVariable, DefaultCoinPercentage);
}

void MazeCoinDisplayer::OnTeardown() {
    CommonServiceFactory::Unregister<MazeCoinDisplayer>(*this);
    Component::OnTeardown();
}

int MazeCoinDisplayer::CoinPercentage() const {
    const auto& ports = Talvion::ExperimentSwitchPorts::Current();
    if (!ports.VariableValue) return DefaultCoinPercentage;
    const Talvion::AnyValue value = ports.VariableValue(CoinPercentageVariable);
    // A variable of another type, such as text, counts as unset and gives the default.
    return value.is_number() ? value.get<int>() : DefaultCoinPercentage;
}

float MazeCoinDisplayer::EarnedMazeCoinFactor() const {
    // The override wins even at 0, since only an empty optional falls through; 50 becomes 0.5.
    // CoinPercentage() runs in either case, being an argument.
    return static_cast<float>(_overrideCoinPercentage.value_or(CoinPercentage())) / 100.0f;
}

std::string MazeCoinDisplayer::GetDisplayEarnedQuantity(int numberOfCoins) const {
    const float shown = static_cast<float>(numberOfCoins) * EarnedMazeCoinFactor();
    return IntExtensions::GroupedString(static_cast<int64_t>(std::round(shown)));
}

void RegisterMazeTypes() {
    Engine::TypeRegistry::Instance().Register<MazeCoinDisplayer>(Bootstrap::SingletonLibrary);
    Engine::TypeRegistry::Instance().Register<MazeManager>(Bootstrap::SingletonLibrary);
    RegisterMazeMainMenuEntryTypes();
}

}  // namespace Zidavo::Client
