// The weekly challenge lobby: the list of rows ordered by score, its tiles,
// sides and ranks, the player's remembered place, and the lobby's commands.
#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "engine/BoxedLists.h"
#include "engine/World.h"
#include "events/weekly/PassedBuddyToast.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "events/weekly/WeeklyChallengeStaticImages.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuServices.h"
#include "records/local/DataTransferObjectShims.h"
#include "services/config/ConfigManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "vanity/EquippedVanityItemsExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Modules::Localization::LocalizationManager;
using CellType = WeeklyChallengeLobbyCellModel::CellType;

namespace {

// The English text goes into the lookup and is also the answer when the lookup returns null, so
// the caller always gets a text.
std::string LobbyLocalized(const char* key, const char* english, const char* comment = nullptr) {
    const std::string* text = LocalizationManager::GetString(key, std::string(english), comment ? RecordModel::Text(comment) : std::nullopt);
    return text ? *text : std::string(english);
}

// Unlike LobbyLocalized this has no English to fall back on: a key without a text gives an empty
// string.
std::string TableText(const char* key) {
    const std::string* text = LocalizationManager::GetString(key);
    return text ? *text : std::string();
}

// Formats come from translations, and a malformed one can make Format throw. The raw format is
// then shown, so a bad translation costs a number and not the whole screen. "{0} pts" with 1200
// gives "1200 pts".
std::string LobbyFilled(const std::string& format, const std::string& value) {
    try {
        return Duvevoze::Common::Format(format, value);
    } catch (...) {
        return format;
    }
}

std::string LobbyScoreText(int score) {
    return LobbyFilled(LobbyLocalized("WeeklyChallengeScore", "{0} pts", "Scores shown in the weekly challenge lobby."),
                  std::to_string(score));
}

// Preferences belong to the current world. Without a world this is null, and callers skip the
// reading or writing of the remembered place.
Engine::PlayerPrefs* LobbyPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

KivoGUI::RootViewStack* LobbyStack() { return FindService<KivoGUI::RootViewStack>(); }

}  // namespace

// Shared by all rows and by the lobby's info command. While it is set, neither ShowMilestoneInfos
// nor ShowWeeklyChallengeInfos opens another popup, which stops a double press from pushing two.
bool WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
// Score of the player's row when it was last bound. IsOpenedBox falls back to it when there is no
// manager to ask.
int WeeklyChallengeLobbyCellViewModel::CurrentPlayerScore = 0;

void WeeklyChallengeLobbyViewModel::Describe(Engine::ClassBuilder<WeeklyChallengeLobbyViewModel>& c) {
    // These names are the view's binding keys and are repeated as strings in the
    // RaisePropertyChanged calls below, so a renamed property needs both places changed. The rows
    // are handed out as the boxes in _cellValues, not as the models in _cells.
    c.Namespace("Zidavo.Client")
        .Property("GoalProgress", &WeeklyChallengeLobbyViewModel::GoalProgress)
        .Property("PlayerScore", &WeeklyChallengeLobbyViewModel::PlayerScore)
        .Property("EndGoalScore", &WeeklyChallengeLobbyViewModel::EndGoalScore)
        .Property("RemainingTime", &WeeklyChallengeLobbyViewModel::RemainingTime)
        .Property("PlayerRank", [](const WeeklyChallengeLobbyViewModel& vm) { return std::to_string(vm.PlayerRank()); })
        .Property("HasTextRank", &WeeklyChallengeLobbyViewModel::HasTextRank)
        .Property("PlayerRankSprite", [](const WeeklyChallengeLobbyViewModel& vm) { return vm._playerRankSprite; })
        .Property("Caret", &WeeklyChallengeLobbyViewModel::Caret)
        .Property("PlayerAnchorLeft", &WeeklyChallengeLobbyViewModel::PlayerAnchorLeft)
        .Property("IsPlayerClimbing", &WeeklyChallengeLobbyViewModel::IsPlayerClimbing)
        .Property("GoalMet", &WeeklyChallengeLobbyViewModel::GoalMet)
        .Property("IsWeeklyChallengeLobbyReady", &WeeklyChallengeLobbyViewModel::IsWeeklyChallengeLobbyReady)
        .Property("PlayerIndex", &WeeklyChallengeLobbyViewModel::PlayerIndex)
        .Property("PreviousPlayerIndex", &WeeklyChallengeLobbyViewModel::PreviousPlayerIndex)
        .Property("PlayerHasAdvancedRank", &WeeklyChallengeLobbyViewModel::PlayerHasAdvancedRank)
        .Property("PlayerName", [](const WeeklyChallengeLobbyViewModel& vm) { return vm.ScrollableLobbyViewModelBase::PlayerName(); })
        .Property("PlayerPicture", &WeeklyChallengeLobbyViewModel::PlayerPicture)
        .Property("PlayerVanityFrame", &WeeklyChallengeLobbyViewModel::PlayerVanityFrame)
        .Property("WeeklyChallengeLobbyCellsData", &WeeklyChallengeLobbyViewModel::WeeklyChallengeLobbyCellValues)
        .Method("NavigateBack", &WeeklyChallengeLobbyViewModel::NavigateBack)
        .Method("ShowHelp", &WeeklyChallengeLobbyViewModel::ShowHelp)
        .Method("ShowWeeklyChallengeInfos", &WeeklyChallengeLobbyViewModel::ShowWeeklyChallengeInfos)
        .Method("ShowMilestonePrize", &WeeklyChallengeLobbyViewModel::ShowMilestonePrize)
        .Method("OpenMeStats", &WeeklyChallengeLobbyViewModel::OpenMeStats)
        .Method("OnLoaded", &WeeklyChallengeLobbyViewModel::OnLoaded);
}

