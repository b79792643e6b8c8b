/*
 * Runs a world: it owns the scenes and their objects, advances them frame by frame in Step, and
 * tears them down at the end. Work that must not happen at once is put in queues inside impl_
 * (posted jobs, scene operations, first frames, destructions), and Step drains these in a fixed
 * order. Scene and template builders run inside a BuildScope, whose outermost instance triggers
 * the flush of what was built. Destroyed objects, components and scenes are parked in dead lists
 * and freed at the end of Step or in the destructor, so pointers held during a frame do not
 * dangle.
 */
#include "engine/World.h"

#include <atomic>
#include <random>
#include <system_error>
#include <unistd.h>

#include "engine/detail/WorldImpl.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/controls/LayoutPasses.h"

namespace Engine {

using detail::WorldAccess;

namespace {
// Live worlds, oldest first; the current one is the newest.
std::mutex liveWorldsMutex;
// Read and changed under liveWorldsMutex. A world joins at the end of its constructor and leaves
// in its destructor.
std::vector<World*> liveWorlds;

// Combines process id, a per-process counter and a random number, so worlds in one process or in
// several get different directories. Only the path is made here, not the directory.
std::filesystem::path MakePrivateRoot() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto name = "engine-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                      std::to_string(rd() % 1000000);
    return std::filesystem::temp_directory_path() / name;
}

// Number of Step calls a queued scene load takes once it is at the head of the queue, counting the
// one that loads it.
int FramesFor(ThreadPriority p) {
    switch (p) {
        case ThreadPriority::High: return 1;
        case ThreadPriority::Normal: return 2;
        case ThreadPriority::BelowNormal: return 3;
        case ThreadPriority::Low: return 4;
    }
    return 2;
}
}  // namespace

// --- Construction ----------------------------------------------------------

World::World(WorldOptions options)
    : mainThread_(std::this_thread::get_id()),
      console_(options.echoConsole),
      prefs_(console_),
      application_(*this),
      nativeBridge_(*this),
      impl_(std::make_unique<Impl>()) {
    // A first scene exists and is active from the start, because CreateObject and ActiveScene()
    // dereference impl_->active without a check.
    impl_->scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, "Untitled", impl_->nextSceneHandle++, false)));
    impl_->active = impl_->scenes.back().get();
    impl_->persistent.reset(new Scene(*this, "DontDestroyOnLoad", impl_->nextSceneHandle++, true));

    // One missing path is enough to create the private root. A path that was given is still used
    // as it is.
    if (options.persistentDataPath.empty() || options.temporaryCachePath.empty()) impl_->privateRoot = MakePrivateRoot();
    application_.SetPersistentDataPath(options.persistentDataPath.empty() ? impl_->privateRoot / "data"
                                                                          : options.persistentDataPath);
    application_.SetTemporaryCachePath(options.temporaryCachePath.empty() ? impl_->privateRoot / "tmp"
                                                                          : options.temporaryCachePath);
    // Registered last, so Current() does not return a world whose members are still being set up.
    std::lock_guard lock(liveWorldsMutex);
    liveWorlds.push_back(this);
}

World::~World() {
    // Tears the objects down while the UI registries and routines still exist. If Shutdown() ran
    // before, this returns at once and only the cleanup below is left.
    Shutdown();
    UI::CanvasUpdateRegistry::ForgetWorld(*this);  // no request may outlive its world
    UI::CanvasRendering::ForgetWorld(*this);
    UI::Camera::ForgetWorld(*this);
    impl_->routines.StopAll();
    impl_->routines.Compact();
    impl_->deadComponents.clear();
    impl_->deadObjects.clear();
    impl_->deadScenes.clear();
    {
        std::lock_guard lock(liveWorldsMutex);
        std::erase(liveWorlds, this);
    }
    // Only the directory named by this world is deleted; paths passed in through the options stay.
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!impl_->privateRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(impl_->privateRoot, ec);
    }
}

World* World::Current() {
    std::lock_guard lock(liveWorldsMutex);
    // When the newest world is destroyed, the one created before it becomes current again.
    return liveWorlds.empty() ? nullptr : liveWorlds.back();
}

