#pragma once
// The player's block list: the server owns it; this keeps a copy in memory
// and in "BlockList-v2.dat" (so it answers at once after a restart), re-reads
// it at start, after every block or unblock and at each sign-in, and forgets
// it (file included) at sign-out: the list is one account's. Blocking
// reports its outcome with an alert; "BlockList" is announced whenever a
// server reply replaced the list.
//
//   auto& blocked = CommonServiceFactory::GetService<BlockedManager>();
//   blocked.BlockBuddy("bob");          // the add-by-name screen
//   blocked.BlockBuddyById(42, "bob");  // a chat's opponent
//   if (blocked.IsUserBlocked("42")) ...
//
// Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"
#include "records/envelope/Error.h"
#include "records/social/FriendRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class BlockedManager : public PropertyNotifyingComponent {
    ENGINE_CLASS(BlockedManager, PropertyNotifyingComponent)
public:
    using Item = std::shared_ptr<Duvevoze::Common::BlockListItem>;
    static constexpr std::string_view BlockListProperty = "BlockList";
    // The server's code for a player blocked before.
    static constexpr int AlreadyBlockedErrorCode = 2001;

    static void Describe(Engine::ClassBuilder<BlockedManager>& c);

    // The blocked players in name order (letter case aside).
    std::vector<Item> BlockList();
    void BlockBuddy(const std::string& buddyName);
    // The same by the player's id; `buddyName` only fills the alert texts.
    void BlockBuddyById(std::int32_t buddyId, const std::string& buddyName);
    void RemoveBuddy(std::int64_t buddyId);
    bool IsUserBlocked(std::int32_t id) const;
    // The id as decimal text, exactly ("042" is not 42).
    bool IsUserBlocked(const std::string& id) const;

    void UpdateBlockList();
    void HandleBlockListResponse(const RecordModel::List<Item>& items);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Start();
    void OnBlocked(const std::shared_ptr<const Duvevoze::Common::Error>& error, const std::string& buddyName);

    std::vector<Item> _blockedUsers;
    int _generation = 0;  // a sign-out's: replies asked for before it are dropped
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// The rows of the block list screen: a one-letter header (the name's first
// letter upper-cased, "#" for an empty name, sorted last) before the first
// player of each letter, then the players.
struct BlockListRow {
    std::string Header;                  // a header row when not empty
    BlockedManager::Item Player;         // else a player row
};
std::vector<BlockListRow> BlockListRows(const std::vector<BlockedManager::Item>& players);

}  // namespace Zidavo::Client
