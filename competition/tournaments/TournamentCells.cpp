/*
 * Supplies the list cells of the tournament screens: open and pending tournaments, fast-play
 * entries and history, unclaimed rewards and prize tiers. SetData unpacks a boxed record, keeps it
 * and announces the properties; the getters then build their texts from that record when the view
 * reads them. Countdown cells also run a routine that announces their time text as it changes.
 * Taps are handed to the tournament manager, the fast-play manager or the claims service, and a
 * cell without a record shows gaps and ignores taps.
 */
#include "competition/tournaments/TournamentCells.h"

#include <algorithm>
#include <cctype>

#include "competition/CompetitionSupport.h"
#include "competition/RewardClaims.h"
#include "competition/tournaments/TournamentManager.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/themes/ThemesDatabase.h"

namespace Zidavo::Client {

using Competition::CommodityIcon;
using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::StartContext;
using Duvevoze::Common::TournamentType;

namespace {

TournamentManager* CellTournaments() { return FindService<TournamentManager>(); }

// A value that holds something other than a shared_ptr to exactly this record type gives null
// instead of failing. The getters and tap handlers therefore test their record before use.
template <class T>
std::shared_ptr<T> CellRecord(const Engine::Value& data) {
    return data.TryAs<std::shared_ptr<T>>().value_or(nullptr);
}

// The tournament's icon: downloaded from its address, else the default of its type.
void LoadIcon(KivoGUI::ViewModel& cell, const TournamentPtr& dto, Engine::Value& image) {
    // Cleared first, so a cell that is given another record doesn't go on showing the old icon
    // while the new one loads or when there is none.
    image = Engine::Value();
    const auto& meta = dto ? dto->TournamentMetadata : nullptr;
    if (!meta) return;
    // An absent address and an empty one are treated alike. The default is set directly and not
    // announced here; TournamentRecordCell::SetData announces it afterwards.
    if (!meta->IconUrl || meta->IconUrl->empty()) {
        if (const auto* images = FindService<StaticImages>())
            image = meta->Type == TournamentType::Premium ? images->DefaultPremiumTournamentIconSprite()
                                                          : images->DefaultTournamentIconSprite();
        return;
    }
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    const Engine::Ref<KivoGUI::ViewModel> self(&cell);
    const std::string url = *meta->IconUrl;
    textures->GetSpriteAsync(url, [self, &image, dto](TextureManager::Sprite sprite) {
        // A cell gone keeps nothing; one given another record keeps its own.
        if (!self || !sprite) return;
        image = Engine::Value::BoxShared(sprite);
        self->RaisePropertyChanged("Image", image);
    });
}

// Tells rewards that PrizeLine shows without a quantity. The first test ignores case, so
// "VANITYDICE" matches through "vanityd"; the second looks at the original text, so "VanityFrames"
// matches but "vanityframes" does not.
bool IsVanityReward(const std::optional<std::string>& category) {
    if (!category) return false;
    std::string lower = *category;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("vanityd") != std::string::npos || category->find("VanityFrames") != std::string::npos;
}

// Gives the cost at one position as its quantity followed by the commodity's sprite text. A
// position past the end or a null entry gives no text; a key without a sprite leaves the quantity
// alone.
std::optional<std::string> CostText(const ClientTournamentDto& dto, std::size_t index) {
    const auto& meta = dto.TournamentMetadata;
    if (!meta || !meta->EntryCost || meta->EntryCost->size() <= index || !(*meta->EntryCost)[index]) return std::nullopt;
    const auto& cost = (*meta->EntryCost)[index];
    return cost->Quantity.ToString() + CommodityStringHelper::GetSprite(cost->Key, "", -5).value_or("");
}

}  // namespace

// ---- texts ----

std::optional<std::string> TournamentCellTexts::PrizeLine(const ClientTournamentDto& dto) {
    // Only the first tier's rewards are advertised, so a tournament whose first tier is missing or
    // has no rewards shows no line at all.
    if (!dto.Standings || dto.Standings->empty() || !dto.Standings->front() || !dto.Standings->front()->Rewards)
        return std::nullopt;
    std::string line = Localized("WinPrefix", "Win: ");
    int shown = 0;
    for (const auto& reward : *dto.Standings->front()->Rewards) {
        if (!reward) continue;
        // The limit counts the rewards shown, not the positions passed. For a list of five whose
        // second entry is null, the other four all appear, joined by three plus signs.
        if (shown == 4) break;
        if (shown > 0) line += " + ";
        // A vanity reward adds only its icon; for other rewards the quantity comes first, with its
        // thousands grouped.
        if (!IsVanityReward(reward->CategoryKey))
            line += IntExtensions::ThousandsFormattedString(TournamentRules::Truncated(reward->Quantity));
        line += CommodityIcon(reward->Key);
        ++shown;
    }
    return line;
}

std::optional<std::string> TournamentCellTexts::EndTimer(const ClientTournamentDto& dto) {
    if (!dto.TournamentMetadata || !dto.TournamentMetadata->End) return std::nullopt;
    const auto left = *dto.TournamentMetadata->End - ApproximateServerTime();
    // The exact moment of the end counts as over, so the countdown doesn't show a zero before the
    // text changes.
    if (left.Ticks() <= 0) {
        return Competition::ResourceText("PlayNow");
    }
    return StringExtensions::LeanFormat(Localized("CellEndTimerV2", "Ends in: ~"), TimeSpanExtensions::FriendlyText(left));
}

// Names the nearest threshold that the player's high score has not reached, going from the third
// tier up to the first. With scores of 500, 300 and 200 to reach, a high score of 100 needs 100
// more for an honorable mention, 250 needs 50 more for it, 350 needs 150 more for the grand prize,
// and 500 is winning.
std::optional<std::string> TournamentCellTexts::PendingStanding(const ClientTournamentDto& dto) {
    if (!dto.Standings) return std::nullopt;
    // The conditional makes a temporary, not a reference into the record; binding it to a const
    // reference keeps it alive until the method ends.
    const auto& high = dto.PlayerData ? dto.PlayerData->HighScore : std::nullopt;
    // Reads a tier's score only if the position exists and is filled, so short lists and null
    // tiers can be asked for without a check at the call.
    auto score = [&](std::size_t i) -> std::optional<int64_t> {
        if (i >= dto.Standings->size() || !(*dto.Standings)[i]) return std::nullopt;
        return (*dto.Standings)[i]->RankScore;
    };
    // Fewer than three tiers: the missing thresholds are skipped.
    if (high) {
        // The order matters: the lower threshold is tried first, so a player below both is told
        // the smaller distance. The comparison is strict, so a score equal to a threshold has
        // reached it.
        for (std::size_t i : {std::size_t(2), std::size_t(1)})
            if (const auto s = score(i); s && *high < *s)
                return Filled("EnteredTournamentStandingHonorable", "{0} More Points \n for Honorable Mention",
                              {std::to_string(*s - *high)});
        if (const auto s = score(0); s && *high < *s)
            return Filled("EnteredTournamentStandingGrandPrize", "{0} More Points \n for Grand Prize", {std::to_string(*s - *high)});
    }
    return Localized("EnteredTournamentStandingsWinning", "You're winning!");
}

// ---- one tournament's record ----

void TournamentRecordCell::Describe(Engine::ClassBuilder<TournamentRecordCell>& c) {
    // These names are plain text that the notifications must repeat exactly: LoadIcon announces
    // "Image", and a name changed only here would leave the view with the old picture after a
    // download.
    c.Namespace("Zidavo.Client")
        .Property("Image", &TournamentRecordCell::Image)
        .Method("EnterTournament", &TournamentRecordCell::EnterTournament);
}

void TournamentRecordCell::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _tournament = CellRecord<ClientTournamentDto>(data);
    // The icon is prepared before the general announcement, so a default or cleared picture goes
    // out with the other properties. A downloaded one is announced by itself when it arrives.
    LoadIcon(*this, _tournament, _image);
    RaiseAllPropertiesChanged();
}

