#pragma once
// The swipe deck of the new-game screen: the promoted suggestions of the
// suggested users manager as a pile of cards (a `FadeStack` bound to
// "PromotedUsers"), one opponent per card. Dragging the front card right of
// the play button plays that opponent (a game is created and opened), left of
// the pass button passes them, anywhere else floats the card back; the two
// buttons do the same. Beside the deck the screen publishes the front
// opponent's name with presence, average score, two traits, online or last
// seen, nearby and first-time rivalry state. When the deck runs out it is
// built again from the start of the promoted suggestions; under three cards
// left it asks for new suggestions; an empty deck counts down to the server's
// next refresh and asks then. A friend without an account is invited through
// the social network, and the game against them is a phantom game.
//
//   SuggestedUsersViewModel& deck = AddSuggestedUsersDeck(world, createGameScreen.GetGameObject());
//   deck.PlayCurrent();   // as the play button
//
// Main thread. Replies that come after the screen is gone are dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/PointerEvents.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "records/social/SuggestedUserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/scrolling/FadeStack.h"

namespace Engine {
class World;
namespace UI {
class Animator;
}
}  // namespace Engine

namespace Zidavo::Client {

class SuggestedUsersManager;

// One card of the deck; its data is a `SuggestedUser`.
class SuggestedUserViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SuggestedUserViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    // How long the card's fade-out runs before it has left.
    static constexpr float FadeOutSeconds = 0.25f;

    // A card finished leaving: played (true) or passed.
    struct PassFadeOutAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {
        bool IsPlay = false;
    };

    static void Describe(Engine::ClassBuilder<SuggestedUserViewModel>& c);

    const User& SuggestedUser() const { return _suggestedUser; }
    std::string Name() const;
    int Level() const { return _opponentLevel; }
    const Engine::Value& ProfilePicture() const { return _profilePicture; }
    const Engine::Value& UserVanityFrame() const { return _userVanityFrame; }
    bool WasPlay() const { return _wasPlay; }
    bool PlayedAnimation() const { return _playedAnimation; }

    void SetData(const Engine::Value& data) override;
    void PlayFadeOutAnimation(bool isPlay);
    void HandleParentSegueComplete();
    void OnPassFadeAnimationComplete();

    Engine::Ref<Engine::UI::Animator> _fadeOutAnimator;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    void LoadPicture(bool withFrame);
    void LoadVanityFrame();
    // A downloaded picture it replaces goes back to the texture manager.
    void SetProfilePicture(Engine::Value picture, bool downloaded);
    void Leave(bool isPlay);

    User _suggestedUser;
    Engine::Value _profilePicture;
    bool _profilePictureDownloaded = false;
    Engine::Value _userVanityFrame;
    bool _loadImagePending = false;
    int _opponentLevel = 0;
    bool _wasPlay = false;
    bool _playedAnimation = false;
    bool _hasExited = false;
    int64_t _entryFrameCount = -1;
    int _pictureRequest = 0;
};

// The play-or-pass marker of a card: shows the play or the pass art by the
// button the dragged card is nearest to. It takes the two buttons from the
// screen among its parents (the recommended games' marker from its module).
class PlayerAvatarPlayPassIcon : public Engine::Component {
    ENGINE_CLASS(PlayerAvatarPlayPassIcon, Engine::Component)
public:
    Engine::Value PlayBackgroundSprite, PassBackgroundSprite, PlayIconSprite, PassIconSprite;
    Engine::Ref<Engine::GameObject> PlayTarget, PassTarget;
    // What the marker shows.
    Engine::Value BackgroundShown, IconShown;

    void OnClosestTargetDidChange(Engine::GameObject* target);

protected:
    void OnFirstFrame() override;
    // Sets PlayTarget and PassTarget from the screen among the parents; false without one.
    virtual bool TakeTargets();

private:
    Engine::Subscription _onClosest;
};

// A card's drags told to the screen: the offset while dragged, and the end
// (after the card's `Drag` has sent "HandleSuggestedUserEndDrag" upward).
class SuggestedUserCardGestures : public Engine::Component, public Engine::UI::IDragHandler, public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(SuggestedUserCardGestures, Engine::Component)
public:
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
};

