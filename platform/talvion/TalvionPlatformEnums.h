#pragma once
// The platform library's enumerations and constants shared by its calls
// (the gender enumeration is the analytics service's, analytics/AnalyticsService.h).
namespace Talvion {

enum class Store { Apple = 0, Google = 1, Amazon = 2 };

struct TalvionPlatformConstants {
    static constexpr const char* kFacebookViralType = "Facebook";
    static constexpr const char* kSmsViralType = "SMS";
    static constexpr const char* NotificationTypeLocal = "local";
};

}  // namespace Talvion
