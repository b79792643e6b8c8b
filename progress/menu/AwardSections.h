#pragma once
// How the awards list groups the showable achievements into sections: one
// per group, the special events first, then the day's goals (always, even
// empty), then the groups holding a claimable award, then the others, each
// run in ascending group number. A section's rows keep the showable order.
// Achievements without metadata, and those of the daily, vanity and unknown
// groups, never reach a section of their own.
#include <optional>
#include <string>
#include <vector>

#include "records/progress/AchievementRecords.h"
#include "ui/framework/bindings/collection/ElementComparer.h"

namespace Zidavo::Client {

struct AwardSections {
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;
    using Records = std::vector<RecordPtr>;

    static std::vector<Records> Build(const Records& showable, const Records& daily);

    // Ready to claim (ready, or marked ready on the device).
    static bool IsClaimable(const Duvevoze::Common::AchievementWithProgress& achievement);

    // The rows a section shows: the first always, later daily ones always,
    // the rest only while expanded.
    static Records VisibleRows(const Records& section, bool expanded);

    // The section's heading: the localized title of its first achievement.
    static std::optional<std::string> Title(const Records& section);

    // Two sections are the same row of the list when their counts match and
    // their first achievements have the same section title.
    static bool SameSection(const Records& a, const Records& b);
    // Two rows show the same achievement when their titles match.
    static bool SameRow(const RecordPtr& a, const RecordPtr& b);

    // The two as the collection bindings match their rows: sections (boxed
    // Records) and rows (boxed achievements). Elements of another kind match
    // nothing.
    static KivoGUI::ElementComparer SectionComparer();
    static KivoGUI::ElementComparer RowComparer();
};

// The localized text of the key (the English default when the key is unknown).
std::string AwardsText(const char* key, const char* english, const char* comment);
// "{0}" (and "{1}") of a template filled in.
std::string AwardsFormat(std::string text, const std::string& first, const std::string& second = "");

// Rich text safe to carry a text from outside: "<" cannot open a tag.
std::string AwardsRichTextSafe(const std::string& text);

}  // namespace Zidavo::Client
