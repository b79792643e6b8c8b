#pragma once
// Text input helpers:
//   ImmediateInputFocus, TextImmediateInputFocus  focus their field once the
//       screen around it has finished its segue (or a frame after enabling)
//   KeyboardTypeOverride  picks the on-screen keyboard of a styled field
//   TextPatcher           re-renders labels whose text generation failed, at
//       most once per label; labels are held weakly and destroyed ones dropped.
//       Once started it hears every styled label whose generation failed.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/controls/InputField.h"

namespace Engine::UI {
class Graphic;
}

namespace Zidavo::Client {

template <class Field>
class InputFocusOnEnable : public Engine::Component {
protected:
    void OnActivated() override;

private:
    Engine::Routine Focus();
};

class ImmediateInputFocus : public InputFocusOnEnable<Engine::UI::InputField> {
    ENGINE_CLASS(ImmediateInputFocus, Engine::Component)
};

class TextImmediateInputFocus : public InputFocusOnEnable<Engine::UI::StyledInputField> {
    ENGINE_CLASS(TextImmediateInputFocus, Engine::Component)
};

class KeyboardTypeOverride : public Engine::Component {
    ENGINE_CLASS(KeyboardTypeOverride, Engine::Component)
public:
    Engine::UI::TouchScreenKeyboardType _androidKeyboardType = Engine::UI::TouchScreenKeyboardType::Default;
    Engine::UI::TouchScreenKeyboardType _iOSKeyboardType = Engine::UI::TouchScreenKeyboardType::Default;

protected:
    void OnFirstFrame() override;
};

class TextPatcher : public Engine::Component {
    ENGINE_CLASS(TextPatcher, Engine::Component)
public:
    static constexpr double TickSeconds = 0.1;
    void RegisterDamagedText(Engine::UI::Graphic* label);
    std::size_t PendingCount() const { return _damagedInstances.size(); }
    std::size_t RememberedCount() const { return _handledInstances.size(); }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Patch();
    std::vector<Engine::Ref<Engine::UI::Graphic>> _damagedInstances;
    std::vector<Engine::Ref<Engine::UI::Graphic>> _handledInstances;
    Engine::Subscription _onGenerationFailed;
};

}  // namespace Zidavo::Client
