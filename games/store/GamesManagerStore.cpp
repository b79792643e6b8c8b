// The games store: the five dictionaries, their files, the loads and the
// waiting for a file that is being read.
#include "games/store/GamesManager.h"

#include "services/net/NetworkService.h"
#include <filesystem>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "games/store/LocalGameDataExtensions.h"
#include "services/accounts/UserEvents.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Asked for at each use: the installed factory may change (tests capture the lines).
std::shared_ptr<Duvevoze::Common::ILogger> StoreLog() { return Duvevoze::Common::LogManager::GetLogger("GamesManager"); }

// These overloads hide from PutById that the id field is spelled GameId in some records and gameId
// in others. A missing id becomes an empty string, which PutById skips.
std::string IdOf(const GamesManager::GameInfoDto& r) { return r.GameId.value_or(""); }
std::string IdOf(const GamesManager::GameRollData& r) { return r.gameId.value_or(""); }
std::string IdOf(const GamesManager::GameTurnDto& r) { return r.gameId.value_or(""); }
std::string IdOf(const GameNudgeStatus& r) { return r.GameId.value_or(""); }

// Puts every record of a file's list by its id, a later one replacing an
// earlier one; a record without an id has no key, and the file's others
// load without it. [dc:store-record-without-id]
template <class T>
void PutById(std::map<std::string, Ptr<T>>& dictionary, const RecordModel::List<Ptr<T>>& list,
             const std::set<std::string>* keepHeld = nullptr)
{
    if (!list) return;
    for (const Ptr<T>& record : *list) {
        if (!record) continue;
        std::string id = IdOf(*record);
        if (id.empty()) continue;
        if (keepHeld && keepHeld->count(id)) continue;
        dictionary[std::move(id)] = record;
    }
}

}  // namespace

