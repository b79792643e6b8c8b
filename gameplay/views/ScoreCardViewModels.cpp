/*
 * Presents the current board as bindable values for the score card: the cells, both players'
 * totals and the progress towards the upper bonus. The getters work out scores from the board at
 * each read instead of storing them, so a view stays as it was until a property change is raised.
 * A tap on a cell sets the board's selected category; when the turn is submitted, or the
 * opponent's replay leaves, the cell with the matching category sends its location to the dice
 * animation. The bonus section alone remembers something between updates, namely which bonuses
 * have been announced. Without a board the getters fall back to values such as zero, false or
 * empty text.
 */
#include "gameplay/views/ScoreCardViewModels.h"

#include <cstdio>

#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/BoardMarkers.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

const char* IconName(RollCategory category)
{
    // The order must follow the numeric values of RollCategory: value 6 picks
    // "ThreeOfAKindCellIcon" and value 12 "ChanceCellIcon". A new category in the middle would
    // shift all the icons after it.
    static const char* const names[] = {"OnesCellIcon",          "TwosCellIcon",          "ThreesCellIcon",
                                        "FoursCellIcon",         "FivesCellIcon",         "SixesCellIcon",
                                        "ThreeOfAKindCellIcon",  "FourOfAKindCellIcon",   "FullHouseCellIcon",
                                        "SmallStraightCellIcon", "LargeStraightCellIcon", "VuzezuvCellIcon",
                                        "ChanceCellIcon"};
    const int index = static_cast<int>(category);
    // A value outside 0 to 12 gives null, which LoadIcons turns into a cell without an icon.
    return index >= 0 && index < 13 ? names[index] : nullptr;
}

// No board counts as not solo, so a caller that asks for an opponent has to test the board as
// well, as HasOpponent does.
bool IsSolo(const Gameboard* board) { return board && board->IsSoloGameMode(); }

}  // namespace

// ---------------------------------------------------------------- score cells

void GameboardCellViewModel_New::Describe(Engine::ClassBuilder<GameboardCellViewModel_New>& c)
{
    using V = GameboardCellViewModel_New;
    // The strings must match those passed to RaisePropertyChanged further down. A misspelt name
    // still compiles, but the bound view keeps its old value.
    c.Property("CellIcon", [](const V& v) { return Engine::Value::BoxShared(v.CellIcon()); })
        .Property("CellTitle", &V::CellTitle)
        .Property("RollCategory", [](const V& v) { return static_cast<int>(v.GetRollCategory()); })
        .Property("IsLowerCategory", &V::IsLowerCategory)
        .Property("PendingScore", &V::PendingScore)
        .Property("HasPendingScore", &V::HasPendingScore)
        .Property("IsScoreLocked", &V::IsScoreLocked)
        .Property("IsScoreEmpty", &V::IsScoreEmpty)
        .Property("DevicePlayerScore", &V::DevicePlayerScore)
        .Property("HasVuzezuvBonus", &V::HasVuzezuvBonus)
        .Property("HasOpponent", &V::HasOpponent)
        .Property("ShowOpponentScoreColumn", &V::HasOpponent)
        .Property("HasOpponentScore", &V::HasOpponentScore)
        .Property("OpponentPlayerScore", &V::OpponentPlayerScore)
        .Property("OpponentHasVuzezuvBonus", &V::OpponentHasVuzezuvBonus)
        .Property("IsPlayerTurn", &V::IsPlayerTurn)
        .Property("AvatarInfo", &V::AvatarInfo)
        .Property("ShowOpponentAvatar", &V::ShowOpponentAvatar)
        .Property("ShowDMSAvatar", &V::ShowDMSAvatar)
        .Property("ShowVuzezuvLogo", &V::ShowVuzezuvLogo)
        .Method("OnScoreCellClick", &V::OnScoreCellClick)
        .Method("SetDevicePlayerScoreLocation", &V::SetDevicePlayerScoreLocation)
        .Method("SetOpponentScoreLocation", &V::SetOpponentScoreLocation);
}

