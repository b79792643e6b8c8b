// The wagering manager's challenges: choosing the opponent, the confirmation,
// the affordability test, the create request and its every error, the local
// charge, the download and the board.
#include "competition/wagering/PVPWageringManager.h"

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringDialogViewModel.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "competition/wagering/WageringEvents.h"
#include "core/text/StringExtensions.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/envelope/Response.h"
#include "records/game/GameReplies.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "social/SocialSupport.h"
#include "store/economy/InventoryManager.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::PlayerDto;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// Without an inventory the player counts as holding nothing, so a tier with a wager then ends in
// the shortage pop-up.
int32_t WageringChallengeHeld() {
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(PVPWageringManager::WagerCommodity) : 0;
}

void WageringChallengeAlert(const std::string& title, const std::string& message) { Competition::Alert(title, message); }

}  // namespace

// A free game needs the player to be the challenger, a selected tier, and that tier to be free.
// Received challenges and rematches switch _isChallenger off, so they do not count as free
// whatever their tier.
bool PVPWageringManager::CanCreateFreeGame() const {
    return _isChallenger && _selectedTier && IsFreeTier(_selectedTier->TierKey.value_or(""));
}

// Copies what a buddy record shares with a player, with UserId becoming Id. The create request
// takes its opponent in this form, so players from games have to pass through here first.
WageringBuddyPtr PVPWageringManager::ConvertPlayerToBuddy(const PlayerDto& player) {
    auto buddy = std::make_shared<PvPWageringBuddy>();
    buddy->DisplayName = player.DisplayName;
    buddy->EquippedVanityItems = player.EquippedVanityItems;
    buddy->Name = player.Name;
    buddy->Level = player.Level;
    buddy->PictureUrlSmall = player.PictureUrlSmall;
    buddy->PictureUrlMedium = player.PictureUrlMedium;
    buddy->PictureUrlLarge = player.PictureUrlLarge;
    buddy->Id = player.UserId;
    return buddy;
}

void PVPWageringManager::SelectOpponent(const PlayerDto& opponent) { _selectedOpponent = ConvertPlayerToBuddy(opponent); }

// A null user keeps the opponent already selected. The consequence screen uses this after a
// decline: it clears the selection, then passes null, and so asks for a game with no chosen
// opponent.
void PVPWageringManager::OnOpponentSelection(WageringBuddyPtr user) {
    // Must come before CanCreateFreeGame below, which reads it.
    _isChallenger = true;
    if (user) _selectedOpponent = std::move(user);
    // A free entry is played against the configured bot, which replaces whichever opponent was
    // picked.
    if (CanCreateFreeGame()) _selectedOpponent = _configuration->FreeEntryBot;
    // The picker that chose leaves before the dialog comes.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Popped only while the picker is on top: with another view there, Pop would take that one
    // away.
    if (auto* picker = SelectBuddyPVPWageringViewModel::Find(); stack && picker && stack->Current() == picker) stack->Pop(nullptr);
    const Engine::Ref<PVPWageringManager> self(this);
    PVPWageringDialogViewModel::Show(
        PVPWageringDialogViewModel::Mode::GameStart,
        [self] {
            if (self) self->OnCreateGameConfirmed();
        },
        [self] {
            if (self) self->OnGameCreationCancelled();
        });
}

// Goes straight to the affordability test without the GameStart dialog, since the consequence
// screen has asked for confirmation already. Tier, mark and opponent must be set before the last
// call, which reads them. With _isChallenger off, a rematch is charged even in a free tier.
void PVPWageringManager::Rematch(const PlayerDto& player, WageringTierPtr tier) {
    _selectedTier = std::move(tier);
    _isChallenger = false;
    _selectedOpponent = ConvertPlayerToBuddy(player);
    OnCreateGameConfirmed();
}

