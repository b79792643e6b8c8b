// The view-model framework's part of the reset between tests (see TestIsolation.h).
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/pools/ObjectInstancePool.h"
#include "tests/main/TestIsolation.h"

namespace {

void ResetUi() {
    // Pools of content a test's world made, and the application host of that world.
    KivoGUI::ObjectInstancePool::ClearAll();
    KivoGUI::KivoApplication::ResetForNewWorld();
}

const bool added = DiceTests::AddReset(&ResetUi);

}  // namespace
