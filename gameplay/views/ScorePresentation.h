#pragma once
// The small pieces of the board's presentation: the total that counts up
// (ScoreAnimator), the score-tip balloon's placement (ScoreTip) and the
// score texts that tell their cell where they are, the scoring values of the
// scene (ScoreService), the theming, the swap still and the intro overlay.

#include <string>

#include "engine/Component.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Vec3.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "gameplay/views/ScoringValues.h"
#include "ui/widgets/animation/TweeningIntOverText.h"

namespace Zidavo::Client {

class ScoreAnimator : public Engine::Component {
    ENGINE_CLASS(ScoreAnimator, Engine::Component)
public:
    bool _isDevicePlayer = true;  // scene setting

protected:
    void OnCreated() override;

private:
    Engine::Ref<TweeningIntOverText> _tweeningIntOverText;
    std::vector<::Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

// Where the balloon opens: above or below its target, and aligned right in solo games.
class ScoreTip : public Engine::Component {
    ENGINE_CLASS(ScoreTip, Engine::Component)
public:
    enum class Alignment { LowerRight, LowerCenter, UpperRight, UpperCenter };
    Alignment ChildAlignment() const;
    Engine::Vec2 Pivot() const;
    void SetPosition();
    Engine::UI::Vec3 TargetPosition() const { return _targetPosition; }
    int Placements() const { return _placements; }

protected:
    void OnCreated() override;

private:
    bool _displayAboveTarget = false;
    bool _isSoloGameMode = false;
    Engine::UI::Vec3 _targetPosition;
    int _placements = 0;
    ::Duvevoze::Client::Services::DomainEventSubscription _onDisplayed;
};

class ScoreTipTargetLocationSetter : public Engine::Component {
    ENGINE_CLASS(ScoreTipTargetLocationSetter, Engine::Component)
public:
    bool _isDevicePlayerScore = true;  // scene setting

protected:
    void OnFirstFrame() override;
};

// The scoring values of the board's scene (ScoringValues: VuzezuvBonus,
// UpperCellBonusThreshold, UpperCellBonus).
class ScoreService : public Engine::Component, public ScoringValues {
    ENGINE_CLASS(ScoreService, Engine::Component)

protected:
    void OnCreated() override;
    void OnTeardown() override;
};

class GameboardThemingViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(GameboardThemingViewModel, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameboardThemingViewModel>& c);
    virtual bool ShowScoreCellBackground() const { return true; }
    virtual bool ShowPlayerScoreCellBackground() const { return Board() && Board()->IsSoloGameMode(); }
    virtual bool ShowOpponentScoreCellBackground() const { return true; }
    virtual bool ShowBonusCellBackground() const { return true; }
    virtual bool ShowPlayerBonusCellBackground() const { return Board() && Board()->IsSoloGameMode(); }
    virtual bool ShowOpponentBonusCellBackground() const { return true; }
    SpritePtr HeaderBackground() const;
    SpritePtr WageringTurnSlider() const;

protected:
    void OnActivated() override;
};

// Holds a still of the old board, taken from the camera just before the
// switch, until the new game's board has finished its segue.
class GameboardSwapTransitionViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameboardSwapTransitionViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameboardSwapTransitionViewModel>& c);

    Engine::Ref<Engine::UI::Camera> _portraitCamera;   // scene setting; the main camera when absent
    Engine::Ref<Engine::UI::Camera> _landscapeCamera;  // scene setting; "RightCamera" when absent

    const std::shared_ptr<Engine::UI::RenderTexture>& CameraSnapShot() const { return _snapShot; }
    bool ShouldShowSnapShot() const { return _snapShot != nullptr; }
    Engine::UI::Camera* CurrentCamera();
    // Waits for the end of the frame, then draws the camera once into the still.
    Engine::Routine ReplaceCurrentViewWithSnapShot(Engine::Ref<GameboardSwapTransitionViewModel> self);
    void HideSnapShot();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void RaiseSnapShot();
    std::shared_ptr<Engine::UI::RenderTexture> _snapShot;
};

// Closes the view model on its object after a delay, each time it is enabled,
// then sends raiseMessageOnOut (when set) up the parent chain.
class TransitionOutLater : public Engine::Component {
    ENGINE_CLASS(TransitionOutLater, Engine::Component)
public:
    float delaySeconds = 5.0f;
    std::string raiseMessageOnOut;

protected:
    void OnActivated() override;
    Engine::Routine CloseLater(float seconds);
};

class GameboardIntroOverlay : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameboardIntroOverlay, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameboardIntroOverlay>& c);
    void DismissOverlay();
};

}  // namespace Zidavo::Client
