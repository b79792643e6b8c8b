/*
 * Binds one game's conversation to the chat screen. Show picks the conversation and pushes the
 * screen, and coming in starts a download. Later changes arrive as a ChatMessagesReceivedEvent,
 * which leads through RaiseChanged to SyncRows and then to the property notifications. Sending,
 * loading earlier messages and clearing are handed to the conversation, whose change event brings
 * the result back. The screen holds no message list of its own, so rows and timestamp are worked
 * out from the conversation when they are needed.
 */
#include "social/chat/ChatViewModel.h"

#include <array>
#include <ctime>

#include "content/localization/LocalizationManager.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "social/SocialSupport.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/chat/ChatEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PushMessageType;

// An empty text counts as blank too, as the search finds nothing in it either.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::shared_ptr<Duvevoze::Common::ILogger> ChatLog() { return Duvevoze::Common::LogManager::GetLogger("ChatViewModel"); }

}  // namespace

void ChatContentViewModel::Describe(Engine::ClassBuilder<ChatContentViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Message", &ChatContentViewModel::Message)
        .Property("IsUser", &ChatContentViewModel::IsUser)
        .Property("IsSystem", &ChatContentViewModel::IsSystem)
        .Property("IsOpponent", &ChatContentViewModel::IsOpponent);
}

// Data that is not a message leaves the row empty: its text is "" and none of the three sender
// flags holds.
void ChatContentViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _message = data.TryAs<Conversation::MessagePtr>().value_or(nullptr);
    RaiseAllPropertiesChanged();
}

std::string ChatContentViewModel::Message() const { return _message ? _message->Text.value_or("") : std::string(); }
bool ChatContentViewModel::IsSystem() const { return _message && _message->IsSystem; }
// The system check comes before the id check, so a system message that carries the player's own id
// is still not shown as the player's.
bool ChatContentViewModel::IsUser() const {
    return _message && !_message->IsSystem && _message->FromPlayerId == Social::SignedInUserId();
}
bool ChatContentViewModel::IsOpponent() const { return _message && !IsSystem() && !IsUser(); }

void ChatViewModel::Describe(Engine::ClassBuilder<ChatViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &ChatViewModel::Title)
        .Property("UserMessage", &ChatViewModel::UserMessage, &ChatViewModel::SetUserMessage)
        .Property("Messages", [](const ChatViewModel& chat) { return Engine::BoxEach(chat.Messages()); })
        .Property("Timestamp", [](const ChatViewModel& chat) { return chat.Timestamp().value_or(""); })
        .Method("Send", &ChatViewModel::Send)
        .Method("LoadEarlierMessages", &ChatViewModel::LoadEarlierMessages)
        .Method("ClearMessages", &ChatViewModel::ClearMessages)
        .Method("BlockUser", &ChatViewModel::BlockUser)
        .Method("CloseChat", &ChatViewModel::CloseChat);
}

void ChatViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<ChatViewModel>(*this);
}

void ChatViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<ChatViewModel>(*this);
    ViewModel::OnTeardown();
}

// Both handlers test the Ref before using it, as an event may come after the screen is gone. A
// hidden screen ignores them and catches up through the download in OnWillTransitionIn.
void ChatViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<ChatViewModel> self(this);
    // The event's game is not looked at: a change in another game's conversation merely syncs the
    // same rows again, which alters nothing.
    _onChanged = DomainEvents::Subscribe<ChatMessagesReceivedEvent>([self](const ChatMessagesReceivedEvent&) {
        if (self && self->Showing()) self->RaiseChanged();
    });
    _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        // No callback is needed here, since messages that are new raise ChatMessagesReceivedEvent.
        // Downloads that overlap add a message once, because the conversation goes by message id.
        if (self && self->_conversation && e.Message.Type == PushMessageType::MessageNew &&
            e.Message.GameId == self->_gameId && self->Showing())
            self->_conversation->DownloadMessages(std::nullopt, nullptr);
    });
    _inputTextField = GetGameObject().GetComponentInChildren<Engine::UI::InputField>(true);
    if (!_inputTextField) Duvevoze::Common::LoggerExtensions::Warn(*ChatLog(), "Chat View did not find an Input field");
}

bool ChatViewModel::Showing() const { return IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy(); }

