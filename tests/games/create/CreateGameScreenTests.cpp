// The create-game screen's own rules: the social cell's subtitle on the
// engine's clock, the challenge link, the promoted-buddies switch and the
// confirmation dialog.
#include "core/config/AppConfig.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "tests/games/create/NewGameOnlineFixture.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace NewGameTests {
namespace {

// A connected network with fixed answers: seven friends in total and two empty lists, so a 7 in
// the subtitle can come only from TotalFriendCount(). The callbacks taken by the last three
// methods are never called, so a test must not wait for them.
class ConnectedSocialNetwork : public INewGameSocialNetwork {
public:
    PropertyNotifier notifier;
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool IsConnected() const override { return true; }
    int TotalFriendCount() const override { return 7; }
    FriendList Friends() const override { return {}; }
    InvitableList InvitableFriends() const override { return {}; }
    void UpdateFriends(std::function<void(bool)>) override {}
    void ConnectCurrentAccount(std::function<void()>) override {}
    void InviteFriend(const Ptr<Duvevoze::Common::InvitableFriendDto>&, std::function<void(const FriendInviteResult&)>) override {}
};

// The subtitles the bindings were handed, in order.
struct SubtitleLog {
    // Declared before the subscription, so it is ready before the first change can arrive and is
    // destroyed only after the listening has ended.
    std::vector<std::string> seen;
    // The callback holds this object's address, so a log must stay where it was built and not be
    // copied or moved.
    Engine::Subscription listening;
    explicit SubtitleLog(CreateGameViewModel& screen)
        : listening(screen.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value& v) {
              // Changes that carry no name are skipped, and a value that is not a string is logged
              // as "?", which then fails a comparison of texts.
              if (name && *name == "FacebookCellSubtitle") seen.push_back(v.TryAs<std::string>().value_or("?"));
          })) {}
};

// Steps of a quarter second add up exactly in floating point: 3.75 gives 15 steps and 0.5 gives 2.
// Other lengths round up, so 0.6 would run 3 steps, or 0.75 seconds.
void StepSeconds(Engine::World& world, double seconds) {
    for (double t = 0; t < seconds; t += 0.25) world.Step(0.25f);
}

TEST_F(NewGameOnlineTest, NotConnectedTheSocialSubtitleRotatesEveryFourSecondsOfEngineTime) {
    Ready();
    // Switching the screen off and on starts the rotation afresh with the log already listening,
    // so the times below count from the moment of enabling.
    create->GetGameObject().SetActive(false);
    SubtitleLog log(*create);
    create->GetGameObject().SetActive(true);  // enabled: the routine restarts
    // The first subtitle is announced on enabling, before the world has taken a step.
    ASSERT_FALSE(log.seen.empty());
    EXPECT_EQ(create->FacebookCellSubtitle(), "Play with your buddies");
    StepSeconds(world, 3.75);
    EXPECT_EQ(create->FacebookCellSubtitle(), "Play with your buddies");
    // Moves from 3.75 to 4.25 seconds, across the first change. The steps of 4.0 that follow keep
    // the same quarter second past each change: 8.25 shows the third text and 12.25 the first
    // again.
    StepSeconds(world, 0.5);
    EXPECT_EQ(create->FacebookCellSubtitle(), "Get Exclusive Facebook Varo");
    StepSeconds(world, 4.0);
    EXPECT_EQ(create->FacebookCellSubtitle(), "Show off with a Facebook Frame");
    StepSeconds(world, 4.0);
    EXPECT_EQ(create->FacebookCellSubtitle(), "Play with your buddies");
}

TEST_F(NewGameOnlineTest, ConnectedTheSocialSubtitleCountsFriendsAndInvitablesWithoutRotating) {
    Ready();
    // Registered before the screen is enabled again, so that the restarted routine finds the
    // network connected.
    CommonServiceFactory::Register<INewGameSocialNetwork>(std::make_shared<ConnectedSocialNetwork>());
    create->GetGameObject().SetActive(false);
    SubtitleLog log(*create);
    create->GetGameObject().SetActive(true);
    // Nine seconds cover two of the four-second changes, so a rotation still running would leave
    // other texts in the log.
    StepSeconds(world, 9.0);
    ASSERT_FALSE(log.seen.empty());
    for (const auto& text : log.seen) EXPECT_EQ(text, "7 Buddies to play");
}

