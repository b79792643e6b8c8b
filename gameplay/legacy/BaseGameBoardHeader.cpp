// The legacy board's header: the two players' names, pictures, frames and die
// skins, the last-turn banner, chat, forfeit, help and back, and the replay of
// the opponent's last roll when the board is presented.
#include <algorithm>

#include "core/events/DomainEvents.h"
#include "core/text/CompositeFormat.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/IChatScreen.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/user/UserRecords.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::PlayerDto;

namespace {

const ISignedInUser* SignedInUser() { return FindService<ISignedInUser>(); }

// A texture of exactly 8 by 8 counts as a placeholder. A null sprite or one without a texture
// answers false, so a caller that needs a usable picture must test for those itself, as
// SkinFromSprites does.
bool IsPlaceholderSprite(const SpritePtr& sprite)
{
    return sprite && sprite->texture && sprite->texture->width == 8 && sprite->texture->height == 8;
}

}  // namespace

// Prefers the signed-in user's name and falls back to the device player's DisplayName when nobody
// is signed in or the account has no name. With no game it answers nullopt even for a signed-in
// user, which the bound property turns into empty text.
std::optional<std::string> BaseGameBoardViewModel::PlayerName() const
{
    if (!_game) return std::nullopt;
    if (const auto* user = SignedInUser(); user && user->SignedInUserId())
        if (auto name = user->SignedInUserName()) return name;
    const auto me = DevicePlayer();
    return me ? me->DisplayName : std::nullopt;
}

std::optional<std::string> BaseGameBoardViewModel::OpponentName() const
{
    const auto opponent = Opponent();
    if (!_game || !opponent) return std::nullopt;
    return SwapSearchingText(opponent->Name.value_or(""));
}

// The presence text is joined in front of the name before SwapSearchingText runs, so the swap sees
// the whole string. Without a presence service the prefix is empty and the result equals
// OpponentName.
std::optional<std::string> BaseGameBoardViewModel::OpponentNameWithPresence() const
{
    const auto opponent = Opponent();
    if (!_game || !opponent) return std::nullopt;
    const auto* presence = FindService<IPlayerPresenceText>();
    return SwapSearchingText((presence ? presence->PresenceString(*opponent) : std::string()) + opponent->Name.value_or(""));
}

void BaseGameBoardViewModel::SetOpponentProfilePicture(SpritePtr sprite)
{
    _opponentProfilePicture = std::move(sprite);
    RaisePropertyChanged("OpponentProfilePicture");
}

// The sprite name is built from the level SetGame last read from the device player: level 12 asks
// for LevelBadge12.
SpritePtr BaseGameBoardViewModel::PlayerLevelBadge() const
{
    return BoardScreenPorts().Content.StaticSprite("LevelBadge" + std::to_string(_playerLevel));
}

void BaseGameBoardViewModel::SetUnreadMessageCount(int count)
{
    _unreadMessageCount = count;
    RaisePropertyChanged("HasUnreadMessages", count > 0);
    RaisePropertyChanged("UnreadMessages", std::to_string(count));
    RaisePropertyChanged("UnreadMessageCount", count);
}

// A Player2 whose UserId is -1 counts as an opponent only in a local game.
bool BaseGameBoardViewModel::HasOpponent() const
{
    if (!_game || IsTournament() || !_game->Player2) return false;
    if (_game->Player2->UserId == -1) return IsLocalGame();
    return true;
}

std::vector<std::string> BaseGameBoardViewModel::YourTurnGames() const
{
    const IGamesManager* games = FindGamesManager();
    return games ? games->YourTurnPVPGameIds() : std::vector<std::string>();
}

// Two waiting games are enough, since at most one of them is the game shown here. A single one
// counts only when its id differs: with game 7 on the board, a list of just 7 gives false and a
// list of just 9 gives true.
bool BaseGameBoardViewModel::HasOtherGames() const
{
    if (!FindGamesManager() || !_game) return false;
    const auto games = YourTurnGames();
    if (games.size() >= 2) return true;
    return games.size() == 1 && games.front() != _game->GameId.value_or("");
}

bool BaseGameBoardViewModel::DoesGameBoardDisplayDoubleColumns() const
{
    return BoardScreenPorts().Screen.IsLargeScreen() || IsTournament();
}

