// The settings screen: the order in which saving the account decides, the
// server-held switches and their failures, the local switches, the version
// text, and the developer options (present outside release builds only).
#include "tests/accounts/screens/LoginFixture.h"

#include "accounts/screens/SettingsPorts.h"
#include "accounts/screens/SettingsViewModel.h"
#include "core/config/AppConfig.h"
#include "core/config/Constants.h"
#include "core/config/FeatureGate.h"
#include "core/startup/BuildPolicy.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"

namespace LoginTests {
namespace {

using Duvevoze::Common::UserUpdateRequest;
using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// Counts how often it is opened and returns a fixed text, which has to turn up in the alert.
class FakeDiagnostics final : public ISettingsDiagnostics {
public:
    std::string Open() override {
        ++opened;
        return "10.0.0.5";
    }
    int opened = 0;
};

// Adds the settings screen to the login world. Requests arrive in two places: saves go through the
// user service into queued, and the screen's own account fetch goes into fetches once ReadyToFetch
// has been called.
class SettingsTest : public LoginTest {
protected:
    SettingsTest() {
        // Both classes keep static state from one test to the next. It is cleared, and the
        // preferences emptied, before the screen is created, so the switches start from their
        // defaults.
        AppConfig::ResetForTests();
        SettingsViewModel::ResetForTests();
        world.GetPrefs().DeleteAll();
        auto& object = world.CreateObject("Settings");
        settings = &object.AddComponent<SettingsViewModel>();
        settings->OnLoaded();
        // Stands in for the wipe and notes the server choice stored at that moment, which tells
        // whether the new choice was written before or after it. The value stays at -1 when no
        // wipe happens.
        SettingsViewModel::SetDataWipe([this] {
            overrideAtWipe = world.GetPrefs().GetInt(SettingsViewModel::ServerOverrideKey, -1);
            world.GetPrefs().DeleteAll();
            ++wipes;
        });
        Step();
    }
    // The static hooks hold this fixture, and the registered services would outlast it. They are
    // removed here, before the base destructor shuts the world down.
    ~SettingsTest() override {
        SettingsViewModel::SetDataWipe(nullptr);
        SettingsViewModel::SetRequestQueue(nullptr);
        SettingsViewModel::ResetForTests();
        AuthenticationManager::SetRequestQueue(nullptr);
        CommonServiceFactory::Unregister<ISettingsDiagnostics>();
        CommonServiceFactory::Unregister<DiceNetworkRequestFactory>();
        AppConfig::SetIsDuvevozeServicesInitialized(false);
        AppConfig::ResetForTests();
    }
    // A signed-in player whose account is "anna" at ann@example.com, with the form filled from it.
    void SignedInAsAnn() {
        SignIn(5, "anna", false);
        Users().User()->Email = "ann@example.com";
        Fill("anna", "ann@example.com", "", "");
    }
    void Fill(const std::string& name, const std::string& email, const std::string& password,
              const std::string& confirmation) {
        settings->SetUsernameInputField(name);
        settings->SetEmailInputField(email);
        settings->SetPasswordInputField(password);
        // The confirmation comes last, when the password it belongs to is already set.
        settings->OnConfirmPasswordInputComplete(confirmation);
    }
    void AnswerUpdateError(const ErrorPtr& error) { AnswerError<UserUpdateResponse>("me/profile", error); }
    static void Fail(const std::shared_ptr<NetworkRequest>& request, const ErrorPtr& error) {
        // Take returns null when nothing was queued; the check lets the test go on after that
        // failure instead of crashing.
        if (request) request->OnComplete(Response<>::Failure<UserUpdateResponse>(error));
    }
    static void Succeed(const std::shared_ptr<NetworkRequest>& request) {
        auto reply = std::make_shared<Response<UserUpdateResponse>>();
        reply->Data = std::make_shared<UserUpdateResponse>();
        if (request) request->OnComplete(reply);
    }

