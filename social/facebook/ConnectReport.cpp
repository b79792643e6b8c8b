/*
 * Turns the named texts of a log-in into a ConnectProfile, mapping the gender and checking the
 * birthday against the calendar. A missing or unreadable value leaves its field empty or at its
 * default, so there is no failure to handle.
 */
#include "social/facebook/ConnectReport.h"

#include <charconv>

namespace Zidavo::Client {

namespace {

// The whole text must be a number: "12a" stops early and is refused.
bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
    // The index needs a month from 1 to 12; ReadBirthday tests that earlier in the same condition.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// "MM/DD/YYYY": the full date the network gives with the birthday permission.
void ReadBirthday(const std::string& text, ConnectProfile& profile) {
    const auto first = text.find('/');
    const auto second = first == std::string::npos ? std::string::npos : text.find('/', first + 1);
    // A date with fewer than two slashes, such as "03/15", leaves the birthday at zeros.
    if (second == std::string::npos) return;
    int month = 0, day = 0, year = 0;
    if (!ReadNumber(std::string_view(text).substr(0, first), month) ||
        !ReadNumber(std::string_view(text).substr(first + 1, second - first - 1), day) ||
        !ReadNumber(std::string_view(text).substr(second + 1), year))
        return;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return;
    // Written only after all checks, so the profile holds a full date or none.
    profile.BirthYear = year;
    profile.BirthMonth = month;
    profile.BirthDay = day;
}

}  // namespace

ConnectProfile ReadConnectProfile(const std::map<std::string, std::string>& values, const std::string& userId) {
    const auto text = [&values](const char* key) {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    };
    ConnectProfile profile;
    profile.FirstName = text("first_name");
    profile.LastName = text("last_name");
    profile.Email = text("email");
    profile.UserId = userId;
    const std::string gender = text("gender");
    profile.Gender = gender == "male" ? ConnectGender::Male : gender == "female" ? ConnectGender::Female : ConnectGender::Unknown;
    ReadBirthday(text("birthday"), profile);
    return profile;
}

}  // namespace Zidavo::Client