void GameboardCellViewModel_New::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    const Engine::Ref<GameboardCellViewModel_New> self(this);
    // A pending score was worked out for the previous dice, so a new roll drops the selection.
    Follow<E::NewDevicePlayerRollEvent>([self](const auto&) {
        if (self) self->ClearPendingScores();
    });
    // Every cell raises its values, not just the newly selected one, because the cell selected
    // before has to lose its pending score.
    Follow<SelectedGameboardCellChangedEvent>([self](const auto&) {
        if (self) self->NotifyPendingScores();
    });
    Follow<E::ToggleSubmitToolEvent>([self](const E::ToggleSubmitToolEvent& evt) {
        if (self && self->IsActiveEnabled() && (!evt.shouldDisplay || self->IsScoreLocked())) self->ClearPendingScores();
    });
    Follow<E::TurnSubmitStartEvent>([self](const auto&) {
        const Gameboard* board = self ? self->Board() : nullptr;
        // All the cells hear the submit, but only the selected one passes this test, so one turn
        // starts one flight and not thirteen.
        if (!board || !board->HasPendingScore() || board->SelectedRollCategory() != self->_rollCategory) return;
        E::DiceSubmitAnimationEvent flight;
        // Stays null while the layout has given no location; the flight is announced all the same.
        flight.TargetTransform = self->_devicePlayerScoreTargetTransform
                                     ? &self->_devicePlayerScoreTargetTransform->GetGameObject().GetTransform()
                                     : nullptr;
        flight.IsDevicePlayer = true;
        DomainEvents::Raise(flight);
    });
    // The straights' icons follow the language.
    Follow<KivoGUI::LocalizationsUpdatedEvent>([self](const auto&) {
        if (self) self->LoadIcons();
    });
    Follow<E::OpponentRollWillTransitionOutEvent>([self](const auto&) {
        // The last category is optional. An empty one differs from every category, so without an
        // opponent's move no cell starts a flight.
        if (!self || !self->Board() || self->Board()->OpponentLastRollCategory() != self->_rollCategory) return;
        E::DiceSubmitAnimationEvent flight;
        flight.TargetTransform = self->_opponentScoreTargetTransform
                                     ? &self->_opponentScoreTargetTransform->GetGameObject().GetTransform()
                                     : nullptr;
        flight.IsDevicePlayer = false;
        DomainEvents::Raise(flight);
    });
}

void GameboardCellViewModel_New::OnFirstFrame()
{
    CommonGameboardViewModel::OnFirstFrame();
    // Read from the layout's setting once, at the first frame; taps use the stored value from then
    // on.
    _scoreTipArrowLocation = _showScoreTipAtTop ? ArrowLocation::Top : ArrowLocation::Bottom;
    LoadIcons();
}

// The avatar marks the opponent's last category, so a refresh can move it: one cell has to show it
// while another lets it go.
void GameboardCellViewModel_New::OnGameboardRefreshed(GameDataUpdateContext) { NotifyOpponentAvatar(); }

void GameboardCellViewModel_New::LoadIcons()
{
    IGameplayContent& content = BoardScreenPorts().Content;
    const char* name = IconName(_rollCategory);
    // The default is stored first and replaced only if a variant turns up, so a language without
    // its own image keeps this one.
    _cellIcon = name ? content.StaticSprite(name) : nullptr;
    if (name && (_rollCategory == RollCategory::SmallStraight || _rollCategory == RollCategory::LargeStraight)) {
        // The straights' icons carry words: each language may pack its own.
        const std::string localized = std::string(name) + "_" + content.CurrentLanguageCode();
        // With the language code "de" the name looked up is "SmallStraightCellIcon_de". A missing
        // variant is only logged as a warning.
        if (SpritePtr variant = content.PackedSprite(localized)) _cellIcon = std::move(variant);
        else GameplayLog().Warn("Image named " + localized + " not found. Using default sprite.");
    }
    RaisePropertyChanged("CellIcon", Engine::Value::BoxShared(_cellIcon));
}

std::string GameboardCellViewModel_New::CellTitle() const { return RollCategoryLocalizedNames::GetLocalizedName(_rollCategory); }

int GameboardCellViewModel_New::PendingScore() const
{
    const Gameboard* board = Board();
    // This is the board's single pending score, the same number in every cell. HasPendingScore
    // tells which cell it belongs to, so the two must be read together.
    return board ? board->PendingScore() : 0;
}

