#pragma once
// The experiments service's user attributes kept on the device: one
// UserAttributes record in "UserAttributes-v1.dat" in the persistent data
// folder, read before the service starts and written on each change (both on
// the services library's worker).
#include <memory>
#include <string>

#include "records/local/LocalRecords.h"

#include "platform/talvion/ExperimentPort.h"

namespace Talvion {

class ExperimentService;

constexpr const char* UserAttributesFileName = "UserAttributes-v1.dat";

// Installs the retriever and the persister on `service`.
void InstallUserAttributeStore(ExperimentService& service);

// Attribute maps as JSON objects and as the record's typed maps.
AnyValue AttributesAsJson(const Zidavo::Client::LocalDtos::UserAttributes& record);
std::shared_ptr<Zidavo::Client::LocalDtos::UserAttributes> AttributesRecord(const AnyValue& attributes);

}  // namespace Talvion
