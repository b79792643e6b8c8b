/*
 * Tells the screen whether a social-network session exists and whether the language is English,
 * and starts a connect from its button. The state is read from the FacebookManager service on
 * every query and never stored here, so the cell must announce a change itself: once on
 * activation, and again when the token is attached.
 */
#include "social/facebook/FacebookConnectCell.h"

#include "content/localization/LocalizationManager.h"
#include "engine/Reflection.h"
#include "gameplay/ports/Registry.h"
#include "social/facebook/FacebookManager.h"

namespace Zidavo::Client {

void FacebookConnectCellViewModel::Describe(Engine::ClassBuilder<FacebookConnectCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("IsFacebookConnected", &FacebookConnectCellViewModel::IsFacebookConnected)
        .Property("LanguageIsEnglish", &FacebookConnectCellViewModel::LanguageIsEnglish)
        .Method("LoginFacebook", &FacebookConnectCellViewModel::LoginFacebook);
}

bool FacebookConnectCellViewModel::IsFacebookConnected() const {
    // Without a registered manager the cell reads as not connected.
    const auto* manager = FindService<FacebookManager>();
    return manager && manager->IsConnected();
}

bool FacebookConnectCellViewModel::LanguageIsEnglish() const {
    return Modules::Localization::LocalizationManager::CurrentLanguageCode() == "en";
}

void FacebookConnectCellViewModel::LoginFacebook() {
    auto* manager = FindService<FacebookManager>();
    if (!manager) return;
    const Engine::Ref<FacebookConnectCellViewModel> self(this);
    // Only the last callback is used, so a cancelled or failed connect announces nothing; the Ref
    // is tested because the cell may be gone by then.
    manager->ConnectCurrentAccountAsync(true, nullptr, nullptr, [self] {
        if (self) self->RaisePropertyChanged("IsFacebookConnected", self->IsFacebookConnected());
    });
}

void FacebookConnectCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    RaisePropertyChanged("IsFacebookConnected", IsFacebookConnected());
}

void RegisterFacebookConnectCellTypes() { Engine::TypeRegistry::Instance().Register<FacebookConnectCellViewModel>("Social"); }

}  // namespace Zidavo::Client
