#pragma once
// GiftDuplicateManager: a player who holds a duplicate vanity dice may give it
// away in a gifting game. The manager keeps the dice to give and the chosen
// buddy, asks the server to create the game (against the buddy, or against an
// opponent the server picks: "feeling lucky") and opens its board; it opens
// the request popup when the recipient taps the gifting-game push, and it
// takes the server's offer of a gifting game.
//
//   auto& gift = CommonServiceFactory::GetService<GiftDuplicateManager>();
//   gift.SetSelectedFriendId(44);
//   gift.StartGiftGame(/*feelingLuckyGame=*/false);
//
// Announces "DuplicateItemCommodityKey", "SelectedFriendId",
// "SelectedFriendProfilePicture", "PlayerProfilePicture",
// "PlayerVanityFramePicture", "OpponentProfilePicture" and
// "OpponentVanityFrame". Creation, download and push failures raise
// the open-game alert; nothing is retried and the held dice and buddy stay.
//
// A registered singleton behind the feature "RecurringChallenges", alive for
// the whole process. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "games/ports/GiftingPorts.h"
#include "records/envelope/Error.h"
#include "records/game/GameReplies.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Zidavo::Common::GiftingGame {
struct GiftingGameAvailableEvent;
}

namespace Zidavo::Client {

class GiftDuplicateManager : public PropertyNotifyingComponent,
                             public IGiftDuplicateItem,
                             public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(GiftDuplicateManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using GameSummary = std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>;
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;

    static constexpr const char* FeatureName = "RecurringChallenges";
    // The dice the developer commands give.
    static constexpr const char* TestDuplicateItem = "Rainbow.VanityDice";

    static void Describe(Engine::ClassBuilder<GiftDuplicateManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the services are up and the player may play (the start-up's
    // wait; the accounts' check by default; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);
    // The games list's summaries (the games manager's by default; none restores it).
    static void SetSummariesSource(std::function<std::vector<GameSummary>()> source);
    // Shows the gift-duplicate panel (none: nothing to show yet).
    static void SetPanelOpener(std::function<void()> open);
    // Shows the recipient's request popup for a gifting game opened from its push
    // (none: nothing to show yet).
    static void SetRequestPopupOpener(std::function<void(const GameSummary&)> open);
    static bool HasPanelOpener();
    static bool HasRequestPopupOpener();

    static bool IsFeatureOn();
    // Opens a downloaded game as the gifting roads do: through the games
    // manager on the new board, pushed on the legacy PvP board otherwise.
    static void OpenDownloadedGame(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response);

    const std::optional<std::string>& DuplicateItemCommodityKey() const override { return _duplicateItemCommodityKey; }
    void SetDuplicateItemCommodityKey(std::optional<std::string> key);
    int32_t SelectedFriendId() const { return _selectedFriendId; }
    void SetSelectedFriendId(int32_t id);

    // Creates a gifting game with the chosen buddy and the held dice.
    void StartGiftGame(bool feelingLuckyGame);
    // Creates a gifting game: against `opponentIdValue` (-1 included), or against
    // an opponent the server picks when feeling lucky. Nothing with the feature off.
    void StartGiftGame(int32_t opponentIdValue, const std::optional<std::string>& commodityKey, bool feelingLuckyGame);
    // The server's offer: keeps the dice and shows the panel (feature on).
    void HandlerGiftingGameAvailableEvent(const Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent& evt);
    // The download of the game named by a gifting-game push.
    void HandlerNewGiftingGameForRecipient(const ErrorPtr& error,
                                           const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response);
    // With no buddy chosen the buddy's picture is the default one (of no
    // user); announced in every case. The chosen buddy's frame is not kept
    // here: the panel takes it from the picker that chose the buddy, and
    // nothing would fill a copy on this manager. [dc:gift-buddy-frame-on-picker]
    void LoadSelectedFriendPicture();
    const Engine::Value& SelectedFriendProfilePicture() const { return _selectedFriendProfilePicture; }
    // The signed-in user's name as written; empty when nobody is signed in.
    std::string PlayerDisplayName() const;
    // The device player's picture: the default one for the player's id at
    // once, then the downloaded one when the player has one. Nothing before
    // the manager has started.
    void LoadPlayerProfilePicture();
    // The device player's equipped frame: the default frame for the default
    // key; another key loads its frame (the default until it comes), an
    // unchanged one keeps the loaded frame. Announced in every case.
    void LoadPlayerVanityFramePicture();
    // The last opponent met (the player-info manager's): its picture, the
    // default one for its id (-1 without an opponent) until that is loaded,
    // and its frame, the default frame until loaded.
    Engine::Value OpponentProfilePicture() const;
    Engine::Value OpponentVanityFrame() const;
    const Engine::Value& PlayerProfilePicture() const { return _playerProfilePicture; }
    const Engine::Value& PlayerVanityFramePicture() const { return _playerVanityFramePicture; }

    void LoadGiftDuplicatePanel(const std::string& commodityKey);
    void TestSetDuplicateItem();
    // Shows the mystery-dice sequence (its reveal, then the gift-complete screen of no game).
    void LoadMisteryDice();
    void TriggerGiftingGameAvailableEvent(const std::string& commodityKey);
    void GetGames();
    // Development aids: the server plays a game out before its first turn,
    // the player's total within [minScore, maxScore] and the opponent's within
    // theirs; the reply's game (or the failure) is logged. `AutoplayGG` does it
    // for a gifting game (by default the one this manager created last) with
    // `GiftingAutoplayMinScore`..`GiftingAutoplayMaxScore` for both players.
    void AutoplayPvp(const std::string& gameId, int32_t minScore, int32_t maxScore, int32_t opponentMinScore,
                     int32_t opponentMaxScore);
    void AutoplayGG(std::optional<std::string> gameId);
    const std::optional<std::string>& LastGiftingGameId() const { return _lastGiftingGameId; }
    static constexpr int32_t GiftingAutoplayMinScore = 100;
    static constexpr int32_t GiftingAutoplayMaxScore = 250;

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    // The last opponent's frame and picture, loaded when the player-info manager announces a new one.
    void LoadOpponentPictures();
    void OpenCreatedGame(const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& created);

    std::optional<std::string> _duplicateItemCommodityKey;
    int32_t _selectedFriendId = -1;
    // The gifting game created last, which "AutoplayGG" plays out by default.
    std::optional<std::string> _lastGiftingGameId;
    bool _commandsRegistered = false;
    bool _started = false;
    Engine::Value _playerProfilePicture;
    Engine::Value _playerVanityFramePicture;
    Engine::Value _selectedFriendProfilePicture;
    std::string _loadedPlayerFrameKey;
    Engine::Value _opponentProfilePicture;
    Engine::Value _opponentVanityFrame;
    std::string _loadedOpponentFrameKey;
    Engine::Subscription _onPlayers;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

// The gifting classes created by name (the registered singletons).
void RegisterGiftingTypes();

}  // namespace Zidavo::Client
