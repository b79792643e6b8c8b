/*
 * Subscribes to the input field's end-edit event on the first frame; the captured reference is
 * tested before use, so an event without a live binding does nothing.
 */
#include "ui/framework/commands/EndEditBinding.h"

#include "engine/ui/controls/InputField.h"

namespace KivoGUI {

void EndEditBinding::OnFirstFrame() {
    CommandBinding::OnFirstFrame();
    if (auto* field = GetComponent<Engine::UI::InputField>())
        endEdit_ = field->OnEndEdit().Connect([self = Engine::Ref<EndEditBinding>(this)](const std::string& text) {
            if (!self) return;
            self->LeaveBreadcrumb("Finished editing");
            self->Invoke(Engine::Value(text));
        });
}

}  // namespace KivoGUI
