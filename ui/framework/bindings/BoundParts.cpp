/*
 * Builds small object trees whose names and bindings follow one pattern, and reads them back by
 * those names. AddPart() makes the child with its rectangle, and the other builders start from it,
 * adding a graphic, a binding or both. The shorter overloads use the property name as the child's
 * name. BoundPartText() and FlagPartShown() depend on this naming, including the fixed child name
 * "Shown", so a change of names here has to be made on both sides.
 */
#include "ui/framework/bindings/BoundParts.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/commands/GestureBindings.h"

namespace KivoGUI {

Engine::GameObject& AddPart(Engine::World& world, Engine::GameObject& parent, std::string_view name) {
    Engine::GameObject& part = world.CreateObject(std::string(name), &parent);
    // The rectangle comes first, so that a Text, Image or Button added by the builders below finds
    // it on the object.
    part.AddComponent<Engine::UI::RectTransform>();
    return part;
}

Engine::UI::Text& AddBoundText(Engine::World& world, Engine::GameObject& parent, std::string_view property) {
    // With "Title" as the property, the child is called "Title" as well, and BoundPartText(parent,
    // "Title") reads back its text.
    return AddBoundText(world, parent, property, property);
}

// Takes the name separately for a part that must not be called after its property, for instance a
// child "Header" showing "Title".
Engine::UI::Text& AddBoundText(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                               std::string_view property) {
    Engine::GameObject& part = AddPart(world, parent, name);
    auto& text = part.AddComponent<Engine::UI::Text>();
    part.AddComponent<TextBinding>().propertyName = std::string(property);
    return text;
}

Engine::UI::Image& AddBoundImage(Engine::World& world, Engine::GameObject& parent, std::string_view property) {
    return AddBoundImage(world, parent, property, property);
}

Engine::UI::Image& AddBoundImage(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                 std::string_view property) {
    Engine::GameObject& part = AddPart(world, parent, name);
    auto& image = part.AddComponent<Engine::UI::Image>();
    part.AddComponent<ImageBinding>().propertyName = std::string(property);
    return image;
}

Engine::GameObject& AddPartShownBy(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                   std::string_view property) {
    Engine::GameObject& part = AddPart(world, parent, name);
    part.AddComponent<ActiveBinding>().propertyName = std::string(property);
    return part;
}

Engine::GameObject& AddFlagPart(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                std::string_view property) {
    Engine::GameObject& holder = AddPart(world, parent, name);
    // The result is the "Shown" child, so whatever the caller adds to it, such as a ClickBinding,
    // goes on and off with the flag.
    return AddPartShownBy(world, holder, "Shown", property);
}

// Carries only the rectangle and the click binding; a caller that wants a picture or a Button
// component uses AddCommandButton().
Engine::GameObject& AddCommandPart(Engine::World& world, Engine::GameObject& parent, std::string_view method) {
    Engine::GameObject& part = AddPart(world, parent, method);
    part.AddComponent<ClickBinding>().methodName = std::string(method);
    return part;
}

Engine::GameObject& AddCommandButton(Engine::World& world, Engine::GameObject& parent, std::string_view method) {
    Engine::GameObject& button = AddPart(world, parent, method);
    button.AddComponent<Engine::UI::Image>();
    button.AddComponent<Engine::UI::Button>();
    button.AddComponent<ClickBinding>().methodName = std::string(method);
    return button;
}

// A missing part, a part without a Text and an empty text all give an empty string, so the result
// does not prove that the part exists.
std::string BoundPartText(const Engine::GameObject& object, std::string_view name) {
    const Engine::GameObject* part = object.Find(name);
    const auto* text = part ? part->GetComponent<Engine::UI::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

bool FlagPartShown(const Engine::GameObject& object, std::string_view name) {
    const Engine::GameObject* holder = object.Find(name);
    const Engine::GameObject* shown = holder ? holder->Find("Shown") : nullptr;
    // Looks at the child's own switch only: a flag that is on counts as shown even while an
    // ancestor is hidden. A missing holder or child counts as not shown.
    return shown && shown->ActiveSelf();
}

}  // namespace KivoGUI
