/*
 * Drives the new-user overlay: a Display method records the prompt's state, fills the bound texts
 * and flags, and either points at a named element or darkens the whole area. Pointing just stores
 * a reference; OnLateFrame then calls UpdateShades, which sizes the two shades around that element
 * while one is set. Texts run from Text, a localized lookup, through Colored, which relies on the
 * color Initialize fetches, into setters that store the value and raise its bound name.
 * HideShadesAndPopups takes a prompt down, and the two bonus-roll tap handlers call it before they
 * report completion to NewUserExperienceManager.
 */
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"

#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/lobby/GameCellServices.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "records/competition/TowerRecords.h"
#include "services/economy/CommodityStringHelper.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/ports/TutorialFeaturePorts.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// Callers below test the result for null before using it, so a missing service skips its own step
// and the rest of the prompt still runs.
template <class T>
T* OverlayFind() {
    return CommonServiceFactory::FindService<T>();
}

// Looks up `key` and falls back to `english`, then to an empty string, so the caller gets a usable
// string even when the lookup returns null.
std::string Text(const char* key, const char* english, const char* comment) {
    // A null `english` has to become nullopt here, because building a string_view from a null
    // pointer is undefined behavior.
    const std::string* text = Modules::Localization::LocalizationManager::GetString(
        key, english ? std::optional<std::string_view>(english) : std::nullopt, comment);
    return text ? *text : std::string(english ? english : "");
}

// "{0}" filled with `value`.
std::string Format(std::string pattern, const std::string& value) {
    // Fills the first "{0}" and no later one: "Play {0} now" with "Ann" gives "Play Ann now". A
    // pattern without the marker comes back unchanged, and a "{0}" inside `value` is not expanded
    // again.
    const auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

}  // namespace

void NewUserExperienceOverlayViewModel::Describe(Engine::ClassBuilder<NewUserExperienceOverlayViewModel>& c) {
    using VM = NewUserExperienceOverlayViewModel;
    // These names are the strings the setters pass to RaisePropertyChanged. Rename one here and
    // its setter has to follow, or a binding waits on a name that is no longer raised.
    c.Namespace("Zidavo.Client")
        .Property("ShowNewGameDialog", &VM::ShowNewGameDialog)
        .Property("HighlightPopupTitle", &VM::HighlightPopupTitle)
        .Property("HighlightPopupMessage", &VM::HighlightPopupMessage)
        .Property("ShowBonusRollPopup", &VM::ShowBonusRollPopup)
        .Property("BonusRollDialogTitle", &VM::BonusRollDialogTitle)
        .Property("BonusRollDialogMessage", &VM::BonusRollDialogMessage)
        .Property("BonusRollButtonText", &VM::BonusRollButtonText)
        .Property("ShowUpperShadeDialog", &VM::ShowUpperShadeDialog)
        .Property("ShowDMSMasterImage", &VM::ShowDMSMasterImage)
        .Property("DMSMasterImage", &VM::DMSMasterImage)
        .Property("DMSPopupMessage", &VM::DMSPopupMessage)
        .Property("ShowBonusRollHint", &VM::ShowBonusRollHint)
        .Method("OnTapBonusDialogButton", &VM::OnTapBonusDialogButton)
        .Method("OnTapCloseOverlay", &VM::OnTapCloseOverlay)
        .Method("OnTapBonusRollHelp", &VM::OnTapBonusRollHelp)
        .Method("OnLoaded", &VM::OnLoaded);
}

void NewUserExperienceOverlayViewModel::OnLoaded() {
    // The flag makes a repeated load harmless and tells OnTeardown whether there is a registration
    // to take back.
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<NewUserExperienceOverlayViewModel>(*this);
}

void NewUserExperienceOverlayViewModel::OnTeardown() {
    // An overlay torn down before its screen loaded was not registered, so there is nothing to
    // remove.
    if (_registered) CommonServiceFactory::Unregister<NewUserExperienceOverlayViewModel>(*this);
    ViewModel::OnTeardown();
}

