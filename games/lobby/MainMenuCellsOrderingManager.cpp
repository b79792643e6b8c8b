/*
 * Records the main menu's feature cells in their configured order and moves each cell's object to
 * match. Initialize stores the order and raises the flag that the position setters' routines wait
 * for; a setter then inserts its name into the shared list and takes the position found there as
 * its object's sibling index. Names are only added to that list here, so a recorded cell keeps its
 * entry even after its object is gone.
 */
#include "games/lobby/MainMenuCellsOrderingManager.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "services/config/ConfigManager.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void MainMenuCellsOrderingManager::Describe(Engine::ClassBuilder<MainMenuCellsOrderingManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>()
        .Property("IsInitialized", &MainMenuCellsOrderingManager::IsInitialized,
                  &MainMenuCellsOrderingManager::SetIsInitialized);
}

void MainMenuCellsOrderingManager::SetIsInitialized(bool value) { _isInitialized = value; }

void MainMenuCellsOrderingManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<MainMenuCellsOrderingManager>(*this);
}

void MainMenuCellsOrderingManager::OnTeardown() {
    CommonServiceFactory::Unregister<MainMenuCellsOrderingManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void MainMenuCellsOrderingManager::Initialize() {
    using Duvevoze::Client::Services::ConfigManager;
    // The default order stands in when no config service is registered, so the cells waiting on
    // the flag are released either way.
    std::vector<std::string> order = ConfigManager::DefaultMainMenuOrder();
    if (CommonServiceFactory::ServiceExists<ConfigManager>())
        order = CommonServiceFactory::GetService<ConfigManager>().FeaturesMainMenuOrder();
    Initialize(std::move(order));
}

void MainMenuCellsOrderingManager::Initialize(std::vector<std::string> configuredOrder) {
    _configCellsList = std::move(configuredOrder);
    _isInitialized = true;
}

int MainMenuCellsOrderingManager::ConfiguredIndex(const std::string& name) const {
    const auto it = std::find(_configCellsList.begin(), _configCellsList.end(), name);
    return it == _configCellsList.end() ? -1 : static_cast<int>(it - _configCellsList.begin());
}

// A recorded cell that the order does not name gives way before `toAdd` is looked up, so
// InsertFeature asks only for configured names. The comparison is strict: a second cell of the
// same name goes after the first.
bool MainMenuCellsOrderingManager::ShouldInsertAtPosition(const std::string& toAdd, int pos) const {
    if (pos < 0 || pos >= static_cast<int>(_instantiatedCellsList.size())) return false;
    const int there = ConfiguredIndex(_instantiatedCellsList[static_cast<std::size_t>(pos)]);
    if (there < 0) return true;
    const int mine = ConfiguredIndex(toAdd);
    return mine >= 0 && mine < there;
}

// With the order A, B, C and the cells A, C recorded, B (index 1) passes A (0) and stops at C (2):
// it is inserted at 1 and FindPosition gives 2. A name outside the order, or one that finds no
// cell to stop at, goes to the end.
void MainMenuCellsOrderingManager::InsertFeature(const std::string& name) {
    const int n = static_cast<int>(_instantiatedCellsList.size());
    int at = n;
    // Without a configured order (before Initialize) every cell keeps its arrival order.
    if (n > 0 && ConfiguredIndex(name) >= 0)
        for (int pos = 0; pos < n; ++pos)
            if (ShouldInsertAtPosition(name, pos)) {
                at = pos;
                break;
            }
    _instantiatedCellsList.insert(_instantiatedCellsList.begin() + at, name);
}

int MainMenuCellsOrderingManager::FindPosition(const std::string& name) const {
    const auto it = std::find(_instantiatedCellsList.begin(), _instantiatedCellsList.end(), name);
    return it == _instantiatedCellsList.end() ? -1 : static_cast<int>(it - _instantiatedCellsList.begin()) + 1;
}

void MainMenuPositionSetter::OnFirstFrame() { StartRoutine(Place()); }

Engine::Routine MainMenuPositionSetter::Place() {
    co_await Engine::WaitUntil([] {
        return CommonServiceFactory::ServiceExists<MainMenuCellsOrderingManager>() &&
               CommonServiceFactory::GetService<MainMenuCellsOrderingManager>().IsInitialized();
    });
    auto& ordering = CommonServiceFactory::GetService<MainMenuCellsOrderingManager>();
    // The name is recorded first, because FindPosition gives -1 for an unrecorded one and the cast
    // to an unsigned index would turn that into a huge number.
    ordering.InsertFeature(featureName);
    GetGameObject().SetSiblingIndex(static_cast<std::size_t>(ordering.FindPosition(featureName)));
}

}  // namespace Zidavo::Client
