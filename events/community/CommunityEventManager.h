#pragma once
// CommunityEventManager: the client's owner of the current community events.
// It fetches the list ("community-events") and keeps a copy in
// "CommunityEvents-v2.dat", loads each event's art and the icon of its
// currency, announces "CommunityEvents" as each event's art is in place,
// opens an event's screen (on request or from the link
// "game://game/communityevents/open?eventKey=K") and keeps, per event, the
// progress the player last saw, in a file of the folder "Event" named by the
// key's hexadecimal digits.
//
//   auto& community = CommonServiceFactory::GetService<CommunityEventManager>();
//   for (const auto& event : community.CommunityEvents()) ...;
//   community.OpenCommunityEventDetails(event);   // refreshed first, then the screen
//
// A sign-out forgets the events, their contents and their files. A
// registered singleton, alive for the whole process. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "events/community/CommunityEventContent.h"
#include "progress/CommunityEventPorts.h"
#include "records/events/CommunityEventRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class IndeterminateOperation;

using CommunityEventPtr = std::shared_ptr<Duvevoze::Common::CommunityEventModel>;

class CommunityEventManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(CommunityEventManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    // The progress the player last saw of each event, by event key.
    class State {
    public:
        std::map<std::string, int32_t> lastSeenPersonalProgress;
        std::map<std::string, int32_t> lastSeenCommunityProgress;
        int32_t GetLastSeenPersonalProgress(const std::string& eventKey) const;
        int32_t GetLastSeenCommunityProgress(const std::string& eventKey) const;
        void SetLastSeenPersonalProgress(const std::string& eventKey, int32_t value) { lastSeenPersonalProgress[eventKey] = value; }
        void SetLastSeenCommunityProgress(const std::string& eventKey, int32_t value) { lastSeenCommunityProgress[eventKey] = value; }
        // "{Community:[key:value]...Personal:[key:value]...}".
        std::string ToString() const;
        // The file form: a JSON object of the two maps.
        std::vector<uint8_t> Encode() const;
        static std::shared_ptr<State> Decode(const std::vector<uint8_t>& bytes);
    };

    static constexpr std::string_view CachedEventsFilename = Duvevoze::Common::CommunityEventsListModel::StorageFileName;
    static constexpr const char* StateFolder = "Event";
    static constexpr const char* CommunityEventView = IProgressCommunityEvents::EventView;

    static void Describe(Engine::ClassBuilder<CommunityEventManager>& c);
    static void SetRequestQueue(RequestQueue queue);
    static void QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
    static void SetReadyToPlayTest(std::function<bool()> test);
    static std::string CacheFilePath();
    // The state file of an event: "Event/<the key's bytes in hex>.dat" under
    // the data folder; none for an empty key or one over 100 bytes, or when
    // the path would leave "Event".
    static std::optional<std::string> StateFilePath(const std::string& eventKey);

    // --- Held data ---------------------------------------------------------
    std::vector<CommunityEventPtr> CommunityEvents() const;
    bool HasCommunityEvents() const { return !_events.empty(); }
    CommunityEventPtr GetEvent(const std::string& key) const;
    const CommunityEventContent* GetEventContent(const std::string& key) const;
    const CommunityEventPtr& CurrentEvent() const { return _currentEvent; }
    // Setting an event loads (or starts) its last-seen state.
    void SetCurrentEvent(CommunityEventPtr event);
    bool CommunityEventsReady() const { return _communityEventsReady; }
    // Whether every art and icon load of the list handled last has finished.
    bool LoadsFinished() const {
        return _communityEventsImagesCurrentLoaded >= _communityEventsImagesWaitFor &&
               _communityEventsDiceCurrentLoaded >= _communityEventsDiceWaitFor;
    }
    const std::shared_ptr<State>& StateCache() const { return _state; }

    // --- Requests --------------------------------------------------------------
    // `onDone` (may be absent) runs once the reply is handled, whatever it was.
    void UpdateCommunityEvents(std::function<void()> onDone = nullptr);
    void HandleGetCommunityEventsResponse(const Duvevoze::Common::CommunityEventsListModel& data);
    void OpenCommunityEventDetails(CommunityEventPtr event);

    // --- Last seen ---------------------------------------------------------------
    int32_t GetLastSeenPersonalProgress(const std::string& eventKey) const;
    int32_t GetLastSeenCommunityProgress(const std::string& eventKey) const;
    void SetLastSeenCommunityProgress(const std::string& eventKey, int32_t value);
    void SetLastSeenPersonalProgress(const std::string& eventKey, int32_t value);
    void SetStateCache(std::shared_ptr<State> state);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine WaitForReadiness(uint64_t generation);
    Engine::Routine OpenWhenReady(std::string key, CommunityEventPtr passed, std::shared_ptr<IndeterminateOperation> busy);
    void ImagesLoaded(const CommunityEventPtr& event, uint64_t generation, std::optional<std::vector<std::shared_ptr<Engine::UI::Sprite>>> sprites);
    void LoadState(const std::string& eventKey);
    void SaveState(const std::string& eventKey);
    void SignedOut();
    void HandleLink(const std::string& host, const std::string& path, const std::map<std::string, std::string>& query);

    std::shared_ptr<State> _state;
    std::string _stateKey;
    std::vector<std::pair<std::string, CommunityEventPtr>> _events;
    std::map<std::string, CommunityEventContent> _content;
    CommunityEventPtr _currentEvent;
    int _communityEventsImagesWaitFor = 0;
    int _communityEventsDiceWaitFor = 0;
    int _communityEventsImagesCurrentLoaded = 0;
    int _communityEventsDiceCurrentLoaded = 0;
    bool _communityEventsReady = false;
    // Raised by each list handled and each sign-out: loads of an earlier list count for nothing.
    uint64_t _generation = 0;
    uint64_t _session = 0;
    // Set by a failed list request while a screen waits for the list.
    bool _refreshFailed = false;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    // The stats pages' port, registered while the manager lives.
    std::shared_ptr<IProgressCommunityEvents> _statsPort;
};

void RegisterCommunityEventTypes();

}  // namespace Zidavo::Client
