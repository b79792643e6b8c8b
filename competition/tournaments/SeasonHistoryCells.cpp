/*
 * Feeds the rows of a season's history: tournaments and fast plays that still wait for their
 * outcome, and those already finished. A row's data enters through SetData, which raises the row's
 * binding number, clears what the last record left, unboxes the new record and settles its icon.
 * The texts are not stored; they are composed from the held record whenever the view reads them.
 * Icon replies come later and are matched against the binding number, so SetData has to raise it
 * before it asks. Clicks hand the record to the tournament or fast-play manager, which opens the
 * standings.
 */
#include "competition/tournaments/SeasonHistoryCells.h"

#include "competition/CompetitionSupport.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Common::LeaderboardRankMethod;
using Duvevoze::Common::TournamentType;

namespace {

// An unset number becomes empty text rather than 0, so a missing rank reads "Standing: " and not
// "Standing: 0".
std::string Optional(const std::optional<int32_t>& n) { return n ? std::to_string(*n) : std::string(); }
std::string Optional64(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : std::string(); }

// Asks for a history cell's icon at `url`: the answer for the record the cell
// still holds (`binding` unchanged) becomes `icon`, announced as `property`
// unless that is null; one for an earlier record is dropped, so a reused row
// never shows the previous record's icon. [dc:leaderboard-row-rebinding]
// Without a texture manager nothing comes.
void SeasonHistoryLoadIcon(KivoGUI::ViewModel& cell, const uint64_t& binding, const std::string& url, Engine::Value& icon,
                           const char* property) {
    // The lookup may give null; the icon then stays as the caller left it and no reply is ever
    // delivered.
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    const Engine::Ref<KivoGUI::ViewModel> self(&cell);
    // `asked` copies the number now, while `&binding` keeps looking at the cell's live member.
    // Asked at 3 and rebound to 4 before the reply, the cell finds 4 != 3 and drops the sprite.
    // `self` is tested first because the two references may only be followed while the cell
    // exists. `property` is kept as a bare pointer until the reply, so callers must pass a string
    // literal or another string that lives as long.
    textures->GetSpriteAsync(url, [self, &binding, asked = binding, &icon, property](TextureManager::Sprite sprite) {
        // The references are the cell's own members: alive while the cell is.
        if (!self || binding != asked || !sprite) return;
        // Stored before the announcement, so a view that reads the property in answer to it gets
        // the new sprite.
        icon = Engine::Value::BoxShared(std::move(sprite));
        if (property) self->RaisePropertyChanged(property);
    });
}

// The icon address of a fast-play entry's tier, none without one.
std::optional<std::string> SeasonHistoryTierIconUrl(const SitAndGoEntryPtr& entry) {
    // Handles a null entry and an entry without a tier alike, so callers can pass whatever SetData
    // unboxed.
    const auto& tier = entry ? entry->SitAndGoTier : nullptr;
    // An empty address counts as none, which lets the callers fall back to a default picture
    // instead of asking for an empty address.
    if (!tier || !tier->TierIconUrl || tier->TierIconUrl->empty()) return std::nullopt;
    return tier->TierIconUrl;
}

// A tournament's default icon by its type.
Engine::Value SeasonHistoryDefaultTournamentIcon(TournamentType type) {
    // Types other than Premium share the ordinary icon. Without the StaticImages service the
    // result is an empty value.
    auto* images = FindService<StaticImages>();
    if (!images) return {};
    return type == TournamentType::Premium ? images->DefaultPremiumTournamentIconSprite() : images->DefaultTournamentIconSprite();
}

}  // namespace

// ---- a tournament waiting for its results ----

