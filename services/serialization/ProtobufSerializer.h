#pragma once
// Protocol-buffer bodies and cache files through the model. Stateless
// beyond the model, so the main thread and the background worker share it.

#include <memory>

#include "services/serialization/ISerializer.h"
#include "wire/model/Serializers.h"

namespace Duvevoze::Common {

class ProtobufSerializer : public ISerializer {
public:
    explicit ProtobufSerializer(std::shared_ptr<const ::Zidavo::Client::Serializers> model) : _model(std::move(model)) {}

    using ISerializer::Deserialize;
    using ISerializer::Serialize;

    // A null object throws ArgumentNullException naming "obj".
    ByteBuffer Serialize(const std::any& object) const override;
    void Serialize(std::ostream& stream, const std::any& object) const override;
    // Reads one root message of `type` with no existing instance; every
    // failure of the model reaches the caller unchanged.
    std::any Deserialize(const ByteBuffer& bytes, size_t length, std::type_index type) const override;
    std::any Deserialize(const uint8_t* data, size_t length, std::type_index type) const;

    std::string MimeType() const override { return "application/x-protobuf"; }
    std::string ToString() const { return "[ProtobufSerializer " + _model->ToString() + "]"; }

    const ::Zidavo::Client::Serializers& Model() const { return *_model; }

private:
    std::shared_ptr<const ::Zidavo::Client::Serializers> _model;
};

}  // namespace Duvevoze::Common
