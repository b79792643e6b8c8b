/*
 * Drives the fast play standings screen and its rows. Opening the screen asks for the top page
 * and, where it applies, the page around the player; `_pages` takes in the replies, and
 * `RaiseLists` then makes the bindings read again. A reply carries the number of the opening it
 * was asked in, so one that belongs to an earlier room is dropped. A row finds the screen through
 * the service registry and hands itself over as a scroll target for the button that jumps between
 * the player and the leader. The room shown is always the manager's `CurrentStandings`, so those
 * must be set before the screen is activated.
 */
#include "competition/fastplay/FastPlayLeaderboard.h"

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameCellServices.h"
#include "games/players/UserInfoExtensions.h"
#include "games/store/GamesManager.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/holders/EmptyLeaderboardCell.h"
#include "ui/widgets/text/IntExtensions.h"
#include "vanity/EquippedVanityItemsExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::GameGetResponse;

namespace {

FastPlayManager* Manager() { return FindService<FastPlayManager>(); }

// Holds the replacement for the network, if one was set. It is shared by the whole process and
// empty at first, which means real requests.
FastPlayLeaderboardViewModel::PageSource& Source() {
    static FastPlayLeaderboardViewModel::PageSource source;
    return source;
}

// Asks for one page, either around a user or from a starting position. If both are given
// `aroundUser` wins, and if neither is the page starts at 1.
void RequestPage(const std::string& roomId, std::optional<int64_t> start, std::optional<int32_t> aroundUser, int32_t pageSize,
                 FastPlayLeaderboardViewModel::PageReply reply) {
    if (Source()) return Source()(roomId, start, aroundUser, pageSize, std::move(reply));
    auto* factory = FindService<Modules::Networking::DiceNetworkRequestFactory>();
    // The reply can run before this function returns, here and possibly with a page source too.
    // Callers must have their state ready before they ask.
    if (!factory) return reply(std::nullopt);
    // Generic, so that the nearby and the ranked request can share it although their answers may
    // differ in type.
    auto done = [reply](const auto& error, const auto& answer) {
        // An error of the request itself comes first, then the one carried inside the answer.
        const auto& failure = error ? error : (answer ? answer->Error : nullptr);
        // nullopt stands for a failed page. An answer with an empty leaderboard is a success and
        // gives an empty list.
        if (failure || !answer || !answer->Data || !answer->Data->Leaderboard) return reply(std::nullopt);
        reply(FastPlayLeaderboardViewModel::Entries(answer->Data->Leaderboard->begin(), answer->Data->Leaderboard->end()));
    };
    FastPlayManager::QueueRequest(aroundUser ? factory->GetFastPlayNearbyLeaderboardEntries(roomId, *aroundUser, pageSize, done)
                                             : factory->GetFastPlayLeaderboardEntries(roomId, start.value_or(1), pageSize, done));
}

}  // namespace

// Setting an empty function brings the network requests back.
void FastPlayLeaderboardViewModel::SetPageSource(PageSource source) { Source() = std::move(source); }