void SeasonsTournamentPendingTournamentCellViewModel::Describe(Engine::ClassBuilder<SeasonsTournamentPendingTournamentCellViewModel>& c) {
    using V = SeasonsTournamentPendingTournamentCellViewModel;
    // The names here are what the layout binds to, and "Image" and "EndTimer" are also raised as
    // strings further down, so they must change together. TournamentStandings is offered under two
    // method names, both running the same code.
    c.Namespace("Zidavo.Client")
        .Property("Image", &V::Image)
        .Property("Name", [](const V& vm) { return TextValue(vm.Name()); })
        .Property("EndTimer", [](const V& vm) { return TextValue(vm.EndTimer()); })
        .Property("Subtitle", &V::Subtitle)
        .Method("TournamentStandings", &V::TournamentStandings)
        .Method("ClickOnTournamentCell", &V::TournamentStandings);
}

// Works for a reused row as well as a new one: what belongs to the old record is replaced or
// cleared before the first early return.
void SeasonsTournamentPendingTournamentCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // Raised before the icon is asked for, since SeasonHistoryLoadIcon takes the current number as
    // the one to compare with. Raising it afterwards would make the cell drop its own icon.
    ++_binding;
    _tournamentIcon = {};
    // Data of another type gives a null record, not an error; the getters below then return their
    // empty or fallback texts.
    _tournament = data.TryAs<TournamentPtr>().value_or(nullptr);
    // Must be cleared here because a record without standings returns before the search, and the
    // old row's standing would otherwise remain.
    _nextStanding = nullptr;
    const auto& meta = _tournament ? _tournament->TournamentMetadata : nullptr;
    // While a given address is being loaded the icon stays empty; the default picture is set only
    // for metadata that has no address. Without metadata neither branch runs.
    if (meta && meta->IconUrl && !meta->IconUrl->empty())
        SeasonHistoryLoadIcon(*this, _binding, *meta->IconUrl, _tournamentIcon, "Image");
    else if (meta)
        _tournamentIcon = SeasonHistoryDefaultTournamentIcon(meta->Type);
    if (!_tournament || !_tournament->Standings) return;
    // A tournament the player has no data for has no high score, so no standing counts as reached
    // and the search runs to the last one in the list.
    const auto& high = _tournament->PlayerData ? _tournament->PlayerData->HighScore : std::nullopt;
    // Relies on the list running from the highest score down. With scores 1000, 500, 100 and a
    // high score of 300, it keeps 1000, then 500, and stops at 100, leaving 500 as the next goal.
    // A high score of 1000 or more stops at the first entry and leaves no next standing.
    for (const auto& standing : *_tournament->Standings) {
        if (!standing) continue;
        if (high && *high >= standing->RankScore) break;
        _nextStanding = standing;
    }
}

void SeasonsTournamentPendingTournamentCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The handle stays in a member and is handed in on each activation, as the routine ends by
    // itself once the cell is hidden and must be started again when it returns.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _updateTimerRoutine, TimerRoutine());
}

// Announces the time left at once and then about once a second. It checks the hierarchy before
// each round, so hiding a parent ends it too.
Engine::Routine SeasonsTournamentPendingTournamentCellViewModel::TimerRoutine() {
    while (GetGameObject().ActiveInHierarchy()) {
        RaisePropertyChanged("EndTimer", TextValue(EndTimer()));
        co_await Engine::WaitSeconds(1.0);
    }
}

std::optional<std::string> SeasonsTournamentPendingTournamentCellViewModel::Name() const {
    return _tournament && _tournament->TournamentMetadata ? _tournament->TournamentMetadata->Name : std::nullopt;
}

std::optional<std::string> SeasonsTournamentPendingTournamentCellViewModel::EndTimer() const {
    // The conditional yields a temporary pointer; binding it to a const reference keeps it alive
    // to the end of the method.
    const auto& meta = _tournament ? _tournament->TournamentMetadata : nullptr;
    if (!meta || !meta->End) return std::nullopt;
    const auto now = ApproximateServerTime();
    // An end equal to the current time already counts as over, so the countdown text is built only
    // from a time left above zero.
    if (meta->End->Ticks() <= now.Ticks()) return Competition::ResourceText("PlayNow");
    std::string text = Localized("PendingCellEndTimer", "Ends in: ~");
    // LeanFormat changes `text` in place, which is why the localized string is held in a local
    // variable first.
    StringExtensions::LeanFormat(text, {TimeSpanExtensions::FriendlyText(*meta->End - now)});
    return text;
}

