// Reader family: the dispatch by key. The first two bytes pick the key
// (also out of range); the rest is the message.
#include <cstddef>
#include <cstdint>

#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Zidavo::Client::Serializers model;
    if (size < 2) return 0;
    const int key = static_cast<int16_t>(data[0] | (data[1] << 8)) % 1000;
    try {
        Zidavo::Client::Wire::ProtoReader reader(data + 2, size - 2);
        // Value keys stand at a field's value, as the base leaves them.
        if (reader.ReadFieldHeader() == 0) return 0;
        (void)model.Deserialize(key, {}, reader);
    } catch (const Zidavo::Client::Wire::SerializationException&) {
    }
    return 0;
}