bool GameboardCellViewModel_New::HasPendingScore() const
{
    const Gameboard* board = Board();
    return board && board->HasPendingScore() && board->SelectedRollCategory() == _rollCategory;
}

bool GameboardCellViewModel_New::IsScoreLocked() const
{
    const Gameboard* board = Board();
    // Locked means that the board already holds a score of the device player for this category.
    return board && board->HasDevicePlayerScore(_rollCategory);
}

int GameboardCellViewModel_New::DevicePlayerScore() const
{
    const Gameboard* board = Board();
    // An unused category and one scored with zero both give 0; IsScoreLocked tells them apart.
    return board && IsScoreLocked() ? board->GetDevicePlayerScore(_rollCategory) : 0;
}

bool GameboardCellViewModel_New::HasVuzezuvBonus() const
{
    const Gameboard* board = Board();
    if (!board) return false;
    // The bonus has two sources: the preview, which counts only while this cell is selected, and
    // the final one, which counts once the score is locked.
    if (HasPendingScore() && board->HasDevicePlayerPendingVuzezuvBonus(_rollCategory)) return true;
    return IsScoreLocked() && board->HasDevicePlayerVuzezuvBonus(_rollCategory);
}

bool GameboardCellViewModel_New::HasOpponent() const { return Board() && !IsSolo(Board()); }

bool GameboardCellViewModel_New::HasOpponentScore() const
{
    const Gameboard* board = Board();
    return board && board->HasOpponentPlayerScore(_rollCategory);
}

int GameboardCellViewModel_New::OpponentPlayerScore() const
{
    const Gameboard* board = Board();
    // Zero also stands for a category the opponent has not used, so HasOpponentScore decides
    // whether the number means anything.
    return board && HasOpponentScore() ? board->GetOpponentPlayerScore(_rollCategory) : 0;
}

bool GameboardCellViewModel_New::OpponentHasVuzezuvBonus() const
{
    const Gameboard* board = Board();
    return board && board->HasOpponentPlayerVuzezuvBonus(_rollCategory);
}

bool GameboardCellViewModel_New::IsPlayerTurn() const
{
    const Gameboard* board = Board();
    return board && board->IsPlayerTurn();
}

AvatarData GameboardCellViewModel_New::AvatarInfo() const
{
    const Gameboard* board = Board();
    return board ? board->OpponentAvatar() : AvatarData();
}

bool GameboardCellViewModel_New::OpponentLastRollIsHere() const
{
    const Gameboard* board = Board();
    // An opponent without a last category fails the comparison too, since an empty optional equals
    // no category.
    if (!board || !HasOpponent() || board->OpponentLastRollCategory() != _rollCategory) return false;
    const auto roll = board->OpponentLastRoll();
    // A category alone is not enough: the roll must exist and its Varo must have entries before
    // the avatar appears.
    return roll && !roll->Varo.empty();
}

bool GameboardCellViewModel_New::ShowOpponentAvatar() const
{
    // OpponentLastRollIsHere is false without a board, so it has to stay on the left: the second
    // half dereferences Board(). ShowDMSAvatar tests the opposite type, so the two are never both
    // true.
    return OpponentLastRollIsHere() && Board()->GameType() != GameType::DMS;
}

bool GameboardCellViewModel_New::ShowDMSAvatar() const
{
    return OpponentLastRollIsHere() && Board()->GameType() == GameType::DMS;
}

bool GameboardCellViewModel_New::ShowVuzezuvLogo() const
{
    return _rollCategory == RollCategory::Vuzezuv && BoardScreenPorts().Vanity.CurrentTheme() == 1;
}

void GameboardCellViewModel_New::OnScoreCellClick()
{
    // The tip is requested for every tap, even before the first roll or on a locked cell. Only the
    // selection below depends on the state of the turn.
    if (auto* tool = FindService<GameboardSubmitToolViewModel>())
        tool->ShowScoreTip(_rollCategory, _devicePlayerScoreTargetTransform.Get(), _scoreTipArrowLocation);
    Gameboard* board = Board();
    // Selecting needs dice to score, a turn that is not already on its way out and a free
    // category. Without the submitting test a late tap could change the category during the
    // submit.
    if (board && board->HasRolled() && !board->IsSubmittingTurn() && !IsScoreLocked())
        board->SetSelectedRollCategory(_rollCategory);
}

