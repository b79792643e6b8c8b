#include "games/lobby/ApplicationRootPages.h"

namespace Zidavo::Client {

void RootPageScreenBinding::ReceiveValue(const Engine::Value& val) {
    // Enumerations travel as integers; anything else names no page.
    if (val.Kind() != Engine::ValueKind::Int || val.As<int>() != _page || !_open) return;
    _open();
}

}  // namespace Zidavo::Client
