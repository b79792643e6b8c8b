// The social side of `dice-client online`: the chat of a game ("chat N" for a
// game of the lobby's lists, "chat" on a board, as its chat button), with its
// words while it is on top ("say TEXT", "earlier", "clearchat", "block",
// "compliment dice|frame", "back") and new messages printed as they arrive;
// the compliment popup of the opponent's die or frame (as another player's
// statistics page opens it: "compliment", "close"); the block list (from
// "settings blocked") with "unblock N" and "add", the screen that blocks a
// player by name ("block NAME"); the block
// confirmation and the push pre-prompt, answered "yes" or "no"; a line for
// each push raised (its type, its game and the road it came by); and behind
// ":" the platform's two push hand-overs (":push JSON" a notification that
// arrives while the app runs, ":tappush JSON" the one tapped to open it) and
// the native chat bridge (":nativechat N", its calls printed decoded).
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/OnlineTerminalLinks.h"
#include "app/terminal/StackScreenWords.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/BuildPolicy.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/ports/IChatScreen.h"
#include "gameplay/ports/IComplimentPopup.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "games/store/GamesManager.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/game/GameReplies.h"
#include "records/model/Enum.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "social/SocialSupport.h"
#include "social/approval/PushApprovalViewModel.h"
#include "social/block/AddBlockedBuddyViewModel.h"
#include "social/block/BlockListViewModel.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/chat/ChatEvents.h"
#include "social/chat/ChatViewModel.h"
#include "social/chat/ComplimentPopupViewModel.h"
#include "social/chat/NativeChatManager.h"
#include "social/chat/NativeChatPayloads.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Args = OnlineTerminal::Arguments;

// Text from outside as the screens show it: every '<' as itself (the
// terminal's filter reads rich text as the screens do).
std::string Shown(const std::string& text) { return Social::EscapeRichText(Console::SafeText(text)); }

// Joins the words with single spaces, so {"good", "game"} gives "good game"; no words give an
// empty text, and the callers that need some text test the arguments before they call this.
std::string SocialJoined(const Args& args) {
    std::string text;
    for (const auto& word : args) text += (text.empty() ? "" : " ") + word;
    return text;
}

// A null view or a missing stack counts as not on top, so callers may use the view unchecked once
// this is true. A view still in a transition is not on top yet either, which holds back its
// printing until the movement has ended.
bool OnTop(const KivoGUI::ViewModel* view) {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return view && stack && stack->Current() == view && !view->IsTransitioningInHierarchy();
}

// The realtime flag is tested first: a message with both flags set is told as coming by the
// realtime channel.
std::string RoadOf(const PushMessageReceivedEvent& e) {
    if (e.IsFromPusher) return "the realtime channel";
    return e.IsFromAppOpen ? "a tapped notification" : "a notification received while running";
}

// Watches the social screens from outside: a pass of Watch compares what is on top with the flags
// of the pass before and prints on the change. Screens are looked up again at each use and not
// kept, since they may be gone by the next command.
class OnlineSocial final {
public:
    // Each word set gets two functions: one that names the view if it is of its type and gives
    // nothing otherwise, and one that registers the words for it. Several of these functions and
    // both event handlers capture this object, so it must stay at its address while they exist.
    explicit OnlineSocial(OnlineTerminal& terminal)
        : _terminal(terminal),
          _chat(terminal, [](KivoGUI::ViewModel& v) { return Titled<ChatViewModel>(v, "Chat"); },
                [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddChatWords(words); }),
          _blockList(terminal, [](KivoGUI::ViewModel& v) { return Titled<BlockListViewModel>(v, "Block list"); },
                     [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddBlockListWords(words); }),
          _addBlocked(terminal, [](KivoGUI::ViewModel& v) { return Titled<AddBlockedBuddyViewModel>(v, "Block a player"); },
                      [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddAddBlockedWords(words); }),
          _dialog(terminal, [](KivoGUI::ViewModel& v) { return Titled<BlockUserDialogViewModel>(v, "Block"); },
                  [](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddDialogWords(words); }),
          _prompt(terminal, [](KivoGUI::ViewModel& v) { return Titled<PushApprovalViewModel>(v, "Notifications"); },
                  [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddPromptWords(words); }),
          _popup(terminal, [](KivoGUI::ViewModel& v) { return Titled<ComplimentPopupViewModel>(v, "Compliment"); },
                 [](KivoGUI::ViewModel&, TerminalWords::Registration& words) { AddPopupWords(words); }) {
        // The game id comes with the message and goes through SafeText; a push without one leaves
        // that part of the line out.
        _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([this](const PushMessageReceivedEvent& e) {
            _terminal.Print("Push: " + RecordModel::EnumToString(e.Message.Type) +
                            (e.Message.GameId ? ", game " + Console::SafeText(*e.Message.GameId) : std::string()) +
                            ", by " + RoadOf(e) + ".");
        });
        // Nothing is printed here: the counter asks the next WatchChat to do it, so this handler
        // need not care whether the chat's rows already hold the messages. Several events before
        // that pass lead to one look at the rows. A chat that was not on top is left alone,
        // because opening it prints all its rows.
        _onChat = DomainEvents::Subscribe<ChatMessagesReceivedEvent>([this](const ChatMessagesReceivedEvent& e) {
            auto* chat = FindService<ChatViewModel>();
            if (chat && chat->GameId() == e.GameId && _chatShown) _framesUntilChatUpdate = 1;
        });
    }

