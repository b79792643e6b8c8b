#pragma once
// The board's popups host: it turns gameplay events into the board's
// overlays through named triggers (the prompt dialog, the five-of-a-kind
// celebration, the restart-turn animation, the fresh-start animation, the
// help drop-down) and dims the board while a modal overlay is up. The two
// highlight components lift a part of the board above the dimmed background
// while a prompt points at it; the help drop-down offers the tutorial, the
// scoring guide and the help centre.

#include <memory>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "gameplay/views/ContextualPrompts.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class Canvas;
class GraphicRaycaster;
}  // namespace Engine::UI

namespace Zidavo::Client {

class GameboardCellViewModel_New;

class GameplayPopupsViewModel : public KivoGUI::ViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(GameplayPopupsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameplayPopupsViewModel>& c);

    // The trigger names the overlays of the scene answer.
    static constexpr const char* TripleReplayTrigger = "TripleReplay";
    static constexpr const char* ToggleHelpDropDownTrigger = "ToggleHelpDropDown";
    static constexpr const char* RolledVuzezuvTrigger = "RolledVuzezuv";
    static constexpr const char* RolledFirstVuzezuvTrigger = "RolledFirstVuzezuv";
    static constexpr const char* RolledMultipleVuzezuvTrigger = "RolledMultipleVuzezuv";
    static constexpr const char* ScoreTipsTrigger = "ScoreTips";
    static constexpr const char* RightSectionTrigger = "RightSection";
    static constexpr const char* BonusRollNUXTrigger = "BonusRollNUX";
    static constexpr const char* VuzezuvTrigger = "Vuzezuv";
    static constexpr const char* ContextualPromptTrigger = "ContextualPrompt";
    static constexpr const char* FreshStartTrigger = "FreshStart";

    const std::shared_ptr<const DialogDto>& CurrentDialogDto() const { return _dialogDto; }
    void SetDialogDto(std::shared_ptr<const DialogDto> dto);
    // False whenever the screen is forced to landscape.
    bool IsModalActive() const;
    void SetIsModalActive(bool value);
    bool IsFirstFiveOfKind() const { return _isFirstFiveOfKind; }
    void SetIsFirstFiveOfKind(bool value);
    std::string FiveOfKindBonusText() const;

    void ShowTripleReplay();
    void ShowHelpView();
    void ShowFiveOfAKind(bool isFirst);
    void ShowFreshStart();
    void ShowContextualPrompt(const GameboardContextualPromptEvent& evt);
    void ShowRightSectionHighlight();
    void ShowScoreTipsHighlight();

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // When the board scene has loaded ("OnLoaded"): joins the service registry.
    void OnLoaded();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    std::shared_ptr<const DialogDto> _dialogDto;
    bool _isModalActive = false;
    bool _isFirstFiveOfKind = false;
    bool _registered = false;
};

// Hands a property of the nearest view model above it (by default the host's
// "DialogDto") to its own object's view model as its data, at each change.
class ViewModelDataBinding : public Engine::Component {
    ENGINE_CLASS(ViewModelDataBinding, Engine::Component)
public:
    std::string _sourceProperty = "DialogDto";

protected:
    void OnCreated() override;

private:
    Engine::Subscription _onChanged;
};

// Shows its object's view model when its trigger fires and hides it when it
// fires again (the help drop-down's toggle). Starts hidden.
class ToggleTriggerBinding : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(ToggleTriggerBinding, KivoGUI::TriggerBinding)
protected:
    void OnFirstFrame() override;
    void OnTriggerRaised(const Engine::Value& data) override;
};

// The shape both highlights share: the canvas and touch routing of their
// own object, lifted to a scene-set layer and order.
class BoardHighlight : public Engine::Component {
    ENGINE_CLASS(BoardHighlight, Engine::Component)
public:
    static constexpr const char* DefaultLayerName = "Default";
    static constexpr int DefaultSortingOrder = 0;
    std::string _sortingLayerName = DefaultLayerName;
    int _sortingOrder = DefaultSortingOrder;

    // Sorting override on at the scene's layer and order; takes no touches.
    void Highlight();
    // Back to "Default", order 0, touches on, override off.
    void TurnOffHighlight();

protected:
    void OnFirstFrame() override;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;

private:
    void Apply(const std::string& layerName, int order, bool lifted);
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Engine::UI::GraphicRaycaster> _raycaster;
};

// On each score cell: lifted for the right-section prompt unless the cell is
// a number category.
class GameCellHighlight : public BoardHighlight {
    ENGINE_CLASS(GameCellHighlight, BoardHighlight)
public:
    void HighlightRightSection();

protected:
    void OnFirstFrame() override;

private:
    Engine::Ref<GameboardCellViewModel_New> _targetGameboardCell;
};

// On the board menu's score-tips section.
class GameboardScoreTipsMenuHighlight : public BoardHighlight {
    ENGINE_CLASS(GameboardScoreTipsMenuHighlight, BoardHighlight)
public:
    void HighlightScoreTipsSection() { Highlight(); }

protected:
    void OnFirstFrame() override;
};

// The help drop-down: the tutorial, the scoring guide (help article "262")
// and the help centre's article list.
class HelpDropDownViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(HelpDropDownViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<HelpDropDownViewModel>& c);
    static constexpr const char* ScoreCombosArticle = "262";

    void ViewTutorial();
    void ViewScoreCombos();
    void ViewHelpGuide();
    void HideHelp();

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine DeferredHide();
};

}  // namespace Zidavo::Client