void NewUserExperienceOverlayViewModel::Initialize() {
    // Once the manager is held this returns at once; until then each call looks again, so a prompt
    // shown early does not rule out finding the manager later.
    if (_NUXManager) return;
    _NUXManager = Engine::Ref<NewUserExperienceManager>(OverlayFind<NewUserExperienceManager>());
    const auto* colors = OverlayFind<ICellColorDatabase>();
    // White stands in both when there is no color database and when the database has no such
    // entry.
    _mainTextColor = colors ? colors->GetEntry("BVThemeColorDarkText").value_or(Engine::Color::White()) : Engine::Color::White();
}

std::string NewUserExperienceOverlayViewModel::Colored(const std::string& text) const {
    // Uses whatever color is stored at the moment of the call, which is why the Display methods
    // run Initialize before they build a text.
    return Duvevoze::Client::Services::CommodityStringHelper::ColorString(text, _mainTextColor);
}

void NewUserExperienceOverlayViewModel::Highlight(const char* name) {
    // Without a manager the target is null as well, which drops any element highlighted before.
    auto* manager = _NUXManager.Get();
    // A name nobody registered leaves no element: the shades stay where they are.
    HighlightRectTransform(manager ? manager->GetHighlightTargetTransform(name) : nullptr);
}

// ---- the popups ----

void NewUserExperienceOverlayViewModel::DisplayNewGamePopup() {
    // The Display methods raise their own popup's flag and lower no other, so a caller moving from
    // one prompt to the next goes through HideShadesAndPopups.
    _state = NUXState::NewGame;
    Initialize();
    SetShowNewGameDialog(true);
    SetHighlightPopupTitle(Colored(Text("NUXNewGamePopupTitle", "Start a New Game!", "The new-game hint's title")));
    SetHighlightPopupMessage(Colored(Text("NUXNewGamePopupMessage", "Tap the new game button.", "The new-game hint")));
    Highlight("NewGame");
}

void NewUserExperienceOverlayViewModel::DisplayPlayBuddyPopup() {
    _state = NUXState::PlayBuddy;
    Initialize();
    // Shares the dialog flag, title and message with the new-game prompt; just the texts, the
    // state and the highlighted element differ.
    SetShowNewGameDialog(true);
    SetHighlightPopupTitle(Colored(Text("NUXPlayBuddyPopupTitle", "Play with a new Buddy!", "The find-a-buddy hint's title")));
    SetHighlightPopupMessage(Colored(Text("NUXPlayBuddyPopupMessage",
                                          "Tap \"Find a Buddy for me\" to start a game with an online opponent.",
                                          "The find-a-buddy hint")));
    Highlight("FindABuddy");
    if (auto* scroll = _NUXManager ? _NUXManager->GetHighlightTargetScrollRect("FindABuddy") : nullptr) {
        // Scrolling is switched off so the player can't move the highlighted entry away.
        // HideShadesAndPopups switches it on again.
        scroll->SetEnabled(false);
        if (scroll->content) {
            const Engine::Vec2 at = scroll->content->AnchoredPosition();
            // Moves the list to a fixed vertical offset and keeps its horizontal one, so the entry
            // sits at a known place whatever the player had scrolled to.
            scroll->content->SetAnchoredPosition({at.x, 346.0f});
        }
    }
}

void NewUserExperienceOverlayViewModel::DisplayFreeBonusRollPopup() {
    _state = NUXState::FreeBonusRolls;
    Initialize();
    SetShowBonusRollPopup(true);
    SetBonusRollDialogTitle(Colored(Text("NUXBonusRollDialogTitle", "Free Bonus Roll!", "The bonus-roll dialog's title")));
    SetBonusRollDialogMessage(Colored(Text("NUXBonusRollDialogMessage",
                                           "You get one free extra roll per game to increase your score.",
                                           "The bonus-roll dialog")));
    SetBonusRollButtonText(Text("NUXBonusRollButtonText", "Keep Playing!", "The bonus-roll dialog's button"));
    // No element is named for this dialog, so the upper shade covers the area alone. That lasts
    // while no element is highlighted, since UpdateShades would otherwise resize both shades on
    // the next late frame.
    ShadeEntireScreen();
    // Both tap handlers read this flag to tell the two bonus-roll dialogs apart, as they share one
    // popup; false means the button just closes it.
    _buttonRouteToStore = false;
}