    // Ann signed in with the services ready, as the screen's account fetch
    // waits for; the fetch is held in `fetches`.
    void ReadyToFetch() {
        // All of this has to be in place before the screen sends its fetch: a signed-in user,
        // initialized services, the request factory and an authentication manager whose login is
        // complete.
        SignedInAsAnn();
        AppConfig::SetIsDuvevozeServicesInitialized(true);
        CommonServiceFactory::Register<DiceNetworkRequestFactory>(std::make_shared<DiceNetworkRequestFactory>());
        // The manager's own requests are dropped, so they cannot be mistaken for the screen's
        // fetch.
        AuthenticationManager::SetRequestQueue([](std::shared_ptr<NetworkRequest>) {});
        SettingsViewModel::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { fetches.push_back(std::move(r)); });
        world.CreateObject("Authentication").AddComponent<AuthenticationManager>().SetHasCompletedLogin(true);
        // What the session start sends, and the first opening's fetch, go unanswered.
        Step(2);
        // With both queues empty, the next fetch is the only one, as TakeFetch expects.
        queued.clear();
        fetches.clear();
    }
    // The screen comes in again (and sends its fetch once all is ready).
    void Reopen() {
        // Switching the object off and on makes the screen come in anew without creating another
        // one. The three frames give it time to send the fetch.
        settings->GetGameObject().SetActive(false);
        settings->GetGameObject().SetActive(true);
        Step(3);
    }
    std::shared_ptr<NetworkRequest> TakeFetch() {
        // More than one fetch is a failure as well, since a test would then not know which one it
        // is answering.
        EXPECT_EQ(fetches.size(), 1u) << "one account fetch";
        if (fetches.empty()) return nullptr;
        auto fetch = fetches.front();
        fetches.pop_front();
        EXPECT_EQ(fetch->MethodName, "me/profile");
        return fetch;
    }
    static void AnswerFetch(const std::shared_ptr<NetworkRequest>& fetch, bool promotedBuddies, bool presence) {
        auto reply = std::make_shared<Response<Duvevoze::Common::UserGetResponse>>();
        reply->Data = std::make_shared<Duvevoze::Common::UserGetResponse>();
        reply->Data->PromotedBuddiesEnabled = promotedBuddies;
        reply->Data->PresenceEnabled = presence;
        if (fetch) fetch->OnComplete(reply);
    }