std::string SeasonsTournamentPendingTournamentCellViewModel::Subtitle() const {
    // Reached when the top standing is met, and also when the record has no standings to compare
    // with.
    if (!_nextStanding) return Localized("YouAreWinning", "You're winning!\nStay in the lead!");
    const bool percent = _nextStanding->RankMethod == LeaderboardRankMethod::Percentage;
    // A threshold of 10 reads "Top 10%" for a percentage standing and "Top 10" for a plain rank.
    std::string label = Filled("TopStandingPercentage", "Top {0}{1}", {std::to_string(_nextStanding->RankThreshold), percent ? "%" : ""});
    // Only a plain rank of 1 is first place; a percentage threshold of 1 keeps "Top 1%".
    if (_nextStanding->RankThreshold == 1 && !percent) label = Competition::ResourceText("1stPlace");
    const auto& high = _tournament && _tournament->PlayerData ? _tournament->PlayerData->HighScore : std::nullopt;
    // The difference is taken in 64 bits, and no high score counts as 0. A goal of 500 with a high
    // score of 300 leaves 200 points.
    const int64_t points = _nextStanding->RankScore - high.value_or(0);
    return StringExtensions::FillPlaces(Competition::ResourceText("TournamentLobbyPendingSubtitle"),
                                        {std::to_string(static_cast<int32_t>(points)), label});
}

void SeasonsTournamentPendingTournamentCellViewModel::TournamentStandings() {
    if (auto* manager = FindService<TournamentManager>(); manager && _tournament) manager->EnterTournamentDetails(_tournament);
}

// ---- a fast play waiting for its room ----

void SeasonsTournamentPendingFastPlayCellViewModel::Describe(Engine::ClassBuilder<SeasonsTournamentPendingFastPlayCellViewModel>& c) {
    using V = SeasonsTournamentPendingFastPlayCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("FastPlayIcon", &V::FastPlayIcon)
        .Property("Name", &V::Name)
        .Property("PlayersCompleted", [](const V& vm) { return TextValue(vm.PlayersCompleted()); })
        .Property("Standing", [](const V& vm) { return TextValue(vm.Standing()); })
        .Method("FastPlayStandings", &V::FastPlayStandings);
}

// Follows the same order as the tournament cell: new number, cleared icon, new record, then the
// request.
void SeasonsTournamentPendingFastPlayCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    ++_binding;
    _fastPlayIcon = {};
    _fastPlay = data.TryAs<SitAndGoEntryPtr>().value_or(nullptr);
    // The waiting cell takes its icon without announcing it: the view reads it when it binds the row.
    if (const auto url = SeasonHistoryTierIconUrl(_fastPlay)) SeasonHistoryLoadIcon(*this, _binding, *url, _fastPlayIcon, nullptr);
}

// The default is chosen on reading and not stored, so it covers the wait for the tier's icon, a
// failed load and a tier without an address.
Engine::Value SeasonsTournamentPendingFastPlayCellViewModel::FastPlayIcon() const {
    if (!_fastPlayIcon.IsNull()) return _fastPlayIcon;
    auto* images = FindService<StaticImages>();
    return images ? images->DefaultFastPlayIconSprite() : Engine::Value{};
}

// A tier without a name gives empty text; the localized title is only for a missing entry or tier.
std::string SeasonsTournamentPendingFastPlayCellViewModel::Name() const {
    if (_fastPlay && _fastPlay->SitAndGoTier) return _fastPlay->SitAndGoTier->TierName.value_or("");
    return Localized("PendingFastPlayTitle", "Fast Play Tournament");
}