std::optional<std::string> BaseGameBoardViewModel::LastTurnPlayed() const
{
    if (!_game) return std::nullopt;
    const auto me = DevicePlayer();
    const auto opponent = Opponent();
    // The last move belongs to the player who is not to move now, so on the device player's turn
    // the mover named in the banner is the opponent.
    const bool myTurn = me && _game->CurrentPlayerId == me->UserId;
    const std::string mover =
        myTurn ? (opponent ? opponent->DisplayName.value_or("") : std::string()) : PlayerName().value_or("");
    if (!_game->LastMove || _game->LastMove->empty()) {
        if (_game->Status == GameStatus::Searching)
            return GetLocalizedString("FindingOpponent", "Currently finding you an opponent",
                                      "Detail text in game cells in the main menu");
        return GetLocalizedString("NoTurns", "No turns have been made",
                                  "Detail text in game cells in the main menu, shown in place of the opponent's last move");
    }
    if (_game->Status == GameStatus::Resigned)
        return Duvevoze::Common::Format(
            GetLocalizedString("PlayerResigned", "{0} resigned!",
                               "Shown on the gameboard banner to display if one of the players resigned"),
            mover);
    std::string move;
    // A local game brings its move as ready text. Other games build it from LastRoll, so 25 points
    // become 25 on the category's name, and the mover's name is put in front of that.
    if (IsLocalGame()) {
        move = *_game->LastMove;
    } else {
        if (!_game->LastRoll) return std::nullopt;
        move = Duvevoze::Common::Format(GetLocalizedString("LastRollString", "{0} on {1}", "String to show for last roll"),
                                        _game->LastRoll->Points,
                                        RollCategoryLocalizedNames::GetLocalizedName(_game->LastRoll->Category));
    }
    return Duvevoze::Common::Format(
        GetLocalizedString("LastTurnPlayedText", "{0} played {1}",
                           "Shown on the gameboard banner to display the last player's move"),
        mover, move);
}

void BaseGameBoardViewModel::NavigateBack()
{
    // Raised before the submission test, so the trigger fires even when a turn in flight keeps the
    // player on the board.
    RaiseTrigger("HeaderButton");
    if (IsSubmittingTurn()) return;
    auto* stack = FindService<KivoGUI::RootViewStack>();
    const auto* views = FindService<KivoGUI::Views>();
    if (stack && views && views->MainMenu()) stack->Pop(views->MainMenu());
}

void BaseGameBoardViewModel::InfoButton()
{
    RaiseTrigger("HeaderButton");
    // The popups host toggles the help drop-down.
    DomainEvents::Raise(GameboardEvents::GameplayHelpEvent());
}

void BaseGameBoardViewModel::ChatButton()
{
    SetUnreadMessageCount(0);
    if (!_game) return;
    BoardScreenPorts().Messages.MarkMessagesRead(_game->GameId.value_or(""));
    const auto opponent = _game->OpponentPlayer();
    // An empty DisplayName is treated like a missing one, and the chat title then falls back to
    // Name.
    if (auto* chat = FindService<IChatScreen>(); chat && opponent)
        chat->ShowChat(_game->GameId.value_or(""), opponent->UserId,
                       opponent->DisplayName && !opponent->DisplayName->empty() ? *opponent->DisplayName
                                                                                : opponent->Name.value_or(""));
}

namespace {
// How long the chat waits, after its second, for a board still coming in.
constexpr float OpenChatTransitionWaitSeconds = 5.0f;

Engine::Routine OpenChatLater(Engine::Ref<BaseGameBoardViewModel> board)
{
    // The board is held through a Ref and tested again after each wait, because it can be gone by
    // the time the routine resumes.
    co_await Engine::WaitSeconds(1.0f);
    if (!board) co_return;
    // A board opened from the lobby may still be coming in after that second,
    // and the stack takes no screen over one in transition: the chat waits
    // for the board to settle. [dc:chat-after-board-settles]
    for (float waited = 0; board && board->IsTransitioningInHierarchy() && waited < OpenChatTransitionWaitSeconds;
         waited += 0.1f)
        co_await Engine::WaitSeconds(0.1f);
    if (!board) co_return;
    const auto* stack = FindService<KivoGUI::RootViewStack>();
    // Without a view stack the board counts as topmost, though it must still be active. In
    // landscape the chat opens even when another screen is on top.
    const bool onTop = (!stack || stack->Current() == board.Get()) && board->GetGameObject().ActiveInHierarchy();
    if (BoardScreenPorts().Screen.IsLandscape() || onTop) board->ChatButton();
}
}  // namespace

