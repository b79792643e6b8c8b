/*
 * Turns pointer input into strokes over a card and reports the cells they uncover. Each pad's
 * OnFrame runs the shared StrokeStep, which reads the pointer, maps it through the pad's own
 * SurfacePoint, moves the marks, renders, and passes stroke points to CheckTargets. The end of one
 * step is kept in _strokeStartInputPos as the start of the next segment. The hit arrays are sized
 * from _cellTargets, so ResetTargets has to run after the targets change and before a stroke can
 * count. ScratchController stands apart and edits texture pixels itself.
 */
#include "events/scratchers/ScratchPads.h"

#include <cmath>
#include <cstdlib>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/scratchers/ScratcherStage.h"
#include "gameplay/ports/Registry.h"
#include "records/events/LessonEvents.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Engine::Vec2;
using Engine::UI::Vec3;

namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Marks are optional: an unassigned one is skipped here and in PlaceMark.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlaceMark(const Engine::Ref<Engine::GameObject>& mark, Vec3 point) {
    if (mark) mark->GetTransform().SetLocalPosition(point.XY());
}

}  // namespace

// ---- what both pads share ----

bool ScratchPadBase::IsSketching() const { return _strokeStartObject && _strokeStartObject->ActiveSelf(); }

// Before the first ResetTargets the array is empty, so any index gives false.
bool ScratchPadBase::IsCellReported(int cell) const {
    return cell >= 0 && cell < static_cast<int>(_targetsHit.size()) && _targetsHit[static_cast<std::size_t>(cell)];
}

// Sizes both arrays to the current _cellTargets as well as clearing them. Cells with 2 and 3
// targets give two flags in _targetsHit and rows of 2 and 3 in _cellTargetsHit.
void ScratchPadBase::ResetTargets() {
    _targetsHit.assign(_cellTargets.size(), false);
    _cellTargetsHit.clear();
    for (const auto& cell : _cellTargets) _cellTargetsHit.emplace_back(cell.Targets.size(), false);
}

void ScratchPadBase::HideMarks(bool line) {
    // IsSketching reads this object's active state, so hiding it also ends the sketch for callers.
    Show(_strokeStartObject, false);
    Show(_strokeEndObject, false);
    if (line) Show(_strokeLineObject, false);
}

// The mouse is asked first; a touch counts only when the button is neither pressed nor held.
// Without a pointer, screen is left as it was and down is false.
bool ScratchPadBase::ReadPointer(Vec2& screen, bool& down) const {
    const Engine::Input& input = GetWorld().GetInput();
    down = input.GetMouseButtonDown(0);
    if (down || input.GetMouseButton(0)) {
        screen = input.MousePosition();
        return true;
    }
    if (input.TouchCount() > 0) {
        const Engine::Touch touch = input.GetTouch(0);
        screen = touch.position;
        down = touch.phase == Engine::TouchPhase::Began;
        return true;
    }
    return false;
}

bool ScratchPadBase::LocalPoint(Vec2 screen, Vec2& local) const {
    if (!_rectTransform) return false;
    // The flag, not the reference, marks the look-up as done, so one that found no camera isn't
    // repeated every frame.
    if (!_mainCameraTaken) {
        _mainCameraTaken = true;
        _mainCamera = Engine::UI::Camera::Main(GetWorld());
    }
    return Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTransform, screen,
                                                                                  _mainCamera.Get(), local);
}

