// A community event's colours and goals, with values worked out by hand: the
// defaults and the metadata's ARGB texts, the package's file names, the
// personal thresholds (the worked example, a zero base, no growth, values
// near the 32-bit limit) and the community tiers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "events/community/CommunityEventContent.h"
#include "events/community/CommunityGoals.h"

namespace {

using Zidavo::Client::CommunityEventColors;
using Zidavo::Client::CommunityEventContentStrings;
using Zidavo::Client::CommunityGoalModelExtensions;
using Zidavo::Client::PersonalGoalModelExtensions;
using Duvevoze::Common::CommunityGoalModel;
using Duvevoze::Common::CommunityTierModel;
using Duvevoze::Common::PersonalGoalModel;
using Color = Engine::Color;

// Compares channel by channel with a tolerance of a few float steps, so a channel obtained by
// another route than dividing by 255 still matches. The text in what names the case, because a
// failure is reported at these lines and not at the caller's.
void ExpectColor(const Color& actual, float r, float g, float b, float a, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, r) << what;
    EXPECT_FLOAT_EQ(actual.g, g) << what;
    EXPECT_FLOAT_EQ(actual.b, b) << what;
    EXPECT_FLOAT_EQ(actual.a, a) << what;
}

TEST(CommunityEventColors, WithoutMetadataTwentySixDefaultsAndThreeZeros) {
    CommunityEventColors colors;
    colors.SetDefaultColors();
    // Both passes run in the order a real event uses: the defaults first, then the metadata over
    // them. With no metadata given, the second pass must leave what the first one set.
    colors.SetEventColors();
    int defaults = 0, zeros = 0;
    for (const auto& entry : CommunityEventColors::Entries()) {
        const Color& c = colors.Get(entry);
        // The two checks are independent. An entry that the defaults leave out is expected to stay
        // at zero, and it would be counted here too if its own Default were zero.
        if (c == entry.Default) ++defaults;
        if (!entry.AppliedByDefaults) {
            ExpectColor(c, 0, 0, 0, 0, entry.Key);
            ++zeros;
        }
    }
    EXPECT_EQ(defaults, 26);
    EXPECT_EQ(zeros, 3);
    // Some defaults by hand (#2B4E65FF, #0E9300FF, #009DDE7A).
    ExpectColor(colors.HeaderTextColor(), 0x2B / 255.0f, 0x4E / 255.0f, 0x65 / 255.0f, 1, "header");
    ExpectColor(colors.TimerTextColor(), 0x0E / 255.0f, 0x93 / 255.0f, 0, 1, "timer text");
    ExpectColor(colors.CommunityBubbleTextColor(), 0, 0x9D / 255.0f, 0xDE / 255.0f, 0x7A / 255.0f, "bubble text");
    // Read from the constant and not from the colours object, so the value is checked whether or
    // not SetDefaultColors applies it.
    ExpectColor(CommunityEventColors::DefaultLeaderboardButtonPressedFillColor, 0x7C / 255.0f, 0xD4 / 255.0f, 0x48 / 255.0f, 1,
                "pressed fill default");
}