void LogToConsole(std::string_view text, LogChannel channel) {
    // With no live world the text is dropped. Current() has released its lock by the time the
    // console writes.
    if (World* world = World::Current()) world->GetConsole().Write(channel, text);
}

void World::Shutdown() {
    if (impl_->shutDown) return;
    // Set before the teardown, so a Shutdown() or Step() called from code that runs during it
    // returns immediately.
    impl_->shutDown = true;
    // A copy of the root lists, since tearing objects down can change the originals. The IsAlive()
    // test skips roots that went down along with an earlier one.
    std::vector<GameObject*> roots = AllRoots();
    for (GameObject* root : roots)
        if (root->IsAlive()) WorldAccess::TearDownObject(*this, *root);
    impl_->routines.StopAll();
    if (prefs_.HasUnsavedChanges()) prefs_.Save();
    prefs_.WaitForSave();  // the values reach the disk before the process may end
}

// --- Frame loop --------------------------------------------------------------

void World::Step(float dt) {
    if (impl_->shutDown) return;
    // A nested frame would work on the same queues and component list in the middle of the outer
    // one's loops.
    if (inFrame_) {
        console_.LogError("World::Step called from inside a frame; ignored");
        return;
    }
    Impl& im = *impl_;
    inFrame_ = true;
    im.endOfFramePhase = false;

    // 1. time and input
    clock_.Advance(dt);
    input_.BeginFrame();

    // 2. jobs handed over from other threads
    {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(im.postMutex);
            // Swapped out under the lock and run without it, so other threads can post meanwhile.
            // A job posted by a job lands in the emptied queue and runs in the next Step.
            jobs.swap(im.posted);
        }
        for (auto& job : jobs) {
            try {
                // Caught per job, so one that throws does not stop those behind it.
                job();
            } catch (const std::exception& e) {
                console_.LogError(std::string("Exception in a main-thread job: ") + e.what());
            } catch (...) {
                console_.LogError("Exception in a main-thread job");
            }
        }
    }

    // 3. background operations
    {
        // Taken out first, so operations queued while these complete wait for the next Step.
        auto quick = std::move(im.quickOps);
        im.quickOps.clear();
        for (auto& op : quick) {
            // The scene is looked up by name again at this point. If it has gone in the meantime
            // nothing is unloaded, and the operation still completes.
            if (op.kind == Impl::OpKind::UnloadScene) UnloadScene(op.name);
            op.op.Complete();
        }
        if (!im.loads.empty()) {
            auto& head = im.loads.front();
            // Loads run one after another, and only the head counts down. A negative count means
            // it has not begun, so the priority is read when the load reaches the head, not when
            // it was requested.
            if (head.framesLeft < 0) head.framesLeft = FramesFor(application_.BackgroundLoadingPriority());
            --head.framesLeft;
            if (head.framesLeft <= 0) {
                // Moved out and popped before loading, because head refers into the queue and the
                // scene builder may request further loads.
                Impl::PendingOp op = std::move(head);
                im.loads.pop_front();
                LoadScene(op.name, op.mode);
                op.op.Complete();
            } else {
                const float total = static_cast<float>(FramesFor(application_.BackgroundLoadingPriority()));
                // With Low priority throughout, progress reads 0.25, 0.5 and 0.75 after the first
                // three frames, and the fourth loads the scene.
                head.op.SetProgress(std::min(0.9f, 1.0f - static_cast<float>(head.framesLeft) / total));
            }
        }
    }

    // 4. first frames (components queued while these run start now too)
    for (int guard = 0; guard < 64 && !im.startQueue.empty(); ++guard) {
        // Each pass takes the whole queue, and components queued meanwhile go to the next pass.
        // After 64 passes the rest stays queued for the next frame, so components that keep
        // creating others cannot hang Step.
        auto batch = std::move(im.startQueue);
        im.startQueue.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here for being inactive can be
            // queued again.
            c->startQueued_ = false;
            if (c->started_ || !c->activeAndEnabled_) continue;  // re-queued on its next activation
            c->started_ = true;
            WorldAccess::OnFirstFrame(*c);
        }
    }

    // 5. per-frame updates (components created meanwhile wait for their first frame)
    for (std::size_t i = 0, n = im.components.size(); i < n; ++i) {
        // Walks by index because callbacks may append and reallocate the vector; n is fixed, so
        // additions are not visited in this loop. Slots may be null, and they are closed only in
        // phase 9, which keeps indices stable until then.
        Component* c = im.components[i];
        if (c && c->started_ && c->activeAndEnabled_) WorldAccess::OnFrame(*c);
    }

    // 6. routines
    im.routines.RunRoutinePhase();

    // 7. late updates
    for (std::size_t i = 0, n = im.components.size(); i < n; ++i) {
        // The size is read again, so components added during phase 5 are in range, but the
        // started_ test skips them until they have had their first frame.
        Component* c = im.components[i];
        if (c && c->started_ && c->activeAndEnabled_) WorldAccess::OnLateFrame(*c);
    }

    // 7b. layout passes asked for by UI elements
    UI::CanvasUpdateRegistry::PerformPendingUpdate(*this);
    UI::CanvasRendering::Invoke(*this);
    UI::Camera::DrawFrame(*this);

    // 8. end of frame
    im.endOfFramePhase = true;
    im.routines.RunEndOfFramePhase(clock_.FrameCount());

    // 9. deferred destruction, then housekeeping
    for (int guard = 0; guard < 64 && !im.destroyQueue.empty(); ++guard) {
        // Objects queued while a batch is being destroyed are handled in the same frame, up to 64
        // passes. An object queued twice is destroyed once, as its second reference no longer
        // resolves.
        auto batch = std::move(im.destroyQueue);
        im.destroyQueue.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyImmediate(*o);
    }
    im.routines.Compact();
    if (im.nullSlots > 0) {
        std::size_t j = 0;
        // Closes the gaps while keeping the order, and updates the stored index of each component.
        // For example, A, null, B becomes A, B, with B moving from index 2 to 1.
        for (std::size_t i = 0; i < im.components.size(); ++i) {
            if (Component* c = im.components[i]) {
                c->worldIndex_ = j;
                im.components[j++] = c;
            }
        }
        im.components.resize(j);
        im.nullSlots = 0;
    }
    // Torn-down memory is released only here, when no engine code is running on it.
    auto deadComponents = std::move(im.deadComponents);
    // The lists are moved to locals before being cleared, so a destructor that adds to the world's
    // lists does not alter the one being emptied. Components are freed first, then objects, then
    // scenes.
    auto deadObjects = std::move(im.deadObjects);
    auto deadScenes = std::move(im.deadScenes);
    im.deadComponents.clear();
    im.deadObjects.clear();
    im.deadScenes.clear();
    deadComponents.clear();
    deadObjects.clear();
    deadScenes.clear();

    inFrame_ = false;
}