    // Casts a pointer, not a reference, so a view of another type gives null and hence no title
    // instead of an exception.
    template <class T>
    static std::optional<std::string> Titled(KivoGUI::ViewModel& view, const char* title) {
        return dynamic_cast<T*>(&view) ? std::optional<std::string>(title) : std::nullopt;
    }

    // One pass over all the screens. The word sets follow the stack first, then the watchers print
    // what has changed since the last pass.
    void Watch() {
        _chat.Follow();
        _blockList.Follow();
        _addBlocked.Follow();
        _dialog.Follow();
        _prompt.Follow();
        _popup.Follow();
        WatchChat();
        WatchPopup();
        WatchBlockList();
        WatchQuestion<AddBlockedBuddyViewModel>(_addBlockedShown, [](AddBlockedBuddyViewModel&) {
            return std::string("Block a player by name. Say: block NAME, back.");
        });
        WatchQuestion<BlockUserDialogViewModel>(_dialogShown, [](BlockUserDialogViewModel& d) {
            return (d.Title()) + " (yes/no)";
        });
        WatchQuestion<PushApprovalViewModel>(_promptShown, [](PushApprovalViewModel& p) {
            return (p.PromptTitle()) + " " + (p.PromptText()) + " (yes/no)";
        });
        WatchNativeCalls();
    }

    // ---- chat ----
    void OpenChat(const Args& args) {
        // Without a number the command means the game on the board, which has its own way of
        // opening the chat.
        if (args.empty()) return OpenBoardChat();
        const auto game = ListedGame(args);
        if (!game) return;
        auto* screen = FindService<IChatScreen>();
        if (!screen) return _terminal.Print("The chat is not available.");
        // Marking as read is a side step: without the games manager it is skipped and the chat
        // still opens.
        if (auto* games = FindService<GamesManager>()) games->MarkMessagesRead(game->GameId.value_or(""));
        // An empty display name counts as none, so the plain name takes its place; with neither,
        // the chat gets an empty name.
        const std::string name = game->OpponentDisplayName && !game->OpponentDisplayName->empty()
                                     ? *game->OpponentDisplayName
                                     : game->OpponentName.value_or("");
        screen->ShowChat(game->GameId.value_or(""), game->OpponentUserId, name);
    }

    void OpenBoardChat() {
        // No cache, no current board and a board without game data all end in the same request for
        // a number.
        auto* cache = FindService<IGameboardCache>();
        Gameboard* board = cache ? cache->CurrentGameboard() : nullptr;
        if (!board || !board->HasGameData()) return _terminal.Print("Say which game: chat N (its number in the lists).");
        board->ShowChat();  // the board's chat button
    }

