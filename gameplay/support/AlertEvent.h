#pragma once

#include "ui/framework/alerts/AlertEvent.h"

namespace Zidavo::Client {

// The alert request of the view-model framework; the alert layer shows it.
using KivoGUI::AlertEvent;
using KivoGUI::RaiseAlert;

}  // namespace Zidavo::Client
