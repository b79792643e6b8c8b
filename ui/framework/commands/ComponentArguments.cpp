/*
 * Keeps one process-wide table from C++ parameter types to component classes, so that a command
 * can be handed a component of its own object. Add writes to the table through Raw, while lookups
 * go through TheTable, which first registers the built-in classes once. Both hold the table's lock
 * while they touch the map.
 */
#include "ui/framework/commands/ComponentArguments.h"

#include <map>
#include <mutex>

#include "engine/ui/UI.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/commands/CommandBinding.h"
#include "ui/framework/segues/Segue.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI::ComponentArguments {

namespace {
struct Table {
    std::mutex lock;
    std::map<std::type_index, const Engine::TypeInfo*> types;
};

// Add must use this and not TheTable: RegisterBuiltIns runs inside call_once and itself calls Add,
// which would otherwise enter the same once_flag again and never return.
Table& Raw() {
    static Table table;
    return table;
}

void RegisterBuiltIns() {
    using namespace Engine::UI;
    Register<Engine::Component>();
    Register<RectTransform>();
    Register<Canvas>();
    Register<CanvasGroup>();
    Register<Graphic>();
    Register<Image>();
    Register<Text>();
    Register<Selectable>();
    Register<Button>();
    Register<Dropdown>();
    Register<RectMask2D>();
    Register<Camera>();
    Register<ViewModel>();
    Register<PropertyBinding>();
    Register<CommandBinding>();
    Register<Segue>();
}

// The table with the built-in classes in it.
Table& TheTable() {
    static std::once_flag builtIns;
    std::call_once(builtIns, RegisterBuiltIns);
    return Raw();
}
}  // namespace

void Add(std::type_index parameterType, const Engine::TypeInfo& componentType) {
    Table& t = Raw();
    std::lock_guard guard(t.lock);
    // A later registration of the same type replaces the earlier one. Only the address is kept, so
    // the TypeInfo must outlive the table.
    t.types[parameterType] = &componentType;
}

const Engine::TypeInfo* ComponentTypeOf(std::type_index parameterType) {
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    auto it = t.types.find(parameterType);
    return it == t.types.end() ? nullptr : it->second;
}

Engine::Component* Find(const Engine::GameObject& object, std::type_index parameterType) {
    const Engine::TypeInfo* type = ComponentTypeOf(parameterType);
    // An unregistered type gives nullptr, just like an object that lacks the component.
    return type ? object.GetComponent(*type) : nullptr;
}

}  // namespace KivoGUI::ComponentArguments
