#pragma once
// EndEditBinding: the end of editing of the input field on the same object
// calls a named method of the view model, one of a single text parameter
// (std::string or Engine::Value), with the text as typed:
//
//   field.AddComponent<Engine::UI::InputField>();
//   field.AddComponent<KivoGUI::EndEditBinding>().methodName = "OnEmailInputComplete";  // void(std::string)
//
// Errors from the call reach the field's event, as those of a click do.
#include "engine/Subscription.h"
#include "ui/framework/commands/CommandBinding.h"

namespace KivoGUI {

class EndEditBinding : public CommandBinding {
    ENGINE_CLASS(EndEditBinding, CommandBinding)
protected:
    void OnFirstFrame() override;

private:
    Engine::Subscription endEdit_;
};

}  // namespace KivoGUI
