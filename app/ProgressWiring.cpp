#include "app/ProgressWiring.h"

#include "progress/ProgressTypes.h"

namespace Zidavo::Client {

void RegisterProgressWakeUpSteps() {
    // The singletons' types, found by name in the start-up's list.
    RegisterProgressTypes();
}

}  // namespace Zidavo::Client