void GameboardCellViewModel_New::SetDevicePlayerScoreLocation(Engine::UI::RectTransform* rectangle)
{
    // The layout supplies this rectangle through the bound method. It serves both as the anchor of
    // the score tip and as the target of the player's dice.
    _devicePlayerScoreTargetTransform = Engine::Ref<Engine::UI::RectTransform>(rectangle);
}

void GameboardCellViewModel_New::SetOpponentScoreLocation(Engine::UI::RectTransform* rectangle)
{
    _opponentScoreTargetTransform = Engine::Ref<Engine::UI::RectTransform>(rectangle);
}

void GameboardCellViewModel_New::ClearPendingScores()
{
    // The board has one selection for all cells, so this clears it whichever cell calls. It comes
    // before the raises because they read the board again.
    if (Gameboard* board = Board()) board->ClearSelectedRollCategory();
    NotifyPendingScores();
}

void GameboardCellViewModel_New::NotifyPendingScores()
{
    RaisePropertyChanged("PendingScore", PendingScore());
    RaisePropertyChanged("IsScoreEmpty", IsScoreEmpty());
    RaisePropertyChanged("DevicePlayerScore", DevicePlayerScore());
    RaisePropertyChanged("HasPendingScore", HasPendingScore());
    RaisePropertyChanged("HasVuzezuvBonus", HasVuzezuvBonus());
}

void GameboardCellViewModel_New::NotifyOpponentAvatar()
{
    // AvatarInfo goes first, so the picture is current by the time a flag makes it visible.
    RaisePropertyChanged("AvatarInfo", Engine::Value::From(AvatarInfo()));
    RaisePropertyChanged("ShowOpponentAvatar", ShowOpponentAvatar());
    RaisePropertyChanged("ShowDMSAvatar", ShowDMSAvatar());
}

// ---------------------------------------------------------------- scores

void GameboardScoresViewModel::Describe(Engine::ClassBuilder<GameboardScoresViewModel>& c)
{
    using V = GameboardScoresViewModel;
    c.Property("PlayerScore", &V::PlayerScore)
        .Property("OpponentScore", &V::OpponentScore)
        .Property("IsSoloGameMode", &V::IsSoloGameMode)
        .Property("IsPVP", &V::IsPVP)
        .Property("IsDMS", &V::IsDMS)
        .Property("DevicePlayerName", &V::DevicePlayerName)
        .Property("OpponentName", &V::OpponentName)
        .Property("SoloGameOpponentImage", [](const V& v) { return Engine::Value::BoxShared(v.SoloGameOpponentImage()); })
        .Property("PlayerScoreColor", &V::PlayerScoreColor)
        .Property("OpponentScoreColor", &V::OpponentScoreColor)
        .Property("PlayerData", &V::PlayerData)
        .Property("OpponentData", &V::OpponentData)
        .Property("UnreadMessages", &V::UnreadMessages)
        .Property("ShowChat", &V::ShowChat)
        .Method("OpenPlayerStats", &V::OpenPlayerStats)
        .Method("OpenRivalStats", &V::OpenRivalStats);
}

void GameboardScoresViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    // The event comes without a board refresh of its own here, so both totals are raised by hand.
    Follow<E::ResetPlayersScoresEvent>([self = Engine::Ref<GameboardScoresViewModel>(this)](const auto&) {
        if (!self) return;
        self->RaisePropertyChanged("PlayerScore", self->PlayerScore());
        self->RaisePropertyChanged("OpponentScore", self->OpponentScore());
    });
}

void GameboardScoresViewModel::OnGameboardRefreshed(GameDataUpdateContext context)
{
    if (context == GameDataUpdateContext::NewOpponentTurn)
        DomainEvents::Raise(E::ScoreChangedEvent(false, OpponentScoreValue(), true));
    else if (context == GameDataUpdateContext::TurnSubmitted)
        DomainEvents::Raise(E::ScoreChangedEvent(true, PlayerScore(), true));
}

