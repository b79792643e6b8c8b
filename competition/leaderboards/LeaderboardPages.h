#pragma once
// LeaderboardPages: what the competition leaderboards (a tournament's, a
// fast-play room's, the ranked one) keep alike about their lists: the
// top rows from place 1 down, the block around the player below them while
// the player is not among the loaded top rows, the player's own row once
// seen, the placeholders that fill a short first view up to six rows, paging
// by `AmountToLoad`, one further page at a time, and the play rule of a row.
//
//   LeaderboardPages<Entry> pages;
//   const auto opening = pages.Open();            // older replies are dropped
//   queue(top page of 5, [&, opening](rows) { if (pages.IsCurrent(opening)) pages.ApplyTop(rows, me); });
//   if (pages.BeginLoad()) queue(page at pages.TopTail() + 1, ... pages.ApplyMoreTop(rows, me) ...);
//
// Every opening drops the replies of the openings before it, so another
// room's or tournament's late page never merges into the lists.
// [dc:leaderboard-replies-of-one-opening]
//
// Rows are shared records with `UserId`, `Rank` and `Score`. A reply without
// a list reads as a failure. Main thread.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Zidavo::Client {

struct LeaderboardRules {
    static constexpr int32_t AmountToLoad = 10;
    static constexpr int32_t EmptyCellMaxCount = 6;
    static constexpr int32_t FirstPageSize = 5;
    // Rows at this place or beyond show the place in the name column.
    static constexpr int64_t WideRankFrom = 100;
    // How far from the player's place a row may be challenged.
    static constexpr int64_t PlayableDistance = 5;

    // A row the player may ask for a game: not the player's own, within
    // `PlayableDistance` places of the player's place (both bounds included).
    static bool IsPlayable(int32_t rowUser, int64_t rowRank, int32_t deviceUser, int64_t deviceRank) {
        if (rowUser == deviceUser) return false;
        const int64_t distance = rowRank > deviceRank ? rowRank - deviceRank : deviceRank - rowRank;
        return rowRank >= 1 && distance <= PlayableDistance;
    }
    // A 64-bit place as the 32-bit tail index keeps it (clamped, never wrapped).
    static int32_t Tail(int64_t rank) {
        return static_cast<int32_t>(std::clamp<int64_t>(rank, 0, std::numeric_limits<int32_t>::max()));
    }
};

template <class Row>
class LeaderboardPages {
public:
    using Entry = std::shared_ptr<Row>;
    using Entries = std::vector<Entry>;

    // A new opening: both lists emptied, the nearby block shown again, no
    // more pages, no page under way. Returns its token for the replies.
    uint64_t Open() {
        ++_opening;
        _top.clear();
        _nearby.clear();
        _deviceUser = nullptr;
        _showNearby = true;
        _hasMoreTop = false;
        _hasMoreNearby = false;
        _viewNearbyActive = false;
        _topTail = 0;
        _nearbyTail = 0;
        _isLoading = false;
        _emptyCells = 0;
        return _opening;
    }
    bool IsCurrent(uint64_t opening) const { return opening == _opening; }
    uint64_t Opening() const { return _opening; }

    // The first top page (none: the request failed or had no list).
    void ApplyTop(const std::optional<Entries>& rows, int32_t deviceUser) {
        if (!rows) return CountEmptyCells();
        _top = Unique(*rows, {});
        for (const Entry& row : _top)
            if (row->UserId == deviceUser) {
                _deviceUser = row;
                _viewNearbyActive = false;
                _showNearby = false;
            }
        _hasMoreTop = true;
        _topTail = Add(_topTail, static_cast<int64_t>(rows->size()));
        CountEmptyCells();
    }

    // The first block around the player.
    void ApplyNearby(const std::optional<Entries>& rows, int32_t deviceUser) {
        if (!rows) return CountEmptyCells();
        _nearby = Unique(*rows, {});
        for (const Entry& row : _nearby)
            if (row->UserId == deviceUser && _showNearby) {  // a top page holding the player wins
                _deviceUser = row;
                _viewNearbyActive = true;
            }
        _hasMoreNearby = true;
        if (!rows->empty() && rows->back()) _nearbyTail = Add(_nearbyTail, rows->back()->Rank);
        CountEmptyCells();
    }

