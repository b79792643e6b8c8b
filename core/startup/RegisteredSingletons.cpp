#include "core/startup/Bootstrap.h"

namespace Zidavo::Client {

// The registered singletons, in their creation order. A class is created
// when its subsystem has registered it with the engine's type registry under
// Bootstrap::SingletonLibrary ("Game") with the RegisteredSingleton mark (and
// its gate, if any, is on); until then it is simply absent. Built so far:
// ConfigManager (services/config). The rest wait for their subsystems.
const std::vector<std::string>& RegisteredSingletonClasses() {
    static const std::vector<std::string> classes{
        "AidManager",                            // social
        "AwardsManager",                         // progress
        "VanityItemManager",                     // vanity
        "ConfigManager",                         // services/config
        "RankedPlayManager",                     // competition
        "EndGameManager",                        // gameplay end of game ("EndOfGameOverlay")
        "DeepLinkManager",                       // platform
        "EventManager",                          // events
        "DebugTool",                             // devtools
        "TextureManager",                        // content
        "MainMenuCellsOrderingManager",          // games
        "AdsManager",                            // ads
        "AdsObserver",                           // ads
        "DiceAnalytics",                         // analytics
        "NativeChatManager",                     // social
        "CommunityEventManager",                 // events
        "ProbeClient",                           // devtools ("probe")
        "ProbeHost",                             // devtools
        "ProbeLogger",                           // devtools
        "StatsBroadcaster",                      // devtools ("probe")
        "DownloadableContentManager",            // content
        "CommodityAssetManager",                 // content
        "InAppPurchaseManager",                  // store
        "InventoryManager",                      // store
        "StorefrontsManager",                    // store
        "VariableSynchronizer",                  // analytics
        "FacebookManager",                       // social
        "ContextualPromptsManager",              // gameplay
        "FtueManager",                           // tutorial
        "NewUserExperienceManager",              // tutorial
        "GamesManager",                          // games
        "SuggestedUsersManager",                 // social
        "TowersManager",                         // competition
        "LocalizeDirectManager",                 // content
        "MazeCoinDisplayer",                     // events
        "MazeManager",                           // events ("Maze")
        "AuthenticationManager",                 // accounts
        "AuthenticationSwapper",                 // accounts
        "OnboardingManager",                     // tutorial
        "PVPWageringManager",                    // competition ("PvPWagering")
        "PvPWageringActivation",                 // competition
        "GiftDuplicateManager",                  // events ("RecurringChallenges")
        "RemoteNotificationManager",             // social
        "ScratchersManager",                     // events
        "ScratchersV2Activation",                // events
        "ScratchersV2Manager",                   // events ("ScratchersV2")
        "SelectBuddiesChallengeManager",         // events ("RecurringChallenges")
        "BlockedManager",                        // social
        "PushApprovalManager",                   // social
        "DMSSeasonManager",                      // competition
        "FastPlayManager",                       // competition
        "TournamentManager",                     // competition
        "TreeClimbManager",                      // events ("TreeClimb")
        "AlertManager",                          // ui/widgets
        "RootViewStack",                         // ui/framework
        "ScreenManager",                         // platform
        "StyledTextPatcher",                     // content
        "WeeklyChallengeManager",                // events ("RecurringChallenges")
        "PlayerInfoManager",                     // games
        "StatsManager",                          // progress
        "ToasterManager",                        // ui/widgets
        "AwardsPageViewManager",                 // progress
        "RecurringChallengeGiftCompleteManager",  // events ("RecurringChallenges")
    };
    return classes;
}

}  // namespace Zidavo::Client
