#pragma once
// The new-user experience: seven one-time prompts (start a new game, play
// with a new buddy, the free bonus roll, the bonus roll used, the DMS tower,
// the first DMS game board and the DMS fresh start), each with its finished
// flag in the player preferences, the overlay that shows them, the named
// highlight targets they point at, and the class-wide switch that says the
// scripted tutorial is running. One manager per process, a registered
// singleton; the class-wide operations act on it and do nothing without it
// (the flags still read and write).
//
//   NewUserExperienceManager::SetIsTutorial(true);   // the tutorial board loaded
//   if (!NewUserExperienceManager::IsTutorial()) ...
#include <map>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace KivoGUI {
class ViewModel;
}

namespace Duvevoze::Zidavo::Common {
struct TowerInfoModel;
}

namespace Zidavo::Client {

class NewUserExperienceOverlayViewModel;

class NewUserExperienceManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(NewUserExperienceManager, PropertyNotifyingComponent)
public:
    static constexpr const char* NewGameNUXCompleteKey = "NewGameNUXComplete";
    static constexpr const char* FindABuddyNUXCompleteKey = "FindABuddyNUXComplete";
    static constexpr const char* BonusRollNUXCompleteKey = "BonusRollNUXComplete";
    static constexpr const char* PostBonusRollNUXCompleteKey = "PostBonusRollNUXComplete";
    static constexpr const char* DMSTowerNUXCompleteKey = "DMSTowerNUXComplete";
    static constexpr const char* DMSGameboardNUXCompleteKey = "DMSGameboardNUXComplete";
    static constexpr const char* DMSGameboardFreshStartCompleteKey = "DMSGameboardFreshStartCompleteKey";

    static void Describe(Engine::ClassBuilder<NewUserExperienceManager>& c);

    // The one manager, or null.
    static NewUserExperienceManager* Instance();

    // The scripted tutorial's switch: false at process start, never stored.
    static bool IsTutorial();
    static void SetIsTutorial(bool value);

    // The seven finished flags: finished exactly when the stored value is 1.
    static bool HasFinishedNewGameNUX();
    static void SetHasFinishedNewGameNUX(bool value);
    static bool HasFinishedFindaBuddyNUX();
    static void SetHasFinishedFindaBuddyNUX(bool value);
    static bool HasFinishedBonusRollNUX();
    static void SetHasFinishedBonusRollNUX(bool value);
    static bool HasFinishedPostBonusRollNUX();
    static void SetHasFinishedPostBonusRollNUX(bool value);
    // Also finished once the player has progress in any tower.
    static bool HasFinishedDMSTowerNUX();
    static void SetHasFinishedDMSTowerNUX(bool value);
    static bool HasFinishedDMSGameboardNUX();
    static void SetHasFinishedDMSGameboardNUX(bool value);
    static bool HasFinishedDMSGameboardFreshStart();
    static void SetHasFinishedDMSGameboardFreshStart(bool value);

    // The prompts. A Start shows its prompt on the overlay; a Complete hides it
    // (and closes the overlay with popView). Each does nothing while the
    // tutorial runs or once its prompt is finished.
    static void StartNewGameNUX();
    // Hides the new-game prompt without finishing it: it comes back until the
    // player has started a game with a new buddy.
    static void CompleteNewGameNUX(bool popView);
    static void StartFindaBuddyNUX();
    static void CompleteFindaBuddyNUX(bool popView);
    static void StartBonusRollNUX();
    static void CompleteBonusRollNUX(bool popView);
    static void StartPostBonusRollNUX();
    static void CompletePostBonusRollNUX(bool popView);
    static void StartDMSTowerNUX();
    static void SetDMSTowerNUXComplete();
    static void DisableDMSTowerScrollRect();
    static void HideDMSTowerNUX(bool popView);
    static void CompleteDMSTowerNUX(bool popView);
    // Hands a loaded tower to the overlay (its first master names the prompt),
    // while the first tower board's prompt is not finished.
    static void LoadDMSTowerInfo(const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower);
    static void StartDMSGameboardNUX();
    static void CompleteDMSGameboardNUX(bool popView);
    static void StartDMSGameboardFreshStartNUX();
    static void CompleteDMSGameboardFreshStartNUX();
    // Hides the prompt once `vm` is no longer the top view (one watch at a time).
    static void HideIfViewNotActive(const KivoGUI::ViewModel& vm);
    static void SetAllNuxComplete();
    void CompleteAndDismissAllNux();

    bool IsVisible() const;
    static bool AllowHardwareBack();
    static bool IsStartNewGameNUXReady();

    // The named highlight targets; an entry reads as none once its element is gone.
    void AddHighlightTargetTransform(const std::string& name, Engine::UI::RectTransform* targetRect);
    void AddHighlightTargetScrollRect(const std::string& name, Engine::UI::ScrollRect* targetRect);
    void RemoveHighlightTargetTransform(const std::string& name);
    void RemoveHighlightTargetScrollRect(const std::string& name);
    Engine::UI::RectTransform* GetHighlightTargetTransform(const std::string& name) const;
    Engine::UI::ScrollRect* GetHighlightTargetScrollRect(const std::string& name) const;

    bool IsLandscape() const { return _isLandscape; }
    // The overlay, looked up in the service registry when none is known yet.
    NewUserExperienceOverlayViewModel* LookUpOverlay();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine WatchTopView();
    Engine::Routine ReadOrientation();
    void ShowOverlay();
    void HidePrompt(bool popView);
    void EnableScroll(const char* name, bool enabled);

    std::map<std::string, Engine::Ref<Engine::UI::RectTransform>> _highlightTargetTransforms;
    std::map<std::string, Engine::Ref<Engine::UI::ScrollRect>> _highlightTargetScrollRects;
    Engine::Ref<NewUserExperienceOverlayViewModel> _NUXVM;
    bool _isLandscape = false;
    Engine::RoutineHandle _hideIfNotActive;
    Engine::Ref<KivoGUI::ViewModel> _watchedView;
    Engine::Subscription _onLoggedIn;
    Engine::Subscription _onLayout;
};

}  // namespace Zidavo::Client
