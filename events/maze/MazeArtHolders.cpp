/*
 * Gives the maze art holders their placeholder art, their place in the service registry and their
 * templates. A template's builder names the object, adds a rectangle and the holder, and has the
 * holder fill itself. The fields come from the header's X-macro lists, expanded here with macros
 * that assign to a field or compare its property's name, so a new list entry is covered without a
 * change here.
 */
#include "events/maze/MazeArtHolders.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// A 16 by 16 placeholder picture named for the art it stands for.
Engine::Value MazeArtPlaceholder(const char* name) {
    auto sprite = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(16, 16, name), {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {});
    sprite->name = name;
    return Engine::Value::BoxShared(std::move(sprite));
}

// Opaque, and told apart by its place in the list (the terminal names colours by value).
Engine::Color MazeArtPlaceholderColor(int index) {
    // Shades repeat after eight entries: index 3 and index 11 both give (0.375, 0.5, 0.625).
    const float shade = static_cast<float>(index % 8) / 8.0f;
    return {shade, 0.5f, 1.0f - shade, 1.0f};
}

// Holder must offer AssetName and FillPlaceholders.
template <class Holder>
void BuildMazeArtTemplate(Engine::GameObject& object) {
    object.SetName(Holder::AssetName);
    object.AddComponent<Engine::UI::RectTransform>();
    object.AddComponent<Holder>().FillPlaceholders();
}

}  // namespace

// #Property turns the property's name into text, so the field behind HiddenTile gets a sprite
// named "HiddenTile".
#define DICE_MAZE_PLACEHOLDER_SPRITE(Property, field) field = MazeArtPlaceholder(#Property);
// Needs a local int called colour where it is expanded; it counts up, so the order of the list
// decides the colours.
#define DICE_MAZE_PLACEHOLDER_COLOR(Property, field) field = MazeArtPlaceholderColor(colour++);

void MazeAssetsManager::Describe(Engine::ClassBuilder<MazeAssetsManager>& c) { c.Namespace("Zidavo.Client"); }
void MazePervasiveAssetsManager::Describe(Engine::ClassBuilder<MazePervasiveAssetsManager>& c) { c.Namespace("Zidavo.Client"); }
void MazeStoreAssetsManager::Describe(Engine::ClassBuilder<MazeStoreAssetsManager>& c) { c.Namespace("Zidavo.Client"); }

void MazeAssetsManager::FillPlaceholders() {
    // Starts at 0 on each call, so a field gets the same colour in every holder of this type.
    int colour = 0;
    DICE_MAZE_ASSETS_SPRITES(DICE_MAZE_PLACEHOLDER_SPRITE)
    DICE_MAZE_ASSETS_COLORS(DICE_MAZE_PLACEHOLDER_COLOR)
}

void MazePervasiveAssetsManager::FillPlaceholders() {
    int colour = 0;
    DICE_MAZE_PERVASIVE_SPRITES(DICE_MAZE_PLACEHOLDER_SPRITE)
    DICE_MAZE_PERVASIVE_COLORS(DICE_MAZE_PLACEHOLDER_COLOR)
}

void MazeStoreAssetsManager::FillPlaceholders() { DICE_MAZE_STORE_SPRITES(DICE_MAZE_PLACEHOLDER_SPRITE) }

#undef DICE_MAZE_PLACEHOLDER_SPRITE
#undef DICE_MAZE_PLACEHOLDER_COLOR

Engine::Value MazeStoreAssetsManager::PileForIcon(const std::string& icon) const {
// Expands to one comparison per pile. "PileofCoins" is cut from the property's name and "Maze" put
// before the rest, so PileofCoinsExtraLarge answers to "MazeExtraLarge". The whole name must
// match, case included, so "MazeSmall" cannot pick the ExtraSmall pile.
#define DICE_MAZE_PILE_FOR_ICON(Property, field) \
    if (icon == "Maze" + std::string(#Property).substr(std::string("PileofCoins").size())) return field;
    DICE_MAZE_STORE_SPRITES(DICE_MAZE_PILE_FOR_ICON)
#undef DICE_MAZE_PILE_FOR_ICON
    return {};
}

// Registration follows the base class's creation, and OnTeardown undoes the two in reverse, so the
// registry does not offer a holder whose base part is already torn down. The other holders keep
// the same order.
void MazeAssetsManager::OnCreated() {
    MazeArtHolder::OnCreated();
    CommonServiceFactory::Register<MazeAssetsManager>(*this);
}
void MazeAssetsManager::OnTeardown() {
    CommonServiceFactory::Unregister<MazeAssetsManager>(*this);
    MazeArtHolder::OnTeardown();
}
void MazePervasiveAssetsManager::OnCreated() {
    MazeArtHolder::OnCreated();
    CommonServiceFactory::Register<MazePervasiveAssetsManager>(*this);
}
void MazePervasiveAssetsManager::OnTeardown() {
    CommonServiceFactory::Unregister<MazePervasiveAssetsManager>(*this);
    MazeArtHolder::OnTeardown();
}
void MazeStoreAssetsManager::OnCreated() {
    MazeArtHolder::OnCreated();
    CommonServiceFactory::Register<MazeStoreAssetsManager>(*this);
}
void MazeStoreAssetsManager::OnTeardown() {
    CommonServiceFactory::Unregister<MazeStoreAssetsManager>(*this);
    MazeArtHolder::OnTeardown();
}

// Hands over builder functions only; no holder is made here. The key is the same AssetName the
// builder gives its object.
void RegisterMazeArtTemplates(Engine::World& world) {
    world.RegisterTemplate(MazeAssetsManager::AssetName, BuildMazeArtTemplate<MazeAssetsManager>);
    world.RegisterTemplate(MazePervasiveAssetsManager::AssetName, BuildMazeArtTemplate<MazePervasiveAssetsManager>);
    world.RegisterTemplate(MazeStoreAssetsManager::AssetName, BuildMazeArtTemplate<MazeStoreAssetsManager>);
}

}  // namespace Zidavo::Client