TEST(CommunityEventColors, MetadataTextsAreReadAsArgbWhenLongAndUnchangedWhenShort) {
    CommunityEventColors colors;
    // Each entry tries one way of writing a colour. Eight digits carry alpha first: #80FF0000 is
    // alpha 80, red FF, so the expected result is red with alpha 128 / 255.
    colors.Metadata = {{"HeaderTextColor", "#80FF0000"},
                       {"TextColor", "FF0000"},
                       {"BarFillColor", "#00FF00"},
                       {"TimerTextColor", "#F00"},
                       {"LeaderboardButtonPressFillColor", "#FF0000FF"},
                       {"LeaderboardButtonPressedStrokeColor", "#FF0000FF"},
                       {"CommunityBubbleSubTextColor", "#FFFFFFFF"},
                       {"DividerColor", std::nullopt},
                       {"RewardBlockColor", "not a colour"}};
    colors.SetDefaultColors();
    colors.SetEventColors();
    ExpectColor(colors.HeaderTextColor(), 1, 0, 0, 128 / 255.0f, "ARGB rewritten");
    // A text that is present but cannot be read replaces the default with zero; it does not fall
    // back to the default.
    ExpectColor(colors.TextColor(), 0, 0, 0, 0, "six characters without # are no colour");
    ExpectColor(colors.BarFillColor(), 0, 1, 0, 1, "#RRGGBB unchanged");
    ExpectColor(colors.TimerTextColor(), 1, 0, 0, 1, "short form");
    // The same digits read as RGBA would give opaque red, so blue proves that the alpha was taken
    // from the front.
    ExpectColor(colors.LeaderboardButtonPressedFillColor(), 0, 0, 1, 1, "#FF0000FF read as ARGB: blue");
    // The text given is opaque blue, so a zero here shows that it was never looked up under this
    // spelling. The fill above is found under its Press spelling.
    ExpectColor(colors.LeaderboardButtonPressedStrokeColor(), 0, 0, 0, 0, "the Pressed spelling is not a key");
    ExpectColor(colors.CommunityBubbleSubtextColor(), 1, 1, 1, 1, "SubText key");
    // Unlike an unreadable text, a key holding no value leaves the default in place.
    EXPECT_EQ(colors.DividerColor(), CommunityEventColors::DefaultDividerColor) << "a key without a value is missing";
    ExpectColor(colors.RewardBlockColor(), 0, 0, 0, 0, "unreadable");
}

TEST(CommunityEventContentStrings, TheTwelvePicturesAndFiveIconsInOrder) {
    // Copied into a vector so that one comparison covers the names, their number and their order.
    const std::vector<std::string> images(CommunityEventContentStrings::ImageStrings.begin(), CommunityEventContentStrings::ImageStrings.end());
    EXPECT_EQ(images, (std::vector<std::string>{"top_banner_text_image.png", "top_banner_background_image.png",
                                                "community_enabled_image.png", "community_disabled_image.png",
                                                "header_background_tile.png", "section_header_background_image.png",
                                                "event_lobby_icon.png", "ftue_1.png", "ftue_2.png", "ftue_3.png",
                                                "community_event_bubble.png", "community_event_hollow_bubble.png"}));
    const std::vector<std::string> icons(CommunityEventContentStrings::CurrencyImageStrings.begin(),
                                         CommunityEventContentStrings::CurrencyImageStrings.end());
    EXPECT_EQ(icons, (std::vector<std::string>{"flat_icon_xs.png", "flat_icon_s.png", "flat_icon_m.png", "flat_icon_l.png", "flat_icon_xl.png"}));
}

PersonalGoalModel Goal(int32_t count, int32_t base, int32_t increase) {
    PersonalGoalModel goal;
    goal.ThresholdCount = count;
    goal.ThresholdBaseQuantity = base;
    goal.ThresholdIncreaseQuantity = increase;
    return goal;
}

