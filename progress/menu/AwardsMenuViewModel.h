#pragma once
// AwardsMenuViewModel: the awards screen, with four states shown as tabs:
// the dice collection, the frames collection, the awards list (sections of
// achievements by group, the day's goals on top) and the rewards page. It
// never talks to the server itself: it asks the managers to refresh and
// rebuilds its sections when they announce a change. It opens on deep links
// "store/aid/open", "game/vanitydice(/open)" and "game/vanityframes" or
// "game/vanityframe/open". Registered as a service once its scene has
// loaded. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Value.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "progress/menu/AwardSections.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine {
class GameObject;
class World;
}

namespace Zidavo::Client {

class AwardsSectionViewModel;

class AwardsMenuViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AwardsMenuViewModel, KivoGUI::ViewModel)
public:
    enum class AwardMenuState : int { Varo = 0, Frames = 1, Awards = 2, Rewards = 3 };

    static void Describe(Engine::ClassBuilder<AwardsMenuViewModel>& c);

    std::string HeaderTitle() const;
    AwardMenuState MenuState() const { return _menuState; }
    // Clamped to the four states.
    void SetMenuState(int state);
    bool AwardsListReady() const { return _awardsListReady; }
    const std::vector<AwardSections::Records>& SortedAchievementGroups() const { return _sortedAchievementGroups; }
    // The section views, one per section, in order.
    std::vector<AwardsSectionViewModel*> Sections() const;
    bool HasAwards() const;
    std::string AwardsCount() const;
    // The aid manager's gifts received (none without it), the count with thousands separators.
    bool HasGifts() const;
    std::string GiftCount() const;
    bool HasSeasonsTournamentRewards() const { return _hasSeasonsTournamentRewards; }
    // Rewards to claim, or a daily tournament to enter.
    bool ShowTournamentView() const;
    // The unclaimed tournament, customer-service, special-event and fast-play
    // rewards, in the inbox's order (each a RewardInboxEntryModel record).
    std::vector<Engine::Value> SeasonsTournamentRewards() const;
    // The daily tournaments enterable now, in list order (each a ClientTournamentDto record).
    std::vector<Engine::Value> Tournaments() const;
    // The towers the player has played, in the manager's order (each a TowerInfoModel record).
    std::vector<Engine::Value> SeasonsDMSTowers() const;
    int Level() const;
    bool ShouldShowScratchers() const { return _shouldShowScratchers; }
    Engine::Color XpTextColor() const { return _xpTextColor; }
    Engine::Value LevelImage() const;
    Engine::Color BadgeTitleColor() const;

    void OpenAwardsMenu();
    void OpenDiceMenu(bool checkFtue);
    void NavigateToVanityDice();
    void CheckDiceFTUE();
    void OpenFramesMenu();
    void OpenRewardsMenu();
    // The rewards page's lobbies: the tournament lobby opened from an award, the towers' lobby.
    void OpenSeasonsTournamentLobby();
    void OpenSeasonsDMSLobby();
    void NextMenu();
    void PrevMenu();
    void ForceUpdate();
    // Starts the section rebuild (one at a time) on the application's host.
    void UpdateAwards();

    // What a deep link of this host and path asks of the menu; false for
    // links of other screens.
    bool HandleDeepLink(const std::string& host, const std::string& path);

    void OnLoaded();
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;
    void HandleSegueComplete() override;

    // The objects of the four states, in state order (set on the template):
    // the shown state's object is the one active.
    std::vector<Engine::Ref<Engine::GameObject>> _stateViews;

protected:
    void OnCreated() override;
    // Takes the XP colour from the palette ("BVThemeColorXpQuantity", opaque black without it).
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    static Engine::Routine RebuildSections(Engine::Ref<AwardsMenuViewModel> self);
    // Once the scratchers' remote switch has a value, shows the scratchers' part when it is on.
    static Engine::Routine CheckToShowScratchers(Engine::Ref<AwardsMenuViewModel> self);
    void ApplySections(std::vector<AwardSections::Records> sections);
    bool IsCurrent() const;
    void PushSelf();

    AwardMenuState _menuState = AwardMenuState::Varo;
    bool _hasSeasonsTournamentRewards = false;
    bool _awardsListReady = false;
    std::vector<AwardSections::Records> _sortedAchievementGroups;
    std::vector<Engine::Ref<AwardsSectionViewModel>> _sections;
    Engine::Color _xpTextColor = Engine::Color::Black();
    bool _isUpdatingAwards = false;
    bool _shouldShowScratchers = false;
    // Held while the menu lives, so a destroyed menu hears nothing. [dc:awards-menu-subscriptions]
    Engine::Subscription _awardsChanges;
    Engine::Subscription _rewardChanges;
    Engine::Subscription _aidChanges;
    void ListenToAid();
    Engine::Subscription _tournamentChanges;
    Engine::Subscription _towerChanges;
    Engine::Subscription _deepLinks;
};

// The scene part that holds the awards screen: its header, the four states
// (the collections are added by the vanity feature's builder) and the
// awards list with its daily goals.
constexpr const char* AwardsMenuSceneName = "AwardsMenu";

}  // namespace Zidavo::Client