    // A further page may be asked for: false while one is under way.
    bool BeginLoad() {
        if (_isLoading) return false;
        _isLoading = true;
        return true;
    }
    bool IsLoading() const { return _isLoading; }
    // A further page that brought nothing usable: another may be asked for,
    // the lists and their "more" stay as they were.
    void EndLoad() { _isLoading = false; }

    // A further page of the top list (none: it failed, the list ends), asked
    // for `pageSize` rows: fewer end the list.
    void ApplyMoreTop(const std::optional<Entries>& rows, int32_t deviceUser,
                      int32_t pageSize = LeaderboardRules::AmountToLoad) {
        _isLoading = false;
        if (!rows) {
            _hasMoreTop = false;
            return;
        }
        _topTail = Add(_topTail, static_cast<int64_t>(rows->size()));
        if (static_cast<int32_t>(rows->size()) < pageSize) {
            _hasMoreTop = false;
            ++_emptyCells;
        }
        const Entries page = Unique(*rows, _top);
        for (const Entry& row : page)
            if (row->UserId == deviceUser) {
                _deviceUser = row;
                _showNearby = false;
                _nearby.clear();
            }
        _top.insert(_top.end(), page.begin(), page.end());
    }

    // A further page below the block around the player (a failure changes nothing).
    void ApplyMoreNearby(const std::optional<Entries>& rows, int32_t deviceUser) {
        _isLoading = false;
        if (!rows) return;
        _nearbyTail = Add(_nearbyTail, static_cast<int64_t>(rows->size()));
        if (static_cast<int32_t>(rows->size()) < LeaderboardRules::AmountToLoad) {
            _hasMoreNearby = false;
            ++_emptyCells;
        }
        const Entries page = Unique(*rows, _nearby);
        for (const Entry& row : page)
            if (row->UserId == deviceUser) _deviceUser = row;
        _nearby.insert(_nearby.end(), page.begin(), page.end());
    }

    const Entries& Top() const { return _top; }
    // Empty while the nearby block is not shown.
    const Entries& Nearby() const { return _showNearby ? _nearby : _none; }
    const Entry& DeviceUser() const { return _deviceUser; }
    bool ShowNearbyUsers() const { return _showNearby; }
    bool HasMoreEntries() const { return _hasMoreTop; }
    bool HasMoreNearby() const { return _hasMoreNearby && _showNearby; }
    bool ViewNearbyActive() const { return _viewNearbyActive; }
    int32_t TopTail() const { return _topTail; }
    int32_t NearbyTail() const { return _nearbyTail; }
    int32_t EmptyCells() const { return _emptyCells; }

    // The place a row stands at in both lists (top first), none when not shown.
    Entry Find(int64_t rank) const {
        for (const Entries* list : {&_top, &Nearby()})
            for (const Entry& row : *list)
                if (row->Rank == rank) return row;
        return nullptr;
    }

private:
    // Six rows, less the top rows, the load row while more can come, and the
    // shown nearby rows.
    void CountEmptyCells() {
        int32_t count = LeaderboardRules::EmptyCellMaxCount - static_cast<int32_t>(_top.size());
        if (_hasMoreTop) --count;
        if (_showNearby) count -= static_cast<int32_t>(_nearby.size());
        _emptyCells = std::max(0, count);
    }
    static int32_t Add(int32_t tail, int64_t by) { return LeaderboardRules::Tail(int64_t{tail} + by); }
    // The page's rows, without empty rows and without a user already listed
    // (in `held` or earlier in the page): a server repeating a player shows
    // one row for them.
    static Entries Unique(const Entries& rows, const Entries& held) {
        Entries kept;
        for (const Entry& row : rows) {
            if (!row) continue;
            const auto same = [&](const Entry& other) { return other->UserId == row->UserId; };
            if (std::any_of(held.begin(), held.end(), same) || std::any_of(kept.begin(), kept.end(), same)) continue;
            kept.push_back(row);
        }
        return kept;
    }

    uint64_t _opening = 0;
    Entries _top;
    Entries _nearby;
    Entries _none;
    Entry _deviceUser;
    bool _showNearby = true;
    bool _hasMoreTop = false;
    bool _hasMoreNearby = false;
    bool _viewNearbyActive = false;
    bool _isLoading = false;
    int32_t _topTail = 0;
    int32_t _nearbyTail = 0;
    int32_t _emptyCells = 0;
};

}  // namespace Zidavo::Client
