/*
 * Decides when to ask for push approval by counting what the player does. OnFirstFrame subscribes
 * to turns, levels, finished games and purchases; each handler filters its event, updates the one
 * shared state and then runs the triggers against it. The methods for the stored flags and the
 * view stack stand apart from this and do not read the counts.
 */
#include "social/approval/PushApprovalManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/Registry.h"
#include "records/progress/AwardEvents.h"
#include "social/SocialSupport.h"
#include "social/approval/PushApprovalViewModel.h"
#include "store/screens/PurchaseThanksViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameMode;

// Null when no world is running; the getters below then answer false and the setters store
// nothing.
Engine::PlayerPrefs* Prefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

bool IsTutorial() {
    auto* tutorial = FindService<ITutorialState>();
    return tutorial && tutorial->IsTutorial();
}

}  // namespace

void PushApprovalManager::Describe(Engine::ClassBuilder<PushApprovalManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void PushApprovalManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<PushApprovalManager>(*this);
    // State and triggers are made before the command handler is registered, since
    // "resetpushapproval" uses both.
    _state.emplace();
    _triggers = MakePushPromptTriggers();
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void PushApprovalManager::OnTeardown() {
    // The commands capture the raw this pointer, so they are unregistered first, while the object
    // is still whole.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<PushApprovalManager>(*this);
    Component::OnTeardown();
}

void PushApprovalManager::OnFirstFrame() {
    Component::OnFirstFrame();
    // Counts the session without evaluating the triggers; that waits for the first event that
    // passes its handler's filter.
    _state->AddSession();
    const Engine::Ref<PushApprovalManager> self(this);
    _handlers.push_back(DomainEvents::Subscribe<PlayedTurnEvent>([self](const PlayedTurnEvent& e) {
        // Tutorial turns, turns without a game id and local games are not counted and cannot bring
        // up the prompt.
        if (!self || IsTutorial() || e.GameId.empty() || e.IsLocalGame) return;
        self->_state->AddTurnPlayed();
        self->EvaluateTriggers();
    }));
    _handlers.push_back(DomainEvents::Subscribe<LeveledUpEvent>([self](const LeveledUpEvent& e) {
        if (!self) return;
        // The level replaces the stored one instead of adding to it: reaching 5 and then 6 leaves
        // 6.
        self->_state->UserLevelReached = e.LevelReached;
        self->EvaluateTriggers();
    }));
    _handlers.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        if (!self || !e.GameDto) return;
        const auto& game = *e.GameDto;
        // rfind at position 0 tests only the start of the id, so "-12" is skipped. A missing id
        // becomes an empty string and passes.
        if (game.GameId.value_or("").rfind('-', 0) == 0 || game.GameMode == GameMode::MasterShowdown) return;
        // A game in another mode adds to neither of these counts, yet a win in it still counts
        // below.
        if (game.GameMode == GameMode::PvP) self->_state->AddPvPGameCompleted();
        else if (game.GameMode == GameMode::Tournament || game.GameMode == GameMode::SitAndGo)
            self->_state->AddTournamentGameCompleted();
        const int me = Social::SignedInUserId();
        // An id of 0 means nobody is signed in, so it is ruled out first; a winner id of 0 would
        // otherwise match.
        if (game.WinningPlayerId && me != 0 && *game.WinningPlayerId == me) self->_state->AddGameWon();
        self->EvaluateTriggers();
    }));
    _handlers.push_back(DomainEvents::Subscribe<DMSGameOverEvent>([self](const DMSGameOverEvent& e) {
        if (!self) return;
        self->_state->AddDmsGameCompleted();
        const int me = Social::SignedInUserId();
        if (e.WinningPlayerId && me != 0 && *e.WinningPlayerId == me) self->_state->AddGameWon();
        self->EvaluateTriggers();
    }));
    _handlers.push_back(DomainEvents::Subscribe<PurchaseThanksPromptDismissEvent>([self](const auto&) {
        if (!self) return;
        self->_state->AddPurchase();
        self->EvaluateTriggers();
    }));
}

void PushApprovalManager::EvaluateTriggers() {
    // Left open by the design: after each counted event, in order, up to the
    // first trigger that prompts.
    for (const auto& trigger : _triggers)
        if (trigger->Evaluate(*_state)) return;
}

void PushApprovalManager::Reset() {
    for (const auto& trigger : _triggers) trigger->Reset();
    _state->Reset();
}

// Asks for the prompt directly, without evaluating the triggers or adding to the counts here.
void PushApprovalManager::PromptPush() { PushApprovalViewModel::ShowPushApproval("SecondTurnPlayed", true); }

// With nothing current on the stack, a null pointer goes through dynamic_cast as null and the
// answer is false.
bool PushApprovalManager::IsPushPromptShowing() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack && dynamic_cast<PushApprovalViewModel*>(stack->Current()) != nullptr;
}

// A key that was never written reads as the default 0, and so as not attempted.
bool PushApprovalManager::HasAttemptedNativePushApproval() {
    Engine::PlayerPrefs* prefs = Prefs();
    return prefs && prefs->GetInt(PushApprovalViewModel::IsCompletePrefsKey, 0) == 1;
}

void PushApprovalManager::SetHasAttemptedNativePushApproval(bool value) {
    if (Engine::PlayerPrefs* prefs = Prefs()) prefs->SetInt(PushApprovalViewModel::IsCompletePrefsKey, value ? 1 : 0);
}

bool PushApprovalManager::IsSilentPush() {
    Engine::PlayerPrefs* prefs = Prefs();
    return prefs && prefs->GetInt(SilentPushPrefsKey, 0) == 1;
}

void PushApprovalManager::SetIsSilentPush(bool value) {
    if (Engine::PlayerPrefs* prefs = Prefs()) prefs->SetInt(SilentPushPrefsKey, value ? 1 : 0);
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> PushApprovalManager::Commands() {
    return {{"showpush", "Show push notification prompt", [this](auto) { PromptPush(); }},
            {"resetpushapproval", "Reset all push approval tracking to start from scratch", [this](auto) { Reset(); }}};
}

}  // namespace Zidavo::Client
