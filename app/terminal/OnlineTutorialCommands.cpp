// The tutorial layer in `dice-client online`: the lesson screen, printed as
// "Lesson NAME, slide K of N: TITLE — BODY" whenever it comes on top and
// after each of its words ("lesson next|prev|skip|done", "lesson" reprints);
// and the new-user overlay's hints, printed with the command that presses
// the element they point at ("g" for the new-game control, "1" for find a
// buddy), with "nux ok" and "nux close" on its bonus-roll dialogs.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {
namespace {

using Args = TerminalWords::Arguments;
using Duvevoze::Common::CommonServiceFactory;
using Overlay = NewUserExperienceOverlayViewModel;
using Console::TerminalText;

// Turns the state of the lesson screen and the new-user overlay into terminal lines, and typed
// words back into calls on them. Both are looked up in the service registry again at each use,
// since either can be absent. On every watcher pass the two Watch methods compare what is showing
// with what they remember, so a line comes on a change and not on each pass. Lesson words arrive
// through the registration tied to the lesson screen; overlay words arrive through Keys, which
// reports whether it consumed them.
template <class T>
T* TutorialCommandFind() {
    return CommonServiceFactory::FindService<T>();
}

// The terminal's command for an element a hint points at.
std::optional<std::string> CommandFor(const std::string& target) {
    // Keyed by the exact, case-sensitive name of the game object. A name that is not listed gives
    // nullopt, and the hint is then printed without a "press" part.
    static const std::map<std::string, std::string> commands{{"NewGame", "g"}, {"FindABuddy", "1"}, {"DMSRollButton", "r"}};
    auto it = commands.find(target);
    return it == commands.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The callbacks handed to _screenWords and to the picture subscription capture this, so the object
// must stay at one address for as long as they can run.
class OnlineLessons {
public:
    explicit OnlineLessons(OnlineTerminal& terminal)
        : _terminal(terminal),
          _screenWords(terminal,
                       [](KivoGUI::ViewModel& view) {
                           // The cast gives null for a view of another type, so only the lesson
                           // screen gets a name here.
                           return dynamic_cast<FtueMenuViewModel*>(&view) ? std::optional<std::string>("Lesson")
                                                                          : std::nullopt;
                       },
                       [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                           words.Add("lesson", "lesson next|prev|skip|done; \"lesson\" shows the slide again",
                                     [this](const Args& args) { Run(args); });
                       }) {}

    // Prints on the step from "not on top" to "on top". Over passes of false, true, true, false,
    // true it prints twice: at the first true and again when the screen returns.
    void Watch() {
        _screenWords.Follow();
        auto* screen = TutorialCommandFind<FtueMenuViewModel>();
        auto* stack = TutorialCommandFind<KivoGUI::RootViewStack>();
        // A screen still in transition does not count as on top, so the slide is printed once the
        // transition has ended.
        const bool onTop = screen && stack && stack->Current() == screen && !screen->IsTransitioning();
        if (onTop && !_onTop) Print();
        // Stored after Print, so a picture change raised during that first Print still finds the
        // flag false and does not print the slide twice.
        _onTop = onTop;
    }

    void Run(const Args& args) {
        auto* screen = TutorialCommandFind<FtueMenuViewModel>();
        if (!screen) return;
        // The arguments come without the word "lesson" itself, so a bare "lesson" leaves the verb
        // empty and reprints.
        const std::string verb = args.empty() ? "" : args[0];
        if (verb.empty()) return Print();
        // No bounds are checked here; Print reads the slide number back from the screen and so
        // reports wherever the call left it.
        if (verb == "next") {
            screen->NextSlide();
            return Print();
        }
        if (verb == "prev") {
            screen->PreviousSlide();
            return Print();
        }
        if (verb == "skip") {
            screen->CloseFtue();
            return _terminal.Print("Lesson closed.");
        }
        if (verb == "done") {
            // On slide 2 of 3 the word is refused and FinishFtue is not called; "lesson skip" has
            // no such condition.
            if (!screen->IsFinalSlide()) return _terminal.Print("The lesson ends on its last slide: \"lesson next\" first.");
            // The link and button text are copied before FinishFtue, so the closing line does not
            // depend on what the screen holds once it has finished.
            const bool hasLink = screen->HasDeeplink();
            const std::string link = screen->DeepLink();
            const std::string button = screen->FinishButtonText();
            screen->FinishFtue();
            return _terminal.Print(hasLink ? button + " Following " + TerminalText(link) : button + ": lesson finished.");
        }
        _terminal.Print("Say \"lesson next\", \"lesson prev\", \"lesson skip\", \"lesson done\" or \"lesson\".");
    }

    void Print() {
        auto* screen = TutorialCommandFind<FtueMenuViewModel>();
        // Without a lesson there is no name or slide count to show, so nothing is printed.
        if (!screen || !screen->GetLesson()) return;
        std::string line = "Lesson " + TerminalText(screen->Name()) + ", slide " + std::to_string(screen->CurrentSlide()) +
                           " of " + std::to_string(screen->MaxSlides()) + ": ";
        // The slide as its cell in the screen's carousel shows it.
        if (FtueSlideViewModel* cell = Cell(*screen)) {
            const Engine::GameObject& shown = cell->GetGameObject();
            line += TerminalText(KivoGUI::BoundPartText(shown, "Title")) + " \u2014 " +
                    TerminalText(KivoGUI::BoundPartText(shown, "Description"));
            if (cell->SlideImage()) line += " [picture]";
        }
        line += screen->IsFinalSlide() ? " (lesson done: " + TerminalText(screen->FinishButtonText()) + ")" : " (lesson next)";
        _terminal.Print(line);
    }

private:
    // The carousel's cell of the slide on show; a picture that arrives later
    // prints the slide again.
    FtueSlideViewModel* Cell(FtueMenuViewModel& screen) {
        const auto slide = screen.Slide();
        if (!slide) return nullptr;
        // Cells are matched by the slide they hold, not by their position among the children.
        for (FtueSlideViewModel* cell : screen.GetGameObject().GetComponentsInChildren<FtueSlideViewModel>()) {
            if (cell->GetSlide() != slide) continue;
            // Subscribes only when the cell differs from the last one. The callback calls Print,
            // which comes back here, so without this test it would replace its own subscription
            // while running.
            if (_watched.Get() != cell) {
                _watched = Engine::Ref<FtueSlideViewModel>(cell);
                _pictureArrives = cell->ListenOnPropertyChanged("SlideImage", [this](KivoGUI::PropertyName, const Engine::Value&) {
                    // A picture that arrives while the screen is covered prints nothing; Watch
                    // prints the slide when the screen is on top again.
                    if (_onTop) Print();
                });
            }
            return cell;
        }
        return nullptr;
    }

    OnlineTerminal& _terminal;
    StackScreenWords _screenWords;
    Engine::Ref<FtueSlideViewModel> _watched;
    Engine::Subscription _pictureArrives;
    bool _onTop = false;
};

// Keeps the last state printed, and reads everything else from the overlay when needed.
class OnlineHints {
public:
    explicit OnlineHints(OnlineTerminal& terminal) : _terminal(terminal) {}

    void Watch() {
        auto* overlay = TutorialCommandFind<Overlay>();
        // The shade dialog counts as shown only once it has a message. Until then the state is
        // taken as None, so the hint is printed when its text arrives.
        const bool shown = overlay && overlay->GetGameObject().ActiveInHierarchy() &&
                           (overlay->ShowNewGameDialog() || overlay->ShowBonusRollPopup() ||
                            (overlay->ShowUpperShadeDialog() && !overlay->DMSPopupMessage().empty()));
        // A hidden overlay maps to None, which clears the memory: the same state hidden and shown
        // again is printed again, while a state that stays up is printed once.
        const Overlay::NUXState state = shown ? overlay->CurrentState() : Overlay::NUXState::None;
        if (state != _printed) {
            _printed = state;
            if (shown) Print(*overlay);
        }
    }

    // The overlay's keys, asked before the screens' words (they are not on the
    // stack): "nux" on the bonus-roll dialogs, and "back", which the overlay
    // holds, answered with what does go on.
    bool Keys(const Args& words) {
        auto* overlay = TutorialCommandFind<Overlay>();
        // False leaves the words to the terminal's other handlers.
        if (!overlay || !overlay->GetGameObject().ActiveInHierarchy() || words.empty()) return false;
        if (words[0] == "nux" && overlay->ShowBonusRollPopup()) {
            // Drops the leading "nux": {"nux", "ok"} becomes {"ok"}, and "nux" alone becomes an
            // empty list, which Answer meets with its usage line. The words are known not to be
            // empty here.
            Answer(Args(words.begin() + 1, words.end()));
            return true;
        }
        // The hook may be unset, so it is tested before it is called.
        const auto& blocked = KivoGUI::RootViewStack::Environment().IsBackBlockedByOverlay;
        if (words[0] == "back" && blocked && blocked()) {
            SayWhatGoesOn();
            return true;
        }
        return false;
    }

    // The new-game dialog is tested before the bonus roll, so it is the one printed if both flags
    // are set.
    void Print(Overlay& overlay) {
        // The tower prompts' dialog: one message under the header.
        if (!overlay.ShowNewGameDialog() && !overlay.ShowBonusRollPopup()) {
            std::string line = "Hint: " + TerminalText(overlay.DMSPopupMessage());
            if (Engine::UI::RectTransform* target = overlay.HighlightedElement())
                if (auto command = CommandFor(target->GetGameObject().Name())) line += " (press " + *command + ")";
            return _terminal.Print(line);
        }
        if (overlay.ShowNewGameDialog()) {
            std::string line = "Hint: " + TerminalText(overlay.HighlightPopupTitle()) + " " +
                               TerminalText(overlay.HighlightPopupMessage());
            // A target named "FindABuddy" adds " (press 1)"; a missing target or one without a
            // command adds nothing.
            if (Engine::UI::RectTransform* target = overlay.HighlightedElement())
                if (auto command = CommandFor(target->GetGameObject().Name())) line += " (press " + *command + ")";
            return _terminal.Print(line);
        }
        _terminal.Print(TerminalText(overlay.BonusRollDialogTitle()) + " " + TerminalText(overlay.BonusRollDialogMessage()) +
                        " (nux ok: " + TerminalText(overlay.BonusRollButtonText()) + "; nux close)");
    }

    // Goes from the most specific answer to the least: the highlighted element's command, then the
    // bonus dialog's words, then the way to the lobby.
    void SayWhatGoesOn() {
        auto* overlay = TutorialCommandFind<Overlay>();
        Engine::UI::RectTransform* target = overlay ? overlay->HighlightedElement() : nullptr;
        // No target and a target without a command both end as nullopt and fall through to the
        // next answer.
        const auto command = target ? CommandFor(target->GetGameObject().Name()) : std::nullopt;
        if (command) return _terminal.Print("The hint waits for its button: press " + *command + ".");
        if (overlay && overlay->ShowBonusRollPopup()) return _terminal.Print("The dialog waits: nux ok or nux close.");
        _terminal.Print("The hint holds the back key; \"l\" goes to the lobby.");
    }

    void Answer(const Args& args) {
        auto* overlay = TutorialCommandFind<Overlay>();
        if (!overlay) return;
        const std::string verb = args.empty() ? "" : args[0];
        if (verb == "ok") return overlay->OnTapBonusDialogButton();
        if (verb == "close") return overlay->OnTapCloseOverlay();
        _terminal.Print("Say \"nux ok\" or \"nux close\".");
    }

    OnlineTerminal& _terminal;
    // Starts as None, so the first state shown that is not None counts as a change.
    Overlay::NUXState _printed = Overlay::NUXState::None;
};

}  // namespace

// The closures share ownership of both objects, which keeps them alive after this function
// returns. They hold the terminal by reference, so it must outlive them.
void AddTutorialCommands(OnlineTerminal& terminal) {
    auto lessons = std::make_shared<OnlineLessons>(terminal);
    auto hints = std::make_shared<OnlineHints>(terminal);
    terminal.AddWatcher([lessons, hints](OnlineTerminal&) {
        lessons->Watch();
        hints->Watch();
    });
    // Only the overlay needs a key handler here; the lesson words are registered by OnlineLessons
    // for its own screen.
    terminal.AddScreenKeys([hints](OnlineTerminal&, const Args& words) { return hints->Keys(words); });
}

}  // namespace Zidavo::Client
