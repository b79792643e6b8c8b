/*
 * Looks up the switch and the manager afresh at every call, so callers should ask again instead of
 * keeping the pointer.
 */
#include "events/scratchers/ScratchersVersion.h"

#include "analytics/FeatureActivation.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

ScratchersV2Manager* ScratchersV2InUse() {
    const auto* activation = FindService<Talvion::ScratchersV2Activation>();
    if (!activation || activation->IsFeatureEnabled() != true) return nullptr;
    return FindService<ScratchersV2Manager>();
}

}  // namespace Zidavo::Client
