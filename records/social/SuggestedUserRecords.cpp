/*
 * Stamps each new suggestion cache with the time of one replaceable source shared by the whole
 * process, so installing another source leaves the caches already made as they were.
 */
#include "records/social/SuggestedUserRecords.h"

#include "records/social/SuggestedUsersCacheClock.h"

namespace Zidavo::Client::LocalDtos {

SuggestedUsersCache::SuggestedUsersCache()
    : LastRefreshed(SuggestedUsersCacheClock::Now()),
      SuggestedUsers(RecordModel::MakeList<Ptr<Duvevoze::Zidavo::Common::SuggestedUser>>()) {}

}  // namespace Zidavo::Client::LocalDtos

namespace Zidavo::Client::LocalDtos {
namespace {

// The local static is built on first use, so a cache made during static initialisation still finds
// a constructed source.
SuggestedUsersCacheClock::Source& InstalledSource() {
    static SuggestedUsersCacheClock::Source source;
    return source;
}

}  // namespace

Duvevoze::Common::DateTime SuggestedUsersCacheClock::Now() {
    const auto& source = InstalledSource();
    return source ? source() : Duvevoze::Common::DateTime::UtcNow();
}

void SuggestedUsersCacheClock::SetSource(Source source) { InstalledSource() = std::move(source); }
bool SuggestedUsersCacheClock::HasSource() { return static_cast<bool>(InstalledSource()); }

}  // namespace Zidavo::Client::LocalDtos
