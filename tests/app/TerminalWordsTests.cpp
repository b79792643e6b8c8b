// The online terminal's words follow the screens: the screen on top of the
// root view stack (or an overlay over it) owns the words several screens
// share, a screen's words go with it, one screen never has a word twice (the
// second is refused where it is registered), help lists the top screen's
// words before the global ones, and developer commands are found when typed,
// also those of a manager that registered after the terminal started.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/terminal/OnlineTerminal.h"
#include "app/terminal/TerminalWords.h"
#include "core/commands/CommandRegistry.h"
#include "engine/World.h"
#include "tests/support/QuietWorld.h"

namespace {

using Zidavo::Client::OnlineTerminal;
using Zidavo::Client::TerminalWords;
using Args = TerminalWords::Arguments;

// Screens stand for views on the stack by their addresses only.
char lobby, store, thanks;

class TerminalWordsTest : public ::testing::Test {
protected:
    // The word `name` as the terminal finds it now, run; what it said, or "none".
    std::string Run(const std::string& name) {
        const TerminalWords::Word* word = words.Find(name);
        if (!word) return "none";
        said.clear();
        word->Run({});
        return said;
    }
    TerminalWords::Handler Says(std::string text) {
        return [this, text](const Args&) { said = text; };
    }

    std::vector<const void*> stack{&lobby};
    TerminalWords words{[this] { return stack; }};
    std::string said;
};

TEST_F(TerminalWordsTest, TheScreenOnTopOwnsTheWordsScreensShare) {
    auto lobbyWords = words.Screen("Lobby", &lobby);
    ASSERT_FALSE(lobbyWords.Add("close", "close the lobby's panel", Says("lobby closes")));
    ASSERT_FALSE(words.AddGlobal("back", "the device's back key", Says("back key")));
    EXPECT_EQ(Run("close"), "lobby closes");

    // The store comes over the lobby with a "close" of its own; the thanks
    // over the store has none, and while it is on top the store's is not reached.
    auto storeWords = words.Screen("Store", &store);
    ASSERT_FALSE(storeWords.Add("close", "leave the store", Says("store closes")));
    ASSERT_FALSE(storeWords.Add("back", "the store's back button", Says("store back")));
    EXPECT_EQ(Run("close"), "lobby closes") << "the store is not on the stack yet";
    stack.push_back(&store);
    EXPECT_EQ(Run("close"), "store closes");
    EXPECT_EQ(Run("back"), "store back") << "a screen's word before the global one";
    stack.push_back(&thanks);
    EXPECT_EQ(Run("close"), "none");
    EXPECT_EQ(Run("back"), "back key");

    // Popped: the store's words answer again, then the lobby's; the store's
    // registration going takes its words with it.
    stack.pop_back();
    EXPECT_EQ(Run("close"), "store closes");
    stack.pop_back();
    EXPECT_EQ(Run("close"), "lobby closes");
    stack.push_back(&store);
    storeWords.Reset();
    EXPECT_FALSE(storeWords.Active());
    EXPECT_EQ(Run("close"), "none") << "the store on top, without words";
    stack.pop_back();
    {
        auto overlay = words.Screen("End of turn", nullptr);
        ASSERT_FALSE(overlay.Add("close", "close the overlay", Says("overlay closes")));
        EXPECT_EQ(Run("close"), "overlay closes") << "an overlay is over the stack's screens";
        auto later = words.Screen("Later overlay", nullptr);
        EXPECT_EQ(Run("close"), "none") << "the latest overlay on top";
    }
    EXPECT_EQ(Run("close"), "lobby closes") << "the overlays' words went with their handles";
}

TEST_F(TerminalWordsTest, AWordTwiceInOneOwnerIsRefusedWhereItIsRegistered) {
    auto storeWords = words.Screen("Store", &lobby);
    ASSERT_FALSE(storeWords.Add("close", "leave the store", Says("first")));
    const auto twice = storeWords.Add("close", "leave again", Says("second"));
    ASSERT_TRUE(twice);
    EXPECT_NE(twice->find("\"Store\""), std::string::npos) << *twice;
    EXPECT_NE(twice->find("\"close\" twice"), std::string::npos) << *twice;
    EXPECT_EQ(Run("close"), "first") << "the refusal changed nothing";

    // Another owner may have it; a global word is added once.
    auto other = words.Screen("Thanks", &thanks);
    EXPECT_FALSE(other.Add("close", "close the thanks", Says("thanks")));
    EXPECT_FALSE(words.AddGlobal("store", "open the store", Says("opened")));
    const auto global = words.AddGlobal("store", "open it again", Says("again"));
    ASSERT_TRUE(global);
    EXPECT_NE(global->find("\"store\" is registered twice"), std::string::npos) << *global;
    EXPECT_EQ(Run("store"), "opened");

    // A handle that outlives the words is refused, not a crash.
    TerminalWords::Registration orphan;
    {
        TerminalWords gone{[] { return std::vector<const void*>{}; }};
        orphan = gone.Screen("Gone", nullptr);
    }
    EXPECT_TRUE(orphan.Add("close", "", Says("")));
    EXPECT_FALSE(orphan.Active());
}

TEST_F(TerminalWordsTest, HelpListsTheTopScreensWordsThenTheGlobalOnes) {
    ASSERT_FALSE(words.AddGlobal("whoami", "show the account", Says("")));
    ASSERT_FALSE(words.AddGlobal("l", "list your games", Says("")));
    auto lobbyWords = words.Screen("Lobby", &lobby);
    ASSERT_FALSE(lobbyWords.Add("hide", "hide N", Says("")));
    ASSERT_FALSE(lobbyWords.Add("e", "edit", Says("")));
    auto storeWords = words.Screen("Store", &store);
    ASSERT_FALSE(storeWords.Add("close", "leave the store", Says("")));

    const auto names = [](const std::vector<const TerminalWords::Word*>& listed) {
        std::vector<std::string> out;
        for (const auto* word : listed) out.push_back(word->Name);
        return out;
    };
    auto listing = words.Help();
    EXPECT_EQ(listing.Screen, "Lobby");
    EXPECT_EQ(names(listing.ScreenWords), (std::vector<std::string>{"hide", "e"})) << "in the order the screen added them";
    EXPECT_EQ(names(listing.GlobalWords), (std::vector<std::string>{"l", "whoami"}));
    stack.push_back(&store);
    listing = words.Help();
    EXPECT_EQ(listing.Screen, "Store");
    EXPECT_EQ(names(listing.ScreenWords), (std::vector<std::string>{"close"}));
    stack.push_back(&thanks);
    listing = words.Help();
    EXPECT_EQ(listing.Screen, "") << "a screen on top without words";
    EXPECT_TRUE(listing.ScreenWords.empty());
}

// A developer command of a manager that starts after the terminal.
class LateManager final : public Duvevoze::Common::ICommandHandler {
public:
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"late", "a command of a manager that started late", [this](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                     ran.assign(args.begin(), args.end());
                 }}};
    }
    std::vector<std::string> ran;
};

