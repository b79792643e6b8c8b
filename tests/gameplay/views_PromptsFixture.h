/*
 * Lets a test play on a board while a prompts manager runs in the same world, and keeps a copy of
 * each prompt event raised, in order. A test steps the manager's first frame, rolls or refreshes
 * the board, then reads the last event or the dialog on screen. The clock, user and help desk
 * fakes register themselves when constructed and unregister when destroyed, so a test holds them
 * as locals for as long as the code under test may ask for them.
 */
#pragma once
// A board screen with the contextual prompts manager running and every
// raised prompt recorded.

#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/GameplayPopups.h"
#include "tests/gameplay/views_BoardScreenFixture.h"

namespace GameplayTest {

using PromptType = GameboardContextualPromptEvent::ContextualPromptType;

class PromptsTest : public BoardScreenTest {
protected:
    PromptsTest()
    {
        Engine::World::BuildScope scope(world);
        manager = &world.CreateObject("Singletons").AddComponent<ContextualPromptsManager>();
    }

    // Steps the manager's first frame (its handlers) without a board screen.
    void StartManager() { Step(); }
    Engine::PlayerPrefs& Prefs() { return world.GetPrefs(); }
    int Pref(const char* key) { return Prefs().GetInt(key, 0); }
    void RollTimes(int times)
    {
        // TryToRoll gives a false value when the roll goes through, so the assertion stops at the
        // first refused roll.
        for (int i = 0; i < times; ++i) ASSERT_FALSE(Board().TryToRoll(true));
    }
    const GameboardContextualPromptEvent& LastPrompt() const
    {
        // Calling back() on an empty vector is undefined behaviour; the exception makes the test
        // fail with a readable reason instead.
        if (prompts.empty()) throw std::logic_error("no prompt raised");
        return prompts.back();
    }

    // The prompt dialog on screen (one view per presentation); the plain one when none is.
    GameboardContextualPromptViewModel& Dialog()
    {
        const auto dialogs = root->GetComponentsInChildren<GameboardContextualPromptViewModel>(true);
        for (auto* dialog : dialogs)
            if (dialog->GetGameObject().ActiveSelf()) return *dialog;
        // at() throws when the screen holds no dialog at all, where operator[] would read past the
        // end.
        return *dialogs.at(0);
    }

    ContextualPromptsManager* manager = nullptr;
    std::vector<GameboardContextualPromptEvent> prompts;
    // Declared after `prompts` and so destroyed before it: the handler cannot append to a vector
    // that is already gone.
    Duvevoze::Client::Services::DomainEventSubscription onPrompt = DomainEvents::Subscribe<GameboardContextualPromptEvent>(
        [this](const GameboardContextualPromptEvent& evt) { prompts.push_back(evt); });
};

// The server's time, fixed by the test.
class FixedServerClock final : public IServerClock {
public:
    explicit FixedServerClock(Duvevoze::Common::DateTime now) : now(now) { CommonServiceFactory::Register<IServerClock>(*this); }
    ~FixedServerClock() override { CommonServiceFactory::Unregister<IServerClock>(*this); }
    Duvevoze::Common::DateTime ApproximateServerTime() const override { return now; }
    // Public and not const, so a test can move the time on without registering a new clock.
    Duvevoze::Common::DateTime now;
};

// A signed-in user whose first sign-in the test sets.
class UserWithFirstLogin final : public ISignedInUser {
public:
    explicit UserWithFirstLogin(std::optional<Duvevoze::Common::DateTime> first) : first(first)
    {
        CommonServiceFactory::Register<ISignedInUser>(*this);
    }
    ~UserWithFirstLogin() override { CommonServiceFactory::Unregister<ISignedInUser>(*this); }
    std::optional<int> SignedInUserId() const override { return 1; }
    std::optional<Duvevoze::Common::DateTime> FirstLoginDate() const override { return first; }
    // nullopt stands for a user whose first sign-in is not known; the user still counts as signed
    // in, with id 1.
    std::optional<Duvevoze::Common::DateTime> first;
};

class RecordingHelpDesk final : public IHelpDesk {
public:
    RecordingHelpDesk() { CommonServiceFactory::Register<IHelpDesk>(*this); }
    ~RecordingHelpDesk() override { CommonServiceFactory::Unregister<IHelpDesk>(*this); }
    void ShowArticle(const std::string& id, const std::map<std::string, std::string>& options) override
    {
        // Only the presence of options is logged, not their content: article "a" with options
        // gives "ShowArticle a +options".
        calls.push_back("ShowArticle " + id + (options.empty() ? "" : " +options"));
    }
    void ShowArticleList() override { calls.push_back("ShowArticleList"); }
    std::vector<std::string> calls;
};

}  // namespace GameplayTest
