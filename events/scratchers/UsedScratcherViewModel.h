#pragma once
// UsedScratcherViewModel: the used first-version card curled away like the
// page of a book, from its right edge towards its left, uncovering the new
// card beneath, then slid off to the left. The card screen shows a captured
// picture of the used card, sets the next card up under it and asks for a
// flip; when the page has slid away the card screen hears of it
// (ScratcherFlipComplete) and the images are put back for the next flip.
//
// All geometry is in the card rectangle's local 2D coordinates. The curl
// advances one step per frame (30 by default); the slide is 39 steps of
// 0.025 s. A flip asked for while one runs is ignored; a restore while one
// runs puts the images back at once.
//
// Main thread.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/Assets.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class UsedScratcherViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(UsedScratcherViewModel, KivoGUI::ViewModel)
public:
    static constexpr float SlideStepSeconds = 0.025f;
    static constexpr int SlideSteps = 39;
    static constexpr float SlideStepDistance = 25.0f;

    // --- set in the template -------------------------------------------------
    Engine::Ref<Engine::UI::RectTransform> _usedScratcher;
    Engine::Ref<Engine::GameObject> _clippingPlane;
    Engine::Ref<Engine::GameObject> _nextScratcherClip;
    Engine::Ref<Engine::GameObject> _shadowImage;
    Engine::Ref<Engine::GameObject> _nextScratcherImage;
    Engine::Ref<Engine::GameObject> _scratcherBack;
    Engine::Ref<Engine::GameObject> _usedScratcherImage;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    float _pageFlipTime = 1.0f;
    int _animationFramesCount = 30;

    // Raised at the end of every flip and restore.
    Engine::UI::Signal<>& OnFlip() { return _onFlip; }

    void FlipScratcher();
    void ResetScratcherFlip() { Flip(); }
    void TurnOnUsedScratcher();
    void PageFlipped() { _isFlipping = false; }

    bool IsFlipping() const { return _isFlipping; }
    // The start-up geometry (computed once, at the first frame or flip).
    void StartUpGeometry();
    float Radius1() const { return _radius1; }
    float Radius2() const { return _radius2; }
    Engine::Vec2 ScratcherBottom() const { return _scratcherBottom; }
    Engine::Vec2 ScratcherTop() const { return _scratcherTop; }
    Engine::Vec2 ScratcherBottomLeft() const { return _scratcherBottomLeft; }
    Engine::Vec2 ScratcherBottomRight() const { return _scratcherBottomRight; }
    Engine::Vec2 Corner() const { return _corner; }
    // The corner of the page for a follow point (local coordinates): held
    // within _radius1 of the bottom-left point and _radius2 of the top point.
    Engine::Vec2 CornerFor(Engine::Vec2 followPoint) const;
    // Curl frames and slide steps run by the last flip (for the tests and the terminal).
    int CurlFramesRun() const { return _curlFramesRun; }
    int SlideStepsRun() const { return _slideStepsRun; }
    const std::shared_ptr<Engine::UI::Sprite>& NewScratcherSprite() const { return _newScratcherSprite; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Curl(float xc, float xl, float h, float dx);
    void GrabPage(Engine::Vec2 point);
    void MovePage(Engine::Vec2 followPoint);
    void Flip();
    Engine::Vec2 ToWorld(Engine::Vec2 local) const;

    Engine::UI::Signal<> _onFlip;
    Engine::Subscription _onFlipped;
    std::shared_ptr<Engine::UI::Sprite> _newScratcherSprite;
    float _radius1 = 0.0f;
    float _radius2 = 0.0f;
    bool _isFlipping = false;
    Engine::Vec2 _scratcherBottom;
    Engine::Vec2 _scratcherTop;
    Engine::Vec2 _corner;
    Engine::Vec2 _scratcherBottomRight;
    Engine::Vec2 _scratcherBottomLeft;
    Engine::Vec2 _followPoint;
    bool _hasReachedStart = false;
    int _curlFramesRun = 0;
    int _slideStepsRun = 0;
    Engine::RoutineHandle _curl;
};

}  // namespace Zidavo::Client