TEST_F(NewGameOnlineTest, TheChallengeLinkOpensTheScreenForHostGameWithThePathInAnyCase) {
    Ready();
    struct Case {
        std::string host, path;
        bool opens;
    };
    // The refused links come first, because the one that opens leaves both screens in the stack
    // for the rest of the test. The host must match in case, the path need not, and
    // "/challenge/opened" shows that a longer path is no match.
    for (const Case& c : {Case{"Game", "/challenge/open", false}, Case{"game", "/challenge/opened", false},
                          Case{"game", "/CHALLENGE/open", true}}) {
        SCOPED_TRACE(c.host + c.path);
        DeepLinkRequestedEvent link;
        link.Host = c.host;
        link.AbsolutePath = c.path;
        DomainEvents::Raise(link);
        EXPECT_EQ(stack->IsViewInStack(create), c.opens);
        // The link brings up the rematch screen together with the create screen, and within the
        // raise itself, as nothing is pumped before these checks.
        EXPECT_EQ(stack->IsViewInStack(rematch), c.opens);
    }
    // Again while the rematch screen is current: nothing more.
    Pump([&] { return !rematch->IsTransitioning() && !create->IsTransitioning(); }, 5.0);
    ASSERT_EQ(stack->Current(), rematch);
    const int depth = stack->Count();
    DeepLinkRequestedEvent again;
    again.Host = "game";
    // This path would open the screens as well, so only the rematch screen being current keeps the
    // stack at its depth.
    again.AbsolutePath = "/challenge/open";
    DomainEvents::Raise(again);
    EXPECT_EQ(stack->Count(), depth);
    EXPECT_EQ(stack->Current(), rematch);
}

TEST_F(NewGameOnlineTest, GatedCommandsWaitForTheFindABuddyStep) {
    Ready();
    InstallNewUserExperience(false);
    stack->Push(create, false, true, true);
    // The push has to finish first, so that the commands below are held back by the step and not
    // by a screen still in transition.
    Pump([&] { return !create->IsTransitioning(); }, 5.0);
    create->PlayRematch();
    create->PlayUsernameSearch();
    EXPECT_EQ(stack->Current(), create);
    // The screen is neither rebuilt nor enabled again, so the command must look at the step each
    // time it is called.
    InstallNewUserExperience(true);
    create->PlayRematch();
    EXPECT_EQ(stack->Current(), rematch);
    // Opened by this command, the rematch screen is not limited to Facebook buddies.
    EXPECT_FALSE(rematch->FacebookOnly());
}