void TournamentRecordCell::OnActivated() {
    ViewModel::OnActivated();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, TimerRoutine());
}

// Ends at once, for a cell with nothing to count down. The open and the pending tournament cell
// define looping routines of their own.
Engine::Routine TournamentRecordCell::TimerRoutine() { co_return; }

std::optional<std::string> TournamentRecordCell::Name() const {
    return _tournament && _tournament->TournamentMetadata ? _tournament->TournamentMetadata->Name : std::nullopt;
}

// Passes only the id, so the entry itself runs on the manager's side and not on this cell's copy
// of the record.
void TournamentRecordCell::EnterTournament() {
    if (auto* manager = CellTournaments(); manager && _tournament)
        manager->EnterTournament(TournamentRules::Id(*_tournament), StartContext::TournamentEventLobby);
}

// ---- an enterable tournament ----

void TournamentCellViewModel::Describe(Engine::ClassBuilder<TournamentCellViewModel>& c) {
    using V = TournamentCellViewModel;
    // ButtonText is offered under two names, so views bound to either one read the same text. The
    // optional texts go through TextValue, which turns them into engine values; "EndTimer" is also
    // the name the timer routine announces.
    c.Namespace("Zidavo.Client")
        .Property("Name", [](const V& vm) { return TextValue(vm.Name()); })
        .Property("PrizeLine", [](const V& vm) { return TextValue(vm.PrizeLine()); })
        .Property("EndTimer", [](const V& vm) { return TextValue(vm.EndTimer()); })
        .Property("ButtonText", &V::ButtonText)
        .Property("FastPlayButtonEnterText", &V::ButtonText)
        .Property("HasFreeEntry", &V::HasFreeEntry)
        .Property("EntryCost", [](const V& vm) { return TextValue(vm.EntryCost()); })
        .Property("EntryCostOne", [](const V& vm) { return TextValue(vm.EntryCostOne()); })
        .Property("EntryCostTwo", [](const V& vm) { return TextValue(vm.EntryCostTwo()); })
        .Method("ClickOnTournamentCell", &V::ClickOnTournamentCell);
}

