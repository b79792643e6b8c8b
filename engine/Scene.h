#pragma once
// Scenes: named groups of root objects, built by a registered builder and
// loaded additively (or replacing the loaded scenes), at once or in the
// background.
//
//   world.RegisterScene("MainMenu", [](Engine::Scene& scene) {
//       auto& root = scene.CreateObject("MainMenu");
//       root.AddComponent<MainMenuViewModel>();
//   });
//   world.LoadScene("MainMenu", Engine::LoadSceneMode::Additive);
//   Engine::AsyncOperation op = world.LoadSceneAsync("Lobby");   // co_await op;
//
// The builder runs inside a build scope: OnCreated / OnActivated of the new
// components run after the whole scene is built. A Scene* is valid while the
// scene is loaded; keep the name, not the pointer, across frames.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class World;
namespace detail {
class WorldAccess;
}

enum class LoadSceneMode {
    Single,    // unloads every loaded scene (not the persistent one) first
    Additive,  // adds to the loaded scenes
};

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Unique per load (a scene loaded twice has two handles).
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    // The scene that holds objects marked to survive scene changes.
    bool IsPersistent() const { return persistent_; }
    World& GetWorld() const { return *world_; }

    // Root objects in order.
    std::vector<GameObject*> RootObjects() const;
    // A new root object in this scene.
    GameObject& CreateObject(std::string name);

private:
    friend class World;
    friend class GameObject;
    friend class detail::WorldAccess;
    Scene(World& world, std::string name, int handle, bool persistent)
        : world_(&world), name_(std::move(name)), handle_(handle), persistent_(persistent) {}

    World* world_;
    std::string name_;
    int handle_;
    bool persistent_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;  // owned by the world
};

using SceneBuilder = std::function<void(Scene&)>;
// Builds a template instance under its root object (already created, named
// after the template).
using TemplateBuilder = std::function<void(GameObject& root)>;

}  // namespace Engine
