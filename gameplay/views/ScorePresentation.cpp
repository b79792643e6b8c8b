/*
 * Drives the moving and switching parts of the board: counting totals, the tip balloon, the
 * background choices, the still shown during a board swap and timed closing. Domain events start
 * the counting and the balloon's placement, whereas score texts, timed views and the intro overlay
 * report to their parents by messages sent up the hierarchy. The scoring values and the swap view
 * model put themselves in the common service registry on creation and leave it on teardown. The
 * swap still needs a release through HideSnapShot after each capture.
 */
#include "gameplay/views/ScorePresentation.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

}  // namespace

// The handlers hold a Ref instead of a bare this and test it first, because an event may arrive
// when the animator no longer exists. The subscriptions are kept in a member so that they last
// beyond this method.
void ScoreAnimator::OnCreated()
{
    _tweeningIntOverText = Engine::Ref<TweeningIntOverText>(GetGameObject().GetComponent<TweeningIntOverText>());
    const Engine::Ref<ScoreAnimator> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::ScoreChangedEvent>([self](const E::ScoreChangedEvent& evt) {
        // Both sides' animators receive each score change, and this test lets through only the one
        // whose _isDevicePlayer matches the event.
        if (!self || evt.IsDevicePlayer != self->_isDevicePlayer || !self->_tweeningIntOverText) return;
        const Gameboard* board = CurrentBoardOfCache();
        // Local games are left out here, so in them neither the animated nor the direct path
        // touches the text.
        if (board && board->GameType() == GameType::Local) return;
        TweeningIntOverText& text = *self->_tweeningIntOverText;
        if (!evt.Animate) {
            text.SetCurrentValue(evt.Score);
            return;
        }
        // A second change mid-count starts again from the value reached.
        if (!text.IsComplete()) text.ResetTween();
        // The target has to be in place before the count starts.
        text.SetTargetValue(evt.Score);
        text.StartTween();
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::GameboardRefreshEvent>([self](const E::GameboardRefreshEvent& evt) {
        if (!self || evt.UpdateContext != GameDataUpdateContext::OpenNewGameboard) return;
        // Stops a count still running for the previous board before the reset is announced, so
        // that it does not go on over the new board's totals. Each animator raises the reset
        // itself, so two animators raise it twice for one opened board.
        if (self->_tweeningIntOverText) self->_tweeningIntOverText->Interrupt();
        DomainEvents::Raise(E::ResetPlayersScoresEvent());
    }));
}

void ScoreTip::OnCreated()
{
    _onDisplayed = DomainEvents::Subscribe<E::ScoreTipsDisplayedEvent>(
        [self = Engine::Ref<ScoreTip>(this)](const E::ScoreTipsDisplayedEvent& evt) {
            if (!self) return;
            const Engine::UI::Vec3 p = evt.TargetPosition;
            const Engine::UI::Vec3 q = self->_targetPosition;
            // An event for the position already held is dropped, so opening the tip on the same
            // spot again does not place it again.
            if (p.x == q.x && p.y == q.y && p.z == q.z) return;
            self->_displayAboveTarget = evt.DisplayAboveTarget;
            self->_isSoloGameMode = evt.IsSoloGameMode;
            self->_targetPosition = evt.TargetPosition;
            // Comes last because SetPosition reads the three fields set above, two of them through
            // Pivot().
            self->SetPosition();
        });
}

// This engine's layout groups stack their children without an alignment: the
// popup's alignment is read here, and only its pivot is set. [dc:score-tip-no-child-alignment]
ScoreTip::Alignment ScoreTip::ChildAlignment() const
{
    if (_displayAboveTarget) return _isSoloGameMode ? Alignment::LowerRight : Alignment::LowerCenter;
    return _isSoloGameMode ? Alignment::UpperRight : Alignment::UpperCenter;
}

Engine::Vec2 ScoreTip::Pivot() const
{
    // The pivot is the point of the balloon that lies on the target. A y of 0 puts the lower edge
    // there, so the balloon rises above it, and 1 makes it hang below. With x at 0.85, a balloon
    // 200 wide reaches 170 to the left of the target and 30 to the right.
    return {_isSoloGameMode ? 0.85f : 0.5f, _displayAboveTarget ? 0.0f : 1.0f};
}

void ScoreTip::SetPosition()
{
    ++_placements;
    // A balloon without a RectTransform keeps its pivot but is still moved.
    if (auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>()) rect->SetPivot(Pivot());
    GetGameObject().GetTransform().SetPosition({_targetPosition.x, _targetPosition.y});
}

void ScoreTipTargetLocationSetter::OnFirstFrame()
{
    auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (!rect) return;
    // The device player's text must have a cell above it that takes the message, while the
    // opponent's text may stand where nothing handles it.
    if (_isDevicePlayerScore)
        GetGameObject().SendMessageUpwards("SetDevicePlayerScoreLocation", Engine::Value(rect),
                                           Engine::SendMessageOptions::RequireReceiver);
    else
        GetGameObject().SendMessageUpwards("SetOpponentScoreLocation", Engine::Value(rect),
                                           Engine::SendMessageOptions::DontRequireReceiver);
}

void ScoreService::OnCreated()
{
    // The first instance wins: a later one finds the service present and stays unregistered.
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<ScoreService>())
        Duvevoze::Common::CommonServiceFactory::Register<ScoreService>(*this);
}