// Has no end of its own, not even once the tournament is over, because the text is worked out anew
// in each round and may pass from the countdown to the text for an ended one. The first
// announcement comes before the first wait, so the cell doesn't start a second late.
Engine::Routine TournamentCellViewModel::TimerRoutine() {
    while (true) {
        RaisePropertyChanged("EndTimer", TextValue(EndTimer()));
        co_await Engine::WaitSeconds(1.0);
    }
}

std::optional<std::string> TournamentCellViewModel::PrizeLine() const {
    return _tournament ? TournamentCellTexts::PrizeLine(*_tournament) : std::nullopt;
}
std::optional<std::string> TournamentCellViewModel::EndTimer() const {
    return _tournament ? TournamentCellTexts::EndTimer(*_tournament) : std::nullopt;
}
std::string TournamentCellViewModel::ButtonText() const { return Localized("FastPlayButtonText", "Enter"); }
bool TournamentCellViewModel::HasFreeEntry() const { return _tournament && TournamentRules::HasFreeEntry(*_tournament); }

// Free entry wins over any listed cost. Otherwise the first cost leads and a second is added after
// a space, so 100 of one commodity and 5 of another read as two amounts side by side. Without a
// first cost nothing is shown, even if a second exists.
std::optional<std::string> TournamentCellViewModel::EntryCost() const {
    if (HasFreeEntry()) return Localized("FastPlayFreeText", "FREE");
    auto one = EntryCostOne();
    if (!one) return std::nullopt;
    if (auto two = EntryCostTwo()) return *one + " " + *two;
    return one;
}
std::optional<std::string> TournamentCellViewModel::EntryCostOne() const {
    return _tournament ? CostText(*_tournament, 0) : std::nullopt;
}
std::optional<std::string> TournamentCellViewModel::EntryCostTwo() const {
    return _tournament ? CostText(*_tournament, 1) : std::nullopt;
}

// A tap opens the details with the whole record and does not enter the tournament; EnterTournament
// is the separate way in.
void TournamentCellViewModel::ClickOnTournamentCell() {
    if (auto* manager = CellTournaments(); manager && _tournament) manager->EnterTournamentDetails(_tournament);
}


// ---- a pending tournament ----

void EnteredTournamentCellViewModel::Describe(Engine::ClassBuilder<EnteredTournamentCellViewModel>& c) {
    using V = EnteredTournamentCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Title", [](const V& vm) { return TextValue(vm.Title()); })
        .Property("TimeRemaining", [](const V& vm) { return TextValue(vm.TimeRemaining()); })
        .Property("Standing", [](const V& vm) { return TextValue(vm.Standing()); });
}

