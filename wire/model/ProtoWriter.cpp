#include "wire/model/ProtoWriter.h"

#include <algorithm>

namespace Zidavo::Client::Wire {

void ProtoWriter::Grow(size_t needed) {
    const size_t capacity = std::max(needed, _capacity * 2);
    uint8_t* data;
    if (_data == _inline) {
        data = static_cast<uint8_t*>(std::malloc(capacity));
        if (!data) throw std::bad_alloc();
        std::memcpy(data, _inline, _size);
    } else {
        data = static_cast<uint8_t*>(std::realloc(_data, capacity));
        if (!data) throw std::bad_alloc();
    }
    _data = data;
    _capacity = capacity;
}

void ProtoWriter::MoveForLongLength(size_t mark, size_t length) {
    uint8_t bytes[10];
    size_t n = 0;
    uint64_t value = length;
    while (value >= 0x80) {
        bytes[n++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    bytes[n++] = static_cast<uint8_t>(value);
    // One byte was reserved; make room for the other n - 1.
    Ensure(n - 1);
    std::memmove(_data + mark + n - 1, _data + mark, length);
    std::memcpy(_data + mark - 1, bytes, n);
    _size += n - 1;
}

}  // namespace Zidavo::Client::Wire
