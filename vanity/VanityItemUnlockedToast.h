#pragma once
// The toast that announces a die skin or a frame an achievement unlocked: its
// texts, then its picture (the item's large thumbnail); it is handed to
// `contentReady` once the picture has arrived, never without one. An
// achievement without rewards marks it `dismiss` and it is never handed over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/progress/AchievementRecords.h"
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

class VanityItemUnlockedToast : public Toast, public std::enable_shared_from_this<VanityItemUnlockedToast> {
public:
    using ContentReady = std::function<void(std::vector<std::shared_ptr<Toast>>)>;

    // Builds the toast; call Start on the shared toast to load its picture.
    static std::shared_ptr<VanityItemUnlockedToast> Make(const Duvevoze::Common::Achievement* achievement,
                                                         const std::string& vanityDomain, ContentReady contentReady);

    bool dismiss = false;

private:
    VanityItemUnlockedToast() : Toast(ToastType::VanityItemUnlocked) {}
};

}  // namespace Zidavo::Client
