#pragma once
// WeeklyChallengeStaticImages: the pictures of the weekly challenge lobby and
// of gifting games (the mountain, sky and rainbow tiles with their caret
// positions, the rank badges, the mystery dice, the mega box, the forfeited
// prize, the gift cell's background and the caret), assigned with the scene
// and handed out by index: an index outside a list gives no sprite (caret
// position 0). Registers itself, and as the game cells' weekly art, when it
// is created.
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {

class WeeklyChallengeStaticImages : public Engine::Component, public ICellWeeklyChallengeImages {
    ENGINE_CLASS(WeeklyChallengeStaticImages, Engine::Component)
public:
    using Sprite = Engine::Value;
    static void Describe(Engine::ClassBuilder<WeeklyChallengeStaticImages>& c);

    std::vector<Sprite> _weeklyChallengeMountainTiles;
    std::vector<Sprite> _weeklyChallengeSkyTiles;
    std::vector<Sprite> _weeklyChallengeRainbowTiles;
    std::vector<float> _weeklyChallengeMountainTilesCaretPosition;
    std::vector<float> _weeklyChallengeRainbowTilesCaretPosition;
    std::vector<Sprite> _weeklyChallengeRanks;
    Sprite _mysteryDiceSpriteWithShadow;
    Sprite _mysteryDiceSpriteWithFrame;
    Sprite _megaBoxSprite;
    Sprite _milestonePrizeForfeitWithFrame;
    Sprite _megaBoxCircle;
    Sprite _giftGameCellBackground;
    Sprite _caret;

    int GetWeeklyChallengeMountainTilesCount() const { return static_cast<int>(_weeklyChallengeMountainTiles.size()); }
    int GetWeeklyChallengeSkyTilesCount() const { return static_cast<int>(_weeklyChallengeSkyTiles.size()); }
    int GetWeeklyChallengeRainbowTilesCount() const { return static_cast<int>(_weeklyChallengeRainbowTiles.size()); }
    int WeeklyChallengeRankCount() const { return static_cast<int>(_weeklyChallengeRanks.size()); }
    Sprite GetWeeklyChallengeMountainTile(int index) const { return At(_weeklyChallengeMountainTiles, index); }
    Sprite GetWeeklyChallengeSkyTile(int index) const { return At(_weeklyChallengeSkyTiles, index); }
    Sprite GetWeeklyChallengeRainbowTile(int index) const { return At(_weeklyChallengeRainbowTiles, index); }
    Sprite GetWeeklyChallengeRank(int index) const { return At(_weeklyChallengeRanks, index); }
    float GetWeeklyChallengeMountainTileCaretPosition(int index) const {
        return At(_weeklyChallengeMountainTilesCaretPosition, index);
    }
    float GetWeeklyChallengeRainbowTileCaretPosition(int index) const {
        return At(_weeklyChallengeRainbowTilesCaretPosition, index);
    }
    Sprite MysteryDiceWithShadow() const override { return _mysteryDiceSpriteWithShadow; }
    Sprite MysteryDiceWithFrame() const { return _mysteryDiceSpriteWithFrame; }
    Sprite Megabox() const { return _megaBoxSprite; }
    Sprite MilestonePrizeForfeitWithFrame() const { return _milestonePrizeForfeitWithFrame; }
    Sprite MegaBoxCircle() const override { return _megaBoxCircle; }
    Sprite GiftGameCellBackground() const override { return _giftGameCellBackground; }
    Sprite Caret() const { return _caret; }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    template <class T>
    static T At(const std::vector<T>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
    }
};

}  // namespace Zidavo::Client
