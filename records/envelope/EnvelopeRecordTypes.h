#pragma once

#include "records/envelope/Error.h"
#include "records/envelope/Request.h"
#include "records/envelope/ServiceRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using EnvelopeRecordTypes = RecordModel::TypeList<
    Error, FacebookError, BatchedRequest, BatchedResponse, FeatureManifestResponse, HeartbeatResponse,
    PusherAuthRequest, PusherAuthResponse, ClientUpdate, ServerTestEvent, Client::Services::ResponseVersion,
    Client::Services::RawServerEvent, Client::Services::ServerEvent,
    Request>;

}  // namespace Duvevoze::Common
