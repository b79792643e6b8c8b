// The end-of-game state machine: order of exit and entry, moves asked for
// while a state enters, explicit moves, and following close and rematch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "gameplay/endofgame/StateMachine.h"
#include "tests/support/QuietWorld.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;

// The world makes the states through AddComponent without arguments, so they reach the fixture's
// log through this pointer. It is set before any state exists and must not be null whenever a
// state is entered or left.
std::vector<std::string>* g_log = nullptr;

// Writes each entry and exit into the shared log under its object's name, so that a whole run can
// be compared as one list of strings.
class RecordingState final : public State {
    ENGINE_CLASS(RecordingState, State)
public:
    void OnEnter(State* previous) override
    {
        g_log->push_back("enter " + Name() + " from " + (previous ? previous->Name() : "none"));
        // Runs while the machine is still inside its move to this state, which lets a test ask for
        // another move from there.
        if (onEnter) onEnter();
    }
    void OnExit(State* next) override
    {
        // The suffix records whether the state still counts as active while OnExit runs. The
        // expected logs all carry it, so a machine that cleared the flag before calling OnExit
        // would fail.
        g_log->push_back("exit " + Name() + " to " + (next ? next->Name() : "none") + (IsActive() ? " active" : ""));
    }
    std::function<void()> onEnter;
};

class StateMachineTest : public ::testing::Test {
protected:
    // Builds the machine with its states as child objects, chained A to B to C, with C left
    // without a successor. The Hidden object is switched off before the first frame, as that is
    // when the machine takes up its states.
    StateMachineTest()
    {
        g_log = &log;
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        auto& root = world->CreateObject("Machine");
        machine = &root.AddComponent<EndOfGameStateMachine>();
        a = &world->CreateObject("A", &root).AddComponent<RecordingState>();
        b = &world->CreateObject("B", &root).AddComponent<RecordingState>();
        c = &world->CreateObject("C", &root).AddComponent<RecordingState>();
        auto& hidden = world->CreateObject("Hidden", &root);
        off = &hidden.AddComponent<RecordingState>();
        hidden.SetActive(false);
        a->SetDefaultNextState(b);
        b->SetDefaultNextState(c);
        machine->SetInitialState(a);
        world->Step(1.0f / 60);
    }
    // The world is a member and goes after this body, when the pointer is already null. Tearing
    // the world down must therefore not enter or leave a state.
    ~StateMachineTest() override { g_log = nullptr; }

    // Declared before the world and so destroyed after it.
    std::vector<std::string> log;
    std::unique_ptr<Engine::World> world;
    EndOfGameStateMachine* machine = nullptr;
    RecordingState *a = nullptr, *b = nullptr, *c = nullptr, *off = nullptr;
};

TEST_F(StateMachineTest, StatesOnActiveObjectsAreAttachedAndTheStartEventEntersTheInitialState)
{
    EXPECT_EQ(a->Owner(), machine);
    EXPECT_EQ(c->Owner(), machine);
    EXPECT_EQ(off->Owner(), nullptr);  // inactive at the first frame
    // The first frame only attaches the states. Entering the initial one waits for the start
    // event.
    EXPECT_EQ(machine->GetCurrentState(), nullptr);

    DomainEvents::Raise(StartStateMachineEvent{});
    EXPECT_EQ(machine->GetCurrentState(), a);
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"enter A from none"}));
}

TEST_F(StateMachineTest, DefaultMovesExitBeforeTheyEnterAndStopAtTheLastState)
{
    DomainEvents::Raise(StartStateMachineEvent{});
    machine->GotoDefaultNextState();
    machine->GotoDefaultNextState();
    // The third call finds no successor, so C is neither left nor entered again and the log gains
    // no line.
    machine->GotoDefaultNextState();  // C has no successor

    EXPECT_EQ(log, (std::vector<std::string>{"enter A from none", "exit A to B active", "enter B from A",
                                             "exit B to C active", "enter C from B"}));
    EXPECT_EQ(machine->GetCurrentState(), c);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(c->IsActive());
}

TEST_F(StateMachineTest, AMoveAskedForInsideOnEnterDoesNothingButOnALaterFrameItMoves)
{
    // The hook asks for C while the machine is still entering B. The request is dropped, not kept
    // for later, so B stays current.
    b->onEnter = [this] { machine->GotoDefaultNextState(); };
    DomainEvents::Raise(StartStateMachineEvent{});
    machine->GotoDefaultNextState();
    EXPECT_EQ(machine->GetCurrentState(), b);

    // A frame has to pass after the entry before a move is accepted again.
    world->Step(1.0f / 60);
    b->onEnter = nullptr;
    machine->GotoDefaultNextState();
    EXPECT_EQ(machine->GetCurrentState(), c);
}

TEST_F(StateMachineTest, GotoStateIgnoresDefaultSuccessors)
{
    DomainEvents::Raise(StartStateMachineEvent{});
    // A's default successor is B and C has none, yet both moves are made and go straight to the
    // state named.
    machine->GotoState(c);
    machine->GotoState(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A from none", "exit A to C active", "enter C from A",
                                             "exit C to A active", "enter A from C"}));
}

TEST_F(StateMachineTest, CloseOrRematchReleasesTheMachineUntilTheNextStart)
{
    DomainEvents::Raise(StartStateMachineEvent{});
    EXPECT_TRUE(machine->IsFollowingCloseAndRematch());

    DomainEvents::Raise(CloseEndOfGameEvent{});
    EXPECT_FALSE(machine->IsFollowingCloseAndRematch());
    DomainEvents::Raise(CloseEndOfGameEvent{});  // no longer followed: nothing happens
    EXPECT_EQ(machine->GetCurrentState(), a);    // the last state stays current and active
    EXPECT_TRUE(a->IsActive());

    // Default moves still work after the release. Going on to B also makes the restart visible:
    // the log must then show B being left for A.
    machine->GotoDefaultNextState();
    log.clear();
    DomainEvents::Raise(StartStateMachineEvent{});  // a new game restarts from the initial state
    EXPECT_EQ(log, (std::vector<std::string>{"exit B to A active", "enter A from B"}));
    EXPECT_TRUE(machine->IsFollowingCloseAndRematch());
    DomainEvents::Raise(RematchEndOfGameEvent{});
    EXPECT_FALSE(machine->IsFollowingCloseAndRematch());
}

TEST_F(StateMachineTest, TheStartHandlerEndsWithTheMachine)
{
    // The step lets the destruction take effect. The event after it would write an entry of A if
    // the handler had outlived its machine.
    machine->GetGameObject().Destroy();
    world->Step(1.0f / 60);
    DomainEvents::Raise(StartStateMachineEvent{});  // no handler left: nothing runs
    EXPECT_TRUE(log.empty());
}

}  // namespace
