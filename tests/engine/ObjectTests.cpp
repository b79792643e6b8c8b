// Scene objects: hierarchy and look-ups, handle liveness after destruction,
// scenes and templates, transforms.
#include <gtest/gtest.h>

#include "TraceComponent.h"

using namespace EngineTests;
using Engine::GameObject;
using Engine::Ref;
using Engine::World;

namespace {

// Deliberately not a component type: Ref and the component look-ups must also work through a plain
// interface that a component happens to implement.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Greet() includes the name of the owning object, so a returned text such as "hi from root" tells
// which instance a look-up found.
class Greeter : public Engine::Component, public IGreeter {
    ENGINE_CLASS(Greeter, Engine::Component)
public:
    std::string Greet() const override { return "hi from " + Name(); }
};

// A component with no behaviour, used as the type that must not match a Greeter search and must
// survive when a Greeter is removed.
class Other : public Engine::Component {
    ENGINE_CLASS(Other, Engine::Component)
};

// Each test gets its own world, so names such as "g" or "root" can be reused and console checks
// see just that test's messages.
class ObjectTest : public ::testing::Test {
protected:
    World world{QuietWorld()};
};

TEST_F(ObjectTest, DestroyedObjectsAndComponentsTestAsAbsent) {
    GameObject& g = world.CreateObject("g");
    auto& greeter = g.AddComponent<Greeter>();
    // Four kinds of handle are taken while the object lives: to the object, to the component, to
    // its interface and inside a Value. All of them must notice the destruction by themselves, as
    // nobody resets them.
    Ref<GameObject> objectRef(&g);
    Ref<Greeter> componentRef(&greeter);
    Ref<IGreeter> interfaceRef(&greeter);
    Engine::Value value = &greeter;

    g.Destroy();
    EXPECT_TRUE(objectRef) << "alive until the end of the frame";
    // Destroy only marks the object; the end of this frame carries it out. Before the step the
    // handles still test as present, after it they read as null.
    world.Step(0.1f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(interfaceRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value.As<Greeter*>(), nullptr);
    // Copying a handle that is already dead must give another null handle, not revive the old
    // pointer.
    EXPECT_EQ(Ref<Greeter>(componentRef), nullptr);
    EXPECT_EQ(world.FindObject("g"), nullptr);
}

TEST_F(ObjectTest, DestroyedComponentAloneLeavesTheObject) {
    GameObject& g = world.CreateObject("g");
    Ref<Greeter> ref(&g.AddComponent<Greeter>());
    g.AddComponent<Other>();
    // DestroyImmediate needs no Step: the handle is dead on the next line, and the sibling
    // component Other stays in place.
    world.DestroyImmediate(*ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.GetComponent<Greeter>(), nullptr);
    EXPECT_NE(g.GetComponent<Other>(), nullptr);
}

// The tree is root with children a and b, and a1 below a. Greeters sit on root, a1 and b, while a
// carries just an Other, so it is the gap that the searches have to pass through.
TEST_F(ObjectTest, LookUpsFollowHierarchyOrderAndActivity) {
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root);
    GameObject& a1 = world.CreateObject("a1", &a);
    GameObject& b = world.CreateObject("b", &root);
    auto& gRoot = root.AddComponent<Greeter>();
    auto& gA1 = a1.AddComponent<Greeter>();
    auto& gB = b.AddComponent<Greeter>();
    auto& other = a.AddComponent<Other>();

    // The search goes depth first and starts with the object itself: the whole branch of a, and so
    // a1, comes before its sibling b.
    EXPECT_EQ(root.GetComponentsInChildren<Greeter>(), (std::vector<Greeter*>{&gRoot, &gA1, &gB}));
    EXPECT_EQ(a1.GetComponentInParent<Other>(), &other);
    // Upward searches also start at the object itself and list the nearest match first, so a1
    // comes before root.
    EXPECT_EQ(a1.GetComponentsInParent<Greeter>(), (std::vector<Greeter*>{&gA1, &gRoot}));
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>()->Greet(), "hi from root");
    // Called on a component, the search starts from the object that owns it. Object a has no
    // Greeter of its own, so the first hit is the one on a1.
    EXPECT_EQ(other.GetComponentInChildren<Greeter>(), &gA1);

    // Switching off a hides a1 as well, though a1 itself was not touched. Passing true to the
    // child search brings it back in its usual place.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Greeter>(), (std::vector<Greeter*>{&gRoot, &gB}));
    EXPECT_EQ(root.GetComponentsInChildren<Greeter>(true), (std::vector<Greeter*>{&gRoot, &gA1, &gB}));
    EXPECT_EQ(a1.GetComponentInParent<Greeter>(), &gRoot) << "an inactive self is skipped, active parents are not";
    EXPECT_EQ(world.FindObjectsOfType<Greeter>(), (std::vector<Greeter*>{&gRoot, &gB}));