void ScratchPadBase::StrokeStep() {
    Vec2 screen;
    bool down = false;
    if (!ReadPointer(screen, down)) return HideMarks(false);
    const Vec3 point = SurfacePoint(screen);
    // The targets stand still within a frame.
    _targetPositions.resize(_cellTargets.size());
    for (std::size_t cell = 0; cell < _cellTargets.size(); ++cell) {
        const auto& targets = _cellTargets[cell].Targets;
        _targetPositions[cell].resize(targets.size());
        for (std::size_t t = 0; t < targets.size(); ++t) {
            auto& position = _targetPositions[cell][t];
            // A target that is gone keeps its slot, so t still means the same target in
            // _cellTargetsHit.
            position.Present = static_cast<bool>(targets[t]);
            if (position.Present) position.At = Engine::UI::WorldDepth::PositionOf(*targets[t]);
        }
    }
    // A press only places the marks. Nothing is sampled from where the last stroke ended, so cells
    // lying between two strokes stay covered.
    if (down) {
        Show(_strokeStartObject, true);
        Show(_strokeEndObject, true);
        PlaceMark(_strokeStartObject, point);
        PlaceMark(_strokeEndObject, point);
    } else {
        const Vec3 from = _strokeStartInputPos;
        const Vec3 d = point - from;
        const float length = Length(d);
        PlaceMark(_strokeEndObject, point);
        // A shorter move needs no samples in between, as its end point is tested below. The check
        // also keeps the divisions by length away from zero.
        if (length > SampleStep) {
            if (_strokeLineObject) {
                // The bar's long axis is its x axis in this flat scene: it
                // spans the segment and turns along it. [dc:scratch-stroke-bar-flat]
                Show(_strokeLineObject, true);
                auto& bar = _strokeLineObject->GetTransform();
                // From (0, 0) to (0.15, 0.2) the length is 0.25, the centre (0.075, 0.1) and the
                // angle about 53 degrees. The x scale is the length itself, which fits a bar one
                // unit long.
                bar.SetLocalPosition(Vec2{(from.x + point.x) * 0.5f, (from.y + point.y) * 0.5f});
                bar.SetLocalScale({length, bar.LocalScale().y});
                bar.SetLocalRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
            }
            const Vec3 unit{d.x / length, d.y / length, d.z / length};
            // Samples start at the previous point and stop short of the new one: a length of 0.25
            // gives 0, 0.1 and 0.2, and the CheckTargets call after the render covers the end.
            for (float s = 0.0f; s < length; s += SampleStep)
                CheckTargets({from.x + unit.x * s, from.y + unit.y * s, from.z + unit.z * s});
        } else {
            Show(_strokeLineObject, false);
        }
    }
    // The old point is replaced only after the segment has used it, and the marks are in place
    // before the camera draws them.
    _strokeStartInputPos = point;
    if (_renderCamera) _renderCamera->Render();
    CheckTargets(_strokeStartInputPos);
}

// Hits are remembered per target, so a cell can be completed over several strokes. With two
// targets, reaching the first leaves all false; reaching the second later makes it true and the
// cell is reported.
void ScratchPadBase::CheckTargets(Vec3 point) {
    const float reach = TouchDistance();
    // The arrays differ in length if _cellTargets was replaced without a ResetTargets, so the loop
    // stops at the shortest.
    for (std::size_t cell = 0; cell < _cellTargets.size() && cell < _targetsHit.size() && cell < _targetPositions.size(); ++cell) {
        if (_targetsHit[cell]) continue;
        auto& hits = _cellTargetsHit[cell];
        bool touchedNow = false;
        const auto& positions = _targetPositions[cell];
        for (std::size_t t = 0; t < hits.size() && t < positions.size(); ++t) {
            if (!positions[t].Present) continue;
            if (Length(positions[t].At - point) <= reach) {
                touchedNow = touchedNow || !hits[t];
                hits[t] = true;
            }
        }
        // A cell without targets starts as false here and is never reported.
        bool all = !hits.empty();
        for (bool hit : hits) all = all && hit;
        if (touchedNow && all) {
            // Set before the signal, so a listener that asks IsCellReported already gets true.
            _targetsHit[cell] = true;
            _onTargetCellHit.Invoke(static_cast<int>(cell));
        }
    }
}

// ---- SketchPad ----

void SketchPad::OnFirstFrame() { StartRoutine(StartUp()); }

// The collider box is measured once, so the stroke area does not follow a background that moves
// later. Strokes are held back by _started until the wait is over; then Reset wipes the mask.
Engine::Routine SketchPad::StartUp() {
    _rectTransform = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (_background)
        if (auto* box = _background->GetComponent<Engine::UI::BoxCollider>()) {
            const auto bounds = box->GetBounds();
            _strokeAreaMin = bounds.Min();
            _strokeAreaSize = bounds.size;
        }
    ListenForEntry();
    ResetTargets();
    co_await Engine::WaitFrame();
    _started = true;
    Reset();
}

// The pad's own collider wins over the background's. With neither, nothing is connected and only
// SetIsScratched can set the flag.
void SketchPad::ListenForEntry() {
    auto* box = GetGameObject().GetComponent<Engine::UI::BoxCollider>();
    if (!box && _background) box = _background->GetComponent<Engine::UI::BoxCollider>();
    if (!box) return;
    _onEnter = box->PointerEnteredWhilePressed().Connect([self = Engine::Ref<SketchPad>(this)] {
        if (self) self->_isScratched = true;
    });
}

