#include "services/DuvevozeServices.h"

#include "services/net/NetworkService.h"
#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/GameSpecific.h"
#include "services/ServicesFrameDriver.h"
#include "services/features/LibraryFeaturePorts.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/serialization/TreeJsonSerializer.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace Duvevoze::Client::Services {

using Common::CommonServiceFactory;

namespace {

Engine::Ref<ServicesFrameDriver>& HostRef() {
    static Engine::Ref<ServicesFrameDriver> host;
    return host;
}

ServicesFrameDriver& HostOn(Engine::Component& runner) {
    Engine::GameObject& object = runner.GetGameObject();
    if (auto* existing = object.GetComponent<ServicesFrameDriver>()) return *existing;
    return object.AddComponent<ServicesFrameDriver>();
}

}  // namespace

bool DuvevozeServices::IsFilePersistenceEnabled() { return LocalStorage::IsFilePersistenceEnabled; }
void DuvevozeServices::SetFilePersistenceEnabled(bool enabled) { LocalStorage::IsFilePersistenceEnabled = enabled; }

ServicesFrameDriver* DuvevozeServices::Host() { return HostRef().Get(); }

void DuvevozeServices::Initialize(InitializeArgs args) {
    // 1. Refusals, before anything changes. The started flag (not the ready
    // flag) guards: a second call while the user service is still loading
    // would otherwise register everything twice. [dc:services-init-refusals]
    if (!args.ProtoBufSerializer) throw Common::ArgumentNullException("protoBufSerializer");
    if (!args.GetDeviceInfo) throw Common::ArgumentNullException("getDeviceInfo");
    if (!args.RoutineRunner) throw Common::ArgumentNullException("routineRunner");
    if (_started || _isInitialized) throw Common::InvalidOperationException("Initialize should only be called once");
    _started = true;

    // 2, 3. Serializers.
    auto protobuf = std::make_shared<Common::ProtobufSerializer>(args.ProtoBufSerializer);
    CommonServiceFactory::Register<Common::ProtobufSerializer>(protobuf);
    CommonServiceFactory::Register<Common::ISerializer>(protobuf);
    CommonServiceFactory::Register<Common::IJsonSerializer>(std::make_shared<Common::TreeJsonSerializer>());

    // 4. Realtime service.
    if (IsPusherEnabled && CreateRealtimeService) CreateRealtimeService(*args.RoutineRunner);

    // 5. Local storage on the host's worker, in the engine's data folder.
    ServicesFrameDriver& host = HostOn(*args.RoutineRunner);
    HostRef() = Engine::Ref<ServicesFrameDriver>(&host);
    auto& application = args.RoutineRunner->GetWorld().GetApplication();
    IOUtility::SetPaths(application.PersistentDataPath().string(), application.TemporaryCachePath().string());
    LocalStorage::Initialize(host.Worker(), protobuf);

    // 6, 7. Device information.
    std::shared_ptr<DeviceInfo> deviceInfo = args.GetDeviceInfo();
    if (!deviceInfo) {
        _started = false;
        throw Common::InvalidOperationException("getDeviceInfo returned no device information");
    }
    GameSpecific::SetGame(deviceInfo->Game);

    // 8. The library's own automatic event handlers (it declares none).
    const AutoHandlerLibrary library("Duvevoze.Client.Services");
    const AutoHandlerLibrary* libraries[] = {&library};
    DomainEvents::RegisterDomainEventHandlers(libraries);

    // 9. The user service; with an initial user it reports ready at once.
    UserService::Instance().Initialize(args.InitialUser, [] {
        if (!_started) return;  // shut down before the cached user arrived
        _isInitialized = true;
        DomainEvents::Raise(DuvevozeServicesInitializedEvent{});
    });

    // 10-12. Device information published, then the network service.
    DeviceInfo::Initialize(deviceInfo);
    // The feature service, created after this, keeps its manifest in the disk
    // cache, refreshes through the request road and reads the device's version.
    FeatureService::SetPorts(LibraryFeaturePorts());
    NetworkService::Settings settings;
    settings.BaseUrl = args.ServerUrl;
    settings.NetworkTimeoutSeconds = args.Timeout;
    settings.MaxNumberOfConcurrentApiRequests = args.MaxConcurrentApiRequests;
    settings.Routes = args.Routes ? *args.Routes : NetworkingRoutes::DefaultRoutes();
    settings.Worker = &host.Worker();
    NetworkService::Initialize(settings);  // takes DeviceInfo's query string; keeps the session header
}

void DuvevozeServices::ShutDown() {
    _isInitialized = false;
    _started = false;
    if (CommonServiceFactory::ServiceExists<UserService>()) UserService::Instance().Logout();
    CommonServiceFactory::Unregister<Common::IJsonSerializer>();
    CommonServiceFactory::Unregister<Common::ISerializer>();
    CommonServiceFactory::Unregister<UserService>();
}

void DuvevozeServices::SetVarnexToken(std::optional<std::string> token) {
    auto device = DeviceInfo::Instance();
    if (!device) throw Common::InvalidOperationException("SetVarnexToken needs DuvevozeServices.Initialize first");
    device->VarnexToken = std::move(token);
    NetworkService::UpdateDefaultQueryString();
}

void DuvevozeServices::SetPushEnabled(bool enabled) {
    auto device = DeviceInfo::Instance();
    if (!device) throw Common::InvalidOperationException("SetPushEnabled needs DuvevozeServices.Initialize first");
    device->PushEnabled = enabled;
    NetworkService::UpdateDefaultQueryString();
}

void DuvevozeServices::ResetForTests() {
    _isInitialized = false;
    _started = false;
    IsPusherEnabled = true;
    ForceEnginePersistentDataPath = false;
    LocalStorage::IsFilePersistenceEnabled = true;
    HostRef() = {};
    FeatureService::SetPorts({});
}

}  // namespace Duvevoze::Client::Services