void FastPlayLeaderboardViewModel::Describe(Engine::ClassBuilder<FastPlayLeaderboardViewModel>& c) {
    using V = FastPlayLeaderboardViewModel;
    // These names are matched as plain strings by the `RaisePropertyChanged` calls below, so
    // renaming one here means renaming it there. The optional text and the user are wrapped by
    // hand, so that their absence reaches the bindings as an empty `Value`.
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("LeaderboardEntries", [](const V& vm) { return Engine::BoxEach(vm.LeaderboardEntries()); })
        .Property("NearbyEntries", [](const V& vm) { return Engine::BoxEach(vm.NearbyEntries()); })
        .Property("EmptyCells", &V::EmptyCells)
        .Property("HasMoreEntries", &V::HasMoreEntries)
        .Property("HasMoreNearby", &V::HasMoreNearby)
        .Property("ShowNearbyUsers", &V::ShowNearbyUsers)
        .Property("ViewNearbyActive", &V::ViewNearbyActive)
        .Property("ButtonTextAlpha", &V::ButtonTextAlpha)
        .Property("TournamentName", &V::TournamentName)
        .Property("EnterTournamentText", [](const V& vm) { return TextValue(vm.EnterTournamentText()); })
        .Property("ViewMyScoreText", &V::ViewMyScoreText)
        .Property("DeviceUser", [](const V& vm) { return vm.DeviceUser() ? Engine::Value::BoxShared(vm.DeviceUser()) : Engine::Value{}; })
        .Method("LoadMore", &V::LoadMore)
        .Method("LoadMoreNearby", &V::LoadMoreNearby)
        .Method("FastPlayViewMyScore", [](V& vm) { vm.FastPlayViewMyScore(); })
        .Method("EnterTournament", &V::EnterTournament)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

void FastPlayLeaderboardViewModel::OnLoaded() {
    // The flag keeps a second load from registering the screen twice. It also opens the way for
    // `OnActivated`, which does nothing until it is set.
    if (!_registered) CommonServiceFactory::Register<FastPlayLeaderboardViewModel>(*this);
    _registered = true;
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(FastPlayManager::FastPlayLeaderboardView, this);
}

void FastPlayLeaderboardViewModel::OnTeardown() {
    // The rows look the screen up in the registry, so it is withdrawn before the base class tears
    // it down.
    if (_registered) CommonServiceFactory::Unregister<FastPlayLeaderboardViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void FastPlayLeaderboardViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Its scene activates it once while loading, before it is anyone's screen: nothing is asked then.
    if (_registered) Open();
}

std::string FastPlayLeaderboardViewModel::RoomId() const {
    auto* manager = Manager();
    const auto& standings = manager ? manager->CurrentStandings() : nullptr;
    // An empty string means there are no standings or that they carry no room.
    return standings ? standings->RoomId.value_or("") : std::string();
}

int32_t FastPlayLeaderboardViewModel::DeviceUserId() const { return SignedInUserId().value_or(0); }

void FastPlayLeaderboardViewModel::Open() {
    auto* manager = Manager();
    if (!manager || !manager->CurrentStandings()) return;
    const std::string room = RoomId();
    const int32_t standingsUser = manager->CurrentStandings()->UserId;
    const int32_t me = DeviceUserId();
    // Starts a new opening and keeps its number. Replies are compared with it, so a slow answer
    // for the last room can't end up in this room's lists.
    const uint64_t opening = _pages.Open();
    // The rows noted here belonged to the previous lists. Until new ones report in,
    // `FastPlayViewMyScore` finds no target and does nothing.
    _deviceUserCell = {};
    _firstUserCell = {};
    _viewNearby = true;
    // Set before the requests go out, because a reply can come at once and count it down. Set
    // afterwards, it would still show a page pending that has already been answered.
    _firstPending = _pages.ShowNearbyUsers() ? 2 : 1;
    RaiseAllPropertiesChanged();
    const Engine::Ref<FastPlayLeaderboardViewModel> self(this);
    RequestPage(room, int64_t{1}, std::nullopt, LeaderboardRules::FirstPageSize, [self, opening, standingsUser](std::optional<Entries> rows) {
        if (!self || !self->_pages.IsCurrent(opening)) return;
        self->_pages.ApplyTop(rows, standingsUser);
        // Counted down for a failed page as well, so a failure does not leave the screen waiting.
        // With both pages asked for it goes from 2 to 1 to 0, in whichever order they arrive.
        --self->_firstPending;
        self->RaiseLists();
    });
    if (_pages.ShowNearbyUsers())
        RequestPage(room, std::nullopt, me, LeaderboardRules::FirstPageSize, [self, opening, me](std::optional<Entries> rows) {
            if (!self || !self->_pages.IsCurrent(opening)) return;
            self->_pages.ApplyNearby(rows, me);
            --self->_firstPending;
            self->RaiseLists();
        });
}

// Called after each page, whichever list it belongs to. A property that depends on the loaded
// pages has to be added here, or its binding keeps the old value.
void FastPlayLeaderboardViewModel::RaiseLists() {
    for (const char* name : {"LeaderboardEntries", "NearbyEntries", "HasMoreEntries", "HasMoreNearby", "EmptyCells",
                             "ViewNearbyActive", "ShowNearbyUsers", "ButtonTextAlpha"})
        RaisePropertyChanged(name);
}

std::vector<Engine::Value> FastPlayLeaderboardViewModel::EmptyCells() const {
    std::vector<Engine::Value> cells;
    // New placeholder cells are made on each read; they carry no data and only their number
    // matters.
    for (int32_t i = 0; i < _pages.EmptyCells(); ++i) cells.push_back(Engine::Value::BoxShared(std::make_shared<EmptyLeaderboardCell>()));
    return cells;
}

void FastPlayLeaderboardViewModel::LoadMore() {
    // Both load methods go through this one gate, so a refusal here makes the call do nothing.
    if (!_pages.BeginLoad()) return;
    const Engine::Ref<FastPlayLeaderboardViewModel> self(this);
    const int32_t me = DeviceUserId();
    // Continues right behind the last position held: with a tail of 50 the next page starts at 51.
    // The sum is done in 64 bits.
    RequestPage(RoomId(), int64_t{_pages.TopTail()} + 1, std::nullopt, LeaderboardRules::AmountToLoad,
                [self, opening = _pages.Opening(), me](std::optional<Entries> rows) {
                    if (!self || !self->_pages.IsCurrent(opening)) return;
                    self->_pages.ApplyMoreTop(rows, me);
                    self->RaiseLists();
                });
}

void FastPlayLeaderboardViewModel::LoadMoreNearby() {
    if (!_pages.BeginLoad()) return;
    const Engine::Ref<FastPlayLeaderboardViewModel> self(this);
    const int32_t me = DeviceUserId();
    // Asks by position and not around the user, since it extends the nearby list downwards from
    // its tail.
    RequestPage(RoomId(), int64_t{_pages.NearbyTail()} + 1, std::nullopt, LeaderboardRules::AmountToLoad,
                [self, opening = _pages.Opening(), me](std::optional<Entries> rows) {
                    if (!self || !self->_pages.IsCurrent(opening)) return;
                    self->_pages.ApplyMoreNearby(rows, me);
                    self->RaiseLists();
                });
}

// Alternates between two targets. On the first press after opening `_viewNearby` is true, so the
// list scrolls to the player's row and the button turns to "View Leaders"; the next press scrolls
// to the first rank and turns it back.
bool FastPlayLeaderboardViewModel::FastPlayViewMyScore() {
    FastPlayLeaderboardCellViewModel* target = _viewNearby ? _deviceUserCell.Get() : _firstUserCell.Get();
    // The row may not have been bound yet or may be gone. Nothing is flipped then, so the button's
    // text still matches what the next press will do.
    if (!target) return false;
    target->BeginScrollTo();
    _viewNearby = !_viewNearby;
    RaisePropertyChanged("ViewMyScoreText", ViewMyScoreText());
    return true;
}

void FastPlayLeaderboardViewModel::SetFastPlayDeviceUserCell(FastPlayLeaderboardCellViewModel* cell) {
    _deviceUserCell = Engine::Ref<FastPlayLeaderboardCellViewModel>(cell);
}

void FastPlayLeaderboardViewModel::SetFastPlayFirstUserCell(FastPlayLeaderboardCellViewModel* cell) {
    _firstUserCell = Engine::Ref<FastPlayLeaderboardCellViewModel>(cell);
}

std::string FastPlayLeaderboardViewModel::HeaderTitle() const { return Localized("LeaderboardsHeader", "Leaderboards"); }

std::string FastPlayLeaderboardViewModel::TournamentName() const {
    auto* manager = Manager();
    const auto& standings = manager ? manager->CurrentStandings() : nullptr;
    if (!standings || !standings->SitAndGoTier) return {};
    // A tier named "Gold" gives "Fast Play: Gold" with the English text.
    return Filled("FastPlayLeaderboardTierName", "Fast Play: {0}", {standings->SitAndGoTier->TierName.value_or("")});
}

namespace {
// The tier the room's players enter again: the held tier of the room's tier id.
SitAndGoTierPtr RoomTier() {
    auto* manager = Manager();
    const auto& standings = manager ? manager->CurrentStandings() : nullptr;
    if (!standings || !standings->SitAndGoTier) return nullptr;
    // Can be null when the manager holds no tier of this id; the callers then fall back on the
    // data inside the standings.
    return manager->GetModelForTierId(standings->SitAndGoTier->TierId);
}
}  // namespace

std::optional<std::string> FastPlayLeaderboardViewModel::EnterTournamentText() const {
    auto* manager = Manager();
    const auto& standings = manager ? manager->CurrentStandings() : nullptr;
    if (!standings || !standings->SitAndGoTier) return std::nullopt;
    // The next entry's price, the one entering charges. [dc:fastplay-standings-next-price]
    const SitAndGoTierPtr tier = RoomTier();
    // If the standings record an entry at 100 and the held tier's next entry costs 150, the button
    // says 150.
    const int32_t quantity = tier ? tier->NextEntryCommodityQuantity : standings->SitAndGoTier->EntryCommodityQuantity;
    const auto key = tier ? tier->NextEntryCommodityKey : standings->SitAndGoTier->EntryCommodityKey;
    // A price of zero or less is shown without a number or an icon.
    if (quantity < 1) return Localized("EnterText", "Enter");
    return Filled("EnterCostText", "Enter Again! {0}{1}",
                  {std::to_string(quantity), CommodityStringHelper::GetSprite(key).value_or("")});
}

std::string FastPlayLeaderboardViewModel::ViewMyScoreText() const {
    return _viewNearby ? Localized("FastPlayLeaderboardsViewMyScoreButton", "View My Score")
                       : Localized("FastPlayLeaderboardsViewLeadersButton", "View Leaders");
}

void FastPlayLeaderboardViewModel::EnterTournament() {
    auto* manager = Manager();
    const auto& standings = manager ? manager->CurrentStandings() : nullptr;
    if (!standings || !standings->SitAndGoTier) return;
    // [dc:fastplay-standings-next-price] The room's tier at its next price, as every other entry.
    if (const SitAndGoTierPtr tier = RoomTier(); tier && tier->TierMetadata)
        return manager->CreateFastPlayGame(tier->TierMetadata->TierId, tier->NextEntryCommodityQuantity,
                                           tier->NextEntryCommodityKey.value_or(""), StartContext::SitAndGoStandings);
    // Without a held tier the entry goes out at the price recorded in the standings.
    const auto& meta = *standings->SitAndGoTier;
    manager->CreateFastPlayGame(meta.TierId, meta.EntryCommodityQuantity, meta.EntryCommodityKey.value_or(""),
                                StartContext::SitAndGoStandings);
}

void FastPlayLeaderboardViewModel::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// ---- one row ----

void FastPlayLeaderboardCellViewModel::Describe(Engine::ClassBuilder<FastPlayLeaderboardCellViewModel>& c) {
    using V = FastPlayLeaderboardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("RankText", &V::RankText)
        .Property("UserNameText", &V::UserNameText)
        .Property("ScoreText", [](const V& vm) { return TextValue(vm.ScoreText()); })
        .Property("UserProfilePicture", &V::UserProfilePicture)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserLevelIcon", &V::UserLevelIcon)
        .Property("LevelBadgeLevel", &V::LevelBadgeLevel)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("ShowRank", &V::ShowRank)
        .Property("IsDeviceUser", &V::IsDeviceUser)
        .Property("IsUserPlayable", &V::IsUserPlayable)
        .Method("CreatePVPGame", &V::CreatePVPGame)
        .Method("BeginScrollTo", &V::BeginScrollTo);
}

void FastPlayLeaderboardCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<FastPlayLeaderboardCellViewModel> self(this);
    // `ScoreText` is raised together with the name because for wide ranks it contains the name.
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (!self) return;
        self->RaisePropertyChanged("ScoreText");
        self->RaisePropertyChanged("UserNameText");
    });
}

