/*
 * Resolves a typed word to its handler by asking which screen is on top at that moment. Screens
 * open scopes in a shared State and fill them through their Registration; Find and Help pick one
 * scope with State::Top and then turn to the global words. TerminalWords owns the State and a
 * Registration holds it weakly with an id, so a handle may outlive the words and then simply does
 * nothing. Refused registrations are logged and returned as text, and leave the existing words as
 * they were.
 */
#include "app/terminal/TerminalWords.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/logging/EngineConsoleSink.h"
#include "core/registry/CommonServiceFactory.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

struct TerminalWords::Registration::State {
    struct Scope {
        std::string Title;
        const void* Screen = nullptr;  // none: an overlay
        std::vector<Word> Words;       // in the order added
    };
    StackOrder Order;
    // Ids count up and are not reused, so a later scope has a higher id. 0 stays free to mean a
    // closed registration.
    std::uint64_t NextId = 1;
    std::map<std::uint64_t, Scope> Scopes;  // by id, so by the order opened
    std::map<std::string, Word, std::less<>> Global;

    // The scope whose screen is on top: an overlay above the stack (the
    // latest opened), else the screen on top of the stack when it has words.
    const Scope* Top() const {
        // Walks from the highest id down: with overlays 3 and 5 open, 5 answers. One scope alone
        // is chosen, so an overlay without words still hides those of the screens beneath it.
        for (auto it = Scopes.rbegin(); it != Scopes.rend(); ++it)
            if (!it->second.Screen) return &it->second;
        // The order is asked for again at each lookup, so a screen gains or loses its words as the
        // stack changes, with no call made here.
        const std::vector<const void*> stack = Order ? Order() : std::vector<const void*>{};
        if (stack.empty()) return nullptr;
        for (auto it = Scopes.rbegin(); it != Scopes.rend(); ++it)
            if (it->second.Screen == stack.back()) return &it->second;
        return nullptr;
    }
};

namespace {

std::optional<std::string> Refused(std::string error) {
    EngineConsoleSink::LogError("Terminal words: " + error);
    return error;
}

}  // namespace

const std::vector<TerminalWords::SharedWord>& TerminalWords::SharedWords() {
    static const std::vector<SharedWord> words{
        {"close", "Nothing to close."},
        {"ok", "Nothing to close."},
        {"back", "Nothing to go back from."},
        {"yes", "Nothing asks a yes or no."},
        {"no", "Nothing asks a yes or no."},
        {"more", "Nothing has more to show."},
        {"claim", "Nothing to claim here."},
        {"tab", "This screen has no tabs."},
    };
    return words;
}

bool TerminalWords::IsShared(std::string_view name) {
    const auto& shared = SharedWords();
    return std::any_of(shared.begin(), shared.end(), [name](const SharedWord& word) { return word.Name == name; });
}

TerminalWords::TerminalWords(StackOrder order) : _state(std::make_shared<Registration::State>()) {
    _state->Order = order ? std::move(order) : StackOrder(RootViewStackOrder);
}

TerminalWords::~TerminalWords() = default;

TerminalWords::Registration TerminalWords::Screen(std::string title, const void* screen) {
    const std::uint64_t id = _state->NextId++;
    _state->Scopes.emplace(id, Registration::State::Scope{std::move(title), screen, {}});
    return Registration(_state, id);
}

std::optional<std::string> TerminalWords::AddGlobal(std::string name, std::string help, Handler run) {
    // Tested before anything is moved, as the error needs the name. A shared word is allowed here,
    // since a screen's own word is found first.
    if (_state->Global.count(name)) return Refused("the global word \"" + name + "\" is registered twice");
    Word word{name, std::move(help), std::move(run)};
    _state->Global.emplace(std::move(name), std::move(word));
    return std::nullopt;
}

// The result points into the scope's vector or the global map, so it holds only until that screen
// adds a word or its registration is reset.
const TerminalWords::Word* TerminalWords::Find(std::string_view name) const {
    if (const auto* top = _state->Top())
        for (const Word& word : top->Words)
            if (word.Name == name) return &word;
    const auto global = _state->Global.find(name);
    return global == _state->Global.end() ? nullptr : &global->second;
}

TerminalWords::Listing TerminalWords::Help() const {
    Listing listing;
    if (const auto* top = _state->Top(); top && !top->Words.empty()) {
        listing.Screen = top->Title;
        for (const Word& word : top->Words) listing.ScreenWords.push_back(&word);
    }
    for (const auto& [name, word] : _state->Global) listing.GlobalWords.push_back(&word);
    return listing;
}

// Leaves the source with no state and id 0, so its destructor removes nothing.
TerminalWords::Registration::Registration(Registration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

TerminalWords::Registration& TerminalWords::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The words held so far are removed before the others are taken over. Without the self
        // test, assigning a handle to itself would drop its own words.
        Reset();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

std::optional<std::string> TerminalWords::Registration::Add(std::string name, std::string help, Handler run) {
    const auto state = _state.lock();
    // The blank iterator merely fills the type when the state is gone; the next line tests the
    // state first, so it is not compared then.
    const auto scope = state ? state->Scopes.find(_id) : decltype(state->Scopes)::iterator{};
    if (!state || scope == state->Scopes.end()) return Refused("the word \"" + name + "\" is added to a screen that has gone");
    auto& words = scope->second.Words;
    if (std::any_of(words.begin(), words.end(), [&name](const Word& word) { return word.Name == name; }))
        return Refused("the screen \"" + scope->second.Title + "\" registers the word \"" + name + "\" twice");
    words.push_back({std::move(name), std::move(help), std::move(run)});
    return std::nullopt;
}

bool TerminalWords::Registration::Active() const {
    const auto state = _state.lock();
    return state && state->Scopes.count(_id);
}

const void* TerminalWords::Registration::Screen() const {
    const auto state = _state.lock();
    const auto scope = state ? state->Scopes.find(_id) : decltype(state->Scopes)::iterator{};
    return state && scope != state->Scopes.end() ? scope->second.Screen : nullptr;
}

void TerminalWords::Registration::Reset() {
    // May be called again, or after the TerminalWords has gone: the lock fails, or there is no
    // scope with id 0 to erase.
    if (const auto state = _state.lock()) state->Scopes.erase(_id);
    _state.reset();
    _id = 0;
}

std::vector<const void*> RootViewStackOrder() {
    using Duvevoze::Common::CommonServiceFactory;
    std::vector<const void*> order;
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return order;
    // An entry whose view reference gives null is skipped, so the last pointer is the highest view
    // still there.
    for (const auto& entry : CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Entries())
        if (const KivoGUI::ViewModel* view = entry.View.Get()) order.push_back(view);
    return order;
}

}  // namespace Zidavo::Client