TEST_F(NewGameOnlineTest, AFailedPromotedBuddiesActivationAlertsAndLeavesThePreference) {
    Ready();
    // Starts from off, so that a switch turned on too early, before the server's answer, would
    // show in the check after the alert.
    AppConfig::SetPromotedBuddiesActivated(false);
    server.PushReply(Dice::Testing::ScriptedReply::Empty(500));  // the next request fails
    create->ActivatePromotedBuddies();
    ASSERT_TRUE(Pump([&] { return !alerts.empty(); }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Title, "");
    EXPECT_EQ(alerts[0].Message, "Could not activate Promoted Buddies, try again in a moment");
    EXPECT_FALSE(AppConfig::PromotedBuddiesActivated());
    AppConfig::SetPromotedBuddiesActivated(true);
}

TEST_F(NewGameOnlineTest, ASuccessfulPromotedBuddiesActivationStoresThePreferenceAndAnnouncesIt) {
    Ready();
    AppConfig::SetPromotedBuddiesActivated(false);
    std::vector<bool> announced;
    // Records the value each announcement carries; the test waits on this list, so it goes on only
    // once the switch has been announced.
    auto listening = create->ListenOnPropertyChanged("PromotedBuddiesActivated", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        announced.push_back(v.As<bool>());
    });
    const std::string name = *UserService::Instance().User()->Name;
    const std::size_t earlier = RequestsTo("me/profile");  // the sign-in's profile fetch
    create->ActivatePromotedBuddies();
    ASSERT_TRUE(Pump([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(AppConfig::PromotedBuddiesActivated());
    // Reads the stored entry itself beside the AppConfig getter. The default of 0 makes a missing
    // entry fail.
    EXPECT_EQ(world.GetPrefs().GetInt("GAME_PROMOTEDBUDDIES_KEY", 0), 1);
    // The update names the signed-in user and switches the promotion on, nothing else.
    const auto bodies = Bodies<Duvevoze::Common::UserUpdateRequest>("me/profile");
    // The list also holds the earlier requests to this route, so exactly one more is expected and
    // the last one is the update.
    ASSERT_EQ(bodies.size(), earlier + 1);
    const auto& update = bodies.back();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->Name, std::optional<std::string>(name));
    EXPECT_EQ(update->PromotedBuddiesEnabled, std::optional<bool>(true));
    // An absent password and an empty one both pass.
    EXPECT_EQ(update->Password.value_or(""), "") << "no password";
}

// The settings store the switch once the server has taken it, which can be
// after this screen came back on top: the shown switch follows the stored
// preference then, and no other preference's change touches it.
TEST_F(NewGameOnlineTest, AStoredPromotedBuddiesChangeReachesTheShownSwitch) {
    Ready();
    std::vector<bool> announced;
    auto listening = create->ListenOnPropertyChanged("PromotedBuddiesActivated", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        announced.push_back(v.As<bool>());
    });
    // Storing the preference announces nothing by itself: the list is still empty after this call
    // and the unrelated event below.
    AppConfig::SetPromotedBuddiesActivated(false);
    Zidavo::Client::GameboardEvents::PlayerPrefChangedEvent other;
    other.PreferenceChanged = "EnableScoreTips";
    DomainEvents::Raise(other);
    EXPECT_TRUE(announced.empty());
    Zidavo::Client::GameboardEvents::PlayerPrefChangedEvent changed;
    // The event names only the preference that changed. The false announced next is the value
    // stored above, read by the screen when the event arrives.
    changed.PreferenceChanged = "GAME_PROMOTEDBUDDIES_KEY";
    DomainEvents::Raise(changed);
    EXPECT_EQ(announced, std::vector<bool>{false});
    AppConfig::SetPromotedBuddiesActivated(true);
}

TEST_F(NewGameOnlineTest, ReenablingTheSearchScreenClearsTheTypedName) {
    Ready();
    std::vector<std::string> announced;
    auto listening = search->ListenOnPropertyChanged("UsernameToSearchFor", [&](KivoGUI::PropertyName, const Engine::Value& v) {
        announced.push_back(v.As<std::string>());
    });
    search->SetUsernameToSearchFor("Rival");
    ASSERT_TRUE(search->HasUsernameToSearchFor());
    // Disabling must leave the name alone; the clearing belongs to the next enabling.
    search->GetGameObject().SetActive(false);
    EXPECT_EQ(search->UsernameToSearchFor(), "Rival") << "kept while off screen";
    search->GetGameObject().SetActive(true);
    EXPECT_EQ(search->UsernameToSearchFor(), "");
    EXPECT_FALSE(search->HasUsernameToSearchFor());
    ASSERT_FALSE(announced.empty());
    // Only the last announcement counts, since typing the name may have been announced before it.
    EXPECT_EQ(announced.back(), "");
}

TEST_F(NewGameOnlineTest, TheConfirmationDialogShowsTheRegisteredDialogAndCallsBackOnOk) {
    Ready();
    // This dialog serves only to make the call: Show() opens whichever dialog is registered, not
    // the object it is called on.
    auto& stray = world.CreateObject("Stray").AddComponent<PvpConfirmationViewModel>();
    int oks = 0;
    stray.Show("Rival", [&] { ++oks; });  // none registered: nothing
    EXPECT_EQ(stack->Count(), 0);
    // From here on a dialog is registered, so the same call through the stray one opens this one.
    auto& dialog = Screen<PvpConfirmationViewModel>("Confirm");
    stack->Push(create, false, true, true);
    Pump([&] { return !create->IsTransitioning(); }, 5.0);
    stray.Show("Rival", [&] { ++oks; });
    EXPECT_EQ(stack->Current(), &dialog);
    EXPECT_EQ(dialog.ChallengeText(), "Would you like to start a new game with Rival?");
    // The name is bound by name, as the dialog's view reads and writes it.
    const auto* username = dialog.GetType().FindProperty("Username");
    ASSERT_NE(username, nullptr);
    EXPECT_EQ(username->Get(dialog).TryAs<std::string>(), std::optional<std::string>("Rival"));
    // Writing through the property changes the question at once, so the text follows the current
    // name and is not fixed when the dialog is shown.
    username->Set(dialog, Engine::Value(std::string("Other")));
    EXPECT_EQ(dialog.ChallengeText(), "Would you like to start a new game with Other?");
    username->Set(dialog, Engine::Value(std::string("Rival")));
    Pump([&] { return !dialog.IsTransitioning(); }, 5.0);
    dialog.OnOk();
    // One call, not two: the callback given while no dialog was registered was dropped, not kept
    // for later.
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(stack->Current(), create);
    // The registry is reached statically and not through this world, so the entry is taken out
    // before the dialog goes.
    CommonServiceFactory::Unregister<PvpConfirmationViewModel>();
}

}  // namespace
}  // namespace NewGameTests