WeeklyChallengeLobbyViewModel* WeeklyChallengeLobbyViewModel::Find() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? views->Get<WeeklyChallengeLobbyViewModel>() : nullptr;
}

void WeeklyChallengeLobbyViewModel::OnLoaded() {
    // Guards the registration, so that a second load does not register the lobby twice; OnTeardown
    // uses the same flag to undo it once.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<WeeklyChallengeLobbyViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<WeeklyChallengeLobbyViewModel>(this);
    // Runs as a routine of the application and so can outlast the lobby, which is why
    // FollowManager checks its Ref after waiting.
    KivoGUI::KivoApplication::StartApplicationRoutine(FollowManager());
    const Engine::Ref<WeeklyChallengeLobbyViewModel> self(this);
    _onScrolling = DomainEvents::Subscribe<LobbyScrollingEvent>([self](const LobbyScrollingEvent& e) {
        auto* stack = LobbyStack();
        // Scrolling events are heard by every subscriber, so the lobby reacts only while it is the
        // view on top of the stack.
        if (!self || !stack || stack->Current() != self.Get()) return;
        self->SetIsPlayerClimbing(e.IsClimbing);
        // Caret() depends on the climbing state, so it has to be announced together with it.
        self->RaisePropertyChanged("Caret");
    });
}

Engine::Routine WeeklyChallengeLobbyViewModel::FollowManager() {
    const Engine::Ref<WeeklyChallengeLobbyViewModel> self(this);
    // The wait also ends when the lobby is gone; otherwise it would go on for as long as no
    // manager appeared.
    auto exists = Engine::WaitUntil([self] { return !self || FindService<WeeklyChallengeManager>() != nullptr; });
    co_await exists;
    if (!self) co_return;
    WeeklyChallengeManager* manager = FindService<WeeklyChallengeManager>();
    self->_manager = Engine::Ref<WeeklyChallengeManager>(manager);
    // Only the remaining time and the player's score follow the manager live. The order of the
    // rows is worked out anew in UpdateList, which runs at each activation.
    self->_onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self) return;
        if (name == "WeeklyChallengeTimeLeftUpdate") self->RaisePropertyChanged("RemainingTime", self->RemainingTime());
        else if (name == "WeeklyChallengeScoreUpdate") self->RaisePropertyChanged("PlayerScore", self->PlayerScore());
    });
}

// The image set and the manager are looked up before the list and the texts, because both read
// them. Either may still be missing at this point, in which case OnActivated tries again.
void WeeklyChallengeLobbyViewModel::OnCreated() {
    ScrollableLobbyViewModelBase::OnCreated();
    GetBaseServices();
    if (auto* images = FindService<WeeklyChallengeStaticImages>()) _images = Engine::Ref<WeeklyChallengeStaticImages>(images);
    if (auto* manager = FindService<WeeklyChallengeManager>()) _manager = Engine::Ref<WeeklyChallengeManager>(manager);
    InitializeList();
    RaisePropertyChanged("GoalProgress", GoalProgress());
    RaisePropertyChanged("PlayerName", ScrollableLobbyViewModelBase::PlayerName());
    if (auto* config = FindService<Duvevoze::Client::Services::ConfigManager>())
        _toastCooldownMinutes = config->PassedBuddyToastCoolDown();
    // Starts two cooldowns in the past, so the first toast is not held back: with a cooldown of 10
    // minutes the last toast counts as 20 minutes old.
    _lastToastTime = DateTime::UtcNow() - Duvevoze::Common::TimeSpan::FromMinutes(2LL * _toastCooldownMinutes);
    ListenToScrollView();
    if (Engine::PlayerPrefs* prefs = LobbyPrefs()) {
        // -1 stands for no remembered place, which ListUpdatedCallback treats as a first visit.
        _previousPlayerIndex = prefs->GetInt(WeeklyChallengeManager::PreviousPlayerIndexKey, -1);
        // The remembered place also becomes the current one, because SetPlayerIndex in the next
        // UpdateList moves the current index into the previous one.
        _playerIndex = _previousPlayerIndex;
    }
}

void WeeklyChallengeLobbyViewModel::ListenToScrollView() {
    Engine::UI::ScrollRect* list = Scrollrect();
    // Called at creation and at each activation; it connects only when there is a list and it is
    // not the one already listened to. A replaced list gets a new connection, and assigning that
    // gives up the old one.
    if (!list || _listenedScrollRect.Get() == list) return;
    _listenedScrollRect = Engine::Ref<Engine::UI::ScrollRect>(list);
    const Engine::Ref<WeeklyChallengeLobbyViewModel> self(this);
    _onScrollValue = list->OnValueChanged().Connect([self](Engine::Vec2 position) {
        if (self) self->OnSliderValueChangedCallback.Invoke(position.y);
    });
}