class OnlineTerminalWords : public ::testing::Test {
protected:
    std::string Typed(const std::string& line) {
        out.str({});
        terminal->HandleLine(line);
        return out.str();
    }

    Engine::World world{DiceTests::QuietWorld()};
    std::ostringstream out;
    std::shared_ptr<OnlineTerminal> terminal = std::make_shared<OnlineTerminal>(world, out);
};

TEST_F(OnlineTerminalWords, DeveloperCommandsAreFoundWhenTyped) {
    EXPECT_EQ(Typed(":late 3"), "Unknown developer command \":late\"; \":\" lists them.\n");
    LateManager manager;
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(&manager);
    EXPECT_EQ(Typed(":late 3 x"), "");
    EXPECT_EQ(manager.ran, (std::vector<std::string>{"3", "x"}));
    EXPECT_NE(Typed(":").find("  :late  a command of a manager that started late\n"), std::string::npos);

    // The terminal's own ":" word comes first.
    ASSERT_TRUE(terminal->AddCommand(":late", "the terminal's own", [](OnlineTerminal& t, const auto&) { t.Print("own"); }));
    EXPECT_EQ(Typed(":late"), "own\n");
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(&manager);
}

TEST_F(OnlineTerminalWords, HelpAndTheSharedWordsFollowTheScreenOnTop) {
    ASSERT_TRUE(terminal->AddCommand("whoami", "show the account", [](OnlineTerminal&, const auto&) {}));
    EXPECT_FALSE(terminal->AddCommand("whoami", "again", [](OnlineTerminal&, const auto&) {})) << "refused, not thrown";
    EXPECT_EQ(Typed("ok"), "Nothing to close.\n");
    EXPECT_EQ(Typed("more"), "Nothing has more to show.\n");
    const std::string lobbyHelp = Typed("help");
    EXPECT_EQ(lobbyHelp.rfind("Commands:\n  whoami  show the account\n", 0), 0u) << lobbyHelp;

    {
        auto thanks = terminal->ScreenWords("Thanks for the purchase", nullptr);
        ASSERT_FALSE(thanks.Add("ok", "close the thanks", [this](const auto&) { terminal->Print("closed"); }));
        EXPECT_EQ(Typed("ok"), "closed\n");
        const std::string help = Typed("help");
        EXPECT_EQ(help.rfind("Thanks for the purchase:\n  ok  close the thanks\nEverywhere:\n  whoami  show the account\n", 0), 0u)
            << help;
        // A word that ends its own screen's registration runs to its end.
        ASSERT_FALSE(thanks.Add("done", "", [this, &thanks](const auto&) {
            thanks.Reset();
            terminal->Print("done");
        }));
        EXPECT_EQ(Typed("done"), "done\n");
    }
    EXPECT_EQ(Typed("ok"), "Nothing to close.\n");
    EXPECT_EQ(Typed("help"), lobbyHelp);
}