void NewUserExperienceOverlayViewModel::DisplayPostBonusRollPopup() {
    _state = NUXState::PostBonusRolls;
    Initialize();
    SetShowBonusRollPopup(true);
    SetBonusRollDialogTitle(Colored(Text("NUXPostBonusRollDialogTitle", "Bonus Roll Used!", "The bonus-roll-used dialog's title")));
    SetBonusRollDialogMessage(Colored(Text("NUXPostBonusRollDialogMessage", "Remember to use your extra roll every game.",
                                           "The bonus-roll-used dialog")));
    SetBonusRollButtonText(Text("NUXPostBonusRollButtonText", "Get More!", "The bonus-roll-used dialog's button"));
    ShadeEntireScreen();
    // Here the same button leads on to the store, and either way of closing reports the
    // post-bonus-roll step.
    _buttonRouteToStore = true;
}

void NewUserExperienceOverlayViewModel::DisplayDMSTowerPopup() {
    _state = NUXState::DMSTower;
    Initialize();
    // Makes UpdateShades leave the top HeaderHeight units uncovered. The flag stays up until
    // ClearShades lowers it.
    _showHeader = true;
    SetShowUpperShadeDialog(true);
    SetShowDMSMasterImage(true);
    SetDMSPopupMessage(Colored(Format(Text("NUXDMSTowerDialogMessage", nullptr, "The tower hint; {0} is the master"),
                                      _firstDMSMasterName)));
    Highlight("DMSChallengeButton");
    if (auto* scroll = _NUXManager ? _NUXManager->GetHighlightTargetScrollRect("DMSChallengeButton") : nullptr)
        scroll->SetEnabled(false);
}

void NewUserExperienceOverlayViewModel::DisplayDMSGameboardPopup() {
    _state = NUXState::DMSGameboard;
    Initialize();
    // In landscape a separate prompt takes over and this one stops here: the state is already
    // DMSGameboard, but the dialog flag, message and highlight are left as they were.
    if (_NUXManager && _NUXManager->IsLandscape()) {
        if (auto* landscape = OverlayFind<IDmsLandscapePrompt>()) landscape->Show();
        return;
    }
    SetShowUpperShadeDialog(true);
    // The gameboard hint shares its dialog with the tower hint, so the master's picture has to be
    // turned off explicitly.
    SetShowDMSMasterImage(false);
    SetDMSPopupMessage(Colored(Text("NUXDMSGameboardDialogMessage",
                                    "Start playing, the <b>Vuzo Vadevi</b> will play back instantly!",
                                    "The first tower board's hint")));
    Highlight("DMSRollButton");
}

void NewUserExperienceOverlayViewModel::LoadDMSTower(const std::shared_ptr<::Duvevoze::Zidavo::Common::TowerInfoModel>& tower) {
    // Walks to the first tier's first challenge and takes its master. A gap anywhere on that path
    // returns before the message is touched, so the earlier text stays.
    if (!tower || !tower->Tower || !tower->Tower->Tiers || tower->Tower->Tiers->empty()) return;
    const auto& tier = tower->Tower->Tiers->front();
    if (!tier || !tier->MasterChallenges || tier->MasterChallenges->empty()) return;
    const auto& challenge = tier->MasterChallenges->front();
    if (!challenge || !challenge->Master) return;
    const auto& master = challenge->Master;
    SetDMSPopupMessage(Format(Text("NUXDMSTowerDialogMessage", nullptr, "The tower hint; {0} is the master"),
                              master->Name.value_or("")));
    // The message is already set by now; a master without a picture path just keeps the present
    // image.
    if (!master->AvatarPathLarge || master->AvatarPathLarge->empty()) return;
    if (auto* textures = OverlayFind<TextureManager>())
        textures->GetSpriteAsync(*master->AvatarPathLarge, [self = Engine::Ref<NewUserExperienceOverlayViewModel>(this)](
                                                               TextureManager::Sprite sprite) {
            // The overlay may have gone by the time the picture comes. [dc:late-picture-owner-tested]
            if (self && !self->IsDestroyed() && sprite) self->SetDMSMasterImage(std::move(sprite));
        });
}

