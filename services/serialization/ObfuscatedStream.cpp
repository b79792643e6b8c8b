#include "services/serialization/ObfuscatedStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/masking/ObfuscatorUtility.h"

namespace Duvevoze::Common {

namespace {
void CheckRange(size_t size, size_t offset, size_t count) {
    if (offset > size || count > size - offset) throw std::out_of_range("Offset and length were out of bounds.");
}
}  // namespace

ObfuscatedStream::ObfuscatedStream(std::vector<uint8_t>& bytes, size_t index, size_t count)
    : _external(&bytes), _origin(index), _capacity(count), _length(count) {
    CheckRange(bytes.size(), index, count);
}

uint8_t* ObfuscatedStream::Data() { return _external ? _external->data() + _origin : _owned.data(); }
const uint8_t* ObfuscatedStream::Data() const { return _external ? _external->data() + _origin : _owned.data(); }

size_t ObfuscatedStream::Length() const { return _length; }

void ObfuscatedStream::EnsureRoom(size_t end) {
    if (_external) {
        if (end > _capacity) throw std::out_of_range("Memory stream is not expandable.");
    } else if (end > _owned.size()) {
        _owned.resize(end);
    }
    _length = std::max(_length, end);
}

void ObfuscatedStream::Write(uint8_t* buffer, size_t bufferSize, size_t offset, size_t count) {
    CheckRange(bufferSize, offset, count);
    if (count == 0) return;
    ObfuscatorUtility::Obfuscate(buffer, bufferSize, static_cast<int>(offset), static_cast<int>(count));
    EnsureRoom(_position + count);
    std::memcpy(Data() + _position, buffer + offset, count);
    _position += count;
}

void ObfuscatedStream::WriteByte(uint8_t value) {
    EnsureRoom(_position + 1);
    Data()[_position++] = ObfuscatorUtility::Obfuscate(value);
}

size_t ObfuscatedStream::Read(uint8_t* buffer, size_t bufferSize, size_t offset, size_t count) {
    CheckRange(bufferSize, offset, count);
    const size_t available = _position < _length ? _length - _position : 0;
    const size_t n = std::min(count, available);
    if (n == 0) return 0;
    std::memcpy(buffer + offset, Data() + _position, n);
    _position += n;
    ObfuscatorUtility::Obfuscate(buffer, bufferSize, static_cast<int>(offset), static_cast<int>(n));
    return n;
}

int ObfuscatedStream::ReadByte() {
    if (_position >= _length) return -1;
    return ObfuscatorUtility::Obfuscate(Data()[_position++]);
}

std::vector<uint8_t> ObfuscatedStream::ToArray() const { return std::vector<uint8_t>(Data(), Data() + _length); }

}  // namespace Duvevoze::Common
