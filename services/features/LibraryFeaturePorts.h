#pragma once
// The feature service's ports as the services library wires them: the
// manifest kept in the disk cache, the refresh through the feature-manifest
// request, and the client version read from and written to the published
// device information (the query string rebuilt after a change).
#include "services/features/FeatureService.h"

namespace Duvevoze::Client::Services {

FeatureService::Ports LibraryFeaturePorts();

}  // namespace Duvevoze::Client::Services
