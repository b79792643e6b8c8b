#pragma once
// LocalizationsUpdatedEvent, under the localization module's own namespace:
// raised whenever the texts GetString returns may have changed. The record
// itself is the view-model framework's, which follows it (every live view
// model re-raises its properties), so this is the same type.
#include "ui/framework/events/FrameworkEvents.h"

namespace Zidavo::Client {

using LocalizationsUpdatedEvent = KivoGUI::LocalizationsUpdatedEvent;

}  // namespace Zidavo::Client