std::optional<std::string> SeasonsTournamentPendingFastPlayCellViewModel::PlayersCompleted() const {
    if (!_fastPlay || !_fastPlay->SitAndGoTier) return std::nullopt;
    // The entry count may be unset and then leaves its place empty, while the tier's player limit
    // is always printed.
    return Filled("PendingFastPlayPlayersCompleted", "Players Completed: {0}/{1}",
                  {Optional(_fastPlay->NumEntries), std::to_string(_fastPlay->SitAndGoTier->MaxPlayers)});
}

std::optional<std::string> SeasonsTournamentPendingFastPlayCellViewModel::Standing() const {
    if (!_fastPlay) return std::nullopt;
    return Filled("PendingFastPlayStanding", "Standing: {0}", {Optional(_fastPlay->Rank)});
}

void SeasonsTournamentPendingFastPlayCellViewModel::FastPlayStandings() {
    // The trigger fires even when there is no manager or record to open.
    RaiseTrigger("FastPlayStandings");
    if (auto* manager = FindService<FastPlayManager>(); manager && _fastPlay) manager->EnterFastPlayStandings(_fastPlay);
}

// ---- a tournament finished this season ----

void SeasonsTournamentCompletedViewModel::Describe(Engine::ClassBuilder<SeasonsTournamentCompletedViewModel>& c) {
    using V = SeasonsTournamentCompletedViewModel;
    c.Namespace("Zidavo.Client")
        .Property("TournamentIcon", &V::TournamentIcon)
        .Property("Name", &V::Name)
        .Property("TimeElapsed", [](const V& vm) { return TextValue(vm.TimeElapsed()); })
        .Property("TournamentSubtitle", [](const V& vm) { return TextValue(vm.TournamentSubtitle()); })
        .Method("TournamentStandings", &V::TournamentStandings);
}

void SeasonsTournamentCompletedViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    ++_binding;
    _tournamentIcon = {};
    _tournament = data.TryAs<TournamentHistoryPtr>().value_or(nullptr);
    // Metadata decides the icon just as in the waiting tournament cell, but the reply is announced
    // as "TournamentIcon", the name this cell's view binds.
    const auto& meta = _tournament ? _tournament->TournamentMetadata : nullptr;
    if (meta && meta->IconUrl && !meta->IconUrl->empty())
        SeasonHistoryLoadIcon(*this, _binding, *meta->IconUrl, _tournamentIcon, "TournamentIcon");
    else if (meta)
        _tournamentIcon = SeasonHistoryDefaultTournamentIcon(meta->Type);
}

std::string SeasonsTournamentCompletedViewModel::Name() const {
    if (_tournament && _tournament->TournamentMetadata) return _tournament->TournamentMetadata->Name.value_or("");
    return Localized("CompletedTournamentTitle", "Completed Tournament");
}

std::optional<std::string> SeasonsTournamentCompletedViewModel::TimeElapsed() const {
    const auto& meta = _tournament ? _tournament->TournamentMetadata : nullptr;
    if (!meta || !meta->End) return std::nullopt;
    // The localized entry can wrap the elapsed time in words; the fallback "{0}" shows the time by
    // itself.
    return Filled("CompletedTournamentTimeSince", "{0}", {DateTimeExtensions::LocalizedTimeSince(*meta->End)});
}

std::optional<std::string> SeasonsTournamentCompletedViewModel::TournamentSubtitle() const {
    // Metadata is required too, though only the player's score and rank are printed.
    if (!_tournament || !_tournament->TournamentMetadata || !_tournament->TournamentPlayer) return std::nullopt;
    return Filled("CompletedTournamentSubtitle", "Score: {0} Rank: {1}",
                  {Optional64(_tournament->TournamentPlayer->Score), Optional64(_tournament->TournamentPlayer->Rank)});
}

