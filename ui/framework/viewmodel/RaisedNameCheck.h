#pragma once
// RaisedNameCheck: a view model raises only the names its class registers.
//
// A binding finds its value by the name it is given: a property of that name,
// or, with a binding tag, the Get<Name>(tag) / Set<Name>(value, tag) pair. A
// change raised under a name the class does not register reaches no binding
// (none can bind to it), so such a raise is a typo or a property left out of
// Describe. Outside release builds every raise is checked against the class
// of the view model that raises it (and its bases); a name that fails stops
// the process with a message naming the class and the name, so a test that
// reaches the raise fails. Each class's accepted names are cached, which keeps
// a raise to a single look-up; release builds skip the check.
// [dc:raise-registered-names]
#include <string_view>

#include "ui/framework/viewmodel/PropertyChangedListeners.h"

namespace Engine {
class TypeInfo;
}

namespace KivoGUI {

// Whether `type` (or a base) registers `name` as something a binding reads:
// a property, a method (a command or a message), or the Get<Name> method of
// a tag binding.
bool RegistersRaisedName(const Engine::TypeInfo& type, std::string_view name);

// Stop the process unless `type` registers `name` (no-op in release builds).
void CheckRaisedName(const Engine::TypeInfo& type, std::string_view name);
// The same for every name of a run of raises.
void CheckRaisedNames(const Engine::TypeInfo& type, const PropertyNameList& names);

}  // namespace KivoGUI
