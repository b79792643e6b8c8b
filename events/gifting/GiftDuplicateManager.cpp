/*
 * Runs the sending side of a gifting game and the recipient's first notice of one. A server offer
 * stores the dice's key and opens the panel; starting a game then posts a create request,
 * downloads the game it made and puts it on the board. A push message takes the other path: once
 * the player is ready, its game is downloaded, matched to a summary and handed to the popup. The
 * request queue, readiness test, summaries and openers live in function statics, so they can be
 * replaced without an instance. Pictures show a default first and are swapped when the loaded
 * sprite arrives.
 */
#include "events/gifting/GiftDuplicateManager.h"

#include <stdexcept>

#include "accounts/PlayerReadiness.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/FeatureGate.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/BuildPolicy.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "events/gifting/GiftCompleteScreens.h"
#include "events/gifting/RecurringChallengeGiftCompleteManager.h"
#include "events/lobby/EventManagerSupport.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "games/players/PlayerInfoManager.h"
#include "games/store/GamesManager.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameSideRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/RequestRoad.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "vanity/EquippedVanityItemsExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::PushMessageType;
using Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// A function static is built on first use, so SetRequestQueue works before a manager exists, and
// the queue it sets outlasts any one manager.
Duvevoze::Client::Services::RequestRoad& GiftDuplicateRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// Starts with ServicesUpAndPlayerReady as its test. SetReadyToPlayTest swaps the test, and StartUp
// waits on it before it listens for push messages.
ReadyCheck& GiftDuplicateReady() {
    static ReadyCheck check(ServicesUpAndPlayerReady);
    return check;
}

// Empty until SetSummariesSource fills it; while empty, GiftDuplicateSummaries asks the
// GamesManager service instead.
std::function<std::vector<GiftDuplicateManager::GameSummary>()>& GiftDuplicateSummariesPort() {
    static std::function<std::vector<GiftDuplicateManager::GameSummary>()> source;
    return source;
}

// Empty until SetPanelOpener is called. This code only asks for the panel through here and never
// builds it; without an opener the request ends as a log line.
std::function<void()>& GiftDuplicatePanelPort() {
    static std::function<void()> open;
    return open;
}

// Takes the summary of the game the recipient is invited to. HandlerNewGiftingGameForRecipient
// calls it at most once per downloaded game.
std::function<void(const GiftDuplicateManager::GameSummary&)>& GiftDuplicatePopupPort() {
    static std::function<void(const GiftDuplicateManager::GameSummary&)> open;
    return open;
}

// The requests built here with the network factory leave through this one function, so a queue
// given to SetRequestQueue receives them. Game downloads don't: they go through IGamesManager.
void GiftDuplicateQueue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    GiftDuplicateRoad().Send(std::move(request));
}

void GiftDuplicateLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("GiftDuplicateManager")->Log(level, line);
}

// The key's text; the key itself when the strings hold none (these keys have no English default).
std::string GiftDuplicateLocalizedText(const char* key) {
    const std::string* text = Modules::Localization::LocalizationManager::GetString(key);
    return text ? *text : std::string(key);
}

// Shared by the sender's and the recipient's paths: a create request that fails, a download that
// fails, and a downloaded game that has no summary end in the same alert.
void GiftDuplicateRaiseOpenGameError() {
    KivoGUI::RaiseAlert(GiftDuplicateLocalizedText("OpenGameErrorTitle"), GiftDuplicateLocalizedText("OpenGameErrorMessage"));
}

// A source that was set wins over the service, even when it returns an empty list. With neither
// present the list is empty, which the recipient's handler treats as a game not found.
std::vector<GiftDuplicateManager::GameSummary> GiftDuplicateSummaries() {
    if (GiftDuplicateSummariesPort()) return GiftDuplicateSummariesPort()();
    if (auto* games = FindService<GamesManager>()) return games->GameSummaries();
    return {};
}

void GiftDuplicateShowPanel() {
    if (GiftDuplicatePanelPort())
        GiftDuplicatePanelPort()();
    else
        GiftDuplicateLog(LogLevel::Info, "No gift duplicate panel to show");
}

}  // namespace