// --- Objects -----------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    // Taken before ownership moves on, because owned is empty after either attach call.
    GameObject& g = *owned;
    if (parent) {
        WorldAccess::AttachAsChild(std::move(owned), *parent);
        g.activeInHierarchy_ = parent->activeInHierarchy_ && !parent->tornDown_;
        if (parent->tornDown_) {
            // A child of an object being destroyed goes with it.
            g.tornDown_ = true;
            // The caller still gets a valid reference, but to an object that is already dead and
            // inactive.
            g.MarkDead();
        }
    } else {
        // While a scene builder runs, new roots belong to the scene being built. With an additive
        // load that is not the active scene.
        Scene* target = impl_->building ? impl_->building : impl_->active;
        WorldAccess::AttachAsRoot(*this, std::move(owned), *target);
        g.activeInHierarchy_ = true;
    }
    return g;
}

void World::DestroyImmediate(Object& object) {
    // An Object that is neither a GameObject nor a Component is left alone.
    if (auto* g = dynamic_cast<GameObject*>(&object)) WorldAccess::TearDownObject(*this, *g);
    else if (auto* c = dynamic_cast<Component*>(&object)) WorldAccess::TearDownComponent(*this, *c);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves: calling this on a child takes its root and all siblings along. A root
    // that is being destroyed or is already persistent stays where it is.
    GameObject& root = object.Root();
    if (root.tornDown_ || root.scene_ == impl_->persistent.get()) return;
    auto owned = WorldAccess::Detach(*this, root);
    WorldAccess::AttachAsRoot(*this, std::move(owned), *impl_->persistent);
}

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out;
    for (const auto& s : impl_->scenes) out.insert(out.end(), s->roots_.begin(), s->roots_.end());
    out.insert(out.end(), impl_->persistent->roots_.begin(), impl_->persistent->roots_.end());
    return out;
}

