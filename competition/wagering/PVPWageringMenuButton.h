#pragma once
// The wagering feature in the main menu: PVPWageringMenuButtonViewModel is the
// main-menu cell that opens the wagering lobby (its text the lobby's
// subtitle, or the announcement of a newly unlocked tier until pressed once),
// and PVPWageringInstantiateIfFeature adds that cell among the menu's feature
// cells (at the configured order's place, "PvPWagering") once the switch is
// on and the lobby is open to the player; an unusual-activity alert takes it
// out again.
//
// The cell is made under the menu's list of feature cells, beside the other
// feature cells, not under the inserting component. Main thread.
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class PVPWageringMenuButtonViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PVPWageringMenuButtonViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* FeatureName = "PvPWagering";
    static void Describe(Engine::ClassBuilder<PVPWageringMenuButtonViewModel>& c);

    std::string Description() const;
    void OnPVPWageringButtonClick();
    void Refresh() { RaiseAllPropertiesChanged(); }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onUnlocked;
    Duvevoze::Client::Services::DomainEventSubscription _onUnusualActivity;
};

class PVPWageringInstantiateIfFeature : public Engine::Component {
    ENGINE_CLASS(PVPWageringInstantiateIfFeature, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<PVPWageringInstantiateIfFeature>& c);
    std::string templatePath = "PVPWageringMainMenuButton";

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine Insert();
};

void RegisterPVPWageringMenuTypes();

}  // namespace Zidavo::Client
