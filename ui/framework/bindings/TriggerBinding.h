#pragma once
// TriggerBinding: the base of bindings that answer ViewModel::RaiseTrigger
// with their bindingTag instead of a property.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Value.h"

namespace KivoGUI {

class TriggerBinding : public Engine::Component {
    ENGINE_CLASS(TriggerBinding, Engine::Component)
public:
    // The trigger name it answers.
    std::string bindingTag;
    float delaySeconds = 0.0f;

    // With a delay and an active object, OnTriggerRaised runs that many game
    // seconds later on a routine of this binding (dropped when its object is
    // deactivated); otherwise at once.
    void Fire(const Engine::Value& data);

protected:
    virtual void OnTriggerRaised(const Engine::Value& data) = 0;

private:
    Engine::Routine FireLater(Engine::Value data, float seconds);
};

}  // namespace KivoGUI
