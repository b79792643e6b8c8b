/*
 * Feeds the dice pictures, held marks and outline styles to the board's views. A skin key is
 * checked, its sprites are requested, and the answer fills the faces and announces the textures;
 * the device player's model then tells the slots to refresh their outlines. A new roll locks
 * holding and raises one roll event for each die not held, and the die animations answer with
 * events that release the faces and finally the lock. Sprite answers may arrive late, so the
 * callbacks check that their view still exists.
 */
#include "gameplay/views/DiceViewModels.h"

#include <algorithm>
#include <cctype>

#include "engine/HtmlColor.h"
#include "engine/ui/controls/Particles.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

// Position in this list is the die index, and the strings are the bound property names, so order
// and spelling must match the views.
constexpr const char* TextureNames[] = {"FirstDieTexture", "SecondDieTexture", "ThirdDieTexture", "FourthDieTexture",
                                        "FifthDieTexture"};

}  // namespace

// Expects the six normal faces first and the six held faces after them. On a wrong count it
// returns false before copying, so the former skin stays whole.
bool DieSkinHolder::SetSkin(const std::vector<SpritePtr>& textures)
{
    // A short list would leave faces unset or read past its end. [dc:die-skin-twelve-pictures]
    if (textures.size() != Faces.size() + HeldFaces.size()) return false;
    std::copy_n(textures.begin(), Faces.size(), Faces.begin());
    std::copy_n(textures.begin() + static_cast<std::ptrdiff_t>(Faces.size()), HeldFaces.size(), HeldFaces.begin());
    return true;
}

// Rolls count from 1 and the array from 0, so a roll of 6 reads Faces[5]. A value outside 1 to 6
// gives null.
SpritePtr DieSkinHolder::GetDieTexture(int roll) const
{
    return roll >= 1 && roll <= 6 ? Faces[static_cast<std::size_t>(roll - 1)] : nullptr;
}

SpritePtr DieSkinHolder::GetHeldDieTexture(int roll) const
{
    return roll >= 1 && roll <= 6 ? HeldFaces[static_cast<std::size_t>(roll - 1)] : nullptr;
}

// Accepts a plain id and refuses an empty or overlong key, a space, a path separator, a colon or a
// double dot: "red.dice" passes, "red..dice" and "skins/red" do not.
bool IsSafeAssetKey(const std::string& key)
{
    if (key.empty() || key.size() > 128) return false;
    if (key.find("..") != std::string::npos) return false;
    // The unsigned type matters: std::isprint is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (const unsigned char ch : key)
        if (ch == '/' || ch == '\\' || ch == ':' || !std::isprint(ch) || ch == ' ') return false;
    return true;
}

// ---------------------------------------------------------------- the shared dice base

void DiceRollsViewModel::Describe(Engine::ClassBuilder<DiceRollsViewModel>& c)
{
    for (int i = 0; i < 5; ++i)
        c.Property(TextureNames[i], [i](const DiceRollsViewModel& v) { return Engine::Value::BoxShared(v.GetTexture(i)); });
    c.Property("AreDiceReady", [](const DiceRollsViewModel& v) { return v.AreDiceReady; })
        .Property("RollData", [](const DiceRollsViewModel& v) {
            const RollData* roll = v.ShownRoll();
            return roll ? Engine::Value::Box(*roll) : Engine::Value();
        });
}

// Two kinds of missing picture: with no roll, no such die or no skin loaded the view gets the
// empty-die sprite, while a die whose value is outside 1 to 6 gets null.
SpritePtr DiceRollsViewModel::GetTexture(int index) const
{
    const RollData* roll = ShownRoll();
    if (index < 0 || !roll || index >= static_cast<int>(roll->Varo.size()) || DieSkin.IsEmpty())
        return BoardScreenPorts().Content.StaticSprite("EmptyDiceSkin");
    const int value = roll->Varo[static_cast<std::size_t>(index)].Value;
    if (value < 1 || value > 6) return nullptr;
    return DieSkin.Faces[static_cast<std::size_t>(value - 1)];
}

