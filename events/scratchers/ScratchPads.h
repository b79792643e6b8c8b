#pragma once
// Scratch pads: the player's strokes over a card turned into a picture (a
// camera draws the stroke marks into the cover's mask) and into reports of
// the prize cells uncovered. Each cell owns a few target points; a cell is
// uncovered once the stroke has come within the touch distance of every one
// of them, and is reported once (OnTargetCellHit) until the pad is reset.
//
//   Engine::Subscription _onCell = pad.OnTargetCellHit().Connect([this](int cell) { Uncover(cell); });
//
// Each frame the pad follows the primary pointer (the mouse button or the
// first touch): a press puts the marks at the pointer's point on the stroke
// surface; a held pointer tests the segment from the previous point every
// 0.1 units (so a fast swipe still uncovers a cell it crossed) and then the
// end point; the camera renders once per such frame.
//
// SketchPad serves the first-version card: its stroke surface is the
// background's collider box. SketchPadV2 serves the second version's card:
// its camera, marks and targets come from the capture stage, its surface is
// centred on the quad's mesh bounds, and it ignores the pointer until the
// player has had the second version's lesson.
//
// ScratchController paints transparency into a texture's pixels directly (a
// diamond brush); the cards do not use it.
//
// Components of a card's screen. Main thread.
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Vec3.h"
#include "engine/ui/controls/Assets.h"

namespace Engine::UI {
class MeshFilter;
}

namespace Zidavo::Client {

class FtueManager;

// The target points of one prize cell.
struct CellTargets {
    std::vector<Engine::Ref<Engine::GameObject>> Targets;
};

// What both pads share: the marks, the targets and their hit arrays.
class ScratchPadBase : public Engine::Component {
    ENGINE_CLASS(ScratchPadBase, Engine::Component)
public:
    // Points of a stroke segment closer than this are not sampled again.
    static constexpr float SampleStep = 0.1f;

    Engine::Ref<Engine::UI::Camera> _renderCamera;
    Engine::Ref<Engine::GameObject> _strokeStartObject;
    Engine::Ref<Engine::GameObject> _strokeEndObject;
    Engine::Ref<Engine::GameObject> _strokeLineObject;
    std::vector<CellTargets> _cellTargets;

    Engine::UI::Signal<int>& OnTargetCellHit() { return _onTargetCellHit; }
    int NumberOfTargets() const { return static_cast<int>(_cellTargets.size()); }
    // The stroke-start mark is shown.
    bool IsSketching() const;
    bool IsScratched() const { return _isScratched; }
    void SetIsScratched(bool value) { _isScratched = value; }
    // Whether a cell has been reported since the last reset.
    bool IsCellReported(int cell) const;
    // One frame of the stroke (the pointer read from the world's input); the
    // pads run it each frame themselves.
    void StrokeStep();

protected:
    // The pointer's point on the stroke surface.
    virtual Engine::UI::Vec3 SurfacePoint(Engine::Vec2 screen) const = 0;
    virtual float TouchDistance() const = 0;
    void CheckTargets(Engine::UI::Vec3 point);
    void ResetTargets();
    void HideMarks(bool line);
    // The pointer's screen position, and whether it went down this frame or is held.
    bool ReadPointer(Engine::Vec2& screen, bool& down) const;
    // The pad's rectangle point of a screen point, through the main camera.
    bool LocalPoint(Engine::Vec2 screen, Engine::Vec2& local) const;

    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    // The targets' world positions, read once per stroke frame (kept, so a
    // frame allocates nothing).
    struct TargetPosition {
        bool Present = false;  // the target object still exists
        Engine::UI::Vec3 At;
    };
    std::vector<std::vector<TargetPosition>> _targetPositions;
    // The main camera, looked up once: the look-up walks the scene.
    mutable Engine::Ref<Engine::UI::Camera> _mainCamera;
    mutable bool _mainCameraTaken = false;
    std::vector<std::vector<bool>> _cellTargetsHit;
    std::vector<bool> _targetsHit;
    Engine::UI::Vec3 _strokeStartInputPos;
    bool _isScratched = false;

private:
    Engine::UI::Signal<int> _onTargetCellHit;
};

class SketchPad : public ScratchPadBase {
    ENGINE_CLASS(SketchPad, ScratchPadBase)
public:
    static constexpr float TouchRadius = 0.2f;

