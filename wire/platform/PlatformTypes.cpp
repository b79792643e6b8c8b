// The services library's own stored records.
#include "records/platform/AppDataId.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

void RegisterPlatformTypes(KeyRegistry& registry) { AddRecord<Duvevoze::Client::Services::AppDataId>(registry, 407); }

}  // namespace Zidavo::Client::Wire
