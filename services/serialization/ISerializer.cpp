#include "services/serialization/ISerializer.h"

#include <climits>
#include <iterator>
#include <stdexcept>

#include "core/common/Exceptions.h"

namespace Duvevoze::Common {

ByteBuffer ISerializer::ReadAll(std::istream& stream) {
    ByteBuffer buffer;
    char chunk[8192];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        buffer.insert(buffer.end(), chunk, chunk + stream.gcount());
        if (buffer.size() > static_cast<size_t>(INT_MAX)) throw OverflowException();
    }
    return buffer;
}

std::any ISerializer::Deserialize(std::istream& stream, std::type_index type) const {
    const ByteBuffer bytes = ReadAll(stream);
    return Deserialize(bytes, bytes.size(), type);
}

void ISerializer::Serialize(std::ostream& stream, const std::any& object) const {
    const ByteBuffer bytes = Serialize(object);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ByteBuffer ISerializer::SerializeList(std::type_index, const std::vector<std::any>&) const {
    throw std::logic_error(MimeType() + " has no list form");
}

std::vector<std::any> ISerializer::DeserializeList(const ByteBuffer&, size_t, std::type_index) const {
    throw std::logic_error(MimeType() + " has no list form");
}

}  // namespace Duvevoze::Common
