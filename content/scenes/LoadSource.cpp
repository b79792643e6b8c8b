/*
 * Moves a newly created object under the destination registered for its tag, then hides it and
 * reports its view models to the scene loader. Destinations enter a shared map when they are
 * created, so a source docks at creation only if its destination came first. Without flags the
 * hiding happens at once; with prewarm it waits until a frame has passed.
 */
#include "content/scenes/LoadSource.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {
void ReportToSceneLoader(Engine::Component& viewModel) {
    // Without a registered scene loader the report is dropped.
    if (CommonServiceFactory::ServiceExists<SceneLoader>())
        CommonServiceFactory::GetService<SceneLoader>().HandleViewModelLoaded(viewModel);
}
}  // namespace

void LoadDestination::Describe(Engine::ClassBuilder<LoadDestination>& c) {
    c.Namespace("Zidavo.Client").Field("_placementTag", &LoadDestination::_placementTag);
}

std::map<std::string, Engine::Ref<LoadDestination>>& LoadDestination::Registry() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static std::map<std::string, Engine::Ref<LoadDestination>> registry;
    return registry;
}

void LoadDestination::OnCreated() {
    Component::OnCreated();
    Registry()[_placementTag] = Engine::Ref<LoadDestination>(this);
}

// Always the registry: this process is never an editor, so it is always in
// play [dc:load-destination-no-editor].
LoadDestination* LoadDestination::GetParent(const std::string& placementTag) {
    auto found = Registry().find(placementTag);
    return found == Registry().end() ? nullptr : found->second.Get();
}

void LoadSource::Describe(Engine::ClassBuilder<LoadSource>& c) {
    c.Namespace("Zidavo.Client")
        .Field("_placementTag", &LoadSource::_placementTag)
        .Field("_prewarm", &LoadSource::_prewarm)
        .Field("_stayVisibleOnLoad", &LoadSource::_stayVisibleOnLoad);
}

bool LoadSource::Dock() {
    LoadDestination* destination = LoadDestination::GetParent(_placementTag);
    if (!destination) return false;
    GetGameObject().SetParent(&destination->GetGameObject(), false);
    return true;
}

void LoadSource::OnCreated() {
    Component::OnCreated();
    // Sent before Dock, so receivers still see the object under its old parent.
    GetGameObject().BroadcastMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    if (Dock()) {
        // Happens only after docking; without a destination the object is kept, and so is the
        // reference to it.
        if (Engine::GameObject* doomed = destroyOnLoadComplete.Get()) doomed->Destroy();
        destroyOnLoadComplete.Reset();
    }
    if (_prewarm || _stayVisibleOnLoad) return;
    // Every view model on the object is reported, and only after the object is inactive.
    auto viewModels = GetGameObject().GetComponents<KivoGUI::ViewModel>();
    GetGameObject().SetActive(false);
    for (KivoGUI::ViewModel* viewModel : viewModels) ReportToSceneLoader(*viewModel);
}

void LoadSource::OnFirstFrame() {
    Component::OnFirstFrame();
    if (_prewarm) StartRoutine(PrewarmThenHide());
}

Engine::Routine LoadSource::PrewarmThenHide() {
    co_await Engine::WaitFrame();
    KivoGUI::ViewModel* viewModel = GetGameObject().GetComponent<KivoGUI::ViewModel>();
    if (!_stayVisibleOnLoad) {
        // A view model with stayActiveWhenOut is hidden through its own visibility and its object
        // stays active; otherwise the whole object is switched off. This path asks and reports a
        // single view model, unlike OnCreated.
        if (!viewModel || !viewModel->stayActiveWhenOut) GetGameObject().SetActive(false);
        else viewModel->SetIsVisible(false);
    }
    if (viewModel) ReportToSceneLoader(*viewModel);
}

}  // namespace Zidavo::Client
