#pragma once
// The ids of the gifting games whose mystery-dice reveal the recipient has
// been shown, kept in "SeenGiftingGames-v1.dat" (one id a line). One set in
// memory for the process, read from the file once per data folder and
// changed on the main thread only; each change writes the whole set, the
// writes queued in order, so that two decisions in flight never undo each
// other's change. The gift-complete screen adds a game once its reveal
// shows; the games list removes a game the player hides.
//
//   SeenGiftingGames::Instance().Read([](const std::set<std::string>& seen) { ... });
//   SeenGiftingGames::Instance().Add(gameId);
//
// A missing file reads as an empty set; a failed write is not reported.
// Main thread.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Zidavo::Client {

class SeenGiftingGames {
public:
    static SeenGiftingGames& Instance();
    // Runs `then` with the set once it has been read (now, when it has).
    void Read(std::function<void(const std::set<std::string>&)> then);
    // Changes made before the file has been read are applied on top of it.
    void Add(const std::string& gameId);
    void Remove(const std::string& gameId);

private:
    struct Change {
        bool Add = false;
        std::string GameId;
    };
    void Load();
    void Apply(const Change& change);

    std::string _path;  // the folder's file the set belongs to
    bool _loaded = false;
    bool _loading = false;
    std::set<std::string> _ids;
    std::vector<Change> _early;
    std::vector<std::function<void(const std::set<std::string>&)>> _waiting;
};

}  // namespace Zidavo::Client
