/*
 * Turns boxed vectors into lists of values through a registry of readers keyed by the vector's
 * exact type. Lookups first make sure the built-in types are registered, and a mutex guards the
 * map.
 */
#include "ui/framework/bindings/collection/ValueSequence.h"

#include <map>
#include <mutex>

#include "engine/Math.h"

namespace KivoGUI {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::type_index, std::function<void(const Engine::BoxedValue&, std::vector<Engine::Value>&)>> readers;
};
Registry& Readers() {
    // Allocated once and not deleted, so it can still be used while other statics are being
    // destroyed.
    static Registry* registry = [] {
        auto* r = new Registry();
        return r;
    }();
    return *registry;
}
void EnsureDefaults() {
    static std::once_flag once;
    std::call_once(once, [] {
        ValueSequence::Register<Engine::Value>();
        ValueSequence::Register<std::string>();
        ValueSequence::Register<bool>();
        ValueSequence::Register<int>();
        ValueSequence::Register<std::int64_t>();
        ValueSequence::Register<float>();
        ValueSequence::Register<double>();
        ValueSequence::Register<Engine::Color>();
    });
}
}  // namespace

void ValueSequence::Add(std::type_index type, Reader reader) {
    Registry& r = Readers();
    std::lock_guard lock(r.mutex);
    // Registering a type again replaces its reader.
    r.readers[type] = std::move(reader);
}

bool ValueSequence::TryGet(const Engine::Value& value, std::vector<Engine::Value>& out) {
    // Must run before the lock below: registering the defaults takes the same non-recursive mutex.
    EnsureDefaults();
    const Engine::BoxedValue* box = value.AsBoxed();
    if (box == nullptr) return false;
    Reader reader;
    {
        Registry& r = Readers();
        std::lock_guard lock(r.mutex);
        auto it = r.readers.find(box->type);
        if (it == r.readers.end()) return false;
        // The reader is copied and called after the lock is released, so it may use the registry
        // itself.
        reader = it->second;
    }
    reader(*box, out);
    return true;
}

// Reads out all the elements just to answer, so call TryGet directly when they are needed too.
bool ValueSequence::IsSequence(const Engine::Value& value) {
    std::vector<Engine::Value> ignored;
    return TryGet(value, ignored);
}

std::optional<std::vector<std::string>> ValueSequence::Strings(const Engine::Value& value) {
    std::vector<Engine::Value> items;
    if (!TryGet(value, items)) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const Engine::Value& v : items) {
        const std::string* s = v.AsStringExact();
        // One element that is not text rejects the whole list, while an empty sequence gives an
        // empty list.
        if (s == nullptr) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

}  // namespace KivoGUI
