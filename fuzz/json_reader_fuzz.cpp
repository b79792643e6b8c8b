// Reader family: JSON texts to trees (the realtime channel's envelopes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/serialization/TreeJsonSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Duvevoze::Common::TreeJsonSerializer json;
    try {
        // The bytes carry no terminating zero, so the length is passed; zeros inside the input
        // stay in the text. A throw here skips the two calls below for this input.
        const auto tree = json.DeserializeTree(std::string(reinterpret_cast<const char*>(data), size));
        (void)json.SerializeToString(tree);
        (void)json.DeserializeMetadata(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Zidavo::Client::Wire::SerializationException&) {
    }
    return 0;
}
