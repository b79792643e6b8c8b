/*
 * Components that act on an input field of their own object or on labels anywhere. The focus
 * helper waits in a routine until its view model has stopped moving. The patcher splits its work
 * in two: a signal handler queues failed labels, and a repeating routine marks the queued ones
 * dirty.
 */
#include "ui/widgets/text/TextInput.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

template <class Field>
void InputFocusOnEnable<Field>::OnActivated() {
    Component::OnActivated();
    StartRoutine(Focus());
}

template <class Field>
Engine::Routine InputFocusOnEnable<Field>::Focus() {
    co_await Engine::WaitFrame();
    Engine::Ref<KivoGUI::ViewModel> viewModel = GetComponentInParent<KivoGUI::ViewModel>(true);
    if (viewModel) {
        // The awaiter is a named local: a temporary holding a capture is not
        // destroyed reliably inside co_await by this compiler.
        auto sliding = Engine::WaitWhile([viewModel] { return viewModel && viewModel->IsTransitioning(); });
        // The predicate tests the reference again at each check, so a view model destroyed during
        // the wait ends the wait.
        co_await sliding;
    }
    if (auto* field = GetComponent<Field>()) field->ActivateInputField();
}

// The template's bodies live in this source file, so each field type the header derives from needs
// an instantiation here or linking fails.
template class InputFocusOnEnable<Engine::UI::InputField>;
template class InputFocusOnEnable<Engine::UI::StyledInputField>;

void KeyboardTypeOverride::OnFirstFrame() {
    Component::OnFirstFrame();
    if (auto* field = GetComponent<Engine::UI::StyledInputField>()) field->keyboardType = _androidKeyboardType;
}

void TextPatcher::OnFirstFrame() {
    Component::OnFirstFrame();
    CommonServiceFactory::Register<TextPatcher>(*this);
    _onGenerationFailed = Engine::UI::StyledText::GenerationFailed().Connect(
        [this](Engine::UI::StyledText& label) { RegisterDamagedText(&label); });
    StartRoutine(Patch());
}

void TextPatcher::OnTeardown() {
    Component::OnTeardown();
    _onGenerationFailed = {};
    CommonServiceFactory::Unregister<TextPatcher>(*this);
}

void TextPatcher::RegisterDamagedText(Engine::UI::Graphic* label) {
    if (label == nullptr || !label->IsAlive()) return;
    std::erase_if(_handledInstances, [](const auto& ref) { return !ref; });  // destroyed labels are forgotten
    const bool seen = std::any_of(_handledInstances.begin(), _handledInstances.end(),
                                  [label](const auto& ref) { return ref.Get() == label; });
    if (seen) return;
    _damagedInstances.emplace_back(label);
    // This entry outlives the queue, which Patch empties. A label that fails again after its
    // re-render is therefore not queued again, which prevents an endless cycle of failing and
    // re-rendering.
    _handledInstances.emplace_back(label);
}

Engine::Routine TextPatcher::Patch() {
    while (true) {
        co_await Engine::WaitSeconds(TickSeconds);
        if (_damagedInstances.empty()) continue;
        for (const auto& ref : _damagedInstances)
            if (auto* label = ref.Get()) label->SetAllDirty();
        _damagedInstances.clear();
    }
}

}  // namespace Zidavo::Client
