/*
 * Brings in the end screen of a two-player game when a game-over event arrives, and adds the
 * device player's own rewards and level to it. OnLoaded subscribes once, either to the tutorial's
 * event or to the ordinary one depending on _isTutorialConsequence, and both lead to
 * HandlerGameOver. That decides whether this screen is wanted, informs the gift-complete screen,
 * transitions in, claims rewards and fetches statistics, and finally raises all bindings. Pictures
 * are loaded later, when the transition has completed.
 */
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"

#include "gameplay/game/Game.h"
#include "gameplay/ports/BoardScreenPorts.h"

#include "core/config/FeatureGate.h"
#include "core/registry/ServiceUtility.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/consequence/ConsequenceOpponentImages.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "services/accounts/UserService.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;
using Duvevoze::Common::ServiceUtility;

bool IsTutorialRunning()
{
    const auto* tutorial = FindService<ITutorialState>();
    return tutorial && tutorial->IsTutorial();
}

}  // namespace

void PVPGameConsequenceViewModel::Describe(Engine::ClassBuilder<PVPGameConsequenceViewModel>& c)
{
    using V = PVPGameConsequenceViewModel;
    // ExtraRewardRewardsSprite is bound through a non-const view model because reading it may
    // start a load and change members.
    c.Property("ShowBonusDiamondsBanner", &V::ShowBonusDiamondsBanner)
        .Property("DevicePlayerWonDiamonds", &V::DevicePlayerWonDiamonds)
        .Property("DevicePlayerWonScratchers", &V::DevicePlayerWonScratchers)
        .Property("DevicePlayerWonExtraRewards", &V::DevicePlayerWonExtraRewards)
        .Property("ExtraRewardAmount", &V::ExtraRewardAmount)
        .Property("ExtraRewardRewardsSprite", [](V& v) { return v.ExtraRewardRewardsSprite(); })
        .Property("DevicePlayerWonRewards", &V::DevicePlayerWonRewards)
        .Property("DevicePlayerRewardAmount", &V::DevicePlayerRewardAmount)
        .Property("DevicePlayerLevelInt", &V::DevicePlayerLevelInt)
        .Property("DevicePlayerLevel", &V::DevicePlayerLevel)
        .Property("DevicePlayerBadge", &V::DevicePlayerBadge)
        .Property("DevicePlayerBadgeColor",
                  [](const V& v) { return BoardScreenPorts().Content.BadgeTitleColor(v.DevicePlayerLevelInt()); })
        .Property("RcGiftCompleteShowed", &V::RcGiftCompleteShowed, &V::SetRcGiftCompleteShowed)
        .Property("RcGiftCompleteShowing", &V::RcGiftCompleteShowing, &V::SetRcGiftCompleteShowing)
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); })
        .Method("Close", &V::Close)
        .Method("TutorialEnd", &V::TutorialEnd);
}

void PVPGameConsequenceViewModel::OnLoaded()
{
    // A repeated call would add a second set of subscriptions, and one game over would then be
    // handled twice.
    if (_loaded) return;
    _loaded = true;
    const Engine::Ref<PVPGameConsequenceViewModel> self(this);
    // The recurring challenges' gift-complete screen is followed from the
    // moment its manager is there.
    if (FeatureGate::IsOn("RecurringChallenges"))
        ServiceUtility::WaitForService<IGiftCompleteHandOver>([self](IGiftCompleteHandOver&) {
            if (self) self->FollowGiftComplete();
        });
    if (_isTutorialConsequence) {
        // The two kinds of instance listen to different events, so a tutorial's end does not bring
        // in the ordinary screen, nor the reverse. The tutorial's handler sets no reward context.
        _subscriptions.push_back(
            DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>([self](const auto& evt) {
                if (!self) return;
                self->_game = evt.Game;
                self->HandlerGameOver();
            }));
    } else {
        _subscriptions.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& evt) {
            // An event without a game record is ignored, leaving the previous game and reward in
            // place. Otherwise both are stored before HandlerGameOver, which reads them.
            if (!self || !evt.GameDto) return;
            self->_game = evt.GameDto;
            self->_endGameReward = evt.EndGameReward;
            self->HandlerGameOver();
        }));
    }
    _subscriptions.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (!self || !self->IsActiveAndEnabled()) return;
        if (IsTutorialRunning()) self->TutorialEnd();
        else self->Dismiss();
    }));
}

