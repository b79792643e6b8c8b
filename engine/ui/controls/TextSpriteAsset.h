#pragma once
// The text component's sprite atlas: one texture and a list of named
// entries, each a region of the texture with the metrics the text layout
// uses (the horizontal advance after it and its offset above the baseline).
// Entries may be edited at run time; names need not be unique.
//
//   auto atlas = std::make_shared<Engine::UI::TextSpriteAsset>();
//   atlas->spriteSheet = Engine::UI::Texture2D::CreateWritable(256, 256);
//   atlas->spriteInfoList.push_back({"DynamicCommodity_1"});
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Assets.h"

namespace Engine::UI {

struct TextSprite {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    float xAdvance = 0;
    float yOffset = 0;
};

class TextSpriteAsset {
public:
    std::shared_ptr<Texture2D> spriteSheet;
    std::vector<TextSprite> spriteInfoList;
};

}  // namespace Engine::UI