FastPlayLeaderboardViewModel* FastPlayLeaderboardCellViewModel::Screen() const {
    // Null until the screen has run `OnLoaded` and again after its teardown, so each use in this
    // class checks it.
    return FindService<FastPlayLeaderboardViewModel>();
}

void FastPlayLeaderboardCellViewModel::ResetRow() {
    // [dc:leaderboard-row-rebinding] A reused row starts again from the default
    // pictures and marks, and pictures still on their way are dropped.
    _pictures.Reset();
    // Without this, a row that last showed the player would keep the player's mark for somebody
    // else.
    _isDeviceUser = false;
    _showRank = true;
}

void FastPlayLeaderboardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Data of another type leaves the row without an entry, and it then shows its loading text.
    const auto boxed = data.TryAs<Entry>();
    ResetRow();
    _leaderboardEntry = boxed ? *boxed : nullptr;
    FastPlayLeaderboardViewModel* screen = Screen();
    _deviceUser = screen ? screen->DeviceUser() : nullptr;
    if (_leaderboardEntry && _deviceUser && screen) {
        if (_leaderboardEntry->UserId == _deviceUser->UserId) {
            _isDeviceUser = true;
            RaisePropertyChanged("IsDeviceUser", true);
            // The row offers itself as the target of the screen's button. A player in first place
            // registers the same row for both targets, so either press scrolls to it.
            screen->SetFastPlayDeviceUserCell(this);
        }
        if (_leaderboardEntry->Rank == 1) screen->SetFastPlayFirstUserCell(this);
    }
    // Ranks below 1 have nothing to show, and those from `WideRankFrom` on are shown in the name's
    // place instead; see `UserNameText`.
    _showRank = _leaderboardEntry && _leaderboardEntry->Rank >= 1 && _leaderboardEntry->Rank < LeaderboardRules::WideRankFrom;
    LoadImages();
    RaiseAllPropertiesChanged();
}

