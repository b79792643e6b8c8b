/*
 * Creates template instances under a game object when FeatureService reports a named feature, and
 * holds a layout element at zero height until its own feature is confirmed. The template component
 * takes one of two paths: with _waitForDlc set, a routine waits for the content and for refreshed
 * features; otherwise it tries at creation and again on each features-updated event. An event that
 * comes while the component is inactive sets a flag, which the next activation acts on. An emptied
 * template list means there is nothing left to do.
 */
#include "content/features/FeatureGatedTemplates.h"

#include <utility>

#include "content/dlc/DownloadableContentManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/controls/Layout.h"
#include "services/features/FeatureService.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommonServiceFactory;

void InstantiateIfFeature::Describe(Engine::ClassBuilder<InstantiateIfFeature>& c) {
    c.Namespace("Zidavo.Client")
        .Field("_waitForDlc", &InstantiateIfFeature::_waitForDlc)
        .Field("_singleShot", &InstantiateIfFeature::_singleShot)
        .Field("featureName", &InstantiateIfFeature::featureName);
}

void InstantiateIfFeature::OnCreated() {
    Component::OnCreated();
    if (_waitForDlc) {
        // Asleep at creation, the waking routine waits for the first
        // activation, which then starts it as well as its own.
        if (GetGameObject().ActiveInHierarchy()) StartRoutine(InstantiateWhenDlcAndFeaturesAreReady());
        else _wakeRoutinePending = true;
        return;
    }
    // Features may be known already, so try now. The subscription below is needed only while
    // templates remain in the list.
    Instantiate();
    if (HasInstantiatedAll()) return;
    _featuresUpdatedHandler = Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Client::Services::FeaturesUpdatedEvent>(
        [self = Engine::Ref<InstantiateIfFeature>(this)](const Duvevoze::Client::Services::FeaturesUpdatedEvent&) {
            // The handler holds a Ref, not a bare pointer, and tests it before use, because an
            // event may come after the component is gone.
            if (!self) return;
            if (self->IsActiveAndEnabled()) self->Instantiate();
            else self->_haveFeaturesChanged = true;
        });
}

void InstantiateIfFeature::OnActivated() {
    Component::OnActivated();
    if (_waitForDlc) {
        if (std::exchange(_wakeRoutinePending, false)) StartRoutine(InstantiateWhenDlcAndFeaturesAreReady());
        StartRoutine(InstantiateWhenDlcAndFeaturesAreReady());
    } else if (_haveFeaturesChanged) {
        Instantiate();
    }
}

bool InstantiateIfFeature::IsContentReady() {
    // Looked up on each call until found, so a manager registered after this component was created
    // is still picked up. Until then the answer is false and the waiting routine goes on waiting.
    if (!_dlcManager && CommonServiceFactory::ServiceExists<DownloadableContentManager>())
        _dlcManager = Engine::Ref<DownloadableContentManager>(&CommonServiceFactory::GetService<DownloadableContentManager>());
    return _dlcManager && _dlcManager->IsContentReady();
}

Engine::Routine InstantiateIfFeature::InstantiateWhenDlcAndFeaturesAreReady() {
    auto ready = Engine::WaitUntil([this] { return IsContentReady() && FeatureService::Instance().HasRefreshed(); });
    co_await ready;
    Instantiate();
}

void InstantiateIfFeature::Instantiate() {
    if (!HasInstantiatedAll() && FeatureService::Instance().HasFeature(featureName)) {
        for (const TemplateResource& entry : _featureTemplates) {
            if (!GetWorld().HasTemplate(entry.templatePath)) {
                // A screen naming a template the app lacks: stop here, keep the list.
                GetWorld().GetConsole().LogError("InstantiateIfFeature: no template at " + entry.templatePath);
                return;
            }
            Engine::GameObject* made = GetWorld().Instantiate(entry.templatePath, &GetGameObject());
            if (!made) return;
            made->SetParent(&GetGameObject(), false);
            // Clamped before the cast: a ChildIndex of -1 would otherwise turn into a huge
            // unsigned index.
            if (entry.SetChildIndex) made->SetSiblingIndex(static_cast<std::size_t>(std::max(0, entry.ChildIndex)));
        }
        // Cleared only after the loop has finished, so an early return above keeps the list for
        // another try.
        if (_singleShot) _featureTemplates.clear();
    }
    _haveFeaturesChanged = false;
}

void ZeroHeightUntilFeature::Describe(Engine::ClassBuilder<ZeroHeightUntilFeature>& c) {
    c.Namespace("Zidavo.Client").Field("_featureName", &ZeroHeightUntilFeature::_featureName);
}

void ZeroHeightUntilFeature::OnFirstFrame() {
    Component::OnFirstFrame();
    auto* layout = GetGameObject().GetComponent<Engine::UI::LayoutElement>();
    if (!layout) return;
    // The designed height survives only as the routine's argument once the field is zeroed.
    const float height = layout->preferredHeight;
    layout->preferredHeight = 0;
    StartRoutine(RestoreWhenRefreshed(height));
}

Engine::Routine ZeroHeightUntilFeature::RestoreWhenRefreshed(float height) {
    auto refreshed = Engine::WaitUntil([] { return FeatureService::Instance().HasRefreshed(); });
    co_await refreshed;
    if (!FeatureService::Instance().HasFeature(_featureName)) co_return;
    // Fetched again rather than kept across the wait, since the element may have been removed
    // meanwhile.
    if (auto* layout = GetGameObject().GetComponent<Engine::UI::LayoutElement>()) layout->preferredHeight = height;
}

}  // namespace Zidavo::Client