    SettingsViewModel* settings = nullptr;
    // Kept apart from queued although both hold me/profile requests, so a test can answer a fetch
    // and a save in either order.
    std::deque<std::shared_ptr<NetworkRequest>> fetches;
    int wipes = 0;
    int overrideAtWipe = -1;
};

// Each form breaks one rule and leaves the others satisfied, so the alert shows which rule stopped
// the save.
TEST_F(SettingsTest, SavingStopsAtTheFirstRuleTheFormBreaksAndSendsNothing) {
    struct Case {
        const char* What;
        bool Guest;
        std::string Name, Email, Password, Confirmation;
        std::string Alert;
    };
    const std::string passwordRule = "Password must be between 6 and 16 characters, and may not contain spaces.";
    // The two mismatched passwords are each 8 characters long and valid alone, so only their
    // difference counts. For the name, "  abc  " is measured as three letters after trimming.
    for (const Case& c : {
             Case{"guest", true, "anna", "ann@example.com", "", "", "You must login to change account settings."},
             Case{"mismatch", false, "anna", "ann@example.com", "goodpass", "goodpasx", "The passwords do not match"},
             Case{"short password", false, "anna", "ann@example.com", "abc", "abc", passwordRule},
             Case{"30 characters, which the login screen would refuse", false, "anna", "ann@example.com",
                  std::string(30, 'p'), std::string(30, 'p'), passwordRule},
             Case{"white space", false, "anna", "ann@example.com", "good pass", "good pass", passwordRule},
             Case{"three letters inside blanks", false, "  abc  ", "ann@example.com", "", "",
                  "Username must be between 4 and 20 characters."},
             Case{"21 letters", false, std::string(21, 'n'), "ann@example.com", "", "",
                  "Username must be between 4 and 20 characters."},
             Case{"bad address", false, "anna", "ann@", "", "", "Please enter a valid email."},
         }) {
        SCOPED_TRACE(c.What);
        alerts.clear();
        SignedInAsAnn();
        // Set after SignedInAsAnn, which clears the flag; the other way round the guest case would
        // run as a full account.
        AuthenticationManager::SetGuestLogin(c.Guest);
        Fill(c.Name, c.Email, c.Password, c.Confirmation);
        settings->SaveSettings();
        EXPECT_TRUE(queued.empty());
        // One alert and no more: a form that fails a check is not tested further.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.back().Message, c.Alert);
    }
}

TEST_F(SettingsTest, TheSameAddressSendsOneProfileUpdateWithOnlyWhatChanged) {
    SignedInAsAnn();
    // This setter only changes the switch. It sends nothing itself, so the request taken below is
    // the one from SaveSettings.
    settings->SetTogglePromotedBuddiesValue(false);
    settings->SaveSettings();
    auto unchanged = Sent<UserUpdateRequest>(Take("me/profile"));
    ASSERT_TRUE(unchanged);
    // A field left empty in the record stands for no change. The form holds the account's own name
    // and address and no password, so all four are left out.
    EXPECT_FALSE(unchanged->Name);
    EXPECT_FALSE(unchanged->DisplayName);
    EXPECT_FALSE(unchanged->Password);
    EXPECT_FALSE(unchanged->Email);
    // The switches go along with the save: promoted buddies as just turned off, presence off as it
    // starts.
    EXPECT_EQ(unchanged->PromotedBuddiesEnabled, false);
    EXPECT_EQ(unchanged->PresenceEnabled, false);

    // Sixteen characters are the longest password allowed. The address stays the same, so name and
    // password fit into a single request.
    Fill("  annie ", "ann@example.com", std::string(16, 'p'), std::string(16, 'p'));
    settings->SaveSettings();
    auto changed = Sent<UserUpdateRequest>(Take("me/profile"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Name, "annie") << "trimmed, as the login screen sends it";
    EXPECT_EQ(changed->DisplayName, "annie");
    EXPECT_EQ(changed->Password, std::string(16, 'p'));
    // No separate request follows for the password or the address.
    EXPECT_TRUE(queued.empty());
}

TEST_F(SettingsTest, TheProfileAnswerNamesWhatWentWrong) {
    struct Case {
        ErrorPtr Error;
        std::string Title, Message;
    };
    // The null error in the last case stands for a successful reply. The serialization error gets
    // the general failure text.
    for (const Case& c : {
             Case{Errors::Users::UsernameInUse(), "Error",
                  "This username is already in use. Please pick a different username and try again."},
             Case{Errors::Users::InvalidUsername(), "Oooops...", "Please pick a different username and try again."},
             Case{Errors::General::SerializationError(), "", "Settings failed to be saved, try again in a moment"},
             Case{nullptr, "", "Settings saved"},
         }) {
        SCOPED_TRACE(c.Message);
        alerts.clear();
        // Signing in anew for each case puts the account's name back to anna, so annie is a change
        // every time.
        SignedInAsAnn();
        Fill("annie", "ann@example.com", "", "");
        settings->SaveSettings();
        if (c.Error) AnswerUpdateError(c.Error);
        else AnswerUpdate();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.back().Title, c.Title);
        EXPECT_EQ(alerts.back().Message, c.Message);
    }
}

TEST_F(SettingsTest, ANewAddressIsChangedFirstAndATakenOneSendsNoProfileUpdate) {
    SignedInAsAnn();
    Fill("annie", "new@example.com", "", "");
    settings->SaveSettings();
    auto request = Take("me/profile");
    auto email = Sent<UserUpdateRequest>(request);
    ASSERT_TRUE(email);
    EXPECT_EQ(email->Email, "new@example.com");
    // The first request carries the address alone; the new name waits until the server has
    // accepted it.
    EXPECT_FALSE(email->Name);
    // Unlike account creation on the login screen, a taken address does not lead on to a sign-in:
    // the player is already signed in and stays so.
    Fail(request, Errors::Users::EmailInUse());
    EXPECT_EQ(LastAlert(), "This email address already has an account.");
    EXPECT_TRUE(queued.empty()) << "no sign-in and no profile update follow";

    alerts.clear();
    // The form keeps its values after a refusal, so saving again starts over with the address
    // change.
    settings->SaveSettings();
    AnswerUpdateError(Errors::Users::InvalidEmailAddress());
    ASSERT_EQ(alerts.size(), 1u);
    // The English table's one text of the key (the login screen's).
    EXPECT_EQ(LastAlert(), "Please enter a valid email address.");
    EXPECT_TRUE(queued.empty());

    alerts.clear();
    settings->SaveSettings();
    AnswerUpdate();  // the address is the account's now
    // Sent from the reply to the address change. Had the first request failed, there would be
    // nothing to take here.
    auto profileRequest = Take("me/profile");
    auto profile = Sent<UserUpdateRequest>(profileRequest);
    ASSERT_TRUE(profile);
    // On this path only the display name takes the typed text, while the save with an unchanged
    // address puts it in both fields.
    EXPECT_EQ(profile->Name, "anna") << "the account's own name";
    EXPECT_EQ(profile->DisplayName, "annie");
    // The address has just been changed, so the second request leaves it out.
    EXPECT_FALSE(profile->Email);
    Succeed(profileRequest);
    EXPECT_EQ(LastAlert(), "Settings saved");
}

TEST_F(SettingsTest, AFailedServerSwitchPutsTheStoredValueBack) {
    SignedInAsAnn();
    // The starting value is asserted because the test needs a real change: setting off must differ
    // from what is stored.
    ASSERT_TRUE(AppConfig::PromotedBuddiesActivated());
    settings->SetTogglePromotedBuddies(false);
    auto buddiesRequest = Take("me/profile");
    auto buddies = Sent<UserUpdateRequest>(buddiesRequest);
    ASSERT_TRUE(buddies);
    // A single switch is saved with the account's current name and without the other switch.
    EXPECT_EQ(buddies->Name, "anna");
    EXPECT_EQ(buddies->PromotedBuddiesEnabled, false);
    EXPECT_FALSE(buddies->PresenceEnabled);
    // The restored value is announced, so the switch's toggle shows it again.
    std::vector<bool> announced;
    auto listening = settings->ListenOnPropertyChanged([&announced](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (name && *name == "TogglePromotedBuddies") announced.push_back(value.As<bool>());
    });
    // Listening began after the switch was set, so only the value put back is recorded.
    Fail(buddiesRequest, Errors::General::SerializationError());
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_TRUE(settings->TogglePromotedBuddies());
    EXPECT_TRUE(AppConfig::PromotedBuddiesActivated());
    EXPECT_EQ(LastAlert(), "Settings failed to be saved, try again in a moment");

    // Presence starts the other way round, off, so the same failure is tested from false to true
    // and back.
    ASSERT_FALSE(AppConfig::IsPresenceEnabled());
    settings->SetTogglePresence(true);
    auto presenceRequest = Take("me/profile");
    auto presence = Sent<UserUpdateRequest>(presenceRequest);
    ASSERT_TRUE(presence);
    EXPECT_EQ(presence->PresenceEnabled, true);
    EXPECT_FALSE(presence->PromotedBuddiesEnabled);
    EXPECT_TRUE(settings->TogglePresence()) << "shown at once";
    Fail(presenceRequest, Errors::General::SerializationError());
    EXPECT_FALSE(settings->TogglePresence());
    // The default of -1 tells a stored 0 from a missing key: the old value is really in the
    // preferences.
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_PRESENCE_KEY", -1), 0);

    // With successful replies the same two changes stay, in the configuration and in the
    // preferences.
    settings->SetTogglePromotedBuddies(false);
    AnswerUpdate();
    settings->SetTogglePresence(true);
    AnswerUpdate();
    EXPECT_FALSE(AppConfig::PromotedBuddiesActivated());
    EXPECT_TRUE(AppConfig::IsPresenceEnabled());
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_PROMOTEDBUDDIES_KEY", -1), 0);
}

TEST_F(SettingsTest, TheAccountFetchShowsTheServersSwitchesWhenTheScreenComesIn) {
    ReadyToFetch();
    Reopen();
    // The screen counts as loading from the moment the fetch is sent until its answer arrives.
    ASSERT_TRUE(settings->IsLoading());
    // Both values are the opposite of the defaults (promoted buddies on, presence off), so each
    // switch has to move to pass.
    AnswerFetch(TakeFetch(), false, true);
    EXPECT_FALSE(settings->IsLoading());
    EXPECT_FALSE(settings->TogglePromotedBuddies());
    EXPECT_TRUE(settings->TogglePresence());
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_PROMOTEDBUDDIES_KEY", -1), 0);
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_PRESENCE_KEY", -1), 1);
    EXPECT_TRUE(queued.empty()) << "taking the server's values saves nothing";
}

// A fetch sent before the player's change and answered after it holds what
// the server had before: the change stands, whether its save has answered
// or is still on its way, and the other switch takes the fetched value.
TEST_F(SettingsTest, AFetchAnsweredAfterAChangeDoesNotUndoIt) {
    struct Case {
        const char* What;
        bool Buddies;      // the switch changed (else presence)
        bool SaveFirst;    // its save answers before the fetch
    };
    ReadyToFetch();
    for (const Case& c : {
             Case{"promoted buddies, saved", true, true},
             Case{"promoted buddies, saving", true, false},
             Case{"presence, saved", false, true},
             Case{"presence, saving", false, false},
         }) {
        SCOPED_TRACE(c.What);
        // Every case starts from the default switches. The services flag is set again after the
        // reset, since the fetch waits for it.
        AppConfig::ResetForTests();
        world.GetPrefs().DeleteAll();
        AppConfig::SetIsDuvevozeServicesInitialized(true);
        Reopen();
        // The fetch is taken but held back. It was sent before the change below, so its answer can
        // only carry older values.
        auto fetch = TakeFetch();
        // The server had promoted buddies on and presence off; the player turns one over.
        if (c.Buddies) settings->SetTogglePromotedBuddies(false);
        else settings->SetTogglePresence(true);
        // The save waits in the user service's queue while the fetch is held separately, which
        // allows either order of replies.
        auto save = Take("me/profile");
        if (c.SaveFirst) Succeed(save);
        // The changed switch comes back as it was, the other one turned over.
        AnswerFetch(fetch, c.Buddies, c.Buddies);
        if (!c.SaveFirst) Succeed(save);
        // All cases end alike. With promoted buddies turned off, the answer (true, true) is
        // ignored for that switch and turns presence on. With presence turned on, the answer
        // (false, false) turns promoted buddies off and is ignored for presence.
        EXPECT_FALSE(settings->TogglePromotedBuddies());
        EXPECT_TRUE(settings->TogglePresence());
        EXPECT_FALSE(AppConfig::PromotedBuddiesActivated());
        EXPECT_TRUE(AppConfig::IsPresenceEnabled());
        EXPECT_TRUE(queued.empty());
        Step();
    }
}

// Changes made while a save is on its way go one after the other, the newest
// last (the ones between it skipped), so the server and the stored
// preference end with the newest; a reopened screen shows it meanwhile.
TEST_F(SettingsTest, QuickChangesOfAServerSwitchAreSavedInOrderAndTheNewestStays) {
    ReadyToFetch();
    std::vector<std::string> announced;
    auto listening = DomainEvents::Subscribe<Zidavo::Client::GameboardEvents::PlayerPrefChangedEvent>(
        [&](const auto& e) { announced.push_back(e.PreferenceChanged); });
    // The first false is sent at once. The true after it is replaced by the last false before it
    // can go out, so three changes make two requests.
    settings->SetTogglePromotedBuddies(false);
    settings->SetTogglePromotedBuddies(true);
    settings->SetTogglePromotedBuddies(false);
    auto first = Take("me/profile");
    EXPECT_TRUE(queued.empty()) << "one save at a time";
    // A second screen shows the pending value, so the waiting change is kept outside the single
    // screen that made it.
    auto& again = world.CreateObject("Settings2").AddComponent<SettingsViewModel>();
    again.OnLoaded();
    EXPECT_FALSE(again.TogglePromotedBuddies()) << "the newest change, still on its way";
    Succeed(first);
    // The successful save stores the preference, and that change is announced once.
    EXPECT_EQ(announced, std::vector<std::string>{"GAME_PROMOTEDBUDDIES_KEY"});
    // The reply to the first save sends the waiting one. It carries false, the newest value; the
    // true in between never reaches the server.
    auto second = Take("me/profile");
    auto newest = Sent<UserUpdateRequest>(second);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->PromotedBuddiesEnabled, false);
    EXPECT_FALSE(newest->PresenceEnabled);
    Succeed(second);
    // The stored preference was already false from the first save, so the second confirms it
    // without a new announcement.
    EXPECT_FALSE(AppConfig::PromotedBuddiesActivated());
    EXPECT_EQ(announced.size(), 1u) << "the preference did not change again";
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(alerts.empty());

