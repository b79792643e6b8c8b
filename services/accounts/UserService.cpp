#include "services/accounts/UserService.h"

// NetworkService.h (with the serializer interface) before any record header:
// see services/net/NetworkRequestFactory.h.
#include "services/net/NetworkService.h"
// (keep the line above first)
#include "core/events/DomainEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/storage/DiskBasedCache.h"

namespace Duvevoze::Client::Services {

void UserService::Initialize(UserPtr initialUser, std::function<void()> onReady) {
    const int generation = ++*_generation;
    if (initialUser) {
        SetUser(std::move(initialUser));
        if (onReady) onReady();
        return;
    }
    std::weak_ptr<int> alive = _generation;
    DiskBasedCache::GetAsync<Common::DeviceUserDto>(
        CacheKey::UserKey(), [this, alive, generation, onReady = std::move(onReady)](UserPtr cached) {
            // The service is gone, or a user was set or signed out meanwhile:
            // the cached record is stale.
            auto current = alive.lock();
            if (!current || *current != generation) return;
            _user = std::move(cached);
            ApplySessionHeader();
            if (onReady) onReady();
        });
}

void UserService::SetUser(UserPtr user) {
    ++*_generation;
    _user = std::move(user);
    if (_user) DiskBasedCache::Set(CacheKey::UserKey(), _user);
    ApplySessionHeader();
}

void UserService::Logout() {
    ++*_generation;
    _startedLogin = false;
    _user.reset();
    DiskBasedCache::Flush();
    NetworkService::BuildDefaultQueryParameters(std::nullopt);
    DomainEvents::Raise(UserLoggedOutEvent{});
}

void UserService::ApplySessionHeader() {
    NetworkService::BuildDefaultQueryParameters(_user ? _user->SecretKey : std::nullopt);
}

}  // namespace Duvevoze::Client::Services
