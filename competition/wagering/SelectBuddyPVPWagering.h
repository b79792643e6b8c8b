#pragma once
// The wagering opponent picker: the buddies the server offers for the
// selected tier (GET "pvp-wagering/buddies/{tier}" through the buddy
// selection manager), filtered by the search term and sorted so that the best
// candidates come first, one row each; a row's button challenges that buddy,
// the screen's "feeling lucky" button a random opponent. The choice goes to
// the wagering manager, which shows the game-start dialog.
//
//   picker.OnSelectOpponentOpen();          // the tier card's button
//   picker.SetSearchTerm("an");             // rows rebuilt once the list is in
//   rows[0]->SelectBuddy();                 // the dialog for that buddy
//
// A failed request clears the loading state and says so ("LoadFailed",
// "LoadFailedText"); "RetryLoad" asks again. [dc:wagering-picker-load-failure]
//
// Stored in `Views` as "SelectBuddyPVPWageringView". Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "social/buddies/SelectBuddyViewModel.h"

namespace Engine::UI {
class ScrollRect;
class Sprite;
}

namespace Zidavo::Client {

// One row of the wagering picker.
struct SelectBuddyCellPVPWageringModel {
    std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy> buddy;
};

// The rows of the list: the buddies who unlocked the tier whose display name
// holds the term (any case; every one for an empty term), in a stable sort
// on the seven keys (accepting wagers, affording `cost` BonusRoll, wagering
// games played, the last wagering game, the last game together, social
// friends, the last game), each descending; ties keep the server's order.
std::vector<SelectBuddyCellPVPWageringModel> WageringPickerRows(
    const std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy>>& buddies, std::string_view searchTerm,
    int32_t cost);

class SelectBuddyPVPWageringViewModel : public SelectBuddyViewModel {
    ENGINE_CLASS(SelectBuddyPVPWageringViewModel, SelectBuddyViewModel)
public:
    static constexpr const char* ViewName = "SelectBuddyPVPWageringView";

    static void Describe(Engine::ClassBuilder<SelectBuddyPVPWageringViewModel>& c);
    static SelectBuddyPVPWageringViewModel* Find();

    const std::vector<SelectBuddyCellPVPWageringModel>& SelectBuddyCellChallengeData() const { return _cells; }
    bool IsLoading() const { return _isLoading; }
    bool HasNoResults() const { return _hasNoResults; }
    bool IsSearchingAndNoResults() const { return _hasNoResults && HasEnteredSearchTerm(); }
    bool LoadFailed() const { return _loadFailed; }
    std::string LoadFailedText() const;
    bool CanUpdateList() const { return _canUpdateList; }
    Engine::Value TierTitle() const;

    // The tier card's road: opens the picker once the selection manager is there.
    void OnSelectOpponentOpen();
    void ShowSelectBuddyView();
    void OnLoadUsersCompleted();
    void UpdateList();
    void UpdateList(const std::optional<std::string>& filter) override;
    void SetSearchTerm(const std::string& term) override;
    void SelectRandomBuddy();
    void RetryLoad();
    void OnDone();
    void NavigateBack() override;
    void OnLoaded() override;

    void HandleSegueComplete() override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;

    // Set with the screen's layout: the list, brought to its top at each opening.
    Engine::Ref<Engine::UI::ScrollRect> _verticalScroller;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void RequestBuddies();
    void SetIsLoading(bool loading);
    void SetHasNoResults(bool none);
    void SetLoadFailed(bool failed);
    void OnLoadUsersFailed(const std::string& tierKey);

    std::vector<SelectBuddyCellPVPWageringModel> _cells;
    bool _canUpdateList = false;
    bool _isLoading = false;
    bool _hasNoResults = false;
    bool _loadFailed = false;
    bool _opening = false;
};

class SelectBuddyPVPWageringCellViewModel : public SelectBuddyCellViewModel {
    ENGINE_CLASS(SelectBuddyPVPWageringCellViewModel, SelectBuddyCellViewModel)
public:
    using Summaries = std::function<std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>()>;

    static void Describe(Engine::ClassBuilder<SelectBuddyPVPWageringCellViewModel>& c);
    // Where the rows read the games list for pending challenges (the games
    // manager's summaries by default; none restores it).
    static void SetSummariesSource(Summaries source);

    // The name as the row's rich text shows it ('<' escaped).
    std::string BuddyName() const;
    const std::string& GamesPlayed() const { return _gamesPlayed; }
    bool IsChallengePending() const { return _isChallengePending; }
    bool IsOpponentDisabled() const { return _isOpponentDisabled; }
    bool IsButtonHidden() const { return _isChallengePending || _isOpponentDisabled; }
    std::string SelectOpponentSubText() const;
    const std::optional<SelectBuddyCellPVPWageringModel>& Row() const { return _data; }

    void SetData(const Engine::Value& data) override;
    void RefreshData();
    void SelectBuddy() override;
    void SelectRandomBuddy();
    void UpdateBuddyPicture() override;
    void UpdateBuddyVanityFrame() override;
    void UpdateBuddyVanityDice() override;

protected:
    void OnTeardown() override;

private:
    void UpdateGamesPlayed();
    void UpdateButtonState();
    // Gives the downloaded picture the row holds back to the texture manager.
    void ReleaseDownloadedPicture();

    std::optional<SelectBuddyCellPVPWageringModel> _data;
    std::shared_ptr<Engine::UI::Sprite> _downloadedPicture;
    uint64_t _pictureRequest = 0;  // the picture asked for last; earlier answers are stale
    std::string _gamesPlayed;
    bool _isChallengePending = false;
    bool _isOpponentDisabled = false;
};

void RegisterSelectBuddyPVPWageringTypes();

}  // namespace Zidavo::Client