void WeeklyChallengeLobbyViewModel::OnActivated() {
    ScrollableLobbyViewModelBase::OnActivated();
    ListenToScrollView();
    if (!_images)
        if (auto* images = FindService<WeeklyChallengeStaticImages>()) _images = Engine::Ref<WeeklyChallengeStaticImages>(images);
    if (!_manager)
        if (auto* manager = FindService<WeeklyChallengeManager>()) _manager = Engine::Ref<WeeklyChallengeManager>(manager);
    RaisePropertyChanged("GoalProgress", GoalProgress());
    SetPlayerVanityFrame(false);
    // Sorts the rows again at each visit, so the climb runs from the place remembered to the place
    // held now.
    UpdateList();
    FetchPlayerPicture();
}

void WeeklyChallengeLobbyViewModel::FetchPlayerPicture() {
    const auto pictures = WeeklyChallengePictures::Get();
    const std::string url = pictures.PlayerPictureUrl ? pictures.PlayerPictureUrl() : std::string();
    // Without an address the picture shown stays.
    if (url.empty() || !pictures.FetchPicture) return;
    // Each fetch takes a new number, and an answer with an older number is dropped, so a slow
    // early picture cannot replace a later one.
    const uint64_t fetch = ++_pictureFetch;
    const Engine::Ref<WeeklyChallengeLobbyViewModel> self(this);
    pictures.FetchPicture(url, [self, fetch](Engine::Value picture) {
        if (!self || self->_pictureFetch != fetch) return;
        self->_fetchedPlayerPicture = std::move(picture);
        self->RaisePropertyChanged("PlayerPicture", self->PlayerPicture());
    });
}

Engine::Value WeeklyChallengeLobbyViewModel::PlayerPicture() const {
    // The picture fetched by this lobby wins; until there is one, the base class's picture is
    // used.
    if (!_fetchedPlayerPicture.IsNull()) return _fetchedPlayerPicture;
    const auto shared = ScrollableLobbyViewModelBase::PlayerPicture();
    return shared ? Engine::Value::BoxShared(shared) : Engine::Value();
}

Engine::Value WeeklyChallengeLobbyViewModel::PlayerVanityFrame() const {
    const auto frame = ScrollableLobbyViewModelBase::PlayerVanityFrame();
    return frame ? Engine::Value::BoxShared(frame) : Engine::Value();
}

void WeeklyChallengeLobbyViewModel::HandleSegueComplete() {
    ScrollableLobbyViewModelBase::HandleSegueComplete();
    // This runs after arriving and after leaving alike, and the active state tells the two apart.
    // On arrival the lobby's lesson is checked; after leaving, the climbing state is cleared so
    // that the caret is not left hidden.
    if (GetGameObject().ActiveInHierarchy()) {
        if (auto* lessons = FindService<IMenuLessons>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::WeeklyChallengeLobby, false);
    } else {
        SetIsPlayerClimbing(false);
    }
}

void WeeklyChallengeLobbyViewModel::OnTeardown() {
    // Assigning empty handles ends the subscriptions before the base class is torn down.
    _onManager = {};
    _onScrolling = {};
    _onScrollValue = {};
    if (_registered) CommonServiceFactory::Unregister<WeeklyChallengeLobbyViewModel>(*this);
    _registered = false;
    ScrollableLobbyViewModelBase::OnTeardown();
}

Engine::Value WeeklyChallengeLobbyViewModel::Caret() const {
    const auto* images = _images.Get();
    // No caret is shown while the player's marker is climbing, nor before the image set is known.
    return _isPlayerClimbing || !images ? Engine::Value{} : images->Caret();
}

std::string WeeklyChallengeLobbyViewModel::GoalProgress() const {
    const WeeklyChallengeManager* manager = Manager();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge) return "";
    // These texts are the string table's alone: the screen gives them no English of its own.
    if (challenge->CurrentScore == 0) return TableText("WeeklyChallengeGoalProgressZero");
    if (challenge->CurrentScore >= challenge->Goal) return TableText("WeeklyChallengeKeepRolling");
    // Reached only for a score between zero and the goal, the one case in which a percentage is
    // shown.
    return LobbyFilled(TableText("WeeklyChallengeGoalProgress"), manager->GoalProgressPercentage());
}

std::string WeeklyChallengeLobbyViewModel::PlayerScore() const {
    const WeeklyChallengeManager* manager = Manager();
    // Uses the running score, while GoalProgress and GoalMet read the challenge's CurrentScore;
    // the two values come from different sources and need not change together.
    return manager && manager->CurrentChallenge() ? LobbyScoreText(manager->RealTimeScore()) : "";
}

std::string WeeklyChallengeLobbyViewModel::EndGoalScore() const {
    const WeeklyChallengeManager* manager = Manager();
    return manager && manager->CurrentChallenge() ? LobbyScoreText(manager->CurrentChallenge()->Goal) : "";
}

std::string WeeklyChallengeLobbyViewModel::RemainingTime() const {
    const WeeklyChallengeManager* manager = Manager();
    if (!manager || !manager->CurrentChallenge()) return "";
    return LobbyFilled(LobbyLocalized("WcWeekEnds", "Week Ends In: {0}", "To display before the timer in the lobby"),
                  manager->CurrentChallengeTimeLeft());
}