void PVPWageringManager::OnCreateGameConfirmed() {
    // One challenge at a time: a second confirmation while the first is on
    // its way would create and charge a second game. [dc:wagering-one-request-in-flight]
    if (_requestInFlight || !_selectedTier) return;
    const int32_t wager = WagerOf(_selectedTier.get());
    const int32_t held = WageringChallengeHeld();
    // With a wager of 50, holding 50 gives 0 and passes, while holding 49 gives 1 and falls
    // through to the shortage. A free game passes whatever is held.
    if (wager - held < 1 || CanCreateFreeGame()) {
        SetLobbyLoading(true);
        const Engine::Ref<PVPWageringManager> self(this);
        CreatePVPWageringGame([self] {
            if (self) self->OnPVPGameCreationCompleted();
        });
        return;
    }
    Competition::ShowEntryShortage("PvPWagering", WagerCommodity, wager, held,
                                   Localized("PlayPvpWagering", "play this Ziru Zurudud game",
                                             "Shown in the 'not enough currency' pop up if the player s trying to start a Ziru Zurudud game with not enough funds"));
    // No request was sent, so no reply will come to clear the indicator.
    SetLobbyLoading(false);
}

// Sends the create request. The way then leads through HandleCreatePVPWageringGame, the download,
// OnCreatedGameDownloaded and OpenWageringGame, and onComplete runs only if a board took the game
// at the end of it.
void PVPWageringManager::CreatePVPWageringGame(std::function<void()> onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory || !_selectedTier) {
        SetLobbyLoading(false);
        return;
    }
    // Decided once and carried through both replies: the tier or _isChallenger may change before
    // an answer comes, and whether to charge must follow what was sent.
    const bool free = CanCreateFreeGame();
    const int32_t wager = WagerOf(_selectedTier.get());
    // Stays on through the download that follows a successful create, so neither a second
    // challenge nor an accept can start between the two.
    _requestInFlight = true;
    const Engine::Ref<PVPWageringManager> self(this);
    // A free game goes out with no commodity and a wager of 0, a paid one with the commodity and
    // the tier's wager.
    auto request = factory->CreatePVPWageringGame(
        _selectedTier->TierKey, free ? std::nullopt : std::optional<std::string>(WagerCommodity), free ? 0 : wager,
        _selectedOpponent.get(), Duvevoze::Common::StartContext::Random, /*againstBot=*/true,
        [self, free, onComplete = std::move(onComplete)](const auto& error, const auto& reply) {
            if (!self) return;
            self->HandleCreatePVPWageringGame(error ? error : (reply ? reply->Error : nullptr), reply ? reply->Data : nullptr, free,
                                              onComplete);
        });
    QueueRequest(std::move(request));
}

// These codes share one message that names the opponent, which is why the caller also asks for a
// selected opponent before using it.
bool PVPWageringManager::IsOpponentUnavailableError(int errorCode) {
    return errorCode == 54117 || errorCode == 54118 || errorCode == 54115 || errorCode == 54116 || errorCode == 54105 ||
           errorCode == 54102;
}

// These codes concern the player and not the opponent, and lead to OnUnusualActivityDetected. None
// of them is in the list above, so the order of the two tests does not matter.
bool PVPWageringManager::IsPlayerSuspiciousError(int errorCode) {
    return errorCode == 54113 || errorCode == 54114 || errorCode == 54112;
}

// The general failure alert, shared by the create, download and accept paths.
void PVPWageringManager::ShowCreateGameError() {
    WageringChallengeAlert(Localized("OpenGameErrorTitle", ""), Localized("OpenGameErrorMessage", ""));
}

