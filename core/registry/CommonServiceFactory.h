#pragma once
// The service registry: at most one instance per service type, found by type.
//
// The key is the type argument used at the call, not the instance's class: an
// object registered as IGameboardService is found only by
// GetService<IGameboardService>(), and one object may be registered under
// several types.
//
// Ownership:
//   * Register<T>(std::shared_ptr<T>) - the registry shares ownership of a
//     plain object; it lives at least until it is replaced or unregistered.
//   * Register<T>(T&) - the registry does not own the service. This is the
//     form for engine components, which their scene object owns: the component
//     registers itself when it wakes and calls Unregister<T>(*this) in its
//     OnTeardown. As a safety net, a component registered this way that is torn
//     down without unregistering is treated as absent (never handed out).
//     A non-engine object registered by reference must outlive its
//     registration.
//
// Threads: GetService, ServiceExists, Register and Unregister may be called
// from any thread. A present service is read lock-free (one acquire load); the
// slow path of GetService and every write take the type's own lock. A
// reference returned by GetService stays valid until that service is replaced
// or unregistered, so services used off the main thread must not be swapped
// while in use.
//
//   CommonServiceFactory::Register<IRandom>(std::make_shared<EngineRandomImpl>());
//   IRandom& random = CommonServiceFactory::GetService<IRandom>();

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/common/Exceptions.h"
#include "engine/Object.h"

namespace Duvevoze::Common {

class CommonServiceFactory {
public:
    // Stores `service` (owned) as the service for T, replacing any earlier one
    // without telling it. A null service is refused (ArgumentNullException);
    // clearing is done with Unregister.
    template <class T>
    static void Register(std::shared_ptr<T> service) {
        if (!service) throw ArgumentNullException("service");
        auto& slot = Slot<T>();
        std::shared_ptr<T> replaced;  // released after the lock, once no longer published
        std::lock_guard lock(slot.Lock);
        T* raw = service.get();
        slot.Class = &ConcreteClass(*raw);
        replaced = std::exchange(slot.Owner, std::move(service));
        Publish(slot, raw, nullptr);
    }

    // Stores `service` (not owned) as the service for T; see the file comment.
    template <class T>
    static void Register(T& service) {
        auto& slot = Slot<T>();
        std::shared_ptr<Engine::detail::Life> life;
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<const Engine::Object*>(&service)) life = object->LifeBlock();
        }
        std::shared_ptr<T> replaced;
        std::lock_guard lock(slot.Lock);
        replaced = std::move(slot.Owner);
        slot.Owner.reset();
        Engine::detail::Life* lifeFast = life.get();
        if (slot.Life != life) Retire(slot);
        slot.Life = std::move(life);
        slot.Class = &ConcreteClass(service);
        Publish(slot, &service, lifeFast);
    }

    // The stored service; when none is stored, creates one with T's
    // parameterless constructor under T's lock and keeps it. A constructor that
    // throws leaves nothing stored and the exception reaches the caller; a T
    // without a usable parameterless constructor throws InvalidOperationException.
    template <class T>
    static T& GetService() {
        auto& slot = Slot<T>();
        if (T* present = Present(slot)) return *present;
        return CreateMissing(slot);
    }

    // The concrete class of the service stored for T (which may be a class
    // derived from T), or null when none is: what a diagnostic names beside
    // the key. Never creates one.
    template <class T>
    static const std::type_info* ServiceClass() {
        auto& slot = Slot<T>();
        std::lock_guard lock(slot.Lock);
        return Present(slot) != nullptr ? slot.Class : nullptr;
    }

    // The stored service, or null when none is; never creates one. One look,
    // so a service unregistered by another thread is not created again.
    template <class T>
    static T* FindService() {
        return Present(Slot<T>());
    }

    // True when a service is stored for T; never creates one.
    template <class T>
    static bool ServiceExists() {
        return Present(Slot<T>()) != nullptr;
    }

    // Clears the service for T (an owned one is released).
    template <class T>
    static void Unregister() {
        auto& slot = Slot<T>();
        std::shared_ptr<T> released;
        std::lock_guard lock(slot.Lock);
        released = Clear(slot);
    }

    // Clears the service for T only when it is `service` - what a component's
    // teardown calls, so that it never removes a replacement registered since.
    template <class T>
    static void Unregister(const T& service) {
        auto& slot = Slot<T>();
        std::shared_ptr<T> released;
        std::lock_guard lock(slot.Lock);
        if (slot.Service.load(std::memory_order_relaxed) == &service) released = Clear(slot);
    }

    // Clears the service of every type, as at process start: what the test
    // runner does between tests. Owned services are released after their
    // type's lock, so a destructor may use the registry (and one that
    // registers again is cleared by a further pass).
    static void UnregisterAll() {
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<std::shared_ptr<void>> released;
            {
                const std::vector<ClearFn> clearers = [] {
                    auto& known = KnownSlots();
                    std::lock_guard lock(known.Lock);
                    return known.Clearers;
                }();
                for (ClearFn clear : clearers) {
                    if (auto owned = clear()) released.push_back(std::move(owned));
                }
            }
            if (released.empty()) return;
            // Newest type first: later services tend to use earlier ones.
            while (!released.empty()) released.pop_back();
        }
    }