// Reaching the goal exactly counts as met. The lobby's glue elements read this to decide whether
// they stay sticky.
bool WeeklyChallengeLobbyViewModel::GoalMet() const {
    const WeeklyChallengeManager* manager = Manager();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    return challenge && challenge->CurrentScore >= challenge->Goal;
}

bool WeeklyChallengeLobbyViewModel::IsWeeklyChallengeLobbyReady() const {
    const WeeklyChallengeManager* manager = Manager();
    return manager && manager->IsWeeklyChallengeLobbyReady();
}

void WeeklyChallengeLobbyViewModel::SetIsPlayerClimbing(bool climbing) {
    // Scrolling events repeat the same state, so only a real change is announced to the view.
    if (_isPlayerClimbing == climbing) return;
    _isPlayerClimbing = climbing;
    RaisePropertyChanged("IsPlayerClimbing", climbing);
}

// Field and preference are written together, so the remembered place survives a restart of the
// app.
void WeeklyChallengeLobbyViewModel::SetPreviousPlayerIndex(int index) {
    _previousPlayerIndex = index;
    if (Engine::PlayerPrefs* prefs = LobbyPrefs()) prefs->SetInt(WeeklyChallengeManager::PreviousPlayerIndexKey, index);
}

// Shifts the current place into the previous one before replacing it. A player at row 7 who is now
// at row 4 ends with previous 7 and current 4, the pair that the climb and the toast compare. A
// lower index is a higher place.
void WeeklyChallengeLobbyViewModel::SetPlayerIndex(int index) {
    SetPreviousPlayerIndex(_playerIndex);
    _playerIndex = index;
}

void WeeklyChallengeLobbyViewModel::InitializeList() {
    const WeeklyChallengeManager* manager = Manager();
    // Two rows exist in every list, the player's own and the end goal. With 5 buddies and 4
    // milestones this makes 11 empty rows. Buddies without progress are counted here as well, so
    // the number can be too high until UpdateList sets the true size.
    std::size_t rows = 2;
    if (manager && manager->CurrentChallengeBuddies()) rows += manager->CurrentChallengeBuddies()->size();
    if (manager && manager->CurrentChallenge() && manager->CurrentChallenge()->Milestones)
        rows += manager->CurrentChallenge()->Milestones->size();
    _cells.assign(rows, WeeklyChallengeLobbyCellModel{});
}

// Builds the rows, sorts them by score, then gives each its tile, side and rank in one pass and
// the sky tiles in a second. The second pass needs the number of sky rows, which is known only
// after the first. Without a challenge the old list stays as it is.
void WeeklyChallengeLobbyViewModel::UpdateList() {
    WeeklyChallengeManager* manager = Manager();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    if (!challenge) return;
    std::vector<WeeklyChallengeLobbyCellModel> rows;
    if (const auto& buddies = manager->CurrentChallengeBuddies())
        for (const auto& buddy : *buddies)
            if (buddy && buddy->Progress >= 1) rows.emplace_back(CellType::Buddy, buddy->Progress, buddy->User);
    if (challenge->Milestones)
        for (const auto& milestone : *challenge->Milestones)
            if (milestone) rows.emplace_back(CellType::Milestone, milestone->Score);
    rows.emplace_back(CellType::EndGoal, challenge->Goal);
    rows.emplace_back(CellType::Me, manager->RealTimeScore());
    // Highest score first. The sort is stable, so equal scores keep the order in which they were
    // added: buddies, milestones, end goal, player. A player who stands exactly on a milestone of
    // 300 is therefore placed just below it.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; });

    const WeeklyChallengeStaticImages* images = _images.Get();
    const int mountainCount = images ? images->GetWeeklyChallengeMountainTilesCount() : 0;
    const int skyCount = images ? images->GetWeeklyChallengeSkyTilesCount() : 0;
    const int rainbowCount = images ? images->GetWeeklyChallengeRainbowTilesCount() : 0;
    const int rankCount = images ? images->WeeklyChallengeRankCount() : 0;
    // Counts players only. With a buddy at 900, a milestone at 800 and the player at 700, the
    // milestone takes no rank and the player is second.
    int rank = 0;
    int skyRows = 0;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        auto& row = rows[at];
        const int i = static_cast<int>(at);
        // Rows below the goal get a mountain tile, repeated in order down the list. The end goal
        // and the rows above it are only counted here. As the list is sorted, they are the first
        // rows.
        if (row.Score < challenge->Goal) {
            // An empty tile list gives no tile and caret 0, never a division by zero. [dc:weekly-empty-tiles]
            const int tile = mountainCount > 0 ? i % mountainCount : -1;
            row.BackgroundTile = images ? images->GetWeeklyChallengeMountainTile(tile) : Engine::Value();
            row.CaretPosition = images ? images->GetWeeklyChallengeMountainTileCaretPosition(tile) : 0.0f;
        } else {
            ++skyRows;
        }
        // Rows alternate sides: even ones are anchored left, odd ones right.
        row.AnchorLeft = i % 2 == 0;
        // Ranks beyond the last badge reuse that badge: with 4 badges, the player ranked 9th gets
        // the fourth one. Without badges the value stays empty.
        const Engine::Value badge =
            images && rankCount > 0 ? images->GetWeeklyChallengeRank(std::clamp(rank, 0, rankCount - 1)) : Engine::Value();
        // The player's side, rank and badge are kept on the lobby itself, whose properties show
        // them.
        if (row.Type == CellType::Me) {
            _playerAnchorLeft = row.AnchorLeft;
            _playerRank = rank + 1;
            _playerRankSprite = badge;
            RaisePropertyChanged("PlayerRank", std::to_string(_playerRank));
            RaisePropertyChanged("HasTextRank", HasTextRank());
            // Moves the place of the last update into the previous index, so this should run once
            // for each update; the list holds exactly one row of the player.
            SetPlayerIndex(i);
            ++rank;
        } else if (row.Type == CellType::Buddy) {
            row.Rank = badge;
            row.CellRank = rank + 1;
            ++rank;
        }
    }
    // The sky rows are the first ones: the top one uses the highest tile number.
    for (int k = 0; k < skyRows && k < static_cast<int>(rows.size()); ++k) {
        auto& row = rows[static_cast<std::size_t>(k)];
        // Numbers the sky rows from the bottom up, so the row next to the mountains always has 1
        // and new rows on top do not change the tiles below. Three sky rows give 3, 2, 1, which
        // with two sky tiles picks tiles 1, 0, 1.
        const int m = skyRows - k;
        // The sky rows turn into a rainbow once the player's running score reaches the goal. Only
        // then do they get a caret position of their own.
        if (manager->RealTimeScore() < challenge->Goal) {
            row.IsRainbow = false;
        } else {
            const int tile = rainbowCount > 0 ? m % rainbowCount : -1;
            row.RainbowTile = images ? images->GetWeeklyChallengeRainbowTile(tile) : Engine::Value();
            row.CaretPosition = images ? images->GetWeeklyChallengeRainbowTileCaretPosition(tile) : 0.0f;
            row.IsRainbow = true;
        }
        row.BackgroundTile = images && skyCount > 0 ? images->GetWeeklyChallengeSkyTile(m % skyCount) : Engine::Value();
    }
    CopySortedListToDisplayedList(rows);
    RaiseAllPropertiesChanged();
    // A callback still waiting from an earlier update is stopped, so listeners hear once, about
    // the newest list.
    if (_listUpdated.IsRunning()) StopRoutine(_listUpdated);
    _listUpdated = StartRoutine(ListUpdatedCallback());
}