void DiceRollsViewModel::RaiseDiceSkinChanged()
{
    for (int i = 0; i < 5; ++i) RaisePropertyChanged(TextureNames[i], Engine::Value::BoxShared(GetTexture(i)));
}

// The key is remembered before the sprites arrive, so asking again for the same skin while it
// loads, or when the view is shown again, starts no second request.
void DiceRollsViewModel::LoadDiceSkin(const std::string& key)
{
    if (key == CurrentTheme) return;
    CurrentTheme = key;
    UpdateDiceSkin();
}

void DiceRollsViewModel::UpdateDiceSkin()
{
    std::string key = CurrentTheme;
    // The key comes from server data: an id only, never a path.
    if (!IsSafeAssetKey(key)) {
        GameplayLog().Warn("Dice skin key \"" + key + "\" is not an id: using the default skin.");
        // The replacement is stored as the current theme too, so a later request for the refused
        // key is treated as a change and checked again.
        key = BoardScreenPorts().Vanity.ClassicDiceKey();
        CurrentTheme = key;
    }
    // The answer may come after this view has gone: it is checked then.
    BoardScreenPorts().Content.GetDiceSkinSprites(
        key, [self = Engine::Ref<DiceRollsViewModel>(this)](std::vector<SpritePtr> sprites) {
            if (self) self->SpritesHandler(sprites);
        });
}

// All or nothing: one missing or invalid sprite puts the default pictures in all twelve places, so
// a skin never shows half loaded.
void DiceRollsViewModel::SpritesHandler(const std::vector<SpritePtr>& sprites)
{
    // More than twelve sprites are accepted and the first twelve used, but the loop below checks
    // the extra ones too, and a null among them fails the skin.
    bool failed = sprites.size() < 12;
    if (failed) GameplayLog().Warn("Failed to load dice");
    for (std::size_t i = 0; !failed && i < sprites.size(); ++i) {
        const SpritePtr& sprite = sprites[i];
        if (!sprite) {
            GameplayLog().Warn("Failed to load dice");
            // Both sides must equal InvalidSpriteSize for the texture to count as failed; a match
            // in width alone is accepted.
            failed = true;
        } else if (sprite->texture && sprite->texture->width == InvalidSpriteSize &&
                   sprite->texture->height == InvalidSpriteSize) {
            GameplayLog().Warn("Failed to load texture " + sprite->texture->name + " so vanity dice won't be visible");
            failed = true;
        }
    }
    IGameplayContent& content = BoardScreenPorts().Content;
    // Index i fills value i + 1: for i = 0 the face is sprites[0] and the held face sprites[6], or
    // the default sprites whose names end in 1.
    for (std::size_t i = 0; i < 6; ++i) {
        if (failed) {
            DieSkin.Faces[i] = content.StaticSprite("DefaultDiceSkinSprite" + std::to_string(i + 1));
            DieSkin.HeldFaces[i] = content.StaticSprite("DefaultDiceSkinSpriteHeld" + std::to_string(i + 1));
        } else {
            DieSkin.Faces[i] = sprites[i];
            DieSkin.HeldFaces[i] = sprites[i + 6];
        }
    }
    // Records what is really shown. The next LoadDiceSkin with the failed key then differs from
    // the current theme and tries the load again, unless that key is the classic one.
    if (failed) CurrentTheme = BoardScreenPorts().Vanity.ClassicDiceKey();
    // Set after a failure as well, because the default pictures are in place by now.
    AreDiceReady = true;
    RaiseDiceSkinChanged();
}

// ---------------------------------------------------------------- the device player's dice

