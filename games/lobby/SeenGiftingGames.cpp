/*
 * Keeps a set of game ids in memory and mirrors it to a file in local storage. Read, Add and
 * Remove first call Load, which starts at most one read per path; until that read answers, changes
 * wait in _early and readers in _waiting. Its callback then applies the changes before it serves
 * the readers.
 */
#include "games/lobby/SeenGiftingGames.h"

#include <sstream>

#include "games/lobby/GameCellViewModel.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::LocalStorage;

namespace {

std::set<std::string> ParseSeenIds(const std::vector<std::uint8_t>& bytes) {
    std::set<std::string> ids;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // Blank lines are dropped, and a last line without a line break still counts.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) ids.insert(line);
    return ids;
}

std::vector<std::uint8_t> WriteSeenIds(const std::set<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += id + "\n";
    return {text.begin(), text.end()};
}

}  // namespace

SeenGiftingGames& SeenGiftingGames::Instance() {
    static SeenGiftingGames instance;
    return instance;
}

void SeenGiftingGames::Load() {
    const std::string path = GameCellViewModel::SeenGiftingGamesDataPath();
    // The path is compared at every call, so a changed data folder is noticed at the next use.
    if (path != _path) {
        // Another data folder (another account's, a test's): its own set.
        _path = path;
        _loaded = _loading = false;
        _ids.clear();
    }
    if (_loaded || _loading) return;
    _loading = true;
    LocalStorage::GetDataAsync(path, [this, path](std::optional<std::vector<std::uint8_t>> bytes) {
        if (path != _path) return;  // read for a folder since left
        _ids = bytes ? ParseSeenIds(*bytes) : std::set<std::string>{};
        _loaded = true;
        _loading = false;
        // Both queues are moved out before they are walked, so a callback that calls back into
        // this object cannot disturb the loop.
        const auto early = std::move(_early);
        _early.clear();
        for (const auto& change : early) Apply(change);
        const auto waiting = std::move(_waiting);
        _waiting.clear();
        for (const auto& then : waiting) then(_ids);
    });
}

void SeenGiftingGames::Read(std::function<void(const std::set<std::string>&)> then) {
    Load();
    if (_loaded) {
        if (then) then(_ids);
        return;
    }
    if (then) _waiting.push_back(std::move(then));
}

void SeenGiftingGames::Apply(const Change& change) {
    // Adding a known id or removing an unknown one changes nothing and writes nothing.
    const bool changed = change.Add ? _ids.insert(change.GameId).second : _ids.erase(change.GameId) > 0;
    if (changed) LocalStorage::SaveDataAsync(_path, WriteSeenIds(_ids));
}

void SeenGiftingGames::Add(const std::string& gameId) {
    Load();
    if (_loaded) return Apply({true, gameId});
    _early.push_back({true, gameId});
}

void SeenGiftingGames::Remove(const std::string& gameId) {
    Load();
    if (_loaded) return Apply({false, gameId});
    _early.push_back({false, gameId});
}

}  // namespace Zidavo::Client