    // A plane whose collider spans the stroke area and whose renderer wipes the mask.
    Engine::Ref<Engine::GameObject> _background;

    // Wipes the mask and the hit arrays; runs on the application's routine
    // runner, so it completes while the pad is inactive too.
    void Reset();
    // The stroke surface (the background's collider box), taken when the pad starts.
    const Engine::UI::Vec3& StrokeAreaMin() const { return _strokeAreaMin; }
    // The screen point the pointer must be at for the stroke to reach
    // `surface` (the inverse of the pointer's mapping), through the main camera.
    Engine::Vec2 ScreenPointOf(Engine::UI::Vec3 surface) const;
    // The targets of a cell on the screen, in target order (none for another cell).
    std::vector<Engine::Vec2> TargetScreenPoints(int cell) const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    Engine::UI::Vec3 SurfacePoint(Engine::Vec2 screen) const override;
    float TouchDistance() const override { return TouchRadius; }

private:
    Engine::Routine StartUp();
    static Engine::Routine ResetRoutine(Engine::Ref<SketchPad> self);
    void ListenForEntry();

    Engine::UI::Vec3 _strokeAreaMin;
    Engine::UI::Vec3 _strokeAreaSize;
    bool _started = false;
    Engine::Subscription _onEnter;
};

class SketchPadV2 : public ScratchPadBase, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(SketchPadV2, ScratchPadBase)
public:
    float _threshold = 0.2f;

    Engine::UI::Signal<bool>& OnScratched() { return _onScratched; }
    // At once: hides the marks, rebuilds the hit arrays, clears IsScratched.
    void Reset();
    void SetThreshold(float value) { _threshold = value; }
    bool HasCompletedLesson() const { return _hasCompletedV2Ftue; }
    // ":threshold VALUE", outside release builds.
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    Engine::UI::Vec3 SurfacePoint(Engine::Vec2 screen) const override;
    float TouchDistance() const override { return _threshold; }

private:
    static Engine::Routine TakeStage(Engine::Ref<SketchPadV2> self);

    Engine::Ref<FtueManager> _ftueManager;
    Engine::Ref<Engine::UI::MeshFilter> _meshFilter;
    float _halfRectTransformWidth = 0.0f;
    float _halfRectTransformHeight = 0.0f;
    bool _hasCompletedV2Ftue = false;
    Duvevoze::Client::Services::DomainEventSubscription _onLessonPresented;
    Engine::Subscription _onEnter;
    Engine::UI::Signal<bool> _onScratched;
};

// Two points of one scratch stroke; nothing uses it.
struct ScratchData {
    Engine::Vec2 fromPos;
    Engine::Vec2 toPos;
    ScratchData(Engine::Vec2 from, Engine::Vec2 to) : fromPos(from), toPos(to) {}
};

// Paints transparency into a texture under the pointer with a diamond brush.
class ScratchController : public Engine::Component {
    ENGINE_CLASS(ScratchController, Engine::Component)
public:
    // The rectangle the texture is shown in.
    Engine::Ref<Engine::UI::RectTransform> image;
    int scratchSize = 25;
    std::shared_ptr<Engine::UI::Texture2D> texture;
    Engine::Ref<Engine::GameObject> _particalEffectPos;

    // The pixel of a point of the rectangle (centre at the origin); row 0 is the bottom edge.
    int PixelIndex(Engine::Vec2 point) const;
    // Clears the brush's pixels around pixel `c`.
    void PaintAt(int c);
    bool IsScratching() const { return _isScratching; }
    const std::shared_ptr<Engine::UI::Texture2D>& ProceduralTexture() const { return _proceduralTexture; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Clear(long index);

    Engine::Vec2 _textureSize{32.0f, 32.0f};
    std::shared_ptr<Engine::UI::Texture2D> _proceduralTexture;
    float _width = 0.0f;
    float _height = 0.0f;
    bool _isScratching = false;
};


}  // namespace Zidavo::Client
