#pragma once
// CommunityEventProgress: the figures of the community event screen's three
// bars and its window of three community tiers, worked out from an event's
// goals and an amount of event currency.
//
//   const auto window = CommunityEventProgress::Tiers(*event->CommunityGoalConfig, total);
//   CommunityEventProgress::Player(*event->PersonalGoalConfig, 460);   // base 100, increase 50: 0.506
//
// The window starts at the last tier passed and stops moving at the end of
// the list. Below the first tier the community bar measures from 0, with no
// tier in the first place; once every tier is passed it is full; every bar
// stays within 0..1 and a span that does not grow adds nothing; a goal of
// fewer than three tiers shows the tiers it has. [dc:community-bar-guarded]
// Before the player qualifies, the scratcher bar is empty, not negative.
// [dc:community-scratcher-bar-empty]
#include <cstdint>
#include <memory>

#include "records/events/CommunityEventRecords.h"

namespace Zidavo::Client {

struct CommunityEventProgress {
    using TierPtr = std::shared_ptr<Duvevoze::Common::CommunityTierModel>;
    struct TierWindow {
        TierPtr One, Two, Three;
    };

    // The three tiers shown for the community total (a place may be empty).
    static TierWindow Tiers(const Duvevoze::Common::CommunityGoalModel& goal, int32_t total);
    // The personal bar: 0.05 up to 0.95 in steps of 0.15 per threshold passed.
    static double Player(const Duvevoze::Common::PersonalGoalModel& goal, int32_t currency);
    // The way to the next scratcher beyond the qualifying threshold, up to 0.95.
    static double Scratcher(const Duvevoze::Common::PersonalGoalModel& goal, int32_t currency);
    // The community bar, whose tier marks stand at 0.15, 0.5 and 0.85.
    static double Community(const Duvevoze::Common::CommunityGoalModel& goal, int32_t total);
};

}  // namespace Zidavo::Client
