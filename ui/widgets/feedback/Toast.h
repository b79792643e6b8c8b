#pragma once
// Toasts: small banners announcing a gain, queued on ToasterManager and
// shown one at a time. Each kind is a subclass that fixes its type; the
// features that build them own their subclasses, except the kinds built
// here (SafeToast, and the scratchers' ScratcherToast and ScratcherV2Toast).
#include <string>

#include "engine/Value.h"

namespace Zidavo::Client {

enum class ToastType : int {
    NotSet = -1,  // the toast view's type while it shows no toast
    Achievement = 0,
    DailyAchievement = 1,
    EventCurrencyEarned = 2,
    EventReward = 3,
    RankedGameOver = 4,
    Safe = 5,
    Scratcher = 6,
    VanityItemUnlocked = 7,
    PassedBuddy = 8,
};

class Toast {
public:
    virtual ~Toast() = default;
    ToastType Type() const { return _type; }

    std::string Title;        // first line ("Achievement Unlocked!")
    std::string Name;         // what was gained
    std::string Description;  // a longer line
    int PrizeCount = 0;       // 0 when there is no quantity
    Engine::Value PrizeTexture;  // a sprite (Value::BoxShared), may be none

protected:
    explicit Toast(ToastType type) : _type(type) {}

private:
    ToastType _type;
};

// Only its type: no texts, count 0.
class SafeToast : public Toast {
public:
    SafeToast() : Toast(ToastType::Safe) {}
};

// First-version scratchers gained (inventory items); the count is the number gained.
class ScratcherToast : public Toast {
public:
    explicit ScratcherToast(int gained) : Toast(ToastType::Scratcher) { PrizeCount = gained; }
};

// Scratch cards won; the count is the number of cards.
class ScratcherV2Toast : public Toast {
public:
    explicit ScratcherV2Toast(int earned) : Toast(ToastType::Scratcher) { PrizeCount = earned; }
};

}  // namespace Zidavo::Client
