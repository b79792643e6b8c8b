#pragma once
// The developer command registry: objects offer named commands (a verb, a
// description and an operation taking the words typed after the verb), and
// a console or test runs them by text.
//
//   class Bootstrap : public Engine::Component, public ICommandHandler {
//       std::vector<CommandHandlerAttribute> Commands() override {
//           return {{"log", "Change the log level", [this](Args a) { SetLogLevel(a.at(0)); }}};
//       }
//   };
//   CommandRegistry::Instance().RegisterCommandHandler(this);    // in OnCreated
//   CommandRegistry::Instance().UnregisterCommandHandler(this);  // in OnTeardown
//   CommandRegistry::Instance().Execute("log debug");
//
// One active handler per class: a later registration of an object of the
// same class replaces the earlier one. The registry does not own handlers;
// whoever registers unregisters. A handler that is an engine object and is
// torn down without unregistering is treated as gone. Main thread only.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Object.h"

namespace Duvevoze::Common {

// One developer command: its verb, description and operation.
struct CommandHandlerAttribute {
    using Args = std::span<const std::string>;
    std::string Name;
    std::string Description;
    std::function<void(Args)> Run;
};

class ICommandHandler {
public:
    virtual ~ICommandHandler() = default;
    virtual std::vector<CommandHandlerAttribute> Commands() = 0;
};

class CommandRegistry {
public:
    static CommandRegistry& Instance();

    // Null is ignored.
    void RegisterCommandHandler(ICommandHandler* handler);
    void UnregisterCommandHandler(ICommandHandler* handler);

    // The commands of every active handler, in registration order.
    std::vector<CommandHandlerAttribute> AllCommands() const;
    std::optional<CommandHandlerAttribute> Find(std::string_view verb) const;

    // Splits `line` at blanks; the first word is the verb. An unknown verb,
    // too few arguments for the operation, or an operation that throws is
    // logged; returns whether the command ran to its end.
    bool Execute(std::string_view line);

    // Forgets every handler (tests).
    void Clear() { _handlers.clear(); }

private:
    struct Entry {
        std::type_index Class;
        ICommandHandler* Handler;
        // The engine object's life block when the handler is one; null otherwise.
        std::shared_ptr<Engine::detail::Life> Life;
        bool Alive() const { return !Life || Life->object != nullptr; }
    };
    std::vector<Entry> _handlers;
};

// Argument readers for command operations: a missing or malformed argument
// throws std::invalid_argument, which Execute logs.
struct CommandArgs {
    static const std::string& At(CommandHandlerAttribute::Args args, std::size_t index);
    static int Int(CommandHandlerAttribute::Args args, std::size_t index);
    static float Float(CommandHandlerAttribute::Args args, std::size_t index);
};

}  // namespace Duvevoze::Common