// The RaisePropertyChanged calls below pass these names as plain strings. Renaming a property
// means changing its string there too, or listeners that compare names will no longer match it.
void GiftDuplicateManager::Describe(Engine::ClassBuilder<GiftDuplicateManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("SelectedFriendId", &GiftDuplicateManager::SelectedFriendId)
        .Property("PlayerProfilePicture", &GiftDuplicateManager::PlayerProfilePicture)
        .Property("PlayerVanityFramePicture", &GiftDuplicateManager::PlayerVanityFramePicture)
        .Property("SelectedFriendProfilePicture", &GiftDuplicateManager::SelectedFriendProfilePicture)
        .Property("OpponentProfilePicture", &GiftDuplicateManager::OpponentProfilePicture)
        .Property("OpponentVanityFrame", &GiftDuplicateManager::OpponentVanityFrame);
}

// These setters are static and replace what was set before. They may run before the manager is
// created, since they write to the function statics above and not to fields.
void GiftDuplicateManager::SetRequestQueue(RequestQueue queue) { GiftDuplicateRoad().Set(std::move(queue)); }
void GiftDuplicateManager::SetReadyToPlayTest(std::function<bool()> test) { GiftDuplicateReady().SetTest(std::move(test)); }
void GiftDuplicateManager::SetSummariesSource(std::function<std::vector<GameSummary>()> source) {
    GiftDuplicateSummariesPort() = std::move(source);
}
void GiftDuplicateManager::SetPanelOpener(std::function<void()> open) { GiftDuplicatePanelPort() = std::move(open); }
void GiftDuplicateManager::SetRequestPopupOpener(std::function<void(const GameSummary&)> open) {
    GiftDuplicatePopupPort() = std::move(open);
}

// False until an opener is set, and false again after an empty function is set.
bool GiftDuplicateManager::HasPanelOpener() { return static_cast<bool>(GiftDuplicatePanelPort()); }
bool GiftDuplicateManager::HasRequestPopupOpener() { return static_cast<bool>(GiftDuplicatePopupPort()); }

bool GiftDuplicateManager::IsFeatureOn() { return FeatureGate::IsOn(FeatureName); }

// Raises the change even when the key is the same as before. The stored key is what
// StartGiftGame(bool) sends later, so it has to be set before that call.
void GiftDuplicateManager::SetDuplicateItemCommodityKey(std::optional<std::string> key) {
    _duplicateItemCommodityKey = std::move(key);
    RaisePropertyChanged("DuplicateItemCommodityKey");
}

// Stores the id only; the picture is left to LoadSelectedFriendPicture. A negative id stands for
// no chosen buddy there.
void GiftDuplicateManager::SetSelectedFriendId(int32_t id) {
    _selectedFriendId = id;
    RaisePropertyChanged("SelectedFriendId");
}

// Registered under both the class and the interface, so a lookup by either type finds this one
// object. OnTeardown has to undo both.
void GiftDuplicateManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<GiftDuplicateManager>(*this);
    CommonServiceFactory::Register<IGiftDuplicateItem>(*this);
}

// Undoes the set-up in reverse: subscriptions go first so that no event reaches a manager that is
// being taken down, then the commands, then the two service entries, and the base class last.
void GiftDuplicateManager::OnTeardown() {
    _handlers.clear();
    _onPlayers = {};
    // The flag is set only where StartUp registered the commands, so a release build, or a manager
    // torn down before its first frame, has nothing to unregister.
    if (_commandsRegistered) Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<IGiftDuplicateItem>(*this);
    CommonServiceFactory::Unregister<GiftDuplicateManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void GiftDuplicateManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(StartUp());
}

