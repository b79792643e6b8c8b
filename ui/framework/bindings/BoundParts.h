#pragma once
// The pieces a screen's scene is built from in code: children of a bound
// object, each named after what it binds and carrying the binding that reads
// the view model above it. Every scene builds its bound parts with these, so
// a part looks the same wherever it is made and the terminal finds it by the
// same name.
//
//   auto& header = AddPart(world, screen, "Header");
//   AddBoundText(world, header, "Title");                   // "Title" shows Title
//   AddFlagPart(world, header, "BackButton", "CanNavigateBack")
//       .AddComponent<KivoGUI::ClickBinding>().methodName = "NavigateBack";
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace KivoGUI {

// A child of `parent` with a rectangle.
Engine::GameObject& AddPart(Engine::World& world, Engine::GameObject& parent, std::string_view name);

// A text showing `property`, on a child named after it (or `name`).
Engine::UI::Text& AddBoundText(Engine::World& world, Engine::GameObject& parent, std::string_view property);
Engine::UI::Text& AddBoundText(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                               std::string_view property);

// A picture showing the sprite `property` holds, on a child named after it
// (or `name`).
Engine::UI::Image& AddBoundImage(Engine::World& world, Engine::GameObject& parent, std::string_view property);
Engine::UI::Image& AddBoundImage(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                 std::string_view property);

// A part shown while `property` holds (a bool, a text not empty, a list with
// an element); the binding sits on the part itself, so it stops listening
// while an ancestor is hidden.
Engine::GameObject& AddPartShownBy(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                   std::string_view property);

// A flag as the screens show one: a holder named `name` that stays active and
// keeps the binding listening, and its child "Shown", switched by `property`.
// Returns the "Shown" child.
Engine::GameObject& AddFlagPart(Engine::World& world, Engine::GameObject& parent, std::string_view name,
                                std::string_view property);

// A part whose tap calls `method` of the view model above it, named after it.
Engine::GameObject& AddCommandPart(Engine::World& world, Engine::GameObject& parent, std::string_view method);

// A drawn button (a picture that takes taps) calling `method`.
Engine::GameObject& AddCommandButton(Engine::World& world, Engine::GameObject& parent, std::string_view method);

// What a bound part shows, read back by its name under `object` (the terminal
// and the tests read the screens this way): the text of a text part (empty
// when there is none), whether a flag part's "Shown" child is on.
std::string BoundPartText(const Engine::GameObject& object, std::string_view name);
bool FlagPartShown(const Engine::GameObject& object, std::string_view name);

}  // namespace KivoGUI
