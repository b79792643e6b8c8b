#pragma once
// Which component class a method parameter stands for. A command method may
// take a component of its binding's object (`void OnDrop(DiceView* die)`); the
// engine's reflection records the parameter as the C++ type `DiceView*`, and
// this table maps such parameter types back to the component class.
//
//   KivoGUI::ComponentArguments::Register<DiceView>();   // once, at start-up
//
// The framework's own and the engine UI's component classes are registered
// already.
#include <typeindex>

#include "engine/GameObject.h"
#include "engine/Reflection.h"

namespace KivoGUI::ComponentArguments {

void Add(std::type_index parameterType, const Engine::TypeInfo& componentType);

template <class T>
void Register() {
    Add(typeid(T*), T::StaticType());
    Add(typeid(const T*), T::StaticType());
    Add(typeid(Engine::Ref<T>), T::StaticType());
}

// The component class behind a parameter type, or nullptr.
const Engine::TypeInfo* ComponentTypeOf(std::type_index parameterType);
// The first component of `object` of that parameter's class, or nullptr.
Engine::Component* Find(const Engine::GameObject& object, std::type_index parameterType);

}  // namespace KivoGUI::ComponentArguments