// Commands, offers and opponent changes are hooked up before the wait, so they work while the
// player is still signing in. Only the push message subscription waits for readiness, because its
// handler downloads a game.
Engine::Routine GiftDuplicateManager::StartUp() {
    // Developer commands exist outside release builds only. [dc:gift-commands-not-in-release]
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild) {
        Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
        _commandsRegistered = true;
    }
    // Callbacks hold this reference and test it before use, so a reply or event that arrives after
    // the component is gone does nothing.
    const Engine::Ref<GiftDuplicateManager> self(this);
    // The server's offer opens the panel, as players expect of it. [dc:gift-offer-opens-panel]
    _handlers.push_back(DomainEvents::Subscribe<GiftingGameAvailableEvent>([self](const GiftingGameAvailableEvent& e) {
        if (self) self->HandlerGiftingGameAvailableEvent(e);
    }));
    if (auto* players = FindService<PlayerInfoManager>())
        _onPlayers = players->ListenOnPropertyChanged([self](const std::string& name) {
            // The listener hears about each property of the players' manager; the name test keeps
            // other changes from reloading pictures.
            if (self && name == "LastOpponentAdded") self->LoadOpponentPictures();
        });
    // Set before the wait, so LoadPlayerProfilePicture works from here on without waiting for the
    // player to be ready.
    _started = true;
    // The check is looked up anew on each poll, so a test set with SetReadyToPlayTest during the
    // wait takes effect.
    auto ready = Engine::WaitUntil([] { return GiftDuplicateReady()(); });
    co_await ready;
    _handlers.push_back(DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        // Both conditions must hold: the message is marked IsFromAppOpen and its type is the
        // recipient's challenge. Other messages are dropped without a log line.
        if (!self || !e.IsFromAppOpen || e.Message.Type != PushMessageType::GiftGameChallengeForRecipient) return;
        auto* games = FindGamesManager();
        if (!games) return;
        // A message without a game id asks for an empty id. Error and response both go to the
        // handler unchecked, and it decides between popup and alert.
        games->DownloadGame(e.Message.GameId.value_or(""),
                            [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                                if (self) self->HandlerNewGiftingGameForRecipient(error, response);
                            });
    }));
}

// Uses the friend id and dice key as they stand at the moment of the call; later changes don't
// affect a request already built.
void GiftDuplicateManager::StartGiftGame(bool feelingLuckyGame) {
    StartGiftGame(_selectedFriendId, _duplicateItemCommodityKey, feelingLuckyGame);
}

// Sends the create request and returns at once; the rest happens in the reply. With opponent id
// 42, feelingLuckyGame false sends 42, while true sends no id. A failed request alerts the player,
// a reply without a game is only logged, and a good one goes on to OpenCreatedGame.
void GiftDuplicateManager::StartGiftGame(int32_t opponentIdValue, const std::optional<std::string>& commodityKey,
                                         bool feelingLuckyGame) {
    if (!IsFeatureOn()) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Feeling lucky: the server picks the opponent. Otherwise the id as it stands, -1 included.
    const std::optional<int32_t> opponent = feelingLuckyGame ? std::nullopt : std::optional<int32_t>(opponentIdValue);
    const Engine::Ref<GiftDuplicateManager> self(this);
    GiftDuplicateQueue(factory->CreateGiftGame(
        commodityKey, opponent, {}, false,
        [self](const auto& error, const std::shared_ptr<Duvevoze::Common::Response<GameGetResponse>>& reply) {
            // A failure can come as a transport error, as no reply, or as an error inside the
            // reply. Testing them in this order keeps the null reply from being dereferenced.
            if (error || !reply || reply->Error) {
                GiftDuplicateRaiseOpenGameError();
                GiftDuplicateLog(LogLevel::Error, "Failed");
                return;
            }
            if (!reply->Data || !reply->Data->Game) {
                GiftDuplicateLog(LogLevel::Error, "Got response with null data");
                return;
            }
            // Tested only after the error branches, so the player still gets the alert when the
            // manager has gone in the meantime.
            if (!self) return;
            // Remembered so that AutoplayGG can be used without an id. Failed attempts leave the
            // earlier id in place.
            self->_lastGiftingGameId = reply->Data->Game->GameId;
            self->OpenCreatedGame(reply->Data);
        }));
}

// The caller must have checked that created->Game is set. Only the id is taken from the create
// reply; the game that opens is the downloaded one. The callback captures nothing, so the game
// opens even if this manager is gone by then.
void GiftDuplicateManager::OpenCreatedGame(const std::shared_ptr<GameGetResponse>& created) {
    auto* games = FindGamesManager();
    if (!games) return;
    games->DownloadGame(created->Game->GameId.value_or(""),
                        [](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                            if (error || !response || !response->Game) {
                                GiftDuplicateRaiseOpenGameError();
                                return;
                            }
                            OpenDownloadedGame(response);
                        });
}

