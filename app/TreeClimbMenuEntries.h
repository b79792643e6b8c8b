#pragma once
// The tree climb's part of the main menu in the assembled client: the entry's
// templates (the first version's, and the second version's that the package
// "treeclimb" names), and on the menu's feature-cell row the first version's
// maker and, behind "TreeClimbV2", the second version's place-holder.
#include <string>

namespace Engine {
class World;
}

namespace Zidavo::Client {

class MainMenuViewModel;

// The template of the second version's place-holder (made while "TreeClimbV2" is on).
inline constexpr const char* TreeClimbV2MainMenuPlaceholderTemplate = "TreeClimb/V2MainMenuPlaceholder";
// The place-holder's object on the feature-cell row.
inline constexpr const char* TreeClimbV2MainMenuPlaceholderName = "TreeClimbV2MainMenuButtonContainer";

// The entries' classes created by name (from RegisterEventsWakeUpSteps).
void RegisterTreeClimbMenuEntryTypes();
// The entries' templates (from RegisterEventScenes).
void RegisterTreeClimbMenuEntryTemplates(Engine::World& world);
// The first version's maker and the second version's place-holder on the
// menu's feature-cell row (from AddEventsMenuCells).
void AddTreeClimbMenuEntries(Engine::World& world, MainMenuViewModel& menu);

}  // namespace Zidavo::Client