void FastPlayLeaderboardCellViewModel::LoadImages() {
    const auto* player = _leaderboardEntry ? _leaderboardEntry->Player.get() : nullptr;
    const auto shown = player ? LeaderboardRowPictures::Player::Of(*player) : LeaderboardRowPictures::Player{};
    // `_pictures` calls back into `FetchPicture` and `FetchFrame` for what it needs; without a
    // player it is given null.
    _pictures.Load(
        player ? &shown : nullptr, [this](const std::string& url, SpriteHandler done) { FetchPicture(url, std::move(done)); },
        [this, player](SpriteHandler done) {
            // The default frame is the client's own: nothing to ask for.
            const std::string key =
                EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(player->EquippedVanityItems.get());
            if (key != "VanityFrame.default") FetchFrame(key, std::move(done));
        });
}

// The entry and its player must both be there; the two callers check this first.
std::string FastPlayLeaderboardCellViewModel::PresenceAndName() const {
    const auto& player = _leaderboardEntry->Player;
    // [dc:leaderboard-names-escaped] Other players' names go into rich text.
    const std::string name = EscapeMarkup(player->Name.value_or(""));
    // The player's own row shows the name alone, without the presence mark.
    if (_isDeviceUser) return name;
    return UserInfoExtensions::GetPresenceString(*player) + name;
}