void SketchPad::Reset() { KivoGUI::KivoApplication::StartApplicationRoutine(ResetRoutine(Engine::Ref<SketchPad>(this))); }

// Holds a Ref because the pad may be destroyed while the routine waits, and checks it again
// afterwards. The background's renderer is on for one render, which wipes the mask, then off
// again. The hit arrays and IsScratched are cleared only after that frame, so old values can still
// be read right after Reset.
Engine::Routine SketchPad::ResetRoutine(Engine::Ref<SketchPad> self) {
    if (!self) co_return;
    self->HideMarks(true);
    Engine::UI::MeshRenderer* wiper =
        self->_background ? self->_background->GetComponent<Engine::UI::MeshRenderer>() : nullptr;
    if (wiper) wiper->SetEnabled(true);
    if (self->_renderCamera) self->_renderCamera->Render();
    co_await Engine::WaitFrame();
    if (!self) co_return;
    // The renderer is looked up again instead of reusing wiper, since the background may have gone
    // during the wait.
    if (self->_background)
        if (auto* renderer = self->_background->GetComponent<Engine::UI::MeshRenderer>()) renderer->SetEnabled(false);
    self->ResetTargets();
    self->_isScratched = false;
}

void SketchPad::OnFrame() {
    if (_started) StrokeStep();
}

// Maps the rectangle onto the stroke area by proportion, with the local origin at the rectangle's
// centre. In a 200 × 100 rectangle, local (50, -25) gives u 0.75 and v 0.25; an area from (-2, -1)
// sized (4, 2) then gives (1, -0.5).
Vec3 SketchPad::SurfacePoint(Vec2 screen) const {
    Vec2 local;
    // Falling back to the previous point makes a segment of zero length, so a held stroke stands
    // still.
    if (!LocalPoint(screen, local) || !_rectTransform) return _strokeStartInputPos;
    const Vec2 size = _rectTransform->Size();
    const float u = size.x != 0 ? local.x / size.x + 0.5f : 0.5f;
    const float v = size.y != 0 ? local.y / size.y + 0.5f : 0.5f;
    return {_strokeAreaMin.x + _strokeAreaSize.x * u, _strokeAreaMin.y + _strokeAreaSize.y * v, _strokeAreaMin.z};
}

// Undoes SurfacePoint: with the same sizes, (1, -0.5) gives u 0.75 and v 0.25, back to local (50,
// -25). The depth of surface is not used.
Vec2 SketchPad::ScreenPointOf(Vec3 surface) const {
    if (!_rectTransform) return {};
    const Vec2 size = _rectTransform->Size();
    const float u = _strokeAreaSize.x != 0 ? (surface.x - _strokeAreaMin.x) / _strokeAreaSize.x : 0.5f;
    const float v = _strokeAreaSize.y != 0 ? (surface.y - _strokeAreaMin.y) / _strokeAreaSize.y : 0.5f;
    const Vec2 local{(u - 0.5f) * size.x, (v - 0.5f) * size.y};
    const Vec2 world = _rectTransform->GetGameObject().GetTransform().TransformPoint(local);
    return Engine::UI::RectTransformUtility::WorldToScreenPoint(Engine::UI::Camera::Main(GetWorld()), world);
}

std::vector<Vec2> SketchPad::TargetScreenPoints(int cell) const {
    std::vector<Vec2> points;
    if (cell < 0 || cell >= NumberOfTargets()) return points;
    // Missing targets are left out, so an index in the result can differ from the one in Targets.
    for (const auto& target : _cellTargets[static_cast<std::size_t>(cell)].Targets)
        if (target) points.push_back(ScreenPointOf(Engine::UI::WorldDepth::PositionOf(*target)));
    return points;
}

// ---- SketchPadV2 ----

void SketchPadV2::OnCreated() {
    // The registry gets a plain pointer to this pad, so OnTeardown has to unregister it.
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    KivoGUI::KivoApplication::StartApplicationRoutine(TakeStage(Engine::Ref<SketchPadV2>(this)));
    _onLessonPresented = DomainEvents::Subscribe<Duvevoze::Common::FtueLessonPresentedEvent>(
        [self = Engine::Ref<SketchPadV2>(this)](const Duvevoze::Common::FtueLessonPresentedEvent& e) {
            if (self && e.Lesson && e.Lesson->ScreenTrigger == Duvevoze::Common::ScreenTrigger::ScratchersV2)
                self->_hasCompletedV2Ftue = true;
        });
}