// Copies field by field, so a field added to the row model reaches the screen only when it is
// copied here too. The index is not taken from the sorted row but set to its place in the list.
void WeeklyChallengeLobbyViewModel::CopySortedListToDisplayedList(const std::vector<WeeklyChallengeLobbyCellModel>& sorted) {
    _cells.resize(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        auto& shown = _cells[i];
        const auto& row = sorted[i];
        shown.AnchorLeft = row.AnchorLeft;
        shown.Buddy = row.Buddy;
        shown.CaretPosition = row.CaretPosition;
        shown.RainbowTile = row.RainbowTile;
        shown.IsRainbow = row.IsRainbow;
        shown.Rank = row.Rank;
        shown.Score = row.Score;
        shown.Type = row.Type;
        shown.BackgroundTile = row.BackgroundTile;
        shown.CellRank = row.CellRank;
        shown.Index = static_cast<int>(i);
    }
    // New boxes: the binding makes the rows again, each given its model
    // (it keeps rows by the identity of what it is given). [dc:weekly-lobby-rows-anew]
    _cellValues = Engine::BoxEach(_cells);
}

Engine::Routine WeeklyChallengeLobbyViewModel::ListUpdatedCallback() {
    // Waits one frame after the properties were raised, so listeners that scroll to a row are not
    // called in the middle of the update.
    co_await Engine::WaitFrame();
    if (!OnListUpdatedCallback.Empty()) {
        const bool firstVisit = _previousPlayerIndex == -1;
        // A first visit climbs from the bottom: with 11 rows the previous index becomes 10. The
        // answer is stored in firstVisit beforehand, since this line overwrites the -1 it is based
        // on.
        if (firstVisit) SetPreviousPlayerIndex(static_cast<int>(_cells.size()) - 1);
        OnListUpdatedCallback.Invoke(_previousPlayerIndex, _playerIndex, static_cast<int>(_cells.size()));
        if (!firstVisit) ShowPassedBuddyToast();
        // Comes after the callback and the toast, which both still need the old place. From here
        // on the climb counts as shown, and the new place is the one stored.
        SetPreviousPlayerIndex(_playerIndex);
    }
}

// Counts buddies from just below the player's new row down to the old row. After a climb from row
// 7 to row 4, the rows passed have each moved down by one and now stand at 5, 6 and 7. A fall
// gives an empty range and so 0. The upper end is limited to the list, which may have become
// shorter than the remembered index.
int WeeklyChallengeLobbyViewModel::BuddyRowsPassed() const {
    int passed = 0;
    const int from = std::max(_playerIndex + 1, 0);
    const int to = std::min(_previousPlayerIndex, static_cast<int>(_cells.size()) - 1);
    for (int i = from; i <= to; ++i)
        if (_cells[static_cast<std::size_t>(i)].Type == CellType::Buddy) ++passed;
    return passed;
}

