#pragma once
// InstantiateIfFeature: creates a screen's feature parts from templates once
// the server has switched the feature on (optionally after the downloadable
// content is ready), and again when features change. ZeroHeightUntilFeature
// keeps an element at zero height until the feature is known to be on.
#include <string>
#include <vector>

#include "content/dlc/DownloadableContentManager.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zidavo::Client {

class DownloadableContentManager;

struct TemplateResource {
    std::string templatePath;
    bool SetChildIndex = false;
    int ChildIndex = 0;
};

class InstantiateIfFeature : public Engine::Component {
    ENGINE_CLASS(InstantiateIfFeature, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<InstantiateIfFeature>& c);
    bool _waitForDlc = false;
    bool _singleShot = false;
    std::string featureName;
    std::vector<TemplateResource> _featureTemplates;

    std::vector<TemplateResource>& FeatureTemplates() { return _featureTemplates; }
    bool HasInstantiatedAll() const { return _featureTemplates.empty(); }

protected:
    void OnCreated() override;
    void OnActivated() override;
    virtual void Instantiate();
    Engine::Routine InstantiateWhenDlcAndFeaturesAreReady();
    // A downloadable content manager exists and has its manifest.
    virtual bool IsContentReady();

    bool _haveFeaturesChanged = false;
    // Waiting for content, created asleep: the waking routine is still to start.
    bool _wakeRoutinePending = false;

private:
    Duvevoze::Client::Services::DomainEventSubscription _featuresUpdatedHandler;
    Engine::Ref<DownloadableContentManager> _dlcManager;
};

class ZeroHeightUntilFeature : public Engine::Component {
    ENGINE_CLASS(ZeroHeightUntilFeature, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<ZeroHeightUntilFeature>& c);
    std::string _featureName;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine RestoreWhenRefreshed(float height);
};

}  // namespace Zidavo::Client