void NewUserExperienceOverlayViewModel::HideShadesAndPopups() {
    _state = NUXState::None;
    Initialize();
    // Must come before SetShowNewGameDialog(false), since that flag tells whether the "FindABuddy"
    // list may have been locked. It is also up for the new-game prompt, where enabling the list is
    // merely redundant.
    if (_showNewGameDialog && _NUXManager)
        if (auto* scroll = _NUXManager->GetHighlightTargetScrollRect("FindABuddy")) scroll->SetEnabled(true);
    ClearShades();
    SetShowNewGameDialog(false);
    SetShowBonusRollPopup(false);
    SetShowUpperShadeDialog(false);
}

void NewUserExperienceOverlayViewModel::ClearShades() {
    // Dropping the reference is what keeps the shades at zero; with it still set, the next late
    // frame would size them again.
    _currentHighlightedRectTransform = {};
    if (_upperShade) _upperShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 0.0f);
    if (_lowerShade) _lowerShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 0.0f);
    _showHeader = false;
}

void NewUserExperienceOverlayViewModel::ShadeEntireScreen() {
    // With no area assigned the height is 0 and the upper shade collapses instead of covering
    // anything.
    const float height = _totalShadeArea ? _totalShadeArea->GetRect().height : 0.0f;
    // The extra tenth lets the shade reach past the edge: an area 1000 high gets a shade of 1100.
    if (_upperShade) _upperShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 1.1f * height);
    if (_lowerShade) _lowerShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, 0.0f);
}

void NewUserExperienceOverlayViewModel::HighlightRectTransform(Engine::UI::RectTransform* target) {
    // Nothing is resized here. The new target takes effect at the next UpdateShades, and null
    // stops the updates.
    _currentHighlightedRectTransform = Engine::Ref<Engine::UI::RectTransform>(target);
}

// ---- the buttons ----

void NewUserExperienceOverlayViewModel::OnTapBonusDialogButton() {
    // The route is copied before the overlay is taken down, so what follows depends on the dialog
    // that was tapped and not on state the hiding may change.
    const bool toStore = _buttonRouteToStore;
    HideShadesAndPopups();
    // First dialog: report the bonus-roll step and stop. The second one reports its own step and
    // then opens the store.
    if (!toStore) return NewUserExperienceManager::CompleteBonusRollNUX(true);
    NewUserExperienceManager::CompletePostBonusRollNUX(true);
    if (auto* inventory = OverlayFind<IGameplayInventory>()) inventory->ShowStorefrontPopup("BonusRollStore");
}

void NewUserExperienceOverlayViewModel::OnTapCloseOverlay() {
    // Closing reports the same step as the button would, so the prompt counts as done either way;
    // it differs in not opening the store.
    const bool toStore = _buttonRouteToStore;
    HideShadesAndPopups();
    if (toStore) NewUserExperienceManager::CompletePostBonusRollNUX(true);
    else NewUserExperienceManager::CompleteBonusRollNUX(true);
}

void NewUserExperienceOverlayViewModel::OnTapBonusRollHelp() { SetShowBonusRollHint(!_showBonusRollHint); }

// ---- the shades ----

void NewUserExperienceOverlayViewModel::OnLateFrame() {
    ViewModel::OnLateFrame();
    UpdateShades();
}

