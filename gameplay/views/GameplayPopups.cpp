/*
 * Turns gameplay events into overlays on the board. GameplayPopupsViewModel subscribes on its
 * first frame; its handlers update the properties an overlay displays and raise the named triggers
 * that bindings in the scene answer. A prompt about the score tips or the right section also
 * raises a domain event, which the BoardHighlight components answer by lifting their own canvas.
 * ViewModelDataBinding carries the dialog from the host down to a view model below it.
 * ToggleTriggerBinding opens and closes an object on the same trigger, and HelpDropDownViewModel
 * puts off its own hiding while a transition is running.
 */
#include "gameplay/views/GameplayPopups.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "dice/BuildSettings.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
namespace E = GameboardEvents;
using PromptType = GameboardContextualPromptEvent::ContextualPromptType;

constexpr std::string_view FiveOfKindComment = "Message shown on Bonus notification after a subsequent 5 of a Kind.";

// The id of a named sorting layer; an unknown name is the default layer.
int SortingLayerId(const std::string& name)
{
    // The highlight components hold a layer by its name, while the canvas takes an id, so the name
    // is looked up at each change.
    for (const Engine::UI::SortingLayer& layer : Engine::UI::SortingLayers::All())
        if (layer.name == name) return layer.id;
    GameplayLog().Warn("Unknown sorting layer \"" + name + "\": the default layer is used");
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- host

void GameplayPopupsViewModel::Describe(Engine::ClassBuilder<GameplayPopupsViewModel>& c)
{
    using V = GameplayPopupsViewModel;
    // Property names here must match the strings given to RaisePropertyChanged. "DialogDto" is
    // also looked up by name in ViewModelDataBinding::OnCreated, so renaming it in one place alone
    // would cut the prompts off from their data.
    c.Property("DialogDto", [](const V& v) { return v.CurrentDialogDto(); })
        .Property("IsModalActive", &V::IsModalActive)
        .Property("IsFirstFiveOfKind", &V::IsFirstFiveOfKind)
        .Property("FiveOfKindBonusText", &V::FiveOfKindBonusText)
        .Method("ShowRightSectionHighlight", &V::ShowRightSectionHighlight)
        .Method("ShowScoreTipsHighlight", &V::ShowScoreTipsHighlight)
        .Method("OnLoaded", &V::OnLoaded);
}

// The registry slot goes to the first host that loads. A later host, or a second call, returns
// early; such a later host keeps _registered false, so its teardown leaves the first one's
// registration alone.
void GameplayPopupsViewModel::OnLoaded()
{
    if (_registered || CommonServiceFactory::ServiceExists<GameplayPopupsViewModel>()) return;
    CommonServiceFactory::Register<GameplayPopupsViewModel>(*this);
    _registered = true;
}

// Ties each gameplay event to one Show method or setter. The handlers capture an Engine::Ref and
// test it before use, so a callback that comes after the host is gone does nothing.
void GameplayPopupsViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    RegisterCommandHandlers();
    const Engine::Ref<GameplayPopupsViewModel> self(this);
    RegisterVersionChangeHandler<E::TripleReplayUsedEvent>([self](const auto&) {
        if (self) self->ShowTripleReplay();
    });
    RegisterVersionChangeHandler<E::GameplayHelpEvent>([self](const auto&) {
        if (self) self->ShowHelpView();
    });
    // The first and the later five of a kind share one path; only the flag differs, and it selects
    // both the text and the second trigger.
    RegisterVersionChangeHandler<E::FirstVuzezuvRolledEvent>([self](const auto&) {
        if (self) self->ShowFiveOfAKind(true);
    });
    RegisterVersionChangeHandler<E::ExtraVuzezuvRolledEvent>([self](const auto&) {
        if (self) self->ShowFiveOfAKind(false);
    });
    RegisterVersionChangeHandler<KivoGUI::ModalActiveEvent>([self](const KivoGUI::ModalActiveEvent& evt) {
        if (self) self->SetIsModalActive(evt.IsActive);
    });
    RegisterVersionChangeHandler<GameboardContextualPromptEvent>([self](const GameboardContextualPromptEvent& evt) {
        if (self) self->ShowContextualPrompt(evt);
    });
    RegisterVersionChangeHandler<E::FreshStartEvent>([self](const auto&) {
        if (self) self->ShowFreshStart();
    });
}

