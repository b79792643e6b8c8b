#include "wire/model/Serializers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "records/model/Record.h"
#include "wire/model/BlockedRuns.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/WireErrors.h"

namespace Zidavo::Client {

using namespace Wire;

namespace {

bool InRange(int key) { return key >= 0 && key < KeyCount; }

const KeyCodec& CodecOf(int key) {
    const KeyCodec* codec = KnownTypes().Find(key);
    if (!codec)
        throw TypeNotAvailableException("The type " + std::string(KeyTypeName(key)) + " (key " + std::to_string(key) +
                                        ") has no wire routines in this client");
    return *codec;
}

// The key of a root list's element type: a record type of the table.
int ListElementKey(std::type_index elementType) {
    const int key = KnownTypes().KeyOfHeld(elementType);
    if (key < 0 || CodecOf(key).Family != KeyFamily::Object)
        throw InvalidCastException(std::string("A root list cannot hold elements of type ") + elementType.name());
    return key;
}

// A root is written first into a buffer the thread keeps from message to
// message, then copied once into the caller's writer at its exact size: the
// caller's bytes take one allocation, as a size pass would give, without a
// second walk over the records (a copy costs far less than a walk). A root
// written while another one is being written (a nested call), or inside a
// nested message of the caller's, goes straight to the caller's writer. A
// failed write leaves the caller's writer as it was.
template <class Write>
void WriteThroughScratch(ProtoWriter& writer, Write&& write) {
    thread_local ProtoWriter scratch;
    thread_local bool busy = false;
    if (busy || writer.Depth() != 0) {
        write(writer);
        return;
    }
    // A buffer kept past one large file is given back rather than held for good.
    constexpr size_t KeptAtMost = size_t{1} << 20;
    struct Release {
        ~Release() {
            busy = false;
            if (scratch.Size() > KeptAtMost) (void)scratch.Release();
            scratch.Rewind({0, 0});
        }
    };
    busy = true;
    const Release release;
    scratch.Rewind({0, 0});
    write(scratch);
    const std::string_view bytes = scratch.Buffer();
    writer.AppendCopy(bytes.data(), bytes.size());
}

// The size of the last root of a record type that this thread wrote, by
// its table (a few slots by the table's address; 0: none yet or another
// type in the slot since), so that the next one of the same type goes
// straight into the caller's writer when that has room for it: a small
// reply or request then skips the buffer and its copy.
size_t& LastRootSize(const void* table) {
    constexpr size_t Slots = 16;
    thread_local const void* owners[Slots] = {};
    thread_local size_t sizes[Slots] = {};
    const size_t slot = (reinterpret_cast<uintptr_t>(table) >> 6) % Slots;
    if (owners[slot] != table) {
        owners[slot] = table;
        sizes[slot] = 0;
    }
    return sizes[slot];
}

// A root record straight into the caller's writer when the last root of its
// type fitted in the room the writer has left (with a quarter to spare: the
// same type varies), or, for a root of some kilobytes, when the writer is
// empty: it takes that room first, uncleared, so that long byte runs (a
// batch reply's members) are copied once, straight from the record.
// Otherwise through the thread's buffer. A root that
// outgrows the room grows the writer once, and the next one of its type
// takes the buffer. Either way the bytes are the same, and a failed write
// leaves the writer as it was (Codec::WriteRoot cuts it back).
void WriteRootRecord(const RecordModel::Record& record, const KeyRegistry::RootRecord& root, ProtoWriter& writer) {
    const size_t last = LastRootSize(root.Table);
    const size_t before = writer.Size();
    const size_t wanted = last + last / 4;
    bool direct = last != 0 && writer.Depth() == 0 && wanted <= writer.Room();
    // Below a few kilobytes the buffer and one copy cost less than the room's steps.
    constexpr size_t UnclearedRoomFrom = 4096;
    if (!direct && last >= UnclearedRoomFrom && writer.Depth() == 0 && before == 0)
        direct = writer.ReserveUncleared(wanted);
    if (direct) {
        Codec::WriteRoot(record, *root.Table, writer);
    } else {
        WriteThroughScratch(writer, [&](ProtoWriter& to) { Codec::WriteRoot(record, *root.Table, to); });
    }
    // Looked up again: a root written inside this one may have taken the slot.
    LastRootSize(root.Table) = writer.Size() - before;
}

}  // namespace

int Serializers::GetKeyImpl(std::type_index type) const { return KnownTypes().KeyOf(type); }

void Serializers::Serialize(int key, const std::any& value, ProtoWriter& writer) const {
    if (!InRange(key)) return;
    CodecOf(key).Write(value, writer);
}

std::any Serializers::Deserialize(int key, const std::any& value, ProtoReader& reader) const {
    if (!InRange(key)) return {};
    return CodecOf(key).Read(value, reader);
}

bool Serializers::IsNone(const std::any& object) const { return KnownTypes().IsNone(object); }

void Serializers::WriteRoot(const std::any& object, ProtoWriter& writer) const {
    // The usual root, a record held as its own pointer: one look-up, and
    // none when the thread's last root was held the same way (the registry
    // never changes, so what it found stays where it is).
    thread_local const std::type_info* lastHolder = nullptr;
    thread_local const KeyRegistry::RootRecord* lastRoot = nullptr;
    const std::type_info& holder = object.type();
    if (&holder != lastHolder) {
        lastRoot = KnownTypes().RootRecordOf(std::type_index(holder));
        lastHolder = &holder;
    }
    if (const KeyRegistry::RootRecord* root = lastRoot) {
        if (const RecordModel::Record* record = root->Exact(object)) return WriteRootRecord(*record, *root, writer);
    }
    if (IsNone(object)) throw NullReferenceException("A missing object cannot be written");
    // A record answers its exact type, so a FacebookError finds key 5.
    int key = -1;
    if (auto record = KnownTypes().AsRecord(object)) {
        key = GetKeyImpl(record->GetRecordType().Type);
    } else if (const auto* base = std::any_cast<std::shared_ptr<RecordModel::Record>>(&object)) {
        if (!*base) throw NullReferenceException("A missing object cannot be written");
        key = GetKeyImpl((*base)->GetRecordType().Type);
    } else {
        key = KnownTypes().KeyOfHeld(std::type_index(object.type()));
    }
    if (key < 0) throw InvalidCastException("Type is not expected, and no contract can be inferred: " +
                                            Dispatch::DescribeHeld(object));
    WriteThroughScratch(writer, [&](ProtoWriter& to) { Serialize(key, object, to); });
}

std::any Serializers::ReadRoot(std::type_index type, const void* data, size_t size) const {
    const int key = KnownTypes().KeyOfHeld(type);
    if (key < 0) throw InvalidCastException(std::string("Type is not expected, and no contract can be inferred: ") +
                                            type.name());
    ProtoReader reader(data, size);
    const KeyCodec& codec = CodecOf(key);
    if (codec.Family != KeyFamily::Enumeration) return codec.Read({}, reader);
    // An enumeration at the root: field 1 holds the value.
    std::any value;
    while (uint32_t field = reader.ReadFieldHeader()) {
        if (field == 1) value = Deserialize(key, {}, reader);
        else reader.SkipField();
    }
    if (!value.has_value()) {
        // No field: the enumeration's zero. Reading the empty packed form
        // gives it without a special case per enumeration type.
        static const uint8_t zero[] = {0};
        ProtoReader zeroReader(zero, 1);
        value = Deserialize(key, {}, zeroReader);
    }
    return value;
}

void Serializers::WriteRootList(std::type_index elementType, const std::vector<std::any>& elements,
                                ProtoWriter& writer) const {
    const int key = ListElementKey(elementType);
    const KeyCodec& codec = CodecOf(key);
    // Elements held as their own record pointer skip the dispatch.
    const KeyRegistry::RootRecord* root = elements.empty() ? nullptr : KnownTypes().RootRecordOf(elements[0].type());
    if (root && root->Key != key) root = nullptr;  // another record type: its base's routines decide
    WriteThroughScratch(writer, [&](ProtoWriter& to) {
        // The elements are alike: each one's length takes the room the last one's took.
        size_t lengthBytes = 1;
        for (const std::any& element : elements) {
            to.WriteTag(1, WireType::LengthDelimited);
            const RecordModel::Record* record =
                root && element.type() == elements[0].type() ? root->Exact(element) : nullptr;
            if (!record && IsNone(element)) throw NullReferenceException("A root list holds a missing element");
            const size_t mark = to.BeginNested(lengthBytes);
            if (record) Codec::WriteRoot(*record, *root->Table, to);
            else codec.Write(element, to);
            lengthBytes = to.EndNested(mark, lengthBytes);
        }
    });
}

std::vector<std::any> Serializers::ReadRootList(std::type_index elementType, const void* data, size_t size) const {
    const int key = ListElementKey(elementType);
    ProtoReader reader(data, size);
    std::vector<std::any> elements;
    // In blocks, so that the list's growing never comes between its elements' allocations.
    Wire::AppendInBlocks<std::any>(elements, [&](const auto& add) {
        while (uint32_t field = reader.ReadFieldHeader()) {
            if (field != 1) {
                reader.SkipField();
                continue;
            }
            const auto mark = reader.BeginNested();
            add(Deserialize(key, {}, reader));
            reader.EndNested(mark);
        }
    });
    return elements;
}

}  // namespace Zidavo::Client