// Two ways to open, chosen by the board mode: outside Legacy the games manager opens the response
// itself, while in Legacy the board view is filled and pushed here.
void GiftDuplicateManager::OpenDownloadedGame(const std::shared_ptr<GameGetResponse>& response) {
    auto* manager = FindGamesManager();
    if (!manager || !response) return;
    if (manager->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
        manager->TryToOpenGame(response);
        return;
    }
    auto* views = FindService<KivoGUI::Views>();
    auto* board = views ? views->Get<PVPGameBoardViewModel>() : nullptr;
    // The Legacy path needs both the view and a game in the response; if either is missing,
    // nothing opens and no alert is raised.
    if (!board || !response->Game) return;
    // The game is set before the push, so the board already has it when it comes onto the stack.
    board->SetGame(std::make_shared<Game>(response.get()));
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(board, /*isIsolated=*/false, /*allowBack=*/true);
}

// Feature test first, then the key test, then the panel. A refused offer leaves the key stored
// earlier untouched.
void GiftDuplicateManager::HandlerGiftingGameAvailableEvent(const GiftingGameAvailableEvent& evt) {
    if (!IsFeatureOn()) return;
    // An offer without a dice has nothing to give: the panel stays closed. [dc:gift-offer-needs-key]
    if (!evt.CommodityKey || evt.CommodityKey->empty()) {
        GiftDuplicateLog(LogLevel::Warn, "Gifting game offer without a commodity key");
        return;
    }
    // The key goes in before the panel opens, so the panel finds the offered dice and not the
    // previous one.
    SetDuplicateItemCommodityKey(evt.CommodityKey);
    GiftDuplicateShowPanel();
}

// Looks for the downloaded game among the player's summaries and passes the first match to the
// popup. An error, an empty response or a game without a summary falls through to the alert at the
// end.
void GiftDuplicateManager::HandlerNewGiftingGameForRecipient(const ErrorPtr& error,
                                                             const std::shared_ptr<GameGetResponse>& response) {
    if (!error && response && response->Game) {
        const auto id = response->Game->GameId;
        for (const auto& summary : GiftDuplicateSummaries()) {
            // The list may hold null entries, which are skipped before the id is read.
            if (!summary || summary->GameId != id) continue;
            if (GiftDuplicatePopupPort())
                GiftDuplicatePopupPort()(summary);
            else
                GiftDuplicateLog(LogLevel::Info, "No gifting game request popup to show");
            // Returns even when no popup opener is set: the game was found, so the alert below
            // would be misleading.
            return;
        }
    }
    GiftDuplicateRaiseOpenGameError();
}

void GiftDuplicateManager::LoadSelectedFriendPicture() {
    // A chosen buddy's picture comes with the panel, from the picker's row.
    if (_selectedFriendId < 0) _selectedFriendProfilePicture = WeeklyChallengePictures::Get().DefaultProfilePicture(-1);
    RaisePropertyChanged("SelectedFriendProfilePicture");
}

// Does nothing until StartUp has set _started. After that the default picture for the player's id
// shows at once, and the player's own replaces it when loaded; without a picture address the
// default stays.
void GiftDuplicateManager::LoadPlayerProfilePicture() {
    if (!_started) return;
    const WeeklyChallengePictures pictures = WeeklyChallengePictures::Get();
    _playerProfilePicture = pictures.DefaultProfilePicture(pictures.PlayerId());
    RaisePropertyChanged("PlayerProfilePicture");
    const std::string url = pictures.PlayerPictureUrl();
    if (url.empty()) return;
    pictures.FetchPicture(url, [self = Engine::Ref<GiftDuplicateManager>(this)](Engine::Value sprite) {
        // A picture that cannot be loaded leaves the default one.
        if (!self || sprite.IsNull()) return;
        self->_playerProfilePicture = std::move(sprite);
        self->RaisePropertyChanged("PlayerProfilePicture");
    });
}