std::size_t World::RootCount() const {
    std::size_t count = impl_->persistent->roots_.size();
    for (const auto& s : impl_->scenes) count += s->roots_.size();
    return count;
}

GameObject* World::RootAt(std::size_t index) const {
    // Counts in the order of AllRoots() without building the list. With scenes of 2 and 3 roots,
    // index 3 becomes 1 in the second scene; an index past the persistent roots gives nullptr.
    for (const auto& s : impl_->scenes) {
        if (index < s->roots_.size()) return s->roots_[index];
        index -= s->roots_.size();
    }
    const auto& persistent = impl_->persistent->roots_;
    return index < persistent.size() ? persistent[index] : nullptr;
}

namespace {
template <class F>
bool VisitActive(GameObject& g, F& f) {
    // An inactive object hides its whole subtree. Otherwise parents come before children, depth
    // first, and the walk ends as soon as f returns true.
    if (!g.ActiveInHierarchy()) return false;
    if (f(g)) return true;
    for (std::size_t i = 0; i < g.ChildCount(); ++i)
        if (VisitActive(*g.Child(i), f)) return true;
    return false;
}
}  // namespace

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto collect = [&](GameObject& g) {
        if (g.CompareTag(tag)) out.push_back(&g);
        // Returning false keeps the walk going, so all matches are collected.
        return false;
    };
    for (GameObject* root : AllRoots()) VisitActive(*root, collect);
    return out;
}

GameObject* World::FindObject(std::string_view name) const {
    GameObject* found = nullptr;
    auto match = [&](GameObject& g) {
        if (g.Name() != name) return false;
        found = &g;
        return true;
    };
    for (GameObject* root : AllRoots())
        if (VisitActive(*root, match)) break;
    return found;
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.impl_->buildDepth; }

World::BuildScope::~BuildScope() {
    // Nested scopes only count down; the flush waits for the outermost one. A template
    // instantiated by a scene builder is therefore flushed together with the scene.
    if (--world_.impl_->buildDepth == 0) WorldAccess::FlushBuild(world_);
}

// --- Templates -------------------------------------------------------------

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    // Registering a name again replaces its builder.
    impl_->templates[std::move(name)] = std::move(builder);
}

bool World::HasTemplate(std::string_view name) const { return impl_->templates.find(name) != impl_->templates.end(); }

GameObject* World::Instantiate(std::string_view templateName, GameObject* parent) {
    auto it = impl_->templates.find(templateName);
    if (it == impl_->templates.end()) {
        console_.LogError("Template '" + std::string(templateName) + "' not found");
        return nullptr;
    }
    TemplateBuilder builder = it->second;  // a copy: the builder may register templates
    GameObject* root = nullptr;
    {
        BuildScope scope(*this);
        // Created inside the scope, so the root and all that the builder adds are flushed together
        // when the scope closes.
        root = &CreateObject(std::string(templateName), parent);
        try {
            builder(*root);
        } catch (const std::exception& e) {
            // The partly built object is kept and returned like a finished one.
            console_.LogError("Exception while building template '" + std::string(templateName) + "': " + e.what());
        }
    }
    // Tested after the scope has closed, since the builder or the flush may have destroyed the
    // root.
    return root->IsAlive() ? root : nullptr;
}

// --- Scenes ------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    impl_->sceneBuilders[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return impl_->sceneBuilders.find(name) != impl_->sceneBuilders.end();
}

