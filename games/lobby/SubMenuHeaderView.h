#pragma once
// The sub-menu header as a scene part: its view model on an object of its own
// under the screen it serves, so its counts and buttons are that screen's:
//
//   AddSubMenuHeaderView(world, mazeRoot, false);
//   SubMenuHeaderViewModel* header = ScreenSubMenuHeader(maze);  // the maze's own
//
// Its handlers end when the screen's objects go.
#include <string>
#include <string_view>

#include "engine/World.h"
#include "games/lobby/SubMenuHeaderViewModel.h"

namespace Zidavo::Client {

SubMenuHeaderViewModel& AddSubMenuHeaderView(Engine::World& world, Engine::GameObject& screen, bool keepBannerAdsOnBack);

// The sub-menu header placed in the screen; none when the screen has none.
SubMenuHeaderViewModel* ScreenSubMenuHeader(const KivoGUI::ViewModel& screen);

// A count as the header's part shows it ("BonusRolls", "Diamonds", "MazeCoins").
std::string SubMenuHeaderCount(const SubMenuHeaderViewModel& header, std::string_view count);
// A tap on the header's button ("BackButton", "StoreButton",
// "AwardsDiceButton"); false without that button.
bool TapSubMenuHeaderButton(const SubMenuHeaderViewModel& header, std::string_view button);

}  // namespace Zidavo::Client
