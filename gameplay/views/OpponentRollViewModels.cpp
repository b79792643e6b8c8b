/*
 * Replays the opponent's last turn over the board and then reveals its score in the chosen cell.
 * BeginOpponentRollAnimationEvent makes the score text of that cell transparent and starts a
 * routine that loads the opponent's dice skin before it shows the overlay. When the overlay begins
 * to leave, it raises OpponentRollWillTransitionOutEvent, which the score cell answers with the
 * flight of the dice; OpponentDieMovedtoScoreboardEvent then makes the text visible and starts its
 * count. The overlay and the score texts hold no pointers to one another: they meet through domain
 * events and read the current board afresh, so a handler must cope with there being none.
 */
#include "gameplay/views/OpponentRollViewModels.h"

#include "engine/GameObject.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

}  // namespace

// ---------------------------------------------------------------- the overlay

void OpponentDiceRollsViewModel::Describe(Engine::ClassBuilder<OpponentDiceRollsViewModel>& c)
{
    using V = OpponentDiceRollsViewModel;
    c.Property("OpponentRoll", &V::OpponentRoll)
        .Property("ShowLevel", [](const V&) { return false; })
        .Property("AvatarInfo", [](const V& v) { return v._avatarInfo; }, &V::SetAvatarInfo)
        .Property("AvatarName", [](const V& v) { return v._avatarInfo.PlayerName; });
}

void OpponentDiceRollsViewModel::OnLoaded()
{
    DiceRollsViewModel::OnLoaded();
    // The handlers keep a Ref and test it first, so an event that arrives after the overlay is
    // gone does nothing.
    const Engine::Ref<OpponentDiceRollsViewModel> self(this);
    Follow<E::GameboardSegueCompletedEvent>([self](const E::GameboardSegueCompletedEvent& evt) {
        if (self && !evt.IsActive) self->GetGameObject().SetActive(false);
    });
    Follow<E::BeginOpponentRollAnimationEvent>([self](const auto&) {
        if (self) self->OnRoll();
    });
    // Hidden until a replay.
    GetGameObject().SetActive(false);
}

void OpponentDiceRollsViewModel::OnGameboardRefreshed(GameDataUpdateContext context)
{
    // A replay still on screen belongs to the board being left, so it is hidden at once and
    // without a transition.
    if (context == GameDataUpdateContext::OpenNewGameboard) GetGameObject().SetActive(false);
}

const RollData* OpponentDiceRollsViewModel::ShownRoll() const
{
    const Gameboard* board = Board();
    // The pointer handed out aims into `_shownRoll`, which the next call overwrites, so callers
    // must not keep it from one call to the next. A pointer to the board's returned value itself
    // would dangle.
    _shownRoll = board ? board->OpponentLastRoll() : std::nullopt;
    return _shownRoll ? &*_shownRoll : nullptr;
}

std::string OpponentDiceRollsViewModel::OpponentRoll() const
{
    const Gameboard* board = Board();
    if (!board || board->GameType() == GameType::Local) return {};
    const auto category = board->OpponentLastRollCategory();
    if (!category) return {};
    // Built in two steps so that translators can order each part. With 22 points and a category
    // named "Chance" the default texts give "22 on Chance", then "Opponent played 22 on Chance".
    const std::string roll =
        FormatShownText(GetLocalizedString("LastRollString", "{0} on {1}", "String to show for last roll"),
                   std::to_string(board->LastRollPoints()), RollCategoryLocalizedNames::GetLocalizedName(*category));
    return FormatShownText(GetLocalizedString("LastTurnPlayedText", "{0} played {1}",
                                         "Shown on the gameboard banner to display the last player's move"),
                      board->OpponentPlayerName(), roll);
}

void OpponentDiceRollsViewModel::SetAvatarInfo(AvatarData value)
{
    _avatarInfo = std::move(value);
    // The event reads the member, because `value` has already been moved from.
    RaisePropertyChanged("AvatarInfo", Engine::Value::From(_avatarInfo));
}

void OpponentDiceRollsViewModel::OnRoll()
{
    // On the application host: the overlay is inactive until the skin is ready.
    KivoGUI::KivoApplication::StartApplicationRoutine(
        ShowOpponentRollAnimation());
}

Engine::Routine OpponentDiceRollsViewModel::ShowOpponentRollAnimation()
{
    // On the application host: after the first step only `self` is used.
    const Engine::Ref<OpponentDiceRollsViewModel> self(this);
    const Gameboard* board = self ? self->Board() : nullptr;
    if (!board) co_return;
    // The board is read before the first wait and not touched after it. The key travels by value
    // into the load's own frame, so the load does not lean on the board either.
    auto load = KivoGUI::KivoApplication::StartApplicationRoutine(self->LoadOpponentDiceSkin(board->OpponentDiceSkinKey()));
    co_await load;
    if (!self) co_return;
    self->GetGameObject().SetActive(true);
    // Raised once the skin is ready and the overlay is active, but before the transition, so the
    // banner and dice come in with this replay's roll instead of the last one's.
    self->RaiseAllPropertiesChanged();
    self->Transition(nullptr, false);
}

Engine::Routine OpponentDiceRollsViewModel::LoadOpponentDiceSkin(std::string key)
{
    const Engine::Ref<OpponentDiceRollsViewModel> self(this);
    // No skin named by the opponent's data: the classic die, without a warning.
    if (key.empty()) key = BoardScreenPorts().Vanity.ClassicDiceKey();
    // The empty key has become the classic one by now, so two replays without a named skin also
    // match here and load once.
    if (!self || key == self->CurrentTheme) co_return;
    // Cleared before the load starts: the previous skin left it true, and the wait below would end
    // at once on the old dice.
    self->AreDiceReady = false;
    ++self->_skinLoads;
    // A key that is not an id falls back to the classic die inside the load.
    self->LoadDiceSkin(key);
    // The wait also ends when the overlay is gone; otherwise the routine on the application host
    // would wait forever.
    auto ready = Engine::WaitUntil([self] { return !self || self->AreDiceReady; });
    co_await ready;
}

