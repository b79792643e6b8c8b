/*
 * Keeps one shared balloon that other code finds through the service registry, from its creation
 * until its teardown. The first frame records the home position and resets the state to 0, so
 * callers should set a state or position only after it; an earlier move would become the home
 * position.
 */
#include "ui/widgets/feedback/ToolTipViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace KivoGUI {

using Duvevoze::Common::CommonServiceFactory;

void ToolTipViewModel::Describe(Engine::ClassBuilder<ToolTipViewModel>& c) {
    // A cell's binding sets the state through the bound name as well.
    c.Namespace("KivoGUI").Property("CurrentState", &ToolTipViewModel::CurrentState, &ToolTipViewModel::SetCurrentState);
}

ToolTipViewModel* ToolTipViewModel::Find() {
    return CommonServiceFactory::FindService<ToolTipViewModel>();
}

void ToolTipViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<ToolTipViewModel>(*this);
}

void ToolTipViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _originalPosition = _currentPosition = GetGameObject().GetTransform().Position();
    _currentState = 0;
}

void ToolTipViewModel::OnTeardown() {
    // Unregistered before the base teardown, so Find cannot hand out this object while it is being
    // taken apart.
    CommonServiceFactory::Unregister<ToolTipViewModel>(*this);
    ViewModel::OnTeardown();
}

// Raises the change on every call, even for an unchanged value, and does not check the range.
void ToolTipViewModel::SetCurrentState(int state) {
    _currentState = state;
    RaisePropertyChanged("CurrentState", state);
}

void ToolTipViewModel::SetPosition(const Engine::GameObject& element) {
    const Engine::Vec2 at = element.GetTransform().Position();
    const auto* rect = element.GetComponent<Engine::UI::RectTransform>();
    // Without a RectTransform the offset is 0. With a height of 40, an element at (100, 300) puts
    // the balloon at (100, 280).
    const float half = rect ? rect->GetRect().height / 2.0f : 0.0f;
    _currentPosition = {at.x, at.y - half};
    GetGameObject().GetTransform().SetPosition(_currentPosition);
}

void ToolTipViewModel::ResetPosition() { GetGameObject().GetTransform().SetPosition(_originalPosition); }

void RegisterToolTipTypes() { Engine::TypeRegistry::Instance().Register<ToolTipViewModel>("Widgets"); }

}  // namespace KivoGUI