void SketchPadV2::OnTeardown() {
    _onLessonPresented = {};
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    ScratchPadBase::OnTeardown();
}

// The value becomes TouchDistance, so a larger one lets a stroke hit targets from further away,
// starting with the next CheckTargets.
std::vector<Duvevoze::Common::CommandHandlerAttribute> SketchPadV2::Commands() {
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return {};
    const Engine::Ref<SketchPadV2> self(this);
    return {{"threshold", "Set the a value for cell to be considered uncovered, higher is easier", [self](auto args) {
                 if (self) self->SetThreshold(Duvevoze::Common::CommandArgs::Float(args, 0));
             }}};
}

// Waits until both services exist, which is why their look-ups are dereferenced without a check
// afterwards. The pad may be gone by then, hence the Ref. ResetTargets follows the new
// _cellTargets so that the hit arrays match them.
Engine::Routine SketchPadV2::TakeStage(Engine::Ref<SketchPadV2> self) {
    auto ready = Engine::WaitUntil(
        [] { return FindService<ScratcherV2StageViewModel>() != nullptr && FindService<FtueManager>() != nullptr; });
    co_await ready;
    if (!self) co_return;
    auto& stage = *FindService<ScratcherV2StageViewModel>();
    auto& lessons = *FindService<FtueManager>();
    self->_renderCamera = stage.Camera();
    self->_strokeStartObject = stage.StrokeStartObject();
    self->_strokeEndObject = stage.StrokeEndObject();
    self->_strokeLineObject = stage.StrokeLineObject();
    self->_meshFilter = stage.MeshFilter();
    self->_cellTargets = stage.CellTargets();
    self->_ftueManager = &lessons;
    self->ResetTargets();
    // Keeps a true value that the lesson event set during the wait, even if the manager does not
    // yet count the lesson as complete.
    self->_hasCompletedV2Ftue =
        self->_hasCompletedV2Ftue || lessons.IsLessonComplete(Duvevoze::Common::ScreenTrigger::ScratchersV2, false);
}

void SketchPadV2::OnFirstFrame() {
    _rectTransform = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (_rectTransform) {
        // Taken once; SurfacePoint divides by these halves and uses 0 for an axis whose half is
        // zero.
        _halfRectTransformWidth = _rectTransform->Size().x * 0.5f;
        _halfRectTransformHeight = _rectTransform->Size().y * 0.5f;
    }
    if (auto* box = GetGameObject().GetComponent<Engine::UI::BoxCollider>())
        _onEnter = box->PointerEnteredWhilePressed().Connect([self = Engine::Ref<SketchPadV2>(this)] {
            // Further entries raise nothing until IsScratched is cleared.
            if (!self || self->_isScratched) return;
            self->_isScratched = true;
            self->_onScratched.Invoke(true);
        });
    Reset();
}

// Signals false even when nothing was scratched, so listeners connected before the first frame get
// a false at the start.
void SketchPadV2::Reset() {
    HideMarks(true);
    ResetTargets();
    _isScratched = false;
    _onScratched.Invoke(false);
}

void SketchPadV2::OnFrame() {
    if (_hasCompletedV2Ftue) StrokeStep();
}

// Scales each half of the rectangle to the mesh's extents: with a half width of 100 and an extent
// of 2, local x 50 gives 1. The depth is that of the mesh's object.
Vec3 SketchPadV2::SurfacePoint(Vec2 screen) const {
    Vec2 local;
    if (!LocalPoint(screen, local)) return _strokeStartInputPos;
    const Engine::UI::Bounds bounds = _meshFilter ? _meshFilter->bounds : Engine::UI::Bounds{};
    const Vec3 extents = bounds.Extents();
    const float z = _meshFilter ? Engine::UI::WorldDepth::PositionOf(_meshFilter->GetGameObject()).z : 0.0f;
    const float x = _halfRectTransformWidth != 0 ? local.x / _halfRectTransformWidth * extents.x : 0.0f;
    const float y = _halfRectTransformHeight != 0 ? local.y / _halfRectTransformHeight * extents.y : 0.0f;
    return {x, y, z};
}

// ---- ScratchController ----

