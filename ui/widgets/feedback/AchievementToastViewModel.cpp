/*
 * Copies the toast manager's current toast into fields that the layout reads by name, and routes
 * the layout's commands. Activation clears the dismissal flag and loads the toast. Dismiss goes
 * back to the manager, while the other commands go to the IAchievementToastCommands port. Two
 * flags keep the commands apart: _hasNavigated blocks them all once one has opened something, and
 * _dismissed blocks a second Dismiss.
 */
#include "ui/widgets/feedback/AchievementToastViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

// The layout binds by these strings, so a renamed entry breaks its binding. Note that
// "CurrentTypeValue" is served by ToastTypeValue; the buttons for each kind of toast compare
// against it.
void AchievementToastViewModel::Describe(Engine::ClassBuilder<AchievementToastViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &AchievementToastViewModel::Title)
        .Property("Name", &AchievementToastViewModel::Name)
        .Property("Description", &AchievementToastViewModel::Description)
        .Property("PrizeCount", &AchievementToastViewModel::PrizeCount)
        .Property("PrizeTexture", &AchievementToastViewModel::PrizeTexture)
        .Property("CurrentTypeValue", &AchievementToastViewModel::ToastTypeValue)
        .Method("Dismiss", &AchievementToastViewModel::Dismiss)
        .Method("OnTapToast", &AchievementToastViewModel::OnTapToast)
        .Method("Rematch", &AchievementToastViewModel::Rematch)
        .Method("Scratch", &AchievementToastViewModel::Scratch)
        .Method("EventsPage", &AchievementToastViewModel::EventsPage);
}

void AchievementToastViewModel::OnCreated() {
    ViewModel::OnCreated();
    // Looked up once, here. Without a manager the view shows empty fields and Dismiss does
    // nothing.
    if (CommonServiceFactory::ServiceExists<ToasterManager>()) _toasterManager = &CommonServiceFactory::GetService<ToasterManager>();
}

void AchievementToastViewModel::OnActivated() {
    ViewModel::OnActivated();
    _dismissed = false;
    ShowCurrentToast();
}

void AchievementToastViewModel::ShowCurrentToast() {
    const Toast* toast = _toasterManager ? _toasterManager->CurrentToast().get() : nullptr;
    if (toast) {
        // Holding the shared pointer keeps the toast alive for Rematch even if the manager has
        // moved on to another.
        _currentToast = _toasterManager->CurrentToast();
        _hasNavigated = false;
    } else {
        _currentToast = nullptr;
    }
    // With no toast the fields are emptied and the type becomes NotSet, which OnTapToast and
    // Rematch reject.
    _type = toast ? toast->Type() : ToastType::NotSet;
    _title = toast ? toast->Title : std::string();
    _name = toast ? toast->Name : std::string();
    _description = toast ? toast->Description : std::string();
    _prizeCount = toast ? IntExtensions::ThousandsFormattedString(toast->PrizeCount) : std::string();
    _prizeTexture = toast ? toast->PrizeTexture : Engine::Value();
    // Raised after the last field is set, so bindings don't read a mix of the old toast and the
    // new.
    RaiseAllPropertiesChanged();
}

void AchievementToastViewModel::Dismiss() {
    if (_dismissed || _hasNavigated || IsTransitioning() || !_toasterManager) return;
    // Set before the call, so a Dismiss arriving while the manager is working is ignored. The next
    // activation clears it.
    _dismissed = true;
    _toasterManager->DismissToast();
}

namespace {

// Looked up at each use, so a port installed after this view was created is still found.
IAchievementToastCommands* Commands() {
    return CommonServiceFactory::FindService<IAchievementToastCommands>();
}

}  // namespace

void AchievementToastViewModel::OnTapToast() {
    if (_hasNavigated) return;
    if (_type != ToastType::Achievement && _type != ToastType::DailyAchievement && _type != ToastType::VanityItemUnlocked) return;
    // Set even when no port is installed: the tap counts as used and Dismiss is blocked too.
    _hasNavigated = true;
    if (auto* commands = Commands()) commands->OpenAwards();
}

void AchievementToastViewModel::Rematch() {
    if (_hasNavigated || _type != ToastType::RankedGameOver || !_currentToast) return;
    _hasNavigated = true;
    if (auto* commands = Commands()) commands->Rematch(_currentToast);
}

// The toast's type isn't checked here or in EventsPage; the layout shows each button just for its
// own kinds.
void AchievementToastViewModel::Scratch() {
    if (_hasNavigated) return;
    _hasNavigated = true;
    if (auto* commands = Commands()) commands->Scratch();
}

void AchievementToastViewModel::EventsPage() {
    if (_hasNavigated) return;
    _hasNavigated = true;
    if (auto* commands = Commands()) commands->EventsPage();
}

}  // namespace Zidavo::Client