// Nothing else shows the toast: after a climb that passed buddies (a first
// visit's climb from the bottom passes no one), under its cooldown.
// [dc:passed-buddy-toast-shown] It counts the buddy rows passed, where the
// change of position would count the milestones and the goal passed too.
// [dc:passed-buddy-count]
void WeeklyChallengeLobbyViewModel::ShowPassedBuddyToast() {
    const int passed = BuddyRowsPassed();
    // The count is tested first because CanShowPassedBuddyToast starts the cooldown when it
    // agrees; asked the other way round, a climb past milestones alone would use it up.
    if (passed < 1 || !CanShowPassedBuddyToast()) return;
    if (auto* toaster = FindService<ToasterManager>()) toaster->Enqueue({std::make_shared<PassedBuddyToast>(passed)});
}

// Takes the player's place from a given list. Unlike SetPlayerIndex it does not store the previous
// place in the preferences, and a list without a player's row changes nothing.
void WeeklyChallengeLobbyViewModel::SetPlayerIndexByList(const std::vector<WeeklyChallengeLobbyCellModel>& list) {
    const auto me = std::find_if(list.begin(), list.end(), [](const auto& row) { return row.Type == CellType::Me; });
    if (me == list.end()) return;
    _previousPlayerIndex = _playerIndex;
    _playerIndex = static_cast<int>(me - list.begin());
}

// The cooldown counts minutes on the universal clock, which a change of the
// local time (summer time) does not move. [dc:weekly-toast-cooldown-utc]
bool WeeklyChallengeLobbyViewModel::CanShowPassedBuddyToast() {
    const DateTime now = DateTime::UtcNow();
    // Minutes are cut to whole ones, so with a cooldown of 10, 9.9 minutes count as 9 and are
    // still too early.
    const auto minutes = static_cast<long long>((now - _lastToastTime).TotalMinutes());
    // A toast also needs a real climb, meaning a new index smaller than the old one; staying in
    // place or falling gives none.
    if (minutes < _toastCooldownMinutes || _playerIndex >= _previousPlayerIndex) return false;
    // Asking is not free of effect: a positive answer starts the next cooldown, so call this only
    // when a toast is to follow.
    _lastToastTime = now;
    return true;
}

void WeeklyChallengeLobbyViewModel::ResetToastCooldown() {
    // Puts the last toast exactly one cooldown back, which is enough for the next check to pass.
    _lastToastTime = DateTime::UtcNow() - Duvevoze::Common::TimeSpan::FromMinutes(_toastCooldownMinutes);
}

void WeeklyChallengeLobbyViewModel::NavigateBack() {
    RaiseTrigger("NavigateBack");
    RaiseTrigger("HeaderButton");
    auto* views = FindService<KivoGUI::Views>();
    // Returns to the main menu where it is known; without the view registry the pop gets no
    // target.
    if (auto* stack = LobbyStack()) stack->Pop(views ? views->MainMenu() : nullptr);
}

void WeeklyChallengeLobbyViewModel::ShowHelp() {
    if (auto* lessons = FindService<IMenuLessons>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::WeeklyChallengeLobby, true);
}

void WeeklyChallengeLobbyViewModel::ShowWeeklyChallengeInfos() {
    // Shares the flag with the milestone rows, so this popup and a row's popup cannot be opened
    // together by quick presses.
    if (WeeklyChallengeLobbyCellViewModel::MilestonePressed) return;
    auto* popup = KivoGUI::Views::FromRegistry<WeeklyChallengeInfosViewModel>();
    auto* stack = LobbyStack();
    // The pending flag is set only when the popup is pushed: without a popup
    // a set flag would keep every popup closed. [dc:weekly-pending-flag]
    if (!popup || !stack) return;
    WeeklyChallengeLobbyCellViewModel::MilestonePressed = true;
    stack->Push(popup, true, true);
}

void WeeklyChallengeLobbyViewModel::ShowMilestonePrize(int32_t score) {
    auto* popup = KivoGUI::Views::FromRegistry<WeeklyChallengeMilestoneInfosViewModel>();
    auto* stack = LobbyStack();
    if (!popup || !stack) return;
    // The score is set before the push, so the popup knows its milestone when it comes up.
    popup->SetScore(score);
    stack->Push(popup, true, true);
}

void WeeklyChallengeLobbyViewModel::OpenMeStats() {
    auto* stats = FindService<IStatsScreen>();
    auto* stack = LobbyStack();
    KivoGUI::ViewModel* view = stats ? stats->StatsView() : nullptr;
    if (!view || !stack) return;
    // The stats screen is shared with the rival view opened from a row, so its settings are
    // replaced before each push; those of a previous rival would otherwise still apply.
    stats->SetStatsSettings(OwnStatsPageSettings());
    stack->Push(view, false, true);
}