void NewUserExperienceOverlayViewModel::UpdateShades() {
    Engine::UI::RectTransform* element = _currentHighlightedRectTransform.Get();
    // No highlight, no work: this is what lets the sizes set by ShadeEntireScreen and ClearShades
    // stand.
    if (!element) return;
    // A helper rectangle is made once, as a child of the overlay, and reused. It mirrors the
    // element so that its place can be read in the overlay's own coordinates, wherever the element
    // sits in the hierarchy.
    if (!_relativeShadeTransform) {
        auto& relative = GetWorld().CreateObject("RelativeShadeRect");
        relative.SetParent(&GetGameObject(), false);
        _relativeShadeTransform = Engine::Ref<Engine::UI::RectTransform>(&Engine::UI::RectTransform::Ensure(relative));
    }
    Engine::UI::RectTransform& relative = *_relativeShadeTransform;
    // Position, pivot and size are copied on each late frame, so the shades follow an element that
    // moves or changes size.
    relative.GetGameObject().GetTransform().SetPosition(element->GetGameObject().GetTransform().Position());
    relative.SetPivot(element->Pivot());
    relative.SetSizeDelta(element->SizeDelta());
    // Has to be read after the position is copied. With a total of 1000, a local y of 600 and a
    // height of 100, the upper shade gets 400 and the lower 500, which leaves the element's 100
    // open.
    const float localY = relative.GetGameObject().GetTransform().LocalPosition().y;
    const float relativeHeight = relative.GetRect().height;
    const float total = _totalShadeArea ? _totalShadeArea->GetRect().height : 0.0f;
    if (_upperShade) {
        const Engine::Vec2 at = _upperShade->AnchoredPosition();
        if (_showHeader) {
            // The shade moves down by the header and loses the same height, so its lower edge
            // stays put: in the example above, 80 of offset plus 320 of shade is still 400.
            _upperShade->SetAnchoredPosition({at.x, -HeaderHeight});
            _upperShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, total - localY - HeaderHeight);
        } else {
            // Resets the offset too, because an earlier prompt with the header showing may have
            // moved the shade.
            _upperShade->SetAnchoredPosition({at.x, 0.0f});
            _upperShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, total - localY);
        }
    }
    if (_lowerShade) _lowerShade->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, localY - relativeHeight);
}

// ---- bound properties ----

void NewUserExperienceOverlayViewModel::SetShowNewGameDialog(bool value) {
    // The setters store first and raise second, so a listener that reads the property back sees
    // the new value. They raise even when the value hasn't changed.
    _showNewGameDialog = value;
    RaisePropertyChanged("ShowNewGameDialog", value);
}
void NewUserExperienceOverlayViewModel::SetHighlightPopupTitle(std::string value) {
    _highlightPopupTitle = std::move(value);
    // Passes the member, since `value` has just been moved from. The other text setters do the
    // same.
    RaisePropertyChanged("HighlightPopupTitle", _highlightPopupTitle);
}
void NewUserExperienceOverlayViewModel::SetHighlightPopupMessage(std::string value) {
    _highlightPopupMessage = std::move(value);
    RaisePropertyChanged("HighlightPopupMessage", _highlightPopupMessage);
}
void NewUserExperienceOverlayViewModel::SetShowBonusRollPopup(bool value) {
    _showBonusRollPopup = value;
    RaisePropertyChanged("ShowBonusRollPopup", value);
}
void NewUserExperienceOverlayViewModel::SetBonusRollDialogTitle(std::string value) {
    _bonusRollDialogTitle = std::move(value);
    RaisePropertyChanged("BonusRollDialogTitle", _bonusRollDialogTitle);
}
void NewUserExperienceOverlayViewModel::SetBonusRollDialogMessage(std::string value) {
    _bonusRollDialogMessage = std::move(value);
    RaisePropertyChanged("BonusRollDialogMessage", _bonusRollDialogMessage);
}
void NewUserExperienceOverlayViewModel::SetBonusRollButtonText(std::string value) {
    _bonusRollButtonText = std::move(value);
    RaisePropertyChanged("BonusRollButtonText", _bonusRollButtonText);
}
void NewUserExperienceOverlayViewModel::SetShowUpperShadeDialog(bool value) {
    _showUpperShadeDialog = value;
    RaisePropertyChanged("ShowUpperShadeDialog", value);
}
void NewUserExperienceOverlayViewModel::SetShowDMSMasterImage(bool value) {
    _showDMSMasterImage = value;
    RaisePropertyChanged("ShowDMSMasterImage", value);
}
void NewUserExperienceOverlayViewModel::SetDMSMasterImage(std::shared_ptr<Engine::UI::Sprite> value) {
    _dmsMasterImage = std::move(value);
    // Raised without the value, unlike the other setters; a listener reads the sprite through
    // DMSMasterImage.
    RaisePropertyChanged("DMSMasterImage");
}
void NewUserExperienceOverlayViewModel::SetDMSPopupMessage(std::string value) {
    _dmsPopupMessage = std::move(value);
    RaisePropertyChanged("DMSPopupMessage", _dmsPopupMessage);
}
void NewUserExperienceOverlayViewModel::SetShowBonusRollHint(bool value) {
    _showBonusRollHint = value;
    RaisePropertyChanged("ShowBonusRollHint", value);
}

}  // namespace Zidavo::Client
