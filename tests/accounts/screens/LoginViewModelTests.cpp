// The login screen: the input rules, the guest, e-mail and user-name flows
// against a scripted user service, the offer of the device's account,
// Google without an answer, the back key and the web pages.
#include "tests/accounts/screens/LoginFixture.h"

#include "accounts/screens/AccountInputRules.h"
#include "accounts/screens/GuestSecret.h"
#include "dice/BuildSettings.h"

namespace LoginTests {
namespace {

using Duvevoze::Common::UserCreateRequest;
using Duvevoze::Common::UserLoginRequest;
using Duvevoze::Common::UserUpdateRequest;

// Each password is put to the rule itself and then to the whole screen, so the two cannot drift
// apart.
TEST_F(LoginTest, PasswordsAreCheckedBeforeAnyRequest) {
    struct Case {
        std::string Password;
        bool Valid;
    };
    for (const Case& c : {Case{"abcde", false}, Case{"abcdef", true}, Case{std::string(16, 'p'), true},
                          Case{std::string(17, 'p'), false}, Case{"abcd efg", false}, Case{"abc\tdefg", false},
                          Case{"", false},
                          // Unicode spaces count as white space (a no-break, an ideographic, a narrow no-break
                          // space); other letters beyond ASCII count once each, whatever their bytes.
                          Case{"abc\u00A0defg", false}, Case{"abc\u3000defg", false}, Case{"abcdefg\u202F", false},
                          Case{"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", true}, Case{"p\u2014ssw\u00F6rd", true}}) {
        SCOPED_TRACE("\"" + c.Password + "\"");
        EXPECT_EQ(AccountInputRules::IsValidPassword(c.Password), c.Valid);
        alerts.clear();
        // The address is valid apart from its blanks, which leaves the password as the only ground
        // for a refusal.
        login->SetEmailAddress(" ann@example.com ");
        login->SetPassword(c.Password);
        login->SubmitLogin();
        EXPECT_EQ(login->IsPasswordValid(), c.Valid);
        if (c.Valid) {
            auto sent = Sent<UserLoginRequest>(Take("me/sessions"));
            ASSERT_TRUE(sent);
            EXPECT_EQ(sent->Email, "ann@example.com") << "the address goes trimmed";
            EXPECT_EQ(sent->Password, c.Password);
        } else {
            EXPECT_TRUE(queued.empty());
            // A password refused on the device counts as an attempt too, though no request went
            // out.
            EXPECT_TRUE(login->HasAttemptedPassword());
            EXPECT_EQ(LastAlert(), "Password must be between 6 and 16 characters, and may not contain spaces.");
        }
        // An accepted case leaves nothing unanswered in the queue, or the next refused case would
        // find it there.
        queued.clear();
    }
}

TEST_F(LoginTest, AnAddressThatIsNotOneIsRefusedWithoutARequest) {
    // In turn: nothing, blanks only, no at sign, no domain, and no name before the at sign.
    for (const char* address : {"", "   ", "ann", "ann@", "@example.com"}) {
        SCOPED_TRACE(address);
        login->SetEmailAddress(address);
        EXPECT_FALSE(login->IsEmailValid());
        EXPECT_EQ(login->EmailAddressError(), "Please enter a valid email address.");
        // This password passes its own rule, so the refusal can only come from the address.
        login->SetPassword("goodpass");
        login->SubmitLogin();
        EXPECT_TRUE(queued.empty());
        ASSERT_FALSE(alerts.empty());
        // The alerts are not cleared between addresses, so the newest one is read.
        EXPECT_EQ(alerts.back().ActionLabel, "Try Again");
    }
    login->SetEmailAddress("ann@example.com");
    EXPECT_TRUE(login->IsEmailValid());
    EXPECT_EQ(login->EmailAddressError(), "");
}

TEST_F(LoginTest, ASignedInPlayerWhoIsNoGuestSubmitsNothing) {
    // The guest flag decides here: with it set, the same calls do send a sign-in request, as the
    // guest tests further down show.
    SignIn(5, "five", false);
    login->SetEmailAddress("ann@example.com");
    login->SetPassword("goodpass");
    login->SubmitLogin();
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(LoginTest, UserNamesAreTrimmedAndMeasured) {
    struct Case {
        std::string Typed;
        bool Sent;
        std::string Name;
    };
    // Signed in as a full account, so the update has a user to change and carries no guest
    // password.
    SignIn(5, "five", false);
    // Length is measured after trimming: "  abc  " is seven characters as typed but three as a
    // name, below the minimum of 4. Twenty letters pass and 21 are refused.
    for (const Case& c : {Case{"  abc  ", false, ""}, Case{std::string(20, 'n'), true, std::string(20, 'n')},
                          Case{std::string(21, 'n'), false, ""}, Case{"  newname ", true, "newname"},
                          // Unicode spaces around the name are trimmed too: three letters are refused.
                          Case{"\u00A0abc\u3000", false, ""}, Case{"\u2003newname\u00A0", true, "newname"}}) {
        SCOPED_TRACE("\"" + c.Typed + "\"");
        alerts.clear();
        login->SetUsername(c.Typed);
        login->UpdateUsername();
        // Read before any answer: a request that was sent still holds the indicator at 1, a
        // refused name has already let it go.
        EXPECT_EQ(busy, c.Sent ? 1 : 0) << "the indicator ends on a refusal";
        if (!c.Sent) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(LastAlert(), "Username must be between 4 and 20 characters.");
            continue;
        }
        auto sent = Sent<UserUpdateRequest>(Take("me/profile"));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->Name, c.Name);
        EXPECT_EQ(sent->DisplayName, c.Name);
        EXPECT_FALSE(sent->Password) << "a player with an account keeps its password";
        EXPECT_FALSE(sent->PromotedBuddiesEnabled);
        queued.clear();
        // The request was dropped without an answer, so its indicator never ends; the count is put
        // back by hand for the next case.
        busy = 0;
    }
}

TEST_F(LoginTest, TheCurrentNameIsNotSentAndANonGuestFinishesAtOnce) {
    SignIn(5, "five", false);
    // Typing the name the account already has changes nothing, so the screen completes without
    // waiting for a reply.
    login->SetUsername("five");
    login->UpdateUsername();
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(login->HasCompletedLogin());
    EXPECT_EQ(busy, 0);
}

TEST_F(LoginTest, AGuestSendsItsSecretAsPasswordNeverItsName) {
    SignIn(8, "Player8", true);
    login->SetUsername("");  // keeps the generated name
    login->UpdateUsername();
    auto first = Sent<UserUpdateRequest>(Take("me/profile"));
    ASSERT_TRUE(first);
    // An empty field leaves the name out of the update, while the password still goes along.
    EXPECT_FALSE(first->Name);
    ASSERT_TRUE(first->Password);
    EXPECT_NE(*first->Password, "Player8");
    EXPECT_EQ(first->Password->size(), static_cast<std::size_t>(GuestSecret::Length));

    login->SetUsername("chosen");
    login->UpdateUsername();
    auto second = Sent<UserUpdateRequest>(Take("me/profile"));
    // The first update was never answered, so the secret is kept from the moment it is made and
    // not only after a successful reply.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name, "chosen");
    EXPECT_EQ(second->Password, first->Password) << "one secret per guest, kept";
    EXPECT_NE(second->Password, "chosen");
    // Two calls give different secrets, so the equality above comes from keeping the secret and
    // not from a constant.
    EXPECT_NE(GuestSecret::NewSecret(), GuestSecret::NewSecret());
}

TEST_F(LoginTest, ANameInUseBringsBackTheCurrentNameAsHint) {
    SignIn(5, "five", false);
    login->SetUsername("taken");
    login->UpdateUsername();
    AnswerError<UserUpdateResponse>("me/profile", Errors::Users::UsernameInUse());
    // The typed name is cleared so that the placeholder, which holds the current name, can show.
    EXPECT_EQ(login->Username(), "");
    EXPECT_EQ(login->UsernamePlaceholder(), "five");
    EXPECT_EQ(LastAlert(), "This username is already in use.\nPlease pick a different\nusername and try again.");
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(login->HasCompletedLogin());

    login->SetUsername("rude");
    login->UpdateUsername();
    // A name the server does not accept gets a shorter text than one that is in use.
    AnswerError<UserUpdateResponse>("me/profile", Errors::Users::InvalidUsername());
    EXPECT_EQ(LastAlert(), "Please pick a different username and try again.");

    login->SetUsername("fine");
    // After two refusals the screen still takes a new name and completes with it.
    login->UpdateUsername();
    AnswerUpdate();
    EXPECT_TRUE(login->HasCompletedLogin());
}

// The first request fails and the second succeeds on the same screen. A flag set before the reply
// would leave the device marked as a guest with no account behind it.
TEST_F(LoginTest, TheGuestFlagIsSetOnlyWhenTheGuestAccountIsMade) {
    login->LoginAsGuest();
    EXPECT_EQ(busy, 1);
    // The request is kept in a variable because its record is read first and the same request is
    // completed afterwards.
    auto request = Take("users");
    auto sent = Sent<UserCreateRequest>(request);
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->AutoGenerateName);
    request->OnComplete(Response<>::Failure<UserLoginResponse>(Errors::General::SerializationError()));
    EXPECT_FALSE(AuthenticationManager::IsLoggedInAsGuest());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().Title, "Oooops...");
    EXPECT_EQ(busy, 0);

    // The failed attempt does not block another one, and its indicator has ended, so the count
    // runs from 0 to 1 and back again.
    login->LoginAsGuest();
    AnswerAccount("users", 8, "Player8", true);
    EXPECT_TRUE(AuthenticationManager::IsLoggedInAsGuest());
    EXPECT_TRUE(Users().IsLoggedIn());
    EXPECT_EQ(busy, 0);
}