void BaseGameBoardViewModel::OpenChat()
{
    // Runs on the application host, so the wait does not depend on the board's own object staying
    // active.
    KivoGUI::KivoApplication::StartApplicationRoutine(OpenChatLater(Engine::Ref<BaseGameBoardViewModel>(this)));
}

void BaseGameBoardViewModel::ForfeitButton()
{
    RaiseTrigger("HeaderButton");
    if (IsGameOver() || !_game) return;
    // From here rolling, submitting and navigation are locked. Each way out below has to call
    // SetIsSubmittingTurn(false), or the player could no longer leave the board.
    SetIsSubmittingTurn(true);
    IGamesManager* games = FindGamesManager();
    if (!games) {
        SetIsSubmittingTurn(false);
        return;
    }
    const Engine::Ref<BaseGameBoardViewModel> self(this);
    games->ForfeitFromBoard(
        _game,
        [self](std::shared_ptr<Game> updated) {
            if (!self) return;
            if (updated) self->SetGame(std::move(updated));
            self->RaiseAllPropertiesChanged();
            self->RaiseGameOverEvent();
            // Needed even after SetGame, which lowers only the submitting flag. This call also
            // lifts the navigation lock and raises CanRoll and CanSubmit.
            self->SetIsSubmittingTurn(false);
        },
        [self] {
            if (self) self->SetIsSubmittingTurn(false);
        });
}

// Takes the account's medium picture for the signed-in user's own player, and the record's small
// picture for anyone else or when the account has none. The literal text (null) counts as no
// address, so LoadPicture then keeps the default picture.
std::string BaseGameBoardViewModel::PictureUrlFor(const PlayerDto& player)
{
    std::string url;
    const auto* user = SignedInUser();
    if (user && user->SignedInUserId() == player.UserId)
        if (auto own = user->SignedInUserPictureUrlMedium(); own && !own->empty()) url = *own;
    if (url.empty()) url = player.PictureUrlSmall.value_or("");
    return url == "(null)" ? std::string() : url;
}

// Builds a skin from twelve sprites in a fixed order: 0 to 5 are the faces, 6 to 11 the held
// faces, so sprite 7 is the held face of a two. One missing or placeholder sprite rejects the
// whole set, so a skin is never handed out half filled. Sprites past the twelfth are ignored.
std::shared_ptr<const DieSkinHolder> BaseGameBoardViewModel::SkinFromSprites(const std::vector<SpritePtr>& sprites)
{
    if (sprites.size() < 12) return nullptr;
    auto skin = std::make_shared<DieSkinHolder>();
    for (size_t i = 0; i < 12; ++i) {
        if (!sprites[i] || !sprites[i]->texture || IsPlaceholderSprite(sprites[i])) return nullptr;
        (i < 6 ? skin->Faces[i] : skin->HeldFaces[i - 6]) = sprites[i];
    }
    return skin;
}

// Falls back to the classic key at each gap on the way: no equipped items, no dice entry, or a
// null or empty key.
std::string BaseGameBoardViewModel::OpponentDiceKey(const PlayerDto& opponent)
{
    const std::string classic = BoardScreenPorts().Vanity.ClassicDiceKey();
    if (!opponent.EquippedVanityItems || !opponent.EquippedVanityItems->Items) return classic;
    const auto& items = *opponent.EquippedVanityItems->Items;
    const auto found = items.find(Duvevoze::Common::EquippedVanityItems::DiceDomain);
    if (found == items.end() || !found->second || found->second->empty()) return classic;
    const std::string& key = *found->second;
    // A commodity id, as the store writes them: never a path into the content folders.
    const bool pathLike = key.find('/') != std::string::npos || key.find('\\') != std::string::npos ||
                          key.find("..") != std::string::npos;
    return pathLike ? classic : key;
}