void SeasonsTournamentCompletedViewModel::TournamentStandings() {
    auto* manager = FindService<TournamentManager>();
    const auto& meta = _tournament ? _tournament->TournamentMetadata : nullptr;
    if (!manager || !meta || !meta->Id) return;
    // The history record is not what the details screen takes, so the tournament is looked up by
    // its id. If the manager returns none, the click does nothing.
    if (const auto dto = manager->GetDto(*meta->Id)) manager->EnterTournamentDetails(dto);
}

// ---- a fast play finished this season ----

void SeasonsTournamentCompletedFastPlayViewModel::Describe(Engine::ClassBuilder<SeasonsTournamentCompletedFastPlayViewModel>& c) {
    using V = SeasonsTournamentCompletedFastPlayViewModel;
    c.Namespace("Zidavo.Client")
        .Property("FastPlayIcon", &V::FastPlayIcon)
        .Property("Name", &V::Name)
        .Property("TimeElapsed", [](const V& vm) { return TextValue(vm.TimeElapsed()); })
        .Property("FastPlaySubtitle", [](const V& vm) { return TextValue(vm.FastPlaySubtitle()); })
        .Method("FastPlayStandings", &V::FastPlayStandings);
}

void SeasonsTournamentCompletedFastPlayViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    ++_binding;
    _fastPlayIcon = {};
    _fastPlay = data.TryAs<SitAndGoEntryPtr>().value_or(nullptr);
    // The default is stored here rather than chosen on reading: an entry whose tier has an address
    // shows no icon until the reply, and a cell without an entry shows none at all.
    if (const auto url = SeasonHistoryTierIconUrl(_fastPlay))
        SeasonHistoryLoadIcon(*this, _binding, *url, _fastPlayIcon, "FastPlayIcon");
    else if (auto* images = FindService<StaticImages>(); images && _fastPlay)
        _fastPlayIcon = images->DefaultFastPlayIconSprite();
}

std::string SeasonsTournamentCompletedFastPlayViewModel::Name() const {
    if (_fastPlay && _fastPlay->SitAndGoTier)
        return Filled("CompletedFastPlayTierName", "{0} Fast Play", {_fastPlay->SitAndGoTier->TierName.value_or("")});
    return Localized("CompletedFastPlayTitle", "Fast Play Tournament");
}

std::optional<std::string> SeasonsTournamentCompletedFastPlayViewModel::TimeElapsed() const {
    if (!_fastPlay || !_fastPlay->SitAndGoTier) return std::nullopt;
    // Counted from the time of entry, unlike the finished tournament cell, which counts from the
    // tournament's end.
    return DateTimeExtensions::LocalizedTimeSince(_fastPlay->EntryDate);
}

std::optional<std::string> SeasonsTournamentCompletedFastPlayViewModel::FastPlaySubtitle() const {
    if (!_fastPlay || !_fastPlay->SitAndGoTier) return std::nullopt;
    // The score and player limit are plain numbers; only the rank can be unset, giving for example
    // "Score: 120 Rank: /4".
    return Filled("CompletedFastPlaySubtitle", "Score: {0} Rank: {1}/{2}",
                  {std::to_string(_fastPlay->Score), Optional(_fastPlay->Rank), std::to_string(_fastPlay->SitAndGoTier->MaxPlayers)});
}

void SeasonsTournamentCompletedFastPlayViewModel::FastPlayStandings() {
    RaiseTrigger("FastPlayStandings");
    if (auto* manager = FindService<FastPlayManager>(); manager && _fastPlay) manager->EnterFastPlayStandings(_fastPlay);
}

// The four cells must be registered before a layout can create them by type.
void RegisterSeasonHistoryCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<SeasonsTournamentPendingTournamentCellViewModel>("Competition");
    types.Register<SeasonsTournamentPendingFastPlayCellViewModel>("Competition");
    types.Register<SeasonsTournamentCompletedViewModel>("Competition");
    types.Register<SeasonsTournamentCompletedFastPlayViewModel>("Competition");
}

}  // namespace Zidavo::Client