// Asks for the equipped frame's key first, then acts on it: an empty or default key shows the
// default frame, and a new key shows the default until its own sprite arrives. A key equal to the
// last one loaded starts no fetch.
void GiftDuplicateManager::LoadPlayerVanityFramePicture() {
    const WeeklyChallengePictures pictures = WeeklyChallengePictures::Get();
    // The pictures object is captured by copy because the callback can run after this method has
    // returned.
    pictures.FetchEquippedFrameKey([self = Engine::Ref<GiftDuplicateManager>(this), pictures](std::string key) {
        if (!self) return;
        if (key.empty() || key == EquippedVanityItemsExtensions::DefaultVanityFrameKey) {
            self->_playerVanityFramePicture = pictures.DefaultVanityFrame();
        } else if (key != self->_loadedPlayerFrameKey) {
            self->_playerVanityFramePicture = pictures.DefaultVanityFrame();
            pictures.FetchFrame(key, [self, key](Engine::Value sprite) {
                if (!self || sprite.IsNull()) return;
                // Recorded only once a sprite has arrived, so a frame that failed to load is
                // fetched again on the next call.
                self->_loadedPlayerFrameKey = key;
                self->_playerVanityFramePicture = std::move(sprite);
                self->RaisePropertyChanged("PlayerVanityFramePicture");
            });
        }
        // Announces what is shown right now; the fetch above raises the change a second time when
        // its sprite is in.
        self->RaisePropertyChanged("PlayerVanityFramePicture");
    });
}

// Empty both when nobody is signed in and when the user has no name.
std::string GiftDuplicateManager::PlayerDisplayName() const {
    const auto* user = FindService<ISignedInUser>();
    return user ? user->SignedInUserName().value_or("") : std::string();
}

// Works out the default on each read instead of storing it, so a null field gives the picture for
// the current opponent's id, or for -1 when there is no opponent.
Engine::Value GiftDuplicateManager::OpponentProfilePicture() const {
    if (!_opponentProfilePicture.IsNull()) return _opponentProfilePicture;
    const auto* players = FindService<PlayerInfoManager>();
    const auto& opponent = players ? players->LastOpponentAdded() : nullptr;
    return WeeklyChallengePictures::Get().DefaultProfilePicture(opponent ? opponent->UserId : -1);
}

Engine::Value GiftDuplicateManager::OpponentVanityFrame() const {
    return _opponentVanityFrame.IsNull() ? WeeklyChallengePictures::Get().DefaultVanityFrame() : _opponentVanityFrame;
}

// Runs when LastOpponentAdded changes. The frame and the picture are fetched separately and raise
// their own changes, so one can appear before the other.
void GiftDuplicateManager::LoadOpponentPictures() {
    const auto* players = FindService<PlayerInfoManager>();
    const auto opponent = players ? players->LastOpponentAdded() : nullptr;
    if (!opponent) return;
    const WeeklyChallengePictures pictures = WeeklyChallengePictures::Get();
    const Engine::Ref<GiftDuplicateManager> self(this);
    const std::string frameKey = EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(opponent->EquippedVanityItems.get());
    // Compared by frame key and not by player: two opponents in a row with the same frame reuse
    // the loaded sprite.
    if (frameKey != _loadedOpponentFrameKey) {
        // Another opponent's frame is not this one's: the default until it comes. [dc:gift-opponent-pictures-follow-opponent]
        _opponentVanityFrame = {};
        pictures.FetchFrame(frameKey, [self, frameKey](Engine::Value sprite) {
            if (!self) return;
            self->_loadedOpponentFrameKey = frameKey;
            self->_opponentVanityFrame = std::move(sprite);
            self->RaisePropertyChanged("OpponentVanityFrame");
        });
    }
    // Nor is another opponent's picture: the default for this one's id until its own comes. [dc:gift-opponent-pictures-follow-opponent]
    _opponentProfilePicture = {};
    RaisePropertyChanged("OpponentProfilePicture");
    // Without an address the field stays null, and the getter goes on giving the default for this
    // opponent.
    if (!opponent->PictureUrlLarge || opponent->PictureUrlLarge->empty()) return;
    pictures.FetchPicture(*opponent->PictureUrlLarge, [self, id = opponent->UserId](Engine::Value sprite) {
        const auto* current = FindService<PlayerInfoManager>();
        const auto& last = current ? current->LastOpponentAdded() : nullptr;
        // The opponent may have changed during the download. If the picture of user 7 arrives when
        // user 9 is the last one added, the ids differ and the sprite is dropped.
        if (!self || sprite.IsNull() || !last || last->UserId != id) return;
        self->_opponentProfilePicture = std::move(sprite);
        self->RaisePropertyChanged("OpponentProfilePicture");
    });
}