    // Presence: a refused save with a newer change waiting leaves it to the
    // newer one; that one refused, the value before both comes back.
    settings->SetTogglePresence(true);
    // Again three changes: on is sent, off is skipped and the last on waits.
    settings->SetTogglePresence(false);
    settings->SetTogglePresence(true);
    Fail(Take("me/profile"), Errors::General::SerializationError());
    // The refusal stays silent because a newer change can still succeed; an alert now would report
    // a failure the player may never face.
    EXPECT_TRUE(alerts.empty());
    // The value reads on although the first save was refused, because the newer change also wants
    // it on.
    EXPECT_TRUE(AppConfig::IsPresenceEnabled());
    auto last = Take("me/profile");
    EXPECT_EQ(Sent<UserUpdateRequest>(last)->PresenceEnabled, true);
    Fail(last, Errors::General::SerializationError());
    // Nothing waits any more, so presence returns to off, the value from before the three changes,
    // and now the alert appears.
    EXPECT_FALSE(AppConfig::IsPresenceEnabled());
    EXPECT_FALSE(settings->TogglePresence());
    EXPECT_EQ(LastAlert(), "Settings failed to be saved, try again in a moment");
}

// Nobody is signed in here: these switches need neither an account nor a reply.
TEST_F(SettingsTest, LocalSwitchesAreStoredAtOnce) {
    settings->SetToggleSound(false);
    settings->SetToggleNotificationsSound(false);
    settings->SetToggleScratchers(false);
    // Reading with -1 as the default shows that 0 was written and that the key is not simply
    // missing.
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_SOUND_KEY", -1), 0);
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_NOTIFS_SOUND_KEY", -1), 0);
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_SCRATCHERS_KEY", -1), 0);
    settings->SetToggleSound(true);
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_SOUND_KEY", -1), 1);
    EXPECT_TRUE(settings->ToggleSound());
    EXPECT_FALSE(settings->ToggleScratchers());
}

