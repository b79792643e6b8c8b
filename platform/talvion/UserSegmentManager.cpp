/*
 * Each request makes a round trip: UpdateSegmentJson creates a temporary object with a loader, and
 * the loader's callback, UpdateJson, stores the answer, announces it and destroys that object. The
 * loader reference doubles as the in-flight mark.
 */
#include "platform/talvion/UserSegmentManager.h"

#include "engine/World.h"
#include "platform/talvion/TPRemoteJsonLoader.h"
#include "services/net/UriEscaping.h"

namespace Talvion {

using Duvevoze::Common::TimeSpan;

bool UserSegmentManager::ShouldRefresh() const {
    auto& prefs = _world.GetPrefs();
    if (!prefs.HasKey(LAST_SEGMENT_CHECK)) return true;
    auto last = PlatformClock::Parse(prefs.GetString(LAST_SEGMENT_CHECK));
    if (!last) return true;
    // After a check at 10:00, a refresh is still refused at exactly 11:00 and allowed just after.
    return last->Ticks() < PlatformClock::Now().Ticks() - TimeSpan::FromHours(1).Ticks();
}

std::string UserSegmentManager::SegmentJson() const { return _world.GetPrefs().GetString(LAST_SEGMENT_DATA); }

bool UserSegmentManager::RequestInFlight() const { return static_cast<bool>(_remoteJsonLoader); }

void UserSegmentManager::UpdateSegmentJson(const std::string& userId, const std::string& apiKey) {
    // One request at a time (only one loader is remembered to destroy), and
    // the id and key escaped so that neither can change the address.
    // [dc:segment-request-escaped-single]
    if (userId.empty() || RequestInFlight() || !ShouldRefresh()) return;
    using Duvevoze::Client::Services::EscapePathSegment;
    const std::string url = UrlRoot + "/" + EscapePathSegment(userId) + "/" + EscapePathSegment(apiKey);
    Engine::GameObject& object = _world.CreateObject("TPRemoteJsonLoader");
    auto& loader = object.AddComponent<TPRemoteJsonLoader>();
    // Remembered before loading starts, so UpdateJson can find the loader however soon the answer
    // comes.
    _remoteJsonLoader = &loader;
    // The callback holds a plain this, so the manager must outlive the request.
    loader.LoadRemoteJson(url, [this](bool ok, const std::string& json) { UpdateJson(ok, json); });
}

void UserSegmentManager::UpdateJson(bool isValid, const std::string& jsonData) {
    auto& prefs = _world.GetPrefs();
    // An empty answer, like "[]", keeps the last one. [dc:segment-request-escaped-single]
    if (isValid && !jsonData.empty() && jsonData != "[]") prefs.SetString(LAST_SEGMENT_DATA, jsonData);
    // Stamped after failures too, so a failed request also waits out the hour.
    prefs.SetString(LAST_SEGMENT_CHECK, PlatformClock::Format(PlatformClock::Now()));
    // Raised while the request still counts as in flight; a handler calling UpdateSegmentJson here
    // starts nothing.
    OnSegmentJsonUpdated.Raise(SegmentJson());
    if (TPRemoteJsonLoader* loader = _remoteJsonLoader.Get()) loader->GetGameObject().Destroy();
    _remoteJsonLoader = nullptr;
}

}  // namespace Talvion
