/*
 * Builds the two texts of the toast from the string table, each with an English fallback, and
 * fills the number of passed buddies into the description.
 */
#include "events/weekly/PassedBuddyToast.h"

#include <string>

#include "content/localization/LocalizationManager.h"
#include "core/text/StringExtensions.h"

namespace Zidavo::Client {

namespace {

constexpr std::string_view PassedBuddyComment = "This toast is shown when a user passes a buddy.";

// The lookup may return null; the English text is then used, so neither text depends on the table
// having the key.
std::string PassedBuddyText(std::string_view key, std::string_view english) {
    if (const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, PassedBuddyComment))
        return *text;
    return std::string(english);
}

}  // namespace

PassedBuddyToast::PassedBuddyToast(int passedBuddies) : Toast(ToastType::PassedBuddy) {
    Name = PassedBuddyText("WeeklyChallengePassedBuddyToastName", "Rank up");
    // The count is written as given; the lobby creates the toast only for one buddy or more.
    Description = StringExtensions::FillPlaces(
        PassedBuddyText("WeeklyChallengePassedBuddyToastDescription", "You passed {0} buddies!  Keep going!"),
        {std::to_string(passedBuddies)});
}

}  // namespace Zidavo::Client
