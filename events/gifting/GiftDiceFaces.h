#pragma once
// The faces of a gifting game's die as its screens bind them ("DiceTexture1"
// to "DiceTexture6"), from the dice skin the challenge's pictures load
// (`WeeklyChallengePictures::FetchDiceFaces`). A face of 8 by 8 pixels is the
// placeholder of a failed download: then the screens show none of them.
//
//   WeeklyChallengePictures::Get().FetchDiceFaces(key, [self](GiftDiceFaces faces) {
//       if (self && GiftDiceFacesUsable(faces)) self->Show(faces);
//   });
//
// Main thread.
#include <vector>

#include "engine/Value.h"

namespace Zidavo::Client {

// The skin's sprites in the asset manager's order: faces 1 to 6, then their selected forms.
using GiftDiceFaces = std::vector<Engine::Value>;

// False when one of the sprites is the 8 by 8 placeholder of a failed
// download; the error "Failed to load texture NAME so vanity dice won't be
// visible" is logged then.
bool GiftDiceFacesUsable(const GiftDiceFaces& faces);

// Face `n` (1 to 6) of the sprites; none when they hold no such face.
Engine::Value GiftDiceFace(const GiftDiceFaces& faces, int n);

}  // namespace Zidavo::Client
