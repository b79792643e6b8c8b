/*
 * Forwards identity and world lookups to the owning game object, and ties enabling, routines and
 * destruction to the world's internals. The lookups dereference the owner directly, so they need
 * an attached component.
 */
#include "engine/Component.h"

#include "engine/World.h"
#include "engine/detail/RoutineRunner.h"
#include "engine/detail/WorldImpl.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }
const std::string& Component::Name() const { return owner_->Name(); }
const std::string& Component::Tag() const { return owner_->Tag(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, or after teardown, only the flag changes.
    if (owner_ && !tornDown_) detail::WorldAccess::UpdateActivation(owner_->GetWorld(), *this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World& world = GetWorld();
    if (tornDown_ || !owner_->ActiveInHierarchy()) {
        world.GetConsole().LogError("Routine couldn't be started because the game object '" + owner_->Name() +
                                        "' is inactive!",
                                    this);
        return {};
    }
    auto runner = detail::WorldAccess::Impl(world).routines.Add(world, *this, std::move(routine));
    routines_.push_back(runner.get());
    RoutineHandle handle{runner};
    // Runs inside this call, so the runner is already in routines_ and the routine may have
    // finished before the caller gets the handle.
    runner->Resume();  // the first step runs now
    return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto runner = handle.Runner().lock();
    // An expired handle locks to null and another component's routine fails the owner test; both
    // are ignored.
    if (runner && runner->Owner() == this) runner->Stop();
}

void Component::StopAllRoutines() { detail::WorldAccess::StopRoutinesOf(*this); }

void Component::Destroy() {
    if (destroyRequested_ || tornDown_ || !owner_) return;
    // Set before queueing so that repeated calls add one entry only.
    destroyRequested_ = true;
    detail::WorldAccess::Impl(GetWorld()).destroyQueue.emplace_back(this);
}

}  // namespace Engine