void ScoreService::OnTeardown()
{
    // Only the registered instance may remove the entry. Without the address comparison, tearing
    // down a second, unregistered instance would take away the first one's registration.
    if (Duvevoze::Common::CommonServiceFactory::ServiceExists<ScoreService>() &&
        &Duvevoze::Common::CommonServiceFactory::GetService<ScoreService>() == this)
        Duvevoze::Common::CommonServiceFactory::Unregister<ScoreService>(*this);
}

void GameboardThemingViewModel::Describe(Engine::ClassBuilder<GameboardThemingViewModel>& c)
{
    using V = GameboardThemingViewModel;
    c.Property("ShowScoreCellBackground", &V::ShowScoreCellBackground)
        .Property("ShowPlayerScoreCellBackground", &V::ShowPlayerScoreCellBackground)
        .Property("ShowOpponentScoreCellBackground", &V::ShowOpponentScoreCellBackground)
        .Property("ShowBonusCellBackground", &V::ShowBonusCellBackground)
        .Property("ShowPlayerBonusCellBackground", &V::ShowPlayerBonusCellBackground)
        .Property("ShowOpponentBonusCellBackground", &V::ShowOpponentBonusCellBackground)
        .Property("HeaderBackground", [](const V& v) { return Engine::Value::BoxShared(v.HeaderBackground()); })
        .Property("WageringTurnSlider", [](const V& v) { return Engine::Value::BoxShared(v.WageringTurnSlider()); });
}

SpritePtr GameboardThemingViewModel::HeaderBackground() const
{
    return BoardScreenPorts().Content.StaticSprite("DefaultHeaderImage");
}

SpritePtr GameboardThemingViewModel::WageringTurnSlider() const
{
    // A wagering game takes its tier's slider while the wagering art is in.
    const Gameboard* board = Board();
    // The default slider is used for other game types and also when no slider service is found. A
    // wagering game without a tier asks the service with an empty string.
    if (board && board->GameType() == GameType::PvPWagering)
        if (const auto* art = FindService<IWageringTurnSliders>())
            return art->TurnSliderOfTier(board->PvpWageringTier().value_or(""));
    return BoardScreenPorts().Content.StaticSprite("DefaultTurnSlider");
}

void GameboardThemingViewModel::OnActivated()
{
    CommonGameboardViewModel::OnActivated();
    // Makes the bindings read every property again on each activation, since several of them
    // depend on the current board.
    RaiseAllPropertiesChanged();
}

void GameboardSwapTransitionViewModel::Describe(Engine::ClassBuilder<GameboardSwapTransitionViewModel>& c)
{
    using V = GameboardSwapTransitionViewModel;
    c.Property("CameraSnapShot", [](const V& v) { return Engine::Value::BoxShared(v.CameraSnapShot()); })
        .Property("ShouldShowSnapShot", &V::ShouldShowSnapShot);
}

void GameboardSwapTransitionViewModel::OnCreated()
{
    KivoGUI::ViewModel::OnCreated();
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<GameboardSwapTransitionViewModel>())
        Duvevoze::Common::CommonServiceFactory::Register<GameboardSwapTransitionViewModel>(*this);
    // Gives the bindings their starting state: no still, and ShouldShowSnapShot false.
    RaiseSnapShot();
}

void GameboardSwapTransitionViewModel::OnTeardown()
{
    // Releases a still that is held at this point, so the temporary texture does not outlive its
    // owner.
    HideSnapShot();
    if (Duvevoze::Common::CommonServiceFactory::ServiceExists<GameboardSwapTransitionViewModel>() &&
        &Duvevoze::Common::CommonServiceFactory::GetService<GameboardSwapTransitionViewModel>() == this)
        Duvevoze::Common::CommonServiceFactory::Unregister<GameboardSwapTransitionViewModel>(*this);
    KivoGUI::ViewModel::OnTeardown();
}