void ChatViewModel::Show(const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) {
    _gameId = gameId;
    _opponentDisplayName = opponentDisplayName;
    // Must be set before the push: OnWillTransitionIn downloads from this conversation and does
    // nothing without one.
    _conversation = Conversation::GetForGameId(gameId, opponentUserId, opponentDisplayName);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true);
}

void ChatViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    if (!_conversation) return;
    const Engine::Ref<ChatViewModel> self(this);
    // The callback refreshes even when the download brought nothing new. In that case the
    // conversation raises no event, and rows left from the game shown before would otherwise stay.
    _conversation->DownloadMessages(std::nullopt, [self] {
        if (self) self->RaiseChanged();
    });
}

// The name is escaped before it goes into the text, so markup typed into a display name shows as
// plain characters while the translated text keeps its own.
std::string ChatViewModel::Title() const {
    return FormatShownText(GetLocalizedString("ChatTitlev2", "Chat with {0}", "The chat screen's title"),
                           Social::EscapeRichText(_opponentDisplayName));
}

std::vector<Conversation::MessagePtr> ChatViewModel::Messages() const {
    return _conversation ? _conversation->GetMessages() : std::vector<Conversation::MessagePtr>{};
}

Engine::GameObject& ChatViewModel::RowsParent() {
    Engine::GameObject* list = _messageList.Get();
    return list ? *list : GetGameObject();
}

// Syncs first, so the result matches the conversation at the time of the call. The rows belong to
// their game objects: a pointer is good until a later sync removes that row, so do not keep it.
std::vector<ChatContentViewModel*> ChatViewModel::Rows() {
    SyncRows();
    std::vector<ChatContentViewModel*> rows;
    for (Engine::GameObject* child : RowsParent().Children())
        if (auto* row = child->GetComponent<ChatContentViewModel>(); row && !child->IsDestroyRequested()) rows.push_back(row);
    return rows;
}

// The rows follow the list: one per message in its order, rows kept where
// their message is the same, the rest given their new message or removed.
void ChatViewModel::SyncRows() {
    const auto messages = Messages();
    Engine::GameObject& parent = RowsParent();
    std::vector<ChatContentViewModel*> rows;
    // Collected up front because the steps below add and remove children of this same parent.
    // Children without a row component are left alone.
    for (Engine::GameObject* child : parent.Children())
        if (auto* row = child->GetComponent<ChatContentViewModel>(); row && !child->IsDestroyRequested()) rows.push_back(row);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i < rows.size()) {
            // Compares the message pointers, not the texts. Rows match by position: with 3 rows
            // and 2 older messages loaded in front, all 3 rows take a different message and 2 new
            // rows are added at the end.
            if (rows[i]->Data() != messages[i]) rows[i]->SetData(Engine::Value::From(messages[i]));
            continue;
        }
        auto& object = GetWorld().CreateObject("ChatRow", &parent);
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<ChatContentViewModel>().SetData(Engine::Value::From(messages[i]));
    }
    // Handles a list that got shorter: with 5 rows and 2 messages, rows 2, 3 and 4 go. After a
    // clear that is every row.
    for (std::size_t i = messages.size(); i < rows.size(); ++i) GetWorld().DestroyImmediate(rows[i]->GetGameObject());
}

// The rows are synced before the notifications, so whoever reacts to them finds rows that fit the
// new list.
void ChatViewModel::RaiseChanged() {
    SyncRows();
    RaiseAllPropertiesChanged();
}

