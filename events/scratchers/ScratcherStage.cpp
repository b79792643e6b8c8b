/*
 * Keeps two scene objects reachable through CommonServiceFactory: the table of card art by type
 * and the capture stage. A caller turns a prize-box id into a type, finds that type's record and
 * hands its material to the stage, which answers through a callback after the next frame. Both
 * leave the registry at teardown.
 */
#include "events/scratchers/ScratcherStage.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/MeshRendering.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

ScratcherV2Type ConvertTypeIdToEnum(const std::optional<std::string>& prizeBoxTypeId) {
    if (!prizeBoxTypeId) return ScratcherV2Type::Unknown;
    if (*prizeBoxTypeId == "CommonScratcher") return ScratcherV2Type::Common;
    if (*prizeBoxTypeId == "SuperScratcher") return ScratcherV2Type::Super;
    if (*prizeBoxTypeId == "MegaScratcher") return ScratcherV2Type::Mega;
    if (*prizeBoxTypeId == "EventScratcher") return ScratcherV2Type::Event;
    return ScratcherV2Type::Unknown;
}

// The first matching record wins. The result points into Scratchers, so a change to that vector
// can leave it dangling.
const ScratcherV2TypeResources* ScratchersV2StaticImages::Find(ScratcherV2Type type) const {
    for (const auto& record : Scratchers)
        if (record.Type == type) return &record;
    return nullptr;
}

void ScratchersV2StaticImages::OnFirstFrame() {
    if (CommonServiceFactory::ServiceExists<ScratchersV2StaticImages>()) return GetGameObject().Destroy();
    CommonServiceFactory::Register<ScratchersV2StaticImages>(*this);
    _registered = true;
}

void ScratchersV2StaticImages::OnTeardown() {
    // A copy that destroyed itself never set _registered, so its teardown leaves the first
    // instance's registration in place.
    if (_registered) CommonServiceFactory::Unregister<ScratchersV2StaticImages>(*this);
    Component::OnTeardown();
}

void ScratcherV2StageViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<ScratcherV2StageViewModel>(*this);
}

void ScratcherV2StageViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<ScratcherV2StageViewModel>(*this);
    ViewModel::OnTeardown();
}

void ScratcherV2StageViewModel::CaptureScratcherImage(std::shared_ptr<Engine::UI::Material> material, Captured callback) {
    StartRoutine(Capture(std::move(material), std::move(callback)));
}

Engine::Routine ScratcherV2StageViewModel::Capture(std::shared_ptr<Engine::UI::Material> material, Captured callback) {
    if (_meshRenderer) {
        _meshRenderer->material = std::move(material);
        _meshRenderer->SetEnabled(true);
    }
    if (_camera) _camera->SetEnabled(true);
    co_await Engine::WaitFrame();
    if (_camera) {
        _camera->Render();
        _camera->SetEnabled(false);
    }
    if (_meshRenderer) _meshRenderer->SetEnabled(false);
    // The callback runs even without a camera, then with a null texture. Otherwise it gets the
    // camera's own target, not a copy, so a later capture draws over it.
    if (callback) callback(_camera ? _camera->targetTexture : nullptr);
}

}  // namespace Zidavo::Client