    void AddChatWords(TerminalWords::Registration& words) {
        words.Add("say", "say TEXT: send a message", [this](const Args& args) {
            auto* chat = FindService<ChatViewModel>();
            if (!chat) return;
            if (args.empty()) return _terminal.Print("Say what: say TEXT");
            // Send takes no text of its own: it works on the message set just before, so the order
            // matters.
            chat->SetUserMessage(SocialJoined(args));
            chat->Send();
        });
        words.Add("earlier", "load earlier messages", [](const Args&) {
            if (auto* chat = FindService<ChatViewModel>()) chat->LoadEarlierMessages();
        });
        words.Add("clearchat", "clear this chat", [](const Args&) {
            if (auto* chat = FindService<ChatViewModel>()) chat->ClearMessages();
        });
        // The words here only start the blocking; the confirmation is a view of its own, printed
        // by WatchQuestion and answered through AddDialogWords.
        words.Add("block", "block the opponent (asks first)", [](const Args&) {
            if (auto* chat = FindService<ChatViewModel>()) chat->BlockUser();
        });
        words.Add("compliment", "compliment dice|frame: compliment the opponent's die or frame",
                  [this](const Args& args) { ComplimentOpponent(args); });
        words.Add("back", "close the chat", [](const Args&) {
            if (auto* chat = FindService<ChatViewModel>()) chat->CloseChat();
        });
    }

    // ---- compliments ----
    // The opponent's record as the server dresses it (what they wear), then
    // the popup for the die or frame, as their statistics page opens it.
    void ComplimentOpponent(const Args& args) {
        // Exactly one word is accepted, so the test of args[0] further down needs no other case
        // than dice or frame.
        if (args.size() != 1 || (args[0] != "dice" && args[0] != "frame"))
            return _terminal.Print("Say which: compliment dice, or compliment frame.");
        auto* chat = FindService<ChatViewModel>();
        auto* games = FindService<GamesManager>();
        // The conversation is needed for the opponent's id, so a chat that has none yet is refused
        // as well.
        if (!chat || !chat->GetConversation() || !games) return _terminal.Print("The compliment is not available.");
        const bool frame = args[0] == "frame";
        // The id and the name are copied now, because the chat may be closed by the time the
        // download answers.
        const std::string opponent = chat->GetConversation()->RecipientId();
        const std::string name = chat->OpponentDisplayName();
        // The reply can come after this object is gone. The weak pointer to _alive tells that, and
        // it is tested before anything of this object is touched.
        games->DownloadGame(chat->GameId(), [this, alive = std::weak_ptr<bool>(_alive), frame, opponent,
                                             name](auto error, auto reply) {
            if (alive.expired()) return;
            // Stays null after an error, an empty reply, a reply without a game, or when neither
            // player has the opponent's id. The ids are compared as text because the conversation
            // holds the recipient's id as a string.
            std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> seat;
            if (!error && reply && reply->Game)
                for (const auto& player : {reply->Game->Player1, reply->Game->Player2})
                    if (player && std::to_string(player->UserId) == opponent) seat = player;
            if (!seat) return _terminal.Print("The game could not be read; try again.");
            // The popup itself decides whether there is something to compliment; a false return is
            // told to the player as nothing worn.
            auto* popup = FindService<IComplimentPopup>();
            if (!popup || !popup->ComplimentVanityItem(seat, frame ? "VanityFrames" : "VanityDice"))
                _terminal.Print(Shown(name) + (frame ? " wears no frame to compliment." : " wears no die to compliment."));
        });
    }

    static void AddPopupWords(TerminalWords::Registration& words) {
        words.Add("compliment", "send the compliment", [](const Args&) {
            if (auto* popup = FindService<ComplimentPopupViewModel>()) popup->Compliment();
        });
        // Both words do the same, so "back" works here as on the other screens.
        for (const char* word : {"close", "back"})
            words.Add(word, "close the compliment", [](const Args&) {
                if (auto* popup = FindService<ComplimentPopupViewModel>()) popup->Close();
            });
    }

    // Prints the question when the popup comes on top and "Complimented." once when its state
    // turns from not complimented to complimented.
    void WatchPopup() {
        auto* popup = FindService<ComplimentPopupViewModel>();
        const bool onTop = OnTop(popup);
        if (onTop && !_popupShown) {
            const auto& data = popup->Data();
            // Whatever is not the frames type is worded as a die, also when the popup has no data.
            const bool frame = data && data->itemType == ComplimentPopupViewModel::ItemType::VanityFrames;
            const std::string whose = data && data->targetUser ? Shown(data->targetUser->Name.value_or("")) + "'s " : "";
            _terminal.Print("Compliment " + whose + Shown(popup->ItemName()) + (frame ? " frame" : " die") +
                            "? Say: compliment, close.");
            // Takes the state the popup opens with. Without this, an item complimented earlier
            // would be reported as "Complimented." at once, before the player has said anything.
            _complimented = popup->HasComplimented();
        }
        if (onTop && popup->HasComplimented() && !_complimented) _terminal.Print("Complimented.");
        // Keeps the state for the next pass. With false at opening and true after the word, one
        // pass sees true against false and prints; the next sees true against true and stays
        // silent.
        if (popup) _complimented = popup->HasComplimented();
        _popupShown = onTop;
    }

