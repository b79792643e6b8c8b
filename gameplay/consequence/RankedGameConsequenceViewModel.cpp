/*
 * Presents the end of a ranked game: a game-over event carrying a ranked game is stored, the
 * screen transitions in, and Initialize picks the rank emblems from the ranked standing. Event
 * subscriptions are made once at load, so they also run while the screen is hidden. Initialize
 * runs again when the standing reports updated seasons. Progress and prize texts are worked out at
 * each read from the standing and the stored game, and the closing notification of Initialize
 * announces them as changed.
 */
#include "gameplay/consequence/RankedGameConsequenceViewModel.h"

#include "core/text/StringExtensions.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/consequence/ConsequenceOpponentImages.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Zidavo::Common::RankedPlayAnteRewardData;

// A null entry gives an empty text, so PrizeOf can pass an ante cost or a reward on untested.
std::string PrizeText(const Ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>& entry)
{
    if (!entry) return {};
    return StringExtensions::LeanFormat(GetLocalizedString("RankedEndOfGameOverlayWinnerPrize", "+ ~~",
                                                           "Prize shown on the Ranked End of Game Overlay"),
                                        entry->Quantity, CommoditySpriteTag(entry->CommodityKey.value_or("")));
}

}  // namespace

void RankedGameConsequenceViewModel::Describe(Engine::ClassBuilder<RankedGameConsequenceViewModel>& c)
{
    using V = RankedGameConsequenceViewModel;
    // RankProgressPercentage has a setter that drops its value: a write from the view is accepted
    // and changes nothing.
    c.Property("PlayerRank", &V::PlayerRank)
        .Property("OpponentRank", &V::OpponentRank)
        .Property("NextRank", &V::NextRank)
        .Property("RankProgress", &V::RankProgress)
        .Property("RankProgressPercentage", &V::RankProgressPercentage, [](V&, float) {})
        .Property("WinRewardLeftSide", &V::WinRewardLeftSide)
        .Property("WinRewardRightSide", &V::WinRewardRightSide)
        .Property("DevicePlayerWonOrTied", &V::DevicePlayerWonOrTied)
        .Property("DevicePlayerLostOrTied", &V::DevicePlayerLostOrTied)
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); })
        .Method("EnterVizaDidav", &V::EnterVizaDidav);
}

void RankedGameConsequenceViewModel::EnterVizaDidav()
{
    // Without a menu service the button does nothing and the screen stays. The callback tests its
    // Ref, as the screen may be gone by the time the menu answers.
    auto* menu = FindService<IConsequenceRankedMenu>();
    if (!menu) return;
    menu->OpenRankedMenu([self = Engine::Ref<RankedGameConsequenceViewModel>(this)] {
        if (self) self->TransitionOut(false);
    });
}

IRankedStanding* RankedGameConsequenceViewModel::Standing()
{
    // A failed lookup is not remembered, so the next call tries again.
    if (!_rankedPlayManager) _rankedPlayManager = FindService<IRankedStanding>();
    return _rankedPlayManager;
}

void RankedGameConsequenceViewModel::OnLoaded()
{
    // A second call would subscribe again, and each game over would then be handled twice.
    if (_loaded) return;
    _loaded = true;
    const Engine::Ref<RankedGameConsequenceViewModel> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& evt) {
        // A game over that arrives while this screen is up is ignored, so it can't replace the
        // game being shown.
        if (!self || self->GetGameObject().ActiveSelf() || !evt.GameDto || !evt.GameDto->IsRanked) return;
        // The game is stored before Initialize runs, since PrizeOf reads it when the view asks for
        // the prizes again.
        self->_game = std::make_shared<Game>(evt.GameDto.get(), evt.EndGameReward, evt.RewardsDto);
        self->_endGameReward = evt.EndGameReward;
        self->Transition(nullptr, false);
        if (auto* games = FindGamesManager()) games->RefreshGames();
        self->Initialize();
        if (self->ScratchersRewardAmount() > 0)
            if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        // The subscription also lives while the screen is hidden, when the back control must not
        // dismiss it.
        if (self && self->IsActiveAndEnabled()) self->Dismiss();
    }));
}

