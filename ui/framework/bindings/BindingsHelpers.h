#pragma once
// BindingsCollector lists the bindings of a piece of pooled content;
// BindingsCompleteChecker tells when the bindings below it have all bound.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace KivoGUI {

class PropertyBinding;
class CommandBinding;

class BindingsCollector : public Engine::Component {
    ENGINE_CLASS(BindingsCollector, Engine::Component)
public:
    // Every binding on this object and below it, inactive ones included;
    // looked up on first use and kept.
    const std::vector<Engine::Ref<PropertyBinding>>& PropertyBindings();
    const std::vector<Engine::Ref<CommandBinding>>& CommandBindings();

private:
    std::vector<Engine::Ref<PropertyBinding>> propertyBindings_;
    std::vector<Engine::Ref<CommandBinding>> commandBindings_;
    bool collectedProperties_ = false;
    bool collectedCommands_ = false;
};

class BindingsCompleteChecker : public Engine::Component {
    ENGINE_CLASS(BindingsCompleteChecker, Engine::Component)
public:
    // Takes the active property bindings below and checks once per frame
    // until each is complete (or inactive); gives up after 20 frames.
    void StartChecking();
    bool IsReady = false;

private:
    Engine::Routine Check();
    std::vector<Engine::Ref<PropertyBinding>> propertyBindingList_;
};

}  // namespace KivoGUI