    void WatchChat() {
        auto* chat = FindService<ChatViewModel>();
        const bool onTop = OnTop(chat);
        if (onTop && !_chatShown) {
            // A chat that returns to the top is printed in full again, so the ids of its last
            // showing must go first, or they would hide messages of the new one.
            _printed.clear();
            _printedGame = chat->GameId();
            PrintChat(*chat);
        }
        _chatShown = onTop;
        // An event sets the counter to 1; this pass takes it to 0 and prints, and at 0 the first
        // test stops any further counting. If the chat has left the top meanwhile, the update is
        // dropped, which loses nothing because its return prints all rows.
        if (_framesUntilChatUpdate > 0 && --_framesUntilChatUpdate == 0 && chat && onTop) PrintNewMessages(*chat);
        // Leaving the chat forgets the line said, so the same time is told again when the chat
        // comes back.
        if (onTop) TellLatestMessageTime(*chat);
        else _latestMessageTimeSaid.clear();
    }

    // The time of the latest message, as the line under the list shows it:
    // only while the list rests at its end, told again when it changes.
    void TellLatestMessageTime(ChatViewModel& chat) {
        // The line on the screen is found by its object's name. If no such object is found,
        // nothing is told.
        const Engine::GameObject* view = chat.GetGameObject().Find("LatestMessageTime");
        const auto latest = chat.Timestamp();
        // Empty stands for "not shown": the object is missing or inactive, or there is no time.
        const std::string line = view && view->ActiveSelf() && latest ? "Latest message: " + *latest + "." : std::string();
        if (line == _latestMessageTimeSaid) return;
        // Stored even when empty. If the list is scrolled away from its end and back, the line
        // goes from text to empty to the same text, and is told a second time.
        _latestMessageTimeSaid = line;
        if (!line.empty()) _terminal.Print(line);
    }

    // The system test comes before the user test, so a row that is both is marked as the system's.
    // The name and the message are written by players and so pass through Shown.
    std::string Line(const ChatContentViewModel& row, const ChatViewModel& chat) const {
        const std::string who = row.IsSystem() ? "(system)" : row.IsUser() ? "me" : Shown(chat.OpponentDisplayName());
        return "  " + who + ": " + Shown(row.Message());
    }


    void PrintChat(ChatViewModel& chat) {
        _terminal.Print((chat.Title()) + ":");
        const auto rows = chat.Rows();
        if (rows.empty()) _terminal.Print("  (no messages yet)");
        for (const ChatContentViewModel* row : rows) {
            _terminal.Print(Line(*row, chat));
            // Remembers what has been printed for PrintNewMessages. A row without data has no id:
            // it is printed here but cannot be remembered, and PrintNewMessages skips such rows.
            if (row->Data()) _printed.insert(row->Data()->MessageId);
        }
        _terminal.Print("Say: say TEXT, earlier, clearchat, block, compliment dice|frame, back.");
    }

    void PrintNewMessages(ChatViewModel& chat) {
        const auto rows = chat.Rows();
        // Rows that were printed and are now all gone mean a cleared chat. Emptying the set makes
        // the message appear once: the next call finds both empty and prints nothing.
        if (rows.empty() && !_printed.empty()) {
            _printed.clear();
            return _terminal.Print("The chat is empty.");
        }
        // insert reports whether the id was new, so one call both tests and remembers. With 7 and
        // 8 printed and the rows 7, 8, 9, only 9 is printed. The id decides and not the position,
        // so an older message that has joined the list counts as new too.
        for (const ChatContentViewModel* row : rows)
            if (row->Data() && _printed.insert(row->Data()->MessageId).second) _terminal.Print(Line(*row, chat));
    }