void BaseGameBoardViewModel::LoadImages(bool isTutorial)
{
    const auto me = DevicePlayer();
    if (!_game || !me) return;
    // Lowered until the opponent's skin request answers. RollOpponentDiceDefferred waits on it, so
    // the replayed roll carries the skin being fetched now and not the one before it.
    _hasLoadedOpponentDieSkin = false;
    auto ports = BoardScreenPorts();
    const Engine::Ref<BaseGameBoardViewModel> self(this);

    // Pictures and frames: the defaults until the player's own arrive (a late
    // one of a game no longer shown is dropped).
    ReleaseDeliveredPictures();
    _playerProfilePicture = ports.Content.StaticSprite(DefaultProfilePictureName(me->UserId));
    RaisePropertyChanged("PlayerProfilePicture");
    LoadPicture(*me, false);
    _playerVanityFrame = ports.Content.StaticSprite("DefaultVanityFrame");
    RaisePropertyChanged("PlayerVanityFrame");
    // The assignment number is captured with the request. SetGame raises _assignment, so a frame
    // requested under number 4 and delivered under number 5 no longer matches. A null frame leaves
    // the default in place.
    ports.Vanity.LoadEquippedFrameSprite([self, assignment = _assignment](SpritePtr frame) {
        if (!self || self->_assignment != assignment || !frame) return;
        self->_playerVanityFrame = std::move(frame);
        self->RaisePropertyChanged("PlayerVanityFrame");
    });

    ports.Content.GetDiceSkinSprites(ports.Vanity.EquippedDiceKey(), [self](std::vector<SpritePtr> sprites) {
        if (!self) return;
        if (auto skin = SkinFromSprites(sprites)) self->_dieSkin = std::move(skin);
        else if (!sprites.empty()) GameplayLog().Warn("Failed to load texture so vanity dice won't be visible");
        // Means that the request was answered, not that a skin arrived. A rejected set leaves
        // _dieSkin as it was, which is why the replay routine tests _dieSkin as well.
        self->_hasLoadedPlayerDieSkin = true;
    });
    if (isTutorial) return;

    const auto opponent = Opponent();
    if (opponent) {
        _opponentProfilePicture = ports.Content.StaticSprite(DefaultProfilePictureName(opponent->UserId));
        RaisePropertyChanged("OpponentProfilePicture");
        LoadPicture(*opponent, true);
    }
    _opponentVanityFrame = ports.Content.StaticSprite("DefaultVanityFrame");
    RaisePropertyChanged("OpponentVanityFrame");
    if (!_opponentDieSkin) {
        // The default dice until the opponent's own arrive (never the device player's).
        auto standIn = std::make_shared<DieSkinHolder>();
        // Sprite names count from 1 while the slots count from 0: slot 0 takes
        // DefaultDiceSkinSprite1 and slot 5 takes DefaultDiceSkinSprite6.
        for (size_t i = 0; i < 6; ++i) {
            standIn->Faces[i] = ports.Content.StaticSprite("DefaultDiceSkinSprite" + std::to_string(i + 1));
            standIn->HeldFaces[i] = ports.Content.StaticSprite("DefaultDiceSkinSpriteHeld" + std::to_string(i + 1));
        }
        _opponentDieSkin = std::move(standIn);
    }
    if (!opponent) return;
    ports.Vanity.LoadFrameSpriteOf(opponent->EquippedVanityItems, [self, assignment = _assignment](SpritePtr frame) {
        if (!self || self->_assignment != assignment || !frame) return;
        self->_opponentVanityFrame = std::move(frame);
        self->RaisePropertyChanged("OpponentVanityFrame");
    });
    ports.Content.GetDiceSkinSprites(OpponentDiceKey(*opponent), [self](std::vector<SpritePtr> sprites) {
        if (!self) return;
        const bool placeholder = std::any_of(sprites.begin(), sprites.end(), IsPlaceholderSprite);
        if (!sprites.empty() && !placeholder)
            if (auto skin = SkinFromSprites(sprites)) self->_opponentDieSkin = std::move(skin);
        // Raised for a rejected set too; the opponent's roll is then replayed with the skin
        // already held instead of waiting for one that will not come.
        self->_hasLoadedOpponentDieSkin = true;
    });
}

