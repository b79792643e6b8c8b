#pragma once
// DynamicStyledTextListBinding: shows a list of texts one at a time in the
// styled text on its object, cross-fading to the next every _timeBetweenFade
// seconds of active time (a change lasts _fadeDuration: half out, half in),
// and starting again after the last. A single text never fades; a value that
// is not a sequence of texts leaves the shown text alone.
#include <string>
#include <vector>

#include "engine/ui/controls/StyledText.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class DynamicStyledTextListBinding : public PropertyBinding {
    ENGINE_CLASS(DynamicStyledTextListBinding, PropertyBinding)
public:
    float _timeBetweenFade = 6.0f;
    float _fadeDuration = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Routine Change();
    void ShowCurrent();
    void SetOpacity(float a);

    float _timer = 0.0f;
    Engine::Ref<Engine::UI::StyledText> _text;
    std::vector<std::string> _strings;
    std::size_t _position = 0;  // the enumeration over _strings
    int _collectionSize = 0;
};

}  // namespace KivoGUI