// Looks at the clock each frame but does the costly formatting only when the whole second changes,
// so the display follows the server clock without a drift from one-second waits.
Engine::Routine EnteredTournamentCellViewModel::TimerRoutine() {
    std::optional<std::string> shown;
    std::optional<int64_t> shownSecond;
    bool first = true;
    while (true) {
        // Checked every frame. The text shows whole seconds at most, so it is
        // built again only when the second left changed, and raised only when
        // it reads otherwise.
        const std::optional<int64_t> second = SecondsLeft();
        if (first || second != shownSecond) {
            first = false;
            shownSecond = second;
            auto now = TimeRemaining();
            // A changed second need not change the text, for instance when the friendly form
            // leaves seconds out; comparing the texts spares the view a needless update.
            if (now != shown) {
                shown = now;
                RaisePropertyChanged("TimeRemaining", TextValue(now));
            }
        }
        co_await Engine::WaitFrame();
    }
}

std::optional<int64_t> EnteredTournamentCellViewModel::SecondsLeft() const {
    if (!_tournament || !_tournament->TournamentMetadata || !_tournament->TournamentMetadata->End) return std::nullopt;
    constexpr int64_t perSecond = Duvevoze::Common::TimeSpan::TicksPerSecond;
    // Plain integer division cuts toward zero and would give 0 both half a second before and half
    // a second after the end. Here 1.5 seconds left gives 1, half a second past the end gives -1,
    // exactly one second past gives -1 and 1.5 seconds past gives -2.
    const int64_t ticks = (*_tournament->TournamentMetadata->End - ApproximateServerTime()).Ticks();
    // Rounded down, past the end too, so that each second has a number of its own.
    return ticks >= 0 ? ticks / perSecond : -((-ticks + perSecond - 1) / perSecond);
}

// Formats the remaining time itself, without the rounded number from SecondsLeft, which serves
// only to decide when this is worth calling.
std::optional<std::string> EnteredTournamentCellViewModel::TimeRemaining() const {
    if (!_tournament || !_tournament->TournamentMetadata || !_tournament->TournamentMetadata->End) return std::nullopt;
    return Filled("ResultsEndTimer", "Results in: {0}",
                  {TimeSpanExtensions::FriendlyText(*_tournament->TournamentMetadata->End - ApproximateServerTime())});
}
std::optional<std::string> EnteredTournamentCellViewModel::Standing() const {
    return _tournament ? TournamentCellTexts::PendingStanding(*_tournament) : std::nullopt;
}

// ---- fast-play entries ----

namespace {
// A missing number becomes an empty text and not "0", so an unranked entry can't be mistaken for
// one with a rank of zero.
std::string CellOptional(const std::optional<int32_t>& n) { return n ? std::to_string(*n) : std::string(); }
}  // namespace

void EnteredFastPlayCellViewModel::Describe(Engine::ClassBuilder<EnteredFastPlayCellViewModel>& c) {
    using V = EnteredFastPlayCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Title", [](const V& vm) { return TextValue(vm.Title()); })
        .Property("Standing", &V::Standing)
        .Property("PlayersEntered", &V::PlayersEntered)
        .Method("EnterFastPlayStandings", &V::EnterFastPlayStandings);
}
void EnteredFastPlayCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // The getters read _entry, so it must be replaced before the properties are announced, or the
    // view would fetch the previous entry's texts.
    _entry = CellRecord<Duvevoze::Common::SitAndGoPlayerModel>(data);
    RaiseAllPropertiesChanged();
}
std::optional<std::string> EnteredFastPlayCellViewModel::Title() const {
    return _entry && _entry->SitAndGoTier ? _entry->SitAndGoTier->TierName : std::nullopt;
}
std::string EnteredFastPlayCellViewModel::Standing() const {
    return Filled("EnteredFastPlayStanding", "Standing: {0}", {_entry ? CellOptional(_entry->Rank) : std::string()});
}
// Sets the entries so far against the tier's limit: 3 entries in a tier for 5 read "Players
// Completed: 3/5". A missing tier leaves the part after the slash empty, and a missing count the
// part before it.
std::string EnteredFastPlayCellViewModel::PlayersEntered() const {
    const std::string players = _entry && _entry->SitAndGoTier ? std::to_string(_entry->SitAndGoTier->MaxPlayers) : std::string();
    return Filled("EnteredFastPlayPlayers", "Players Completed: {0}/{1}", {_entry ? CellOptional(_entry->NumEntries) : std::string(), players});
}
// Hands over the whole entry, as the history cell does, so both lists lead to the same standings
// call.
void EnteredFastPlayCellViewModel::EnterFastPlayStandings() {
    if (auto* fastPlay = FindService<FastPlayManager>(); fastPlay && _entry) fastPlay->EnterFastPlayStandings(_entry);
}