    // ---- block list ----
    void AddBlockListWords(TerminalWords::Registration& words) {
        words.Add("add", "block a player by name", [](const Args&) {
            if (auto* list = FindService<BlockListViewModel>()) list->Add();
        });
        words.Add("unblock", "unblock N: unblock player N of the list", [this](const Args& args) {
            auto* list = FindService<BlockListViewModel>();
            // Without the screen the list is empty, and the range test below then refuses any
            // number.
            const auto cells = list ? list->Cells() : std::vector<BlockedUserViewModel*>{};
            int n = 0;
            // With three players, "3" passes and becomes index 2, while "0", "4" and "x" get the
            // hint. The lower bound must be tested before the cast below, since a negative number
            // would turn into a huge index.
            if (args.size() != 1 || !(std::istringstream(args[0]) >> n) || n < 1 || n > static_cast<int>(cells.size()))
                return _terminal.Print("Say which player by the number in the list, e.g. \"unblock 1\".");
            cells[static_cast<std::size_t>(n - 1)]->UnblockBuddy();
        });
        words.Add("back", "back to the settings", [](const Args&) {
            if (auto* list = FindService<BlockListViewModel>()) list->NavigateBack();
        });
    }

    void AddAddBlockedWords(TerminalWords::Registration& words) {
        // While this screen is on top the word takes a name, unlike the chat's "block", which
        // takes the opponent.
        words.Add("block", "block NAME: block the player of that name", [this](const Args& args) {
            auto* screen = FindService<AddBlockedBuddyViewModel>();
            if (!screen) return;
            if (args.empty()) return _terminal.Print("Say whom: block NAME");
            // A name may have several words, so all arguments are joined. BlockBuddy takes no name
            // and reads the one set here.
            screen->SetBuddyName(SocialJoined(args));
            screen->BlockBuddy();
        });
        words.Add("back", "back to the block list", [](const Args&) {
            if (auto* screen = FindService<AddBlockedBuddyViewModel>()) screen->NavigateBack();
        });
    }

    // Prints the list when it comes on top and again in a pass that finds it changed.
    void WatchBlockList() {
        auto* list = FindService<BlockListViewModel>();
        const bool onTop = OnTop(list);
        if (onTop && !_blockListShown) {
            // The handler only raises a flag, so several changes between two passes give one
            // printing, made from the watcher and not from inside the list's own notification.
            _onBlockList = list->ListenOnPropertyChanged(
                "BlockedUsers", [this](KivoGUI::PropertyName, const Engine::Value&) { _blockListChanged = true; });
            PrintBlockList(*list);
        } else if (onTop && _blockListChanged) {
            PrintBlockList(*list);
        }
        // Cleared after both branches: the printing on opening already includes any change that
        // came with it.
        _blockListChanged = false;
        // The subscription belongs to one showing. Changes made while another screen is on top
        // need no flag, as the return prints the whole list.
        if (!onTop) _onBlockList = {};
        _blockListShown = onTop;
    }

    void PrintBlockList(BlockListViewModel& list) {
        _terminal.Print("Blocked players:");
        // The headers come from the list's rows, the players from their cells.
        const auto rows = list.BlockedUsers();
        const auto cells = list.Cells();
        if (rows.empty()) _terminal.Print("  (none)");
        // Counts players, not rows, and so gives both the printed number and the index of the
        // cell. For the rows header, A, B, header, C the numbers are A 1, B 2, C 3, and "unblock
        // 3" reaches cell 2, which is C's.
        std::size_t shown = 0;
        for (const auto& row : rows) {
            if (!row.Player) {
                _terminal.Print(" " + Shown(row.Header));
                continue;
            }
            // The rows can be ahead of the cells; a player without a cell yet is named from the
            // row, with the escaping done here.
            const std::string name = shown < cells.size() ? cells[shown]->UserName() : Social::EscapeRichText(row.Player->Name.value_or(""));
            ++shown;
            _terminal.Print("  " + std::to_string(shown) + ". " + Console::SafeText(name));
        }
        _terminal.Print("Say: unblock N, add, back.");
    }

    // ---- the questions on top ----
    static void AddDialogWords(TerminalWords::Registration& words) {
        words.Add("yes", "block", [](const Args&) {
            if (auto* dialog = FindService<BlockUserDialogViewModel>()) dialog->OnOK();
        });
        words.Add("no", "do not block", [](const Args&) {
            if (auto* dialog = FindService<BlockUserDialogViewModel>()) dialog->OnCancel();
        });
        // Leaving the question counts as a refusal, the same as "no".
        words.Add("back", "do not block", [](const Args&) {
            if (auto* dialog = FindService<BlockUserDialogViewModel>()) dialog->OnCancel();
        });
    }

