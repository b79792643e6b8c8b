/*
 * Suspends the caller in two stages, looking each service up again at every check, so neither has
 * to be registered when the wait begins.
 */
#include "progress/awards/PlayerStandingWait.h"

#include <utility>

#include "gameplay/ports/Registry.h"
#include "progress/awards/AwardsManager.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

Engine::Routine WaitForPlayerStanding(std::function<bool()> alive) {
    auto itemsLoaded = Engine::WaitWhile([alive] {
        auto* vanity = FindService<VanityItemManager>();
        return alive() && !(vanity && vanity->HasFinishedLoadingItems());
    });
    co_await itemsLoaded;
    // Reached with `alive` already false, this wait ends too, without any standing.
    auto found = Engine::WaitWhile([alive] {
        auto* awards = FindService<AwardsManager>();
        return alive() && !(awards && awards->UserProgress());
    });
    co_await found;
}

}  // namespace Zidavo::Client
