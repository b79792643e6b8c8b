#pragma once
// The lobby's recommended games module: a second deck (a `FadeStack` bound to
// "RecommendedGames") over the promoted suggestions of the suggested users
// manager, one recommended game per card. Play creates a game at once,
// dismiss drops the card, later queues it: the queue is kept in
// "QueuedRecommendedGames-v1.dat" and dealt once the promoted suggestions
// have all been seen; the position in them survives restarts as the
// preference "RecommendedGamesIndex". When both are used up the module asks
// the manager for new suggestions. The queue and the index are one account's:
// forgotten at sign-out.
//
//   RecommendedGamesModuleViewModel& module = AddRecommendedGamesModule(world, menu.GetGameObject());
//   module.PlayCurrent();   // as a card's play button
//
// Main thread; replies after the module is gone are dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "records/social/SuggestedUserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "content/textures/TextureManager.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "ui/widgets/scrolling/FadeStack.h"

namespace Engine {
class World;
namespace UI {
class Animator;
}
}  // namespace Engine

namespace Zidavo::Client {

class SuggestedUsersManager;

enum class RecommendedGameAction : int32_t { Play = 1, Dismiss = 2, Defer = 3 };
enum class RecommendedGamesCardType : int32_t { Unknown = 0, MatchOfTheDay = 1, FacebookFriends = 2, PhantomGames = 3, Buddies = 4, SmartMatch = 5 };

class RecommendedGamesCardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RecommendedGamesCardViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    static constexpr float SwipeSeconds = 0.25f;

    struct PassFadeOutAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {
        RecommendedGameAction Action = RecommendedGameAction::Play;
    };

    static void Describe(Engine::ClassBuilder<RecommendedGamesCardViewModel>& c);

    const User& SuggestedUser() const { return _suggestedUser; }
    RecommendedGamesCardType CardType() const;
    std::string CardTitle() const;
    std::string TopContentText() const;
    std::string FullContentText() const;
    std::string BottomContentText() const;
    // The suggestion's average score; empty (and the score hidden) without one.
    std::string AvgScoreValue() const;
    // No figure is known: always empty, and hidden.
    std::string WinRateValue() const { return ""; }
    bool TopContentTextActive() const { return Flags().top; }
    bool FullContextTextActive() const { return Flags().full; }
    bool BottomContentTextActive() const { return Flags().bottom; }
    bool VanityDiceActive() const { return Flags().dice; }
    bool ScoreActive() const;
    // Sets the five flags at once; a card with a user sets them again from its
    // kind at the next read, a card without one keeps them.
    void ActivateBindings(bool fullText, bool topText, bool bottomText, bool vanityDice, bool avgScore);
    int Level() const { return _opponentLevel; }
    const Engine::Value& ProfilePicture() const { return _profilePicture; }
    const Engine::Value& UserVanityFrame() const { return _userVanityFrame; }
    const Engine::Value& UserVanityDice() const { return _userVanityDice; }
    // The name of the user's die (the classic one when none is equipped);
    // empty while no die is known.
    std::string VanityDiceName() const;

    void SetData(const Engine::Value& data) override;
    void PlayFadeOutAnimation(RecommendedGameAction action);
    void OnPassFadeAnimationComplete();
    void ClickPlay();
    void ClickLater();
    void Cancel();

    Engine::Ref<Engine::UI::Animator> _recommendedGamesCardAnimator;

protected:
    void OnTeardown() override;

private:
    struct Visibility {
        bool bottom = false, dice = false, score = false, full = false, top = false;
    };
    const Visibility& Flags() const;
    std::string Name() const;
    void LoadPictures();
    void LoadVanityFrame();
    void LoadVanityDice();
    void SetUserVanityDice(Engine::Value die, TextureManager::Sprite downloaded);

