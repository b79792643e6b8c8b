// Reader family: whole root messages of the records that travel as bodies,
// replies, events and cache files. The first byte picks the root type from
// the table below; the rest is the message. What reads must write, and what
// it writes must read back and write the same bytes again. Later wire areas
// add their roots to the table (lists, maps, packed fields, byte arrays and
// computed properties should each be reached by at least one row).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeindex>

#include "records/clubs/ClubRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/ContentRecords.h"
#include "records/user/AccountRecords.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

namespace {

using namespace Duvevoze::Common;
namespace Services = Duvevoze::Client::Services;

const std::type_index Roots[] = {
    typeid(Response<>),
    typeid(Response<UserLoginResponse>),
    typeid(Response<AutoLoginResponse>),
    typeid(Response<OpenResponse>),
    typeid(Response<GetContentResponse>),
    typeid(Response<FeatureManifestResponse>),  // a set of strings
    typeid(Response<PusherAuthResponse>),
    typeid(Response<HeartbeatResponse>),        // dates and their markers
    typeid(Response<InventoryResponse>),
    typeid(Response<InventoryTransactionResponse>),
    typeid(Response<CommodityManifestResponse<CommodityDto>>),
    typeid(Response<CommoditiesResponse>),      // nullable spans
    typeid(Response<CommodityListAllResponse>), // maps to lists, decimals
    typeid(BatchedResponse),                    // a list of byte arrays
    typeid(BatchedRequest),                     // packed bytes, string maps
    typeid(DeviceUserDto),                      // enumeration-keyed maps
    typeid(GetContentResponse),
    typeid(RecordModel::MapOf<std::string, RecordModel::Ptr<UserInventoryLineItemDto>>),  // a root dictionary
    typeid(Services::RawServerEvent),
    typeid(Services::ServerEvent),
    typeid(ServerTestEvent),
    typeid(ClubEvent),
    typeid(Error),                              // the sub-type at field 100
};

std::string Write(const Zidavo::Client::Serializers& model, const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    model.WriteRoot(value, writer);
    return std::string(writer.Buffer());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Zidavo::Client::Serializers model;
    if (size < 1) return 0;
    const std::type_index root = Roots[data[0] % (sizeof(Roots) / sizeof(Roots[0]))];
    std::any value;
    try {
        value = model.ReadRoot(root, data + 1, size - 1);
    } catch (const Zidavo::Client::Wire::SerializationException&) {
        return 0;  // malformed input: refused, nothing returned
    }
    // Anything that reads is a record the model can write, and its bytes are
    // a fixed point: read again, they write the same.
    const std::string once = Write(model, value);
    const std::string twice = Write(model, model.ReadRoot(root, once.data(), once.size()));
    if (once != twice) std::abort();
    return 0;
}