void TournamentHistoryCellViewModel::Describe(Engine::ClassBuilder<TournamentHistoryCellViewModel>& c) {
    using V = TournamentHistoryCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Title", [](const V& vm) { return TextValue(vm.Title()); })
        .Property("Standing", &V::Standing)
        .Property("Date", &V::Date)
        .Method("OnClickHistoryCell", &V::OnClickHistoryCell);
}
void TournamentHistoryCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _entry = CellRecord<Duvevoze::Common::SitAndGoPlayerModel>(data);
    RaiseAllPropertiesChanged();
}
std::optional<std::string> TournamentHistoryCellViewModel::Title() const {
    return _entry && _entry->SitAndGoTier ? _entry->SitAndGoTier->TierName : std::nullopt;
}
// The second number is the count of entries, not the tier's limit that PlayersEntered shows: rank
// 2 among 4 entries reads "Standing: 2/4", whatever the tier would have allowed.
std::string TournamentHistoryCellViewModel::Standing() const {
    return Filled("TournamentHistoryStanding", "Standing: {0}/{1}",
                  {_entry ? CellOptional(_entry->Rank) : std::string(), _entry ? CellOptional(_entry->NumEntries) : std::string()});
}
// The date is given in ISO form as stored in the entry, without localized formatting.
std::string TournamentHistoryCellViewModel::Date() const { return _entry ? _entry->EntryDate.ToIsoString() : std::string(); }
void TournamentHistoryCellViewModel::OnClickHistoryCell() {
    if (auto* fastPlay = FindService<FastPlayManager>(); fastPlay && _entry) fastPlay->EnterFastPlayStandings(_entry);
}

// ---- unclaimed rewards ----

void RewardCellViewModel::Describe(Engine::ClassBuilder<RewardCellViewModel>& c) {
    using V = RewardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Image", &V::Image)
        .Property("Title", [](const V& vm) { return TextValue(vm.Title()); })
        .Property("ClaimingReward", &V::ClaimingReward)
        .Property("PrizeLine", [](const V& vm) { return TextValue(vm.PrizeLine()); })
        .Method("OnClickReward", &V::OnClickReward);
}

void RewardCellViewModel::SetData(const Engine::Value& data) {
    using Duvevoze::Common::RewardInboxItemType;
    _entry = CellRecord<Duvevoze::Common::RewardInboxEntryModel>(data);
    _claimingReward = false;  // a record of its own: not claimed from this cell yet
    // Emptied before the choice below, so a null entry or a missing image service doesn't leave
    // the former reward's picture in a cell that is used again.
    _image = Engine::Value();
    if (const auto* images = FindService<StaticImages>(); images && _entry) {
        switch (_entry->ItemType) {
            case RewardInboxItemType::RegularTournament: _image = images->DefaultTournamentIconSprite(); break;
            case RewardInboxItemType::PremiumTournament: _image = images->DefaultPremiumTournamentIconSprite(); break;
            case RewardInboxItemType::CustomerService: _image = images->DefaultCustomerServiceIconSprite(); break;
            case RewardInboxItemType::SitAndGo: _image = images->DefaultFastPlayIconSprite(); break;
            // Item types without a case of their own get the special event icon, so a type added
            // to the enum still shows a picture.
            default: _image = images->SpecialEventIconSprite(); break;
        }
    }
    RaisePropertyChanged("Image", _image);
    RaiseAllPropertiesChanged();
}

std::optional<std::string> RewardCellViewModel::Title() const { return _entry ? _entry->Title : std::nullopt; }

// Lists all rewards, without the limit of four that the tournament's prize line has. The plus sign
// depends on text already being there, so a null entry at the front leaves no stray separator:
// null, 10 and 5 give two amounts with one plus between them.
std::optional<std::string> RewardCellViewModel::PrizeLine() const {
    if (!_entry || !_entry->Rewards) return std::nullopt;
    std::string prizes;
    for (const auto& reward : *_entry->Rewards) {
        if (!reward) continue;
        if (!prizes.empty()) prizes += " + ";
        prizes += std::to_string(reward->Quantity()) + CommodityIcon(reward->CommodityKey());
    }
    return Filled("SeasonRewardCellPrizeLine", "You Won: {0}", {prizes});
}