Scene* World::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto it = impl_->sceneBuilders.find(name);
    if (it == impl_->sceneBuilders.end()) {
        console_.LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // Copied like a template builder, so the builder may register scenes while it runs.
    SceneBuilder builder = it->second;
    impl_->scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::string(name), impl_->nextSceneHandle++, false)));
    // Points to the Scene itself, not into the vector, so it stays valid when a nested load adds
    // more scenes.
    Scene* scene = impl_->scenes.back().get();
    if (mode == LoadSceneMode::Single) {
        // The new scene is active while the others go, so objects made during
        // their teardown have a home.
        impl_->active = scene;
        // Collected first, so the unloading loop does not iterate over impl_->scenes while that
        // may change.
        std::vector<Scene*> others;
        for (const auto& s : impl_->scenes)
            if (s.get() != scene) others.push_back(s.get());
        for (Scene* s : others) WorldAccess::UnloadScene(*this, *s);
    }
    {
        BuildScope scope(*this);
        // Saved and restored, so after a LoadScene call made by the builder, further roots go to
        // the outer scene again.
        Scene* previous = impl_->building;
        impl_->building = scene;
        try {
            builder(*scene);
        } catch (const std::exception& e) {
            console_.LogError("Exception while building scene '" + std::string(name) + "': " + e.what());
        }
        impl_->building = previous;
    }
    // The builder may have unloaded its own scene or replaced it with a Single load, in which case
    // there is nothing to return.
    return scene->IsLoaded() ? scene : nullptr;
}

AsyncOperation World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // An unknown name is reported here and yields a finished operation, so a caller waiting on it
    // is not stuck.
    if (!HasScene(name)) {
        console_.LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return AsyncOperation::Done();
    }
    Impl::PendingOp op{Impl::OpKind::LoadScene, std::string(name), mode, AsyncOperation(), -1};
    // Copied before op is moved into the queue, which leaves op.op unusable for the caller.
    AsyncOperation result = op.op;
    impl_->loads.push_back(std::move(op));
    return result;
}


bool World::UnloadScene(std::string_view name) {
    Scene* scene = FindScene(name);
    if (!scene) return false;
    WorldAccess::UnloadScene(*this, *scene);
    return true;
}

AsyncOperation World::UnloadSceneAsync(std::string_view name) {
    if (!FindScene(name)) {
        console_.LogError("Scene '" + std::string(name) + "' couldn't be unloaded because it is not loaded");
        return AsyncOperation::Done();
    }
    Impl::PendingOp op{Impl::OpKind::UnloadScene, std::string(name), LoadSceneMode::Additive, AsyncOperation(), -1};
    AsyncOperation result = op.op;
    impl_->quickOps.push_back(std::move(op));
    return result;
}

Scene* World::FindScene(std::string_view name) const {
    // If several loaded scenes share a name, the first in the list is found.
    for (const auto& s : impl_->scenes)
        if (s->IsLoaded() && s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : impl_->scenes)
        if (s->IsLoaded()) out.push_back(s.get());
    return out;
}

Scene& World::ActiveScene() const { return *impl_->active; }

void World::SetActiveScene(Scene& scene) {
    // An unloaded or persistent scene is ignored without a message, and the active scene stays as
    // it was.
    if (scene.IsLoaded() && !scene.IsPersistent()) impl_->active = &scene;
}

Scene& World::PersistentScene() const { return *impl_->persistent; }

// --- Platform and app state ----------------------------------------------------

AsyncOperation World::ReleaseUnusedAssets() {
    Impl::PendingOp op{Impl::OpKind::ReleaseAssets, {}, LoadSceneMode::Additive, AsyncOperation(), -1};
    AsyncOperation result = op.op;
    // Completed in phase 3 of the next Step, without waiting for pending loads.
    impl_->quickOps.push_back(std::move(op));
    return result;
}

void World::SetAppPaused(bool paused) {
    // Components hear about changes only; repeating the current state sends nothing.
    if (paused_ == paused) return;
    paused_ = paused;
    for (std::size_t i = 0, n = impl_->components.size(); i < n; ++i) {
        Component* c = impl_->components[i];
        // Unlike the frame phases this does not test started_, so an enabled component can be told
        // before its first frame.
        if (c && c->activeAndEnabled_) WorldAccess::OnAppPaused(*c, paused);
    }
}

void World::SetAppFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    for (std::size_t i = 0, n = impl_->components.size(); i < n; ++i) {
        Component* c = impl_->components[i];
        if (c && c->activeAndEnabled_) WorldAccess::OnAppFocus(*c, focused);
    }
}

void World::PostToMainThread(std::function<void()> job) {
    // An empty function is dropped here, since calling it in Step would throw.
    if (!job) return;
    std::lock_guard lock(impl_->postMutex);
    impl_->posted.push_back(std::move(job));
}

}  // namespace Engine
