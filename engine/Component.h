#pragma once
// Component: behaviour attached to a scene object. The engine calls its hooks
// in the frame order documented in docs/drafts/engine.md:
//
//   OnCreated      once, when the component is added (after the whole template /
//                  scene it belongs to has been built)
//   OnActivated    each time it becomes active-and-enabled
//   OnFirstFrame   once, at the start of the first frame after its first activation
//   OnFrame        every frame while active-and-enabled (after OnFirstFrame)
//   OnLateFrame    every frame, after every OnFrame and the routines
//   OnDeactivated  each time it stops being active-and-enabled (also before teardown)
//   OnTeardown     once, when it is destroyed (or at shutdown)
//   OnAppPaused    when the app is paused / resumed, while active-and-enabled
//   OnAppFocus     when the app gains / loses focus, while active-and-enabled
//
// A subclass that overrides a hook calls the base version first. Constructors
// run before the component is attached: use OnCreated for work that needs the
// object or the world.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

namespace detail {
class RoutineRunner;
class WorldAccess;
}  // namespace detail

class Component : public Object {
    ENGINE_CLASS(Component, Object)
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    // The object's name and tag.
    const std::string& Name() const;
    const std::string& Tag() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }

    // Look-ups relative to this component's object (see GameObject).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component and runs its first step now.
    // On an object that is inactive in the hierarchy nothing runs: an error is
    // logged and an empty handle returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const { return routines_.size(); }

    // Destroys this component at the end of the frame.
    void Destroy() override;

protected:
    virtual void OnCreated() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnTeardown() {}
    virtual void OnAppPaused(bool paused) { (void)paused; }
    virtual void OnAppFocus(bool focused) { (void)focused; }

private:
    friend class GameObject;
    friend class World;
    friend class detail::RoutineRunner;
    friend class detail::WorldAccess;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool created_ = false;        // OnCreated has run
    bool started_ = false;        // OnFirstFrame has run
    bool startQueued_ = false;    // waiting for OnFirstFrame
    bool destroyRequested_ = false;
    bool tornDown_ = false;
    std::size_t worldIndex_ = 0;  // slot in the world's update list
    std::vector<detail::RoutineRunner*> routines_;
};

}  // namespace Engine

#include "engine/GameObject.h"
