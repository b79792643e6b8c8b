#pragma once
// The device player's five dice on the new board: the skin's face sprites,
// the styling of a vanity skin, a roll turned into one roll animation per
// free die, and taps passed to the board as holds. One slot per die keeps
// that die's held flag.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

// Six face sprites for the values 1 to 6 and six held-face sprites. Here
// rather than with the vanity records: every board draws its players' dice
// with it. [dc:die-skin-holder-in-gameplay]
struct DieSkinHolder {
    std::array<SpritePtr, 6> Faces;
    std::array<SpritePtr, 6> HeldFaces;
    bool IsEmpty() const { return !Faces[0]; }

    // The twelve pictures in the dice-skin loader's order: faces 1 to 6, then
    // held faces 1 to 6. Any other count is refused and changes nothing.
    bool SetSkin(const std::vector<SpritePtr>& textures);
    // The face of a die value 1 to 6; null for any other value.
    SpritePtr GetDieTexture(int roll) const;
    SpritePtr GetHeldDieTexture(int roll) const;
};

class DiceRollsViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(DiceRollsViewModel, CommonGameboardViewModel)
public:
    static constexpr int InvalidSpriteSize = 8;
    static void Describe(Engine::ClassBuilder<DiceRollsViewModel>& c);

    std::string CurrentTheme;
    DieSkinHolder DieSkin;
    bool AreDiceReady = false;

    virtual const RollData* ShownRoll() const = 0;
    virtual void OnRoll() = 0;
    virtual void RaiseDiceSkinChanged();

    SpritePtr GetTexture(int index) const;
    void LoadDiceSkin(const std::string& key);
    // Applies a loaded skin; a missing or 8 by 8 sprite makes the whole skin fall back.
    void SpritesHandler(const std::vector<SpritePtr>& sprites);

private:
    void UpdateDiceSkin();
};

class DevicePlayerDiceRollsViewModel : public DiceRollsViewModel {
    ENGINE_CLASS(DevicePlayerDiceRollsViewModel, DiceRollsViewModel)
public:
    static void Describe(Engine::ClassBuilder<DevicePlayerDiceRollsViewModel>& c);

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;
    const RollData* ShownRoll() const override;
    void OnRoll() override;
    void RaiseDiceSkinChanged() override;

    bool ShowDice() const;
    bool IsRolling = false;
    bool IsLuckyDiceBuffUp() const { return _isLuckyDiceBuffUp; }
    void SetIsLuckyDiceBuffUp(bool value);
    bool IsVanityDice() const { return _diceCommodityDto != nullptr; }
    bool HasOutlineImage() const { return _diceCommodityDto && _diceCommodityDto->HasOutlineImage; }
    bool HasOutlineColorGradient() const { return _diceCommodityDto && _diceCommodityDto->HasOutlineColor; }
    bool HasCheckmarkColor() const { return _diceCommodityDto && !_diceCommodityDto->CheckmarkColor.empty(); }
    // "#RRGGBBAA" texts; white when absent or unreadable.
    std::string OutlineGradientTop() const;
    std::string OutlineGradientBottom() const;
    // Top and bottom, as the gradient binding takes them (both white by default).
    std::vector<Engine::Color> OutlineGradient() const;
    std::string CheckMarkColor() const;
    bool HasVfx() const { return _diceCommodityDto && _diceCommodityDto->HasVFX; }
    std::string VfxBundleName() const { return HasVfx() ? _diceCommodityDto->VfxBundleName : std::string(); }
    std::string VanityDiceName() const { return _diceCommodityDto ? _diceCommodityDto->Name : std::string(); }
    std::string OutlineImageBundleName() const
    {
        return _diceCommodityDto ? _diceCommodityDto->OutlineImageBundleName : std::string();
    }

    void ToggleDieHeld(int index);
    SpritePtr GetHeldTexture(int index) const;
    void LoadDevicePlayerDiceSkin();
    void ResetDiceStates();

    // The dice as the view shows them: "3 5* 1 ..." (held marked *), empty before a roll.
    std::string DiceText() const;

    // An HTML colour text as "#RRGGBBAA"; empty when it does not parse.
    static std::string ParseHtmlColor(const std::string& text);

protected:
    void OnActivated() override;

private:
    // The equipped skin's style from the vanity port, and its announcement.
    void ReadDiceStyle();
    void RaiseDiceStyle();

    bool _isLuckyDiceBuffUp = false;
    std::shared_ptr<const DiceSkinStyle> _diceCommodityDto;
};

class DiceGameboardSlotViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DiceGameboardSlotViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DiceGameboardSlotViewModel>& c);

    int _index = 0;  // scene setting: the die, 0 to 4

    bool IsHeld() const { return _isHeld; }
    bool IsHeldHasCheckmarkColor() const;
    SpritePtr OutlineImage() const { return _outlineImage; }
    void SetOutlineImage(SpritePtr sprite);
    void ToggleHeld(int index, bool isHeld);
    void GetOutlineImage();
    int ParticlesPlayed() const { return _particlesPlayed; }

protected:
    void OnCreated() override;

private:
    void Reset();
    bool _isHeld = false;
    int _particlesPlayed = 0;
    SpritePtr _outlineImage;
    // Counts the outline look-ups: an outline from a bundle that arrives after
    // a later look-up is dropped. [dc:die-outline-latest-lookup]
    int _outlineRequest = 0;
    Engine::Ref<DevicePlayerDiceRollsViewModel> _devicePlayerDiceRollsVM;
};

// Whether a skin or bundle key from server data may be used as an id: no
// path separators, no parent steps, printable and not empty.
bool IsSafeAssetKey(const std::string& key);

}  // namespace Zidavo::Client