// Takes the same two steps as an accepted offer, key first and panel second, with the key coming
// from the caller.
void GiftDuplicateManager::LoadGiftDuplicatePanel(const std::string& commodityKey) {
    if (!IsFeatureOn()) return;
    SetDuplicateItemCommodityKey(commodityKey);
    GiftDuplicateShowPanel();
}

void GiftDuplicateManager::TestSetDuplicateItem() {
    if (!IsFeatureOn()) return;
    SetDuplicateItemCommodityKey(std::string(TestDuplicateItem));
}

// Starts the sequence by hand, without a finished game; if the view can't be found, only a log
// line results.
void GiftDuplicateManager::LoadMisteryDice() {
    auto* sequence = RecurringChallengeMysteryDiceSequenceViewModel::Find();
    if (!sequence) return GiftDuplicateLog(LogLevel::Info, "No mystery dice sequence to show");
    sequence->Show();
}

// Asks the server to send an offer. The reply is only logged and opens nothing; the panel opens
// when the event itself reaches the subscription made in StartUp.
void GiftDuplicateManager::TriggerGiftingGameAvailableEvent(const std::string& commodityKey) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    GiftDuplicateQueue(factory->TestGiftingGameAvailableEvent(commodityKey, [](const auto& error, const auto& reply) {
        if (error)
            GiftDuplicateLog(LogLevel::Warn, ErrorText(error));
        else if (!reply)
            GiftDuplicateLog(LogLevel::Warn, "Empty response");
        else
            GiftDuplicateLog(LogLevel::Info, std::string("response.IsSuccess = ") + (reply->IsSuccess ? "True" : "False"));
    }));
}

// A debugging aid: the reply is logged and nothing is stored or shown.
void GiftDuplicateManager::GetGames() {
    if (!IsFeatureOn()) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request;
    // Building the request can throw, so it sits in the try block, while sending stays outside it
    // and runs only with a finished request.
    try {
        request = factory->GetGames({}, [](const auto& error, const auto& reply) {
            if (error || (reply && reply->Error)) {
                // The reply's own error is read only when there is no transport error, and the
                // condition above has then already shown that reply isn't null.
                GiftDuplicateLog(LogLevel::Error, "Error getting games list from API: " + ErrorText(error ? error : reply->Error));
                return;
            }
            if (!reply || !reply->Data) {
                GiftDuplicateLog(LogLevel::Info, "Got response with null data");
                return;
            }
            // Counts only: the whole reply names other players and their games. [dc:gift-getgames-logs-counts]
            GiftDuplicateLog(LogLevel::Info, "Got response " + reply->Data->ToString());
        });
    } catch (const std::exception& e) {
        GiftDuplicateLog(LogLevel::Warn, e.what());  // no signed-in user
        return;
    }
    GiftDuplicateQueue(std::move(request));
}

// Has the server play the game out, with one score range for the signed-in player and one for the
// opponent. The ranges are passed on as given, and the result is only logged; no board is
// refreshed here.
void GiftDuplicateManager::AutoplayPvp(const std::string& gameId, int32_t minScore, int32_t maxScore,
                                       int32_t opponentMinScore, int32_t opponentMaxScore) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    GiftDuplicateQueue(factory->AutoplayPvpGame(
        gameId, minScore, maxScore, opponentMinScore, opponentMaxScore,
        [gameId](const auto& error, const std::shared_ptr<Duvevoze::Common::Response<GameGetResponse>>& reply) {
            if (error || (reply && reply->Error)) {
                GiftDuplicateLog(LogLevel::Warn, "Autoplay of game " + gameId + " failed: " +
                                                     ErrorText(error ? error : reply->Error));
                return;
            }
            if (!reply || !reply->Data || !reply->Data->Game) {
                GiftDuplicateLog(LogLevel::Warn, "Got response with null data");
                return;
            }
            const auto& game = *reply->Data->Game;
            // A missing player counts as 0: with Player1 at 250 and no Player2, the line ends in
            // "250 to 0". If the reply has no id, the one asked for is printed.
            GiftDuplicateLog(LogLevel::Info, "Autoplayed game " + game.GameId.value_or(gameId) + ": " +
                                                 std::to_string(game.Player1 ? game.Player1->Score : 0) + " to " +
                                                 std::to_string(game.Player2 ? game.Player2->Score : 0));
        }));
}