std::string FastPlayLeaderboardCellViewModel::RankText() const {
    if (!_showRank || !_leaderboardEntry) return {};
    return IntExtensions::GroupedString(_leaderboardEntry->Rank);
}

std::string FastPlayLeaderboardCellViewModel::UserNameText() const {
    if (!_leaderboardEntry || !_leaderboardEntry->Player)
        return Localized("LoadingLeaderboardEntryName", "Loading...");
    // A wide rank takes over the name column, and the name moves in front of the score in
    // `ScoreText`. The two methods must use the same limit, or a row would show the name twice or
    // not at all.
    if (_leaderboardEntry->Rank >= LeaderboardRules::WideRankFrom) return IntExtensions::GroupedString(_leaderboardEntry->Rank);
    return PresenceAndName();
}

std::optional<std::string> FastPlayLeaderboardCellViewModel::ScoreText() const {
    if (!_leaderboardEntry) return std::nullopt;
    const std::string score = IntExtensions::GroupedString(_leaderboardEntry->Score);
    if (_leaderboardEntry->Rank < LeaderboardRules::WideRankFrom) return score;
    // Gives the name, a blank and the score. Without a player only the blank and the score remain.
    return (_leaderboardEntry->Player ? PresenceAndName() : std::string()) + " " + score;
}

