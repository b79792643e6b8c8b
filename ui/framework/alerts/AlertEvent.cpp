#include "ui/framework/alerts/AlertEvent.h"

#include "ui/framework/alerts/FrameworkTexts.h"

namespace KivoGUI {

AlertEvent::AlertEvent()
    : ActionLabel(FrameworkTexts::GetString("AlertDialogActionLabel", "OK",
                                            "Default button label to dismiss an alert dialog popup")) {}

}  // namespace KivoGUI
