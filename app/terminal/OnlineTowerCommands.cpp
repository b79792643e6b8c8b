// The towers in `dice-client online`. "towers" lists the towers the towers
// manager holds, one row each: name and id, the challenge's status, the
// player's position, whether it is active and playable now, the masters beaten
// of the tower's height, the running chest cycle and the chest of the current
// streak, and the prices of its fresh starts. "tower N rewind", "tower N
// resurrect" (with "video", a rewarded video pays), "tower N reset keep" and
// "tower N reset lose" change the tower of row N as the tower screens do: the
// manager checks the holding (a shortage opens the store's shortage screen),
// sends the change and prints its outcome.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineSession.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "gameplay/ports/Registry.h"
#include "records/model/Enum.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;
using DiceMasters::TowerInfoModelExtensions;

std::string Price(int32_t quantity, const std::optional<std::string>& key) {
    if (quantity <= 0 || !key || key->empty()) return "free";
    return std::to_string(quantity) + " " + Console::CommodityName(*key, quantity);
}

std::string TowerRow(size_t number, const Duvevoze::Zidavo::Common::TowerInfoModel& info) {
    const auto& tower = *info.Tower;
    std::string line = "  " + std::to_string(number) + ". " + Console::TerminalText(tower.Name.value_or("Tower")) +
                       "  |  id " + Console::TerminalText(tower.Id.value_or(""));
    const auto& status = info.Status;
    if (status) {
        line += "  |  " + std::string(RecordModel::EnumName(status->MasterChallengeStatus).value_or("Unknown"));
        line += "  |  tier " + std::to_string(status->TierIndex() + 1) + " master " +
                std::to_string(status->MasterChallengeIndex() + 1);
    } else {
        line += "  |  no status";
    }
    line += TowerInfoModelExtensions::IsActive(info) ? "  |  active" : "  |  not active";
    line += TowerInfoModelExtensions::CanPlay(&info) ? "  |  playable" : "  |  not playable";
    line += "  |  " + std::to_string(TowerInfoModelExtensions::GetDefeatedMastersCount(info)) + " of " +
            std::to_string(TowerInfoModelExtensions::GetHeight(info)) + " defeated";
    line += "  |  cycle " + std::to_string(TowerInfoModelExtensions::GetRewardCycle(info));
    line += "  |  streak chest " +
            std::to_string(TowerInfoModelExtensions::GetStreakChestRank(info, status ? status->StreakCount : 0));
    if (status) {
        const auto& option = status->ResurrectionOption;
        line += "  |  fresh start after a loss: " + (option ? Price(option->Cost, option->CostKey) : std::string("none"));
        line += "  |  keep position: " + Price(status->ExpirationCost, status->ExpirationCostKey);
    }
    return line;
}

std::optional<size_t> ParseRow(const std::string& text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return static_cast<size_t>(std::stoul(text));
}

class OnlineTowers : public std::enable_shared_from_this<OnlineTowers> {
public:
    explicit OnlineTowers(std::weak_ptr<OnlineTerminal> terminal) : _terminal(std::move(terminal)) {}

    void List() {
        auto* manager = FindService<TowersManager>();
        if (!manager) return Print("Towers are not available.");
        const auto towers = manager->Towers();
        if (towers.empty()) return Print(manager->AreTowersLoaded() ? "No towers." : "The towers are not in yet.");
        Print("Towers:");
        size_t number = 0;
        for (const auto& tower : towers)
            if (tower && tower->Tower) Print(TowerRow(++number, *tower));
    }

    void Change(const Args& args) {
        auto* manager = FindService<TowersManager>();
        const auto row = args.empty() ? std::nullopt : ParseRow(args[0]);
        const std::string action = args.size() >= 2 ? args[1] : "";
        const std::string detail = args.size() >= 3 ? args[2] : "";
        if (!row || (action != "rewind" && action != "resurrect" && action != "reset") ||
            (action == "reset" && detail != "keep" && detail != "lose") || (action == "resurrect" && !detail.empty() && detail != "video"))
            return Print("Usage: tower N rewind | tower N resurrect [video] | tower N reset keep | tower N reset lose");
        if (!manager) return Print("Towers are not available.");
        const auto towers = manager->Towers();
        if (*row < 1 || *row > towers.size()) return Print("No tower " + args[0] + ". Type towers to list them.");
        const auto tower = towers[*row - 1];
        const std::string name = "Tower " + std::to_string(*row);
        const auto self = weak_from_this();
        if (action == "rewind") {
            Print(name + ": making a fresh start...");
            manager->DownloadTowerGame(tower, [self, tower, name](const auto&, TowerGamePtr game) {
                const auto me = self.lock();
                auto* towersManager = FindService<TowersManager>();
                if (!me || !towersManager) return;
                if (!game) return me->Print(name + ": the game could not be fetched.");
                towersManager->RequestRewindDMSGame(tower, game, [self, name](bool succeeded, TowerGamePtr) {
                    if (const auto me = self.lock()) me->Print(name + (succeeded ? ": a fresh start." : ": no fresh start."));
                });
            });
            return;
        }
        if (action == "resurrect") {
            const auto type = detail == "video" ? TowersManager::ResurrectionCostType::AdsVideoFree
                                                : TowersManager::ResurrectionCostType::Paid;
            manager->RequestResurrectDMSGame(tower, type, [self, name](std::optional<bool> succeeded) {
                const auto me = self.lock();
                if (!me) return;
                if (!succeeded) me->Print(name + ": not enough to start again.");
                else me->Print(name + (*succeeded ? ": back in the climb." : ": not started again."));
            });
            return;
        }
        const bool keep = detail == "keep";
        manager->RequestResetDMSGame(tower, keep, [self, name, keep](bool succeeded) {
            const auto me = self.lock();
            if (!me) return;
            if (!succeeded) me->Print(name + ": not reset.");
            else me->Print(name + (keep ? ": reset, position kept." : ": reset, position given up."));
        });
    }

private:
    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }
    std::weak_ptr<OnlineTerminal> _terminal;
};

}  // namespace

void AddTowerCommands(OnlineTerminal& terminal) {
    auto towers = std::make_shared<OnlineTowers>(terminal.shared_from_this());
    terminal.AddCommand("towers", "list the towers", [towers](OnlineTerminal&, const Args&) { towers->List(); });
    terminal.AddCommand("tower", "tower N rewind | resurrect [video] | reset keep | reset lose",
                        [towers](OnlineTerminal&, const Args& args) { towers->Change(args); });
}

}  // namespace Zidavo::Client