// A question takes "yes", "no", its buttons' words in any case, and "back" or
// "close" as its cancel button; any other line says what it waits for.
TEST_F(OnlineTerminalWords, AQuestionTakesItsButtonsWordsAndSaysWhatItWaitsFor) {
    struct Case {
        std::string line;
        std::optional<bool> answer;  // none: still asked
    };
    const std::vector<Case> cases{{"connect", true}, {"Later", false}, {"yes", true}, {"n", false},
                                  {"back", false},   {"close", false}, {"tab 3", std::nullopt},
                                  {"", std::nullopt}, {"connect now", std::nullopt}};
    for (const Case& c : cases) {
        std::optional<bool> answered;
        out.str({});
        terminal->Ask("Connect to Facebook: gifting [Connect / Later]", [&answered](bool yes) { answered = yes; },
                      {"Connect", "Later"});
        EXPECT_EQ(out.str(), "Connect to Facebook: gifting [Connect / Later] (yes/no)\n");
        const std::string said = Typed(c.line);
        EXPECT_EQ(answered, c.answer) << c.line;
        if (c.answer) {
            EXPECT_FALSE(terminal->Asking()) << c.line;
            continue;
        }
        EXPECT_TRUE(terminal->Asking()) << c.line;
        EXPECT_NE(said.find("question on screen needs its answer first: \"connect\" or \"yes\", \"later\" or "
                            "\"no\" (\"back\" and \"close\" are \"later\"). Connect to Facebook: gifting [Connect / "
                            "Later] (yes/no)\n"),
                  std::string::npos)
            << c.line << "\n" << said;
        if (!c.line.empty()) {
            EXPECT_EQ(said.rfind("\"" + c.line.substr(0, c.line.find(' ')) + "\" waits: ", 0), 0u) << said;
        }
        Typed("no");
        EXPECT_FALSE(terminal->Asking());
    }
    // Without buttons: yes and no, and back as no.
    std::optional<bool> answered;
    terminal->Ask("Block Ann?", [&answered](bool yes) { answered = yes; });
    EXPECT_NE(Typed("whoami").find("\"yes\", \"no\" (\"back\" and \"close\" are \"no\"). Block Ann? (yes/no)"),
              std::string::npos);
    Typed("back");
    EXPECT_EQ(answered, false);
}

// A dialog's question that refuses the back key stays up on "back"; its
// corner's close ("x") closes it without either answer; without a corner
// "x" is no answer at all.
TEST_F(OnlineTerminalWords, ADialogsQuestionAnswersItsCornerAndRefusesTheBackKeyWhenItSaysSo) {
    struct Case {
        std::string line;
        bool refusesBack;
        bool corner;
        std::optional<bool> answer;
        bool closed;  // the corner ran
        bool asking;  // still on screen
        std::string said;
    };
    const std::vector<Case> cases{
        {"back", true, true, std::nullopt, false, true,
         "The back key leaves this question up: \"yes\", \"no\" (\"close\" is \"no\"), \"x\" its corner's close. Accept? (yes/no)\n"},
        {"back", false, true, false, false, false, ""},
        {"close", true, false, false, false, false, ""},
        {"x", false, true, std::nullopt, true, false, "Alert closed.\n"},
        {"x", true, false, std::nullopt, false, true, ""},
        {"yes", true, true, true, false, false, ""},
    };
    for (const Case& c : cases) {
        std::optional<bool> answered;
        bool closed = false;
        OnlineTerminal::DialogControls controls;
        controls.RefusesBack = c.refusesBack;
        if (c.corner) controls.Corner = [&closed] { closed = true; };
        terminal->Ask("Accept?", [&answered](bool yes) { answered = yes; }, {}, std::move(controls));
        out.str({});
        const std::string said = Typed(c.line);
        EXPECT_EQ(answered, c.answer) << c.line << c.refusesBack << c.corner;
        EXPECT_EQ(closed, c.closed) << c.line;
        EXPECT_EQ(terminal->Asking(), c.asking) << c.line;
        if (!c.said.empty()) EXPECT_EQ(said, c.said) << c.line;
        if (terminal->Asking()) Typed("no");
    }
}

// Help lists the global words under the feature that added them, in the
// order the features were begun; words of no feature come first.
TEST_F(OnlineTerminalWords, HelpGroupsTheGlobalWordsByFeature) {
    const auto nothing = [](OnlineTerminal&, const auto&) {};
    ASSERT_TRUE(terminal->AddCommand("quiet", "a word of no feature", nothing));
    terminal->BeginArea("Stats");
    ASSERT_TRUE(terminal->AddCommand("stats", "the stats page", nothing));
    terminal->BeginArea("Awards");
    ASSERT_TRUE(terminal->AddCommand("dice", "the dice collection", nothing));
    ASSERT_TRUE(terminal->AddCommand("awards", "the awards screen", nothing));
    terminal->BeginArea("Stats");  // begun again: its place stays
    ASSERT_TRUE(terminal->AddCommand("rivals", "the rivals", nothing));
    terminal->BeginArea("Empty");
    const std::string help = Typed("help");
    EXPECT_EQ(help.rfind("Commands:\n  quiet  a word of no feature\n Stats:\n  rivals  the rivals\n  stats  the stats page\n"
                         " Awards:\n  awards  the awards screen\n  dice  the dice collection\n",
                         0),
              0u)
        << help;
    EXPECT_EQ(help.find("Empty"), std::string::npos) << help;
}

}  // namespace
