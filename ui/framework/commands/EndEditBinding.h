#pragma once
// EndEditBinding: the end of editing of the input field on the same object
// calls a named method of the view model with the text as typed:
//
//   field.AddComponent<Engine::UI::InputField>();
//   field.AddComponent<KivoGUI::EndEditBinding>().methodName = "OnEmailInputComplete";  // void(std::string)
//
// The rules of the call are those of CommandBinding::Invoke with the text as
// its argument.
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