    User _suggestedUser;
    mutable Visibility _flags;  // as the card's kind last set them
    RecommendedGameAction _action = RecommendedGameAction::Play;
    bool _leaving = false;
    int _opponentLevel = 0;
    Engine::Value _profilePicture;
    Engine::Value _userVanityFrame, _userVanityDice;
    TextureManager::Sprite _downloadedDie;
    int _request = 0;
    Engine::Subscription _onVanity;
};

// The play-or-later marker of a recommended games card: the module's play
// and later targets.
class RecommendedGamesCardIcon : public PlayerAvatarPlayPassIcon {
    ENGINE_CLASS(RecommendedGamesCardIcon, PlayerAvatarPlayPassIcon)

protected:
    bool TakeTargets() override;
};

// A card's drags told to the module: the offset while dragged fades the next
// card in; letting go floats the card back (a drag alone decides nothing).
class RecommendedGamesCardGestures : public Engine::Component, public Engine::UI::IDragHandler, public Engine::UI::IEndDragHandler {
    ENGINE_CLASS(RecommendedGamesCardGestures, Engine::Component)
public:
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
};

class RecommendedGamesModuleViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RecommendedGamesModuleViewModel, KivoGUI::ViewModel)
public:
    using User = std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>;
    static constexpr const char* IndexPrefsKey = "RecommendedGamesIndex";
    static constexpr const char* QueueFileName = "QueuedRecommendedGames-v1.dat";
    static constexpr const char* CardTemplate = "RecommendedGamesCard";

    static void Describe(Engine::ClassBuilder<RecommendedGamesModuleViewModel>& c);

    std::vector<Engine::Value> RecommendedGames() const { return _currentRecommendedGames; }
    bool SuggestedUsersAvailable() const;
    bool IsCreatingGame() const { return _isCreatingGame; }
    bool NoMoreLabelActive() const { return ApplicableSuggestedUsers().empty() && _queuedGames.empty(); }
    bool SuggestedUsersNeedReload() const { return _recommendedGamesCount <= 0; }
    std::vector<User> ApplicableSuggestedUsers() const;
    const std::vector<User>& QueuedGames() const { return _queuedGames; }
    int RecommendedGamesCount() const { return _recommendedGamesCount; }
    RecommendedGamesCardViewModel* FrontCard() const;
    FadeStack* Deck() const { return _recommendedGamesStack.Get(); }

    void ReceivedClickPlay();
    void ReceivedClickDefer();
    void DismissCurrent();
    void PlayCurrent();
    void DeferCurrent();
    void OnRecommendedDrag(Engine::Vec2 offset);
    void Reset();
    void PostPlayUpdate(RecommendedGamesCardViewModel* card);

    Engine::Ref<FadeStack> _recommendedGamesStack;
    Engine::Ref<Engine::UI::Animator> _animator;
    Engine::Ref<Engine::GameObject> _playButtonTransform, _passButtonTransform;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    SuggestedUsersManager* Manager() const { return _suggestedUsersManager.Get(); }
    int Index() const;
    void SetIndex(int index);
    void LoadQueue();
    void OnRecommendedGamesReady();
    void MoveCurrentWithFadeOutAnimation(RecommendedGameAction action);
    Engine::Routine AfterCardLeft(RecommendedGameAction action);
    Engine::Routine FloatBack();
    void PostPassPlayUpdate();
    // New suggestions from the server, asked for once until a list brings some.
    void AskForSuggestions();
    void PlayUser(RecommendedGamesCardViewModel* card);
    void Forget();

    Engine::Ref<SuggestedUsersManager> _suggestedUsersManager;
    std::vector<Engine::Value> _currentRecommendedGames;
    int _recommendedGamesCount = 0;
    bool _isCreatingGame = false;
    bool _askedForSuggestions = false;
    std::vector<User> _queuedGames;
    Engine::Subscription _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _onCardLeft;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// Builds the module (deck, play and later targets, the card template) inside `parent`.
RecommendedGamesModuleViewModel& AddRecommendedGamesModule(Engine::World& world, Engine::GameObject& parent);
void RegisterRecommendedGamesTypes();

}  // namespace Zidavo::Client