// Changes the flag and announces it together, so the view's busy state can't fall behind the flag
// that blocks further taps.
void RewardCellViewModel::SetClaiming(bool claiming) {
    _claimingReward = claiming;
    RaisePropertyChanged("ClaimingReward", _claimingReward);
}

void RewardCellViewModel::OnClickReward() {
    // The flag works as a lock: while a claim is under way, further taps end here, so this cell
    // sends one claim at a time. An entry without a RewardId has nothing to claim by and is
    // ignored too.
    if (_claimingReward || !_entry || !_entry->RewardId) return;
    auto* claims = FindService<IRewardClaims>();
    if (!claims) return;
    // Set before the claim is sent. If the callback ran within the call, setting it afterwards
    // would overwrite the released state and leave the cell locked.
    SetClaiming(true);
    const Engine::Ref<RewardCellViewModel> self(this);
    // Keeps the record this claim belongs to, so the callback can compare pointers. Another record
    // counts as different even if its content is the same, and holding the pointer keeps its
    // address from being used again meanwhile.
    const auto entry = _entry;
    claims->ClaimReward(*_entry->RewardId, [self, entry](bool claimed) {
        // A cell gone, or given another record meanwhile, is left as it is.
        if (!self || self->_entry != entry) return;
        // Claimed: the cell leaves. Refused or unsent: it stays and may be
        // tapped again, where it would otherwise claim for ever. [dc:reward-cell-failed-claim]
        if (claimed) self->TransitionOut(false);
        else self->SetClaiming(false);
    });
}

// ---- prize tiers ----

void TournamentDetailCellViewModel::Describe(Engine::ClassBuilder<TournamentDetailCellViewModel>& c) {
    using V = TournamentDetailCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("RankThreshold", &V::RankThreshold)
        .Property("RankScore", &V::RankScore)
        .Property("CommodityString", &V::CommodityString)
        .Property("PlaceTitle", &V::PlaceTitle)
        .Property("PlaceTrophy", &V::PlaceTrophy);
}

void TournamentDetailCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _standing = CellRecord<Duvevoze::Common::TournamentRankStanding>(data);
    // The colour must be chosen before the announcement below, since CommodityString reads it.
    // Channels given from 0 to 255 are divided down to the range from 0 to 1, so 239 becomes about
    // 0.94. Other themes leave xpColor as it was.
    switch (ThemesDatabase::CurrentTheme()) {
    case ThemesDatabase::Themes::Vuzezuv: xpColor = {239 / 255.0f, 33 / 255.0f, 41 / 255.0f, 1}; break;
    case ThemesDatabase::Themes::Varo: xpColor = {20 / 255.0f, 152 / 255.0f, 65 / 255.0f, 1}; break;
    default: break;
    }
    RaiseAllPropertiesChanged();
}

// Joins the tier's rewards with plus signs, skipping null ones; a tier without rewards gives an
// empty text. Unlike the tournament's prize line it sets no limit and shows a quantity for vanity
// rewards too.
std::string TournamentDetailCellViewModel::CommodityString() const {
    std::string text;
    if (!_standing || !_standing->Rewards) return text;
    for (const auto& reward : *_standing->Rewards) {
        if (!reward) continue;
        if (!text.empty()) text += " + ";
        std::string pair = IntExtensions::ThousandsFormattedString(TournamentRules::Truncated(reward->Quantity)) + CommodityIcon(reward->Key);
        const std::string category = reward->CategoryKey.value_or("");
        // The match is on part of the category and heeds case, so "DailyXP" is coloured and
        // "dailyxp" is not. Number and icon are wrapped together as one coloured piece, leaving
        // the plus sign in the normal colour.
        if (category.find("Achievements") != std::string::npos || category.find("XP") != std::string::npos ||
            category.find("Stars") != std::string::npos)
            pair = CommodityStringHelper::ColorString(pair, xpColor);
        text += pair;
    }
    return text;
}