    // Disabling a component is separate from deactivating its object: GetComponent still returns
    // it.
    gB.SetEnabled(false);
    EXPECT_EQ(b.GetComponent<Greeter>(), &gB) << "disabled components are found";
    EXPECT_EQ(root.GetComponent(Greeter::StaticType()), &gRoot);
}

TEST_F(ObjectTest, SiblingOrderAndReparenting) {
    GameObject& p = world.CreateObject("p");
    GameObject& x = world.CreateObject("x", &p);
    GameObject& y = world.CreateObject("y", &p);
    GameObject& z = world.CreateObject("z", &p);
    // Joins the child names in sibling order, so one short string checks both membership and
    // order.
    auto names = [&] {
        std::string s;
        for (auto* c : p.Children()) s += c->Name();
        return s;
    };
    EXPECT_EQ(names(), "xyz");
    z.SetAsFirstSibling();
    EXPECT_EQ(names(), "zxy");
    // An index past the end is clamped to the last place: z moves from the front of "zxy" to the
    // back, giving "xyz".
    z.SetSiblingIndex(99);
    EXPECT_EQ(names(), "xyz");
    EXPECT_EQ(y.SiblingIndex(), 1u);
    EXPECT_EQ(p.Find("y"), &y);

    GameObject& q = world.CreateObject("q");
    y.SetParent(&q);
    EXPECT_EQ(names(), "xz");
    EXPECT_EQ(y.Parent(), &q);
    // The chain is now q, y, x. Find takes a path relative to the object it is called on, so from
    // q the way to x is "y/x".
    x.SetParent(&y);
    EXPECT_EQ(q.Find("y/x"), &x);

    // x lies below q, so the request is refused: q keeps its place as a root object and the
    // console gets an error.
    q.SetParent(&x);  // would make a cycle
    EXPECT_EQ(q.Parent(), nullptr);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "descendants"));
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto trace = std::make_shared<Trace>();
    GameObject& off = world.CreateObject("off");
    off.SetActive(false);
    GameObject& g = world.CreateObject("g");
    g.AddComponent<TraceComponent>(trace, "T");
    // Adding the component to an active object has already written entries. Clearing them leaves
    // just what the reparenting causes.
    trace->clear();
    g.SetParent(&off);
    // Nothing switched g off directly. Its state in the hierarchy follows the new parent, and the
    // component is told once.
    EXPECT_FALSE(g.ActiveInHierarchy());
    EXPECT_EQ(*trace, (Trace{"T.OnDeactivated"}));
}

TEST_F(ObjectTest, TransformWorldValuesFollowTheParentChain) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2});
    child.GetTransform().SetLocalPosition({1, 0});
    // The parent applies scale, then rotation, then translation: (1, 0) is scaled to (2, 0),
    // turned by 90 degrees to (0, 2) and moved by (10, 0) to (10, 2).
    const Engine::Vec2 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    const Engine::Vec2 back = parent.GetTransform().InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

    // Reparenting keeps the world placement by default.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 2, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalRotation(), 90, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalScale().x, 2, 1e-4);
}

TEST_F(ObjectTest, ScenesLoadAdditivelyReplaceAndKeepPersistentObjects) {
    auto trace = std::make_shared<Trace>();
    // The builder runs on each load, not here. It captures the shared trace by value, so the trace
    // stays valid for as long as the world keeps the builder.
    world.RegisterScene("A", [trace](Engine::Scene& s) { s.CreateObject("a").AddComponent<TraceComponent>(trace, "A"); });
    world.RegisterScene("B", [trace](Engine::Scene& s) { s.CreateObject("b").AddComponent<TraceComponent>(trace, "B"); });
    GameObject& host = world.CreateObject("host");
    host.AddComponent<TraceComponent>(trace, "H");
    // Moves host into the persistent scene, which is why the single load below neither destroys it
    // nor adds an H entry to the trace.
    world.DontDestroyOnLoad(host);
    trace->clear();

    ASSERT_NE(world.LoadScene("A"), nullptr);
    EXPECT_EQ(world.ActiveScene().Name(), "A");
    world.LoadScene("B", Engine::LoadSceneMode::Additive);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_EQ(world.FindObject("b")->GetScene()->Name(), "B");
    // Builders run during LoadScene itself: both scenes have logged their callbacks without a
    // Step.
    EXPECT_EQ(*trace, (Trace{"A.OnCreated", "A.OnActivated", "B.OnCreated", "B.OnActivated"}));
    trace->clear();

    world.LoadScene("A");  // single: replaces A and B
    // The old scenes are taken down completely, in load order, before the new A is built. Within
    // each one, deactivation comes before teardown.
    EXPECT_EQ(*trace, (Trace{"A.OnDeactivated", "A.OnTeardown", "B.OnDeactivated", "B.OnTeardown", "A.OnCreated",
                             "A.OnActivated"}));
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_NE(world.FindObject("host"), nullptr);
    EXPECT_TRUE(host.GetScene()->IsPersistent());

    EXPECT_TRUE(world.UnloadScene("A"));
    // The second call finds no loaded scene of that name and reports this by returning false.
    EXPECT_FALSE(world.UnloadScene("A"));
    EXPECT_EQ(world.ActiveScene().Name(), "Untitled") << "a fresh empty scene takes over";
    EXPECT_EQ(world.LoadScene("missing"), nullptr);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "missing"));
}

