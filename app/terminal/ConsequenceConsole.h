#pragma once
// The end of a local terminal game: the two-player consequence screen that
// the client presents for every finished game, printed as text (its outcome
// line, both names and totals, any rewards) with its two controls, rematch
// and close.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/Object.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Zidavo::Client {

class PVPGameConsequenceViewModel;

class ConsequenceConsole {
public:
    // Finds the screen the woken client has loaded, or builds the screens for
    // the session (taken down with it); either way it follows the game overs
    // from here on.
    explicit ConsequenceConsole(Engine::World& world);
    ~ConsequenceConsole();
    ConsequenceConsole(const ConsequenceConsole&) = delete;
    ConsequenceConsole& operator=(const ConsequenceConsole&) = delete;

    PVPGameConsequenceViewModel* Screen() const;
    // The screen has come in (steps the frames of its passage first).
    bool IsShown();
    void Print(std::ostream& out) const;
    // The head-to-head line of the two players, once the screen has their
    // statistics; false (nothing written) before.
    bool PrintHeadToHead(std::ostream& out) const;
    enum class Choice { Rematch, Close, Unknown };
    // "rematch" presses the screen's rematch, "close" or "back" its dismissal.
    Choice Answer(const std::string& line);
    // Steps frames until the screen's passages have ended (at most 5 s of game time).
    void Settle();
    // Shows the screen of the game `finishedId` and reads its answers: the id
    // of the new game a rematch opened (`currentGameId` after `settle`), or
    // none when the player closed it or the input ended.
    std::optional<std::string> Run(std::istream& in, std::ostream& out, const std::string& finishedId,
                                   const std::function<std::string()>& currentGameId,
                                   const std::function<void()>& settle);

private:
    Engine::World& _world;
    Engine::Ref<Engine::GameObject> _root;
    bool _built = false;
};

}  // namespace Zidavo::Client
