/*
 * Enters the error record, the default response envelope and the status code enumeration into the
 * caller's registry under fixed keys.
 */
#include "records/envelope/Error.h"
#include "records/envelope/HttpStatusCode.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterEnvelopeTypes(KeyRegistry& registry) {
    // Shares ErrorKey with its base record, since a read begins as Error and becomes the sub-type
    // when one of its fields arrives.
    AddSubTypeAlias<FacebookError>(registry, ErrorKey);  // the table's first entry
    AddRecord<Error>(registry, ErrorKey);
    AddRecord<Response<>>(registry, 52);
    AddEnum<HttpStatusCode>(registry, 718);
}

}  // namespace Zidavo::Client::Wire
