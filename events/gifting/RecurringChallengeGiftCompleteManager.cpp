/*
 * Queues each finished game for the gift-complete screen and publishes four flags about the
 * gifting screens through property notices. HandlerGameOver stores the game and its statistics,
 * then starts a routine with its own copies, so overlapping waits share nothing. The flags play no
 * part in the hand-over: they are plain stored values that setters write and announce.
 */
#include "events/gifting/RecurringChallengeGiftCompleteManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// Each hand-over delivers the game it was started with: a second game over
// within the wait no longer replaces the first one's. [dc:gift-handover-each-game]
Engine::Routine GiftCompleteHandOver(std::shared_ptr<Game> game, RecurringChallengeGiftCompleteManager::Stats stats) {
    // Without a screen at this moment the routine ends before waiting, so a screen that registers
    // two seconds later still gets nothing for this game.
    if (!FindService<IGiftCompleteScreen>()) co_return;
    co_await Engine::WaitSeconds(RecurringChallengeGiftCompleteManager::HandOverDelaySeconds);
    // The screen may have gone with its scene meanwhile.
    if (auto* screen = FindService<IGiftCompleteScreen>()) screen->OnGameOver(std::move(game), std::move(stats));
}

}  // namespace

// The flags are declared with getters alone, so reflection can read but not set them. The setters
// raise these same strings, so a renamed property must change in both places.
void RecurringChallengeGiftCompleteManager::Describe(Engine::ClassBuilder<RecurringChallengeGiftCompleteManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("RcGiftCompleteShowed", &RecurringChallengeGiftCompleteManager::RcGiftCompleteShowed)
        .Property("RcGiftCompleteShowing", &RecurringChallengeGiftCompleteManager::RcGiftCompleteShowing)
        .Property("MisteryDiceRevealAnimationShowing",
                  &RecurringChallengeGiftCompleteManager::MisteryDiceRevealAnimationShowing)
        .Property("RcGiftCompleteRematch", &RecurringChallengeGiftCompleteManager::RcGiftCompleteRematch);
}

void RecurringChallengeGiftCompleteManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    // Registered under two types: callers that know only the hand-over interface find the same
    // object as those that ask for the class.
    CommonServiceFactory::Register<RecurringChallengeGiftCompleteManager>(*this);
    CommonServiceFactory::Register<IGiftCompleteHandOver>(*this);
}

void RecurringChallengeGiftCompleteManager::OnTeardown() {
    CommonServiceFactory::Unregister<IGiftCompleteHandOver>(*this);
    CommonServiceFactory::Unregister<RecurringChallengeGiftCompleteManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void RecurringChallengeGiftCompleteManager::HandlerGameOver(std::shared_ptr<Game> game, Stats pvpStatsData) {
    // Copied here and moved only in the last statement, so LastGame and LastStats keep their
    // values while the routine owns its own references.
    _game = game;
    _pvpStats = pvpStatsData;
    // On the root view stack, so that the wait outlives the screen that called.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Without a root view stack the manager runs the wait itself. The cast gives both branches of
    // the conditional one pointer type.
    Engine::Component* owner = stack ? static_cast<Engine::Component*>(stack) : this;
    owner->StartRoutine(GiftCompleteHandOver(std::move(game), std::move(pvpStatsData)));
}

void RecurringChallengeGiftCompleteManager::SetRcGiftCompleteShowed(bool value) {
    // Written before the notice, so a listener that reads the flag back sees the new value; the
    // other three setters keep the same order.
    _rcGiftCompleteShowed = value;
    RaisePropertyChanged("RcGiftCompleteShowed");
}

void RecurringChallengeGiftCompleteManager::SetRcGiftCompleteShowing(bool value) {
    _rcGiftCompleteShowing = value;
    RaisePropertyChanged("RcGiftCompleteShowing");
}

void RecurringChallengeGiftCompleteManager::SetMisteryDiceRevealAnimationShowing(bool value) {
    _misteryDiceRevealAnimationShowing = value;
    RaisePropertyChanged("MisteryDiceRevealAnimationShowing");
}

void RecurringChallengeGiftCompleteManager::SetRcGiftCompleteRematch(bool value) {
    _rcGiftCompleteRematch = value;
    RaisePropertyChanged("RcGiftCompleteRematch");
}

void RegisterGiftCompleteTypes() {
    Engine::TypeRegistry::Instance().Register<RecurringChallengeGiftCompleteManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
