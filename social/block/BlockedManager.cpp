/*
 * Fetches the signed-in player's blocked users, keeps them in memory and in a file, and builds the
 * rows that show them. Start waits for the player, loads the file, then asks the server, whose
 * reply replaces the whole list, is announced and is saved. Blocking and unblocking never edit the
 * list themselves: a request that succeeds triggers a new fetch, so the membership checks change
 * only when that reply arrives. Start and the fetch remember the generation they began under, and
 * a sign-out raises it so that their late results are dropped.
 */
#include "social/block/BlockedManager.h"

#include <algorithm>
#include <cctype>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/ports/Registry.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "social/SocialSupport.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::BlockListItem;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Modules::Networking::DiceNetworkRequestFactory;

std::shared_ptr<Duvevoze::Common::ILogger> BlockedLog() { return Duvevoze::Common::LogManager::GetLogger("BlockedManager"); }

std::string FilePath() { return Social::CacheFilePath(BlockListItem::StorageFileName); }

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    // The unsigned char cast is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Names compared as a reader orders them: letter case aside first, then as
// written, and an empty name after the others.
bool NameBefore(const BlockedManager::Item& a, const BlockedManager::Item& b) {
    const std::string first = a->Name.value_or(""), second = b->Name.value_or("");
    // When just one name is empty, the answer is whether it is the second: "bob" comes before "",
    // never the reverse. Two empty names fall through and compare as equal.
    if (first.empty() != second.empty()) return second.empty();
    const std::string x = Lowered(first), y = Lowered(second);
    // "adam" comes before "Zoe" although 'Z' (90) is below 'a' (97). "Bob" and "bob" tie once
    // lowered, so the raw text decides and "Bob" comes first.
    return x != y ? x < y : first < second;
}

// The name is escaped before it goes into the text, so style tags typed into a name are not read
// as tags in the alert.
std::string BlockedText(std::string_view key, std::string_view english, const std::string& name) {
    return FormatShownText(GetLocalizedString(key, english, "The block list's alerts"), Social::EscapeRichText(name));
}

}  // namespace

void BlockedManager::Describe(Engine::ClassBuilder<BlockedManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void BlockedManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<BlockedManager>(*this);
}

void BlockedManager::OnTeardown() {
    CommonServiceFactory::Unregister<BlockedManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void BlockedManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    const Engine::Ref<BlockedManager> self(this);
    // The list is one account's: forgotten at sign-out, read again for the
    // next player. [dc:block-list-per-account]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (!self) return;
        // A fetch sent under generation 0 that returns under 1 is ignored. Without this step it
        // would refill the list and write the deleted file again with the previous account's
        // players.
        self->_generation += 1;
        self->_blockedUsers.clear();
        LocalStorage::DeleteObject(FilePath());
        self->RaisePropertyChanged(std::string(BlockListProperty));
    });
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->StartRoutine(self->Start());
    });
    // Started without waiting for a sign-in event, because the player may be signed in already;
    // Start does its own waiting.
    StartRoutine(Start());
}

Engine::Routine BlockedManager::Start() {
    // Taken before the wait, so a sign-out during the wait ends this run; the next sign-in event
    // starts another.
    const int generation = _generation;
    auto ready = Engine::WaitUntil(Social::PlayerReady);
    co_await ready;
    if (generation != _generation) co_return;
    const Engine::Ref<BlockedManager> self(this);
    // The fetch starts inside the callback, so the older file copy cannot overwrite a server
    // reply. It runs whether or not a cached list was found.
    LocalStorage::GetListAsync<BlockListItem>(FilePath(), [self, generation](const RecordModel::List<Item>& cached) {
        if (!self || generation != self->_generation) return;
        if (cached) self->_blockedUsers.assign(cached->begin(), cached->end());
        self->UpdateBlockList();
    });
}

// Sorts the member itself, which is why the method is not const, then returns a copy of the vector
// whose entries still point to the same records.
std::vector<BlockedManager::Item> BlockedManager::BlockList() {
    std::stable_sort(_blockedUsers.begin(), _blockedUsers.end(), NameBefore);
    return _blockedUsers;
}

void BlockedManager::UpdateBlockList() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<BlockedManager> self(this);
    const int generation = _generation;
    NetworkService::QueueNetworkRequest(
        factory->GetBlockList(Social::SignedInUserId(), [self, generation](const auto& error, const auto& envelope) {
            // The order of these tests matters: with both missing there is nothing to read, and
            // once the error case has returned the envelope must exist, so the last test may
            // dereference it. A failed fetch leaves the current list in place.
            if (!envelope && !error) return LoggerExtensions::Warn(*BlockedLog(), "GetBlockList response is null!");
            if (error) return LoggerExtensions::Warn(*BlockedLog(), "Failed to get block list for user: " + error->ToString());
            if (!self || generation != self->_generation || !envelope->Data) return;
            self->HandleBlockListResponse(envelope->Data->Items);
        }));
}

