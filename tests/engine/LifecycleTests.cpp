// Hook order: creation, activation, first frame, per-frame and late hooks,
// deactivation and teardown, through hierarchies and mid-frame additions.
#include <gtest/gtest.h>

#include "TraceComponent.h"

using namespace EngineTests;
using Engine::GameObject;
using Engine::World;

namespace {

// Every test shares one world and one trace between its components, and compares the trace with
// the exact list of hooks it expects.
class LifecycleTest : public ::testing::Test {
protected:
    World world{QuietWorld()};
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();

    // On an active object, outside a BuildScope, the creation and activation hooks have already
    // run when this returns.
    TraceComponent& Add(GameObject& g, const std::string& label) {
        return g.AddComponent<TraceComponent>(trace, label);
    }
    // Empties the trace as it reads it, so each expectation covers only the hooks since the last
    // call. A bare Take() throws away those of the set-up.
    Trace Take() {
        Trace t = *trace;
        trace->clear();
        return t;
    }
};

TEST_F(LifecycleTest, SingleComponentFullLifeInFrameOrder) {
    GameObject& g = world.CreateObject("g");
    Add(g, "A");
    EXPECT_EQ(Take(), (Trace{"A.OnCreated", "A.OnActivated"}));

    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFirstFrame", "A.OnFrame", "A.OnLateFrame"}));
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFrame", "A.OnLateFrame"}));

    g.Destroy();
    EXPECT_TRUE(Take().empty()) << "destruction is deferred to the end of the frame";
    // The object is still alive for this step: it gets both frame hooks once more, and only then
    // is it deactivated and torn down.
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFrame", "A.OnLateFrame", "A.OnDeactivated", "A.OnTeardown"}));
    world.Step(0.1f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ParentActivationDrivesChildrenParentsFirst) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    GameObject& grandchild = world.CreateObject("grandchild", &child);
    Add(parent, "P");
    Add(child, "C");
    Add(grandchild, "G");
    world.Step(0.1f);
    Take();

    parent.SetActive(false);
    // Switching an object off takes effect at once, without a step, and goes from the parent down.
    EXPECT_EQ(Take(), (Trace{"P.OnDeactivated", "C.OnDeactivated", "G.OnDeactivated"}));
    // ActiveSelf is the object's own switch, which the parent does not touch; ActiveInHierarchy
    // also needs every ancestor to be on.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    world.Step(0.1f);
    EXPECT_TRUE(Take().empty()) << "inactive objects get no frame hooks";

    // A child switched off on its own stays off when the parent comes back.
    grandchild.SetActive(false);
    EXPECT_TRUE(Take().empty()) << "already inactive in the hierarchy";
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Trace{"P.OnActivated", "C.OnActivated"}));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"P.OnFrame", "C.OnFrame", "P.OnLateFrame", "C.OnLateFrame"}));
}

// Creation does not wait for activation: OnCreated runs on an inactive object, while OnActivated
// and the first frame are put off until it is switched on.
TEST_F(LifecycleTest, ComponentOnInactiveObjectStartsOnFirstActivation) {
    GameObject& g = world.CreateObject("g");
    g.SetActive(false);
    Add(g, "A");
    EXPECT_EQ(Take(), (Trace{"A.OnCreated"}));
    world.Step(0.1f);
    EXPECT_TRUE(Take().empty());
    g.SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnActivated", "A.OnFirstFrame", "A.OnFrame", "A.OnLateFrame"}));
    // Both switches happen between two frames and each still runs its hook; neither is merged or
    // dropped.
    g.SetActive(false);
    g.SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnDeactivated", "A.OnActivated", "A.OnFrame", "A.OnLateFrame"}))
        << "OnFirstFrame runs once";
}

TEST_F(LifecycleTest, DisabledComponentSkipsHooksUntilEnabled) {
    GameObject& g = world.CreateObject("g");
    auto& a = Add(g, "A");
    // The component was enabled when added, so it has already been activated and this deactivates
    // it at once.
    a.SetEnabled(false);
    EXPECT_EQ(Take(), (Trace{"A.OnCreated", "A.OnActivated", "A.OnDeactivated"}));
    world.Step(0.1f);
    EXPECT_TRUE(Take().empty()) << "a component disabled before its first frame does not start";
    a.SetEnabled(true);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnActivated", "A.OnFirstFrame", "A.OnFrame", "A.OnLateFrame"}));
}

// The step runs its first-frame hooks before any OnFrame. B, added from A.OnFrame, comes too late
// for that pass and sits out the rest of the step, OnLateFrame included. In the next step
// B.OnFirstFrame comes before A.OnFrame.
TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartNextFrame) {
    GameObject& g = world.CreateObject("g");
    auto& a = Add(g, "A");
    bool added = false;
    a.onFrame = [&](TraceComponent& self) {
        // This runs on every step; without the guard the second step would add another component.
        if (added) return;
        added = true;
        Add(self.GetGameObject(), "B");
    };
    Take();
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFirstFrame", "A.OnFrame", "B.OnCreated", "B.OnActivated", "A.OnLateFrame"}));
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"B.OnFirstFrame", "A.OnFrame", "B.OnFrame", "A.OnLateFrame", "B.OnLateFrame"}));
}