int GameboardScoresViewModel::PlayerScore() const
{
    const Gameboard* board = Board();
    return board ? board->TotalDevicePlayerScore() : 0;
}

int GameboardScoresViewModel::OpponentScoreValue() const
{
    const Gameboard* board = Board();
    if (!board) return 0;
    const GameType type = board->GameType();
    // These types keep the opponent's score in the tournament data, and OpponentName takes the
    // name from the same place.
    if (type == GameType::FastPlay || type == GameType::Tournament) return board->TournamentOpponentScore();
    return board->TotalOpponentPlayerScore();
}

std::string GameboardScoresViewModel::OpponentScore() const
{
    const Gameboard* board = Board();
    if (board && board->GameType() == GameType::TreeClimb)
        return GetLocalizedString("Locked Difficulty", "???", "The unknown score of a tree-climb opponent");
    return IntExtensions::GroupedString(OpponentScoreValue());  // "N0": thousands separators
}

bool GameboardScoresViewModel::IsSoloGameMode() const { return IsSolo(Board()); }
bool GameboardScoresViewModel::IsDMS() const { return Board() && Board()->GameType() == GameType::DMS; }
// PVP is whatever is neither solo nor DMS, so a local game that the board does not call solo
// counts as well. Without a board all three flags are false.
bool GameboardScoresViewModel::IsPVP() const { return Board() && !IsSoloGameMode() && !IsDMS(); }

std::string GameboardScoresViewModel::DevicePlayerName() const
{
    return Board() ? Board()->DevicePlayerName() : std::string();
}

std::string GameboardScoresViewModel::OpponentName() const
{
    const Gameboard* board = Board();
    if (!board) return {};
    // A tree climb has no named opponent, only a placeholder text. Tournament and fast play take
    // the name from the tournament data, and all other types from the opponent player.
    switch (board->GameType()) {
    case GameType::TreeClimb: return GetLocalizedString("WaitingOpponentText", "Waiting opponent", "A tree-climb opponent");
    case GameType::Tournament:
    case GameType::FastPlay: return board->TournamentOpponentName();
    default: return board->OpponentPlayerName();
    }
}

SpritePtr GameboardScoresViewModel::SoloGameOpponentImage() const
{
    const Gameboard* board = Board();
    if (!board || !board->IsSoloGameMode()) return nullptr;
    // Only the tree climb has a picture of its own; every other solo type shares the tournament
    // one.
    return BoardScreenPorts().Content.StaticSprite(board->GameType() == GameType::TreeClimb ? "TreeClimbGameCellIcon"
                                                                                            : "TournamentAvatarImage");
}

std::string GameboardScoresViewModel::PlayerScoreColor() const
{
    const Gameboard* board = Board();
    // The colour marks whose move it is in a wagering game. OpponentScoreColor tests the reverse,
    // so on the player's turn the player's score has the theme colour and the opponent's stays
    // white.
    if (board && board->GameType() == GameType::PvPWagering && board->IsPlayerTurn())
        return BoardScreenPorts().Vanity.ThemeColor(PvpWageringScoreboardColour);
    return "#FFFFFF";
}

std::string GameboardScoresViewModel::OpponentScoreColor() const
{
    const Gameboard* board = Board();
    if (board && board->GameType() == GameType::PvPWagering && !board->IsPlayerTurn())
        return BoardScreenPorts().Vanity.ThemeColor(PvpWageringScoreboardColour);
    return "#FFFFFF";
}

AvatarData GameboardScoresViewModel::PlayerData() const { return Board() ? Board()->PlayerAvatar() : AvatarData(); }
AvatarData GameboardScoresViewModel::OpponentData() const { return Board() ? Board()->OpponentAvatar() : AvatarData(); }

