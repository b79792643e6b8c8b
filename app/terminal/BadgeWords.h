#pragma once
// A level badge and a picture as the terminal names them, read from the
// bound parts that show them: the badge title's colour by the level band it
// belongs to ("bronze", "silver", "amethyst"), a picture by its sprite's name.
#include <string>

namespace Engine {
class GameObject;
class Value;
struct Color;
}

namespace Zidavo::Client {

// The band of the colour the part's image shows; empty without the part, the
// shared images or a band of that colour.
std::string LevelBadgeColourWord(const Engine::GameObject* colourPart);
// The name of the sprite the part's image shows: "none" without one.
std::string ShownPictureName(const Engine::GameObject* imagePart);
// The name of the sprite a bound picture property holds: "none" without one.
std::string PictureValueName(const Engine::Value& picture);
// A colour as "#RRGGBB", each channel clamped to its range.
std::string ColourHex(const Engine::Color& colour);
// The colour the part's graphic (an image or a text) is drawn in, as
// ColourHex gives it; empty without the part or its graphic.
std::string ShownColourHex(const Engine::GameObject* part);
// The tint a colour part shows, as ShownColourHex gives it; empty for
// white, which tints nothing.
std::string ShownTintHex(const Engine::GameObject* part);

}  // namespace Zidavo::Client