TEST_F(SettingsTest, TheVersionTextReadsTheBuildNumberOrSaysLocal) {
    const std::string version = AppConfig::AppVersion().VersionString();
    EXPECT_EQ(settings->BuildInfo(), "v" + version + " (local)");
    // The configuration keeps the build text once it has been read, so it is reset before the
    // resource is added. A second screen is used, as the first has already read its own text.
    AppConfig::ResetForTests();
    world.GetResources().SetText("BuildInfo", R"({"BuildNumber":"4711"})");
    auto& other = world.CreateObject("Settings2").AddComponent<SettingsViewModel>();
    EXPECT_EQ(other.BuildInfo(), "v" + version + " (4711)");
    world.GetResources().RemoveText("BuildInfo");
}

// The legal notice asks the content for its four legal texts in order and,
// where the content words none, names the two legal pages.
TEST_F(SettingsTest, TheLegalNoticeAsksForTheLegalLinesAndNamesThePages) {
    settings->LegalPopup();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().Title, "Legal");
    EXPECT_EQ(alerts.back().Message, std::string("Privacy policy: ") + Constants::privacyPolicyURL +
                                         "\nTerms of service: " + Constants::termsOfServiceURL);
    std::vector<std::string> asked;
    // Keys that the localization table lacks are recorded when asked for, which reveals what the
    // notice looked up. rfind with position 0 tests for a prefix: keys starting with Legal are
    // kept, those starting with LegalNotice are not.
    for (const auto& key : Zidavo::Client::Modules::Localization::LocalizationManager::MissingKeys())
        if (key.rfind("Legal", 0) == 0 && key.rfind("LegalNotice", 0) != 0) asked.push_back(key);
    // Comparing whole vectors checks the order as well as the set of keys.
    EXPECT_EQ(asked, std::vector<std::string>(SettingsViewModel::LegalNoticeKeys.begin(),
                                              SettingsViewModel::LegalNoticeKeys.end()));
}

