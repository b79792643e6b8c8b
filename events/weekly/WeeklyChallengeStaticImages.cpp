/*
 * Publishes one component in the service registry under two types, its own class and the
 * ICellWeeklyChallengeImages interface, from creation until teardown.
 */
#include "events/weekly/WeeklyChallengeStaticImages.h"

#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void WeeklyChallengeStaticImages::Describe(Engine::ClassBuilder<WeeklyChallengeStaticImages>& c) {
    c.Namespace("Zidavo.Client").Property("WeeklyChallengeRankCount", &WeeklyChallengeStaticImages::WeeklyChallengeRankCount);
}

void WeeklyChallengeStaticImages::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<WeeklyChallengeStaticImages>(*this);
    CommonServiceFactory::Register<ICellWeeklyChallengeImages>(*this);
}

// Undoes the registrations in reverse order and before the base teardown, so the registry stops
// handing out this object while its base part is still intact.
void WeeklyChallengeStaticImages::OnTeardown() {
    CommonServiceFactory::Unregister<ICellWeeklyChallengeImages>(*this);
    CommonServiceFactory::Unregister<WeeklyChallengeStaticImages>(*this);
    Component::OnTeardown();
}

}  // namespace Zidavo::Client