TEST_F(LoginTest, AGuestAskingForAGuestAccountKeepsItsOwn) {
    SignIn(8, "Player8", true);
    // The screen has to be on the stack here, as the test follows which view is on top. Each 120
    // frames at 1/60 s give a transition 2 seconds to finish.
    stack->Push(login, true, true);
    Step(120);
    // The e-mail view over the screen: nothing at all.
    login->LoginWithEmail();
    Step(120);
    ASSERT_EQ(stack->Current(), login->_emailSignInViewModel.Get());
    login->LoginAsGuest();
    Step(120);
    EXPECT_TRUE(queued.empty()) << "no second guest account";
    EXPECT_EQ(stack->Current(), login->_emailSignInViewModel.Get());
    EXPECT_EQ(busy, 0);
    // The screen on top: it goes, the guest stays.
    login->Cancel();
    Step(120);
    // Cancel took only the e-mail view away, so the login screen is on top for the second half.
    ASSERT_EQ(stack->Current(), login);
    login->LoginAsGuest();
    Step(120);
    EXPECT_TRUE(queued.empty());
    // The screen closes as if a sign-in had worked, yet without a request, and user 8 remains.
    EXPECT_NE(stack->Current(), login);
    EXPECT_EQ(Users().User()->Id, 8);
    EXPECT_EQ(busy, 0);
}

