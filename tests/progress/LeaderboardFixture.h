/*
 * Replaces the leaderboard's outgoing requests with a log and two queues of pending replies, so a
 * test decides when, and in which order, answers arrive. Each request override writes its
 * arguments to asked and stores the reply callback; the view model hears nothing until the test
 * calls that callback. Entry and Page build the rows to answer with, and Me marks the device
 * player's row among them.
 */
#pragma once
// A scripted XP leaderboard for the tests: requests are recorded and answered
// by the test; the device player is user 7; entries and pages by rank.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "progress/stats/StatsLeaderboardViewModel.h"

namespace Zidavo::Client::Testing {

using Duvevoze::Common::BuddiesLeaderboardUserInfoResponse;
using Duvevoze::Common::LeaderboardUserInfoEntry;
using Duvevoze::Common::LeaderboardUserInfoResponse;
using Duvevoze::Common::UserInfo;
using LoadBehavior = StatsLeaderboardViewModel::LoadBehavior;

inline constexpr int32_t Me = 7;

struct Asked {
    std::string Kind;  // "global", "nearby", "buddies"
    LoadBehavior Behavior;
    int64_t Start;     // or the user around whom
    int32_t PageSize;
};

class ScriptedLeaderboard : public StatsLeaderboardViewModel {
    ENGINE_CLASS(ScriptedLeaderboard, StatsLeaderboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScriptedLeaderboard>&) {}
    std::vector<Asked> asked;
    // Global and nearby replies share this queue in the order they were asked for. Buddies replies
    // go to their own queue, so after a buddies request an index into asked no longer matches an
    // index here.
    std::deque<PageReply> pages;
    std::deque<BuddiesReply> buddyReplies;
    bool opened = true;
    bool connected = false;

protected:
    void RequestGlobal(LoadBehavior behavior, int64_t start, int32_t pageSize, PageReply reply) override {
        asked.push_back({"global", behavior, start, pageSize});
        pages.push_back(std::move(reply));
    }
    void RequestNearby(LoadBehavior behavior, int32_t aroundUser, int32_t pageSize, PageReply reply) override {
        asked.push_back({"nearby", behavior, aroundUser, pageSize});
        pages.push_back(std::move(reply));
    }
    void RequestBuddies(LoadBehavior behavior, BuddiesReply reply) override {
        // A buddies request has neither a start nor a page size, so both are logged as 0.
        asked.push_back({"buddies", behavior, 0, 0});
        buddyReplies.push_back(std::move(reply));
    }
    bool IsSocialConnected() const override { return connected; }
    int32_t DeviceUserId() const override { return Me; }
    bool HasOpenedLeaderboardsMenu() const override { return opened; }
};

// A userId of 0 means one derived from the rank: Entry(3) is user 1003 with score 4997 and the
// name "P3". Scores fall as ranks rise, so rows in rank order are also in score order.
inline RecordModel::Ptr<LeaderboardUserInfoEntry> Entry(int64_t rank, int32_t userId = 0) {
    auto entry = std::make_shared<LeaderboardUserInfoEntry>();
    entry->Rank = rank;
    entry->UserId = userId ? userId : static_cast<int32_t>(1000 + rank);
    entry->Score = 5000 - rank;
    entry->Player = std::make_shared<UserInfo>();
    entry->Player->UserId = entry->UserId;
    entry->Player->Name = "P" + std::to_string(rank);
    return entry;
}

// Ranks from..to, the player at `mine` when it falls inside.
inline RecordModel::Ptr<LeaderboardUserInfoResponse> Page(int64_t from, int64_t to, int64_t mine = 0) {
    // Both ends are included: Page(1, 3, 2) holds users 1001, 7 and 1003. With from above to, the
    // list is empty but not null. The default mine of 0 matches no row when ranks start at 1.
    auto page = std::make_shared<LeaderboardUserInfoResponse>();
    page->Leaderboard = RecordModel::MakeList<RecordModel::Ptr<LeaderboardUserInfoEntry>>();
    for (int64_t rank = from; rank <= to; ++rank) page->Leaderboard->push_back(Entry(rank, rank == mine ? Me : 0));
    return page;
}

}  // namespace Zidavo::Client::Testing
