#pragma once
// StatsLeaderboardViewModel: the XP ranking in two tabs. The global tab shows
// one window of the ranking at a time (the top five, then pages of twenty
// walked forward and back: ranks 1-5, 6-25, 26-45, ...) and, while the player
// is not inside that window, a nearby section around the player's own rank,
// which pages on by itself. The buddies tab ranks the player's social-network
// friends. Rows left empty are placeholders, so that each list looks full
// (seven rows without scrolling).
//
// It loads nothing until the stats XP page has set the stats manager's
// HasOpenedLeaderboardsMenu; each enable after that starts again from the
// top five with the global tab selected. Lists show the server's order and
// ranks as they arrive.
//
// Registered as StatsLeaderboardViewModel and in Views once loaded (OnLoaded).
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/model/Record.h"
#include "services/net/Envelope.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/holders/EmptyLeaderboardCell.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Zidavo::Client {

class StatsManager;

class StatsLeaderboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsLeaderboardViewModel, KivoGUI::ViewModel)
public:
    using Entry = RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoEntry>;
    using Entries = std::vector<Entry>;
    using Placeholders = std::vector<std::shared_ptr<EmptyLeaderboardCell>>;
    using LoadBehavior = Duvevoze::Common::LeaderboardLoadBehavior;
    using ErrorPtr = Duvevoze::Client::Services::ErrorPtr;
    using PageReply = std::function<void(const ErrorPtr&, RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>)>;
    using BuddiesReply =
        std::function<void(const ErrorPtr&, RecordModel::Ptr<Duvevoze::Common::BuddiesLeaderboardUserInfoResponse>)>;

    static constexpr int32_t AmountToLoad = 20;
    static constexpr int32_t EmptyCellMaxCount = 7;
    static constexpr int32_t TopCount = 5;
    // The tab texts, 8-bit RGBA: the selected tab (46, 101, 138, 255), the other (240, 231, 231, 255).
    static constexpr Engine::Color ActiveListTextColor{46 / 255.0f, 101 / 255.0f, 138 / 255.0f, 1.0f};
    static constexpr Engine::Color InactiveListTextColor{240 / 255.0f, 231 / 255.0f, 231 / 255.0f, 1.0f};

    static void Describe(Engine::ClassBuilder<StatsLeaderboardViewModel>& c);

    // Registers the screen (service and Views); the scene calls it once built.
    void OnLoaded();

    // --- what the lists show ---
    std::string HeaderTitle() const;
    const Entries& GlobalEntries() const { return _globalEntries; }
    const Entries& NearbyEntries() const { return _nearbyEntries; }
    const Entries& BuddiesEntries() const { return _buddiesEntries; }
    const Placeholders& EmptyGlobalCells() const { return _emptyGlobalCells; }
    const Placeholders& EmptyBuddyCells() const { return _emptyBuddyCells; }
    bool HasMoreGlobal() const { return _hasMoreGlobal; }
    bool HasMoreNearby() const { return _hasMoreNearby && _showNearbyUsers; }
    bool CanLoadPreviousGlobal() const { return _globalTailIndex > 6; }
    bool IsGlobalList() const { return _isGlobalList; }
    bool ShowNearbyUsers() const { return _showNearbyUsers; }
    Engine::Color GlobalListTextColor() const { return _isGlobalList ? ActiveListTextColor : InactiveListTextColor; }
    Engine::Color BuddyListTextColor() const { return _isGlobalList ? InactiveListTextColor : ActiveListTextColor; }
    const Entry& DeviceUser() const { return _deviceUser; }
    int32_t GlobalTailIndex() const { return _globalTailIndex; }
    int32_t NearbyTailIndex() const { return _nearbyTailIndex; }
    // A global page or a buddies reload is out.
    bool IsLoading() const { return _isLoading; }
    // A nearby page is out.
    bool IsLoadingNearby() const { return _isLoadingNearby; }
    // Replies of the first load (top, nearby, buddies) still out.
    int FirstLoadsOut() const { return _firstLoadsOut; }

    // --- commands ---
    void ToggleGlobalList();
    void ToggleBuddyList();
    void LoadMoreGlobal();
    void LoadPreviousGlobal();
    void LoadMoreNearby();
    // The buddies tab again (the social network has connected).
    void ReloadBuddies();

    // The global list's scroll view (the scene's; may stay unset).
    Engine::Ref<Engine::UI::ScrollRect> _globalScrollRect;

    // --- the replies (public for the tests' scripted answers) ---
    void OnTopReply(const ErrorPtr& error, const RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>& data);
    void OnNearbyReply(const ErrorPtr& error,
                       const RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>& data);
    void OnBuddiesReply(const ErrorPtr& error,
                        const RecordModel::Ptr<Duvevoze::Common::BuddiesLeaderboardUserInfoResponse>& data);

protected:
    void OnActivated() override;
    void OnTeardown() override;

    // The road to the server; each answers once (an error when the request
    // cannot be built). Tests script them.
    virtual void RequestGlobal(LoadBehavior behavior, int64_t start, int32_t pageSize, PageReply reply);
    virtual void RequestNearby(LoadBehavior behavior, int32_t aroundUser, int32_t pageSize, PageReply reply);
    virtual void RequestBuddies(LoadBehavior behavior, BuddiesReply reply);
    virtual bool IsSocialConnected() const;
    virtual int32_t DeviceUserId() const;
    virtual StatsManager* Stats() const;
    // The stats manager's HasOpenedLeaderboardsMenu.
    virtual bool HasOpenedLeaderboardsMenu() const;

private:
    void Reset();
    void CalcEmptyCells();
    void LoadEntries();
    void FindDeviceUser(const Entries& entries);
    void OnGlobalPage(int64_t start, bool forward, const ErrorPtr& error,
                      const RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoResponse>& data);

    Entries _globalEntries;
    Entries _nearbyEntries;
    Entries _buddiesEntries;
    Placeholders _emptyGlobalCells;
    Placeholders _emptyBuddyCells;
    Entry _deviceUser;
    bool _isGlobalList = true;
    bool _showNearbyUsers = true;
    bool _hasMoreGlobal = false;
    bool _hasMoreNearby = false;
    int32_t _globalTailIndex = 0;
    int32_t _nearbyTailIndex = 0;
    bool _isLoading = false;
    bool _isLoadingNearby = false;
    int _firstLoadsOut = 0;
    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onFacebookConnected;
};

}  // namespace Zidavo::Client

namespace Zidavo::Client {

// The stats XP page's leaderboard button: marks the leaderboards as opened
// and shows the XP leaderboard afresh (off the root view stack and on again,
// so that it loads); false before its scene has loaded.
bool OpenXpLeaderboard();

}  // namespace Zidavo::Client
