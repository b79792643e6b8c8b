/*
 * Aborts a non-release build when a view model raises a name that its reflected type does not
 * register, and compiles the checks to empty functions in release builds. A name is looked up
 * through reflection once per class and thread; after that a set of accepted names answers.
 * RegistersRaisedName is the bare lookup and exists in both builds.
 */
#include "ui/framework/viewmodel/RaisedNameCheck.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "dice/BuildSettings.h"
#include "engine/Reflection.h"

namespace KivoGUI {

bool RegistersRaisedName(const Engine::TypeInfo& type, std::string_view name) {
    if (type.FindProperty(name) != nullptr || type.FindMethod(name) != nullptr) return true;
    // A getter method counts too: "Score" passes if the type has a method "GetScore".
    std::string getter = "Get";
    getter += name;
    return type.FindMethod(getter) != nullptr;
}

#if !DICE_IS_RELEASE_BUILD

namespace {

// The names one class has been seen to register, kept by the class for the
// thread (view models live on the main thread; a test's worker keeps its own).
struct RaisedNamesOfClass {
    // Appending to a deque leaves its existing strings in place; a vector would move them and
    // break views into short strings stored inline.
    std::deque<std::string> kept;  // the texts the set's views point into
    std::unordered_set<std::string_view> accepted;
};

RaisedNamesOfClass& RaisedNamesOf(const Engine::TypeInfo& type) {
    thread_local std::unordered_map<const Engine::TypeInfo*, RaisedNamesOfClass> classes;
    // Repeated raises from one class skip the map lookup.
    thread_local const Engine::TypeInfo* lastType = nullptr;
    thread_local RaisedNamesOfClass* lastNames = nullptr;
    if (lastType != &type) {
        lastNames = &classes[&type];  // node-based: the address stays
        lastType = &type;
    }
    return *lastNames;
}

[[noreturn]] void FailUnregisteredRaise(const Engine::TypeInfo& type, std::string_view name) {
    // The name is printed with an explicit length because a string_view need not end in a null.
    std::fprintf(stderr,
                 "View model check failed: %s raises \"%.*s\", which neither it nor a base class registers as a "
                 "property, a method or a Get%.*s method\n",
                 type.FullName().c_str(), static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                 name.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

void CheckRaisedName(const Engine::TypeInfo& type, std::string_view name) {
    RaisedNamesOfClass& names = RaisedNamesOf(type);
    if (names.accepted.contains(name)) return;
    if (!RegistersRaisedName(type, name)) FailUnregisteredRaise(type, name);
    // The set must view the kept copy, since the caller's text may not outlive this call.
    names.accepted.insert(names.kept.emplace_back(name));
}

void CheckRaisedNames(const Engine::TypeInfo& type, const PropertyNameList& names) {
    for (const PropertyNameList::Name& name : names) CheckRaisedName(type, name.text);
}

#else

void CheckRaisedName(const Engine::TypeInfo&, std::string_view) {}
void CheckRaisedNames(const Engine::TypeInfo&, const PropertyNameList&) {}

#endif

}  // namespace KivoGUI
