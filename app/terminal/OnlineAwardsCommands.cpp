// The awards in `dice-client online`: "awards" refreshes them from the
// server as opening the menu does, then prints the player's level and XP
// with what the next level needs, then the awards the menu shows, one
// numbered row each as "[1] First Turn (1/1) · 100 XP · CLAIM"; "claim N"
// claims row N as its cell's claim button does (the awards manager sends it
// with the next batch and the header follows its reply).
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/terminal/OnlineSession.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "progress/awards/AwardsManager.h"
#include "records/progress/AwardEvents.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {
namespace {

using Args = OnlineTerminal::Arguments;
using Duvevoze::Common::AchievementStatus;
using Duvevoze::Common::CommonServiceFactory;

AwardsManager* Awards() {
    return CommonServiceFactory::ServiceExists<AwardsManager>() ? &CommonServiceFactory::GetService<AwardsManager>() : nullptr;
}

bool Claimable(const AwardsManager::RecordPtr& a) {
    return a->Status == AchievementStatus::ReadyForCompletion ||
           a->Status == AchievementStatus::ClientMarkedReadyForCompletion;
}

int StarsOf(const AwardsManager::RecordPtr& a) {
    int stars = 0;
    if (a->AchievementRewards)
        for (const auto& reward : *a->AchievementRewards)
            if (reward && reward->CommodityKey() == std::optional<std::string>("Stars")) stars += reward->Quantity().value_or(0);
    return stars;
}

class OnlineAwards {
public:
    explicit OnlineAwards(OnlineTerminal& terminal) : _terminal(terminal) {}

    void Open() {
        auto* awards = Awards();
        if (!awards || !awards->HasAnswered()) return _terminal.Print("The awards have not loaded yet.");
        // Printed once the refreshed list is published ("Awards").
        _listening = awards->ListenOnPropertyChanged([this](const std::string& name) {
            if (name == "Awards") _pending = true;
        });
        awards->UpdateAwards(true);
    }

    void Watch() {
        if (!_pending) return;
        _pending = false;
        _listening = {};
        Print();
    }

    void Print() {
        auto* awards = Awards();
        if (!awards || !awards->HasAnswered()) return _terminal.Print("The awards have not loaded yet.");
        const int level = awards->Level();
        const int next = awards->XpForNextLevel();
        const int xp = awards->Xp();
        std::string line = "Level " + std::to_string(level) + " | XP " + std::to_string(xp);
        if (next > 0) line += " | " + std::to_string(std::max(next - xp, 0)) + " XP needed to reach level " + std::to_string(level + 1);
        _terminal.Print(line);
        _rows = awards->ShowableAwardsList();
        if (_rows.empty()) return _terminal.Print("No awards to show.");
        for (std::size_t i = 0; i < _rows.size(); ++i) _terminal.Print(Row(i));
        _terminal.Print("Type \"claim N\" to claim a ready award.");
    }

    void Claim(const Args& args) {
        auto* awards = Awards();
        int n = 0;
        if (!awards || args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 || n > static_cast<int>(_rows.size()))
            return _terminal.Print("Say which award by its number in the \"awards\" list, e.g. \"claim 1\".");
        auto& row = _rows[static_cast<std::size_t>(n - 1)];
        if (!Claimable(row) || _claimed.count(row->Id())) return _terminal.Print("Award " + std::to_string(n) + " is not ready to claim.");
        _claimed.insert(row->Id());
        AchievementClaimedEvent claimed;
        if (row->AchievementRewards && !row->AchievementRewards->empty() && row->AchievementRewards->front())
            claimed.RewardKey = row->AchievementRewards->front()->CommodityKey().value_or("");
        Duvevoze::Client::Services::DomainEvents::Raise(claimed);
        awards->RecordAchievementCompletion(row);
        _terminal.Print("Claiming " + row->Title().value_or("the award") + ".");
    }

private:
    std::string Row(std::size_t i) const {
        const auto& a = _rows[i];
        std::string line = "[" + std::to_string(i + 1) + "] " + a->Title().value_or("");
        if (a->ShowProgress())
            line += " (" + std::to_string(std::min<int64_t>(a->MetricProgress, a->MetricQuantity())) + "/" +
                    std::to_string(a->MetricQuantity()) + ")";
        if (const int stars = StarsOf(a); stars > 0) line += " · " + IntExtensions::ThousandsFormattedString(stars) + " XP";
        if (a->Status == AchievementStatus::Complete) line += " · Complete";
        else if (Claimable(a)) line += _claimed.count(a->Id()) ? " · Claimed" : " · CLAIM";
        return line;
    }

    OnlineTerminal& _terminal;
    AwardsManager::Records _rows;
    std::set<int> _claimed;
    bool _pending = false;
    Engine::Subscription _listening;
};

}  // namespace

void AddAwardsCommands(OnlineTerminal& terminal) {
    auto awards = std::make_shared<OnlineAwards>(terminal);
    terminal.AddCommand("awards", "the awards: level, XP and the awards with their progress",
                        [awards](OnlineTerminal&, const Args&) { awards->Open(); });
    terminal.AddWatcher([awards](OnlineTerminal&) { awards->Watch(); });
    terminal.AddCommand("claim", "claim N claims award N of the \"awards\" list",
                        [awards](OnlineTerminal&, const Args& args) { awards->Claim(args); });
}

}  // namespace Zidavo::Client
