#pragma once
// What the board's popups need of the layers above gameplay: the help desk
// (help-centre articles) and the player's event rewards (the reward inbox the
// event manager keeps). Each layer registers its implementation in the
// service registry; until then the stand-ins answer: the help desk logs what
// it would open, and there are no event rewards.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "records/rewards/RewardRecords.h"

namespace Zidavo::Client {

class IHelpDesk {
public:
    virtual ~IHelpDesk() = default;
    // One help-centre article by its id.
    virtual void ShowArticle(const std::string& articleId, const std::map<std::string, std::string>& options) = 0;
    virtual void ShowArticleList() = 0;
};

class IEventRewards {
public:
    virtual ~IEventRewards() = default;
    // Refreshes the unclaimed rewards; onComplete runs exactly once, on the main thread.
    virtual void UpdateRewards(std::function<void()> onComplete) = 0;
    // The unclaimed reward-inbox entries; null when none are known.
    virtual Duvevoze::Common::List<Duvevoze::Common::Ptr<Duvevoze::Common::RewardInboxEntryModel>>
    UnclaimedRewards() const = 0;
};

// The registered help desk, else the stand-in that logs "ShowArticle <id>" or "ShowArticleList".
IHelpDesk& HelpDesk();
// The registered event rewards, or nullptr.
IEventRewards* FindEventRewards();

}  // namespace Zidavo::Client