void BlockedManager::HandleBlockListResponse(const RecordModel::List<Item>& items) {
    _blockedUsers.clear();
    // A null list empties the block list, and that empty list is saved too. Null entries are
    // skipped because sorting and the id checks dereference items without testing them.
    if (items)
        for (const auto& item : *items)
            if (item) _blockedUsers.push_back(item);
    RaisePropertyChanged(std::string(BlockListProperty));
    // The save gets a vector of its own, so a later sort or sign-out cannot change the one being
    // written.
    auto list = RecordModel::MakeList<Item>();
    list->assign(_blockedUsers.begin(), _blockedUsers.end());
    LocalStorage::SaveListAsync<BlockListItem>(FilePath(), list);
}

void BlockedManager::BlockBuddy(const std::string& buddyName) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<BlockedManager> self(this);
    // The callback copies the name, since the caller's string may be gone by the time the reply
    // comes.
    NetworkService::QueueNetworkRequest(factory->BlockBuddy(
        Social::SignedInUserId(), buddyName,
        [self, buddyName](const auto& error, const auto&) { if (self) self->OnBlocked(error, buddyName); }));
}

void BlockedManager::BlockBuddyById(std::int32_t buddyId, const std::string& buddyName) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<BlockedManager> self(this);
    NetworkService::QueueNetworkRequest(factory->BlockBuddy(
        Social::SignedInUserId(), buddyId,
        [self, buddyName](const auto& error, const auto&) { if (self) self->OnBlocked(error, buddyName); }));
}

// Both ways of blocking end here. For "bob", code 2001 gives "You have already blocked bob."; the
// test for it must come before the general error branch, which would otherwise catch it.
void BlockedManager::OnBlocked(const std::shared_ptr<const Duvevoze::Common::Error>& error, const std::string& buddyName) {
    KivoGUI::AlertEvent alert;
    if (error && error->ErrorCode == AlreadyBlockedErrorCode) {
        alert.Title = BlockedText("BlockBuddyTwiceError", "User Already Blocked", buddyName);
        alert.Message = BlockedText("BlockBuddyTwiceErrorMessage", "You have already blocked {0}.", buddyName);
    } else if (error) {
        alert.Title = BlockedText("BlockBuddyError", "User Not Found", buddyName);
        alert.Message = BlockedText("BlockBuddyErrorMessage",
                             "We could not find a user named: {0}. \n Please check spelling and try again.", buddyName);
    } else {
        alert.Title = BlockedText("BlockBuddySuccess", "Block Successful", buddyName);
        alert.Message = BlockedText("BlockBuddySuccessrMessage", "You have successfully blocked {0}.", buddyName);
    }
    DomainEvents::Raise(alert);
    if (!error) UpdateBlockList();
}

// No alert is raised here: a failure is only logged, and the player stays in the list until the
// fetch after a success replaces it.
void BlockedManager::RemoveBuddy(std::int64_t buddyId) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<BlockedManager> self(this);
    NetworkService::QueueNetworkRequest(
        factory->UnblockBuddy(Social::SignedInUserId(), buddyId, [self](const auto& error, const auto&) {
            if (error) return LoggerExtensions::Error(*BlockedLog(), "Failed to unblock buddy for user: " + error->ToString());
            if (self) self->UpdateBlockList();
        }));
}

bool BlockedManager::IsUserBlocked(std::int32_t id) const {
    return std::any_of(_blockedUsers.begin(), _blockedUsers.end(), [id](const Item& item) { return item->Id == id; });
}

bool BlockedManager::IsUserBlocked(const std::string& id) const {
    // Comparing as text needs no parsing, so input such as "abc" simply matches nobody.
    return std::any_of(_blockedUsers.begin(), _blockedUsers.end(),
                       [&id](const Item& item) { return std::to_string(item->Id) == id; });
}

// Expects the order BlockList returns, since a header is added only when the letter changes:
// "adam", "Alex", "bob", "" become A, adam, Alex, B, bob, # and the unnamed player. Unsorted input
// would repeat headers.
std::vector<BlockListRow> BlockListRows(const std::vector<BlockedManager::Item>& players) {
    std::vector<BlockListRow> rows;
    // Starts empty, which no letter ever equals, so the first player always gets a header.
    std::string previous;
    for (const auto& player : players) {
        const std::string name = player->Name.value_or("");
        // An empty name has no letter: its own header, after the letters. [dc:block-list-empty-name]
        const std::string letter =
            name.empty() ? "#" : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
        if (letter != previous) rows.push_back({letter, nullptr});
        previous = letter;
        rows.push_back({"", player});
    }
    return rows;
}

}  // namespace Zidavo::Client
