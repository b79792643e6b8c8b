/*
 * Declares the overlay's prompts, its shade geometry and the properties its screen binds to. Each
 * bound value is a private field with a plain getter and a setter that also raises the property's
 * name, so code that writes a field directly leaves the screen stale. The prompts share a few of
 * those fields, and the shades are recomputed from the highlighted element during the late frame
 * rather than when a prompt is shown.
 */
#pragma once
// The new-user overlay: lies over the whole app, darkens what is above and
// below the highlighted element with two shades, and shows one prompt at a
// time (new game, play with a buddy, the two bonus-roll dialogs, the DMS
// dialogs). The new-user manager shows it and asks it for a prompt; it
// registers itself in the service registry when its screen is loaded.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Zidavo::Common {
// Forward declarations are enough, as this header uses these types through pointers, references
// and smart handles; code that looks inside them includes the full headers.
struct TowerInfoModel;
}
namespace Engine::UI {
class RectTransform;
class Sprite;
}  // namespace Engine::UI

namespace Zidavo::Client {

class NewUserExperienceManager;

class NewUserExperienceOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(NewUserExperienceOverlayViewModel, KivoGUI::ViewModel)
public:
    // Which prompt was asked for last; HideShadesAndPopups sets it back to None. The class records
    // it for CurrentState and makes no decision from it.
    enum class NUXState { None = 0, NewGame = 1, PlayBuddy = 2, FreeBonusRolls = 3, PostBonusRolls = 4, DMSTower = 5, DMSGameboard = 6 };
    // Height kept free above the upper shade while _showHeader is set.
    static constexpr float HeaderHeight = 80.0f;

    static void Describe(Engine::ClassBuilder<NewUserExperienceOverlayViewModel>& c);

    // Scene settings.
    Engine::Ref<Engine::UI::RectTransform> _upperShade;
    Engine::Ref<Engine::UI::RectTransform> _lowerShade;
    // Its height is the total that both shades are measured against. Like the shades it may be
    // left unassigned, and then counts as 0.
    Engine::Ref<Engine::UI::RectTransform> _totalShadeArea;

    // Puts this object in the service registry once; later calls do nothing.
    void OnLoaded();
    // Fetches the manager and the text color. The Display methods and HideShadesAndPopups call it
    // themselves, so no caller has to run it first.
    void Initialize();

    void DisplayNewGamePopup();
    void DisplayPlayBuddyPopup();
    void DisplayFreeBonusRollPopup();
    void DisplayPostBonusRollPopup();
    void DisplayDMSTowerPopup();
    void DisplayDMSGameboardPopup();
    // Fills the message and picture of the tower dialog but does not open it; DisplayDMSTowerPopup
    // does, and writes its own message as it does so.
    void LoadDMSTower(const std::shared_ptr<::Duvevoze::Zidavo::Common::TowerInfoModel>& tower);
    void HideShadesAndPopups();
    void ClearShades();
    // Drops the highlight and both shades, while the popup flags and the recorded state stay as
    // they are.
    void HandleLandscapeSwitch() { ClearShades(); }
    void ShadeEntireScreen();
    void HighlightRectTransform(Engine::UI::RectTransform* target);

    void OnTapBonusDialogButton();
    void OnTapCloseOverlay();
    void OnTapBonusRollHelp();

    NUXState CurrentState() const { return _state; }
    // Null while nothing is highlighted.
    Engine::UI::RectTransform* HighlightedElement() const { return _currentHighlightedRectTransform.Get(); }
    bool ShowHeader() const { return _showHeader; }
    bool ButtonRouteToStore() const { return _buttonRouteToStore; }
    Engine::Color MainTextColor() const { return _mainTextColor; }

    bool ShowNewGameDialog() const { return _showNewGameDialog; }
    void SetShowNewGameDialog(bool value);
    const std::string& HighlightPopupTitle() const { return _highlightPopupTitle; }
    void SetHighlightPopupTitle(std::string value);
    const std::string& HighlightPopupMessage() const { return _highlightPopupMessage; }
    void SetHighlightPopupMessage(std::string value);
    bool ShowBonusRollPopup() const { return _showBonusRollPopup; }
    void SetShowBonusRollPopup(bool value);
    const std::string& BonusRollDialogTitle() const { return _bonusRollDialogTitle; }
    void SetBonusRollDialogTitle(std::string value);
    const std::string& BonusRollDialogMessage() const { return _bonusRollDialogMessage; }
    void SetBonusRollDialogMessage(std::string value);
    const std::string& BonusRollButtonText() const { return _bonusRollButtonText; }
    void SetBonusRollButtonText(std::string value);
    bool ShowUpperShadeDialog() const { return _showUpperShadeDialog; }
    void SetShowUpperShadeDialog(bool value);
    bool ShowDMSMasterImage() const { return _showDMSMasterImage; }
    void SetShowDMSMasterImage(bool value);
    const std::shared_ptr<Engine::UI::Sprite>& DMSMasterImage() const { return _dmsMasterImage; }
    void SetDMSMasterImage(std::shared_ptr<Engine::UI::Sprite> value);
    const std::string& DMSPopupMessage() const { return _dmsPopupMessage; }
    void SetDMSPopupMessage(std::string value);
    bool ShowBonusRollHint() const { return _showBonusRollHint; }
    void SetShowBonusRollHint(bool value);

    // The shades' step of a frame: frames the highlighted element (nothing without one).
    void UpdateShades();
    // Null until UpdateShades has framed its first element.
    Engine::UI::RectTransform* RelativeShade() const { return _relativeShadeTransform.Get(); }

protected:
    void OnTeardown() override;
    void OnLateFrame() override;

private:
    std::string Colored(const std::string& text) const;
    void Highlight(const char* name);

    Engine::Color _mainTextColor = Engine::Color::White();
    Engine::Ref<NewUserExperienceManager> _NUXManager;
    Engine::Ref<Engine::UI::RectTransform> _relativeShadeTransform;
    bool _showHeader = false;
    Engine::Ref<Engine::UI::RectTransform> _currentHighlightedRectTransform;
    NUXState _state = NUXState::None;
    std::string _firstDMSMasterName = "Pipkin";
    // Set by the two bonus-roll prompts: true sends the dialog's button to the store and picks the
    // post-bonus-roll completion.
    bool _buttonRouteToStore = false;
    // Pairs registration with removal, so teardown removes just what OnLoaded added.
    bool _registered = false;

    // Covers the new-game and play-buddy prompts, and tells HideShadesAndPopups to unlock the
    // buddy list.
    bool _showNewGameDialog = false;
    // These starting texts match the English fallbacks in the Display methods, without the color
    // markup, so a screen bound early has something to show.
    std::string _highlightPopupTitle = "Start a New Game!";
    std::string _highlightPopupMessage = "Tap the new game button.";
    bool _showBonusRollPopup = false;
    std::string _bonusRollDialogTitle = "Free Bonus Roll!";
    std::string _bonusRollDialogMessage = "You get one free extra roll per game to increase your score.";
    std::string _bonusRollButtonText = "Keep Playing!";
    bool _showUpperShadeDialog = false;
    bool _showDMSMasterImage = false;
    // Empty until a picture has loaded. The load may end after the overlay is gone, so its
    // callback checks that before setting this.
    std::shared_ptr<Engine::UI::Sprite> _dmsMasterImage;
    std::string _dmsPopupMessage;
    bool _showBonusRollHint = false;
};

}  // namespace Zidavo::Client
