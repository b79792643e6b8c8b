// Reader family: root messages through the model (the reply envelope with
// its nested error and sub-type, dates, decimals and unknown fields). Any
// input must end in a record or a SerializationException.
#include <cstddef>
#include <cstdint>

#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Zidavo::Client::Serializers model;
    for (auto type : {std::type_index(typeid(Duvevoze::Common::Response<>)),
                      std::type_index(typeid(Duvevoze::Common::Error))}) {
        try {
            auto value = model.ReadRoot(type, data, size);
            // What was read must write again.
            Zidavo::Client::Wire::ProtoWriter writer;
            model.WriteRoot(value, writer);
        } catch (const Zidavo::Client::Wire::SerializationException&) {
        }
    }
    return 0;
}