Engine::UI::Camera* GameboardSwapTransitionViewModel::CurrentCamera()
{
    // Each orientation has its own cached camera, looked up only while its Ref is empty. A failed
    // lookup returns null and is tried again on the next call.
    if (BoardScreenPorts().Screen.IsLandscape()) {
        if (!_landscapeCamera)
            if (Engine::GameObject* right = GetWorld().FindObject("RightCamera"))
                _landscapeCamera = Engine::Ref<Engine::UI::Camera>(right->GetComponent<Engine::UI::Camera>());
        return _landscapeCamera.Get();
    }
    if (!_portraitCamera) _portraitCamera = Engine::Ref<Engine::UI::Camera>(Engine::UI::Camera::Main(GetWorld()));
    return _portraitCamera.Get();
}

// The routine goes on after a wait, when the view model may be gone. The Ref is a parameter so
// that it lives in the coroutine's frame, and it is tested before any member is used.
Engine::Routine GameboardSwapTransitionViewModel::ReplaceCurrentViewWithSnapShot(
    Engine::Ref<GameboardSwapTransitionViewModel> self)
{
    co_await Engine::WaitEndOfFrame();
    if (!self) co_return;
    if (Engine::GameObject* parent = self->GetGameObject().Parent()) parent->SetAsFirstSibling();
    Engine::UI::Camera* camera = self->CurrentCamera();
    if (!camera) co_return;
    // A second capture before a release draws over the same texture.
    if (!self->_snapShot)
        self->_snapShot = Engine::UI::RenderTexture::GetTemporary(static_cast<int>(camera->PixelWidth()), static_cast<int>(camera->PixelHeight()), 24);
    camera->targetTexture = self->_snapShot;
    // The viewport and the active render target are saved here and put back after the single
    // render. Leaving out the restore would keep the live camera drawing with the wrong viewport
    // or into the still.
    const Engine::Rect viewport = camera->rect;
    camera->rect = {0, 0, 1, 1};
    const auto previousTarget = Engine::UI::RenderTexture::Active();
    Engine::UI::RenderTexture::SetActive(self->_snapShot);
    camera->Render();
    self->RaiseSnapShot();
    camera->targetTexture = nullptr;
    Engine::UI::RenderTexture::SetActive(previousTarget);
    camera->rect = viewport;
}

void GameboardSwapTransitionViewModel::HideSnapShot()
{
    // Can be called without a still: nothing is released and the bindings are told again that
    // there is none. The pointer is cleared before the raise so that they do not pick up the
    // released texture.
    if (_snapShot) Engine::UI::RenderTexture::ReleaseTemporary(_snapShot);
    _snapShot.reset();
    RaiseSnapShot();
}

void GameboardSwapTransitionViewModel::RaiseSnapShot()
{
    RaisePropertyChanged("CameraSnapShot", Engine::Value::BoxShared(_snapShot));
    RaisePropertyChanged("ShouldShowSnapShot", ShouldShowSnapShot());
}

void TransitionOutLater::OnActivated()
{
    Engine::Component::OnActivated();
    StartRoutine(CloseLater(delaySeconds));
}

Engine::Routine TransitionOutLater::CloseLater(float seconds)
{
    // Game time; the routine ends with the object's deactivation, so an
    // inactive view is never closed.
    co_await Engine::WaitSeconds(seconds);
    auto* viewModel = GetGameObject().GetComponent<KivoGUI::ViewModel>();
    // If the view model is missing or the object inactive, the message below is not sent either.
    if (!viewModel || !GetGameObject().ActiveInHierarchy()) co_return;
    viewModel->TransitionOut(false);
    if (!raiseMessageOnOut.empty())
        GetGameObject().SendMessageUpwards(raiseMessageOnOut, {}, Engine::SendMessageOptions::DontRequireReceiver);
}

void GameboardIntroOverlay::Describe(Engine::ClassBuilder<GameboardIntroOverlay>& c)
{
    c.Method("DismissOverlay", &GameboardIntroOverlay::DismissOverlay);
}

void GameboardIntroOverlay::DismissOverlay()
{
    // The overlay does not close itself. It leaves that to whichever parent handles the message,
    // and without one the call has no effect.
    GetGameObject().SendMessageUpwards("DismissGameboardIntroOverlay", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace Zidavo::Client
