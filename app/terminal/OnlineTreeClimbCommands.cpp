// The tree climb in `dice-client online`. The lobby's feature row shows the
// main menu's tree-climb entry ("Tree climb: <title> | <subtitle> | <time
// left> | timed reward"); "tc" taps it, as the main menu does. The reward
// popup prints its header, what it gives, the unlock text and a timed
// reward's time left; "close" closes it. Rich text prints as plain text, an
// inline picture by its commodity's name ("12 Snowflakes").
//
// "tc" is registered once, here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineSession.h"
#include "app/terminal/StackScreenWords.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using TreeClimbTermArgs = OnlineTerminal::Arguments;

constexpr const char* TreeClimbTermEntryType = "TreeClimbButtonViewModel";

// Rich text as the player reads it: an inline picture is its commodity's
// name, set apart from the number before it ("12 Snowflakes").
std::string TreeClimbTermText(std::string_view text) {
    std::string plain = Console::SafeText(Console::StripRichText(
        text, [](std::string_view picture) { return " " + Console::SpriteName(picture) + " "; }));
    std::string tidy;
    for (const char c : plain) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' ' || tidy.back() == '\n')) continue;
        if (c == '\n' && !tidy.empty() && tidy.back() == ' ') tidy.pop_back();
        tidy += c;
    }
    while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

// A published value of a view model by name, as text.
std::string TreeClimbTermRead(KivoGUI::ViewModel& view, const char* property) {
    const Engine::PropertyInfo* info = view.GetType().FindProperty(property);
    return info ? info->Get(view).ToString() : std::string();
}

template <class T>
T* TreeClimbTermTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* top = stack ? dynamic_cast<T*>(stack->Current()) : nullptr;
    return top && !top->IsTransitioning() ? top : nullptr;
}

// The main menu's tree-climb entry (either version's), none while the menu shows none.
KivoGUI::ViewModel* TreeClimbTermEntry() {
    auto* menu = FindService<MainMenuViewModel>();
    if (!menu) return nullptr;
    for (auto* view : menu->GetGameObject().GetComponentsInChildren<KivoGUI::ViewModel>(/*includeInactive=*/false))
        if (view->GetType().Name() == TreeClimbTermEntryType && !view->GetGameObject().IsDestroyRequested()) return view;
    return nullptr;
}

template <class T>
StackScreenWords::Title TreeClimbTermTitled(std::string title) {
    return [title](KivoGUI::ViewModel& view) -> std::optional<std::string> {
        return dynamic_cast<T*>(&view) ? std::optional<std::string>(title) : std::nullopt;
    };
}

class OnlineTreeClimb final {
public:
    explicit OnlineTreeClimb(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _popupWords(terminal, TreeClimbTermTitled<TreeClimbRewardInfosViewModel>("Tree climb reward"),
                      [](KivoGUI::ViewModel& view, TerminalWords::Registration& words) {
                          Engine::Ref<TreeClimbRewardInfosViewModel> popup(dynamic_cast<TreeClimbRewardInfosViewModel*>(&view));
                          words.Add("close", "close the reward", [popup](const TreeClimbTermArgs&) {
                              if (popup) popup->HidePopup();
                          });
                      }) {}

    // "Tree climb: <title> | <subtitle> | <time left> | timed reward", from the main menu's entry.
    static std::optional<std::string> EntryCellText() {
        KivoGUI::ViewModel* entry = TreeClimbTermEntry();
        if (!entry) return std::nullopt;
        std::string text = "Tree climb: " + TreeClimbTermText(TreeClimbTermRead(*entry, "Title"));
        if (const std::string subtitle = TreeClimbTermText(TreeClimbTermRead(*entry, "Subtitle")); !subtitle.empty())
            text += " | " + subtitle;
        if (const std::string left = TreeClimbTermText(TreeClimbTermRead(*entry, "TimeLeft")); !left.empty())
            text += " | " + left;
        if (TreeClimbTermRead(*entry, "IsTimedRewardAvailable") == "True") text += " | timed reward";
        return text;
    }

    void Open() {
        KivoGUI::ViewModel* entry = TreeClimbTermEntry();
        if (!entry) {
            const auto* manager = FindService<TreeClimbManager>();
            if (!manager || !manager->HasCurrentTreeClimb()) return Print("No tree climb is running.");
            return Print("The tree climb's entry is not in the lobby yet.");
        }
        const Engine::MethodInfo* tap = entry->GetType().FindMethod("OpenLobby");
        if (!tap) return Print("The tree climb's entry cannot be tapped.");
        Print("Opening the tree climb...");
        tap->Invoke(*entry);
    }

    void Watch() {
        _popupWords.Follow();
        WatchPopup();
    }

private:
    void WatchPopup() {
        auto* popup = TreeClimbTermTop<TreeClimbRewardInfosViewModel>();
        if (!popup) {
            auto* stack = FindService<KivoGUI::RootViewStack>();
            if (!stack || !dynamic_cast<TreeClimbRewardInfosViewModel*>(stack->Current())) _printedPopup = {};
            return;
        }
        if (_printedPopup.Get() == popup) return;
        _printedPopup = Engine::Ref<TreeClimbRewardInfosViewModel>(popup);
        std::string text = "Tree climb reward: " + TreeClimbTermText(popup->HeaderTitle());
        if (const std::string quantity = TreeClimbTermText(popup->QuantityText()); !quantity.empty()) text += " | " + quantity;
        text += " | " + TreeClimbTermText(popup->UnlockText());
        if (popup->ShowTimeLeft() && !popup->TimeLeftText().empty()) text += " | " + TreeClimbTermText(popup->TimeLeftText());
        Print(text + (popup->IsRewardGranted() ? " | reached" : "") + " (\"close\" closes it)");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _popupWords;
    Engine::Ref<TreeClimbRewardInfosViewModel> _printedPopup;
};

}  // namespace

void AddTreeClimbCommands(OnlineTerminal& terminal) {
    auto climb = std::make_shared<OnlineTreeClimb>(terminal);
    terminal.AddCommand("tc", "open the tree climb", [climb](OnlineTerminal&, const TreeClimbTermArgs&) { climb->Open(); });
    terminal.AddEntryPoint(TreeClimbManager::FeatureName, "tc");
    terminal.AddFeatureCellText(TreeClimbManager::FeatureName, [] { return OnlineTreeClimb::EntryCellText(); });
    terminal.AddWatcher([climb](OnlineTerminal&) { climb->Watch(); });
}

}  // namespace Zidavo::Client