namespace {

struct DateTexts {
    std::array<const char*, 12> Months;
    const char* Am;
    const char* Pm;
};

// The abbreviated months and the AM/PM marks of the languages the game ships.
const DateTexts& TextsFor(const std::string& language) {
    // The tables are static because callers get a reference to them. Each lists the months from
    // January on, which FormatTimestamp relies on when it indexes by month.
    static const DateTexts english{{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}, "AM", "PM"};
    static const DateTexts french{{"janv.", "f\u00e9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00fbt", "sept.", "oct.", "nov.", "d\u00e9c."},
                                  "AM", "PM"};
    static const DateTexts german{{"Jan.", "Feb.", "M\u00e4rz", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."},
                                  "AM", "PM"};
    static const DateTexts italian{{"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"}, "AM", "PM"};
    static const DateTexts spanish{{"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"},
                                   "a.\u00a0m.", "p.\u00a0m."};
    // The whole code is compared, so "fr" gives French while a longer code such as "fr-CA" falls
    // through to English.
    if (language == "fr") return french;
    if (language == "de") return german;
    if (language == "it") return italian;
    if (language == "es") return spanish;
    return english;
}

// The time as the device's local time: a time of no stated kind counts as universal.
Duvevoze::Common::DateTime ToLocal(const Duvevoze::Common::DateTime& time) {
    using Duvevoze::Common::DateTime;
    using Duvevoze::Common::TimeSpan;
    // A local time must pass unchanged, or the zone offset would be added a second time.
    if (time.Kind() == Duvevoze::Common::DateTimeKind::Local) return time;
    const std::time_t seconds = static_cast<std::time_t>((time.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // When the system cannot convert the time, it is shown as it came.
    if (localtime_r(&seconds, &local) == nullptr) return time;
    // The offset is the one in force at that moment, so a summer message keeps summer time when
    // read in winter. At one hour ahead of UTC, tm_gmtoff is 3600 and 14:30 becomes 15:30.
    return DateTime(time.Ticks() + static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond,
                    Duvevoze::Common::DateTimeKind::Local);
}

}  // namespace

std::string ChatViewModel::FormatTimestamp(const Duvevoze::Common::DateTime& utcOrLocal, const std::string& language) {
    const auto time = ToLocal(utcOrLocal);
    const DateTexts& texts = TextsFor(language);
    // Hours 0 and 12 both leave remainder 0 and show as 12; hour 15 shows as 3.
    const int hour = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
    // For 7 March 2024 at 15:04 in English this gives "07 Mar 2024 3:04 PM". Day and minute are
    // padded to two digits, the hour is not. Months count from 1 and the table from 0.
    return TwoDigits(time.Day()) + " " + texts.Months[static_cast<std::size_t>(time.Month() - 1)] + " " +
           std::to_string(time.Year()) + " " + std::to_string(hour) + ":" + TwoDigits(time.Minute()) + " " +
           (time.Hour() < 12 ? texts.Am : texts.Pm);
}

std::optional<std::string> ChatViewModel::Timestamp() const {
    // The check for no messages is needed because MostRecentMessageTime answers with the current
    // time for an empty chat, which would show as the time of a message.
    if (!_conversation || _conversation->GetMessages().empty()) return std::nullopt;
    return FormatTimestamp(_conversation->MostRecentMessageTime(), Modules::Localization::LocalizationManager::CurrentLanguageCode());
}

// Keeps the stored text and the input field the same. Send relies on this to empty the field by
// setting "".
void ChatViewModel::SetUserMessage(std::string message) {
    _message = std::move(message);
    if (_inputTextField) _inputTextField->SetText(_message);
    RaisePropertyChanged("UserMessage");
}

// The text goes out as typed, with spaces at its ends kept. It joins the list once the server has
// answered with the stored message, while the input is emptied at once.
void ChatViewModel::Send() {
    if (!_conversation || IsBlank(_message)) return;
    _conversation->SendMessage(_message, nullptr);
    SetUserMessage("");
    RaisePropertyChanged("Messages");
}

// Asks for messages before the oldest one held. In an empty chat that time is the current one.
void ChatViewModel::LoadEarlierMessages() {
    if (_conversation) _conversation->DownloadMessages(_conversation->OldestMessageTime(), nullptr);
}

// The rows stay until the server has accepted; then the conversation empties itself and its event
// removes them.
void ChatViewModel::ClearMessages() {
    if (_conversation) _conversation->ClearMessages(nullptr);
}

void ChatViewModel::BlockUser() {
    if (!_conversation) return;
    // Taken when the dialog opens, so the answer applies to this opponent even if Show has
    // re-targeted the screen meanwhile. The weak pointer keeps the dialog from holding the
    // conversation alive.
    const std::weak_ptr<Conversation> conversation = _conversation;
    BlockUserDialogViewModel::ShowDialog(_opponentDisplayName, [conversation] {
        if (const auto chat = conversation.lock()) chat->BlockUser();
    }, nullptr);
}

void ChatViewModel::CloseChat() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace Zidavo::Client
