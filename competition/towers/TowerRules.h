#pragma once
// The client's rules over the tower records the server sends: whether a tower
// is active and its next challenge playable now, the running cycle of its
// timed chests and what a streak earns in it, its height and the masters
// beaten, a reward list's text, the master played next; the tier and master
// entries of the tower screen with the tiers' equality rule; the help-loaded
// event; and the reader of a server property group.
//
//   if (TowerInfoModelExtensions::CanPlay(tower.get())) ...
//   const auto master = TowerInfoModelExtensions::GetCurrentMaster(*tower);   // null off the tower
//   const auto& skin = PropertyGroupApiModelExtensions::Deserialize(tower->Tower->Skin.get());
//
// Dates are compared with the approximate server time, read at each call.
// Main thread.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "core/text/JsonUtilities.h"
#include "engine/Math.h"
#include "records/competition/TowerRecords.h"

namespace Zidavo::Client::DiceMasters {

using TowerInfoPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
using RewardList = RecordModel::List<std::shared_ptr<Duvevoze::Common::RewardModel>>;

struct TowerInfoModelExtensions {
    using TowerInfoModel = Duvevoze::Zidavo::Common::TowerInfoModel;
    using TowerModel = Duvevoze::Zidavo::Common::TowerModel;

    static bool IsActive(const TowerInfoModel& tower);
    // False for an absent tower.
    static bool CanPlay(const TowerInfoModel* tower);
    static int32_t GetMinScore(const TowerInfoModel& tower);
    static int32_t GetMaxScore(const TowerInfoModel& tower);
    // The position, in the order of the schedules' end dates (undated last),
    // of the first schedule not yet over; -1 when all are over or there are
    // none; 0 without schedules.
    static int32_t GetRewardCycle(const TowerInfoModel& tower);
    static bool HasDynamicRewards(const TowerInfoModel& tower);
    static bool HasDynamicRewards(const TowerModel& tower);
    static int32_t GetHeight(const TowerInfoModel& tower);
    static int32_t GetDefeatedMastersCount(const TowerInfoModel& tower);
    // "1.5K <tag> + 2 <tag>"; `color` does not change the text.
    static std::string GetRewardString(const RewardList& rewards, std::optional<Engine::Color> color = std::nullopt,
                                       std::optional<int> size = std::nullopt);
    // The rewards of the streak's chest in the running cycle (clamped to the
    // first and last chests), or null.
    static RewardList GetRewardModelForStreak(const TowerInfoModel& tower, int32_t streak);
    // The rank of the streak's chest in the running cycle; 0 for no streak,
    // a streak beyond the chests or no running cycle.
    static int32_t GetStreakChestRank(const TowerInfoModel& tower, int32_t streakLength);
    // The master played next; null when the status's position lies outside the tower.
    static std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel> GetCurrentMaster(const TowerInfoModel& model);
    // The running cycle's schedule, or null.
    static std::shared_ptr<Duvevoze::Zidavo::Common::TimedChestRewardModel> RunningSchedule(const TowerInfoModel& tower);
};

// A tier entry of a tower screen.
class Tier {
public:
    Tier(std::shared_ptr<const Duvevoze::Zidavo::Common::TierModel> dto, int32_t index, TowerInfoPtr tower)
        : _dto(std::move(dto)), Index(index), Tower(std::move(tower)) {}
    virtual ~Tier() = default;
    const std::shared_ptr<const Duvevoze::Zidavo::Common::TierModel>& Dto() const { return _dto; }

private:
    std::shared_ptr<const Duvevoze::Zidavo::Common::TierModel> _dto;

public:
    int32_t Index = 0;
    TowerInfoPtr Tower;
};

// A master entry of a tier cell.
class MasterChallenge {
public:
    MasterChallenge(std::shared_ptr<const Duvevoze::Zidavo::Common::MasterChallengeModel> dto, int32_t indexInTier,
                    int32_t tierIndex, std::shared_ptr<const Duvevoze::Zidavo::Common::TierModel> tierModel, TowerInfoPtr tower)
        : _dto(std::move(dto)), IndexInTier(indexInTier), TierIndex(tierIndex), TierModel(std::move(tierModel)),
          Tower(std::move(tower)) {}
    const std::shared_ptr<const Duvevoze::Zidavo::Common::MasterChallengeModel>& Dto() const { return _dto; }

private:
    std::shared_ptr<const Duvevoze::Zidavo::Common::MasterChallengeModel> _dto;

public:
    int32_t IndexInTier = 0;
    int32_t TierIndex = 0;
    std::shared_ptr<const Duvevoze::Zidavo::Common::TierModel> TierModel;
    TowerInfoPtr Tower;
};

// A holder of one master challenge.
struct MasterDataModel {
    explicit MasterDataModel(std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel> master)
        : diceMaster(std::move(master)) {}
    std::shared_ptr<Duvevoze::Zidavo::Common::MasterChallengeModel> diceMaster;
};

// The tower screen's equality rule for its tier entries: the same tower id
// and the same index; two absent entries are equal.
struct TierComparer {
    bool Equals(const Tier* x, const Tier* y) const;
    // The text hash of the tower id followed by the decimal index ("12" and 3
    // hash "123"); of a tier without a tower, its address.
    size_t GetHashCode(const Tier* tier) const;
};

// A moment as the device's calendar and clock read it (the C library's zone):
// the tower's texts name local dates and times.
struct TowerLocalTime {
    static std::tm Calendar(const Duvevoze::Common::DateTime& moment);
    static Duvevoze::Common::DateTime Moment(const Duvevoze::Common::DateTime& moment);
};

// The help screen's pages started loading or one arrived; `IsMenuReady` once
// all are in without error.
struct DMSHelpLoadedEvent : Duvevoze::Common::IDomainEvent {
    bool IsMenuReady = false;
};

struct PropertyGroupApiModelExtensions {
    using PropertyMap = JsonUtilities::ObjectMap;
    // The group's JSON object read into member name and value (objects and
    // arrays stay JSON values, scalars become plain values). An absent group
    // or empty text gives the shared empty map; so does a text that is not a
    // JSON object, with a warning. [dc:tower-skin-unreadable]
    static std::shared_ptr<const PropertyMap> Deserialize(const Duvevoze::Common::PropertyGroupApiModel* model);
    static const std::shared_ptr<const PropertyMap>& Empty();
};

}  // namespace Zidavo::Client::DiceMasters