// Finds the tier's position, counted from 0, in the tournament the manager currently has open, by
// comparing rank thresholds. With thresholds of 1, 10 and 50, a cell for 10 gets position 1. If
// two tiers share a threshold the first one counts; without an open tournament or a match there is
// no position.
std::optional<std::size_t> TournamentDetailCellViewModel::Place() const {
    auto* manager = CellTournaments();
    const auto& current = manager ? manager->CurrentTournament() : nullptr;
    if (!_standing || !current || !current->Standings) return std::nullopt;
    for (std::size_t i = 0; i < current->Standings->size(); ++i)
        if ((*current->Standings)[i] && (*current->Standings)[i]->RankThreshold == _standing->RankThreshold) return i;
    return std::nullopt;
}

// Only the first position gets the fixed title; later ones are named by their threshold. A
// threshold of 10 reads "Top 10", or "Top 10%" when the tier ranks by percentage. _standing needs
// no test after the first check, because Place gives a position only when it is set.
std::string TournamentDetailCellViewModel::PlaceTitle() const {
    const auto place = Place();
    if (!place) return "Place not found";
    if (*place == 0) return Localized("TournamentRankFirstPlace", "1st Place");
    std::string text = StringExtensions::LeanFormat(Localized("TopPlacement", "Top ~"), _standing->RankThreshold);
    if (_standing->RankMethod == Duvevoze::Common::LeaderboardRankMethod::Percentage) text += "%";
    return text;
}

// Position 0 gets gold and position 1 silver. An empty optional equals neither, so a tier that
// can't be placed gets bronze like the lower ones.
Engine::Value TournamentDetailCellViewModel::PlaceTrophy() const {
    const auto* images = FindService<StaticImages>();
    if (!images) return {};
    const auto place = Place();
    if (place == std::optional<std::size_t>(0)) return images->DefaultTournamentDeatilGoldSprite();
    if (place == std::optional<std::size_t>(1)) return images->DefaultTournamentDeatilSilverSprite();
    return images->DefaultTournamentDeatilBronzeSprite();
}

void ActiveTournamentCellViewModel::Describe(Engine::ClassBuilder<ActiveTournamentCellViewModel>& c) {
    using V = ActiveTournamentCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("RankImage", [](const V& vm) { return vm._rankImage; })
        .Property("RankText", &V::RankText)
        .Property("ScoreToBeatText", &V::ScoreToBeatText)
        .Property("PrizeText", &V::PrizeText);
}

void ActiveTournamentCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _standing = CellRecord<Duvevoze::Common::TournamentRankStanding>(data);
    _rankImage = Engine::Value();
    if (const auto* images = FindService<StaticImages>(); images && _standing) {
        // Here the trophy follows the threshold itself and not the position in the list, so no
        // open tournament is needed. A tier for the top 10 gets no picture, even if it is the
        // second in the list.
        if (_standing->RankThreshold == 1) _rankImage = images->DefaultGoldTrophySprite();
        else if (_standing->RankThreshold == 2) _rankImage = images->DefaultSilverTrophySprite();
        else if (_standing->RankThreshold == 3) _rankImage = images->DefaultBronzeTrophySprite();
    }
    RaiseAllPropertiesChanged();
}

// A threshold of 1 is worded as first place, any other as "Top" with its number, so 3 reads "Top
// 3". Without a standing the number is left empty.
std::string ActiveTournamentCellViewModel::RankText() const {
    if (_standing && _standing->RankThreshold == 1) return Localized("FirstPlace", "1st Place");
    return Filled("RankThreshold", "Top {0}", {_standing ? std::to_string(_standing->RankThreshold) : std::string()});
}

std::string ActiveTournamentCellViewModel::ScoreToBeatText() const {
    return Filled("ScoreToBeat", "Score to Beat: {0}", {_standing ? std::to_string(_standing->RankScore) : std::string()});
}

// Enters the cell types under the shared group name "Competition". The registry learns of them
// only when this function is called, so that has to happen before a cell is looked up there.
void RegisterTournamentCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TournamentCellViewModel>("Competition");
    types.Register<EnteredTournamentCellViewModel>("Competition");
    types.Register<EnteredFastPlayCellViewModel>("Competition");
    types.Register<TournamentHistoryCellViewModel>("Competition");
    types.Register<RewardCellViewModel>("Competition");
    types.Register<TournamentDetailCellViewModel>("Competition");
    types.Register<ActiveTournamentCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