void RankedGameConsequenceViewModel::OnFirstFrame()
{
    PVPGameCompletedViewModel::OnFirstFrame();
    // The standing is followed only if it is found at this first frame; Initialize still looks for
    // it at each game.
    if (IRankedStanding* standing = Standing())
        _onRankedPlay = standing->ListenOnPropertyChanged(
            [self = Engine::Ref<RankedGameConsequenceViewModel>(this)](const std::string& name) {
                if (self) self->HandleRankedPlayManagerPropertyChange(name);
            });
}

void RankedGameConsequenceViewModel::HandleRankedPlayManagerPropertyChange(const std::string& name)
{
    // A hidden screen can skip the update, because the next accepted game runs Initialize anyway.
    if (name == "SeasonsUpdated" && IsActiveAndEnabled()) Initialize();
}

void RankedGameConsequenceViewModel::Initialize()
{
    if (IRankedStanding* standing = Standing()) {
        // With no active season a default Rank picks the emblem. With no standing at all the
        // emblems keep their last values, and the notification below still goes out for the texts.
        const auto rank = standing->ActiveSeasonRank().value_or(IRankedStanding::Rank{});
        _playerRank = standing->GetRankImage(rank.Wins, rank.MasterWinStreak);
        _nextRank = standing->GetNextRankImage();
        const auto opponent = OpponentPlayer();
        // A missing opponent, or one without ranked data, gets the emblem for 0 wins and a streak
        // of 0.
        const auto& theirs = opponent ? opponent->RankedPlayRank : nullptr;
        _opponentRank = standing->GetRankImage(theirs ? theirs->Wins : 0, theirs ? theirs->MasterWinStreak : 0);
    }
    RaiseAllPropertiesChanged();
}

std::string RankedGameConsequenceViewModel::RankProgress() const
{
    // A const getter can't call Standing(), so it uses the kept pointer or looks the service up
    // without keeping it. With 2 wins in this rank and 5 needed the text is "2/5".
    const auto* standing = _rankedPlayManager ? _rankedPlayManager : FindService<IRankedStanding>();
    if (!standing) return {};
    return std::to_string(standing->WinsThisRank()) + "/" + std::to_string(standing->WinsToProgress());
}

float RankedGameConsequenceViewModel::RankProgressPercentage() const
{
    const auto* standing = _rankedPlayManager ? _rankedPlayManager : FindService<IRankedStanding>();
    return standing ? standing->GamesToNextRank() : 0.0f;
}

// One side's prize: its own ante back on a tie, the winner's first win reward
// when that side won, else nothing.
std::string RankedGameConsequenceViewModel::PrizeOf(const Ptr<PlayerDto>& side) const
{
    if (!_game || !side) return {};
    // Player1's id selects the PlayerCreated entry and any other id the Player2 entry. The
    // explicit return type keeps the result a reference into _game instead of a copy.
    const auto anteOf = [&](int userId) -> const Ptr<RankedPlayAnteRewardData>& {
        return _game->Player1 && _game->Player1->UserId == userId ? _game->PlayerCreatedRankedPlayAnteRewards
                                                                  : _game->Player2RankedPlayAnteRewards;
    };
    // Ties are settled first, so WinningPlayerId is not consulted for them.
    if (IsTiedGame()) {
        const auto& ante = anteOf(side->UserId);
        return ante ? PrizeText(ante->AnteCost) : std::string();
    }
    // If Player1 has id 7 and WinningPlayerId is 7, side 7 shows the first of the PlayerCreated
    // win rewards and side 9 falls through to an empty text.
    if (_game->WinningPlayerId && *_game->WinningPlayerId == side->UserId) {
        const auto& ante = anteOf(side->UserId);
        if (!ante || !ante->WinRewards || ante->WinRewards->empty()) return {};
        return PrizeText(ante->WinRewards->front());
    }
    return {};
}

std::string RankedGameConsequenceViewModel::WinRewardLeftSide() const { return PrizeOf(DevicePlayer()); }

std::string RankedGameConsequenceViewModel::WinRewardRightSide() const { return PrizeOf(OpponentPlayer()); }

void RankedGameConsequenceViewModel::HandleSegueComplete()
{
    PVPGameCompletedViewModel::HandleSegueComplete();
    // Pictures wait for the end of the transition and need a stored game to take the opponent
    // from.
    if (_game && IsActiveAndEnabled()) LoadImages();
}

void RankedGameConsequenceViewModel::LoadImages()
{
    PVPGameCompletedViewModel::LoadImages();
    LoadOpponentImages(*this, OpponentPlayer(), _opponentImages);
}

}  // namespace Zidavo::Client