void ScratchController::OnFirstFrame() {
    if (image) {
        const auto corners = image->GetLocalCorners();  // bottom-left, top-left, top-right, bottom-right
        _width = std::abs(corners[2].x - corners[1].x);
        _height = std::abs(corners[1].y - corners[0].y);
        _textureSize = {_width, _height};
    }
    // This is the same texture object, not a copy, so painting changes it for every other holder
    // too.
    _proceduralTexture = texture;
    if (!_proceduralTexture) return;
    for (int y = 0; y < _proceduralTexture->height; ++y)
        for (int x = 0; x < _proceduralTexture->width; ++x) {
            auto pixel = _proceduralTexture->GetPixel(x, y);
            pixel.a = 255;
            _proceduralTexture->SetPixel(x, y, pixel);
        }
    _proceduralTexture->Apply();
}

void ScratchController::OnFrame() {
    const Engine::Input& input = GetWorld().GetInput();
    Vec2 pointer;
    if (input.MousePresent()) {
        if (!image || !input.GetMouseButton(0)) return;
        pointer = input.MousePosition();
    } else {
        if (input.TouchCount() == 0) {
            _isScratching = false;
            return;
        }
        if (!image) return;
        pointer = input.GetTouch(0).position;
    }
    Vec2 local;
    if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*image, pointer, nullptr, local)) return;
    // A point beyond a side edge would give an index in a neighbouring row, so it is dropped here.
    if (!image->GetRect().Contains(local)) return;
    _isScratching = true;
    if (_particalEffectPos) _particalEffectPos->GetTransform().SetLocalPosition(local);
    PaintAt(PixelIndex(local));
}

// Counts pixels row by row from the bottom left. In a 200 × 100 rectangle the centre gives 100 +
// 200 × 50 = 10100. Rows are as long as the rectangle is wide, so Clear finds the same pixel only
// if the texture has that width.
int ScratchController::PixelIndex(Vec2 point) const {
    return static_cast<int>(std::floor(std::floor(point.x + _width / 2) + std::floor(_width) * std::floor(point.y + _height / 2)));
}

// Splits the index by the texture's width: at 200 wide, 10100 is x 100, y 50. Indices outside the
// texture are ignored, which PaintAt relies on for the diagonals that pass the top or bottom. The
// caller has to apply the change.
void ScratchController::Clear(long index) {
    if (!_proceduralTexture || _proceduralTexture->width <= 0) return;
    const long n = static_cast<long>(_proceduralTexture->width) * _proceduralTexture->height;
    if (index < 0 || index >= n) return;
    const int x = static_cast<int>(index % _proceduralTexture->width);
    const int y = static_cast<int>(index / _proceduralTexture->width);
    auto pixel = _proceduralTexture->GetPixel(x, y);
    pixel.a = 0;
    _proceduralTexture->SetPixel(x, y, pixel);
}

// Clears the centre, then one diamond ring for each distance i up to scratchSize. A size below 2
// clears the centre alone. The texture is applied once, after all rings.
void ScratchController::PaintAt(int c) {
    if (!_proceduralTexture) return;
    const long n = static_cast<long>(_proceduralTexture->width) * _proceduralTexture->height;
    if (c >= n) return;
    const int s = scratchSize;
    const float w = _width;
    const float column = std::fmod(static_cast<float>(c), w);
    auto row = [w](int k) { return static_cast<long>(std::floor(k * w)); };
    Clear(c);
    if (s >= 2) {
        for (int i = 1; i <= s; ++i) {
            if (c + row(i) < n) Clear(c + row(i));
            if (c - row(i) >= 0) Clear(c - row(i));
            // Near a side edge that half of the brush is left out, as its indices could run into
            // the next row. At width 200 and size 25, column 10 gets no left half, and columns
            // from 175 on get no right half.
            if (column > s) Clear(c - i);
            if (column < w - s) {
                Clear(c + i);
                // Fills the ring between the arms: for i = 3 this clears 1 right and 2 rows away,
                // then 2 right and 1 row away, both above and below.
                for (int j = 1; j < i; ++j) {
                    Clear(c + j + row(i - j));
                    Clear(c + j - row(i - j));
                }
            }
            if (column > s + 1)
                for (int j = 1; j < i; ++j) {
                    Clear(c - (i - j) + row(j));
                    Clear(c - (i - j) - row(j));
                }
        }
    }
    _proceduralTexture->Apply();
}


}  // namespace Zidavo::Client