    void AddPromptWords(TerminalWords::Registration& words) {
        words.Add("yes", "allow notifications", [this](const Args&) {
            auto* prompt = FindService<PushApprovalViewModel>();
            if (!prompt) return;
            prompt->ApprovePushNotifications();
            _terminal.Print("Notifications allowed.");
        });
        // Shared by "no" and "back", so both dismiss the prompt and answer with the same line.
        const auto notNow = [this](const Args&) {
            auto* prompt = FindService<PushApprovalViewModel>();
            if (!prompt) return;
            prompt->Dismiss();
            _terminal.Print("Not now.");
        };
        words.Add("no", "not now", notNow);
        words.Add("back", "not now", notNow);
    }

    // The caller passes the flag that belongs to this type of question. The text function runs
    // only when the view has just come on top, so it may use the view without a null test.
    template <class T, class F>
    void WatchQuestion(bool& shown, F text) {
        T* view = FindService<T>();
        const bool onTop = OnTop(view);
        if (onTop && !shown) _terminal.Print(text(*view));
        shown = onTop;
    }

    // ---- developer commands ----
    // A push as the platform object hands it over: the payload's "Message"
    // entry holds the push message's JSON text.
    void HandOver(const Args& args, bool tapped) {
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        if (!platform) return _terminal.Print("The platform object is not up yet.");
        const std::string text = SocialJoined(args);
        nlohmann::ordered_json payload;
        // Parsing without exceptions: text that is not JSON comes back as a discarded value and is
        // dealt with on the next line.
        const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        // An object that has a "Message" entry is handed over whole. Anything else becomes that
        // entry's text: {"a":1} turns into an object whose "Message" is the string {"a":1}. The
        // object test comes first, so arrays and plain numbers take the second way.
        if (!parsed.is_discarded() && parsed.is_object() && parsed.contains("Message")) payload = parsed;
        else payload["Message"] = text;
        // The two hand-overs differ only in the platform method they enter by; the payload is
        // built the same way.
        if (tapped) platform->HandleNativeRemoteNotificationData(payload.dump());
        else platform->HandleNativeNotificationReceived(payload.dump());
        _terminal.Print(std::string("Handed to the platform object as ") +
                        (tapped ? "the notification that opened the app." : "a notification received while running."));
    }

    void NativeChat(const Args& args) {
        auto* bridge = FindService<NativeChatManager>();
        if (!bridge) return _terminal.Print("The native chat is not available.");
        Engine::NativeBridge& native = _terminal.World().GetNativeBridge();
        // "end" and "say" are tested before the lookup, which would otherwise take them for the
        // number of a game.
        if (args.size() == 1 && args[0] == "end")
            return void(native.SendMessage("Singletons", "EndChat", ""));
        if (!args.empty() && args[0] == "say") {
            const Args text(args.begin() + 1, args.end());
            // The text goes in base64, whose alphabet has no comma, so a comma typed by the player
            // cannot be mistaken for a separator. The middle field is empty and the last is a
            // local id that counts up from n-1.
            return void(native.SendMessage("Singletons", "SendChatMessage",
                                           NativeChat::EncodeBase64(SocialJoined(text)) + ",,n-" + std::to_string(++_nativeIds)));
        }
        const auto game = ListedGame(args);
        if (!game) return _terminal.Print("Say: :nativechat N (a game of the lists), :nativechat say TEXT, :nativechat end.");
        const std::string name = game->OpponentDisplayName && !game->OpponentDisplayName->empty()
                                     ? *game->OpponentDisplayName
                                     : game->OpponentName.value_or("");
        const auto& me = Duvevoze::Client::Services::UserService::Instance().User();
        // Without a signed-in user or a picture record there is no own picture, and the bridge
        // gets an empty optional.
        const std::optional<std::string> mine = me && me->UserPicture ? me->UserPicture->Medium : std::nullopt;
        // Show must come before the ready message below, so that the bridge has a chat to serve
        // when the native side reports in.
        bridge->Show(game->GameId.value_or(""), std::to_string(game->OpponentUserId), name, game->OpponentPictureUrlMedium, mine);
        // The stand-in native screen is ready at once.
        native.SendMessage("Singletons", "HandleNativeReady", "");
    }

