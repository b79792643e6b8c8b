#pragma once
// The shared tooltip of a screen: one balloon whose layout holds a state per
// text ("CurrentState"), moved under the element it explains and back to
// where it started.
//
//   tooltip.SetCurrentState(2);
//   tooltip.SetPosition(cell.GetGameObject());   // under the cell
//   tooltip.ResetPosition();
//
// Registered in the service registry while it exists (the newest one). Main thread.
#include "engine/Math.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

class ToolTipViewModel : public ViewModel {
    ENGINE_CLASS(ToolTipViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ToolTipViewModel>& c);
    static ToolTipViewModel* Find();

    int CurrentState() const { return _currentState; }
    void SetCurrentState(int state);
    // Under `element`, lowered by half the height of its rectangle.
    void SetPosition(const Engine::GameObject& element);
    // Back to where it stood when it started.
    void ResetPosition();
    Engine::Vec2 CurrentPosition() const { return _currentPosition; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    int _currentState = 0;
    // Taken when it starts, once the screen's layout has placed it.
    Engine::Vec2 _originalPosition{};
    Engine::Vec2 _currentPosition{};
};

void RegisterToolTipTypes();

}  // namespace KivoGUI
