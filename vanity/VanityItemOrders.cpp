/*
 * Ranks vanity dice and frames for sorting, thins frame lists by family name and level, and
 * supplies the server time and the request queue. FeaturedDice, the frame orders and both pruning
 * passes reach frame metadata through one helper that gives null for a null item as well as for an
 * item without metadata, so both cases rank alike there. The replaceable clock is the one piece of
 * state kept here.
 */
#include "vanity/VanityItemOrders.h"

#include <algorithm>

#include "services/net/NetworkService.h"
#include "services/net/RequestRoad.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Common::DateTime;

Duvevoze::Client::Services::RequestRoad& VanityRoad();

namespace {

std::function<DateTime()>& ClockPort() {
    static std::function<DateTime()> clock;
    return clock;
}

// The pointer is borrowed from the item and holds only while the item lives and keeps its
// metadata.
const VanityFramesMetadata* Meta(const VanityItemOrders::ItemPtr& item) {
    return item ? item->VanityFramesMetadata.get() : nullptr;
}

}  // namespace

bool VanityItemOrders::FeaturedDice(const ItemPtr& a, const ItemPtr& b) {
    const bool aMeta = Meta(a) != nullptr, bMeta = Meta(b) != nullptr;
    if (aMeta != bMeta) return aMeta;
    if (!aMeta) return false;
    const bool aRank = a->FeaturePriority.has_value(), bRank = b->FeaturePriority.has_value();
    if (aRank != bRank) return aRank;
    // Two items without a priority compare equal here; the optionals are read only when both have
    // a value.
    return aRank && *a->FeaturePriority < *b->FeaturePriority;
}

bool VanityItemOrders::LockedDice(std::optional<int32_t> a, std::optional<int32_t> b) {
    if (a.has_value() != b.has_value()) return !a.has_value();
    return a && *a < *b;
}

bool VanityItemOrders::UnlockedDice(const ItemPtr& a, const ItemPtr& b) {
    // Null items go to the front, and two nulls are equal, so the lines below can dereference
    // both.
    if (!a || !b) return !a && b;
    const bool aClassic = a->CommodityKey() == VanityItemManager::ClassicVanityDiceCommodityKey;
    const bool bClassic = b->CommodityKey() == VanityItemManager::ClassicVanityDiceCommodityKey;
    if (aClassic != bClassic) return aClassic;
    // [dc:vanity-dice-order] A dated die before an undated one, so that the order stays strict and weak.
    if (a->UnlockDate.has_value() != b->UnlockDate.has_value()) return a->UnlockDate.has_value();
    return a->UnlockDate && *a->UnlockDate < *b->UnlockDate;
}

bool VanityItemOrders::LockedFrames(const ItemPtr& a, const ItemPtr& b) {
    const auto *am = Meta(a), *bm = Meta(b);
    if ((am != nullptr) != (bm != nullptr)) return am == nullptr;
    return am && am->FrameLevel < bm->FrameLevel;
}

bool VanityItemOrders::UnlockedFrames(const ItemPtr& a, const ItemPtr& b) {
    const auto *am = Meta(a), *bm = Meta(b);
    if ((am != nullptr) != (bm != nullptr)) return am == nullptr;
    return am && am->FrameLevel > bm->FrameLevel;
}

// Each unlocked entry filters the locked list in turn, so the unlocked list should hold one level
// per family. Owning level 2 leaves only level 3 of that family; listing 2 and 3 together would
// ask for both 3 and 4 and leave neither.
void VanityItemOrders::PruneLockedFrames(ItemList& locked, const ItemList& unlocked) {
    for (const auto& owned : unlocked) {
        const auto* ownedMeta = Meta(owned);
        if (!ownedMeta) continue;
        std::erase_if(locked, [&](const ItemPtr& item) {
            const auto* meta = Meta(item);
            return meta && meta->FrameName == ownedMeta->FrameName && meta->FrameLevel != ownedMeta->FrameLevel + 1;
        });
    }
}

void VanityItemOrders::RemoveFramesWithTheSameFrameName(ItemList& list, int levelCheck) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto* first = Meta(list[i]);
        if (!first) continue;
        for (std::size_t j = i + 1; j < list.size();) {
            const auto* later = Meta(list[j]);
            // The sign describes the earlier frame against the later one: levels 1 then 3 give -1,
            // so a levelCheck of -1 erases the 3.
            const int comparison = !later ? 2 : (first->FrameLevel < later->FrameLevel ? -1 : first->FrameLevel > later->FrameLevel ? 1 : 0);
            // Erasing moves the next item into place j, so j advances only when nothing was
            // erased. Since j is above i, the item behind `first` stays put.
            if (later && later->FrameName == first->FrameName && comparison == levelCheck) list.erase(list.begin() + j);
            else ++j;
        }
    }
}

DateTime VanityItemOrders::ServerNow() {
    if (ClockPort()) return ClockPort()();
    const auto now = Duvevoze::Client::Services::NetworkService::ApproximateServerTime();
    return DateTime::FromUnixMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

// An empty function brings the server time back, because ServerNow tests the port before calling
// it.
void VanityItemOrders::SetClock(std::function<DateTime()> clock) { ClockPort() = std::move(clock); }

void VanityItemOrders::Queue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    VanityRoad().Send(std::move(request));
}

}  // namespace Zidavo::Client