TEST_F(LoginTest, TheSocialNetworkMissingFromTheDeviceIsSaid) {
    login->LoginFacebook();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Oooops...") << "the table's text for the key";
    EXPECT_EQ(alerts[0].Message, "The social network is not available.");
    EXPECT_TRUE(queued.empty());
}

TEST_F(LoginTest, ANewAccountIsAskedForANameAndAnOldOneFinishes) {
    login->LoginAsGuest();
    // The last argument marks a first login, which leads to the user-name view with the generated
    // name as its hint. The sign-in further down passes false and completes directly.
    AnswerAccount("users", 8, "Player8", true);
    EXPECT_EQ(login->ActiveLoginView(), login->_usernameViewModel.Get());
    EXPECT_EQ(login->UsernamePlaceholder(), "Player8");
    EXPECT_FALSE(login->HasCompletedLogin());

    // Signing out makes the second half start with nobody on the device.
    Users().Logout();
    login->SetEmailAddress("ann@example.com");
    login->SetPassword("goodpass");
    login->SubmitLogin();
    AnswerAccount("me/sessions", 9, "ann", false);
    EXPECT_TRUE(login->HasCompletedLogin());
}

TEST_F(LoginTest, ASignInErrorSaysWhatWentWrong) {
    struct Case {
        ErrorPtr Error;
        const char* Message;
    };
    // InvalidLogin speaks of both address and password; the serialization error blames the
    // password alone.
    for (const Case& c : {Case{Errors::Sessions::InvalidLogin(), "Please enter a valid email address and password."},
                          Case{Errors::General::SerializationError(), "Your password is incorrect."}}) {
        SCOPED_TRACE(c.Message);
        alerts.clear();
        login->SetEmailAddress("ann@example.com");
        login->SetPassword("goodpass");
        login->SubmitLogin();
        AnswerError("me/sessions", c.Error);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].Title, "Oooops...");
        EXPECT_EQ(alerts[0].Message, c.Message);
        EXPECT_EQ(alerts[0].ActionLabel, "Try Again");
        EXPECT_EQ(busy, 0);
        EXPECT_TRUE(login->HasAttemptedPassword());
    }
}

