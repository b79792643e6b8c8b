#include "engine/Object.h"

#include <atomic>

#include "engine/Reflection.h"

namespace Engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

const TypeInfo& Reflected::StaticType() {
    static const TypeInfo info("Reflected", typeid(Reflected), nullptr);
    return info;
}

const TypeInfo& Reflected::GetType() const { return StaticType(); }

const TypeInfo& Object::StaticType() {
    static TypeInfo info("Object", typeid(Object), &Reflected::StaticType());
    return info;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

Object::Object() : life_(std::make_shared<detail::Life>()), id_(nextInstanceId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace Engine
