#pragma once
// The new-game menu: a random opponent, the social network's friends, the
// rematch list, a search by user name, a ranked duel, a local pass-and-play
// game, the promoted-buddies switch and the social cell's rotating subtitle.
//
// Beside it the user-name search screen (`SearchBuddyUsernameViewModel`) and
// a small confirmation dialog (`PvpConfirmationViewModel`). Each screen joins
// the service registry under its own type when its scene announces it has
// loaded (`OnLoaded`), which is how the others and the lobby find it.
#include <functional>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/game/GameReplies.h"
#include "records/social/FriendRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

// The text with every "{0}" replaced by the value (the older positional form).
std::string FillFirstPlaceholder(std::string text, const std::string& value);

// The "/challenge/open" link of host "game" (the path in any case).
bool IsChallengeOpenLink(const DeepLinkRequestedEvent& link);

class CreateGameViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CreateGameViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<CreateGameViewModel>& c);
    static constexpr double SubtitleSeconds = 4.0;

    bool IsSearching() const { return _isSearching; }
    void SetIsSearching(bool value);
    // The game just created, until a board takes it.
    const std::shared_ptr<Game>& CreatedGame() const { return _createdGame; }
    bool CanNavigate = false;

    // ---- bound values ----
    bool PromotedBuddiesActivated() const;
    std::string FacebookCellSubtitle() const;
    void SetFacebookCellSubtitle(std::string text);
    bool HasActiveSeason() const;
    bool HasFreeRanked() const;
    Engine::Value RankedCost() const;  // text, or null
    std::string FreeDiceDuelText() const;
    Engine::Value RankedPrize() const;  // text, or null

    // ---- commands ----
    void PlayWithNewBuddy();
    void PlayWithFacebookFriend();
    void PlayRematch();
    void PlayUsernameSearch();
    void PlayDiceDuel();
    void PlayLocal();
    void ActivatePromotedBuddies();

    void OnLoaded();
    void HandleSegueComplete() override;

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    bool FindaBuddyFinished() const;
    void OpenRematch(bool facebookOnly);
    void OnRandomGameReply(const std::shared_ptr<IndeterminateOperationPopup>& popup,
                           const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
    Engine::Routine RotateSubtitle();

    bool _isSearching = false;
    std::shared_ptr<Game> _createdGame;
    std::string _facebookCellSubtitle;
    Engine::RoutineHandle _facebookCellSubtitleRoutine;
    bool _registered = false;
    Engine::Subscription _onRanked;
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
    Duvevoze::Client::Services::DomainEventSubscription _onPreference;
};

class SearchBuddyUsernameViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SearchBuddyUsernameViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SearchBuddyUsernameViewModel>& c);

    const std::string& UsernameToSearchFor() const { return _usernameToSearchFor; }
    void SetUsernameToSearchFor(std::string name);
    bool HasUsernameToSearchFor() const { return !_usernameToSearchFor.empty(); }
    bool IsSearching() const { return _isSearching; }
    void SetIsSearching(bool value);
    const std::shared_ptr<Game>& CreatedGame() const { return _createdGame; }
    bool CanNavigate = false;

    // Starts the search when a name is entered and no search is under way.
    void SearchForBuddy();
    // Starts the search, ignored while one is under way (a second tap would
    // create a second game on the server).
    void CreateGame();
    void NavigateBack();

    void OnLoaded();
    void OnWillTransitionOut() override;

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void OnReply(const IGamesManager::ErrorPtr& error, const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);

    std::string _usernameToSearchFor;
    bool _isSearching = false;
    std::shared_ptr<Game> _createdGame;
    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onAlert;
};

class PvpConfirmationViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PvpConfirmationViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PvpConfirmationViewModel>& c);

    std::string Username;
    std::function<void()> OnOkCallback;
    std::string ChallengeText() const;

    // Shows the registered dialog (whichever instance it is called on); none registered: nothing.
    void Show(const std::string& username, std::function<void()> onOk);
    void OnOk();
    void OnCancel();
    void OnLoaded();

protected:
    void OnTeardown() override;

private:
    bool _registered = false;
};

// Opens a created game on the board in use. True when a board took it.
// `invited`: the friend a phantom game was started for, whom the board names
// in the invite-sent popup after the player's first turn (none for any other
// game, which also ends an earlier game's wait).
bool OpenCreatedGame(const std::shared_ptr<Game>& game, const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply,
                     const Ptr<Duvevoze::Common::InvitableFriendDto>& invited = nullptr);

void RegisterCreateGameTypes();

}  // namespace Zidavo::Client
