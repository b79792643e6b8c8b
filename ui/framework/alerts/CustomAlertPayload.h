#pragma once
// Extra data that routes an alert to a special dialog and carries its data.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Value.h"

namespace KivoGUI {

struct CustomAlertPayload {
    enum class AlertType : std::int32_t { Default = 0, GiftForfeit = 1, UnusualActivityDetected = 2 };

    CustomAlertPayload(AlertType type, std::map<std::string, Engine::Value> data) : Type(type), Data(std::move(data)) {}

    AlertType Type;
    std::map<std::string, Engine::Value> Data;
};

}  // namespace KivoGUI