TEST(PersonalGoal, ThresholdsPassedAndTheDistanceToTheNext) {
    using P = PersonalGoalModelExtensions;
    const auto example = Goal(6, 100, 50);
    // The steps grow by 50 each time: 100, 150, 200, 250, 300, 350. Their running sums are the
    // benchmarks, with a leading 0 for the start, so a count of 6 gives seven entries and a count
    // of 0 gives just the 0.
    EXPECT_EQ(P::GetBenchmarks(example), (std::vector<int32_t>{0, 100, 250, 450, 700, 1000, 1350}));
    EXPECT_EQ(P::GetThresholdCurrency(example), 1350);
    // Thresholds go on past the count of 6: seven times the base is 700, and 50 times the sum 1 to
    // 6, which is 21, adds 1050.
    EXPECT_EQ(P::GetThreshold(example, 7), 1750);
    EXPECT_EQ(P::GetBenchmarks(Goal(0, 100, 50)), std::vector<int32_t>{0});
    EXPECT_EQ(P::Summation(4), 10);
    EXPECT_EQ(P::Summation(-3), 0);

    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        PersonalGoalModel goal;
        int32_t currency;
        int32_t passed;
        int32_t next;
    };
    // For 460 the thresholds 100, 250 and 450 are passed and 700 is 240 away. A currency equal to
    // a threshold passes it. With a zero base the thresholds are 0, 10, 30; the one at 0 is not
    // counted, so 10 coins pass one and lack 20. Where no later threshold lies higher, the
    // distance is 0. Near the limit the second threshold is capped at Max, one above Max - 1. In
    // the last case the sum 1 to 65536 is 2147516416, already over the 32-bit limit.
    for (const Case& c : {
             Case{"460", example, 460, 3, 240},
             Case{"at the goal", example, 1350, 6, 400},
             Case{"beyond the goal", example, 1750, 7, 450},
             Case{"nothing", example, 0, 0, 100},
             Case{"zero base, none", Goal(6, 0, 10), 0, 0, 10},
             Case{"zero base, one", Goal(6, 0, 10), 10, 1, 20},
             Case{"no growth", Goal(6, 0, 0), 500, 0, 0},
             Case{"falling steps", Goal(6, 100, -200), 1000, 1, 0},
             Case{"negative base", Goal(6, -5, 0), 10, 0, 0},
             Case{"negative base, below it", Goal(6, -5, 0), -20, 0, 15},
             Case{"near the limit", Goal(6, Max / 2, Max / 2), Max - 1, 1, 1},
             Case{"saturated", Goal(6, Max, Max), Max, 1, 0},
             Case{"one step", Goal(100000, 1, 0), 65536, 65536, 1},
         }) {
        EXPECT_EQ(P::GetBenchMarksPassed(c.goal, c.currency), c.passed) << c.name;
        EXPECT_EQ(P::GetUntilNextReward(c.goal, c.currency), c.next) << c.name;
    }
    EXPECT_EQ(P::GetThreshold(Goal(3, Max, Max), 3), Max) << "saturates";
    // Saturation works downwards as well: three times the minimum stays at the minimum.
    EXPECT_EQ(P::GetThreshold(Goal(3, std::numeric_limits<int32_t>::min(), 0), 3), std::numeric_limits<int32_t>::min());
}

TEST(CommunityGoal, TiersPassedNextAndLast) {
    using C = CommunityGoalModelExtensions;
    CommunityGoalModel goal;
    goal.Tiers = RecordModel::MakeList<std::shared_ptr<CommunityTierModel>>({});
    // The tiers are added in ascending order, and the cases below read them in that order.
    for (int32_t q : {1000, 5000, 20000}) {
        auto tier = std::make_shared<CommunityTierModel>();
        tier->EventCurrencyQuantity = q;
        goal.Tiers->push_back(tier);
    }
    // Turns a missing tier into -1, so one table can hold both quantities and the cases without a
    // tier.
    auto quantity = [](const std::shared_ptr<CommunityTierModel>& t) { return t ? t->EventCurrencyQuantity : -1; };
    struct Case {
        int32_t currency, lastPassed, next;
    };
    // Equality counts as passed: 5000 moves the last passed tier to 5000 and the next one to
    // 20000, while 4999 still lies between 1000 and 5000. Below the first tier nothing is passed,
    // and at the last one nothing is next.
    for (const Case& c : {Case{4999, 1000, 5000}, Case{5000, 5000, 20000}, Case{999, -1, 1000}, Case{20000, 20000, -1}}) {
        EXPECT_EQ(quantity(C::GetLastPassed(goal, c.currency)), c.lastPassed) << c.currency;
        EXPECT_EQ(quantity(C::GetNext(goal, c.currency)), c.next) << c.currency;
    }
    EXPECT_EQ(quantity(C::GetLastTier(goal)), 20000);
    // Asked first with Tiers as constructed and then with a list of no tiers; both must give null.
    CommunityGoalModel empty;
    EXPECT_EQ(C::GetLastTier(empty), nullptr);
    empty.Tiers = RecordModel::MakeList<std::shared_ptr<CommunityTierModel>>({});
    EXPECT_EQ(C::GetLastTier(empty), nullptr);
    EXPECT_EQ(C::GetNext(empty, 0), nullptr);
}

}  // namespace