void OpponentDiceRollsViewModel::OnWillTransitionOut()
{
    DiceRollsViewModel::OnWillTransitionOut();
    DomainEvents::Raise(E::OpponentRollWillTransitionOutEvent());
}

void OpponentDiceRollsViewModel::HandleSegueComplete()
{
    DiceRollsViewModel::HandleSegueComplete();
    // A segue that ends with the overlay still active was the way in and sends nothing. Only one
    // that leaves it inactive, with a board present, reports the replay as over.
    if (!IsActiveAndEnabled() && Board()) DomainEvents::Raise(E::OpponentDiceAnimationEndedEvent());
}

void OpponentRollTransitionOutLater::OnActivated()
{
    const Gameboard* board = CurrentBoardOfCache();
    // A replay needs all of this: the move is back with the player, the opponent has rolled and
    // the game is not local. Only this branch starts the base's delayed exit; the other skips it
    // so that two exits do not compete.
    if (board && board->IsPlayerTurn() && board->OpponentLastRoll() && board->GameType() != GameType::Local) {
        TransitionOutLater::OnActivated();
        return;
    }
    // Nothing to replay: out as soon as the transition in that follows the
    // activation lets it (an out started first would be undone by it).
    // [dc:opponent-replay-out-after-in]
    Engine::Component::OnActivated();
    StartRoutine(CloseWhenStill());
}

Engine::Routine OpponentRollTransitionOutLater::CloseWhenStill()
{
    // The transition in begins after the activation. Without this frame IsTransitioning could
    // still be false, and the way out would start too early.
    co_await Engine::WaitFrame();
    auto* viewModel = GetGameObject().GetComponent<KivoGUI::ViewModel>();
    if (!viewModel) co_return;
    auto still = Engine::WaitWhile([viewModel] { return viewModel->IsTransitioning(); });
    co_await still;
    viewModel->TransitionOut(false);
}

// ---------------------------------------------------------------- the cell's opponent score

void OpponentScoreAnimationAdapter::Describe(Engine::ClassBuilder<OpponentScoreAnimationAdapter>& c)
{
    c.Method("OnLoaded", &OpponentScoreAnimationAdapter::OnLoaded);
}

void OpponentScoreAnimationAdapter::OnCreated()
{
    // Either component may be absent: without the text SetAlpha does nothing, and without the
    // tween the score appears with no count.
    _tweeningText = Engine::Ref<TweeningIntOverText>(GetGameObject().GetComponent<TweeningIntOverText>());
    _text = Engine::Ref<Engine::UI::Text>(GetGameObject().GetComponent<Engine::UI::Text>());
}

void OpponentScoreAnimationAdapter::OnLoaded()
{
    // A repeated call must not subscribe again, or each arriving die would be handled twice.
    if (!_subscriptions.empty()) return;
    const Engine::Ref<OpponentScoreAnimationAdapter> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::BeginOpponentRollAnimationEvent>([self](const auto&) {
        if (self) self->Setup();
    }));
    _subscriptions.push_back(
        DomainEvents::Subscribe<E::OnGameboardWillTransitionInEvent>([self](const E::OnGameboardWillTransitionInEvent& evt) {
            // Setup hides the text of the opponent's last category whether or not a replay
            // follows. When none does, no die arrives to reveal it, so it is shown here.
            if (self && !evt.WillAnimateOpponentRoll) self->SetAlpha(1.0f);
        }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::OpponentDieMovedtoScoreboardEvent>([self](const auto&) {
        if (self) self->OnOpponentScored();
    }));
}

void OpponentScoreAnimationAdapter::SetCurrentCellRollCategory(RollCategory category)
{
    _rollCategory = category;
    // Set before Setup, which returns early while the category is unknown.
    _isInitialized = true;
    Setup();
}

bool OpponentScoreAnimationAdapter::IsOpponentLastMove() const
{
    const Gameboard* board = CurrentBoardOfCache();
    if (!board || board->GameType() == GameType::Local) return false;
    const auto category = board->OpponentLastRollCategory();
    return category && *category == _rollCategory;
}

void OpponentScoreAnimationAdapter::Setup()
{
    if (!_isInitialized) return;
    SetAlpha(IsOpponentLastMove() ? 0.0f : 1.0f);
}

void OpponentScoreAnimationAdapter::OnOpponentScored()
{
    // All the cells' adapters hear the event, but only the one on the opponent's last category may
    // act.
    if (!_isInitialized || !IsOpponentLastMove()) return;
    // The cell that holds the text knows the score it shows.
    if (auto* cell = GetGameObject().GetComponentInParent<GameboardCellViewModel_New>())
        OpponentScore = cell->OpponentPlayerScore();
    SetAlpha(1.0f);
    if (!_tweeningText) return;
    // Every event starts the count over: with a score of 25 the text goes back to 0 and runs
    // towards 25 again.
    _tweeningText->ResetTween();
    _tweeningText->SetCurrentValue(0);
    _tweeningText->SetTargetValue(OpponentScore);
    _tweeningText->StartTween();
}

void OpponentScoreAnimationAdapter::SetAlpha(float alpha)
{
    if (!_text) return;
    // Only the alpha changes, so the colour given by the layout survives hiding and showing.
    Engine::Color color = _text->GetColor();
    color.a = alpha;
    _text->SetColor(color);
}

}  // namespace Zidavo::Client