TEST_F(SettingsTest, TheTenthTapOnTheVersionOpensDiagnosticsOnce) {
    // Created here but registered only further down, so the first screen finds no diagnostics to
    // open.
    auto diagnostics = std::make_shared<FakeDiagnostics>();
    // Nine taps, counted from 1 to below the limit, must show nothing; the next one is the tenth.
    for (int tap = 1; tap < SettingsViewModel::DiagnosticsTaps; ++tap) settings->HandleVersionTapped();
    EXPECT_TRUE(alerts.empty());
    settings->HandleVersionTapped();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().Title, "Diagnostics Failed") << "no diagnostics link in this client";

    // The tap count belongs to the screen and the first one has used up its tenth tap, so a new
    // screen is needed.
    auto& again = world.CreateObject("Settings2").AddComponent<SettingsViewModel>();
    CommonServiceFactory::Register<ISettingsDiagnostics>(diagnostics);
    alerts.clear();
    // One tap more than needed: the tenth opens the diagnostics, and the eleventh must not open
    // them again.
    for (int tap = 0; tap < SettingsViewModel::DiagnosticsTaps + 1; ++tap) again.HandleVersionTapped();
    EXPECT_EQ(diagnostics->opened, 1) << "the eleventh tap does nothing";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back().Title, "Diagnostics Open");
    EXPECT_EQ(alerts.back().Message, "Diagnostic services are now open on:\n10.0.0.5");
}