// Opens the lobby as soon as it is ready. The busy sign is raised only when there is something to
// wait for, and the wait also ends when the lobby is gone.
Engine::Routine WeeklyChallengeLobbyViewModel::Show() {
    const Engine::Ref<WeeklyChallengeLobbyViewModel> self(this);
    std::shared_ptr<IndeterminateOperation> busy;
    if (!IsWeeklyChallengeLobbyReady()) {
        busy = std::make_shared<IndeterminateOperation>("", IndeterminateOperation::Status::Underway);
        DomainEvents::Raise(IndeterminateOperationChangedEvent(busy));
    }
    auto ready = Engine::WaitUntil([self] { return !self || self->IsWeeklyChallengeLobbyReady(); });
    co_await ready;
    // Runs before the check for a vanished lobby, so the busy sign is ended in that case too. The
    // same operation object is raised again with its new status. One that is no longer underway is
    // left alone.
    if (busy && busy->CurrentStatus == IndeterminateOperation::Status::Underway) {
        busy->CurrentStatus = IndeterminateOperation::Status::Complete;
        DomainEvents::Raise(IndeterminateOperationChangedEvent(busy));
    }
    if (!self) co_return;
    if (auto* stack = LobbyStack()) stack->Push(self.Get(), false, true);
}

// ---- rows ----

void WeeklyChallengeLobbyCellViewModel::Describe(Engine::ClassBuilder<WeeklyChallengeLobbyCellViewModel>& c) {
    using Self = WeeklyChallengeLobbyCellViewModel;
    // Everything is read from the row's own copy of its model. The first three ranks have no text
    // rank: HasTextRank begins with the fourth.
    c.Namespace("Zidavo.Client")
        .Property("IsBuddy", [](const Self& vm) { return vm._model.Type == CellType::Buddy; })
        .Property("IsMilestone", [](const Self& vm) { return vm._model.Type == CellType::Milestone; })
        .Property("IsEndGoal", [](const Self& vm) { return vm._model.Type == CellType::EndGoal; })
        .Property("IsMe", [](const Self& vm) { return vm.IsMe(); })
        .Property("IsRainbow", [](const Self& vm) { return vm._model.IsRainbow; })
        .Property("RainbowTile", [](const Self& vm) { return vm._model.RainbowTile; })
        .Property("BackgroundTile", [](const Self& vm) { return vm._model.BackgroundTile; })
        .Property("RankSprite", [](const Self& vm) { return vm._model.Rank; })
        .Property("AnchorLeft", [](const Self& vm) { return vm._model.AnchorLeft; })
        .Property("CaretPosition", [](const Self& vm) { return vm._model.CaretPosition; })
        .Property("Index", [](const Self& vm) { return vm._model.Index; })
        .Property("Score", &Self::Score)
        .Property("BuddyName", &Self::BuddyName)
        .Property("PlayerRank", [](const Self& vm) { return std::to_string(vm._model.CellRank); })
        .Property("HasTextRank", [](const Self& vm) { return vm._model.CellRank > 3; })
        .Property("IsOpenedBox", &Self::IsOpenedBox)
        .Property("IsMegaBox", &Self::IsMegaBox)
        .Property("IsPrizeBox", &Self::IsPrizeBox)
        .Property("BuddyPicture", [](const Self& vm) { return vm._buddyPicture; })
        .Property("BuddyVanityFrame", [](const Self& vm) { return vm._buddyVanityFrame; })
        .Method("ShowMilestoneInfos", &Self::ShowMilestoneInfos)
        .Method("OpenRivalStats", &Self::OpenRivalStats);
}

void WeeklyChallengeLobbyCellViewModel::SetData(const Engine::Value& data) {
    ScrollableLobbyCellViewModel::SetData(data);
    // Accepts only a box that holds a row model; with other data, or a null model, the row keeps
    // the model it had.
    if (const auto model = data.TryAs<std::shared_ptr<WeeklyChallengeLobbyCellModel>>(); model && *model) SetModel(**model);
}

void WeeklyChallengeLobbyCellViewModel::SetModel(const WeeklyChallengeLobbyCellModel& model) {
    // Stored before any property is raised, because the getters read from it.
    _model = model;
    // The kind flags and tiles are announced for every row, since a row bound again may have been
    // of another kind. The switch then adds just the properties that this kind shows.
    for (const char* name : {"IsMilestone", "IsEndGoal", "IsBuddy", "IsMe", "IsRainbow", "RainbowTile", "BackgroundTile"})
        RaisePropertyChanged(name);
    switch (_model.Type) {
        case CellType::Me:
            for (const char* name : {"Score", "RankSprite", "AnchorLeft", "CaretPosition", "PlayerRank", "HasTextRank"})
                RaisePropertyChanged(name);
            CurrentPlayerScore = _model.Score;
            break;
        case CellType::Milestone:
            for (const char* name : {"IsMegaBox", "IsPrizeBox", "IsOpenedBox"}) RaisePropertyChanged(name);
            break;
        case CellType::Buddy:
            for (const char* name : {"Score", "BuddyName", "RankSprite", "AnchorLeft", "CaretPosition", "PlayerRank", "HasTextRank"})
                RaisePropertyChanged(name);
            LoadBuddyImages();
            break;
        case CellType::EndGoal: break;
    }
}