void GamesManager::Describe(Engine::ClassBuilder<GamesManager>& c)
{
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

std::string GamesManager::CacheFilePath(const std::string& fileName)
{
    // The folder given by IOUtility comes first, then that of the running application. With
    // neither, the result is the bare file name, a relative path.
    std::filesystem::path folder = IOUtility::PersistentDataPath();
    if (folder.empty())
        if (Engine::World* world = Engine::World::Current()) folder = world->GetApplication().PersistentDataPath();
    return (folder / fileName).string();
}

void GamesManager::OnCreated()
{
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<GamesManager>(*this);
    CommonServiceFactory::Register<IGamesManager>(*this);
    DefineExperimentVariables();
    // The handler tests its Engine::Ref first, so a sign-out that arrives after this object is
    // gone does nothing.
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>(
        [self = Engine::Ref<GamesManager>(this)](const Duvevoze::Client::Services::UserLoggedOutEvent&) {
            if (self) self->ClearStore();
        });
}

void GamesManager::OnTeardown()
{
    PropertyNotifyingComponent::OnTeardown();
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    _onLoggedOut = {};
    // Another object may hold the IGamesManager place by now, and its registration must stay.
    if (CommonServiceFactory::ServiceExists<IGamesManager>() && &CommonServiceFactory::GetService<IGamesManager>() == this)
        CommonServiceFactory::Unregister<IGamesManager>(*this);
    CommonServiceFactory::Unregister<GamesManager>(*this);
}

void GamesManager::OnAppPaused(bool paused)
{
    PropertyNotifyingComponent::OnAppPaused(paused);
    // Every change was written when it was made: a pause has nothing to do.
    if (!paused && _isStarted) UpdateGameSummaries();
}

// ---------------------------------------------------------------- files

template <class T>
void GamesManager::SaveFile(const char* fileName, const std::map<std::string, Ptr<T>>& dictionary)
{
    // The file is written whole, from a new list, so later insertions and removals in the
    // dictionary do not alter the list being saved. The records in it are the held ones.
    auto list = RecordModel::MakeList<Ptr<T>>();
    list->reserve(dictionary.size());
    for (const auto& [id, record] : dictionary) list->push_back(record);
    LocalStorage::SaveListAsync<T>(CacheFilePath(fileName), list);
}

// The local games' file is written from GamesManagerLocalGames.cpp.
template void GamesManager::SaveFile<LocalDtos::LocalGameData>(const char*,
                                                              const std::map<std::string, Ptr<LocalDtos::LocalGameData>>&);

void GamesManager::SaveGameSummaries() { SaveFile(GameSummariesFileName, _gameSummariesById); }

void GamesManager::SaveNudgeStatuses() { SaveFile(NudgeStatusesFileName, _gameNudgeStatuses); }

// ---------------------------------------------------------------- loading

void GamesManager::ReloadData()
{
    _emptiedBySignOut = false;
    // The summaries go first because starting their read empties _gameSummariesById, and the local
    // games' read puts its own cells into that same dictionary. None of the five loads is waited
    // for here.
    LoadCachedGameSummaries();
    LoadCachedLocalGames();
    LoadCachedGameRolls();
    LoadCachedGameTurnDtos();
    LoadCachedNudgeStatuses();
}

void GamesManager::UpdateGameSummaries()
{
    // The default completion does nothing; one for every call.
    static const GameListCallback ignoreReply = [](ErrorPtr, Ptr<GameListResponse>) {};
    LoadCachedLocalGames();
    UpdateGameSummaries(ignoreReply);
}

bool GamesManager::IsStoreRead() const
{
    // Two kinds of flag meet here. Summaries and nudges may change during a read, so they have a
    // "reading" flag and a set of changed ids; calls that change the other three wait for a
    // "loaded" flag instead. After a sign-out this is true as well, with an empty store.
    return !_summariesReading && _localGamesLoaded && _gameRollsLoaded && _gameTurnDtosLoaded && !_nudgesReading;
}

void GamesManager::LoadCachedGameSummaries()
{
    _summariesLoaded = false;
    _gameSummariesById.clear();
    if (!_summariesReading) _summariesChangedDuringRead.clear();
    _summariesReading = true;
    ++_summaryReads;
    LocalStorage::GetListAsync<GameInfoDto>(
        CacheFilePath(GameSummariesFileName),
        [self = Engine::Ref<GamesManager>(this), generation = *_storeGeneration](RecordModel::List<Ptr<GameInfoDto>> list) {
            // A reply from before a sign-out is dropped whole, its countdown included, because
            // ClearStore has already set the counters to 0. Say a read starts in generation 4 and
            // a sign-out makes it 5: a new read then sets the counter to 1, and counting the old
            // reply would bring it to 0 and end the reading before the new file has arrived.
            if (!self || generation != *self->_storeGeneration) return;
            GamesManager& games = *self;
            // What changed while the file was read is newer than the file.
            PutById(games._gameSummariesById, list, &games._summariesChangedDuringRead);
            if (--games._summaryReads == 0) {
                games._summariesReading = false;
                if (!games._summariesChangedDuringRead.empty()) games.SaveGameSummaries();
                games._summariesChangedDuringRead.clear();
            }
            games.RaisePropertyChanged("Games");
            // This reads the local games again. If the read begun by ReloadData is still out,
            // _localGameReads is then 2, and _localGamesLoaded turns true only after both replies.
            games.UpdateGameSummaries();
        });
}

void GamesManager::LoadCachedLocalGames()
{
    // From here until the last reply, calls that test this flag wait. The dictionary is not
    // emptied, so FindLocalGame, which does not wait, still finds the games already held; the
    // file's records are laid over them.
    _localGamesLoaded = false;
    ++_localGameReads;
    LocalStorage::GetListAsync<LocalGameData>(
        CacheFilePath(LocalGamesFileName),
        [self = Engine::Ref<GamesManager>(this), generation = *_storeGeneration](RecordModel::List<Ptr<LocalGameData>> list) {
            if (!self || generation != *self->_storeGeneration) return;
            GamesManager& games = *self;
            if (list) {
                for (const Ptr<LocalGameData>& game : *list) {
                    if (!game) continue;
                    // A board cut short cannot be rebuilt into a game: the
                    // other local games load without it.
                    if (!LocalGameDataExtensions::HasFullBoards(*game)) {
                        Duvevoze::Common::LoggerExtensions::Error(
                            *StoreLog(), "Local game " + game->gameIdString.value_or("") +
                                        " is skipped: a stored board has fewer than 13 cells");
                        continue;
                    }
                    const std::string id = game->gameIdString.value_or("");
                    if (!id.empty()) games._localGamesById[id] = game;
                }
                // The cells are made before the loaded flag is set, so a call that waited for the
                // flag finds the summaries of these games in place too.
                games.UpdateLocalGameCells();
            }
            if (--games._localGameReads == 0) games._localGamesLoaded = true;
        });
}

// One loader for rolls and turns, told by member pointers which dictionary, counter and flag to
// use. The three must belong together, or one file's reply would end the wait for another.
// Replacing the whole dictionary loses no change made during the read, because the update and
// remove methods wait for the flag.
template <class T>
void GamesManager::LoadReplacingAll(const char* fileName, std::map<std::string, Ptr<T>> GamesManager::*dictionary,
                                    int GamesManager::*reads, bool GamesManager::*loaded)
{
    this->*loaded = false;
    ++(this->*reads);
    LocalStorage::GetListAsync<T>(
        CacheFilePath(fileName), [self = Engine::Ref<GamesManager>(this), generation = *_storeGeneration, dictionary,
                                  reads, loaded](RecordModel::List<Ptr<T>> list) {
            if (!self || generation != *self->_storeGeneration) return;
            GamesManager& games = *self;
            // The file's content replaces the dictionary; without a file it stays.
            if (list) {
                (games.*dictionary).clear();
                PutById(games.*dictionary, list);
            }
            if (--(games.*reads) == 0) games.*loaded = true;
        });
}

void GamesManager::LoadCachedGameRolls()
{
    LoadReplacingAll(GameRollsFileName, &GamesManager::_gameRollsById, &GamesManager::_rollReads,
                     &GamesManager::_gameRollsLoaded);
}

void GamesManager::LoadCachedGameTurnDtos()
{
    LoadReplacingAll(GameTurnDtosFileName, &GamesManager::_gameTurnDtosById, &GamesManager::_turnReads,
                     &GamesManager::_gameTurnDtosLoaded);
}

void GamesManager::LoadCachedNudgeStatuses()
{
    // Only the first of several overlapping reads empties the set. If game "7" is nudged during
    // the first read and a second one starts, "7" must still be known when the second reply
    // replaces the dictionary.
    if (!_nudgesReading) _nudgesChangedDuringRead.clear();
    _nudgesReading = true;
    ++_nudgeReads;
    LocalStorage::GetListAsync<GameNudgeStatus>(
        CacheFilePath(NudgeStatusesFileName),
        [self = Engine::Ref<GamesManager>(this), generation = *_storeGeneration](RecordModel::List<Ptr<GameNudgeStatus>> list) {
            if (!self || generation != *self->_storeGeneration) return;
            GamesManager& games = *self;
            if (list) {
                // The nudges recorded meanwhile are newer than the file.
                std::map<std::string, Ptr<GameNudgeStatus>> recorded;
                // The newer nudges are set aside before the dictionary is emptied and put back
                // over the file's. If the file has "7" at 10:00 and it was nudged at 10:05 during
                // the read, 10:05 remains.
                for (const std::string& id : games._nudgesChangedDuringRead)
                    if (auto found = games._gameNudgeStatuses.find(id); found != games._gameNudgeStatuses.end())
                        recorded.insert(*found);
                games._gameNudgeStatuses.clear();
                PutById(games._gameNudgeStatuses, list);
                for (auto& [id, status] : recorded) games._gameNudgeStatuses[id] = status;
            }
            if (--games._nudgeReads == 0) {
                games._nudgesReading = false;
                // RecordNudge saved at once, but with only the nudges held at that moment, perhaps
                // without those of the file. This save writes the merged set.
                if (!games._nudgesChangedDuringRead.empty()) games.SaveNudgeStatuses();
                games._nudgesChangedDuringRead.clear();
            }
        });
}

// ---------------------------------------------------------------- waiting

void GamesManager::WhenLoaded(const bool& loaded, std::function<void()> again)
{
    // The flag's address is passed on, so the argument must be the member itself: the wait looks
    // at it again until it turns true.
    StartRoutine(WaitThen(&loaded, std::move(again)));
}

Engine::Routine GamesManager::WaitThen(const bool* loaded, std::function<void()> again)
{
    // Taken before the wait, to be compared after it. When the two differ, the repeated call is
    // dropped, and a callback it carries is not called.
    const int generation = *_storeGeneration;
    auto read = Engine::WaitUntil([loaded] { return *loaded; });
    co_await read;
    // A sign-out meanwhile emptied the store: the call belonged to the old account.
    if (generation != *_storeGeneration) co_return;
    again();
}

// ---------------------------------------------------------------- rolls and turns

void GamesManager::GetGameRollsData(const std::string& id, std::function<void(Ptr<GameRollData>)> callback)
{
    if (id.empty()) return callback(nullptr);
    // The id and the callback are captured by value, since the caller's own may be gone when the
    // call is repeated. The repeated call tests the flag anew and waits again if another read has
    // begun.
    if (!_gameRollsLoaded) return WhenLoaded(_gameRollsLoaded, [this, id, callback] { GetGameRollsData(id, callback); });
    const auto found = _gameRollsById.find(id);
    callback(found == _gameRollsById.end() ? nullptr : found->second);
}

void GamesManager::GetGameTurnDto(const std::string& gameId, std::function<void(Ptr<GameTurnDto>)> callback)
{
    if (gameId.empty()) return callback(nullptr);
    if (!_gameTurnDtosLoaded)
        return WhenLoaded(_gameTurnDtosLoaded, [this, gameId, callback] { GetGameTurnDto(gameId, callback); });
    const auto found = _gameTurnDtosById.find(gameId);
    callback(found == _gameTurnDtosById.end() ? nullptr : found->second);
}

void GamesManager::UpdateCachedGameRolls(Ptr<GameRollData> gameRollData)
{
    if (!gameRollData || !gameRollData->gameId || gameRollData->gameId->empty()) return;
    if (!_gameRollsLoaded)
        return WhenLoaded(_gameRollsLoaded, [this, gameRollData] { UpdateCachedGameRolls(gameRollData); });
    _gameRollsById[*gameRollData->gameId] = gameRollData;
    SaveFile(GameRollsFileName, _gameRollsById);
}

void GamesManager::RemoveCachedGameRolls(const std::string& gameId)
{
    if (gameId.empty()) return;
    // A removal has to wait as well: erased before the reply, the record would come back with the
    // file's content.
    if (!_gameRollsLoaded) return WhenLoaded(_gameRollsLoaded, [this, gameId] { RemoveCachedGameRolls(gameId); });
    _gameRollsById.erase(gameId);
    SaveFile(GameRollsFileName, _gameRollsById);
}

void GamesManager::UpdateCachedGameTurnDtos(Ptr<GameTurnDto> gameTurnDto)
{
    if (!gameTurnDto || !gameTurnDto->gameId || gameTurnDto->gameId->empty()) return;
    if (!_gameTurnDtosLoaded)
        return WhenLoaded(_gameTurnDtosLoaded, [this, gameTurnDto] { UpdateCachedGameTurnDtos(gameTurnDto); });
    _gameTurnDtosById[*gameTurnDto->gameId] = gameTurnDto;
    SaveFile(GameTurnDtosFileName, _gameTurnDtosById);
}

void GamesManager::RemoveCachedGameTurnDtos(const std::string& gameId)
{
    if (gameId.empty()) return;
    // Waits for the same reason as RemoveCachedGameRolls: the reply replaces the whole dictionary.
    if (!_gameTurnDtosLoaded)
        return WhenLoaded(_gameTurnDtosLoaded, [this, gameId] { RemoveCachedGameTurnDtos(gameId); });
    _gameTurnDtosById.erase(gameId);
    // Written also when nothing was removed.
    SaveFile(GameTurnDtosFileName, _gameTurnDtosById);
}

// ---------------------------------------------------------------- nudges

void GamesManager::RecordNudge(const std::string& gameId, Duvevoze::Common::DateTime lastNudgedTime)
{
    if (gameId.empty()) return;
    // A new record replaces the old one, so whoever holds a status from FindNudgeStatus keeps the
    // earlier time. Nudges are recorded without waiting for the file; the set of changed ids
    // protects them from an older reply.
    auto status = RecordModel::Make<GameNudgeStatus>();
    status->GameId = gameId;
    status->LastNudgedTime = lastNudgedTime;
    _gameNudgeStatuses[gameId] = std::move(status);
    if (_nudgesReading) _nudgesChangedDuringRead.insert(gameId);
    SaveNudgeStatuses();
}

// Does not wait: during the first read a nudge known only to the file is still answered with null.
Ptr<GameNudgeStatus> GamesManager::FindNudgeStatus(const std::string& gameId) const
{
    const auto found = _gameNudgeStatuses.find(gameId);
    return found == _gameNudgeStatuses.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------- sign-out

void GamesManager::ClearStore()
{
    // Raising the generation makes the replies and waiting calls still under way stale: each
    // compares its own number with this one and gives up.
    ++*_storeGeneration;
    _summaryReads = _localGameReads = _rollReads = _turnReads = _nudgeReads = 0;
    _summariesReading = _nudgesReading = false;
    _summariesChangedDuringRead.clear();
    _nudgesChangedDuringRead.clear();
    // True, not false: an emptied store has nothing to wait for. The waiting calls wake, see the
    // new generation and end, and new calls are answered from the empty dictionaries. With false
    // they would wait until a later load finished.
    _localGamesLoaded = _gameRollsLoaded = _gameTurnDtosLoaded = true;
    _summariesLoaded = false;
    _emptiedBySignOut = true;
    _gameSummariesById.clear();
    _localGamesById.clear();
    _gameRollsById.clear();
    _gameTurnDtosById.clear();
    _gameNudgeStatuses.clear();
    // The files go too, or the next ReloadData would read the old account's games back in. The
    // counter for local ids in the preferences is not reset here.
    for (const char* name :
         {GameSummariesFileName, LocalGamesFileName, GameRollsFileName, GameTurnDtosFileName, NudgeStatusesFileName})
        LocalStorage::DeleteObject(CacheFilePath(name));
    RaisePropertyChanged("Games");
}

void RegisterGamesTypes()
{
    Engine::TypeRegistry::Instance().Register<GamesManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