void GiftDuplicateManager::AutoplayGG(std::optional<std::string> gameId) {
    if (!IsFeatureOn()) return;
    // Only an absent id is replaced by the last game started here. An id given as an empty string
    // is kept, and so ends in the warning below.
    if (!gameId) gameId = _lastGiftingGameId;
    if (!gameId || gameId->empty()) {
        GiftDuplicateLog(LogLevel::Warn, "AutoplayGG takes a game id when no gifting game was started here");
        return;
    }
    // Both players get the same range.
    AutoplayPvp(*gameId, GiftingAutoplayMinScore, GiftingAutoplayMaxScore, GiftingAutoplayMinScore,
                GiftingAutoplayMaxScore);
}

// Checks the build again although StartUp already skips registration in release builds, so the
// list is empty there whoever asks for it. The entries check their arguments before use, and those
// that parse numbers turn an exception into a warning.
std::vector<Duvevoze::Common::CommandHandlerAttribute> GiftDuplicateManager::Commands() {
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return {};
    const Engine::Ref<GiftDuplicateManager> self(this);
    return {
        {"loadgiftduplicatepanel", "Opens gift duplicate panel. Tap duplicated commodity key, i.e: Social.VanityDice",
         [self](auto args) {
             if (self && !args.empty()) self->LoadGiftDuplicatePanel(args[0]);
         }},
        {"loadgiftcompletepanel", "Just opens panel",
         [self](auto) {
             if (self) self->TestSetDuplicateItem();
         }},
        {"getgames", "get games list - debug",
         [self](auto) {
             if (self) self->GetGames();
         }},
        {"loadmisterydiceanim", "",
         [self](auto) {
             if (self) self->LoadMisteryDice();
         }},
        {"ggEvent", "Trigger a GiftingGameAvailable event with the specified vanity dice",
         [self](auto args) {
             if (self && !args.empty()) self->TriggerGiftingGameAvailableEvent(args[0]);
         }},
        {"startgiftgame", "Start a gifting game against an opponent id",
         [self](auto args) {
             if (!self || args.empty()) return;
             try {
                 // std::stoi throws for text that isn't a number and for one too large for an int;
                 // both reach the catch below. The test dice is sent, whatever key is stored.
                 self->StartGiftGame(std::stoi(args[0]), std::string(TestDuplicateItem), false);
             } catch (const std::exception&) {
                 GiftDuplicateLog(LogLevel::Warn, "startgiftgame takes an opponent id");
             }
         }},
        {"setselectedfriendid", "Set the buddy who receives the gift",
         [self](auto args) {
             if (!self || args.empty()) return;
             try {
                 // A negative number such as -1 is accepted and goes back to having no chosen
                 // buddy.
                 self->SetSelectedFriendId(std::stoi(args[0]));
             } catch (const std::exception&) {
                 GiftDuplicateLog(LogLevel::Warn, "setselectedfriendid takes a user id");
             }
         }},
        {"AutoplayGG", "Play out a gifting game on the server: game id, or the one started last",
         [self](auto args) {
             if (!self) return;
             // No argument becomes an absent id, which AutoplayGG reads as the game started last.
             self->AutoplayGG(args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
         }},
        {"AutoplayPvp", "Play out a game on the server: game id, your min and max score, the opponent's min and max",
         [self](auto args) {
             if (!self) return;
             try {
                 // Needs the id and four scores. The throw sends a short command to the same
                 // warning as a bad number, and arguments after the fifth are ignored.
                 if (args.size() < 5) throw std::invalid_argument("too few");
                 self->AutoplayPvp(args[0], std::stoi(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                                   std::stoi(args[4]));
             } catch (const std::exception&) {
                 GiftDuplicateLog(LogLevel::Warn, "AutoplayPvp takes a game id and four scores");
             }
         }},
    };
}

// Makes the manager known to the type registry under the singletons' library, then has the
// gift-complete side register its own types.
void RegisterGiftingTypes() {
    Engine::TypeRegistry::Instance().Register<GiftDuplicateManager>(Bootstrap::SingletonLibrary);
    RegisterGiftCompleteTypes();
}

}  // namespace Zidavo::Client
