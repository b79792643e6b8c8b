#pragma once
// The vertical order of the main menu's feature cells. The order is a list
// of feature names from the remote settings; cells are recorded as they are
// placed, each one before the first recorded cell that the order puts after
// it (or that the order does not name), so the result depends only on the
// order and the cells already there, never on which configured cell came
// first. Callers place a cell by
//   ordering.InsertFeature(name);
//   cell.SetSiblingIndex(ordering.FindPosition(name));   // index 0 is never a feature cell's
//
// Cells recorded before Initialize (their feature turned on before the remote
// settings arrived) keep their order of arrival.
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class MainMenuCellsOrderingManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(MainMenuCellsOrderingManager, PropertyNotifyingComponent)
public:
    static void Describe(Engine::ClassBuilder<MainMenuCellsOrderingManager>& c);

    // Takes the configured order (ConfigManager.FeaturesMainMenuOrder).
    void Initialize();
    // The same with a given order (what Initialize reads).
    void Initialize(std::vector<std::string> configuredOrder);
    bool IsInitialized() const { return _isInitialized; }
    // Cells waiting to be placed wait while it is false.
    void SetIsInitialized(bool value);

    void InsertFeature(const std::string& name);
    // The sibling index of the first cell recorded under `name`, or -1.
    int FindPosition(const std::string& name) const;
    bool ShouldInsertAtPosition(const std::string& toAdd, int pos) const;
    const std::vector<std::string>& InstantiatedCells() const { return _instantiatedCellsList; }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    // The index of `name` in the configured order, or -1.
    int ConfiguredIndex(const std::string& name) const;

    std::vector<std::string> _configCellsList;
    std::vector<std::string> _instantiatedCellsList;
    bool _isInitialized = false;
};

// A feature cell of the lobby's scene: once the ordering manager is there and
// initialized, records `featureName` and moves its object to the position.
class MainMenuPositionSetter : public Engine::Component {
    ENGINE_CLASS(MainMenuPositionSetter, Engine::Component)
public:
    std::string featureName;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine Place();
};

}  // namespace Zidavo::Client
