#pragma once
// The two cells that put one suggested opponent in front of the player with
// a button that starts a game at once: the suggested match cell shows the
// suggested users manager's suggestions one after the other and creates an
// ordinary game; the match-of-the-day cell shows the match of the day while
// it is offered, with the reward for playing, and starts the match-of-the-day
// game (after which the match of the day rests for a day). Each comes in
// while it has an opponent and goes out when it has none. AddSuggestedMatchCells
// places both among the main menu's feature cells ("SuggestedMatch",
// "MatchOfTheDay").
//
// Texts shown (names are other players' and escaped): "UserDisplayName" (the
// presence mark, then the name), "RewardText" ("Earn 2 <sprite>").
#include <memory>
#include <string>

#include "engine/Subscription.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/user/UserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class MainMenuViewModel;
class SuggestedUsersManager;

// The presence mark put before a suggested user's name: the sprite tag of
// their status when the feature "presence" is on, they have a presence and the
// player's own presence setting is on; else empty text.
std::string SuggestedUserPresenceString(const Duvevoze::Zidavo::Common::SuggestedUser& user);
// The same for a user record, without the test of the player's setting.
std::string UserInfoPresenceString(const Duvevoze::Common::UserInfo& user);

// The opponent's picture and frame of a cell: the defaults first, then the
// downloaded picture (PictureMedium) and the frame they wear; a result asked
// for an earlier opponent is dropped.
struct SuggestedCellPictures {
    Engine::Value ProfilePicture, VanityFrame, TraitOne, TraitTwo;
    int Request = 0;
};

class SuggestedMatchViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SuggestedMatchViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    static constexpr const char* FeatureName = "SuggestedMatch";
    static void Describe(Engine::ClassBuilder<SuggestedMatchViewModel>& c);

    const User& SuggestedMatch() const { return _suggestedMatch; }
    void SetSuggestedMatch(User user);
    std::string UserDisplayName() const;
    int Level() const { return _suggestedMatch ? _suggestedMatch->StarLevel : 1; }
    std::string RewardText() const;
    // Creates a game against the opponent shown; ignored while a creation runs.
    void StartSuggestedMatch();
    bool IsCreating() const { return _isCreating; }
    const SuggestedCellPictures& Pictures() const { return _pictures; }

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    SuggestedUsersManager* Manager() const;
    void LoadPictures();

    User _suggestedMatch;
    bool _isCreating = false;
    bool _isLoadImagesPending = false;
    SuggestedCellPictures _pictures;
    Engine::Ref<SuggestedUsersManager> _manager;
    Engine::Subscription _onManager;
};

class MatchOfDayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MatchOfDayViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    static constexpr const char* FeatureName = "MatchOfTheDay";
    static void Describe(Engine::ClassBuilder<MatchOfDayViewModel>& c);

    const User& MatchOfTheDayUser() const { return _matchOfTheDayUser; }
    void SetMatchOfTheDayUser(User user);
    std::string UserDisplayName() const;
    std::string RewardText() const;
    bool IsLoading() const { return _isLoading; }
    // Starts the match-of-the-day game; ignored while one starts.
    void StartMatchOfTheDayGame();
    const SuggestedCellPictures& Pictures() const { return _pictures; }
    bool HasTrait() const { return !_pictures.TraitOne.IsNull(); }
    bool HasSecondTrait() const { return !_pictures.TraitTwo.IsNull(); }

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    void SetIsLoading(bool value);
    SuggestedUsersManager* Manager() const;
    void LoadPictures();

    User _matchOfTheDayUser;
    bool _isLoading = false;
    bool _isLoadImagePending = false;
    SuggestedCellPictures _pictures;
    Engine::Ref<SuggestedUsersManager> _manager;
    Engine::Subscription _onManager;
};

// Adds both cells to the main menu's feature cells.
void AddSuggestedMatchCells(Engine::World& world, MainMenuViewModel& menu);
void RegisterSuggestedMatchCellTypes();

}  // namespace Zidavo::Client