bool FastPlayLeaderboardCellViewModel::IsUserPlayable() const {
    auto* screen = Screen();
    const auto& device = screen ? screen->DeviceUser() : nullptr;
    if (!_leaderboardEntry || !device) return false;
    // The rule looks at the ids and ranks of both sides, so it can't be applied before the screen
    // knows the player's own entry.
    return LeaderboardRules::IsPlayable(_leaderboardEntry->UserId, _leaderboardEntry->Rank, device->UserId, device->Rank);
}

void FastPlayLeaderboardCellViewModel::CreatePVPGame() {
    // [dc:leaderboard-search-needs-row] Without a row nothing is searched, and nothing stays marked.
    if (_isSearching || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    // Set before the request, so that an immediate answer can clear it again; until then further
    // presses are ignored.
    _isSearching = true;
    const Engine::Ref<FastPlayLeaderboardCellViewModel> self(this);
    StartGame(_leaderboardEntry->Player->Name.value_or(""),
              [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
                  if (!self) return;
                  // Cleared before the error is looked at, so that a failed search can be tried
                  // again.
                  self->_isSearching = false;
                  if (error || !reply) return;
                  self->OpenGame(reply);
              });
}

void FastPlayLeaderboardCellViewModel::BeginScrollTo() {
    auto* scroll = GetGameObject().GetComponent<KivoGUI::ScrollToMeOnCall>();
    // Added at the first call and found again at later ones, so a row never collects more than
    // one.
    if (!scroll) scroll = &GetGameObject().AddComponent<KivoGUI::ScrollToMeOnCall>();
    scroll->SetAnchorTop(true);
    scroll->BeginScroll(/*forceTop=*/false);
}

void FastPlayLeaderboardCellViewModel::StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    Competition::CreateLeaderboardGame(userName, std::move(onComplete));
}

void FastPlayLeaderboardCellViewModel::OpenGame(const RecordModel::Ptr<GameGetResponse>& reply) {
    Competition::OpenLeaderboardGame(nullptr, reply);
}

void FastPlayLeaderboardCellViewModel::FetchPicture(const std::string& url, SpriteHandler done) {
    auto* textures = FindService<TextureManager>();
    // Without the texture manager `done` is never called and no picture arrives for the row.
    if (!textures) return;
    textures->GetSpriteAsync(url, [done = std::move(done)](TextureManager::Sprite sprite) {
        // A picture that could not be had is reported as an empty `Value`, so `done` runs in this
        // case too.
        done(sprite ? Engine::Value::BoxShared(std::move(sprite)) : Engine::Value{});
    });
}

void FastPlayLeaderboardCellViewModel::FetchFrame(const std::string& commodityKey, SpriteHandler done) {
    if (auto* frames = FindService<ICellVanityFrames>()) frames->LoadVanityFrameSpriteFromCommodityKey(commodityKey, std::move(done));
}

void RegisterFastPlayLeaderboardTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<FastPlayLeaderboardViewModel>("Competition");
    types.Register<FastPlayLeaderboardCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