void GameboardScoresViewModel::OpenPlayerStats()
{
    const Gameboard* board = Board();
    IStatsScreen* stats = FindService<IStatsScreen>();
    // A missing stats screen and a screen without a view both end as null here, so one test below
    // covers them.
    KivoGUI::ViewModel* view = stats ? stats->StatsView() : nullptr;
    if (!board || board->GameType() == GameType::Local || !view) return;
    StatsSettings settings;
    const auto opponent = board->OpponentPlayer();
    // The screen opens in PVP mode only against an opponent with a positive UserId; no opponent,
    // or an id of 0, gives the other mode.
    settings.IsPvpMode = opponent && opponent->UserId > 0;
    // The settings go in before the push, so the view does not come up with those of an earlier
    // visit.
    stats->SetStatsSettings(settings);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(view, false, true);
}

void GameboardScoresViewModel::OpenRivalStats()
{
    const Gameboard* board = Board();
    IStatsScreen* stats = FindService<IStatsScreen>();
    KivoGUI::ViewModel* view = stats ? stats->StatsView() : nullptr;
    // Rival statistics need a real opponent, so solo, local and DMS games stop here, before
    // anything on the stats screen has been changed.
    if (!board || IsSoloGameMode() || board->GameType() == GameType::Local || IsDMS() || !view) return;
    stats->SetPendingScrollToRival(nullptr);
    StatsSettings settings;
    settings.IsPvpMode = true;
    stats->SetStatsSettings(settings);
    // The rival page is requested before the view goes on the stack, so both steps belong to the
    // same opening.
    stats->OpenRivalStats(1.0f);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(view, false, true);
}

int GameboardScoresViewModel::UnreadMessages() const
{
    const Gameboard* board = Board();
    return board ? BoardScreenPorts().Messages.GetUnreadMessageCount(board->GameId()) : 0;
}

bool GameboardScoresViewModel::ShowChat() const { return Board() && Board()->CanChat(); }

// ---------------------------------------------------------------- bonus section

void BonusSectionViewModel::Describe(Engine::ClassBuilder<BonusSectionViewModel>& c)
{
    using V = BonusSectionViewModel;
    c.Property("UpperSectionMaxValue", &V::UpperSectionMaxValue)
        .Property("DevicePlayerUpperSectionScore", &V::DevicePlayerUpperSectionScore)
        .Property("OpponentPlayerUpperSectionScore", &V::OpponentPlayerUpperSectionScore)
        .Property("DevicePlayerHasAttainedBonus", &V::DevicePlayerHasAttainedBonus)
        .Property("OpponentHasAttainedBonus", &V::OpponentHasAttainedBonus)
        .Property("DevicePlayerRadialFillRatio", &V::DevicePlayerRadialFillRatio)
        .Property("OpponentRadialFillRatio", &V::OpponentRadialFillRatio)
        .Property("DevicePlayerBonus", &V::DevicePlayerBonus)
        .Property("OpponentBonus", &V::OpponentBonus)
        .Property("HasOpponent", &V::HasOpponent)
        .Method("ShowTips", &V::ShowTips);
}

void BonusSectionViewModel::OnLoaded()
{
    // Ahead of the base's refresh handler: the check must see the new scores
    // before the refresh of the same update resets the flags.
    Follow<GameDataUpdateEvent>([self = Engine::Ref<BonusSectionViewModel>(this)](const GameDataUpdateEvent& evt) {
        // Only these two updates can add a score, the player's own or the opponent's, so only they
        // can complete a bonus.
        if (self && (evt.UpdateContext == GameDataUpdateContext::TurnSubmitted ||
                     evt.UpdateContext == GameDataUpdateContext::NewOpponentTurn))
            self->CheckBonus();
    });
    CommonGameboardViewModel::OnLoaded();
    // A bonus already earned when the view loads counts as announced; otherwise the next turn
    // would celebrate it late.
    ResetFlags();
}

void BonusSectionViewModel::OnGameboardRefreshed(GameDataUpdateContext context)
{
    // The refresh of a turn checks too: when the board followed the update
    // before this view did, its refresh comes first and must not swallow the event. [dc:upper-bonus-refresh-checks]
    if (context == GameDataUpdateContext::TurnSubmitted || context == GameDataUpdateContext::NewOpponentTurn)
        CheckBonus();
    else
        ResetFlags();
    // The layout component is optional. It is told on every refresh, because the next board may be
    // solo where the last one had an opponent.
    if (auto* layout = GetGameObject().GetComponent<BonusSectionLayoutAdapter>()) layout->SetHasAnOpponent(HasOpponent());
}

