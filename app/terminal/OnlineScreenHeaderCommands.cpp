// The header bar of the screen in view, when that screen carries its own: a
// lobby screen's header (a counterpart of the main menu's, without its
// awards, stats and banner) or a sub-menu screen's lighter one. Its line is
// printed when the screen comes up and whenever its counts change; "header"
// presses its buttons. On the main menu, whose counts are the lobby's own
// line, "header" lists the buttons its bar shows and taps them.
#include <string>

#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/lobby/SubMenuHeaderView.h"
#include "games/lobby/SubMenuHeaderViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

constexpr const char* HeaderWords = "\"header back\", \"header store\", \"header dice\"";
// A lobby screen's own bar also carries the overflow menu's button.
constexpr const char* OwnHeaderMenuWords = " | menu (\"header overflow\")";

// The screen on top of the root view stack, none before the stack has one.
KivoGUI::ViewModel* ScreenInView() {
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return nullptr;
    return CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current();
}

// The lobby header the screen itself carries; the main menu's is printed as
// the lobby's own line.
HeaderViewModel* OwnLobbyHeader(const KivoGUI::ViewModel& screen) {
    HeaderViewModel* header = ScreenHeader(screen);
    return header && !header->_isOnMainMenu ? header : nullptr;
}

// The main menu's header, placed above the menu, while the menu is in view.
HeaderViewModel* MainMenuHeader(const KivoGUI::ViewModel& screen) {
    if (!dynamic_cast<const MainMenuViewModel*>(&screen) || !CommonServiceFactory::ServiceExists<HeaderViewModel>())
        return nullptr;
    HeaderViewModel& header = CommonServiceFactory::GetService<HeaderViewModel>();
    return header._isOnMainMenu ? &header : nullptr;
}

// The header line of the screen, empty when it carries no header of its own.
std::string ScreenHeaderLine(const KivoGUI::ViewModel& screen) {
    if (const HeaderViewModel* header = OwnLobbyHeader(screen))
        return "Header: Bonus rolls " + std::to_string(header->BonusRolls()) + " | Diamonds " +
               std::to_string(header->Diamonds()) + (header->CanNavigateBack() ? " | back" : "") + " | store | dice (" +
               HeaderWords + ")";
    // The sub-menu header's counts as its parts show them: what it last announced.
    if (const SubMenuHeaderViewModel* header = ScreenSubMenuHeader(screen))
        return "Sub-menu header: Bonus rolls " + SubMenuHeaderCount(*header, "BonusRolls") + " | Diamonds " +
               SubMenuHeaderCount(*header, "Diamonds") + " | Maze coins " + SubMenuHeaderCount(*header, "MazeCoins") +
               " | back | store | dice (" + HeaderWords + ")";
    return {};
}

// The main menu's bar, by the buttons its view shows: a word each.
struct MainHeaderWord {
    const char* Button;
    const char* Word;
};
constexpr MainHeaderWord MainHeaderWords[] = {
    {"BackButton", "back"},           {"AwardsButton", "awards"},
    {"StatsButton", "stats"},         {"GooglePlayLoginButton", "google"},
    {"GooglePlayLeaderboardButton", "leaderboard"}, {"StoreButton", "store"},
    {"OverflowMenuButton", "overflow"},
};

// The bar's badge as its parts show it: the level and its colour, the
// player's picture and frame, the level's badge picture, the pictures
// beside the counts, the awards ready and the label under the bonus rolls.
std::string HeaderBarBadgeLine(const HeaderViewModel& header) {
    const Engine::GameObject& bar = header.GetGameObject();
    const Engine::GameObject* level = bar.Find("PlayerBadge/ShowLevel/Shown");
    std::string line = "Header badge: ";
    if (level && level->ActiveInHierarchy()) {
        const std::string colour = LevelBadgeColourWord(level->Find("BadgeTitleColor"));
        line += "level " + KivoGUI::BoundPartText(*level, "Level") + (colour.empty() ? "" : " (" + colour + ")") + ", ";
    }
    line += "picture " + ShownPictureName(bar.Find("PlayerBadge/PlayerAvatar")) + ", frame " +
            ShownPictureName(bar.Find("PlayerBadge/PlayerVanityFrame"));
    if (level && level->ActiveInHierarchy()) line += ", level badge " + ShownPictureName(level->Find("LevelImage"));
    // The pictures beside the two counts.
    line += " | icons: bonus rolls " + ShownPictureName(bar.Find("BonusRolls/Icon")) + ", diamonds " +
            ShownPictureName(bar.Find("Diamonds/Icon"));
    if (const Engine::GameObject* ready = bar.Find("AwardsButton/Shown/HasAwards/Shown"); ready && ready->ActiveInHierarchy())
        line += " | awards ready: " + KivoGUI::BoundPartText(*ready, "AwardsCount");
    if (const std::string more = KivoGUI::BoundPartText(bar, "BonusRolls/BonusRollsMainHeaderLabel"); !more.empty())
        line += " | " + Console::TerminalText(more) + " (\"header store\")";
    return line;
}