TEST_F(SettingsTest, AServerSwitchClearsEverythingBeforeWritingTheChoice) {
    SignedInAsAnn();
    // An older choice and an unrelated setting are stored first. The one dates the wipe against
    // the new choice, the other shows that the wipe covers more than the server key.
    world.GetPrefs().SetInt(SettingsViewModel::ServerOverrideKey, 0);
    world.GetPrefs().SetInt("GAME_SOUND_KEY", 0);
    settings->SwitchToStagingServices();
    EXPECT_EQ(wipes, 1);
    EXPECT_EQ(overrideAtWipe, 0) << "the wipe comes before the new choice is written";
    // Written after the wipe, which would otherwise have deleted it, and the app would start again
    // without the choice.
    EXPECT_EQ(world.GetPrefs().GetInt(SettingsViewModel::ServerOverrideKey, -1), 4);
    EXPECT_FALSE(world.GetPrefs().HasKey("GAME_SOUND_KEY"));
    // The user goes as well, since the account was signed in on the server being left.
    EXPECT_FALSE(Users().IsLoggedIn());
    EXPECT_EQ(busy, 1) << "the restart notice stays up";
}

TEST_F(SettingsTest, AReleaseBuildHasNoDeveloperOptions) {
    BuildPolicy release;
    release.ReleaseBuild = true;
    settings->SetBuildPolicy(release);
    // Diagnostics are registered on purpose: the taps then stay silent because of the build policy
    // and not for lack of a service.
    CommonServiceFactory::Register<ISettingsDiagnostics>(std::make_shared<FakeDiagnostics>());
    SignedInAsAnn();
    EXPECT_FALSE(settings->HasDeveloperOptions());
    for (int tap = 0; tap < SettingsViewModel::DiagnosticsTaps; ++tap) settings->HandleVersionTapped();
    // Both calls have to return before the wipe; the checks below find no wipe, no stored choice
    // and the user still signed in.
    settings->SwitchToPreviewNoSslServices();
    settings->SwitchToProductionServices();
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(wipes, 0);
    EXPECT_FALSE(world.GetPrefs().HasKey(SettingsViewModel::ServerOverrideKey));
    EXPECT_TRUE(Users().IsLoggedIn());
}

}  // namespace
}  // namespace LoginTests

namespace LoginTests {

// A version change (the developer's "setversion") clears the screen's
// version text: the text it then announces names the new version, not the
// one the app read first.
TEST_F(SettingsTest, AVersionChangeAnnouncesTheVersionTextOfTheNewVersion) {
    std::string version = "4.30.0";
    // The source reads the local variable by reference, so assigning it later changes what the app
    // reads next.
    AppConfig::SetVersionTextSource([&version] { return version; });
    (void)AppConfig::BuildInfo();  // the app's own kept text names the first version
    std::vector<std::string> announced;
    auto listening = settings->ListenOnPropertyChanged([&announced](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (name && *name == "BuildInfo") announced.push_back(value.As<std::string>());
    });
    // The new text has to be in place before the event, because the handler reads the version
    // while the event is being raised.
    version = "4.24.0";
    DomainEvents::Raise(Duvevoze::Client::Services::VersionUpdatedEvent{});
    EXPECT_EQ(announced, std::vector<std::string>{"v4.24.0 (local)"});
    // Asking the screen directly gives the same text as the announcement.
    EXPECT_EQ(settings->BuildInfo(), "v4.24.0 (local)");
    // The static source refers to a local variable, so it is taken out before the test returns.
    AppConfig::SetVersionTextSource(nullptr);
}

}  // namespace LoginTests