void DevicePlayerDiceRollsViewModel::Describe(Engine::ClassBuilder<DevicePlayerDiceRollsViewModel>& c)
{
    using V = DevicePlayerDiceRollsViewModel;
    c.Property("ShowDice", &V::ShowDice)
        .Property("IsRolling", [](const V& v) { return v.IsRolling; })
        .Property("IsLuckyDiceBuffUp", &V::IsLuckyDiceBuffUp, &V::SetIsLuckyDiceBuffUp)
        .Property("IsVanityDice", &V::IsVanityDice)
        .Property("HasOutlineImage", &V::HasOutlineImage)
        .Property("HasOutlineColorGradient", &V::HasOutlineColorGradient)
        .Property("HasCheckmarkColor", &V::HasCheckmarkColor)
        .Property("OutlineGradientTop", &V::OutlineGradientTop)
        .Property("OutlineGradientBottom", &V::OutlineGradientBottom)
        .Property("OutlineGradient", [](const V& v) { return Engine::Value::Box(v.OutlineGradient()); })
        .Property("CheckMarkColor", &V::CheckMarkColor)
        .Property("HasVfx", &V::HasVfx)
        .Property("VfxBundleName", &V::VfxBundleName)
        .Property("VanityDiceName", &V::VanityDiceName)
        .Property("OutlineImageBundleName", &V::OutlineImageBundleName)
        .Property("DiceText", &V::DiceText)
        .Method("ToggleDieHeld", &V::ToggleDieHeld);
}

void DevicePlayerDiceRollsViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    const Engine::Ref<DevicePlayerDiceRollsViewModel> self(this);
    Follow<E::NewDevicePlayerRollEvent>([self](const auto&) {
        if (self) self->OnRoll();
    });
    // OnRoll does not announce the new faces; they wait for this event, so the old face stays
    // until its die is out of sight. The index is checked because it selects a property name from
    // a five-entry list.
    Follow<E::DiceFaceChangeReadyEvent>([self](const E::DiceFaceChangeReadyEvent& evt) {
        if (!self) return;
        if (evt.Index < 0 || evt.Index > 4) {
            GameplayLog().Error("Invalid dice index in DiceFaceChangeReadyEvent: " + std::to_string(evt.Index));
            return;
        }
        self->RaisePropertyChanged(TextureNames[evt.Index], Engine::Value::BoxShared(self->GetTexture(evt.Index)));
    });
    Follow<E::DiceFinishedRollingEvent>([self](const auto&) {
        if (self) self->IsRolling = false;
    });
    // A second way to release the lock, so that the end of a turn allows holding again even if no
    // roll end was announced.
    Follow<E::TurnSubmitEndEvent>([self](const auto&) {
        if (self) self->IsRolling = false;
    });
}

// Brings a view that may have missed events up to date: skin, visibility, style, then the hold
// state of each die. The sprites may arrive after this returns, in which case SpritesHandler
// announces them.
void DevicePlayerDiceRollsViewModel::OnActivated()
{
    DiceRollsViewModel::OnActivated();
    LoadDevicePlayerDiceSkin();
    RaisePropertyChanged("ShowDice", ShowDice());
    ReadDiceStyle();
    ResetDiceStates();
    RaiseDiceStyle();
    IsRolling = false;
}

// With no key equipped, or no style for it, the style read earlier is kept.
void DevicePlayerDiceRollsViewModel::ReadDiceStyle()
{
    IGameplayVanity& vanity = BoardScreenPorts().Vanity;
    const std::string key = vanity.EquippedDiceKey();
    if (!key.empty())
        if (auto style = vanity.DiceStyle(key)) _diceCommodityDto = std::move(*style);
}

void DevicePlayerDiceRollsViewModel::RaiseDiceStyle()
{
    RaisePropertyChanged("OutlineGradientTop", OutlineGradientTop());
    RaisePropertyChanged("OutlineGradientBottom", OutlineGradientBottom());
    RaisePropertyChanged("OutlineGradient", Engine::Value::Box(OutlineGradient()));
    RaisePropertyChanged("CheckMarkColor", CheckMarkColor());
    RaisePropertyChanged("HasVfx", HasVfx());
    RaisePropertyChanged("VfxBundleName", VfxBundleName());
}

void DevicePlayerDiceRollsViewModel::OnGameboardRefreshed(GameDataUpdateContext)
{
    // A die worn since the view came in (the board stays loaded between games)
    // brings its style with the next game shown.
    ReadDiceStyle();
    RaiseDiceStyle();
    ResetDiceStates();
    IsRolling = false;
}

