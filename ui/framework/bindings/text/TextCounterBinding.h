#pragma once
// TextCounterBinding: counts the styled text from the last value to a new
// integer over _tickSeconds with a critically damped approach, ending exactly
// on the value. A value received while the object is inactive is counted to
// at the next activation. With _countFromZero every count starts from 0.
#include <optional>
#include <string>

#include "engine/ui/controls/StyledText.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class TextCounterBinding : public PropertyBinding {
    ENGINE_CLASS(TextCounterBinding, PropertyBinding)
public:
    std::string _format;
    bool _countFromZero = false;
    float _tickSeconds = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    void Restart(int target);
    Engine::Routine Count(int from, int to);
    void Show(int value);

    int _previousValue = 0;
    Engine::Ref<Engine::UI::StyledText> _text;
    Engine::RoutineHandle _tickingRoutine;
    std::optional<int> _pendingValue;
};

}  // namespace KivoGUI