// On success the wager is charged before the download, since the server has created the game by
// then, and the in-flight flag and the lobby's indicator stay on until the download ends. On
// failure both are cleared here and the code picks the message.
void PVPWageringManager::HandleCreatePVPWageringGame(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                     const std::shared_ptr<GameGetResponse>& reply, bool free,
                                                     std::function<void()> onComplete) {
    if (!error && reply && reply->Game) {
        if (!free) InventoryService::Instance().AdjustInventoryLocally(WagerCommodity, -WagerOf(_selectedTier.get()));
        auto* games = FindGamesManager();
        if (!games) {
            // No download will follow to clear the flag and the indicator, so both are reset
            // before leaving.
            _requestInFlight = false;
            SetLobbyLoading(false);
            return;
        }
        const Engine::Ref<PVPWageringManager> self(this);
        games->DownloadGame(reply->Game->GameId.value_or(""),
                            [self, free, onComplete = std::move(onComplete)](const auto& downloadError, const auto& downloaded) {
                                if (self) self->OnCreatedGameDownloaded(downloadError, downloaded, free, onComplete);
                            });
        return;
    }
    _requestInFlight = false;
    // The -1 covers a reply with neither a game nor an error. It matches none of the codes below
    // and ends in the general alert.
    const int code = error ? error->ErrorCode : -1;
    // The name is another player's text, so it is escaped before it goes into an alert.
    const std::string opponent = _selectedOpponent ? Social::EscapeRichText(_selectedOpponent->DisplayName.value_or("")) : std::string();
    if (code == 54108) {
        WageringChallengeAlert("", Localized("DailyCapReached", "Max Zara Vizeda games initiated for the day.  Start more tomorrow!",
                                             "When the user tries to initiate a Ziru Zurudud game after having reached their daily limit"));
    } else if (code == 5103) {
        WageringChallengeAlert(Localized("CannotPlayBlockedTitle", ""),
                               StringExtensions::LeanFormat(Localized("CannotPlayBlockedMessage", ""), opponent));
    } else if (IsOpponentUnavailableError(code) && _selectedOpponent) {
        // Reached only with an opponent selected. Without one, a code such as 54117 falls past the
        // next test as well and ends in the general alert.
        WageringChallengeAlert(Localized("OpenGameErrorTitle", ""),
                               StringExtensions::FillPlaces(Localized("PvpWageringOpponentUnavailable",
                                                                      "{0} is not accepting Zara Vizeda wagering invites at this time.",
                                                                      "Error message displayed in the Ziru Zurudud lobby when the user is trying to challenge an opponent who is either suspended, banned, has disabled invites."),
                                                            {opponent}));
    } else if (IsPlayerSuspiciousError(code)) {
        OnUnusualActivityDetected();
    } else {
        ShowCreateGameError();
    }
    SetLobbyLoading(false);
}

void PVPWageringManager::OnCreatedGameDownloaded(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                 const std::shared_ptr<GameGetResponse>& reply, bool free,
                                                 const std::function<void()>& onComplete) {
    // Cleared before the outcome is looked at, so that a failed download also lets the player try
    // again.
    _requestInFlight = false;
    // Every way out clears the lobby's indicator. [dc:wagering-loading-cleared]
    SetLobbyLoading(false);
    if (error || !reply || !reply->Game) {
        ShowCreateGameError();
        return;
    }
    if (free) {
        // Set before the event is raised, so that a listener that asks the manager already finds
        // the free entry played.
        _hasPlayedFreeEntry = true;
        DomainEvents::Raise(FreeEntryGameStartedEvent{});
        // The server's free entry may come with holdings of its own: read them again.
        if (auto* inventory = FindService<InventoryManager>()) inventory->UpdateUserInventory();
    }
    // A board that did not take the game ends the road here.
    if (OpenWageringGame(reply) && onComplete) onComplete();
}

// Returns whether a board took the game. False comes from a missing games manager, a game refused
// by TryToOpenGame, or a missing legacy board.
bool PVPWageringManager::OpenWageringGame(const std::shared_ptr<GameGetResponse>& reply) {
    auto* games = FindGamesManager();
    if (!games) return false;
    if (games->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
        if (!games->TryToOpenGame(reply)) return false;
        // Replaced only after the game was opened, so a refused one does not displace the game
        // held before.
        _game = std::make_shared<Game>(reply.get());
        // The pre-game view is optional: without a board service, a view or a stack the game still
        // counts as opened.
        if (auto* board = FindService<IPvpWageringBoard>())
            if (KivoGUI::ViewModel* preGame = board->PreGameView())
                if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(preGame, /*isIsolated=*/true, /*allowBack=*/true);
        return true;
    }
    auto* board = FindService<PVPGameBoardViewModel>();
    if (!board) return false;
    // The same order as in the accept path: the board gets its game, is shown, and then brings up
    // the pre-game.
    board->SetGame(std::make_shared<Game>(reply.get()));
    board->Show(false);
    board->PopUpWageringPreGame();
    return true;
}

}  // namespace Zidavo::Client
