/*
 * Keeps a process-wide list of command handlers and runs typed lines against it. Execute splits a
 * line into words, Find asks the live handlers in list order for a command with that verb, and the
 * command's operation gets the remaining words. Commands are requested from the handlers again on
 * every lookup, so a handler may change what it offers between calls. The argument readers at the
 * end report bad input by throwing, which Execute turns into a logged warning and a false result.
 */
#include "core/commands/CommandRegistry.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"

namespace Duvevoze::Common {

namespace {
std::shared_ptr<ILogger> Log() { return LogManager::GetLogger("CommandRegistry"); }

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}
}  // namespace

CommandRegistry& CommandRegistry::Instance() {
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::RegisterCommandHandler(ICommandHandler* handler) {
    if (!handler) return;
    // Dereferencing gives the dynamic class, because the interface has virtual functions; two
    // objects of one concrete class therefore share an entry.
    const std::type_index cls(typeid(*handler));
    std::shared_ptr<Engine::detail::Life> life;
    // A cross-cast from the interface to the engine base. When it fails, the life block stays null
    // and the entry counts as alive until it is unregistered, so such a handler must unregister
    // before it is destroyed.
    if (auto* object = dynamic_cast<Engine::Object*>(handler)) life = object->LifeBlock();
    for (auto& entry : _handlers) {
        if (entry.Class == cls) {
            // Replacing in place keeps the entry's position, and with it the precedence Find gives
            // its verbs.
            entry.Handler = handler;
            entry.Life = std::move(life);
            return;
        }
    }
    _handlers.push_back({cls, handler, std::move(life)});
}

void CommandRegistry::UnregisterCommandHandler(ICommandHandler* handler) {
    if (!handler) return;
    const std::type_index cls(typeid(*handler));
    // The pointer must match too: if B has replaced A of the same class, a late unregister of A
    // leaves B in place.
    std::erase_if(_handlers, [&](const Entry& e) { return e.Class == cls && e.Handler == handler; });
}

std::vector<CommandHandlerAttribute> CommandRegistry::AllCommands() const {
    std::vector<CommandHandlerAttribute> all;
    for (const auto& entry : _handlers)
        if (entry.Alive())
            for (auto& command : entry.Handler->Commands()) all.push_back(std::move(command));
    return all;
}

// When two handlers offer the same verb, the one earlier in the list wins.
std::optional<CommandHandlerAttribute> CommandRegistry::Find(std::string_view verb) const {
    for (const auto& entry : _handlers)
        if (entry.Alive())
            for (auto& command : entry.Handler->Commands())
                if (command.Name == verb) return std::move(command);
    return std::nullopt;
}

bool CommandRegistry::Execute(std::string_view line) {
    const auto words = Words(line);
    if (words.empty()) return false;
    const auto command = Find(words.front());
    if (!command || !command->Run) {
        LoggerExtensions::Warn(*Log(), "Unknown command: {0}", words.front());
        return false;
    }
    try {
        // The span views `words`, so an operation that keeps its arguments beyond the call must
        // copy them. For "log debug" it receives just "debug", at index 0.
        command->Run(std::span<const std::string>(words).subspan(1));
        return true;
    } catch (const std::exception& e) {
        LoggerExtensions::Warn(*Log(), "Command {0} failed: {1}", words.front(), std::string(e.what()));
        return false;
    }
}

const std::string& CommandArgs::At(CommandHandlerAttribute::Args args, std::size_t index) {
    // Counted from one for the reader: a missing index 0 reads "missing argument 1".
    if (index >= args.size()) throw std::invalid_argument("missing argument " + std::to_string(index + 1));
    return args[index];
}

int CommandArgs::Int(CommandHandlerAttribute::Args args, std::size_t index) {
    const std::string& text = At(args, index);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that doesn't fit, so "12x" yields 12 without an error;
    // comparing the end rejects it.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not an integer: " + text);
    return value;
}

float CommandArgs::Float(CommandHandlerAttribute::Args args, std::size_t index) {
    const std::string& text = At(args, index);
    try {
        // For "1.5x" three of four characters are used, so control falls through to the throw
        // below, as it does when stof itself throws.
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("not a number: " + text);
}

}  // namespace Duvevoze::Common
