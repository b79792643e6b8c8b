/*
 * Carries out look-ups and calls on class descriptions that are filled in elsewhere by
 * ClassBuilder. Member and interface searches climb the base_ chain from the class itself to the
 * root, where base_ is null, so the nearest declaration wins. The registry adds finding by name:
 * it stores pointers to descriptions it does not own, and its methods lock one mutex while they
 * touch the table.
 */
#include "engine/Reflection.h"

#include "engine/GameObject.h"

namespace Engine {

Value PropertyInfo::Get(Reflected& target) const {
    if (!get_) throw ReflectionError("property " + name_ + " cannot be read");
    // The stored getter casts target to the described class without a check, so the caller must
    // pass an object of that class or one derived from it.
    return get_(target);
}

void PropertyInfo::Set(Reflected& target, const Value& value) const {
    if (!set_) throw ReflectionError("property " + name_ + " is read-only");
    set_(target, value);
}

Value MethodInfo::Invoke(Reflected& target, std::span<const Value> args) const {
    // Checked here because the typed invokers index args by parameter position without a bounds
    // test.
    if (args.size() != params_.size())
        throw ReflectionError("method " + name_ + " takes " + std::to_string(params_.size()) + " arguments, got " +
                              std::to_string(args.size()));
    return invoke_(target, args);
}

TypeInfo::TypeInfo(std::string name, std::type_index cppType, const TypeInfo* base)
    : name_(std::move(name)), cppType_(cppType), base_(base) {}

std::string TypeInfo::FullName() const { return namespace_.empty() ? name_ : namespace_ + "." + name_; }

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& p : t->properties_)
            if (p.Name() == name) return &p;
    return nullptr;
}

// With several methods of one name, the first one described in the nearest class is returned,
// whatever its parameter count.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->methods_)
            if (m.Name() == name) return &m;
    return nullptr;
}

// A class does not hide its base's other counts: if it has only a one-argument Set, asking for two
// arguments goes on to the base.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, std::size_t argumentCount) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->methods_)
            if (m.Name() == name && m.ParameterCount() == argumentCount) return &m;
    return nullptr;
}

bool TypeInfo::Implements(std::type_index iface) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& i : t->interfaces_)
            if (i.type == iface) return true;
    return false;
}

bool TypeInfo::Implements(std::string_view interfaceName) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& i : t->interfaces_)
            if (i.name == interfaceName) return true;
    return false;
}

// Nearest class first; an interface declared both here and on a base is listed twice.
std::vector<InterfaceInfo> TypeInfo::Interfaces() const {
    std::vector<InterfaceInfo> out;
    for (const TypeInfo* t = this; t; t = t->base_) out.insert(out.end(), t->interfaces_.begin(), t->interfaces_.end());
    return out;
}

std::shared_ptr<Reflected> TypeInfo::Create() const {
    // Components get no default factory, so they end here unless one was set with Factory.
    if (!create_) throw ReflectionError("class " + FullName() + " cannot be created by type");
    return create_();
}

Component* TypeInfo::AddTo(GameObject& target) const {
    if (!addTo_) throw ReflectionError("class " + FullName() + " is not a component that can be added by type");
    return addTo_(target);
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::ClearForTests() {
    std::lock_guard lock(mutex_);
    // Only the table is emptied; the descriptions are static and can be registered again.
    entries_.clear();
}

void TypeRegistry::Add(const TypeInfo& info, std::string library) {
    std::lock_guard lock(mutex_);
    // The same class added under a second library name keeps its first one.
    for (const auto& e : entries_)
        if (e.info == &info) return;
    entries_.push_back({&info, std::move(library)});
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // The full-name pass covers the whole table before short names count: with "A.Foo" registered
    // before a "Foo" without namespace, "Foo" finds the latter.
    for (const auto& e : entries_)
        if (e.info->FullName() == name) return e.info;
    for (const auto& e : entries_)
        if (e.info->Name() == name) return e.info;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view library, std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.library == library && e.info->FullName() == name) return e.info;
    // Among classes sharing a short name, the one registered first in this library wins.
    for (const auto& e : entries_)
        if (e.library == library && e.info->Name() == name) return e.info;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::TypesIn(std::string_view library) const {
    std::lock_guard lock(mutex_);
    std::vector<const TypeInfo*> out;
    for (const auto& e : entries_)
        if (e.library == library) out.push_back(e.info);
    return out;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
    std::lock_guard lock(mutex_);
    std::vector<const TypeInfo*> out;
    for (const auto& e : entries_) out.push_back(e.info);
    return out;
}

std::shared_ptr<Reflected> TypeRegistry::Create(std::string_view name) const {
    // Find has released the mutex when it returns, so a constructor run by Create may itself use
    // the registry.
    const TypeInfo* info = Find(name);
    if (!info) throw ReflectionError("unknown class " + std::string(name));
    return info->Create();
}

}  // namespace Engine