private:
    // Clears one type's slot; returns its owned service for release.
    using ClearFn = std::shared_ptr<void> (*)();
    struct SlotList {
        std::mutex Lock;
        std::vector<ClearFn> Clearers;
    };
    static SlotList& KnownSlots() {
        static SlotList known;
        return known;
    }

    template <class T>
    struct ServiceContainer {
        // Made once per type, inside Slot<T>'s first call: joins the list
        // UnregisterAll walks.
        ServiceContainer() {
            auto& known = KnownSlots();
            std::lock_guard lock(known.Lock);
            known.Clearers.push_back(&ClearSlot<T>);
        }
        std::atomic<T*> Service{nullptr};
        // The engine object's life block when the service is a component
        // registered by reference; cleared life means "torn down".
        std::atomic<Engine::detail::Life*> LifeFast{nullptr};
        std::mutex Lock;
        std::shared_ptr<T> Owner;                   // under Lock
        const std::type_info* Class = nullptr;      // under Lock: the stored service's own class
        std::shared_ptr<Engine::detail::Life> Life;  // under Lock
        std::vector<std::shared_ptr<Engine::detail::Life>> RetiredLives;  // under Lock
    };

    // One class-wide container per service type, made on first use.
    template <class T>
    static ServiceContainer<T>& Slot() {
        static ServiceContainer<T> slot;
        return slot;
    }

    template <class T>
    static std::shared_ptr<void> ClearSlot() {
        auto& slot = Slot<T>();
        std::lock_guard lock(slot.Lock);
        return Clear(slot);
    }

    template <class T>
    static T* Present(ServiceContainer<T>& slot) {
        T* service = slot.Service.load(std::memory_order_acquire);
        if (service == nullptr) return nullptr;
        Engine::detail::Life* life = slot.LifeFast.load(std::memory_order_acquire);
        if (life != nullptr && life->object == nullptr) return nullptr;  // component torn down
        return service;
    }

    template <class T>
    static void Publish(ServiceContainer<T>& slot, T* service, Engine::detail::Life* life) {
        // Readers test Service first, then LifeFast: clear the old service
        // before the life block changes, publish the new one last.
        slot.Service.store(nullptr, std::memory_order_release);
        slot.LifeFast.store(life, std::memory_order_release);
        if (life == nullptr) Retire(slot);
        slot.Service.store(service, std::memory_order_release);
    }

    // Unpublishes the service; returns the owned one for the caller to
    // release outside the lock (its destructor may use the registry).
    template <class T>
    static std::shared_ptr<T> Clear(ServiceContainer<T>& slot) {
        slot.Service.store(nullptr, std::memory_order_release);
        slot.LifeFast.store(nullptr, std::memory_order_release);
        Retire(slot);
        slot.Class = nullptr;
        return std::move(slot.Owner);
    }

    // A reader on another thread may still be testing the old life block: it
    // is kept (a few bytes per component registration) instead of freed.
    template <class T>
    static void Retire(ServiceContainer<T>& slot) {
        if (slot.Life) slot.RetiredLives.push_back(std::move(slot.Life));
        slot.Life.reset();
    }

    template <class T>
    static const std::type_info& ConcreteClass(const T& service) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(service);
        else return typeid(T);
    }

    template <class T>
    static T& CreateMissing(ServiceContainer<T>& slot) {
        std::lock_guard lock(slot.Lock);
        if (T* present = Present(slot)) return *present;  // another caller made it meanwhile
        // Engine components are made only by their scene object, never here.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                      !std::is_base_of_v<Engine::Object, T>) {
            auto created = std::make_shared<T>();  // throws before anything is stored
            T* raw = created.get();
            slot.Owner = std::move(created);
            slot.Class = &typeid(T);
            Publish(slot, raw, nullptr);
            return *raw;
        } else {
            throw InvalidOperationException("No parameterless constructor defined for this service type.");
        }
    }
};

}  // namespace Duvevoze::Common