int BonusSectionViewModel::UpperSectionMaxValue() const
{
    // The fallback also keeps the divisor of the fill ratios above zero while there is no board.
    return Board() ? Board()->UpperScoreNeededForBonus() : 63;
}

int BonusSectionViewModel::UpperSectionScore(const PlayerDto* player) const
{
    const Gameboard* board = Board();
    if (!board || !player) return 0;
    int sum = 0;
    // The first six values of RollCategory are the upper section, Ones to Sixes, so this loop
    // depends on their order in the enum. With 3 in Ones, 6 in Twos, 18 in Sixes and the rest
    // unused, the sum is 27.
    for (int i = 0; i < 6; ++i) {
        const auto category = static_cast<RollCategory>(i);
        if (board->HasPlayerScore(player, category)) sum += board->GetPlayerScore(player, category, false);
    }
    return sum;
}

int BonusSectionViewModel::DevicePlayerUpperSectionScore() const
{
    // The raw pointer is borrowed for the length of the call, so UpperSectionScore must not store
    // it. A null player counts as 0.
    return Board() ? UpperSectionScore(Board()->DevicePlayer().get()) : 0;
}

int BonusSectionViewModel::OpponentPlayerUpperSectionScore() const
{
    return Board() ? UpperSectionScore(Board()->OpponentPlayer().get()) : 0;
}

float BonusSectionViewModel::DevicePlayerRadialFillRatio() const
{
    // Both casts matter: in whole numbers 21 / 63 would be 0 instead of about 0.33. The ratio is
    // not capped, so 70 of 63 gives about 1.11.
    return static_cast<float>(DevicePlayerUpperSectionScore()) / static_cast<float>(UpperSectionMaxValue());
}

float BonusSectionViewModel::OpponentRadialFillRatio() const
{
    return static_cast<float>(OpponentPlayerUpperSectionScore()) / static_cast<float>(UpperSectionMaxValue());
}

std::string BonusSectionViewModel::DevicePlayerBonus() const
{
    // An upper score of 21 with 63 needed reads as 21, OverSymbol, 63.
    return std::to_string(DevicePlayerUpperSectionScore()) + OverSymbol + std::to_string(UpperSectionMaxValue());
}

std::string BonusSectionViewModel::OpponentBonus() const
{
    return std::to_string(OpponentPlayerUpperSectionScore()) + OverSymbol + std::to_string(UpperSectionMaxValue());
}

bool BonusSectionViewModel::HasOpponent() const { return Board() && !IsSolo(Board()); }

void BonusSectionViewModel::ShowTips()
{
    E::OpenUpperBonusTipEvent tip;
    tip.IsTutorial = false;
    DomainEvents::Raise(tip);
}

void BonusSectionViewModel::ResetFlags()
{
    // The flags are taken from the present scores rather than set to false. A board opened with a
    // bonus already earned stays quiet, and one without it can still announce it.
    _devicePlayerBonusAnimationPlayed = DevicePlayerHasAttainedBonus();
    _opponentBonusAnimationPlayed = OpponentHasAttainedBonus();
}

void BonusSectionViewModel::CheckBonus()
{
    if (!Board()) return;
    // Both players are checked whichever of them moved, because one update may bring new scores
    // for both.
    for (const bool devicePlayer : {true, false}) {
        const bool played = devicePlayer ? _devicePlayerBonusAnimationPlayed : _opponentBonusAnimationPlayed;
        const bool attained = devicePlayer ? DevicePlayerHasAttainedBonus() : OpponentHasAttainedBonus();
        // Passes only for a bonus that is attained now and was not at the last reset, which makes
        // it a one-time event.
        if (played || !attained) continue;
        E::BonusAttainedEvent attainedEvent;
        attainedEvent.IsDevicePlayer = devicePlayer;
        DomainEvents::Raise(attainedEvent);
    }
    // One update can lead here twice, through the event handler and through the refresh. Setting
    // the flags now makes the second pass find nothing new.
    ResetFlags();
}

}  // namespace Zidavo::Client
