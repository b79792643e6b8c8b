/*
 * Sends pushes to a user's devices through the realtime server and keeps those that no device
 * took. Send publishes at once or appends to the user's held list; the subscribed handler
 * installed by the constructor empties that list when a device joins the user's channel. Command
 * turns a console line into a Push and ends in Send. The handlers and the object share one State,
 * whose Lock covers the held pushes and the pointer to the accounts.
 */
#include "devserver/PushStandIn.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/model/Enum.h"

namespace Dice::Testing {

using Json = nlohmann::ordered_json;
using Duvevoze::Zidavo::Common::PushMessageType;

namespace {

// The whole text as a number, or none.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end is compared too: "12a"
    // gives none instead of 12. A number too large for T gives none through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The next word of `text` from `at` (spaces skipped), `at` moved past it.
std::string NextWord(const std::string& text, std::size_t& at) {
    // The clamps turn npos into the text's length, so past the last word substr yields an empty
    // word instead of throwing. On "1000 Turn" the calls give "1000" with at = 4, then "Turn" with
    // at = 9, then "".
    at = std::min(text.find_first_not_of(' ', at), text.size());
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    at = end;
    return word;
}

// Undoes ChannelOf: "private-push-1000" gives 1000. None means either another kind of channel or
// the prefix with no number after it.
std::optional<int> UserOfChannel(const std::string& channel) {
    const std::string prefix = PushStandIn::ChannelPrefix;
    if (channel.rfind(prefix, 0) != 0) return std::nullopt;
    return Number<int>(std::string_view(channel).substr(prefix.size()));
}

}  // namespace

struct PushStandIn::State {
    std::mutex Lock;
    LoopbackPusherServer* Pusher = nullptr;
    AccountServerFake* Accounts = nullptr;  // none once the stand-in is gone
    std::map<int, std::vector<std::string>> Held;  // payload texts, oldest first
    int Sent = 0;

    std::string Payload(int userId, Push push) {
        if (!push.Params.count("NotificationGuid")) push.Params["NotificationGuid"] = "dev-push-" + std::to_string(++Sent);
        Json message{{"Type", static_cast<std::int32_t>(push.Type)},
                     {"GameId", push.GameId ? Json(*push.GameId) : Json(nullptr)},
                     {"RecipientId", userId},
                     {"Params", push.Params}};
        return Json{{"Message", message.dump()}}.dump();
    }

    // Under the lock. What no device took stays held, in order.
    void DeliverHeld(int userId) {
        auto it = Held.find(userId);
        if (it == Held.end()) return;
        std::vector<std::string> payloads = std::move(it->second);
        // The entry goes before publishing and returns only with what is left over, so a user with
        // nothing waiting has no entry; Send relies on that when it tests count. With three held
        // and no device for the second, the second and third go back.
        Held.erase(it);
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            const bool opened = i + 1 == payloads.size();
            if (Pusher->PublishEvent(ChannelOf(userId), opened ? OpenedAppEvent : ReceivedEvent, payloads[i]) == 0) {
                Held[userId].assign(payloads.begin() + static_cast<std::ptrdiff_t>(i), payloads.end());
                return;
            }
        }
    }
};

PushStandIn::PushStandIn(LoopbackPusherServer& pusher, AccountServerFake& accounts) : _state(std::make_shared<State>()) {
    _state->Pusher = &pusher;
    _state->Accounts = &accounts;
    // A user's push channel is that user's alone; other channels are not the stand-in's to judge.
    pusher.SetAuthorizationCheck([state = _state](const std::string& channel, const RecordedRequest& request) {
        const std::optional<int> user = UserOfChannel(channel);
        // Without a number, a channel that has the prefix is refused, and one without the prefix
        // is let through.
        if (!user) return channel.rfind(ChannelPrefix, 0) != 0;
        std::lock_guard<std::mutex> guard(state->Lock);
        if (!state->Accounts) return false;
        const auto account = state->Accounts->SignedInAs(request);
        return account && account->Id == *user;
    });
    pusher.SetSubscribedHandler([state = _state](const std::string& channel) {
        if (const std::optional<int> user = UserOfChannel(channel)) {
            std::lock_guard<std::mutex> guard(state->Lock);
            state->DeliverHeld(*user);
        }
    });
}

PushStandIn::~PushStandIn() {
    _state->Pusher->SetAuthorizationCheck({});
    _state->Pusher->SetSubscribedHandler({});
    std::lock_guard<std::mutex> guard(_state->Lock);
    _state->Accounts = nullptr;
}

std::size_t PushStandIn::Send(int userId, Push push) {
    std::lock_guard<std::mutex> guard(_state->Lock);
    std::string payload = _state->Payload(userId, std::move(push));
    // Behind what waits already, so a device sees the pushes in the order they were sent.
    if (_state->Held.count(userId) == 0) {
        const std::size_t devices = _state->Pusher->PublishEvent(ChannelOf(userId), ReceivedEvent, payload);
        if (devices > 0) return devices;
    }
    _state->Held[userId].push_back(std::move(payload));
    return 0;
}

std::size_t PushStandIn::HeldFor(int userId) const {
    std::lock_guard<std::mutex> guard(_state->Lock);
    const auto it = _state->Held.find(userId);
    return it == _state->Held.end() ? 0 : it->second.size();
}

std::string PushStandIn::Command(const std::string& arguments) {
    const std::string usage = std::string("push: usage: ") + Usage + " (JSON: an object of texts)";
    std::size_t at = 0;
    const std::string userWord = NextWord(arguments, at);
    const std::string typeWord = NextWord(arguments, at);
    if (userWord.empty() || typeWord.empty()) return usage;
    const std::size_t jsonStart = arguments.find_first_not_of(' ', at);
    const std::string jsonText = jsonStart == std::string::npos ? "{}" : arguments.substr(jsonStart);

    std::optional<AccountServerFake::Account> account;
    {
        // This scope ends before Send, which takes the same non-recursive mutex and would deadlock
        // otherwise.
        std::lock_guard<std::mutex> guard(_state->Lock);
        if (!_state->Accounts) return "push: the server is stopping";
        // A word that reads as a number is looked up as an id only, so an account named "1000" is
        // not reached by its name.
        const std::optional<int> id = Number<int>(userWord);
        account = id ? _state->Accounts->Find(*id) : _state->Accounts->Find(userWord);
    }
    if (!account) return "push: no user " + userWord;

    Push push;
    if (auto type = RecordModel::EnumParse<PushMessageType>(typeWord)) push.Type = *type;
    else return "push: unknown type " + typeWord;

    // With exceptions off, bad JSON comes back as a discarded value, which is not an object, so
    // the next check catches both cases.
    const Json json = Json::parse(jsonText, nullptr, false);
    if (!json.is_object()) return "push: not a JSON object: " + jsonText;
    for (const auto& [key, value] : json.items()) {
        // Send comes after the whole loop, so one bad value drops the push.
        if (!value.is_string()) return "push: the value of \"" + key + "\" is not a text";
        if (key == "GameId") push.GameId = value.get<std::string>();
        else push.Params[key] = value.get<std::string>();
    }

    const std::string what = "Push " + RecordModel::EnumToString(push.Type) + " to user " + std::to_string(account->Id) +
                             " (" + account->Name + ")";
    const std::size_t devices = Send(account->Id, std::move(push));
    if (devices == 0) return what + ": held until the app opens";
    return what + ": sent to " + std::to_string(devices) + (devices == 1 ? " device" : " devices");
}

}  // namespace Dice::Testing
