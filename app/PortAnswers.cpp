// The ports' methods with a default body, answered by the implementations
// the assembled client registers: the build stops when one of them falls
// back to its port's default. The implementations defined inside the files
// that install them carry their own check there (app/TowerTurnRequests.cpp,
// app/TutorialWiring.cpp, app/AwardsMenuWiring.cpp,
// competition/towers/TowersPorts.cpp).
#include "core/registry/PortAnswers.h"
#include "events/maze/MazeScreen.h"
#include "events/scratchers/ScratchersManager.h"
#include "gameplay/ports/AccountsSignedInUser.h"
#include "games/store/GamesManager.h"
#include "services/features/FeatureService.h"
#include "tutorial/scripted/NewTutorialCreation.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

DICE_ANSWERS(AccountsSignedInUser, SignedInUserName);
DICE_ANSWERS(AccountsSignedInUser, SignedInUserPictureUrlMedium);
DICE_ANSWERS(AccountsSignedInUser, FirstLoginDate);

// TryToOpenGame, UpdateGameSummary and UpdateGameSummaries are overloaded:
// their `override` checks them.
DICE_ANSWERS(GamesManager, GetGameRollsData);
DICE_ANSWERS(VanityItemManager, LoadEquippedFrameSprite);
DICE_ANSWERS(VanityItemManager, LoadFrameSpriteOf);
DICE_ANSWERS(GamesManager, UpdateCachedGameRolls);
DICE_ANSWERS(GamesManager, RemoveCachedGameRolls);
DICE_ANSWERS(GamesManager, YourTurnPVPGames);
DICE_ANSWERS(GamesManager, RefreshGames);
DICE_ANSWERS(GamesManager, TryToOpenLocalGame);
DICE_ANSWERS(GamesManager, UsesLegacyGameboard);
DICE_ANSWERS(GamesManager, CurrentBoardMode);
DICE_ANSWERS(GamesManager, NewLocalGame);
DICE_ANSWERS(GamesManager, ForfeitFromBoard);

DICE_ANSWERS(ScratchersManager, PresentScratcher);
DICE_ANSWERS(ScratchersManager, ScratchersCount);

DICE_ANSWERS(MazeViewModel, IsPrepared);
DICE_ANSWERS(NewTutorialScript, IsBuiltOn);
DICE_ANSWERS(::Duvevoze::Client::Services::FeatureService, HasRefreshed);

}  // namespace Zidavo::Client
