#pragma once
// The legacy board's roll-and-play popup: an animator switched between the
// panel's named states, through a joined transition state ("RollPlayToPlayFull")
// when the scene lists one. RollButtonActiveBinding shows the roll button in
// the two roll states only.

#include <string>
#include <vector>

#include "engine/Value.h"
#include "engine/ui/controls/Animator.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class RollPlayAnimationViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RollPlayAnimationViewModel, KivoGUI::ViewModel)
public:
    static constexpr float TransitionSeconds = 0.5f;
    static void Describe(Engine::ClassBuilder<RollPlayAnimationViewModel>& c);
    static constexpr const char* RollButtonName = "RollButton";

    // Scene settings.
    Engine::Ref<Engine::UI::Animator> _rollPlayPopupAnimator;
    std::vector<std::string> _possibleStates;
    std::string _defaultState = "RollFull";

    void SetState(const std::string& state, bool useTransition);
    const std::string& CurrentState() const { return _currentState; }
    void ResetAnimState();
    bool InTransition() const { return _inTransition; }

private:
    std::string _currentState = "RollFull";
    bool _inTransition = false;
    uint64_t _transition = 0;
};

// The roll button's visibility from the panel state: shown in "RollFull" and
// "RollPlay" (inverse: in every other state); no value hides it either way.
bool RollButtonActive(const Engine::Value& value, bool inverse);

class RollButtonActiveBinding : public KivoGUI::ActiveBinding {
    ENGINE_CLASS(RollButtonActiveBinding, KivoGUI::ActiveBinding)
public:
    static void Describe(Engine::ClassBuilder<RollButtonActiveBinding>&) {}
    bool ConvertValue(const Engine::Value& value) override { return RollButtonActive(value, _inverse); }
};

}  // namespace Zidavo::Client