TEST_F(LoginTest, CreatingForATakenAddressSignsInWithTheTypedPassword) {
    // With creation allowed, the same submit goes to users instead of me/sessions.
    login->AllowEmailAccountCreate();
    login->SetEmailAddress("ann@example.com");
    login->SetPassword("typedpass");
    login->SubmitLogin();
    auto request = Take("users");
    auto create = Sent<UserCreateRequest>(request);
    ASSERT_TRUE(create);
    EXPECT_EQ(create->Password, "typedpass");
    // Completing the request makes the screen send the sign-in before OnComplete returns, so it
    // can be taken right below.
    request->OnComplete(Response<>::Failure<UserLoginResponse>(Errors::Users::EmailInUse()));
    // The indicator passes from the failed creation to the sign-in without ending in between.
    EXPECT_EQ(busy, 1) << "the same indicator goes on";
    auto signIn = Sent<UserLoginRequest>(Take("me/sessions"));
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->Email, "ann@example.com");
    EXPECT_EQ(signIn->Password, "typedpass");
    // A taken address is no error to the player here; an alert would cover a sign-in that is still
    // under way.
    EXPECT_TRUE(alerts.empty());
}

TEST_F(LoginTest, AGuestWhoseEmailSignInFailsStaysTheGuest) {
    SignIn(8, "Player8", true);
    login->SetEmailAddress("ann@example.com");
    login->SetPassword("wrongpass");
    login->SubmitLogin();
    AnswerError("me/sessions", Errors::Sessions::InvalidLogin());
    EXPECT_TRUE(queued.empty()) << "no second request";
    // The guest may be signed out only when a reply brings another account. Doing so earlier would
    // leave nobody signed in after a failure like this one.
    EXPECT_EQ(signOuts, 0);
    ASSERT_TRUE(Users().IsLoggedIn());
    EXPECT_EQ(Users().User()->Id, 8);
    EXPECT_TRUE(AuthenticationManager::IsLoggedInAsGuest());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(busy, 0);
}

TEST_F(LoginTest, AGuestWhoseEmailSignInWorksBecomesThatAccount) {
    SignIn(8, "Player8", true);
    login->SetEmailAddress("ann@example.com");
    login->SetPassword("goodpass");
    login->SubmitLogin();
    EXPECT_EQ(signOuts, 0) << "not before the reply";
    AnswerAccount("me/sessions", 9, "ann", false);
    // The guest is signed out once, during the reply, and user 9 takes its place.
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(Users().User()->Id, 9);
    // SignIn had set the flag for user 8, so adopting the new account has to clear it.
    EXPECT_FALSE(AuthenticationManager::IsLoggedInAsGuest());
}

