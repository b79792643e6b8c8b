// The application root's five pages in `dice-client online`: "go lobby",
// "go goals", "go arenas", "go buddies" and "go store" tap that page's
// button of the root's page switcher, as a finger would: the root's command
// sets the active page, the switcher shows that page and brings its screen
// up, and the bar lights that button. The terminal prints the active page
// and the lit button, then the page's screen as that
// screen's own word prints it once it is on top: the lobby's lists ("l"),
// the awards screen ("awards"), the buddies strip ("strip"); the tournament
// lobby and the storefront print themselves when they come in.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/ApplicationRootPagesWiring.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/controls/Toggle.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using PageArgs = OnlineTerminal::Arguments;
using RootScreens = ApplicationRootViewModel::RootScreens;

KivoGUI::ViewModel* RootPageTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
    return top && !top->IsTransitioning() ? top : nullptr;
}

bool RootLobbyOnTop() {
    auto* views = FindService<KivoGUI::Views>();
    return views && views->MainMenu() && RootPageTop() == views->MainMenu();
}

// Without the awards screen "awards" says it has not loaded.
bool RootGoalsOnTop() {
    auto* menu = FindService<AwardsMenuViewModel>();
    return !menu || RootPageTop() == menu;
}

// The strip has no screen to wait for.
bool StripAlwaysShown() { return true; }

struct RootPageWord {
    const char* Word;
    RootScreens Page;
    const char* Name;  // as the terminal prints the active page
    // The word that prints the page's screen once `Shown` holds; none: the
    // screen prints itself when it comes in.
    const char* PrintWord;
    bool (*Shown)();
};

constexpr RootPageWord RootPageWords[] = {
    {"lobby", RootScreens::MainLobby, "main lobby", "l", RootLobbyOnTop},
    {"goals", RootScreens::Goals, "goals", "awards", RootGoalsOnTop},
    {"arenas", RootScreens::Arenas, "arenas", nullptr, nullptr},
    {"buddies", RootScreens::Buddies, "buddies", "strip", StripAlwaysShown},
    {"store", RootScreens::Store, "store", nullptr, nullptr},
};

const RootPageWord* WordOfPage(RootScreens page) {
    for (const auto& word : RootPageWords)
        if (word.Page == page) return &word;
    return nullptr;
}

class OnlineRootPages final {
public:
    explicit OnlineRootPages(OnlineTerminal& terminal) : _terminal(terminal.weak_from_this()) {}

    void Go(const PageArgs& args) {
        const auto terminal = _terminal.lock();
        if (!terminal) return;
        const RootPageWord* page = nullptr;
        for (const auto& word : RootPageWords)
            if (args.size() == 1 && args[0] == word.Word) page = &word;
        if (!page) return terminal->Print("go lobby|goals|arenas|buddies|store: the root page to show.");
        auto* root = terminal->World().FindObjectOfType<ApplicationRootViewModel>();
        KivoGUI::ClickBinding* button = root ? Button(*root, page->Page) : nullptr;
        if (!button || !button->BoundMethod()) return terminal->Print("The root pages are not loaded yet.");
        Press(button->GetGameObject());
        const RootPageWord* active = WordOfPage(root->ActivePage());
        terminal->Print(std::string("Page: ") + (active ? active->Name : "none"));
        terminal->Print(std::string("Lit page button: ") + LitButton(*root));
        _pending = page->PrintWord ? page : nullptr;
        _since = std::chrono::steady_clock::now();
    }

    // The page's screen, printed by its own word once it is on top and the
    // screens have settled.
    void Watch(OnlineTerminal& terminal) {
        if (!_pending || terminal.Asking()) return;
        // A screen that never comes (its scene missing) does not hold the word for ever.
        if (std::chrono::steady_clock::now() - _since > std::chrono::seconds(20)) _pending = nullptr;
        const bool moving = KivoGUI::KivoApplication::IsActive() && KivoGUI::KivoApplication::Instance().SegueManager().IsMoving();
        if (!_pending || moving || !_pending->Shown()) return;
        const std::string word = _pending->PrintWord;
        _pending = nullptr;
        terminal.HandleLine(word);
    }

private:
    // Down, up and click on every handler of the button, as a finger's tap
    // reaches them: its command, its toggle and its pressed looks.
    static void Press(Engine::GameObject& button) {
        using Engine::UI::ExecuteEvents;
        Engine::UI::PointerEventData tap;
        ExecuteEvents::Execute(&button, tap, &Engine::UI::IPointerDownHandler::OnPointerDown);
        ExecuteEvents::Execute(&button, tap, &Engine::UI::IPointerUpHandler::OnPointerUp);
        ExecuteEvents::Execute(&button, tap, &Engine::UI::IPointerClickHandler::OnPointerClick);
    }

    // The page whose button the bar's toggle group keeps lit.
    static std::string LitButton(ApplicationRootViewModel& root) {
        for (const auto& word : RootPageWords) {
            KivoGUI::ClickBinding* button = Button(root, word.Page);
            auto* toggle = button ? button->GetGameObject().GetComponent<Engine::UI::Toggle>() : nullptr;
            if (toggle && toggle->IsOn()) return word.Name;
        }
        return "none";
    }

    static KivoGUI::ClickBinding* Button(ApplicationRootViewModel& root, RootScreens page) {
        const std::string name = RootPageButtonName(page);
        for (auto* button : root.GetGameObject().GetComponentsInChildren<KivoGUI::ClickBinding>(true))
            if (button->GetGameObject().Name() == name) return button;
        return nullptr;
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    const RootPageWord* _pending = nullptr;
    std::chrono::steady_clock::time_point _since;
};

}  // namespace

void AddRootPageCommands(OnlineTerminal& terminal) {
    auto pages = std::make_shared<OnlineRootPages>(terminal);
    terminal.AddCommand("go", "go lobby|goals|arenas|buddies|store: show that root page (its switcher's button)",
                        [pages](OnlineTerminal&, const PageArgs& args) { pages->Go(args); });
    terminal.AddWatcher([pages](OnlineTerminal& t) { pages->Watch(t); });
}

}  // namespace Zidavo::Client
