// Remote string overrides: the experiment variable "StringOverrides" laid
// over the current table by the platform object's variables-loaded
// notification and at each initialisation once variables are loaded.
#include <map>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "platform/talvion/TalvionPlatform.h"
#include "tests/content/ContentFixture.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace ContentTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Talvion::AnyValue;

// The experiment service as localization sees it: variables by name.
class FakeExperiments : public Engine::Component, public Talvion::IExperimentService {
    ENGINE_CLASS(FakeExperiments, Engine::Component)
public:
    bool Loaded = false;
    std::map<std::string, AnyValue> Values;
    int Definitions = 0;
    bool AreVariablesLoaded() const override { return Loaded; }
    bool IsContentDownloaded() const override { return Loaded; }
    void AddVariableOfKind(const std::string& name, const AnyValue& value) override {
        ++Definitions;
        Values[name] = value;
    }
    void TrackMarketingEvent(const std::string&, const AnyValue&) override {}
    AnyValue VariableValue(const std::string& name) const override {
        auto found = Values.find(name);
        return found == Values.end() ? AnyValue() : found->second;
    }
};

class StringOverridesTest : public ContentTest {
protected:
    StringOverridesTest() {
        Talvion::TalvionPlatform::ResetForTests();
        // A platform object without configuration: it starts nothing.
        platform = &Talvion::TalvionPlatform::Instance();
        experiments = &platform->GetGameObject().AddComponent<FakeExperiments>();
        platform->SetExperiments(experiments);
        Pack("en", {{"Greeting", "Hello"}, {"Title", "plain title"}, {"Title[VUZEZUV]", "themed title"}});
    }
    ~StringOverridesTest() override {
        LocalizationManager::ResetForTests();
        Talvion::TalvionPlatform::ResetForTests();
    }
    void Deliver(AnyValue overrides) {
        experiments->Values["StringOverrides"] = std::move(overrides);
        experiments->Loaded = true;
        platform->ExperimentVariablesLoaded();
    }
    int updates = 0;
    Duvevoze::Client::Services::DomainEventSubscription onUpdate =
        DomainEvents::Subscribe<KivoGUI::LocalizationsUpdatedEvent>([this](const auto&) { ++updates; });
    Talvion::TalvionPlatform* platform = nullptr;
    FakeExperiments* experiments = nullptr;
};

TEST_F(StringOverridesTest, AnOverrideAfterALookupIsSeenAndAnnounced) {
    LocalizationManager::Initialize("en_US");
    EXPECT_EQ(experiments->VariableValue("StringOverrides"), AnyValue::object());  // defined, empty
    EXPECT_EQ(Text(LocalizationManager::GetString("Greeting")), "Hello");
    Deliver({{"Greeting", "Howdy"}, {"New", 5}});
    EXPECT_EQ(Text(LocalizationManager::GetString("Greeting")), "Howdy");
    EXPECT_EQ(Text(LocalizationManager::GetString("New")), "5");
    EXPECT_EQ(updates, 1);

    // An empty map after a full one: announced again, texts kept until the next initialisation.
    Deliver(AnyValue::object());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Text(LocalizationManager::GetString("Greeting")), "Howdy");
    Deliver(AnyValue::object());
    EXPECT_EQ(updates, 2);  // no overrides now or before
    experiments->Loaded = false;
    LocalizationManager::Initialize("en_US");
    EXPECT_EQ(Text(LocalizationManager::GetString("Greeting")), "Hello");
}

TEST_F(StringOverridesTest, ThreeInitialisationsSubscribeOnce) {
    for (int i = 0; i < 3; ++i) LocalizationManager::Initialize("en_US");
    EXPECT_EQ(experiments->Definitions, 1);
    Deliver({{"Greeting", "Howdy"}});
    EXPECT_EQ(updates, 1);
    // Once variables are loaded, an initialisation applies them at once.
    LocalizationManager::Initialize("en_US");
    EXPECT_EQ(Text(LocalizationManager::GetString("Greeting")), "Howdy");
    EXPECT_EQ(updates, 2);
}

TEST_F(StringOverridesTest, AThemedKeyWinsOverAnOverrideOfItsPlainKey) {
    LocalizationManager::Initialize("en_US");
    Deliver({{"Title", "remote plain"}});
    EXPECT_EQ(Text(LocalizationManager::GetString("Title")), "themed title");
    Deliver({{"Title[VUZEZUV]", "remote themed"}});
    EXPECT_EQ(Text(LocalizationManager::GetString("Title")), "remote themed");
}

}  // namespace
}  // namespace ContentTests