// The pointer belongs to the board, so it is fetched anew for each use. It is null without a board
// or a current roll, and callers must test it.
const RollData* DevicePlayerDiceRollsViewModel::ShownRoll() const
{
    const Gameboard* board = Board();
    return board ? board->CurrentRoll() : nullptr;
}

bool DevicePlayerDiceRollsViewModel::ShowDice() const
{
    const Gameboard* board = Board();
    return board && board->AreDiceShown();
}

void DevicePlayerDiceRollsViewModel::SetIsLuckyDiceBuffUp(bool value)
{
    if (value == _isLuckyDiceBuffUp) return;
    _isLuckyDiceBuffUp = value;
    RaisePropertyChanged("IsLuckyDiceBuffUp", value);
}

// Returns upper-case "#RRGGBBAA", or an empty string for anything else. "#ff8800" becomes
// "#FF8800FF", with full opacity added; "#fff" and a text without the hash are refused.
std::string DevicePlayerDiceRollsViewModel::ParseHtmlColor(const std::string& text)
{
    std::string hex = text.size() > 1 && text[0] == '#' ? text.substr(1) : std::string();
    if (hex.size() != 6 && hex.size() != 8) return {};
    for (const unsigned char ch : hex)
        if (!std::isxdigit(ch)) return {};
    for (char& ch : hex) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (hex.size() == 6) hex += "FF";
    return "#" + hex;
}

// The style is read only after HasOutlineColorGradient says yes, so that test must never be true
// without a style. A missing or malformed color gives opaque white.
std::string DevicePlayerDiceRollsViewModel::OutlineGradientTop() const
{
    const std::string parsed = HasOutlineColorGradient() ? ParseHtmlColor(_diceCommodityDto->TopOutlineColor) : "";
    return parsed.empty() ? "#FFFFFFFF" : parsed;
}

std::string DevicePlayerDiceRollsViewModel::OutlineGradientBottom() const
{
    const std::string parsed = HasOutlineColorGradient() ? ParseHtmlColor(_diceCommodityDto->BottomOutlineColor) : "";
    return parsed.empty() ? "#FFFFFFFF" : parsed;
}

// Index 0 is the top color and index 1 the bottom. Both start as white and are parsed from the
// normalized strings, so the two forms of the gradient agree.
std::vector<Engine::Color> DevicePlayerDiceRollsViewModel::OutlineGradient() const
{
    std::vector<Engine::Color> gradient(2, Engine::Color::White());
    Engine::TryParseHtmlColor(OutlineGradientTop(), gradient[0]);
    Engine::TryParseHtmlColor(OutlineGradientBottom(), gradient[1]);
    return gradient;
}

std::string DevicePlayerDiceRollsViewModel::CheckMarkColor() const
{
    const std::string parsed = HasCheckmarkColor() ? ParseHtmlColor(_diceCommodityDto->CheckmarkColor) : "";
    return parsed.empty() ? "#FFFFFFFF" : parsed;
}

void DevicePlayerDiceRollsViewModel::ToggleDieHeld(int index)
{
    // Holding is refused while dice are in the air, since the roll events were raised for the dice
    // that were free when it began.
    if (IsRolling) return;
    Gameboard* board = Board();
    if (!board) return;
    board->ToggleDieHeld(index);
    // Raised after the board has changed, so a listener that reads the board sees the new hold.
    DomainEvents::Raise(E::DieHeldEvent::Instance());
}

// Unlike GetTexture this has no placeholder: without a roll or such a die it returns null.
SpritePtr DevicePlayerDiceRollsViewModel::GetHeldTexture(int index) const
{
    const RollData* roll = ShownRoll();
    if (!roll || index < 0 || index >= static_cast<int>(roll->Varo.size())) return nullptr;
    const int value = roll->Varo[static_cast<std::size_t>(index)].Value;
    return DieSkin.GetHeldDieTexture(value);
}

void DevicePlayerDiceRollsViewModel::LoadDevicePlayerDiceSkin()
{
    LoadDiceSkin(BoardScreenPorts().Vanity.EquippedDiceKey());
}

