// The update screen: shown for each update request that carries a store
// address and a message, with the request's texts; the store address opened
// only when it is an https address.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AuthenticationEvents.h"
#include "platform/DeepLinkManager.h"
#include "platform/update/UpdateAppViewModel.h"
#include "records/envelope/ServiceRecords.h"
#include "tests/ui/framework/FrameworkFixture.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::ClientUpdate;

using Text = std::optional<std::string>;

// A text of std::nullopt and an empty one are different cases here: a request with no address is
// never shown, while one whose address is "" is shown. Texts are passed as optionals so that a
// test can ask for either.
std::shared_ptr<ClientUpdate> MakeUpdate(Text title, Text message, Text url, bool required = false) {
    auto update = std::make_shared<ClientUpdate>();
    update->UpdateTitle = std::move(title);
    update->UpdateMessage = std::move(message);
    update->UpdateUrl = std::move(url);
    update->IsRequired = required;
    return update;
}

class UpdateAppTest : public KivoGUI::Testing::FrameworkTest {
protected:
    UpdateAppTest() {
        // OpenUrl is a static hook and the function put there captures this fixture, so the
        // destructor clears it; left in place, a later call would write into a destroyed list.
        Talvion::DeepLinkManager::OpenUrl = [this](const std::string& url) { opened.push_back(url); };
        screen = &world.CreateObject("UpdateApp").AddComponent<UpdateAppViewModel>();
        // The screen hides itself after its first frame, so this step gives the tests a hidden
        // screen to start from.
        Step();
    }
    ~UpdateAppTest() override { Talvion::DeepLinkManager::OpenUrl = nullptr; }

    // Goes through the event rather than calling the screen, so the screen's own subscription is
    // tested too. The frames run on until the transitions end, which lets Shown() read a settled
    // state. The update may be null.
    void Raise(std::shared_ptr<ClientUpdate> update) {
        AppUpdateDesiredEvent e;
        e.UpdateData = std::move(update);
        DomainEvents::Raise(e);
        StepUntilSeguesEnd();
    }
    bool Shown() { return screen->GetGameObject().ActiveSelf(); }

    UpdateAppViewModel* screen = nullptr;
    std::vector<std::string> opened;
};

TEST_F(UpdateAppTest, ARequiredUpdateIsShownAndOpensTheStorePageLeavingTheScreenUp) {
    EXPECT_FALSE(Shown());  // hidden after its first frame
    EXPECT_EQ(screen->Title(), "");
    EXPECT_FALSE(screen->IsRequired());
    Raise(MakeUpdate("New version", "Please update", "https://store.example.com/app?id=dice", true));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(screen->Title(), "New version");
    EXPECT_EQ(screen->Message(), "Please update");
    EXPECT_TRUE(screen->IsRequired());
    screen->UpdateApp();
    // Comparing the whole list proves one opening with the address unchanged.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/app?id=dice"});
    // Gives a hide that the press might have started time to finish; without it the next check
    // could pass too early.
    StepUntilSeguesEnd();
    EXPECT_TRUE(Shown());
    screen->Dismiss();
    StepUntilSeguesEnd();
    EXPECT_FALSE(Shown());
}

TEST_F(UpdateAppTest, EachAcceptedRequestShowsItsOwnTextsAndAnEmptyTitleIsShown) {
    Raise(MakeUpdate("First", "one", "https://a.example.com"));
    // Arrives while the first request is still up: its texts replace the old ones, and the count
    // goes to 2 though the screen was never hidden between them.
    Raise(MakeUpdate("", "two", "https://b.example.com"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(screen->Title(), "");
    EXPECT_EQ(screen->Message(), "two");
    EXPECT_EQ(screen->ShownCount(), 2);
    screen->Dismiss();
    StepUntilSeguesEnd();
    Raise(MakeUpdate("Third", "three", "https://c.example.com"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(screen->Title(), "Third");
}

TEST_F(UpdateAppTest, RequestsWithoutAnAddressOrAMessageShowNothing) {
    // An event whose update is null must be passed over without being read.
    Raise(nullptr);
    Raise(MakeUpdate("T", std::nullopt, "https://a.example.com"));
    Raise(MakeUpdate("T", "m", std::nullopt));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(screen->ShownCount(), 0);
    EXPECT_EQ(screen->Title(), "");
    screen->UpdateApp();  // nothing held
    EXPECT_TRUE(opened.empty());
    // An empty address is shown, and pressing update does nothing.
    Raise(MakeUpdate("T", "m", ""));
    EXPECT_TRUE(Shown());
    screen->UpdateApp();
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateAppTest, OnlyHttpsAddressesAreOpened) {
    // A plain http address does not stop the request from being shown; it is refused on the press,
    // with a warning.
    Raise(MakeUpdate("T", "m", "http://store.example.com/app"));
    EXPECT_TRUE(Shown());
    screen->UpdateApp();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Warned("the store address is not an https address"));

    const std::pair<const char*, bool> addresses[] = {
        {"https://store.example.com/app", true}, {"HTTPS://store.example.com", true},
        {"http://store.example.com", false},     {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},           {"market://details?id=dice", false},
        {"https:///no-host", false},             {"store.example.com", false},
        {"", false},
    };
    for (const auto& [address, openable] : addresses)
        EXPECT_EQ(UpdateAppViewModel::IsOpenableAddress(address), openable) << address;
}

}  // namespace
}  // namespace Zidavo::Client