// The screen.
class SuggestedUsersViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SuggestedUsersViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    enum class ResetDragPendingState { None = 0, Pass = 1, Play = 2 };
    static constexpr int UserOnlineTimeMinutes = 10;
    static constexpr int ReloadBelowCards = 3;
    static constexpr const char* CardTemplate = "SuggestedUserCard";

    static void Describe(Engine::ClassBuilder<SuggestedUsersViewModel>& c);

    // ---- bound values ----
    std::vector<Engine::Value> PromotedUsers() const;
    bool SuggestedUsersAvailable() const;
    bool SuggestedUserTimeAvailable() const;
    std::optional<std::string> SuggestedUserTimeAvailableString() const;
    bool IsCreatingGame() const { return _isCreatingGame; }
    std::string Name() const;
    int AverageScore() const { return _averageScore; }
    bool HasTraitOne() const { return _hasTraitOne; }
    bool HasTraitTwo() const { return _hasTraitTwo; }
    bool TraitOneTapped = false;
    bool TraitTwoTapped = false;
    const std::string& TraitOneText() const { return _traitOneText; }
    const std::string& TraitTwoText() const { return _traitTwoText; }
    bool ShowFirstTimeRivalryState() const;
    int NumberOfGamesLeftForFirstTimeRivalry() const;
    std::string RivalryStateText() const;
    bool CurrentUserOnline() const;
    std::string CurrentUserLastSeenOnlineLabel() const;
    bool CurrentUserNearbyNow() const { return _currentUser && _currentUser->Nearby; }
    bool SuggestedUsersNeedReload() const { return _promotedUsersCount < ReloadBelowCards; }
    int PromotedUsersCount() const { return _promotedUsersCount; }
    const User& CurrentUser() const { return _currentUser; }
    bool CountdownRunning() const { return _updateTimerRoutine.IsRunning(); }
    FadeStack* Deck() const { return _friendsStack.Get(); }
    // The rivalry-state badge's template; none without the rivalry art.
    std::optional<std::string> RivalryStateTemplate() const;
    Engine::GameObject* PlayButton() const { return _playButton.Get(); }
    Engine::GameObject* PassButton() const { return _passButton.Get(); }
    // The manager's whole list; empty without a manager.
    std::vector<User> SuggestedUsers() const;

    // ---- commands ----
    void PlayCurrent();
    void PassCurrent();
    void OnSuggestionDrag(Engine::Vec2 offset);
    void HandleSuggestedUserEndDrag(Engine::GameObject* card);
    void Reset();
    void TapTraitOne();
    void TapTraitTwo();
    void PostPlayUpdate(SuggestedUserViewModel* card);

    // ---- settings ----
    Engine::Ref<FadeStack> _friendsStack;
    Engine::Ref<Engine::GameObject> _playButton, _passButton;
    Engine::Ref<Engine::UI::Animator> _animator;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    SuggestedUsersManager* Manager() const { return _suggestedUsersManager.Get(); }
    SuggestedUserViewModel* FrontCard() const;
    void OnSuggestedUsersReady();
    void UpdateCurrentUser();
    void RaiseFrontCardProperties();
    void LoadTrait(std::size_t index);
    void PlayOrPass(bool play);
    void PostPassPlayUpdate();
    void PlayUser(const User& user);
    void InviteFriend(const User& user);
    // The phantom game of an invited friend, on the board that shows the invite-sent popup after the first turn.
    void StartPhantomGame(const std::string& id, const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invited);
    // `invited`: the friend a phantom game was started for, if any.
    void OpenGame(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply,
                  const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invited = nullptr);
    void SetIsCreatingGame(bool value);
    void CheckTimerRoutine();
    Engine::Routine UpdateTimer();
    Engine::Routine AfterCardLeft(bool isPlay);
    Engine::Routine AfterOneFrame(void (SuggestedUsersViewModel::*then)());
    void FloatBack();

    Engine::Ref<SuggestedUsersManager> _suggestedUsersManager;
    User _currentUser;
    int _averageScore = 0;
    Engine::Value _traitOneIcon, _traitTwoIcon;
    std::string _traitOneText, _traitTwoText;
    bool _hasTraitOne = false, _hasTraitTwo = false;
    Engine::RoutineHandle _updateTimerRoutine;
    bool _isCreatingGame = false;
    int _promotedUsersCount = 0;
    std::vector<Engine::Value> _newPromotedUsers;
    bool _handedOver = false;  // a sequence was handed to the deck
    ResetDragPendingState _resetPendingState = ResetDragPendingState::None;
    int _frontRequest = 0;  // drops stats and trait replies of an earlier front card
    Engine::Subscription _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _onCardLeft;
};

// Builds the deck screen (deck, play and pass buttons, the card template)
// inside `parent`, the new-game screen's object.
SuggestedUsersViewModel& AddSuggestedUsersDeck(Engine::World& world, Engine::GameObject& parent);
void RegisterSuggestedUsersDeckTypes();

}  // namespace Zidavo::Client
