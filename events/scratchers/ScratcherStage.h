#pragma once
// The art of the second version's cards by type, and the capture stage: an
// off-screen camera that renders a type's scratchable surface once into a
// texture, with the stroke marks and cell targets the second version's
// scratch pad draws with.
//
//   stage.CaptureScratcherImage(art->Material, [](const auto& texture) { surface = texture; });
//
// Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Material.h"
#include "engine/ui/controls/Assets.h"
#include "events/scratchers/ScratchPads.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class MeshFilter;
class MeshRenderer;
}  // namespace Engine::UI

namespace Zidavo::Client {

enum class ScratcherV2Type { Common = 0, Super = 1, Mega = 2, Event = 3, Unknown = 4, COUNT = 5 };

// A card's type from its prize-box type id, compared exactly (letter case
// included); any other id, or none, is Unknown.
ScratcherV2Type ConvertTypeIdToEnum(const std::optional<std::string>& prizeBoxTypeId);

// The art of one card type, given with the art.
struct ScratcherV2TypeResources {
    ScratcherV2Type Type = ScratcherV2Type::Unknown;
    std::shared_ptr<Engine::UI::Material> Material;
    std::shared_ptr<Engine::UI::Sprite> ScratchableSurfaceImage;
    std::shared_ptr<Engine::UI::Sprite> ScratchableBackground;
    std::shared_ptr<Engine::UI::Sprite> Background;
    std::shared_ptr<Engine::UI::Sprite> HelpBackground;
    std::shared_ptr<Engine::UI::Sprite> CloseButton;
    std::shared_ptr<Engine::UI::Sprite> HelpButton;
    std::shared_ptr<Engine::UI::Sprite> BackButton;
    std::shared_ptr<Engine::UI::Sprite> BottomStub;
    std::shared_ptr<Engine::UI::Sprite> WinningCellBackground;
    std::shared_ptr<Engine::UI::Sprite> StaticImage;
};

// The art of every type. The first instance registers itself; a later copy
// (another scene's) destroys its own object.
class ScratchersV2StaticImages : public Engine::Component {
    ENGINE_CLASS(ScratchersV2StaticImages, Engine::Component)
public:
    std::vector<ScratcherV2TypeResources> Scratchers;
    // The first, second and third records (the art's order).
    const ScratcherV2TypeResources* CommonScratcher() const { return At(0); }
    const ScratcherV2TypeResources* SuperScratcher() const { return At(1); }
    const ScratcherV2TypeResources* MegaScratcher() const { return At(2); }
    // The record of a type, found by each record's Type; none without one.
    const ScratcherV2TypeResources* Find(ScratcherV2Type type) const;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    const ScratcherV2TypeResources* At(std::size_t i) const { return i < Scratchers.size() ? &Scratchers[i] : nullptr; }
    bool _registered = false;
};

// The capture stage: registered while its scene is loaded; its camera and
// quad are on only during a capture.
class ScratcherV2StageViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratcherV2StageViewModel, KivoGUI::ViewModel)
public:
    using Captured = std::function<void(const std::shared_ptr<Engine::UI::RenderTexture>&)>;

    Engine::Ref<Engine::UI::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::UI::MeshFilter> _meshFilter;
    Engine::Ref<Engine::UI::Camera> _camera;
    Engine::Ref<Engine::GameObject> _strokeStartObject;
    Engine::Ref<Engine::GameObject> _strokeEndObject;
    Engine::Ref<Engine::GameObject> _strokeLineObject;
    std::vector<::Zidavo::Client::CellTargets> _cellTargets;

    Engine::UI::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }
    Engine::UI::MeshFilter* MeshFilter() const { return _meshFilter.Get(); }
    Engine::UI::Camera* Camera() const { return _camera.Get(); }
    Engine::GameObject* StrokeStartObject() const { return _strokeStartObject.Get(); }
    Engine::GameObject* StrokeEndObject() const { return _strokeEndObject.Get(); }
    Engine::GameObject* StrokeLineObject() const { return _strokeLineObject.Get(); }
    const std::vector<::Zidavo::Client::CellTargets>& CellTargets() const { return _cellTargets; }

    // Renders the material on the quad once, the next frame, and hands the
    // camera's target texture to `callback`.
    void CaptureScratcherImage(std::shared_ptr<Engine::UI::Material> material, Captured callback);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine Capture(std::shared_ptr<Engine::UI::Material> material, Captured callback);
};

// One segment of a second-version stroke.
struct ScratchV2Data {
    Engine::Vec2 fromPos;
    Engine::Vec2 toPos;
    ScratchV2Data(Engine::Vec2 from, Engine::Vec2 to) : fromPos(from), toPos(to) {}
};

}  // namespace Zidavo::Client
