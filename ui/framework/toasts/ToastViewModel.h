#pragma once
#include <string>

#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

// The view model of one framework toast; its views bind "Text".
class ToastViewModel : public ViewModel {
    ENGINE_CLASS(ToastViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ToastViewModel>& c) {
        c.Property("Text", &ToastViewModel::Text, &ToastViewModel::SetText);
    }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        RaisePropertyChanged("Text", Engine::Value(text_));
    }

private:
    std::string text_;
};

}  // namespace KivoGUI
