// The feature service as the services library wires it: the refresh goes to
// the server with the signed-in user, its manifest lands in the disk cache,
// and the version the developer sets reaches the device information.
#include "tests/services/NetTestSupport.h"
// (the services headers first: see services/net/NetworkRequestFactory.h)
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/envelope/ServiceRecords.h"
#include "services/DeviceInfo.h"
#include "services/features/FeatureService.h"
#include "services/features/LibraryFeaturePorts.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/CacheKey.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

using namespace ServicesTests;
using Dice::Testing::ScriptedReply;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Runs the feature service on the ports the services library builds, against a loopback server and
// with the real serializer registered. RefreshWithMaze scripts one reply, starts a refresh and
// pumps until it has landed; the tests then look at the request the server saw, the disk cache and
// the device information. The service is a registered singleton that would outlive a test, so
// SetUp installs the ports and then drops any earlier instance, and TearDown undoes the static
// settings before the base class finishes.
class LibraryFeaturePortsTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        SetRecordEncoderForTests(nullptr);  // the real model encodes and decodes
        auto serializer = std::make_shared<Duvevoze::Common::ProtobufSerializer>(
            std::make_shared<const Zidavo::Client::Serializers>());
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(serializer);
        LocalStorage::IsFilePersistenceEnabled = false;  // the disk cache stays in memory
        // A manifest left by another test would turn features on without any refresh.
        LocalCache::Remove(CacheKeys::FeatureManifestResponseKey());
        auto device = std::make_shared<DeviceInfo>();
        device->SetVersion("4.32.3");
        DeviceInfo::Initialize(device);
        FeatureService::SetPorts(LibraryFeaturePorts());
        // Comes after SetPorts, so the next Instance() call starts anew with the library's ports
        // in place.
        CommonServiceFactory::Unregister<FeatureService>();
    }
    // One refresh answered with the manifest ["Maze"] (inside the success envelope).
    FeatureService& RefreshWithMaze() {
        // Queued before the refresh starts, so that this reply is the one waiting when the request
        // arrives.
        server.PushReply("config/features", ScriptedReply::Envelope(Dice::Testing::DataEnvelope(
                                                Dice::Testing::ProtoWriter().String(1, "Maze").Data())));
        auto& features = FeatureService::Instance();
        // Lets every name through, leaving the manifest to decide what HasFeature answers.
        features.SetCanClientSupportFeature([](const std::string&) { return true; });
        features.RefreshFeatures();
        // The result of the wait is not checked here, which is why callers assert HasRefreshed
        // first.
        Pump([&] { return features.HasRefreshed() && Idle(); });
        return features;
    }
    void TearDown() override {
        CommonServiceFactory::Unregister<FeatureService>();
        FeatureService::SetPorts({});
        // Removed while file persistence is still off, as it was when the manifest was stored.
        LocalCache::Remove(CacheKeys::FeatureManifestResponseKey());
        DeviceInfo::ResetForTests();
        LocalStorage::IsFilePersistenceEnabled = true;
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
        LoopbackTest::TearDown();
    }
};

TEST_F(LibraryFeaturePortsTest, RefreshAsksTheServerAndKeepsTheManifestInTheDiskCache) {
    auto& features = RefreshWithMaze();
    ASSERT_TRUE(features.HasRefreshed());
    auto sent = server.RequestsTo("config/features");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(sent[0].QueryValue("sessionTokenUserId"), "-1");  // nobody signed in
    EXPECT_TRUE(sent[0].SignatureValid);
    EXPECT_TRUE(features.HasFeature("Maze"));
    // Read back by key and type, apart from the service, to show that the port stored the decoded
    // record.
    auto cached = DiskBasedCache::Get<Duvevoze::Common::FeatureManifestResponse>(CacheKeys::FeatureManifestResponseKey());
    ASSERT_NE(cached, nullptr);
    ASSERT_NE(cached->Manifest, nullptr);
    EXPECT_EQ(cached->Manifest->count("Maze"), 1u);

    // A new service starts from the cache.
    CommonServiceFactory::Unregister<FeatureService>();
    // The predicate belongs to the dropped instance and has to be set again. No refresh follows,
    // so Maze can only come from the cache.
    FeatureService::Instance().SetCanClientSupportFeature([](const std::string&) { return true; });
    EXPECT_TRUE(FeatureService::Instance().HasFeature("Maze"));
}

TEST_F(LibraryFeaturePortsTest, AFailedRefreshKeepsWhatWasRolledOut) {
    auto& features = RefreshWithMaze();
    ASSERT_TRUE(features.HasRefreshed());
    server.PushReply("config/features", ScriptedReply::Envelope(Dice::Testing::ErrorEnvelope(-1, 500, "down"), 500));
    features.RefreshFeatures();
    // HasRefreshed is already true from the first refresh and cannot mark the end of this one. The
    // wait counts requests instead: one from RefreshWithMaze and one from here.
    ASSERT_TRUE(Pump([&] { return server.RequestsTo("config/features").size() >= 2 && Idle(); }));
    EXPECT_TRUE(features.HasFeature("Maze"));
}

TEST_F(LibraryFeaturePortsTest, TheVersionSetReachesTheDeviceInformation) {
    // SetVersion takes only a version that is some feature's minimum, so the table comes first.
    // The device starts at 4.32.3, so reading 4.30.0 shows that the port wrote it.
    FeatureService::Instance().SetFeatureVersions({{"Maze", Duvevoze::Common::ClientVersion(4, 30, 0)}});
    FeatureService::Instance().SetVersion("4.30.0");
    EXPECT_EQ(DeviceInfo::Instance()->Version(), "4.30.0");
    EXPECT_EQ(FeatureService::Instance().Versions().front(), "4.30.0");
}

}  // namespace
