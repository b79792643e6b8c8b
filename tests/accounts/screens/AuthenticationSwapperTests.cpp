// A recovery link switches the device only for a valid code and only after
// the player's yes; a rejected or failed code changes nothing.
#include "accounts/screens/AuthenticationSwapper.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "tests/accounts/screens/LoginFixture.h"

namespace LoginTests {
namespace {

// Starts each test with user 5 signed in and records the three things a switch would change: the
// wipe count, the order of sign-out and sign-in, and the current user.
class SwapperTest : public LoginTest {
protected:
    SwapperTest() {
        // A counter takes the place of the wipe. The hook is static and the lambda holds this, so
        // the destructor has to empty it.
        AuthenticationSwapper::SetDataWipe([this] { ++wipes; });
        world.CreateObject("Singletons").AddComponent<AuthenticationSwapper>();
        SignIn(5, "five", false);
        // Subscribed after SignIn, so the sign-in of user 5 cannot appear in the recorded order.
        _onIn = DomainEvents::Subscribe<UserLoggedInEvent>([this](const auto&) { order.push_back("in"); });
        _onOut = DomainEvents::Subscribe<UserLoggedOutEvent>([this](const auto&) { order.push_back("out"); });
    }
    ~SwapperTest() override { AuthenticationSwapper::SetDataWipe(nullptr); }
    static void Link(const std::string& host, const std::string& path, const std::string& query) {
        DeepLinkRequestedEvent link;
        link.Host = host;
        link.AbsolutePath = path;
        link.Query = query;
        link.Origin = DeepLinkOrigin::External;
        DomainEvents::Raise(link);
    }
    // The busy count must be back at 0 too, so an indicator begun for the link has also ended. The
    // assertion on IsLoggedIn comes before User() is dereferenced.
    void Untouched() {
        EXPECT_EQ(wipes, 0);
        EXPECT_TRUE(order.empty());
        ASSERT_TRUE(Users().IsLoggedIn());
        EXPECT_EQ(Users().User()->Id, 5);
        EXPECT_EQ(busy, 0);
    }
    int wipes = 0;
    std::vector<std::string> order;

private:
    DomainEventSubscription _onIn;
    DomainEventSubscription _onOut;
};

TEST_F(SwapperTest, ARejectedOrFailedCodeChangesNothing) {
    const std::string expired =
        "The account recovery link was expired or invalid. Please contact customer support to obtain another one.";
    struct Case {
        ErrorPtr Error;
        std::string Message;
    };
    // The two recovery errors share one text; the serialization error gets the general one. The
    // cases share one world, so each also shows that the refusal before it left the next link
    // working.
    for (const Case& c : {Case{Errors::Users::InvalidAccountRecoveryLink(), expired},
                          Case{Errors::Users::ExpiredAccountRecoveryLink(), expired},
                          Case{Errors::General::SerializationError(),
                               "Unknown error occurred. Please try again later. Contact customer support if the error "
                               "persists."}}) {
        SCOPED_TRACE(c.Message);
        alerts.clear();
        Link("account", "/recover", "?s=abc");
        EXPECT_EQ(busy, 1);
        AnswerError("account-recovery-info/abc", c.Error);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_FALSE(alerts[0].IsConfirm) << "no question for a code that names no account";
        EXPECT_EQ(alerts[0].Title, "Account Recovery Error");
        EXPECT_EQ(alerts[0].Message, c.Message);
        Untouched();
    }
}

TEST_F(SwapperTest, AValidCodeIsOfferedAndAdoptedOnlyAfterYes) {
    // The code keeps its percent-encoding in the request path: c%2Fd decoded would be c/d, and the
    // slash would split it into two path segments.
    Link("account", "/recover", "?s=c%2Fd");
    AnswerAccount("account-recovery-info/c%2Fd", 9, "Nine", false);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_EQ(alerts[0].Title, "Permanently Switch Account?");
    EXPECT_NE(alerts[0].Message.find("Nine"), std::string::npos) << "the found account is named";
    alerts[0].OnDismiss();
    Untouched();

    alerts.clear();
    // The path matches whatever its case, and the same link can be opened again after a dismissal.
    Link("account", "/RECOVER", "?s=c%2Fd");
    AnswerAccount("account-recovery-info/c%2Fd", 9, "Nine", false);
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].OnAccept();
    EXPECT_EQ(wipes, 1);
    // User 5 is signed out before user 9 comes in; the reverse order would let the sign-out hit
    // the new account.
    EXPECT_EQ(order, (std::vector<std::string>{"out", "in"}));
    EXPECT_EQ(Users().User()->Id, 9);
    // The session token follows the adopted account: Account(9, ...) carries the key secret-9.
    EXPECT_EQ(NetworkService::SessionTokenHeader(), "secret-9");
    EXPECT_EQ(busy, 0);
}

TEST_F(SwapperTest, TheFirstCodeOfTheQueryIsTheOneAsked) {
    // The x parameter is skipped, the first s gives c%2Fd, and the later s=other has no effect.
    Link("account", "/recover", "?x=1&s=c%2Fd&s=other");
    AnswerAccount("account-recovery-info/c%2Fd", 9, "Nine", false);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    alerts[0].OnDismiss();
    Untouched();
}

TEST_F(SwapperTest, OtherLinksAreIgnored) {
    // Each link breaks one condition: another host, no code, a capital S as the key, and a longer
    // path. Host, key and the whole path therefore have to match.
    Link("game", "/recover", "?s=abc");
    Link("account", "/recover", "");
    Link("account", "/recover", "?S=abc");
    Link("account", "/recover/more", "?s=abc");
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(alerts.empty());
    Untouched();
}

}  // namespace
}  // namespace LoginTests
