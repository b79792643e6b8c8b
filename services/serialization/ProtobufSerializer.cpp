#include "services/serialization/ProtobufSerializer.h"

#include <stdexcept>

#include "core/common/Exceptions.h"

namespace Duvevoze::Common {

ByteBuffer ProtobufSerializer::Serialize(const std::any& object) const {
    if (_model->IsNone(object)) throw ArgumentNullException("obj");
    ByteBuffer bytes;
    ::Zidavo::Client::Wire::ProtoWriter writer(bytes);  // a long message is written in place
    _model->WriteRoot(object, writer);
    writer.Finish();
    return bytes;
}

void ProtobufSerializer::Serialize(std::ostream& stream, const std::any& object) const {
    if (_model->IsNone(object)) throw ArgumentNullException("obj");
    ::Zidavo::Client::Wire::ProtoWriter writer;
    _model->WriteRoot(object, writer);
    stream.write(writer.Buffer().data(), static_cast<std::streamsize>(writer.Size()));
}

std::any ProtobufSerializer::Deserialize(const ByteBuffer& bytes, size_t length, std::type_index type) const {
    if (length > bytes.size()) throw std::out_of_range("length runs past the end of the data");
    return Deserialize(bytes.data(), length, type);
}

std::any ProtobufSerializer::Deserialize(const uint8_t* data, size_t length, std::type_index type) const {
    return _model->ReadRoot(type, data, length);
}

ByteBuffer ProtobufSerializer::SerializeList(std::type_index elementType, const std::vector<std::any>& elements) const {
    ByteBuffer bytes;
    ::Zidavo::Client::Wire::ProtoWriter writer(bytes);
    _model->WriteRootList(elementType, elements, writer);
    writer.Finish();
    return bytes;
}

std::vector<std::any> ProtobufSerializer::DeserializeList(const ByteBuffer& bytes, size_t length,
                                                          std::type_index elementType) const {
    if (length > bytes.size()) throw std::out_of_range("length runs past the end of the data");
    return _model->ReadRootList(elementType, bytes.data(), length);
}

}  // namespace Duvevoze::Common
