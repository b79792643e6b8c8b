#pragma once
// The palette the client ships: the Vuzezuv theme's colours, packed as the
// resource "ActiveColorDatabase", and the screens' colour ports answered
// from it (the store's IStoreColors, the lobby cells' ICellColorDatabase).
#include <vector>

#include "vanity/themes/ColorDatabase.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

// Every key the screens look up by name, with its colour.
std::vector<ColorDatabaseEntry> ShippedPaletteEntries();

// Packs the shipped palette unless the world already holds one (a test's),
// then registers the colour ports on the active palette. Nothing is
// registered when the packed palette cannot be used (the error is logged).
void InstallThemePalette(Engine::World& world);

// Takes the colour ports back (tests).
void ResetThemePaletteForTests();

}  // namespace Zidavo::Client