void BaseGameBoardViewModel::LoadPicture(const PlayerDto& player, bool opponent)
{
    auto* pictures = FindService<IBoardPictures>();
    const std::string url = PictureUrlFor(player);
    if (!pictures || url.empty()) return;
    const Engine::Ref<BaseGameBoardViewModel> self(this);
    pictures->GetPicture(url, [self, opponent, assignment = _assignment](SpritePtr picture) {
        if (!picture) return;
        // Looked up again on arrival, as the service found at the time of the request may have
        // been unregistered since.
        auto* port = FindService<IBoardPictures>();
        // A failed download's placeholder, or a picture of a game no longer shown, is given back.
        if (!self || self->_assignment != assignment || IsPlaceholderSprite(picture)) {
            if (port) port->ReleasePicture(std::move(picture));
            return;
        }
        // The delivered picture is kept apart from the shown one because only pictures that came
        // from the service are given back to it; the static defaults are not. The earlier one is
        // returned before its slot is overwritten, or nothing would remember to release it.
        SpritePtr& delivered = opponent ? self->_opponentDeliveredPicture : self->_playerDeliveredPicture;
        if (delivered && port) port->ReleasePicture(std::move(delivered));
        delivered = picture;
        if (opponent) {
            self->SetOpponentProfilePicture(std::move(picture));
        } else {
            self->_playerProfilePicture = std::move(picture);
            self->RaisePropertyChanged("PlayerProfilePicture");
        }
    });
}

// Gives both delivered pictures back and empties their slots. The slots are emptied even when no
// service is registered, so a later call from LoadImages or OnTeardown cannot return the same
// picture twice.
void BaseGameBoardViewModel::ReleaseDeliveredPictures()
{
    auto* port = FindService<IBoardPictures>();
    for (SpritePtr* delivered : {&_playerDeliveredPicture, &_opponentDeliveredPicture}) {
        if (*delivered && port) port->ReleasePicture(std::move(*delivered));
        delivered->reset();
    }
}

Engine::Routine BaseGameBoardViewModel::RollOpponentDiceDefferred()
{
    // A second call ends here while the first still waits for the skin and the transition, so the
    // same roll is not replayed twice.
    if (_waitingForOpponentRollAnim) co_return;
    _waitingForOpponentRollAnim = true;
    while (!_hasLoadedOpponentDieSkin || !_transitionSegueComplete) co_await Engine::WaitFrame();
    const auto opponent = Opponent();
    const auto user = SignedInUserId();
    // The opponent's roll is replayed only while the signed-in player is to move, or when nobody
    // is signed in. An absent or empty roll skips the replay, and the routine still goes on to the
    // player's own dice.
    if (_game && (!user || _game->CurrentPlayerId == *user) && opponent && opponent->LastRoll &&
        opponent->LastRoll->Varo && !opponent->LastRoll->Varo->empty()) {
        auto rolled = std::make_shared<PlayerRolledEvent>();
        rolled->IsDevicePlayer = false;
        rolled->Game = _game;
        rolled->DieSkin = _opponentDieSkin;
        for (size_t i = 0; i < rolled->Rolls.size() && i < opponent->LastRoll->Varo->size(); ++i)
            rolled->Rolls[i] = (*opponent->LastRoll->Varo)[i];
        rolled->SkipAnimation = true;
        RaiseMessageToChildViewModels("PlayerRolled", Engine::Value::BoxShared(rolled));
    }
    _waitingForOpponentRollAnim = false;
    _hasShownOpponentRolls = true;
    while (!_hasLoadedPlayerDieSkin || !_loadedCachedRolls || !_dieSkin) co_await Engine::WaitFrame();
    // The player's own dice follow once the cached turn has been restored. A first value of 0
    // means that no roll has been made, so there is nothing to announce.
    if (_currentValues[0] != 0) AnnounceRoll(true);
}

void BaseGameBoardViewModel::LogGameInfo() const
{
    if (!_game) return;
    std::string text = "GameId:" + _game->GameId.value_or("") + "\n";
    for (const auto& [label, player] : {std::pair{"Player1", _game->Player1}, std::pair{"Player2", _game->Player2}})
        text += std::string(label) + "Id:" + (player ? std::to_string(player->UserId) : std::string()) + "\n" + label +
                "Name:" + (player ? player->Name.value_or("") : std::string()) + "\n";
    GameplayLog().Debug(text);
}

void BaseGameBoardViewModel::ForceDownloadGame()
{
    if (IGamesManager* games = FindGamesManager(); games && _game)
        games->DownloadGame(_game->GameId.value_or(""), [](auto, auto) {});
}

}  // namespace Zidavo::Client