void DevicePlayerDiceRollsViewModel::RaiseDiceSkinChanged()
{
    // The textures are announced first, then the slots are told. By this point DieSkin is filled,
    // which the slots need because their outline can be the held face.
    DiceRollsViewModel::RaiseDiceSkinChanged();
    DomainEvents::Raise(E::DevicePlayerDieSkinChanged());
}

void DevicePlayerDiceRollsViewModel::OnRoll()
{
    // Set before the roll events go out, so a handler that tries to hold a die during them is
    // already refused.
    IsRolling = true;
    RaisePropertyChanged("ShowDice", ShowDice());
    const RollData* roll = ShownRoll();
    if (!roll) return;
    // A copy: a handler may change the roll (a five of a kind holds its dice).
    const std::vector<Die> dice = roll->Varo;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        // Held dice get no event and so are not counted as rolling. With dice 0 and 3 held, events
        // go out for 1, 2 and 4, and the roll ends after three landings.
        if (dice[i].isHeld) continue;
        E::DiceRolledEvent rolled;
        rolled.Index = static_cast<int>(i);
        DomainEvents::Raise(rolled);
    }
}

// Sends the hold state of the current roll to animators and slots without playing the change. With
// no roll there is no die state to send, so the slots get a plain reset instead.
void DevicePlayerDiceRollsViewModel::ResetDiceStates()
{
    RaisePropertyChanged("ShowDice", ShowDice());
    const RollData* roll = ShownRoll();
    if (!roll) {
        DomainEvents::Raise(E::DiceGameboardSlotResetEvent());
        return;
    }
    // Copied for the same reason as in OnRoll: handlers run inside the loop and could change the
    // roll.
    const std::vector<Die> dice = roll->Varo;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        E::DiceStateChangedEvent state;
        state.Index = static_cast<int>(i);
        state.IsHeld = dice[i].isHeld;
        state.SkipTransition = true;
        DomainEvents::Raise(state);
    }
}

// Values in die order, with a star after a held die: 3 held, 5, 1, 6 held and 2 gives "3* 5 1 6*
// 2". Empty while the dice are hidden.
std::string DevicePlayerDiceRollsViewModel::DiceText() const
{
    const RollData* roll = ShownRoll();
    if (!roll || !ShowDice()) return {};
    std::string text;
    for (const Die& die : roll->Varo) {
        if (!text.empty()) text += ' ';
        text += std::to_string(die.Value);
        if (die.isHeld) text += '*';
    }
    return text;
}

// ---------------------------------------------------------------- slots

void DiceGameboardSlotViewModel::Describe(Engine::ClassBuilder<DiceGameboardSlotViewModel>& c)
{
    using V = DiceGameboardSlotViewModel;
    c.Property("IsHeld", &V::IsHeld)
        .Property("IsHeldHasCheckmarkColor", &V::IsHeldHasCheckmarkColor)
        .Property("OutlineImage", [](const V& v) { return Engine::Value::BoxShared(v.OutlineImage()); },
                  [](V& v, const Engine::Value& sprite) { v.SetOutlineImage(Engine::UI::SpriteOf(sprite)); });
}

