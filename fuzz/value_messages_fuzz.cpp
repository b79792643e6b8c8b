// Reader family: the nested date, time-span and decimal messages.
#include <cstddef>
#include <cstdint>

#include "wire/model/ValueMessages.h"
#include "wire/model/WireErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zidavo::Client::Wire;
    // Each body gets a fresh ProtoReader over the whole input, so an early throw hides nothing
    // from the next; an exception of another type escapes and ends the run.
    try { ProtoReader r(data, size); ReadDateTimeBody(r); } catch (const SerializationException&) {}
    try { ProtoReader r(data, size); ReadTimeSpanBody(r); } catch (const SerializationException&) {}
    try { ProtoReader r(data, size); ReadDecimalBody(r); } catch (const SerializationException&) {}
    return 0;
}