TEST_F(LoginTest, TheDeviceAccountOfferAcceptedOrDeclined) {
    // Accepted: the account is adopted without a request of its own.
    login->HandleSegueComplete();
    // Once the screen has come in it asks for the device's account by itself, and it takes no
    // input until that question is settled.
    EXPECT_FALSE(login->IsInteractable());
    AnswerAccount("me/sessions", 4, "Old", false);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_EQ(alerts[0].Title, "Welcome back, Old");
    EXPECT_EQ(alerts[0].Message,
              "Looks like you have previously used this device to play Duvevoze games.  Would you like to log in as Old?");
    alerts[0].OnAccept();
    // The answer to the offer gives input back, not the arrival of the reply.
    EXPECT_TRUE(login->IsInteractable());
    EXPECT_EQ(Users().User()->Id, 4);
    EXPECT_TRUE(login->HasCompletedLogin()) << "an existing account finishes";
    EXPECT_EQ(busy, 0);
}

TEST_F(LoginTest, DecliningTheOfferTriesGoogleOnlyOnce) {
    auto& prefs = world.GetPrefs();
    // A missing key means that the attempt has not been made yet, so the test starts from that
    // state.
    prefs.DeleteKey(LoginViewModel::PlatformDefaultLoginAttemptedKey);
    login->HandleSegueComplete();
    AnswerAccount("me/sessions", 4, "Old", false);
    ASSERT_EQ(alerts.size(), 1u);
    // Declining signs nobody in; the screen moves on to the platform login and marks it as
    // attempted with 1.
    alerts[0].OnDismiss();
    EXPECT_TRUE(login->IsInteractable());
    EXPECT_FALSE(Users().IsLoggedIn());
    EXPECT_EQ(prefs.GetInt(LoginViewModel::PlatformDefaultLoginAttemptedKey, 0), 1);

    // With the preference present nothing touches it again.
    prefs.SetInt(LoginViewModel::PlatformDefaultLoginAttemptedKey, 7);
    alerts.clear();
    login->HandleSegueComplete();
    // A device without a known account is no failure to the player, so no alert follows.
    AnswerError("me/sessions", Errors::Autologin::NoDeviceMatch());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(prefs.GetInt(LoginViewModel::PlatformDefaultLoginAttemptedKey, 0), 7);
}

TEST_F(LoginTest, GoogleWithoutAddressOrTokenChangesNothing) {
    login->LoginGooglePlay();  // no Google bridge on this machine: no answer
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(Users().IsLoggedIn());
}

TEST_F(LoginTest, TheBackKeyAsksToExitAfterATenthOfASecondOnce) {
    // The question waits for 0.1 s of frame time. Three steps of 0.02 s make 0.06 s and show
    // nothing; five more make 0.16 s and it has appeared.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    EXPECT_TRUE(alerts.empty());
    Step(3, 0.02f);
    EXPECT_TRUE(alerts.empty()) << "0.06 s";
    Step(5, 0.02f);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "Exit?");
    EXPECT_EQ(alerts[0].Message, "Would you like to exit?");
    EXPECT_EQ(alerts[0].ActionLabel, "Exit");
    EXPECT_EQ(alerts[0].DeclineLabel, "Cancel");

    // Ten steps are 0.2 s, twice the delay, so a second question would have come up by now if one
    // were allowed.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(10, 0.02f);
    EXPECT_EQ(alerts.size(), 1u) << "the question is showing";

    // Dismissing clears the flag that the screen is displaying the dialog; while it is set,
    // further back presses have no effect.
    alerts[0].OnDismiss();
    Step(10, 0.02f);
    EXPECT_FALSE(login->IsDisplayingExitDialog());
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(10, 0.02f);
    EXPECT_EQ(alerts.size(), 2u) << "asked again once dismissed";
}

TEST_F(LoginTest, TheWebPagesOpenInTheBrowser) {
    // Called before an address is typed, which gives the plain page without a query.
    login->ForgotPassword();
    // The plus sign must be encoded, because a bare + in a query is commonly read as a space. Thus
    // + becomes %2B and @ becomes %40.
    login->SetEmailAddress("ann+1@example.com");
    login->ForgotPassword();
    login->PrivacyPolicy();
    login->TermsOfService();
    const std::string forgot = Dice::BuildSettings::ForgotPasswordUrl;
    EXPECT_EQ(world.GetApplication().OpenedURLs(),
              (std::vector<std::string>{forgot, forgot + "?email=ann%2B1%40example.com", "https://www.dice.test/privacy",
                                        "https://www.dice.test/terms"}));
}

}  // namespace
}  // namespace LoginTests