TEST_F(ObjectTest, AsyncUnloadAndAssetReleaseCompleteNextFrame) {
    world.RegisterScene("A", [](Engine::Scene& s) { s.CreateObject("a"); });
    // Additive loading leaves the starting scene in place, so the unload of A does not remove the
    // last scene.
    world.LoadScene("A", Engine::LoadSceneMode::Additive);
    auto unload = world.UnloadSceneAsync("A");
    auto release = world.ReleaseUnusedAssets();
    // Both requests are merely queued at this point. The scene can still be found until the next
    // frame does the work and marks the handles as done.
    EXPECT_FALSE(unload.IsDone());
    EXPECT_NE(world.FindScene("A"), nullptr);
    world.Step(0.1f);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_TRUE(release.IsDone());
    EXPECT_EQ(world.FindScene("A"), nullptr);
}

TEST_F(ObjectTest, TemplatesInstantiateByName) {
    auto trace = std::make_shared<Trace>();
    // The callback receives a root object that already exists and fills it. Children are made
    // through the root's own world, so the template captures no world.
    world.RegisterTemplate("Row", [trace](GameObject& root) {
        root.AddComponent<TraceComponent>(trace, "Row");
        auto& label = root.GetWorld().CreateObject("Label", &root);
        label.AddComponent<TraceComponent>(trace, "Label");
    });
    GameObject& list = world.CreateObject("List");
    GameObject* row = world.Instantiate("Row", &list);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Parent(), &list);
    EXPECT_EQ(row->Name(), "Row");
    EXPECT_NE(row->Find("Label"), nullptr);
    // Adding a component runs its callbacks at once. The row is therefore created and activated
    // before the label object even exists, which makes the order inside the template matter.
    EXPECT_EQ(*trace, (Trace{"Row.OnCreated", "Row.OnActivated", "Label.OnCreated", "Label.OnActivated"}));
    EXPECT_NE(world.Instantiate("Row"), row) << "each call makes a new instance";

    EXPECT_EQ(world.Instantiate("Nope"), nullptr);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "Nope"));
}

TEST_F(ObjectTest, TagsAndNamesAreFoundOnActiveObjects) {
    GameObject& a = world.CreateObject("splash1");
    GameObject& b = world.CreateObject("splash2");
    GameObject& c = world.CreateObject("other");
    a.SetTag("SplashScreen");
    b.SetTag("SplashScreen");
    b.SetActive(false);
    c.SetTag("Untagged");
    // b carries the same tag but is inactive, so the search returns a alone.
    EXPECT_EQ(world.FindObjectsWithTag("SplashScreen"), (std::vector<GameObject*>{&a}));
}

TEST_F(ObjectTest, ComponentsAreCreatedByTypeName) {
    // A type has to be registered before it can be found by name; the string here is the group it
    // is filed under.
    Engine::TypeRegistry::Instance().Register<Greeter>("EngineTests");
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("Greeter");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsComponent());
    GameObject& g = world.CreateObject("named");
    Engine::Component& c = g.AddComponent(*type);
    // Adding by type returns the base class. A dynamic_cast to a reference throws when the type is
    // wrong, so the line also checks that the right class was built.
    EXPECT_EQ(dynamic_cast<Greeter&>(c).Greet(), "hi from named");
}

TEST_F(ObjectTest, CurrentWorldIsTheLiveOne) {
    EXPECT_EQ(World::Current(), &world);
    {
        // Worlds nest: constructing one makes it current, and the closing brace destroys it, which
        // hands the role back to the fixture's world.
        World other(QuietWorld());
        EXPECT_EQ(World::Current(), &other);
    }
    EXPECT_EQ(World::Current(), &world) << "the previous live world is current again";
}

}  // namespace