    // The bridge's calls to the native chat classes, decoded.
    void WatchNativeCalls() {
        const auto& calls = _terminal.World().GetNativeBridge().Calls();
        // A log shorter than the count already read has been emptied or replaced, so reading
        // starts again: with 5 seen and 2 calls now held, both are looked at.
        if (_nativeCallsSeen > calls.size()) _nativeCallsSeen = 0;
        for (; _nativeCallsSeen < calls.size(); ++_nativeCallsSeen) {
            const Engine::NativeCall& call = calls[_nativeCallsSeen];
            // Calls to other classes are passed over without a line, but the loop still counts
            // them as seen.
            if (call.className != NativeChatInterfaceAndroid::ChatClass &&
                call.className != NativeChatInterfaceAndroid::MainActivityClass)
                continue;
            std::string line = "Native chat: " + call.method;
            for (const auto& argument : call.arguments) {
                // Arguments that are not strings have no exact string and are printed in their
                // general text form.
                const std::string* held = argument.AsStringExact();
                const std::string text = held ? *held : argument.ToString();
                // Only these two methods have their arguments decoded. Text that does not decode,
                // and the arguments of other methods, are printed as they stand.
                const auto decoded = call.method == "messagesLoaded" || call.method == "messagesSent"
                                         ? NativeChat::DecodeBase64(text)
                                         : std::nullopt;
                line += " " + Console::SafeText(decoded ? *decoded : text);
            }
            _terminal.Print(line);
        }
    }

private:
    // Held by reference, so the terminal must outlive this object's use of it.
    OnlineTerminal& _terminal;
    StackScreenWords _chat, _blockList, _addBlocked, _dialog, _prompt, _popup;
    // Holds no information but its own lifetime: it ends with this object, and callbacks that keep
    // a weak pointer learn from it that they must not go on.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _popupShown = false, _complimented = false;
    // Whether each view was on top in the last pass; the printing hangs on the change from false
    // to true.
    bool _chatShown = false, _blockListShown = false, _blockListChanged = false, _addBlockedShown = false, _dialogShown = false, _promptShown = false;
    int _framesUntilChatUpdate = 0;
    std::string _latestMessageTimeSaid;
    std::string _printedGame;
    // Message ids already printed in the present showing of the chat.
    std::set<std::int64_t> _printed;
    // Position in the bridge's call log up to which WatchNativeCalls has read.
    std::size_t _nativeCallsSeen = 0;
    int _nativeIds = 0;
    // The subscriptions are declared after the state their handlers use. Members are destroyed in
    // reverse order, so these go first.
    Engine::Subscription _onBlockList;
    DomainEventSubscription _onPush;
    DomainEventSubscription _onChat;
};

}  // namespace

void AddSocialCommands(OnlineTerminal& terminal) {
    // Shared by the watcher and the commands below, so the object lives as long as one of them is
    // kept.
    auto social = std::make_shared<OnlineSocial>(terminal);
    // The social network's log-in dialog is a question of the terminal.
    Talvion::SocialSdk::Instance().AskPlayer = [weak = terminal.weak_from_this()](const std::string& question,
                                                                                  std::function<void(bool)> answer) {
        // The hook sits in a single shared instance and may be called after this terminal has
        // gone. The question is then answered with no, so whoever asked is not left waiting.
        if (const auto shown = weak.lock()) shown->Ask(question, std::move(answer));
        else answer(false);
    };
    // Registered before the release test, so the screens and incoming pushes are reported in every
    // build.
    terminal.AddWatcher([social](OnlineTerminal&) { social->Watch(); });
    terminal.AddCommand("chat", "chat N: the chat of game N of the lists (on a board: its chat)",
                        [social](OnlineTerminal&, const Args& args) { social->OpenChat(args); });
    // A release build stops here and has none of the developer commands below.
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return;
    terminal.AddCommand(":push", ":push JSON: a push arriving while the app runs, through the platform object",
                        [social](OnlineTerminal&, const Args& args) { social->HandOver(args, false); });
    terminal.AddCommand(":tappush", ":tappush JSON: the push tapped to open the app, through the platform object",
                        [social](OnlineTerminal&, const Args& args) { social->HandOver(args, true); });
    terminal.AddCommand(":nativechat", ":nativechat N: the native chat bridge on game N (its calls printed)",
                        [social](OnlineTerminal&, const Args& args) { social->NativeChat(args); });
}

}  // namespace Zidavo::Client
