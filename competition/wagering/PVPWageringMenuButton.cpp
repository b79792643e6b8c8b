/*
 * The entry to wagering in the main menu, in two steps. An inserting component runs one routine
 * that waits for the feature switch to be decided, then for the lobby to be available, and
 * instantiates the cell's template. The cell's view model then builds its text from the manager's
 * state and refreshes it when a tier is unlocked or the cell is pressed. The manager is looked up
 * at each use and not kept, so while there is none the text is empty and a press does nothing.
 */
#include "competition/wagering/PVPWageringMenuButton.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/WageringEvents.h"
#include "core/text/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuScene.h"
#include "games/ports/GamesFeaturePorts.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;

void PVPWageringMenuButtonViewModel::Describe(Engine::ClassBuilder<PVPWageringMenuButtonViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Description", &PVPWageringMenuButtonViewModel::Description)
        .Method("OnPVPWageringButtonClick", &PVPWageringMenuButtonViewModel::OnPVPWageringButtonClick);
}

void PVPWageringMenuButtonViewModel::OnCreated() {
    ViewModel::OnCreated();
    const Engine::Ref<PVPWageringMenuButtonViewModel> self(this);
    // The handlers test the captured reference before using it, so an event that comes when the
    // cell is gone is ignored.
    _onUnlocked = DomainEvents::Subscribe<PvpWageringUnlockedTierEvent>([self](const auto&) {
        if (self) self->RaisePropertyChanged("Description", self->Description());
    });
    // An unusual-activity alert takes the button out.
    _onUnusualActivity = DomainEvents::Subscribe<UnusualActivityDetectedEvent>([self](const auto&) {
        // This removes the whole game object, not only the view model. The inserting routine runs
        // through once, so it does not put the cell back.
        if (self) self->GetGameObject().Destroy();
    });
}

// Its text as it starts: the subtitle, or the tier announced before it was made.
void PVPWageringMenuButtonViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    Refresh();
}

std::string PVPWageringMenuButtonViewModel::Description() const {
    const auto* manager = FindService<PVPWageringManager>();
    if (!manager) return {};
    // The announcement wins over the subtitle while the manager's flag is set. A latest tier of
    // "Gold" would look up the text "Tier_Gold".
    if (manager->ShowNewUnlockedTier())
        return StringExtensions::FillPlaces(Localized("PvpWageringUnlockedNewTier", ""),
                                            {Localized("Tier_" + manager->LatestUnlockedTier().value_or(""), "")});
    const auto& config = manager->Configuration();
    return config ? config->LobbySubtitle.value_or("") : std::string();
}

void PVPWageringMenuButtonViewModel::OnPVPWageringButtonClick() {
    auto* manager = FindService<PVPWageringManager>();
    if (!manager) return;
    manager->OnWageringLobbyOpen();
    RaiseTrigger("PvpWageringButtonClick");
    // The flag is cleared before the property is raised, because Description() reads it again; the
    // other way round the announcement would be sent once more.
    if (manager->ShowNewUnlockedTier()) {
        manager->SetShowNewUnlockedTier(false);
        RaisePropertyChanged("Description", Description());
    }
}

void PVPWageringInstantiateIfFeature::Describe(Engine::ClassBuilder<PVPWageringInstantiateIfFeature>& c) {
    c.Namespace("Zidavo.Client").Field("templatePath", &PVPWageringInstantiateIfFeature::templatePath);
}

void PVPWageringInstantiateIfFeature::OnFirstFrame() { StartRoutine(Insert()); }

Engine::Routine PVPWageringInstantiateIfFeature::Insert() {
    auto decided = Engine::WaitUntil([] {
        const auto* activation = FindService<IPvPWageringActivation>();
        // The optional is empty while the switch is undecided, so this waits for an answer of
        // either kind; its value is read only afterwards.
        return activation && activation->IsFeatureEnabled().has_value();
    });
    co_await decided;
    // A switch that is off ends the routine, and this component does not look at it again.
    if (!FindService<IPvPWageringActivation>()->IsFeatureEnabled().value_or(false)) co_return;
    auto open = Engine::WaitUntil([] {
        // This wait has no time limit: a player whose lobby opens later in the session still gets
        // the cell then.
        const auto* manager = FindService<PVPWageringManager>();
        return manager && manager->IsLobbyAvailable();
    });
    co_await open;
    Engine::World& world = GetWorld();
    if (!world.HasTemplate(templatePath)) {
        world.GetConsole().LogWarning("PVPWageringInstantiateIfFeature: no template [" + templatePath + "]", this);
        co_return;
    }
    // Without a parent, or without a child of that name, the cell is made under this object
    // instead.
    Engine::GameObject* list = nullptr;
    if (Engine::GameObject* parent = GetGameObject().Parent())
        for (Engine::GameObject* child : parent->Children())
            if (child->Name() == MainMenuFeatureCellsName) list = child;
    // Made under the feature cells, where the menu's cells are read and placed,
    // and placing itself there by the ordering manager's place of
    // "PvPWagering". [dc:wagering-button-among-feature-cells]
    world.Instantiate(templatePath, list ? list : &GetGameObject());
}

void RegisterPVPWageringMenuTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<PVPWageringMenuButtonViewModel>("Competition");
    registry.Register<PVPWageringInstantiateIfFeature>("Competition");
}

}  // namespace Zidavo::Client
