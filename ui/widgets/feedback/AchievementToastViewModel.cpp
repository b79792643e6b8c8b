#include "ui/widgets/feedback/AchievementToastViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void AchievementToastViewModel::Describe(Engine::ClassBuilder<AchievementToastViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &AchievementToastViewModel::Title)
        .Property("Name", &AchievementToastViewModel::Name)
        .Property("Description", &AchievementToastViewModel::Description)
        .Property("PrizeCount", &AchievementToastViewModel::PrizeCount)
        .Property("PrizeTexture", &AchievementToastViewModel::PrizeTexture)
        .Property("ToastType", &AchievementToastViewModel::ToastTypeValue)
        .Method("Dismiss", &AchievementToastViewModel::Dismiss);
}

void AchievementToastViewModel::OnCreated() {
    ViewModel::OnCreated();
    if (CommonServiceFactory::ServiceExists<ToasterManager>()) _toasterManager = &CommonServiceFactory::GetService<ToasterManager>();
}

void AchievementToastViewModel::OnActivated() {
    ViewModel::OnActivated();
    _dismissed = false;
    ShowCurrentToast();
}

void AchievementToastViewModel::ShowCurrentToast() {
    const Toast* toast = _toasterManager ? _toasterManager->CurrentToast().get() : nullptr;
    _type = toast ? toast->Type() : ToastType::NotSet;
    _title = toast ? toast->Title : std::string();
    _name = toast ? toast->Name : std::string();
    _description = toast ? toast->Description : std::string();
    _prizeCount = toast ? IntExtensions::ThousandsFormattedString(toast->PrizeCount) : std::string();
    _prizeTexture = toast ? toast->PrizeTexture : Engine::Value();
    RaiseAllPropertiesChanged();
}

void AchievementToastViewModel::Dismiss() {
    if (_dismissed || IsTransitioning() || !_toasterManager) return;
    _dismissed = true;
    _toasterManager->DismissToast();
}

}  // namespace Zidavo::Client
