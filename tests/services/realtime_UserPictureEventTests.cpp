// The profile-picture server event end to end: pushed on the user's private
// channel by the loopback realtime service, decoded by the wire model, raised
// on the main thread with its pictures, and taken by the user service as the
// signed-in user's picture.

#include "services/realtime/PusherService.h"
// (the serializer interface comes first through the line above)
#include <gtest/gtest.h>

#include "records/user/UserRecords.h"
#include "tests/services/RealtimePushFixture.h"
#include "devserver/ProtoBytes.h"

namespace {

using namespace Duvevoze::Client::Services;
using Dice::Testing::LoopbackPusherServer;
using Dice::Testing::ProtoWriter;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::UserPicture;
using Duvevoze::Common::UserPictureUpdatedEvent;
using Realtime::ServerEvents;

class UserPictureEventTest : public Dice::Testing::RealtimePushTest {
protected:
    std::vector<std::shared_ptr<UserPicture>> raised;  // main thread only
    int infoUpdates = 0;
    DomainEventSubscription onPicture;
    DomainEventSubscription onInfo;

    void SetUp() override {
        RealtimePushTest::SetUp();
        onPicture = DomainEvents::Subscribe<UserPictureUpdatedEvent>(
            [this](const UserPictureUpdatedEvent& e) { raised.push_back(e.Pictures); });
        onInfo = DomainEvents::Subscribe<UserInfoUpdatedEvent>([this](const UserInfoUpdatedEvent&) { ++infoUpdates; });
    }
    void TearDown() override {
        onPicture = {};
        onInfo = {};
        RealtimePushTest::TearDown();
    }
};

TEST_F(UserPictureEventTest, ThePushedPicturesAreRaisedAndBecomeTheUsersPicture) {
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    const int infoBefore = infoUpdates;
    // The event written field by field outside the model: the pictures in field 1.
    const auto bytes = ProtoWriter()
                           .Message(1, ProtoWriter()
                                           .String(1, "http://p/42/s")
                                           .String(2, "http://p/42/m")
                                           .String(3, "http://p/42/l")
                                           .String(5, "http://p/42/xxl"))
                           .Data();
    ws.PushServerEvent("private-42", "UserPictureUpdatedEvent", bytes);
    ASSERT_TRUE(FramesUntil([&] { return !raised.empty(); }));
    ASSERT_EQ(raised.size(), 1u);
    ASSERT_NE(raised[0], nullptr);
    EXPECT_EQ(raised[0]->Small, std::optional<std::string>("http://p/42/s"));
    EXPECT_EQ(raised[0]->Medium, std::optional<std::string>("http://p/42/m"));
    EXPECT_EQ(raised[0]->Large, std::optional<std::string>("http://p/42/l"));
    EXPECT_FALSE(raised[0]->XLarge.has_value());
    EXPECT_EQ(raised[0]->XXLarge, std::optional<std::string>("http://p/42/xxl"));

    const auto& user = CommonServiceFactory::GetService<UserService>().User();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->UserPicture, nullptr);
    EXPECT_EQ(user->UserPicture->Small, std::optional<std::string>("http://p/42/s"));
    EXPECT_EQ(user->UserPicture->XXLarge, std::optional<std::string>("http://p/42/xxl"));
    EXPECT_EQ(infoUpdates, infoBefore + 1);
}

}  // namespace