void WeeklyChallengeLobbyCellViewModel::LoadBuddyImages() {
    const auto pictures = WeeklyChallengePictures::Get();
    // Each binding takes a new number. Pictures and frames that arrive for an earlier buddy carry
    // an older number and are dropped.
    const uint64_t binding = ++_binding;
    const Engine::Ref<WeeklyChallengeLobbyCellViewModel> self(this);
    // The default picture goes in first, so the former buddy's picture does not stay while the new
    // one loads, or when there is no address to load from.
    _buddyPicture = pictures.DefaultProfilePicture(std::nullopt);
    RaisePropertyChanged("BuddyPicture", _buddyPicture);
    const auto& buddy = _model.Buddy;
    const std::string url = buddy && buddy->UserPicture ? buddy->UserPicture->Small.value_or("") : std::string();
    // The picture is fetched only for a row that is active in the scene; another one keeps the
    // default.
    if (!url.empty() && GetGameObject().ActiveInHierarchy())
        pictures.FetchPicture(url, [self, binding](Engine::Value picture) {
            // A failed fetch hands back none, which is shown as none.
            if (!self || self->_binding != binding) return;
            self->_buddyPicture = std::move(picture);
            self->RaisePropertyChanged("BuddyPicture", self->_buddyPicture);
        });
    // Serves the default frame and a fetched one alike. An empty frame or the one already shown is
    // ignored, so a frame fetch that brings nothing leaves the current frame in place.
    auto applyFrame = [self, binding](Engine::Value frame) {
        if (!self || self->_binding != binding || frame.IsNull() || frame == self->_buddyVanityFrame) return;
        self->_buddyVanityFrame = std::move(frame);
        self->RaisePropertyChanged("BuddyVanityFrame", self->_buddyVanityFrame);
    };
    const std::string frameKey =
        buddy ? EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(buddy->EquippedVanityItems.get()) : std::string();
    // A buddy without an equipped frame, or a row without a buddy, gets the default frame at once
    // and no fetch.
    if (frameKey.empty()) return applyFrame(pictures.DefaultVanityFrame());
    pictures.FetchFrame(frameKey, applyFrame);
}

std::string WeeklyChallengeLobbyCellViewModel::Score() const { return LobbyScoreText(_model.Score); }

std::string WeeklyChallengeLobbyCellViewModel::BuddyName() const {
    return _model.Buddy ? _model.Buddy->Name.value_or("") : std::string();
}

// The box's state follows the manager's running score, whatever row was
// bound last. [dc:weekly-box-state]
bool WeeklyChallengeLobbyCellViewModel::IsOpenedBox() const {
    const auto* manager = FindService<WeeklyChallengeManager>();
    const int player = manager ? manager->RealTimeScore() : CurrentPlayerScore;
    // Reaching the milestone exactly opens the box.
    return player >= _model.Score;
}

// A closed box beyond the goal. With a goal of 500 and a player at 350, the milestone at 300 is
// opened, the one at 400 is a prize box and the one at 600 a mega box. Without a challenge no box
// is mega.
bool WeeklyChallengeLobbyCellViewModel::IsMegaBox() const {
    const auto* manager = FindService<WeeklyChallengeManager>();
    const auto challenge = manager ? manager->CurrentChallenge() : nullptr;
    return !IsOpenedBox() && challenge && _model.Score > challenge->Goal;
}

// What is left over, so exactly one of the three box states is true for a given score.
bool WeeklyChallengeLobbyCellViewModel::IsPrizeBox() const { return !IsOpenedBox() && !IsMegaBox(); }

void WeeklyChallengeLobbyCellViewModel::ShowMilestoneInfos() {
    auto* popup = KivoGUI::Views::FromRegistry<WeeklyChallengeMilestoneInfosViewModel>();
    auto* stack = LobbyStack();
    // The flag is set only after popup and stack are known to exist; set without a popup on
    // screen, it would block the later presses.
    if (!popup || !stack || MilestonePressed) return;
    MilestonePressed = true;
    // Asks the manager to update the challenge before the popup is given its score and pushed.
    if (auto* manager = FindService<WeeklyChallengeManager>()) manager->UpdateCurrentChallenge();
    popup->SetScore(_model.Score);
    stack->Push(popup, true, true);
}

void WeeklyChallengeLobbyCellViewModel::OpenRivalStats() {
    auto* stats = FindService<IStatsScreen>();
    auto* stack = LobbyStack();
    KivoGUI::ViewModel* view = stats ? stats->StatsView() : nullptr;
    // Needs a buddy, so the command does nothing on milestone, goal and player rows.
    if (!view || !stack || !_model.Buddy) return;
    const auto buddy = DataTransferObjectShims::UserInfoToPlayerDto(_model.Buddy.get());
    // The rival and the settings are handed over before the push, so the stats screen has both
    // when it is shown. The same converted player is used for the scroll target and as the second
    // player.
    stats->SetPendingScrollToRival(buddy);
    StatsSettings settings;
    settings.IsPvpMode = true;
    settings.EnableRivals = true;
    settings.SecondPlayer = buddy;
    settings.MenuState = 0;
    settings.IsFromTournamentCell = true;
    settings.ShouldShowName = false;
    stats->SetStatsSettings(settings);
    stack->Push(view, false, true);
}

}  // namespace Zidavo::Client