bool PVPGameConsequenceViewModel::ShouldSkipEogo() const
{
    // A running tutorial skips the ordinary screen whatever the game is. Otherwise the skipped
    // games are the ranked, tree-climb, tournament, wagering and sit-and-go ones.
    if (IsTutorialRunning()) return true;
    if (!_game) return false;
    // A SitAndGoTierId of -1 counts as none: a missing id or -1 does not skip the screen, while 3
    // does.
    return _game->IsRanked || _game->IsTreeClimb() || _game->TournamentId.has_value() ||
           _game->PvPWageringTier != nullptr || (_game->SitAndGoTierId && *_game->SitAndGoTierId != -1);
}

void PVPGameConsequenceViewModel::HandlerGameOver()
{
    if (_isTutorialConsequence) {
        SetIsNavigationLocked(true);
    } else {
        // These returns come before anything is claimed, fetched or handed over, so for a skipped
        // game this class does none of that work.
        if (ShouldSkipEogo()) return;
        if (FeatureGate::IsOn("EndOfGameOverlay"))
            if (const auto* manager = FindService<EndGameManager>(); manager && manager->IsNewEogoActive(GameType::PvP))
                return;
    }
    if (!_isTutorialConsequence && FeatureGate::IsOn("RecurringChallenges")) {
        if (auto* giftComplete = FindService<IGiftCompleteHandOver>()) {
            // Following starts before the hand-over, so that changes announced during the call
            // below already reach this screen.
            FollowGiftComplete();
            giftComplete->HandlerGameOver(std::make_shared<Game>(_game.get(), _endGameReward, nullptr), _pvpStatsData);
        }
    }
    if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    // Claiming and fetching happen just on the way in. A game over that arrives while the screen
    // is already up refreshes the bindings below and does not claim or fetch again.
    if (!GetGameObject().ActiveSelf()) {
        Transition(nullptr, false);
        if (!_isTutorialConsequence) {
            ApplyRewards();
            FetchStatistics();
            if (auto* games = FindGamesManager()) games->RefreshGames();
        }
    }
    RaiseAllPropertiesChanged();
}

void PVPGameConsequenceViewModel::FollowGiftComplete()
{
    auto* giftComplete = FindService<IGiftCompleteHandOver>();
    // Reached both from the service wait in OnLoaded and from HandlerGameOver; the test on
    // _onGiftComplete keeps it to one listener whichever comes first.
    if (_onGiftComplete || !giftComplete) return;
    _onGiftComplete = giftComplete->ListenOnPropertyChanged([self = Engine::Ref<PVPGameConsequenceViewModel>(this)](
                                                                const std::string& name) {
        auto* current = FindService<IGiftCompleteHandOver>();
        if (!self || !current) return;
        if (name == "RcGiftCompleteShowed") {
            // The setter stores the manager's flag, but the getter may answer true regardless of
            // it, so the value announced afterwards is read back through the getter.
            self->SetRcGiftCompleteShowed(current->RcGiftCompleteShowed());
            self->RaisePropertyChanged("RcGiftCompleteShowed", self->RcGiftCompleteShowed());
        } else if (name == "RcGiftCompleteShowing" || name == "MisteryDiceRevealAnimationShowing") {
            // Two separate flags of the manager are merged into one, so the property stays true
            // while either the gift screen or the dice reveal is showing.
            self->SetRcGiftCompleteShowing(current->RcGiftCompleteShowing() || current->MisteryDiceRevealAnimationShowing());
            self->RaisePropertyChanged("RcGiftCompleteShowing", self->RcGiftCompleteShowing());
        } else if (name == "RcGiftCompleteRematch") {
            self->TransitionOut(false);
        }
    });
}

bool PVPGameConsequenceViewModel::ShowBonusDiamondsBanner() const
{
    const auto me = DevicePlayer();
    if (!_game || !me || !_endGameReward) return false;
    // There are two independent ways to earn the banner. With Threshold 200 and Multiplier 2, a
    // score of 250 shows it even after a loss; a score of 150 shows it just for the winner, and
    // only if WinningBonus is above 0.
    if (me->Score >= _endGameReward->Threshold && _endGameReward->Multiplier > 1) return true;
    return _game->WinningPlayerId && *_game->WinningPlayerId == me->UserId && _endGameReward->WinningBonus > 0;
}

bool PVPGameConsequenceViewModel::DevicePlayerWonExtraRewards() const
{
    // The checks run from the outside in, each guarding the next dereference. The amount and
    // sprite getters rely on this result before they call front(), which needs a non-empty list.
    return _endGameReward && _endGameReward->PvPAdditionalRewards && _endGameReward->PvPAdditionalRewards->Adjustments &&
           !_endGameReward->PvPAdditionalRewards->Adjustments->empty() && FeatureGate::IsOn("Maze");
}