const char* MainHeaderWordOf(const std::string& button) {
    for (const auto& word : MainHeaderWords)
        if (button == word.Button) return word.Word;
    return nullptr;
}

void PressMainHeaderButton(OnlineTerminal& t, const HeaderViewModel& header, const OnlineTerminal::Arguments& args) {
    const auto shown = HeaderButtonsShown(header);
    std::string words;
    for (const auto& button : shown)
        if (const char* word = MainHeaderWordOf(button.Name)) words += std::string(words.empty() ? "" : ", ") + word;
    if (args.size() == 1)
        for (const auto& button : shown)
            if (const char* word = MainHeaderWordOf(button.Name); word && args[0] == word) {
                Engine::UI::PointerEventData tap;
                return button.Tap->OnPointerClick(tap);
            }
    if (args.empty()) t.Print(HeaderBarBadgeLine(header));
    t.Print("Header buttons: " + (words.empty() ? std::string("none") : words) + " (\"header WORD\" taps one)");
}

void PressHeaderButton(OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
    KivoGUI::ViewModel* screen = ScreenInView();
    HeaderViewModel* lobby = screen ? OwnLobbyHeader(*screen) : nullptr;
    SubMenuHeaderViewModel* subMenu = screen && !lobby ? ScreenSubMenuHeader(*screen) : nullptr;
    if (!lobby && !subMenu) {
        if (HeaderViewModel* main = screen ? MainMenuHeader(*screen) : nullptr) return PressMainHeaderButton(t, *main, args);
        return t.Print("This screen has no header of its own.");
    }
    if (args.empty()) {
        t.Print(ScreenHeaderLine(*screen));
        if (lobby) t.Print(HeaderBarBadgeLine(*lobby) + OwnHeaderMenuWords);
        return;
    }
    if (args.size() != 1) return t.Print(std::string("The header's buttons: ") + HeaderWords + ".");
    const std::string& button = args[0];
    // A lobby screen's own bar has the overflow menu too; "overflow WORD" taps its buttons.
    if (button == "overflow" && lobby) {
        if (lobby->CurrentViewTransitioning()) return t.Print("The screen is still moving.");
        return lobby->ShowOverflowMenu();
    }
    // The sub-menu header's words tap its bar's buttons.
    if (button == "back") {
        if (lobby) return lobby->NavigateBack();
        return void(TapSubMenuHeaderButton(*subMenu, "BackButton"));
    }
    if (button == "store") {
        if (lobby) return lobby->ShowStore();
        return void(TapSubMenuHeaderButton(*subMenu, "StoreButton"));
    }
    if (button == "dice") {
        if (lobby) return lobby->ShowAwardsDice();
        return void(TapSubMenuHeaderButton(*subMenu, "AwardsDiceButton"));
    }
    t.Print(std::string("The header's buttons: ") + HeaderWords + ".");
}

}  // namespace

void AddScreenHeaderCommands(OnlineTerminal& terminal) {
    terminal.AddCommand("header", "the header of the screen in view: its counts; header back|store|dice|overflow presses its buttons (on the main menu: its badge and the buttons its bar shows, header awards|stats|google|leaderboard|store|overflow)",
                        PressHeaderButton);
    terminal.AddWatcher([shown = std::string()](OnlineTerminal& t) mutable {
        const KivoGUI::ViewModel* screen = ScreenInView();
        // Not while the screen moves in: its header has not started yet.
        const std::string line = screen && !screen->IsTransitioning() ? ScreenHeaderLine(*screen) : std::string();
        if (line == shown) return;
        shown = line;
        if (!line.empty()) t.Print(line);
    });
    // A lobby screen's own badge as it fills in: the default picture first,
    // then the downloaded one, the equipped frame, and the level once known.
    terminal.AddWatcher([shown = std::string()](OnlineTerminal& t) mutable {
        const KivoGUI::ViewModel* screen = ScreenInView();
        const HeaderViewModel* header = screen && !screen->IsTransitioning() ? OwnLobbyHeader(*screen) : nullptr;
        const std::string line = header ? HeaderBarBadgeLine(*header) + OwnHeaderMenuWords : std::string();
        if (line == shown) return;
        shown = line;
        if (!line.empty()) t.Print(line);
    });
}

}  // namespace Zidavo::Client
