#pragma once
// The list cell that offers the social-network connection: whether the
// player is connected, whether the language is English (the cell's art has
// English words), and its button, which connects the current account and
// announces "IsFacebookConnected" once the token is attached. Enabled, it
// announces "IsFacebookConnected" with its current value.
//
// Main thread.
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class FacebookConnectCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FacebookConnectCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<FacebookConnectCellViewModel>& c);

    bool IsFacebookConnected() const;
    bool LanguageIsEnglish() const;
    void LoginFacebook();

protected:
    void OnActivated() override;
};

void RegisterFacebookConnectCellTypes();

}  // namespace Zidavo::Client
