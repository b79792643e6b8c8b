#include "wire/model/ProtoWriter.h"

#include <algorithm>
#include <string>

#include "wire/model/WireErrors.h"

namespace Zidavo::Client::Wire {

namespace {

// The writer's string made as long as its room without writing a byte:
// the bytes past what was written are the writer's to fill, and clearing
// them first (what a resize does) took a tenth of a large list's encode.
// The library's own way where it has one; in libstdc++ before it, its
// length setter, reached through an explicit instantiation (which may name
// a private member); elsewhere a resize, cleared.
void TakeWholeCapacity(std::string& s);

#if defined(__cpp_lib_string_resize_and_overwrite)
void TakeWholeCapacity(std::string& s) {
    s.resize_and_overwrite(s.capacity(), [](char*, size_t length) { return length; });
}
#elif defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
void SetStringLengthUnwritten(std::string& s, size_t length);
template <void (std::string::*SetLength)(std::string::size_type)>
struct StringLengthAccess {
    friend void SetStringLengthUnwritten(std::string& s, size_t length) { (s.*SetLength)(length); }
};
template struct StringLengthAccess<&std::string::_M_set_length>;
void TakeWholeCapacity(std::string& s) { SetStringLengthUnwritten(s, s.capacity()); }
#else
void TakeWholeCapacity(std::string& s) { s.resize(s.capacity()); }
#endif

}  // namespace

void ProtoWriter::FailTooDeep() {
    --_depth;  // the refused level was never opened
    throw ProtoException("Messages are nested too deeply to be written (more than " + std::to_string(MaxDepth) +
                         " levels; a record that holds itself?)");
}

void ProtoWriter::Grow(size_t needed, bool exact) {
    const size_t capacity = exact ? needed : std::max(needed, _capacity * 2);
    if (_target) {
        if (_data == _inline) {
            _target->resize(capacity);
            std::memcpy(_target->data(), _inline, _size);
        } else {
            _target->resize(capacity);
        }
        _data = _target->data();
        _capacity = capacity;
        return;
    }
    HeapRoom(capacity);
}

void ProtoWriter::HeapRoom(size_t capacity) {
    if (_data == _inline) {
        std::string heap;
        heap.reserve(std::max(capacity, _size));
        heap.append(reinterpret_cast<const char*>(_inline), _size);
        _heap = std::move(heap);
    } else {
        _heap.resize(_size);  // a cut: only the bytes written move to new storage
        _heap.reserve(capacity);
    }
    TakeWholeCapacity(_heap);
    _data = reinterpret_cast<uint8_t*>(_heap.data());
    _capacity = _heap.size();
}

bool ProtoWriter::ReserveUncleared(size_t capacity) {
    if (_target) return false;
    HeapRoom(capacity);
    return true;
}

void ProtoWriter::AppendLengthDelimited(uint32_t field, const void* data, size_t size) {
    uint8_t header[MaxTagSize + MaxVarintSize];
    AppendCopy(header, static_cast<size_t>(PutVarint(PutTag(header, field, WireType::LengthDelimited), size) - header));
    AppendCopy(data, size);
}

void ProtoWriter::AppendLengthOf(const void* data, size_t size) {
    uint8_t length[MaxVarintSize];
    AppendCopy(length, static_cast<size_t>(PutVarint(length, size) - length));
    AppendCopy(data, size);
}

void ProtoWriter::GrowWith(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (_target) {
        if (_data == _inline) {
            _target->clear();
            _target->reserve(_size + size);
            _target->insert(_target->end(), _inline, _inline + _size);
        } else {
            _target->resize(_size);  // a cut, never a fill
            if (_target->capacity() < _size + size) _target->reserve(std::max(_size + size, 2 * _target->capacity()));
        }
        _target->insert(_target->end(), bytes, bytes + size);
        _data = _target->data();
        _size = _capacity = _target->size();
        return;
    }
    if (_data == _inline) {
        std::string heap;
        heap.reserve(_size + size);
        heap.append(reinterpret_cast<const char*>(_inline), _size);
        heap.append(reinterpret_cast<const char*>(bytes), size);
        _heap = std::move(heap);
    } else {
        _heap.resize(_size);  // a cut, never a fill
        if (_heap.capacity() < _size + size) _heap.reserve(std::max(_size + size, 2 * _heap.capacity()));
        _heap.append(reinterpret_cast<const char*>(bytes), size);
    }
    _size = _heap.size();
    TakeWholeCapacity(_heap);
    _data = reinterpret_cast<uint8_t*>(_heap.data());
    _capacity = _heap.size();
}

// The bytes of a short message are copied by the string's constructor: an
// assign to an empty string takes the library's general replace, which
// clang's build called out of line (_M_replace, _M_mutate: about a hundred
// instructions more for a reply envelope's bytes than gcc's build).
std::string ProtoWriter::Release() {
    if (_target) {
        std::string out(reinterpret_cast<const char*>(_data), _size);
        Finish();
        return out;
    }
    if (_data == _inline) {
        std::string out(reinterpret_cast<const char*>(_inline), _size);
        _size = 0;
        return out;
    }
    _heap.resize(_size);
    std::string out = std::move(_heap);
    _heap = std::string();
    _data = _inline;
    _capacity = InlineCapacity;
    _size = 0;
    return out;
}

void ProtoWriter::Finish() {
    if (!_target) return;
    if (_data == _inline) _target->assign(_inline, _inline + _size);
    else _target->resize(_size);
    _data = _inline;
    _capacity = InlineCapacity;
    _size = 0;
}

size_t ProtoWriter::MoveForLength(size_t mark, size_t kept, size_t length) {
    size_t n = 1;
    for (uint64_t value = length; value >= 0x80; value >>= 7) ++n;
    const size_t start = mark - kept;
    if (n != kept) {
        if (n > kept) Ensure(n - kept);
        std::memmove(_data + start + n, _data + mark, length);
        _size = start + n + length;
    }
    // Written in place once the body stands after it: a copy from a buffer
    // of the length's bytes was a library call with clang.
    PutVarint(_data + start, length);
    return n;
}

}  // namespace Zidavo::Client::Wire