int PVPGameConsequenceViewModel::ExtraRewardAmount() const
{
    if (!DevicePlayerWonExtraRewards()) return 0;
    // Just the first adjustment is shown, here and in the sprite, so amount and icon describe the
    // same reward. A null entry gives 0.
    const auto& first = _endGameReward->PvPAdditionalRewards->Adjustments->front();
    return first ? first->Quantity() : 0;
}

SpritePtr PVPGameConsequenceViewModel::ExtraRewardRewardsSprite()
{
    if (!DevicePlayerWonExtraRewards()) return nullptr;
    const auto& first = _endGameReward->PvPAdditionalRewards->Adjustments->front();
    const std::string key = first ? first->CommodityKey().value_or("") : std::string();
    // An ordinary commodity has a static sprite named by its key. The maze currency's icon is
    // loaded asynchronously instead, so the first read returns null and the binding is raised when
    // the icon arrives.
    if (key != "Maze.Currency") return BoardScreenPorts().Content.StaticSprite(key);
    if (_mazeCurrencyIcon) return _mazeCurrencyIcon;
    if (_hasLoadedMazeAssets) return nullptr;
    if (auto* maze = FindService<IMazeCurrencyIcon>()) {
        // Set before the request, so that reads made while it runs do not start another. It stays
        // unset when the service is missing, so a later read tries again; once a request has
        // delivered null, further reads keep returning null.
        _hasLoadedMazeAssets = true;
        maze->GetMazeCurrencyIcon([self = Engine::Ref<PVPGameConsequenceViewModel>(this)](SpritePtr icon) {
            if (!self) return;
            self->_mazeCurrencyIcon = std::move(icon);
            self->RaisePropertyChanged("ExtraRewardRewardsSprite");
        });
    }
    return nullptr;
}

int PVPGameConsequenceViewModel::DevicePlayerLevelInt() const
{
    // The device player's level comes from the level service, unlike the opponent's, which is read
    // from the game record. Without the service it is 0.
    const auto* level = FindService<IPlayerLevel>();
    return level ? level->Level() : 0;
}

SpritePtr PVPGameConsequenceViewModel::DevicePlayerBadge() const
{
    return BoardScreenPorts().Content.StaticSprite("LevelBadge" + std::to_string(DevicePlayerLevelInt()));
}

bool PVPGameConsequenceViewModel::RcGiftCompleteShowed() const
{
    // The stored flag counts just while recurring challenges are on and there is either no game
    // yet or a gifting game. In other cases the gift screen is reported as already shown.
    if (FeatureGate::IsOn("RecurringChallenges") && (!_game || (_game->Player1 && _game->IsGiftingGame())))
        return _rcGiftCompleteShowed;
    return true;
}

void PVPGameConsequenceViewModel::HandleSegueComplete()
{
    PVPGameCompletedViewModel::HandleSegueComplete();
    // Images wait for the end of the transition because the base LoadImages requests real pictures
    // for an active screen only; on a hidden one it would stop at the defaults.
    if (_game) LoadImages();
}

void PVPGameConsequenceViewModel::LoadImages()
{
    PVPGameCompletedViewModel::LoadImages();
    // The tutorial's screen loads the device player's images through the base call and leaves the
    // opponent's slots as they are.
    if (_isTutorialConsequence) return;
    LoadOpponentImages(*this, OpponentPlayer(), _opponentImages);
}

void PVPGameConsequenceViewModel::TutorialEnd()
{
    SetCanDismiss(true);
    // Dismiss clears CanDismiss again after starting the transition, so the value set above does
    // not outlast this call.
    Dismiss();
    // The stack is asked for only after checking that it exists, so the tutorial can also end
    // where no root view stack is registered.
    if (Duvevoze::Common::CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
        Duvevoze::Common::CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Pop(nullptr);
    // A guest is offered the login screen once the tutorial is over.
    using Duvevoze::Client::Services::UserService;
    const auto* users = FindService<UserService>();
    // A missing user service is not taken to mean a guest: the login is offered only when the
    // service is there and reports nobody logged in.
    if (users && !users->IsLoggedIn())
        if (auto* login = FindService<IConsequenceLogin>()) login->ShowGuestLogin();
}

}  // namespace Zidavo::Client
