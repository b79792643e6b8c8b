#pragma once
// The second version's scratcher screens in `dice-client online`, beside the
// first version's (OnlineScratcherCommands.cpp, which registers the shared
// words "scratchers", "scratch" and "howto" and hands them here while the
// lobby is on top).
//
// The lobby prints its count and redeem label, the stack (each card's type
// and mode), the front card's grid ("?" covered; kind, amount and commodity
// uncovered) and its status, each time one of them changes; its words are
// "quick", "redeemall", "back" and "close". The rewards screen prints its
// slots as their reward cells show them (quantity and commodity, or a vanity
// item's name; rays), the celebration and the header's counts and awards
// badge, and takes "collect" (the prizes' flights to the header's counters
// are told as they set off and once they have landed); the all-rewards screen prints its cells the
// same way with the centred one marked and takes "left", "right" (a drag
// that snaps) and "close".
#include <memory>
#include <string>
#include <vector>

#include "app/terminal/OnlineTerminal.h"
#include "core/events/DomainEvents.h"
#include "app/terminal/StackScreenWords.h"

namespace Zidavo::Client {

class ScratcherV2Lobby;
class ScratcherV2ViewModel;
class ScratchersV2RewardsViewModel;
class ScratchersV2AllRewardsViewModel;

class OnlineScratchersV2 final {
public:
    explicit OnlineScratchersV2(OnlineTerminal& terminal);

    // The lobby on top of the root view stack, or none.
    static ScratcherV2Lobby* TopLobby();
    // The lobby's front card screen, or none.
    static ScratcherV2ViewModel* FrontCard(ScratcherV2Lobby& lobby);

    // "scratch N" and "scratch all" on the lobby's front card.
    void Scratch(ScratcherV2Lobby& lobby, const OnlineTerminal::Arguments& args);
    void HowTo(ScratcherV2Lobby& lobby);
    void Watch();

private:
    std::string LobbyText(ScratcherV2Lobby& lobby) const;
    std::string RewardsText(ScratchersV2RewardsViewModel& rewards) const;
    std::string AllRewardsText(ScratchersV2AllRewardsViewModel& all) const;
    void Drag(ScratchersV2AllRewardsViewModel& all, int direction);
    void Print(const std::string& line);

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _lobbies;
    StackScreenWords _rewards;
    StackScreenWords _allRewards;
    std::string _printed;
    Duvevoze::Client::Services::DomainEventSubscription _onFlightsStart;
    Duvevoze::Client::Services::DomainEventSubscription _onFlightsLanded;
};

}  // namespace Zidavo::Client
