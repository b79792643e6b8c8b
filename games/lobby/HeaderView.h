#pragma once
// The lobby header as a scene part: the header's view model on its object,
// and its sale banner: a holder named "SaleBanner" whose child "Shown" is on
// while the banner shows (`ShowSaleBanner`) and holds the banner's styled
// text, faded between the title and the countdown (`SaleBannerText`), and
// below it, while a sale runs (`IsSaleRunning`), the sale's end
// (`SaleTimeRemaining`) and a marker of each store on sale
// (`IsBonusRollSaleRunning`, `IsMazeStoreSaleRunning`); the
// bar's buttons, each a holder whose child "Shown" is on while its flag holds
// and taps its command ("BackButton" `CanNavigateBack`/`NavigateBack`,
// "AwardsButton", "StatsButton", "GooglePlayLoginButton",
// "GooglePlayLeaderboardButton"); the two counts with their pictures
// ("BonusRolls", "Diamonds"); the overflow button ("OverflowMenuButton",
// on while `ShowOverflowMenuButton`) and the overflow menu, a holder
// "OverflowMenu" whose child "Shown" is on while `IsOverflowMenuVisible`
// and carries the menu's view model (a touch outside closes it):
//
//   HeaderViewModel& header = AddHeaderView(world, lobbyRoot, true);
//   HeaderSaleBanner(header);  // "SPECIAL OFFER", a countdown, or none
//
// Whatever reads the header's banner (the screen, the terminal) reads this tree.
// Each lobby screen places its own, under the screen's object; only the main
// menu's has `isOnMainMenu` set.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "games/lobby/HeaderViewModel.h"

namespace KivoGUI {
class ClickBinding;
}

namespace Zidavo::Client {

HeaderViewModel& AddHeaderView(Engine::World& world, Engine::GameObject& parent, bool isOnMainMenu);

// The lobby header placed in the screen (under its object); none when the
// screen has none of its own.
HeaderViewModel* ScreenHeader(const KivoGUI::ViewModel& screen);

// The text the header's sale banner shows now; none while the banner is hidden
// (or the header has no banner view).
std::optional<std::string> HeaderSaleBanner(const HeaderViewModel& header);
// The stores on sale, as the banner's markers show them now
// ("IsBonusRollSaleRunning", "IsMazeStoreSaleRunning"), and the sale's end
// as its part shows it (empty while no sale shows).
std::vector<std::string> HeaderStoresOnSale(const HeaderViewModel& header);
std::string HeaderSaleEnd(const HeaderViewModel& header);
// Whether the header's overflow menu is shown now (its part is on).
bool HeaderOverflowMenuShown(const HeaderViewModel& header);
// Whether the shown menu is still moving in: it answers no touch until it rests.
bool HeaderOverflowMenuMoving(const HeaderViewModel& header);
// A tap on the shown menu's button of that command ("ShowSettings",
// "OpenScratchers", "ShowHelp"); false without the button on screen. While
// the menu moves its group holds the button and the tap does nothing.
bool TapOverflowMenuButton(const HeaderViewModel& header, std::string_view command);

// A button of the bar as its view shows it: the holder's name and its tap.
struct HeaderButton {
    std::string Name;
    KivoGUI::ClickBinding* Tap = nullptr;
};
// The bar's buttons shown now, in bar order.
std::vector<HeaderButton> HeaderButtonsShown(const HeaderViewModel& header);

}  // namespace Zidavo::Client