TEST_F(LifecycleTest, ComponentAddedInFirstFrameStartsInTheSameFrame) {
    GameObject& g = world.CreateObject("g");
    auto& a = Add(g, "A");
    // Unlike an addition from OnFrame, this one arrives while the first-frame pass is still going.
    // The pass picks B up, so B takes part in the whole of the same step.
    a.onFirstFrame = [&](TraceComponent& self) { Add(self.GetGameObject(), "B"); };
    Take();
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFirstFrame", "B.OnCreated", "B.OnActivated", "B.OnFirstFrame", "A.OnFrame",
                             "B.OnFrame", "A.OnLateFrame", "B.OnLateFrame"}));
}

TEST_F(LifecycleTest, BuildScopeRunsCreationAfterTheWholeHierarchyExists) {
    GameObject* child = nullptr;
    int childrenSeenByParent = -1;
    {
        // While the scope is open no hooks run, which is why the trace stays empty inside it. They
        // run when it closes, so onCreated can still be set after the component was added.
        World::BuildScope scope(world);
        GameObject& root = world.CreateObject("root");
        auto& p = Add(root, "P");
        p.onCreated = [&](TraceComponent& self) {
            childrenSeenByParent = static_cast<int>(self.GetComponentsInChildren<TraceComponent>().size());
        };
        child = &world.CreateObject("child", &root);
        Add(*child, "C");
        EXPECT_TRUE(Take().empty());
    }
    // Each component is created and activated before the next one is created, the parent's first.
    EXPECT_EQ(Take(), (Trace{"P.OnCreated", "P.OnActivated", "C.OnCreated", "C.OnActivated"}));
    // The search includes the object it starts from: P itself and C make 2.
    EXPECT_EQ(childrenSeenByParent, 2);
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownTheSubtree) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    Add(parent, "P");
    Add(child, "C");
    world.Step(0.1f);
    Take();
    world.DestroyImmediate(parent);
    // No step is needed here. The whole subtree is deactivated before the first teardown, so C is
    // already inactive when P.OnTeardown runs.
    EXPECT_EQ(Take(), (Trace{"P.OnDeactivated", "C.OnDeactivated", "P.OnTeardown", "C.OnTeardown"}));
    world.Step(0.1f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ObjectsMadeDuringTeardownGoWithTheDyingObject) {
    GameObject& g = world.CreateObject("g");
    auto& a = Add(g, "A");
    a.onTeardown = [&](TraceComponent& self) {
        // Neither the new child nor the extra component may run a hook: the expected trace holds
        // entries of A alone, and the child cannot be found afterwards.
        GameObject& late = world.CreateObject("late", &self.GetGameObject());
        Add(late, "Late");
        Add(self.GetGameObject(), "Extra");
        self.GetGameObject().Destroy();  // already going: harmless
    };
    Take();
    g.Destroy();
    world.Step(0.1f);
    world.Step(0.1f);  // the late objects must not linger in the frame loop
    EXPECT_EQ(Take(), (Trace{"A.OnFirstFrame", "A.OnFrame", "A.OnLateFrame", "A.OnDeactivated", "A.OnTeardown"}));
    EXPECT_EQ(world.FindObject("late"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
    GameObject& g = world.CreateObject("g");
    auto& a = Add(g, "A");
    Add(g, "B");
    world.Step(0.1f);
    Take();
    // Destroying a component is put off to the end of the frame as well, so A still gets both
    // frame hooks of the next step.
    a.Destroy();
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFrame", "B.OnFrame", "A.OnLateFrame", "B.OnLateFrame", "A.OnDeactivated",
                             "A.OnTeardown"}));
    EXPECT_EQ(g.ComponentCount(), 1u);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"B.OnFrame", "B.OnLateFrame"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject& g = world.CreateObject("g");
    auto& a = Add(g, "A");
    Add(g, "B");
    // The trace entry is made before this function is called, so A.OnFrame is listed although it
    // throws. The exception stops neither B's hooks nor A's own OnLateFrame later in the step.
    a.onFrame = [](TraceComponent&) { throw std::runtime_error("boom"); };
    Take();
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"A.OnFirstFrame", "B.OnFirstFrame", "A.OnFrame", "B.OnFrame", "A.OnLateFrame",
                             "B.OnLateFrame"}));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "boom"));
}

TEST_F(LifecycleTest, PauseReachesActiveComponentsOnlyOnChange) {
    GameObject& on = world.CreateObject("on");
    GameObject& off = world.CreateObject("off");
    Add(on, "A");
    Add(off, "B");
    off.SetActive(false);
    Take();
    world.SetAppPaused(true);
    // The state is already paused, so this call must add nothing; two calls with true give one
    // entry.
    world.SetAppPaused(true);
    world.SetAppPaused(false);
    EXPECT_EQ(Take(), (Trace{"A.OnAppPaused(true)", "A.OnAppPaused(false)"}));
}

TEST_F(LifecycleTest, ShutdownTearsEverythingDown) {
    GameObject& g = world.CreateObject("g");
    Add(g, "A");
    GameObject& kept = world.CreateObject("kept");
    Add(kept, "K");
    // The mark does not spare an object from shutdown: "kept" is torn down as well.
    world.DontDestroyOnLoad(kept);
    Take();
    world.Shutdown();
    // Separate root objects go one after another, each deactivated and torn down before the next,
    // unlike a subtree, which is deactivated as a whole first.
    EXPECT_EQ(Take(), (Trace{"A.OnDeactivated", "A.OnTeardown", "K.OnDeactivated", "K.OnTeardown"}));
}

}  // namespace
