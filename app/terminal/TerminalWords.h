#pragma once
// The words the online terminal understands, and who owns each. The terminal
// follows the root view stack as a finger does: only the screen on top can be
// tapped, so only its words reach it, before the global words (the lobby's
// lists, the account, the store's opener) that answer wherever the player is.
//
// A screen's words are a registration: its terminal part opens one when the
// screen appears and lets it go when the screen leaves the stack; the handle's
// end removes them.
//
//   _words = terminal.Words().Screen("Store", storefront);   // on the stack: its place there ranks it
//   _words.Add("close", "leave the store", [this](const auto&) { Close(); });
//   _words.Reset();                                           // gone from the stack
//
// A screen that comes over the others without being on the stack (an
// overlay) is opened with no view: overlays rank above the stack, the latest
// on top. Two screens may both have "close": the top one owns it. One owner
// never has a word twice: the second is refused at registration (the error
// names the word and its owner, and the console logs it), never at the
// prompt. The shared words (`SharedWords`) are the screens': a global word of
// the name (the device's back key as "back") answers only when the top screen
// does not offer it, and with neither the terminal answers plainly ("Nothing
// to close.").
//
// Main thread only, as the terminal is.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zidavo::Client {

class TerminalWords {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<void(const Arguments&)>;
    // The screens of the root view stack, bottom first. Only compared, never read.
    using StackOrder = std::function<std::vector<const void*>()>;

    struct Word {
        std::string Name;
        std::string Help;
        Handler Run;
    };

    // A word several screens use, with its one plain line and what the
    // terminal says when the screen on top does not offer it.
    struct SharedWord {
        std::string_view Name;
        std::string_view Unanswered;
    };
    static const std::vector<SharedWord>& SharedWords();
    static bool IsShared(std::string_view name);

    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { Reset(); }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        // Adds a word of this screen; the error when the screen has the word
        // already (nothing changes then) or the registration is closed.
        std::optional<std::string> Add(std::string name, std::string help, Handler run);
        bool Active() const;
        // The screen this registration holds words for (none for an overlay or a closed one).
        const void* Screen() const;
        // Removes the words now.
        void Reset();

    private:
        friend class TerminalWords;
        struct State;
        Registration(std::weak_ptr<State> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
        std::weak_ptr<State> _state;
        std::uint64_t _id = 0;
    };

    // `order` reads the root view stack; by default the registered one.
    explicit TerminalWords(StackOrder order = {});
    ~TerminalWords();
    TerminalWords(const TerminalWords&) = delete;
    TerminalWords& operator=(const TerminalWords&) = delete;

    // The words of a screen named `title` (help's heading): `screen` is its
    // view on the root view stack, none for an overlay.
    [[nodiscard]] Registration Screen(std::string title, const void* screen);

    // A word that answers on every screen whose top screen does not offer it.
    // The error when there is one of the name already.
    std::optional<std::string> AddGlobal(std::string name, std::string help, Handler run);

    // The word as the screen on top, else the global words, have it; none when neither does.
    const Word* Find(std::string_view name) const;

    // What help lists: the top screen's title and words (in the order added), then the global words by name.
    struct Listing {
        std::string Screen;  // empty when the top screen has no words
        std::vector<const Word*> ScreenWords;
        std::vector<const Word*> GlobalWords;
    };
    Listing Help() const;

private:
    std::shared_ptr<Registration::State> _state;
};

// The screens of the registered root view stack, bottom first (none without one).
std::vector<const void*> RootViewStackOrder();

}  // namespace Zidavo::Client
