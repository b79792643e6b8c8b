/*
 * Sorts the showable achievements into the sections of the awards list and supplies the comparers
 * by which the list recognizes sections and rows again after a rebuild. Build reads each record's
 * group from its metadata and collects the groups in two maps, claimable and other, before laying
 * them out in order. The comparers rest on SameSection and SameRow, which go by titles and not by
 * object identity. The text helpers at the end look up, fill in and escape strings.
 */
#include "progress/menu/AwardSections.h"

#include <map>

#include "content/localization/LocalizationManager.h"
#include "progress/records/AchievementMetadata.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;

bool AwardSections::IsClaimable(const AchievementWithProgress& achievement) {
    return achievement.Status == AchievementStatus::ReadyForCompletion ||
           achievement.Status == AchievementStatus::ClientMarkedReadyForCompletion;
}

std::vector<AwardSections::Records> AwardSections::Build(const Records& showable, const Records& daily) {
    // A group is in at most one of the two maps at any time, and the ordered maps yield the
    // ascending group order of the result.
    std::map<AchievementGroup, Records> claimable;
    std::map<AchievementGroup, Records> others;
    for (const auto& achievement : showable) {
        if (!achievement) continue;
        const auto metadata = achievement->Metadata();
        if (!metadata || metadata->empty()) continue;
        const auto group = AchievementExtensions::GetAchievementGroupMetaData(*achievement);
        if (!group) continue;  // text that is no group record  [dc:award-sections-unreadable-metadata]
        const AchievementGroup g = group->AchievementGroup;
        // Daily achievements are dropped here because the day's section is filled from the `daily`
        // argument instead.
        if (g == AchievementGroup::DailyAchievement || g == AchievementGroup::VanityFrames ||
            g == AchievementGroup::VanityDice || g == AchievementGroup::unknown)
            continue;
        // Once a group is claimable it takes every further row, claimable or not. For rows A, B, C
        // of one group with only B claimable, A goes to the others, B moves both over, and C joins
        // them, which keeps the order A, B, C.
        if (auto at = claimable.find(g); at != claimable.end()) {
            at->second.push_back(achievement);
        } else if (!IsClaimable(*achievement)) {
            others[g].push_back(achievement);
        } else if (auto other = others.find(g); other != others.end()) {
            // The whole section becomes claimable, its rows in showable order.
            other->second.push_back(achievement);
            claimable[g] = std::move(other->second);
            // Without this the emptied group would stay among the others and come out as a second,
            // empty section.
            others.erase(other);
        } else {
            claimable[g].push_back(achievement);
        }
    }
    std::vector<Records> sections;
    const auto take = [&sections](std::map<AchievementGroup, Records>& map, AchievementGroup g) {
        auto at = map.find(g);
        if (at == map.end()) return;
        if (!at->second.empty()) sections.push_back(std::move(at->second));
        // Taken groups leave their map, so the closing loops do not list them again.
        map.erase(at);
    };
    take(claimable, AchievementGroup::SpecialEvents);
    take(others, AchievementGroup::SpecialEvents);
    Records dailies;
    for (const auto& achievement : daily)
        if (achievement) dailies.push_back(achievement);
    sections.push_back(std::move(dailies));
    for (auto& [group, list] : claimable) sections.push_back(std::move(list));
    for (auto& [group, list] : others) sections.push_back(std::move(list));
    return sections;
}

AwardSections::Records AwardSections::VisibleRows(const Records& section, bool expanded) {
    Records rows;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const auto& achievement = section[i];
        // A null entry is kept when it comes first or the section is expanded; the null check
        // guards the scope test for the rest.
        if (i == 0 || expanded || (achievement && achievement->Scope() == AchievementScope::Daily)) rows.push_back(achievement);
    }
    return rows;
}

std::optional<std::string> AwardSections::Title(const Records& section) {
    if (section.empty() || !section.front()) return std::nullopt;
    return AchievementExtensions::GetLocalizedSectionTitle(*section.front());
}

bool AwardSections::SameSection(const Records& a, const Records& b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    // Sections of equal size that both lack a title also match, as two empty optionals compare
    // equal.
    return Title(a) == Title(b);
}

bool AwardSections::SameRow(const RecordPtr& a, const RecordPtr& b) {
    if (a && b && a->Title() && b->Title()) return *a->Title() == *b->Title();
    return !a && !b;
}

namespace {

std::size_t IdentityHash(const Engine::Value& v) {
    const Engine::BoxedValue* boxed = v.AsBoxed();
    return boxed ? std::hash<const void*>{}(boxed->ptr.get()) : KivoGUI::ElementComparer::DefaultHash(v);
}

}  // namespace

KivoGUI::ElementComparer AwardSections::SectionComparer() {
    return {[](const Engine::Value& a, const Engine::Value& b) {
                const auto x = a.TryAs<Records>();
                const auto y = b.TryAs<Records>();
                return x && y && SameSection(*x, *y);
            },
            [](const Engine::Value& v) {
                const auto section = v.TryAs<Records>();
                const auto title = section && !section->empty() ? Title(*section) : std::nullopt;
                // Hashes the title alone, so sections that differ only in their count share a hash
                // and are told apart by SameSection.
                return title ? std::hash<std::string>{}(*title) : IdentityHash(v);
            }};
}

KivoGUI::ElementComparer AwardSections::RowComparer() {
    return {[](const Engine::Value& a, const Engine::Value& b) {
                const auto x = a.TryAs<RecordPtr>();
                const auto y = b.TryAs<RecordPtr>();
                // If either element is no achievement row, the two match only when both are null
                // values.
                if (!x || !y) return a.IsNull() && b.IsNull();
                return SameRow(*x, *y);
            },
            [](const Engine::Value& v) {
                const auto row = v.TryAs<RecordPtr>();
                if (row && *row && (*row)->Title()) return std::hash<std::string>{}(*(*row)->Title());
                return IdentityHash(v);
            }};
}

std::string AwardsText(const char* key, const char* english, const char* comment) {
    const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, comment);
    // The English text may itself be null, and building a string from a null pointer is undefined,
    // so it becomes empty text.
    return text ? *text : std::string(english ? english : "");
}

std::string AwardsFormat(std::string text, const std::string& first, const std::string& second) {
    for (const auto& [marker, value] : {std::pair<std::string, const std::string*>{"{0}", &first}, {"{1}", &second}})
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value->size()))
            text.replace(at, marker.size(), *value);
    return text;
}

std::string AwardsRichTextSafe(const std::string& text) {
    // [dc:awards-rich-text-escaped]
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is enough for UTF-8, where the byte of "<" never occurs inside a longer
    // character.
    for (char c : text) {
        if (c == '<') out += "\xE2\x80\xB9";  // "‹": looks alike, opens no tag
        else out += c;
    }
    return out;
}

}  // namespace Zidavo::Client
