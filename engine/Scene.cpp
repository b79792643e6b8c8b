#include "engine/Scene.h"

#include "engine/World.h"
#include "engine/detail/WorldImpl.h"

namespace Engine {

std::vector<GameObject*> Scene::RootObjects() const { return roots_; }

GameObject& Scene::CreateObject(std::string name) {
    // Creating in a scene outside its builder: make it the target for a moment.
    Scene* previous = world_->impl_->building;
    world_->impl_->building = this;
    GameObject& g = world_->CreateObject(std::move(name));
    world_->impl_->building = previous;
    return g;
}

}  // namespace Engine