void GameplayPopupsViewModel::OnTeardown()
{
    UnregisterCommandHandlers();
    // Only the host that took the registry slot gives it up. The base teardown runs last, after
    // this class has undone its own registrations.
    if (_registered) CommonServiceFactory::Unregister<GameplayPopupsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void GameplayPopupsViewModel::SetDialogDto(std::shared_ptr<const DialogDto> dto)
{
    _dialogDto = std::move(dto);
    RaisePropertyChanged("DialogDto", Engine::Value::BoxShared(_dialogDto));
}

// The stored flag survives a forced landscape; only the value read from outside is masked.
// SetIsModalActive therefore raises this combined value and not its argument: setting true while
// landscape is forced announces false.
bool GameplayPopupsViewModel::IsModalActive() const { return _isModalActive && !KivoGUI::ScreenMetrics::ForceLandscape(); }

void GameplayPopupsViewModel::SetIsModalActive(bool value)
{
    _isModalActive = value;
    RaisePropertyChanged("IsModalActive", IsModalActive());
}

// FiveOfKindBonusText is computed from this flag and has no setter of its own, so its change must
// be announced here too, or a bound label would keep the previous text.
void GameplayPopupsViewModel::SetIsFirstFiveOfKind(bool value)
{
    _isFirstFiveOfKind = value;
    RaisePropertyChanged("IsFirstFiveOfKind", value);
    RaisePropertyChanged("FiveOfKindBonusText", FiveOfKindBonusText());
}

std::string GameplayPopupsViewModel::FiveOfKindBonusText() const
{
    if (_isFirstFiveOfKind)
        return GetLocalizedString("FirstFiveOfAKindText",
                                  "Great job! And remember, you can score multiple Five of a Kinds each game!",
                                  FiveOfKindComment);
    return GetLocalizedString("FiveOfKindBonusText", "Score this turn like you normally would and get 50 BONUS POINTS!",
                              FiveOfKindComment);
}

void GameplayPopupsViewModel::ShowTripleReplay() { RaiseTrigger(TripleReplayTrigger); }
void GameplayPopupsViewModel::ShowHelpView() { RaiseTrigger(ToggleHelpDropDownTrigger); }
void GameplayPopupsViewModel::ShowFreshStart() { RaiseTrigger(FreshStartTrigger); }

// The flag is set before the triggers so that the text already fits when an overlay reacts. Each
// roll raises two triggers, a shared one and a specific one: with isFirst false these are
// "RolledVuzezuv" and then "RolledMultipleVuzezuv".
void GameplayPopupsViewModel::ShowFiveOfAKind(bool isFirst)
{
    SetIsFirstFiveOfKind(isFirst);
    RaiseTrigger(RolledVuzezuvTrigger);
    RaiseTrigger(isFirst ? RolledFirstVuzezuvTrigger : RolledMultipleVuzezuvTrigger);
}

// Marks the board as modal, raises the trigger for the prompt's type and publishes the dialog.
// Only ScoreTips and RightSection also lift a part of the board. A type without a case of its own
// uses the general "ContextualPrompt" trigger, so a new type still reaches an overlay.
void GameplayPopupsViewModel::ShowContextualPrompt(const GameboardContextualPromptEvent& evt)
{
    SetIsModalActive(true);
    switch (evt.PromptType) {
    case PromptType::ScoreTips:
        RaiseTrigger(ScoreTipsTrigger);
        ShowScoreTipsHighlight();
        break;
    case PromptType::RightSection:
        RaiseTrigger(RightSectionTrigger);
        ShowRightSectionHighlight();
        break;
    case PromptType::BonusRoll: RaiseTrigger(BonusRollNUXTrigger); break;
    case PromptType::MisplacedVuzezuv: RaiseTrigger(VuzezuvTrigger); break;
    default: RaiseTrigger(ContextualPromptTrigger); break;
    }
    // A data binding receives no value on subscribing, only later changes. Raising the dialog
    // after the trigger therefore also serves a binding that is created while the trigger is being
    // handled.
    SetDialogDto(evt.DialogDto);
}

// The host holds no reference to the cells or the menu. The highlights subscribe to these events
// themselves, so any number of them can answer.
void GameplayPopupsViewModel::ShowRightSectionHighlight() { DomainEvents::Raise(E::HighlightRightSectionEvent()); }
void GameplayPopupsViewModel::ShowScoreTipsHighlight() { DomainEvents::Raise(E::HighlightScoreTipsEvent()); }

std::vector<Duvevoze::Common::CommandHandlerAttribute> GameplayPopupsViewModel::Commands()
{
    // Both commands only force a display, and a release build offers neither.
    if constexpr (Dice::BuildSettings::ReleaseBuild) return {};
    const Engine::Ref<GameplayPopupsViewModel> self(this);
    return {{"showtriplereplay",
             "Show the triple replay animation. Does NOT actually use a triple replay, just for display.",
             [self](Duvevoze::Common::CommandHandlerAttribute::Args) {
                 if (self) self->ShowTripleReplay();
             }},
            {"showvuzezuv",
             "Show the Five of a Kind screen and animation. Does NOT require you to roll a vuzezuv, this is just to test "
             "the display",
             [self](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                 if (!self) return;
                 // The one argument: "true" (or "1") for a first five of a kind.
                 const bool isFirst = !args.empty() && (args[0] == "true" || args[0] == "True" || args[0] == "1");
                 self->ShowFiveOfAKind(isFirst);
             }}};
}

// ---------------------------------------------------------------- data binding

void ViewModelDataBinding::OnCreated()
{
    Engine::Component::OnCreated();
    auto* target = GetComponent<KivoGUI::ViewModel>();
    KivoGUI::ViewModel* source = nullptr;
    // The search starts at the parent, so the target on this object is never taken as its own
    // source. The nearest ancestor whose view model declares the property wins, and the outer loop
    // ends once source is set.
    for (Engine::GameObject* g = GetGameObject().Parent(); g && !source; g = g->Parent())
        for (KivoGUI::ViewModel* vm : g->GetComponents<KivoGUI::ViewModel>())
            if (vm->GetType().FindProperty(_sourceProperty)) {
                source = vm;
                break;
            }
    if (!target || !source) {
        GameplayLog().Warn("ViewModelDataBinding on " + GetGameObject().Name() + " found no view model for \"" +
                           _sourceProperty + "\"");
        return;
    }
    // Only changes after this point are passed on; the source's current value is not copied. A
    // notification without a property name, or for another property, is ignored.
    _onChanged = source->ListenOnPropertyChanged(
        [self = Engine::Ref<ViewModelDataBinding>(this), target = Engine::Ref<KivoGUI::ViewModel>(target)](
            KivoGUI::PropertyName name, const Engine::Value& value) {
            if (self && target && name && *name == self->_sourceProperty) target->SetData(value);
        });
}

// ---------------------------------------------------------------- toggle

void ToggleTriggerBinding::OnFirstFrame()
{
    TriggerBinding::OnFirstFrame();
    // Switched off here so that the first trigger finds the object inactive and takes the showing
    // branch of OnTriggerRaised.
    GetGameObject().SetActive(false);
}

// Whether to show or hide is read from the object's own active flag, not from a counter, so the
// toggle stays right when something else has closed the object. The help drop-down goes through
// HideHelp because that copes with a transition still running; other view models transition out
// directly, and an object without one is just switched.
void ToggleTriggerBinding::OnTriggerRaised(const Engine::Value&)
{
    auto* viewModel = GetComponent<KivoGUI::ViewModel>();
    if (!GetGameObject().ActiveSelf()) {
        if (viewModel) viewModel->Transition(nullptr, false);  // the segue shows it
        else GetGameObject().SetActive(true);
    } else if (auto* help = dynamic_cast<HelpDropDownViewModel*>(viewModel)) {
        help->HideHelp();
    } else if (viewModel) {
        viewModel->TransitionOut(false);
    } else {
        GetGameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- highlights

void BoardHighlight::OnFirstFrame()
{
    Engine::Component::OnFirstFrame();
    // Both references are filled once, here. Until then, or on an object that lacks one of the two
    // components, Apply skips that part.
    _canvas = GetComponent<Engine::UI::Canvas>();
    _raycaster = GetComponent<Engine::UI::GraphicRaycaster>();
}

// The override is switched on before the layer and order are set and switched off after they are
// reset, so both changes happen while it is on. With _sortingOrder 10, Highlight gives override
// on, order 10 and raycaster off; TurnOffHighlight then gives order 0, raycaster on and override
// off.
void BoardHighlight::Apply(const std::string& layerName, int order, bool lifted)
{
    if (Engine::UI::Canvas* canvas = _canvas.Get()) {
        if (lifted) canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerId(SortingLayerId(layerName));
        canvas->SetSortingOrder(order);
    }
    if (Engine::UI::GraphicRaycaster* raycaster = _raycaster.Get()) raycaster->SetEnabled(!lifted);
    if (Engine::UI::Canvas* canvas = _canvas.Get(); canvas && !lifted) canvas->SetOverrideSorting(false);
}

void BoardHighlight::Highlight() { Apply(_sortingLayerName, _sortingOrder, true); }
void BoardHighlight::TurnOffHighlight() { Apply(DefaultLayerName, DefaultSortingOrder, false); }

void GameCellHighlight::OnFirstFrame()
{
    // The base must run first: it finds the canvas and raycaster that the subscribed handlers use.
    BoardHighlight::OnFirstFrame();
    _targetGameboardCell = GetGameObject().GetComponentInParent<GameboardCellViewModel_New>(true);
    const Engine::Ref<GameCellHighlight> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::HighlightRightSectionEvent>([self](const auto&) {
        if (self) self->HighlightRightSection();
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::HighlightCellTurnOffEvent>([self](const auto&) {
        if (self) self->TurnOffHighlight();
    }));
}

// The event goes to all subscribed cell highlights alike, and each decides by its own cell whether
// to rise. Without a cell above it, it stays as it is.
void GameCellHighlight::HighlightRightSection()
{
    // IsLowerCategory is true for the six number cells.
    const GameboardCellViewModel_New* cell = _targetGameboardCell.Get();
    if (cell && !cell->IsLowerCategory()) Highlight();
}

void GameboardScoreTipsMenuHighlight::OnFirstFrame()
{
    BoardHighlight::OnFirstFrame();
    const Engine::Ref<GameboardScoreTipsMenuHighlight> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::HighlightScoreTipsEvent>([self](const auto&) {
        if (self) self->Highlight();
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::HighlightScoreTipsOffEvent>([self](const auto&) {
        if (self) self->TurnOffHighlight();
    }));
}

// ---------------------------------------------------------------- help drop-down

void HelpDropDownViewModel::Describe(Engine::ClassBuilder<HelpDropDownViewModel>& c)
{
    using V = HelpDropDownViewModel;
    c.Method("ViewTutorial", &V::ViewTutorial)
        .Method("ViewScoreCombos", &V::ViewScoreCombos)
        .Method("ViewHelpGuide", &V::ViewHelpGuide)
        .Method("HideHelp", &V::HideHelp);
}

void HelpDropDownViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    const Engine::Ref<HelpDropDownViewModel> self(this);
    // A routine is started only while the drop-down is active. The hide waits one frame instead of
    // running inside the event, whereas a layout change below hides at once.
    RegisterVersionChangeHandler<KivoGUI::RootViewChangedEvent>([self](const auto&) {
        if (self && self->IsActiveAndEnabled()) self->StartRoutine(self->DeferredHide());
    });
    // The platform's layout change reaches the board as its own layout event.
    RegisterVersionChangeHandler<E::GameboardLayoutChangedEvent>([self](const auto&) {
        if (self) self->HideHelp();
    });
}

void HelpDropDownViewModel::ViewTutorial()
{
    // The three menu choices switch the object off directly, without the outward transition that
    // HideHelp plays. Here that happens before the loader is looked up, so the drop-down is gone
    // even when none is found.
    GetGameObject().SetActive(false);
    const char* tutorial = CurrentBoardMode() != IGamesManager::BoardMode::Legacy ? "TutorialNewGameboardViewModel"
                                                                                  : "TutorialGameboardViewModel";
    SceneLoader* loader = FindService<SceneLoader>();
    if (!loader) return GameplayLog().Warn(std::string("No scene loader for ") + tutorial);
    // Runs once the scene has loaded. The tutorial state is set whether or not the loaded
    // component turned out to be a view model.
    loader->LoadSceneForViewModel(tutorial, [](Engine::Component& loaded) {
        if (auto* viewModel = dynamic_cast<KivoGUI::ViewModel*>(&loaded)) viewModel->Transition(nullptr, false);
        if (ITutorialState* tutorialState = FindService<ITutorialState>()) tutorialState->SetIsTutorial(true);
    });
}

void HelpDropDownViewModel::ViewScoreCombos()
{
    GetGameObject().SetActive(false);
    HelpDesk().ShowArticle(ScoreCombosArticle, {});
}

void HelpDropDownViewModel::ViewHelpGuide()
{
    GetGameObject().SetActive(false);
    HelpDesk().ShowArticleList();
}

// Can be called at any time: an inactive drop-down is left alone, and one in mid-transition is
// tried again a frame later through DeferredHide.
void HelpDropDownViewModel::HideHelp()
{
    if (!IsActiveAndEnabled()) return;
    if (IsTransitioning()) StartRoutine(DeferredHide());
    else TransitionOut(false);
}

// Calls HideHelp again, which may start this routine anew, so the pair polls once a frame. If a
// transition has two frames left, the hide is put off until it ends; if that transition was itself
// a hide, the next try finds the object inactive and stops.
Engine::Routine HelpDropDownViewModel::DeferredHide()
{
    co_await Engine::WaitFrame();
    HideHelp();
}

}  // namespace Zidavo::Client