void DiceGameboardSlotViewModel::OnCreated()
{
    KivoGUI::ViewModel::OnCreated();
    // Null when the slot is not placed under a dice view; the checkmark color is then reported as
    // absent and the outline is left alone.
    _devicePlayerDiceRollsVM = Engine::Ref<DevicePlayerDiceRollsViewModel>(
        GetGameObject().GetComponentInParent<DevicePlayerDiceRollsViewModel>(true));
    const Engine::Ref<DiceGameboardSlotViewModel> self(this);
    RegisterVersionChangeHandler<E::NewDevicePlayerRollEvent>([self](const auto&) {
        if (!self || self->_isHeld) return;
        if (auto* particles = self->GetGameObject().GetComponentInChildren<Engine::UI::ParticleSystem>()) particles->Play();
        // Counts each roll made while the slot is free, whether or not a particle system was
        // found.
        ++self->_particlesPlayed;
    });
    RegisterVersionChangeHandler<E::NewDevicePlayerRollEvent>([self](const auto&) {
        // This is where a release reaches the view, because ToggleHeld announces IsHeld for a hold
        // only.
        if (self) self->RaisePropertyChanged("IsHeld", self->_isHeld);
    });
    RegisterVersionChangeHandler<E::DiceStateChangedEvent>([self](const E::DiceStateChangedEvent& evt) {
        if (self) self->ToggleHeld(evt.Index, evt.IsHeld);
    });
    RegisterVersionChangeHandler<E::DiceGameboardSlotResetEvent>([self](const auto&) {
        if (self) self->Reset();
    });
    RegisterVersionChangeHandler<E::TurnSubmitStartEvent>([self](const auto&) {
        if (self) self->Reset();
    });
    // The outline may come from the skin's held face, so it is chosen again when a new skin is in
    // place.
    RegisterVersionChangeHandler<E::DevicePlayerDieSkinChanged>([self](const auto&) {
        if (self) self->GetOutlineImage();
    });
}

bool DiceGameboardSlotViewModel::IsHeldHasCheckmarkColor() const
{
    return _isHeld && _devicePlayerDiceRollsVM && _devicePlayerDiceRollsVM->HasCheckmarkColor();
}

void DiceGameboardSlotViewModel::SetOutlineImage(SpritePtr sprite)
{
    // The same sprite is not announced twice, so the frequent calls from GetOutlineImage cost the
    // view nothing when the picture is unchanged.
    if (sprite == _outlineImage) return;
    _outlineImage = std::move(sprite);
    RaisePropertyChanged("OutlineImage", Engine::Value::BoxShared(_outlineImage));
}

void DiceGameboardSlotViewModel::Reset()
{
    _isHeld = false;
    // Announced even if the field was already false: an earlier release may have gone unannounced,
    // leaving the view showing the slot as held.
    RaisePropertyChanged("IsHeld", false);
    RaisePropertyChanged("IsHeldHasCheckmarkColor", IsHeldHasCheckmarkColor());
}

void DiceGameboardSlotViewModel::ToggleHeld(int index, bool isHeld)
{
    // State events go to every slot, so each one picks out its own die.
    if (index != _index) return;
    _isHeld = isHeld;
    // A release is not announced here: the view learns it at the next roll or reset.
    if (isHeld) RaisePropertyChanged("IsHeld", true);
    RaisePropertyChanged("IsHeldHasCheckmarkColor", IsHeldHasCheckmarkColor());
    GetOutlineImage();
}

void DiceGameboardSlotViewModel::GetOutlineImage()
{
    if (!IsActiveAndEnabled() || !_devicePlayerDiceRollsVM) return;
    const DevicePlayerDiceRollsViewModel& dice = *_devicePlayerDiceRollsVM;
    // Numbered before the choice below, so a picture set at once also cancels a load still
    // running. If load 1 is pending and call 2 sets a static sprite, the answer to 1 no longer
    // matches and is dropped.
    const int request = ++_outlineRequest;
    if (dice.HasOutlineImage() && !dice.VanityDiceName().empty() && !dice.OutlineImageBundleName().empty()) {
        BoardScreenPorts().Content.LoadBundleTexture(
            dice.OutlineImageBundleName(), "die_outline",
            [self = Engine::Ref<DiceGameboardSlotViewModel>(this), request](SpritePtr sprite) {
                // Nothing arrived: the old image stays.
                if (self && sprite && request == self->_outlineRequest) self->SetOutlineImage(std::move(sprite));
            });
        return;
    }
    // Without a gradient the held face itself serves as the outline, and it is null when there is
    // no roll; with one, the default frame is used.
    if (!dice.HasOutlineColorGradient()) SetOutlineImage(dice.GetHeldTexture(_index));
    else SetOutlineImage(BoardScreenPorts().Content.StaticSprite("DefaultCellOutlineFrame"));
}

}  // namespace Zidavo::Client
