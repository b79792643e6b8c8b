/*
 * Exercises the type-keyed service registry through its static calls, from creation on demand to
 * clearing every slot at once. GetService fills an empty slot by constructing the service, while
 * FindService and ServiceExists only look. Services registered by shared_ptr are shared with the
 * registry; components registered by reference stay owned by their world and drop out when their
 * object is destroyed. Slots outlive a single test, so a test that expects a type to be missing
 * needs its slot empty on entry.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "core/registry/CommonServiceFactory.h"
#include "core/registry/Singleton.h"
#include "engine/World.h"

using Duvevoze::Common::ArgumentNullException;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::InvalidOperationException;
using Duvevoze::Common::Singleton;

namespace {

// Each test uses its own service types: the registry's slots are class-wide.

struct PlainService {
    int Value = 0;
};

TEST(CommonServiceFactory, CreatesAMissingServiceOnceAndKeepsIt) {
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<PlainService>());
    EXPECT_EQ(CommonServiceFactory::FindService<PlainService>(), nullptr);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<PlainService>()) << "finding makes none";
    PlainService& first = CommonServiceFactory::GetService<PlainService>();
    // A value other than the default 0, so reading 7 back below proves the same object is
    // returned, not a fresh one.
    first.Value = 7;
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<PlainService>());
    EXPECT_EQ(CommonServiceFactory::FindService<PlainService>(), &first);
    EXPECT_EQ(&CommonServiceFactory::GetService<PlainService>(), &first);
    EXPECT_EQ(CommonServiceFactory::GetService<PlainService>().Value, 7);
}

struct SlowToBuild {
    // Atomic because a registry that let both threads construct would increment it from two
    // threads at once.
    static inline std::atomic<int> Constructions{0};
    SlowToBuild() {
        ++Constructions;
        // Widen the window in which a second caller could also construct one.
        for (int i = 0; i < 200; ++i) std::this_thread::yield();
    }
};

TEST(CommonServiceFactory, TwoThreadsAskingAtOnceGetTheSameInstance) {
    SlowToBuild::Constructions = 0;  // class-wide: a repeated run starts it again
    // Each thread counts the latch down and blocks until it reaches zero, so neither calls
    // GetService before both are running.
    std::latch start(2);
    // Each thread writes only its own element, and the joins order those writes before the
    // comparison, so no lock is needed.
    SlowToBuild* seen[2] = {nullptr, nullptr};
    auto ask = [&](int i) {
        start.arrive_and_wait();
        seen[i] = &CommonServiceFactory::GetService<SlowToBuild>();
    };
    std::thread a(ask, 0), b(ask, 1);
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(SlowToBuild::Constructions.load(), 1);
}

struct Replaceable {
    int Id = 0;
};

TEST(CommonServiceFactory, RegisterReplacesAndUnregisterClears) {
    // The test keeps its own references to both objects. While they live, no new service can reuse
    // their addresses, which makes the later address comparisons meaningful.
    auto a = std::make_shared<Replaceable>(Replaceable{1});
    auto b = std::make_shared<Replaceable>(Replaceable{2});
    CommonServiceFactory::Register<Replaceable>(a);
    CommonServiceFactory::Register<Replaceable>(b);
    EXPECT_EQ(&CommonServiceFactory::GetService<Replaceable>(), b.get());

    CommonServiceFactory::Unregister<Replaceable>();
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Replaceable>());
    Replaceable& created = CommonServiceFactory::GetService<Replaceable>();
    EXPECT_NE(&created, a.get());
    EXPECT_NE(&created, b.get());
    EXPECT_EQ(created.Id, 0);
    // The count was 2 while b was registered, one for this local and one for the registry; 1 means
    // only the local is left.
    EXPECT_EQ(b.use_count(), 1) << "the registry released the replaced service";
}

TEST(CommonServiceFactory, RefusesANullService) {
    EXPECT_THROW(CommonServiceFactory::Register<Replaceable>(std::shared_ptr<Replaceable>()), ArgumentNullException);
}

struct ThrowsOnce {
    static inline bool ShouldThrow = true;
    ThrowsOnce() {
        if (ShouldThrow) throw std::runtime_error("not ready");
    }
};

TEST(CommonServiceFactory, AThrowingConstructorStoresNothing) {
    ThrowsOnce::ShouldThrow = true;  // class-wide: a repeated run starts it again
    // The constructor's own exception type reaches the caller, not wrapped in a registry
    // exception.
    EXPECT_THROW(CommonServiceFactory::GetService<ThrowsOnce>(), std::runtime_error);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<ThrowsOnce>());
    ThrowsOnce::ShouldThrow = false;
    EXPECT_NO_THROW(CommonServiceFactory::GetService<ThrowsOnce>());  // the lock was released
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<ThrowsOnce>());
}

struct IShape {
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
struct Square : IShape {
    int Sides() const override { return 4; }
};

TEST(CommonServiceFactory, TheKeyIsTheTypeArgumentNotTheInstancesClass) {
    // Must run before IShape is registered, because only an empty slot leads to the attempt to
    // create one. The call compiles for an abstract type; the refusal comes at run time.
    EXPECT_THROW(CommonServiceFactory::GetService<IShape>(), InvalidOperationException)
        << "an interface cannot be created";
    EXPECT_EQ(CommonServiceFactory::ServiceClass<IShape>(), nullptr);
    auto square = std::make_shared<Square>();
    CommonServiceFactory::Register<IShape>(square);
    EXPECT_EQ(CommonServiceFactory::GetService<IShape>().Sides(), 4);
    // Fatal on null because the next check dereferences the result.
    ASSERT_NE(CommonServiceFactory::ServiceClass<IShape>(), nullptr);
    EXPECT_EQ(*CommonServiceFactory::ServiceClass<IShape>(), typeid(Square)) << "the held instance's own class";
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Square>());
    // Square has its own slot, so this call builds a second Square although one is already held
    // under IShape.
    EXPECT_NE(&CommonServiceFactory::GetService<Square>(), square.get());
    EXPECT_EQ(*CommonServiceFactory::ServiceClass<Square>(), typeid(Square)) << "made by the registry";
    CommonServiceFactory::Unregister<IShape>();
    EXPECT_EQ(CommonServiceFactory::ServiceClass<IShape>(), nullptr);
}

struct Settings : Singleton<Settings> {
    int Volume = 5;
};

TEST(CommonServiceFactory, SingletonInstanceIsTheRegisteredService) {
    // Whichever argument is evaluated first may create the service; the other must then find it.
    EXPECT_EQ(&Settings::Instance(), &CommonServiceFactory::GetService<Settings>());
    auto replacement = std::make_shared<Settings>();
    replacement->Volume = 9;
    CommonServiceFactory::Register<Settings>(replacement);
    // Instance was already called above, so 9 instead of the default 5 shows it follows the slot
    // and keeps no earlier object.
    EXPECT_EQ(Settings::Instance().Volume, 9);
}

// A component service: it registers itself (not owned) when created.
class ScoreKeeper : public Engine::Component {
public:
    // False leaves the entry in place at teardown, to test that the registry notices a destroyed
    // component by itself.
    bool UnregisterOnTeardown = true;

protected:
    void OnCreated() override {
        Component::OnCreated();
        // Passed by reference, so the registry takes no share in the component's lifetime.
        CommonServiceFactory::Register<ScoreKeeper>(*this);
    }
    void OnTeardown() override {
        Component::OnTeardown();
        // Naming the instance limits the removal to this component. The form without an argument
        // would also clear a replacement registered since.
        if (UnregisterOnTeardown) CommonServiceFactory::Unregister<ScoreKeeper>(*this);
    }
};

TEST(CommonServiceFactory, AComponentServiceIsGoneWithItsObject) {
    Engine::World world;
    for (bool unregisters : {true, false}) {
        auto& object = world.CreateObject("Keeper");
        auto& keeper = object.AddComponent<ScoreKeeper>();
        // OnCreated has already run inside AddComponent; the flag is read only at teardown, so
        // setting it here is early enough.
        keeper.UnregisterOnTeardown = unregisters;
        ASSERT_TRUE(CommonServiceFactory::ServiceExists<ScoreKeeper>());
        EXPECT_EQ(&CommonServiceFactory::GetService<ScoreKeeper>(), &keeper);
        EXPECT_EQ(*CommonServiceFactory::ServiceClass<ScoreKeeper>(), typeid(ScoreKeeper));
        // From here on keeper dangles, so the checks below ask by type and never touch the
        // reference.
        world.DestroyImmediate(object);
        EXPECT_FALSE(CommonServiceFactory::ServiceExists<ScoreKeeper>()) << "unregisters: " << unregisters;
        EXPECT_EQ(CommonServiceFactory::FindService<ScoreKeeper>(), nullptr) << "unregisters: " << unregisters;
        EXPECT_EQ(CommonServiceFactory::ServiceClass<ScoreKeeper>(), nullptr) << "unregisters: " << unregisters;
        EXPECT_THROW(CommonServiceFactory::GetService<ScoreKeeper>(), InvalidOperationException)
            << "a component is never made by the registry";
    }
}

TEST(CommonServiceFactory, ATornDownComponentDoesNotRemoveItsReplacement) {
    Engine::World world;
    auto& first = world.CreateObject("First").AddComponent<ScoreKeeper>();
    auto& second = world.CreateObject("Second").AddComponent<ScoreKeeper>();  // replaces the first
    // The first keeper unregisters itself here while the slot already holds the second, which must
    // stay.
    world.DestroyImmediate(first.GetGameObject());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ScoreKeeper>());
    EXPECT_EQ(&CommonServiceFactory::GetService<ScoreKeeper>(), &second);
    world.DestroyImmediate(second.GetGameObject());
}

// What the test runner does between tests: every type's slot is cleared,
// owned services are released, and a destructor that uses the registry may.
struct Owned {
    static inline int Alive = 0;
    Owned() { ++Alive; }
    ~Owned() {
        --Alive;
        // A non-fatal check, since the fatal gtest macros cannot be used in a destructor.
        EXPECT_FALSE(CommonServiceFactory::ServiceExists<Owned>()) << "released after its slot was cleared";
        // Calls back into the registry while UnregisterAll is still at work. Releasing services
        // under a non-recursive lock would hang here, and a single clearing pass could leave this
        // new entry behind.
        CommonServiceFactory::Register<Replaceable>(std::make_shared<Replaceable>());  // registers again while going
    }
};

TEST(CommonServiceFactory, UnregisterAllClearsEveryTypeAndReleasesOwnedServices) {
    Engine::World world;
    Owned::Alive = 0;
    CommonServiceFactory::GetService<Owned>();
    auto square = std::make_shared<Square>();
    CommonServiceFactory::Register<IShape>(square);
    auto& keeper = world.CreateObject("Keeper").AddComponent<ScoreKeeper>();
    ASSERT_EQ(Owned::Alive, 1);

    CommonServiceFactory::UnregisterAll();
    EXPECT_EQ(Owned::Alive, 0);
    // Back from 2 to 1: the registry gave up its share, and only the local one remains.
    EXPECT_EQ(square.use_count(), 1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<IShape>());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<ScoreKeeper>());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Replaceable>()) << "what a destructor registered is cleared too";
    // The world still owns the keeper; clearing removed only its entry, so the same object can be
    // registered again.
    CommonServiceFactory::Register<ScoreKeeper>(keeper);  // the slots still work afterwards
    EXPECT_EQ(&CommonServiceFactory::GetService<ScoreKeeper>(), &keeper);
}

}  // namespace
