/*
 * Turns fast-play tiers, prize steps and room entries into the texts, pictures and actions the
 * competition UI binds to. List cells receive their record through SetData, while the details and
 * standings screens read the manager's current tier or current entry each time they are activated,
 * so the manager must hold it before such a screen is shown. Entering from a cell or screen goes
 * through one helper that hands the manager the price and commodity of the next entry. Getters
 * work from the held record on demand, so after a change the view models only raise property
 * changes. Paid entries pass through a confirmed flag that is set before entering and cleared
 * afterwards.
 */
#include "competition/fastplay/FastPlayScreens.h"

#include <algorithm>
#include <cstdio>

#include "competition/CompetitionSupport.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "progress/stats/StatsExtensions.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/IntExtensions.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::SitAndGoRankReward;
using Duvevoze::Common::SitAndGoReward;
using Duvevoze::Common::SitAndGoStatus;
using Duvevoze::Common::SitAndGoTierMetadataModel;
using Duvevoze::Common::StartContext;

namespace {

// Looked up on each use and possibly null, so callers check the result before using it.
FastPlayManager* FastPlayService() { return FindService<FastPlayManager>(); }
StaticImages* FastPlayImages() { return FindService<StaticImages>(); }

// Unboxes a cell's data. A value that does not hold exactly a shared_ptr<T> comes back as null,
// which the cells treat as having no record, so a wrong type blanks the cell instead of failing.
template <class T>
std::shared_ptr<T> Record(const Engine::Value& data) {
    return data.TryAs<std::shared_ptr<T>>().value_or(nullptr);
}

// Missing sprites become an empty string, so the result can be appended to a quantity without a
// check.
std::string Sprite(const std::optional<std::string>& key, std::optional<int> size = std::nullopt) {
    return CommodityStringHelper::GetSprite(key, "", size).value_or("");
}

// Files the screen under its name in the views, if that service exists, and sets the flag either
// way. Callers must register with the service factory first, because they test the same flag to
// avoid registering twice and this call sets it.
void Register(KivoGUI::ViewModel& screen, const char* name, bool& registered) {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(name, &screen);
    registered = true;
}

// Vanity dice and frames show their picture alone.
bool PictureOnly(const SitAndGoReward& reward) {
    std::string category = reward.CommodityCategoryKey.value_or("");
    // The unsigned char parameter matters: tolower has undefined behaviour for negative values,
    // which a plain char can hold. Only the category is matched without regard to case; the
    // commodity key below is matched exactly as written.
    std::transform(category.begin(), category.end(), category.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return category.find("vanityd") != std::string::npos ||
           reward.CommodityKey.value_or("").find("VanityFrames") != std::string::npos;
}

// Null covers a missing description, a missing list, an index past the end and a null step, so
// callers need one check only. With two steps, index 1 gives the second and index 2 gives null.
const SitAndGoRankReward* Step(const SitAndGoTierMetadataModel* description, std::size_t index) {
    if (!description || !description->RankRewards || description->RankRewards->size() <= index) return nullptr;
    return (*description->RankRewards)[index].get();
}

// Falls back to the plain text when the world, the active colours, the database or the key is
// missing, so a missing theme costs the colour and never the text.
std::string Coloured(const std::string& text, const char* colourKey) {
    Engine::World* world = Engine::World::Current();
    const auto active = world ? ActiveColorDatabase::Instance(*world) : nullptr;
    const auto entry = active && active->ColorDatabase ? active->ColorDatabase->GetEntry(colourKey) : std::nullopt;
    return entry ? CommodityStringHelper::ColorString(text, entry->colorValue) : text;
}

// The common way into a tier for the cells and screens here. It passes the next entry's price,
// which can differ from the tier's base price, and a missing commodity key goes as an empty
// string. Without a manager, tier or metadata nothing happens and the caller is not told.
void Enter(const SitAndGoTierPtr& tier, StartContext context) {
    auto* manager = FastPlayService();
    if (!manager || !tier || !tier->TierMetadata) return;
    manager->CreateFastPlayGame(tier->TierMetadata->TierId, tier->NextEntryCommodityQuantity,
                                tier->NextEntryCommodityKey.value_or(""), context);
}

}  // namespace

// ---- texts ----

std::optional<std::string> FastPlayTexts::StepPrizes(const SitAndGoTierMetadataModel* description, std::size_t step) {
    // No step or an empty reward list yields no value rather than an empty text, which lets
    // PrizeLine leave out its prefix as well.
    const SitAndGoRankReward* prizes = Step(description, step);
    if (!prizes || !prizes->Rewards || prizes->Rewards->empty()) return std::nullopt;
    // At most four rewards fit on the line: with six rewards n is 4, and the separator follows the
    // first three.
    const std::size_t n = std::min<std::size_t>(prizes->Rewards->size(), 4);
    std::string line;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& reward = (*prizes->Rewards)[i];
        if (!reward) continue;
        // For a reward of 500 coins followed by a vanity frame, the line is the formatted 500 with
        // the coin sprite, the separator, then the frame's sprite without a number.
        if (!PictureOnly(*reward)) line += IntExtensions::ThousandsFormattedString(reward->Quantity);
        line += Sprite(reward->CommodityKey);
        if (i + 1 < n) line += " + ";
    }
    return line;
}

std::optional<std::string> FastPlayTexts::PrizeLine(const SitAndGoTierMetadataModel* description) {
    const auto prizes = StepPrizes(description, 0);
    if (!prizes) return std::nullopt;
    return Localized("WinPrefix", "Win: ") + *prizes;
}

// Unlike StepPrizes, this lists the whole step without a cap, shows the quantity for vanity items
// too, and returns an empty string when there are no rewards.
std::string FastPlayTexts::StepCommodities(const SitAndGoRankReward& step) {
    std::string text;
    if (!step.Rewards) return text;
    for (std::size_t i = 0; i < step.Rewards->size(); ++i) {
        const auto& reward = (*step.Rewards)[i];
        if (!reward) continue;
        std::string piece = IntExtensions::ThousandsFormattedString(reward->Quantity) + Sprite(reward->CommodityKey);
        const std::string category = reward->CategoryKey.value_or("");
        // The colour test reads CategoryKey, not the CommodityCategoryKey that PictureOnly uses,
        // and it is case-sensitive. The sprite is already part of the piece, so the colour wraps
        // number and sprite together.
        if (reward->CategoryKey && (category.find("Achievements") != std::string::npos || category.find("XP") != std::string::npos ||
                                    category.find("Stars") != std::string::npos))
            piece = Coloured(piece, "BVThemeColorXpQuantity");
        // The separator goes in front of a piece once there is text, so a skipped null reward
        // leaves no stray separator behind.
        if (!text.empty()) text += " + ";
        text += piece;
    }
    return text;
}

// ---- the tier cell ----

void FastPlayCellViewModel::Describe(Engine::ClassBuilder<FastPlayCellViewModel>& c) {
    using V = FastPlayCellViewModel;
    // The name "FastPlayIcon" is also used as a string in SetData when the downloaded icon
    // arrives, so renaming the property means changing both places.
    c.Namespace("Zidavo.Client")
        .Property("FastPlayIcon", &V::FastPlayIcon)
        .Property("Name", [](const V& vm) { return TextValue(vm.Name()); })
        .Property("PrizeLine", [](const V& vm) { return TextValue(vm.PrizeLine()); })
        .Property("FastPlayButtonEnterText", &V::FastPlayButtonEnterText)
        .Property("PlayerCount", [](const V& vm) { return TextValue(vm.PlayerCount()); })
        .Property("EntryCost", [](const V& vm) { return TextValue(vm.EntryCost()); })
        .Property("HasFreeEntry", &V::HasFreeEntry)
        .Method("ClickOnFastPlayCell", &V::ClickOnFastPlayCell)
        .Method("EnterTournament", &V::EnterTournament);
}

// Called again whenever the cell is reused for another tier. The order matters: the binding number
// moves on and the old icon is cleared before a new icon is requested, and the closing raise makes
// the view read all texts again.
void FastPlayCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _fastPlay = Record<Duvevoze::Common::SitAndGoTierModel>(data);
    // A reused cell drops the icon of its previous tier, and an icon still on its way for it.
    ++_binding;
    _fastPlayIcon = {};
    const auto* meta = _fastPlay ? _fastPlay->TierMetadata.get() : nullptr;
    if (meta && meta->TierIconUrl && !meta->TierIconUrl->empty())
        if (auto* textures = FindService<TextureManager>()) {
            const Engine::Ref<FastPlayCellViewModel> self(this);
            // The number is copied into the callback to tell requests apart. If the cell was bound
            // as 4 and is reused as 5 before the first icon arrives, that callback compares 4 with
            // 5 and drops its sprite. Without the check a slow download could put one tier's icon
            // on another.
            const uint64_t binding = _binding;
            textures->GetSpriteAsync(*meta->TierIconUrl, [self, binding](TextureManager::Sprite sprite) {
                if (!self || self->_binding != binding || !sprite) return;
                self->_fastPlayIcon = Engine::Value::BoxShared(std::move(sprite));
                // The raise at the end of SetData may already have shown the default icon by now,
                // so a late sprite has to announce itself.
                self->RaisePropertyChanged("FastPlayIcon", self->_fastPlayIcon);
            });
        }
    RaiseAllPropertiesChanged();
}

Engine::Value FastPlayCellViewModel::FastPlayIcon() const {
    // The default picture stands in while the download runs, after it fails, and for tiers without
    // an icon address.
    if (!_fastPlayIcon.IsNull()) return _fastPlayIcon;
    auto* images = FastPlayImages();
    return images ? images->DefaultFastPlayIconSprite() : Engine::Value{};
}

std::optional<std::string> FastPlayCellViewModel::Name() const {
    if (!_fastPlay) return std::nullopt;
    const auto* meta = _fastPlay->TierMetadata.get();
    // A tier without metadata still gets the localized name, filled with an empty tier name; only
    // a cell without a tier has no name.
    return Filled(FastPlayManager::FastPlayTournamentLocalizedKey, "{0}", {meta ? meta->TierName.value_or("") : std::string()});
}

std::optional<std::string> FastPlayCellViewModel::PrizeLine() const {
    return _fastPlay ? FastPlayTexts::PrizeLine(_fastPlay->TierMetadata.get()) : std::nullopt;
}

std::string FastPlayCellViewModel::FastPlayButtonEnterText() const { return Localized("FastPlayButtonText", "Enter"); }

std::optional<std::string> FastPlayCellViewModel::PlayerCount() const {
    if (!_fastPlay || !_fastPlay->TierMetadata) return std::nullopt;
    return Filled("FastPlayPlayerCount", "{0} Players Maximum", {std::to_string(_fastPlay->TierMetadata->MaxPlayers)});
}

std::optional<std::string> FastPlayCellViewModel::EntryCost() const {
    if (!_fastPlay || !_fastPlay->TierMetadata) return std::nullopt;
    // Anything below 1 counts as free, so 0 and negative quantities read the same. HasFreeEntry
    // and the entering code use the same limit, and they should change together.
    if (_fastPlay->NextEntryCommodityQuantity < 1) return Localized("FastPlayFreeText", "FREE");
    return std::to_string(_fastPlay->NextEntryCommodityQuantity) + Sprite(_fastPlay->NextEntryCommodityKey, -5);
}

// A cell without a tier also counts as free, although EntryCost then has no text.
bool FastPlayCellViewModel::HasFreeEntry() const { return !_fastPlay || _fastPlay->NextEntryCommodityQuantity < 1; }

// The trigger is raised even when no tier is held, while the details open only with both a manager
// and a tier.
void FastPlayCellViewModel::ClickOnFastPlayCell() {
    RaiseTrigger("FastPlayDetails");
    if (auto* manager = FastPlayService(); manager && _fastPlay) manager->EnterFastPlayDetails(_fastPlay);
}

void FastPlayCellViewModel::EnterTournament() { Enter(_fastPlay, StartContext::SitAndGoEventLobby); }

// ---- the details screen ----

void FastPlayDetailsViewModel::Describe(Engine::ClassBuilder<FastPlayDetailsViewModel>& c) {
    using V = FastPlayDetailsViewModel;
    c.Namespace("Zidavo.Client")
        .Property("MaxPlayers", [](const V& vm) { return TextValue(vm.MaxPlayers()); })
        .Property("NumEntries", [](const V& vm) { return TextValue(vm.NumEntries()); })
        .Property("TournamentName", &V::TournamentName)
        .Property("EnterTournamentText", [](const V& vm) { return TextValue(vm.EnterTournamentText()); })
        .Property("RewardCells", &V::RewardCells)
        .Method("IssueChallenge", &V::IssueChallenge)
        .Method("ConfirmFastPlay", &V::ConfirmFastPlay)
        .Method("EnterTournament", &V::EnterTournament)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

// The flag makes a second call harmless for the service factory: only the first registers the
// screen there, while the name in the views is simply set again.
void FastPlayDetailsViewModel::OnLoaded() {
    if (!_registered) CommonServiceFactory::Register<FastPlayDetailsViewModel>(*this);
    Register(*this, FastPlayManager::FastPlayDetailsView, _registered);
}

// The flag keeps a screen that never loaded from unregistering something it did not register.
// Unregistering comes before the base teardown, while the object is still whole.
void FastPlayDetailsViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<FastPlayDetailsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void FastPlayDetailsViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    auto* manager = FastPlayService();
    if (!manager) return;
    const Engine::Ref<FastPlayDetailsViewModel> self(this);
    // The subscription is made once, on the first frame, and is skipped if the manager is not
    // there yet. A change that comes while the screen is inactive is ignored, since OnActivated
    // reads everything again anyway.
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || name != "FastPlayTiers" || !self->IsActiveAndEnabled() || !self->_fastPlayModel) return;
        // The held tier stays; its texts are read again a moment later.
        Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*self, self->_refresh, [](Engine::Ref<FastPlayDetailsViewModel> screen) -> Engine::Routine {
            // The screen comes in as a parameter, not a capture: parameters are copied into the
            // coroutine's frame, while the captures would die with the temporary lambda at the
            // first suspension. It is tested again after the wait because the screen may be gone
            // by then.
            co_await Engine::WaitSeconds(0.1);
            if (screen) screen->RaiseAllPropertiesChanged();
        }(self));
    });
}

void FastPlayDetailsViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The tier is taken over only here, so changing the manager's current tier while the screen is
    // active does not switch what it shows or enters. Without a manager the previous tier is kept.
    if (auto* manager = FastPlayService()) _fastPlayModel = manager->CurrentFastPlay();
    RaiseAllPropertiesChanged();
}

const SitAndGoTierMetadataModel* FastPlayDetailsViewModel::Description() const {
    // A result that is not null also proves _fastPlayModel is set; EnterTournamentText relies on
    // this and reads the model without a further check.
    return _fastPlayModel ? _fastPlayModel->TierMetadata.get() : nullptr;
}

std::optional<std::string> FastPlayDetailsViewModel::MaxPlayers() const {
    if (!Description()) return std::nullopt;
    return Filled("MaxPlayers", "{0} Players", {std::to_string(Description()->MaxPlayers)});
}

std::optional<std::string> FastPlayDetailsViewModel::NumEntries() const {
    if (!Description()) return std::nullopt;
    return std::to_string(Description()->MaxPlayers);
}

std::string FastPlayDetailsViewModel::TournamentName() const {
    // A tier without a name falls back to the same text as no tier at all.
    if (Description() && Description()->TierName)
        return Filled(FastPlayManager::FastPlayTournamentLocalizedKey, "{0}", {*Description()->TierName});
    return Localized("NoCurrentTournament", "No Current Tournament");
}

std::optional<std::string> FastPlayDetailsViewModel::EnterTournamentText() const {
    const auto* meta = Description();
    if (!meta) return std::nullopt;
    // A free next entry reads free even when the tier names a commodity for it. [dc:fastplay-details-free-text]
    if (!meta->RankRewards || meta->RankRewards->empty() || !_fastPlayModel->NextEntryCommodityKey ||
        _fastPlayModel->NextEntryCommodityQuantity < 1)
        return Localized("EnterFreeText", "Enter FREE!");
    // For a next entry of 250, {0} becomes 250 and {1} the commodity's sprite. The number is
    // written without thousands formatting.
    return Filled("EnterCostText", "Enter {0}{1}",
                  {std::to_string(_fastPlayModel->NextEntryCommodityQuantity), Sprite(_fastPlayModel->NextEntryCommodityKey)});
}

// Each step is boxed as the shared pointer that FastPlayDetailCellsViewModel::SetData unboxes, so
// the two types must stay the same. Null steps are dropped, which means a cell's position can
// differ from the step's index in the tier.
std::vector<Engine::Value> FastPlayDetailsViewModel::RewardCells() const {
    std::vector<Engine::Value> cells;
    const auto* meta = Description();
    if (!meta || !meta->RankRewards) return cells;
    for (const auto& step : *meta->RankRewards)
        if (step) cells.push_back(Engine::Value::BoxShared(step));
    return cells;
}

// A free or already confirmed entry goes straight in. Otherwise ConfirmFastPlay sets the flag and
// calls back here, and the second pass enters.
void FastPlayDetailsViewModel::IssueChallenge() {
    if (!_fastPlayModel) return;
    if (_fastPlayConfirmed || _fastPlayModel->NextEntryCommodityQuantity < 1) return EnterTournament();
    ConfirmFastPlay();
}

void FastPlayDetailsViewModel::ConfirmFastPlay() {
    // Must be set before calling IssueChallenge, or the two methods would call each other without
    // end for a paid tier.
    _fastPlayConfirmed = true;
    IssueChallenge();
}

void FastPlayDetailsViewModel::EnterTournament() {
    Enter(_fastPlayModel, StartContext::SitAndGoEventLobby);
    // Cleared whether or not the manager could enter the tier, so one confirmation covers one
    // attempt.
    _fastPlayConfirmed = false;
}

void FastPlayDetailsViewModel::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// ---- the prize step cell ----

void FastPlayDetailCellsViewModel::Describe(Engine::ClassBuilder<FastPlayDetailCellsViewModel>& c) {
    using V = FastPlayDetailCellsViewModel;
    c.Namespace("Zidavo.Client")
        .Property("PlaceString", &V::PlaceString)
        .Property("PlaceTrophy", &V::PlaceTrophy)
        .Property("CommodityString", &V::CommodityString)
        .Property("ShowLiftetimeWins", &V::ShowLiftetimeWins)
        .Property("LifetimeWins", &V::LifetimeWins);
}

void FastPlayDetailCellsViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _reward = Record<SitAndGoRankReward>(data);
    RaiseAllPropertiesChanged();
}

std::string FastPlayDetailCellsViewModel::PlaceString() const {
    // Without a reward the threshold is 0, which gives the general text and not the grand prize
    // one. A threshold of 10 fills the placeholder with 10.
    const int32_t threshold = _reward ? _reward->RankThreshold : 0;
    if (threshold == 1) return Localized("FastPlayGrandPrize", "Grand Prize:");
    std::string text = Localized("FastPlayPrize", "Top ~ Prize:");
    StringExtensions::LeanFormat(text, {threshold});
    return text;
}

// Ranks the step by its position in the manager's current tier, not by the threshold itself. With
// thresholds 1, 5 and 20, the cell for 5 is found at index 1 and gets silver, and the one for 20
// gets bronze.
Engine::Value FastPlayDetailCellsViewModel::PlaceTrophy() const {
    auto* images = FastPlayImages();
    if (!images) return {};
    auto* manager = FastPlayService();
    const auto& tier = manager ? manager->CurrentFastPlay() : nullptr;
    const auto* meta = tier ? tier->TierMetadata.get() : nullptr;
    std::optional<std::size_t> place;
    if (meta && meta->RankRewards && _reward)
        for (std::size_t i = 0; i < meta->RankRewards->size() && !place; ++i)
            if ((*meta->RankRewards)[i] && (*meta->RankRewards)[i]->RankThreshold == _reward->RankThreshold) place = i;
    // An empty optional equals neither 0 nor 1, so a step that is not found in the current tier,
    // or a missing tier, ends at bronze.
    if (place == std::size_t{0}) return images->DefaultTournamentDeatilGoldSprite();
    if (place == std::size_t{1}) return images->DefaultTournamentDeatilSilverSprite();
    return images->DefaultTournamentDeatilBronzeSprite();
}

std::string FastPlayDetailCellsViewModel::CommodityString() const {
    return _reward ? FastPlayTexts::StepCommodities(*_reward) : std::string();
}

bool FastPlayDetailCellsViewModel::ShowLiftetimeWins() const { return _reward && _reward->RankThreshold == 1; }

int32_t FastPlayDetailCellsViewModel::LifetimeWins() const {
    auto* manager = FastPlayService();
    // Reads 0 until the manager has stats. Nothing here listens for them, so the number refreshes
    // only when the cell's properties are raised.
    return manager && manager->Stats() ? StatsResponseExtensions::GetInt(manager->Stats().get(), "WinFastPlay") : 0;
}

// ---- the confirmation ----

void FastPlayConfirmViewModel::Describe(Engine::ClassBuilder<FastPlayConfirmViewModel>& c) {
    using V = FastPlayConfirmViewModel;
    // FastPlayData is the one property in these view models with a setter; writing it raises all
    // the others, since the texts derive from it.
    c.Namespace("Zidavo.Client")
        .Property("FastPlayData", &V::FastPlayData, &V::SetFastPlayData)
        .Property("TournamentBuyIn", [](const V& vm) { return TextValue(vm.TournamentBuyIn()); })
        .Property("GrandPrize", [](const V& vm) { return TextValue(vm.GrandPrize()); })
        .Method("OnOK", &V::OnOK)
        .Method("OnCancel", &V::OnCancel)
        .Method("OnLoaded", &V::OnLoaded);
}

void FastPlayConfirmViewModel::OnLoaded() {
    if (!_registered) CommonServiceFactory::Register<FastPlayConfirmViewModel>(*this);
    Register(*this, "FastPlayConfirmDialog", _registered);
}

void FastPlayConfirmViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<FastPlayConfirmViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void FastPlayConfirmViewModel::SetFastPlayData(SitAndGoTierPtr data) {
    _fastPlay = std::move(data);
    RaiseAllPropertiesChanged();
}

void FastPlayConfirmViewModel::ShowConfirmDialog(SitAndGoTierPtr, std::function<void()> onOk, std::function<void()>) {
    if (onOk) onOk();
}

// The dialog is popped before the callback runs, so a screen the callback pushes lands on top and
// is not the one removed. OnCancel keeps the same order.
void FastPlayConfirmViewModel::OnOK() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    if (OnOkCallback) OnOkCallback();
}

void FastPlayConfirmViewModel::OnCancel() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    if (OnCancelCallback) OnCancelCallback();
}

std::optional<std::string> FastPlayConfirmViewModel::TournamentBuyIn() const {
    if (!_fastPlay || !_fastPlay->TierMetadata) return std::nullopt;
    const auto& meta = *_fastPlay->TierMetadata;
    return Filled("TournamentConfirmationBuyIn", "Tournament buy-in: {0} {1}",
                  {std::to_string(meta.EntryCommodityQuantity), Sprite(meta.EntryCommodityKey)});
}

std::optional<std::string> FastPlayConfirmViewModel::GrandPrize() const {
    if (!_fastPlay || !_fastPlay->TierMetadata) return std::nullopt;
    const auto* step = Step(_fastPlay->TierMetadata.get(), 0);
    // Only the first reward of the first step counts here. If it is missing, the line shows 0
    // without a picture, while a missing tier gives no line at all.
    const SitAndGoReward* first = step && step->Rewards && !step->Rewards->empty() ? (*step->Rewards)[0].get() : nullptr;
    return Filled("TournamentConfirmationPrize", "Grand Prize: {0} {1}",
                  {first ? std::to_string(first->Quantity) : std::string("0"), first ? Sprite(first->CommodityKey) : std::string()});
}

// ---- a past entry ----

void FastPlayHistoryCellViewModel::Describe(Engine::ClassBuilder<FastPlayHistoryCellViewModel>& c) {
    using V = FastPlayHistoryCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Title", [](const V& vm) { return TextValue(vm.Title()); })
        .Property("Rank", [](const V& vm) { return TextValue(vm.Rank()); })
        .Property("Date", [](const V& vm) { return TextValue(vm.Date()); });
}

void FastPlayHistoryCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _history = Record<Duvevoze::Common::SitAndGoPlayerModel>(data);
    RaiseAllPropertiesChanged();
}

std::optional<std::string> FastPlayHistoryCellViewModel::Title() const {
    if (!_history || !_history->SitAndGoTier) return std::nullopt;
    const std::string name = _history->SitAndGoTier->TierName.value_or("");
    // The tier name serves as both the localization key and the fallback, so a name without a
    // translation appears as it is.
    return Localized(name, name);
}

std::optional<std::string> FastPlayHistoryCellViewModel::Rank() const {
    if (!_history || !_history->SitAndGoTier) return std::nullopt;
    // SitAndGoTier on an entry is the tier's description itself, without the TierMetadata level a
    // tier model has. Rank 3 in a tier for 10 players reads "3/10"; an entry without a rank leaves
    // the part before the slash empty.
    return (_history->Rank ? std::to_string(*_history->Rank) : std::string()) + "/" +
           std::to_string(_history->SitAndGoTier->MaxPlayers);
}

std::optional<std::string> FastPlayHistoryCellViewModel::Date() const {
    if (!_history) return std::nullopt;
    return Zidavo::Client::DateTimeExtensions::GeneralDate(_history->EntryDate);
}

// ---- the room's standings ----

void FastPlayStandingsViewModel::Describe(Engine::ClassBuilder<FastPlayStandingsViewModel>& c) {
    using V = FastPlayStandingsViewModel;
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("EventName", [](const V& vm) { return TextValue(vm.EventName()); })
        .Property("Score", &V::Score)
        .Property("Rank", [](const V& vm) { return TextValue(vm.Rank()); })
        .Property("EnterAgainCost", [](const V& vm) { return TextValue(vm.EnterAgainCost()); })
        .Property("FastPlayGrandPrizes", [](const V& vm) { return TextValue(vm.FastPlayGrandPrizes()); })
        .Property("PlacePrizes", [](const V& vm) { return TextValue(vm.PlacePrizes()); })
        .Property("QualifyForGrandPrize", &V::QualifyForGrandPrize)
        .Property("QualifyForPlacePrize", &V::QualifyForPlacePrize)
        .Property("QualifyForPrize", &V::QualifyForPrize)
        .Property("ResultsPending", &V::ResultsPending)
        .Property("TrophyImage", &V::TrophyImage)
        .Method("NavigateBack", &V::NavigateBack)
        .Method("EnterLeaderboards", &V::EnterLeaderboards)
        .Method("EnterTournament", &V::EnterTournament)
        .Method("ConfirmFastPlay", &V::ConfirmFastPlay)
        .Method("OnLoaded", &V::OnLoaded);
}

void FastPlayStandingsViewModel::OnLoaded() {
    if (!_registered) CommonServiceFactory::Register<FastPlayStandingsViewModel>(*this);
    Register(*this, FastPlayManager::FastPlayStandingsView, _registered);
}

void FastPlayStandingsViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<FastPlayStandingsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void FastPlayStandingsViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The entry is picked up on activation only, so the manager's current standings must be set
    // before the screen is activated.
    if (auto* manager = FastPlayService()) _fastPlay = manager->CurrentStandings();
    RaiseAllPropertiesChanged();
}

std::string FastPlayStandingsViewModel::HeaderTitle() const { return Localized("StandingsHeader", "Standings"); }

std::optional<std::string> FastPlayStandingsViewModel::EventName() const {
    if (!_fastPlay || !_fastPlay->SitAndGoTier || !_fastPlay->SitAndGoTier->TierName) return std::nullopt;
    return Filled("FastPlayLeaderboardTierName", "Fast Play: {0}", {*_fastPlay->SitAndGoTier->TierName});
}

int32_t FastPlayStandingsViewModel::Score() const { return _fastPlay ? static_cast<int32_t>(_fastPlay->Score) : 0; }

std::optional<std::string> FastPlayStandingsViewModel::Rank() const {
    if (!_fastPlay) return std::nullopt;
    std::string text = Localized("RankString", "~ of ~");
    // The two strings need names because the string_views passed to the format only borrow their
    // characters. A missing rank or entry count becomes an empty string, so the sentence still
    // forms while the room is undecided.
    const std::string rank = _fastPlay->Rank ? std::to_string(*_fastPlay->Rank) : std::string();
    const std::string of = _fastPlay->NumEntries ? std::to_string(*_fastPlay->NumEntries) : std::string();
    StringExtensions::LeanFormat(text, {std::string_view(rank), std::string_view(of)});
    return text;
}

// Finds the live tier whose next price applies. The manager's current tier wins; without one, the
// entry's tier id is looked up among the tiers the manager holds, and null means that tier is not
// there.
SitAndGoTierPtr FastPlayStandingsViewModel::EntryTier() const {
    auto* manager = FastPlayService();
    if (!manager) return nullptr;
    if (manager->CurrentFastPlay()) return manager->CurrentFastPlay();
    return _fastPlay && _fastPlay->SitAndGoTier ? manager->GetModelForTierId(_fastPlay->SitAndGoTier->TierId) : nullptr;
}

std::optional<std::string> FastPlayStandingsViewModel::EnterAgainCost() const {
    // This first test uses the entry's base price: a tier whose base price is 0 never shows a cost
    // here, whatever its next entry would say.
    if (!_fastPlay || !_fastPlay->SitAndGoTier || _fastPlay->SitAndGoTier->EntryCommodityQuantity == 0) return std::nullopt;
    // The price of the next entry, the one entering again charges. [dc:fastplay-standings-next-price]
    if (const SitAndGoTierPtr tier = EntryTier()) {
        // A free next entry has no price to show, as a free tier has none.
        if (tier->NextEntryCommodityQuantity < 1) return std::nullopt;
        // With a base price of 100 and a next entry of 150, the text shows 150; with a next entry
        // of 0, no cost is shown.
        return IntExtensions::ThousandsFormattedString(tier->NextEntryCommodityQuantity) + Sprite(tier->NextEntryCommodityKey);
    }
    // Reached only when no live tier is found; the base price stored with the entry is then the
    // best figure at hand.
    const auto& meta = *_fastPlay->SitAndGoTier;
    return IntExtensions::ThousandsFormattedString(meta.EntryCommodityQuantity) + Sprite(meta.EntryCommodityKey);
}

std::optional<std::string> FastPlayStandingsViewModel::FastPlayGrandPrizes() const {
    return _fastPlay ? FastPlayTexts::StepPrizes(_fastPlay->SitAndGoTier.get(), 0) : std::nullopt;
}

std::optional<std::string> FastPlayStandingsViewModel::PlacePrizes() const {
    // Index 1 is the second prize step, the one shown for places two and three; a tier with a
    // single step has no text here.
    return _fastPlay ? FastPlayTexts::StepPrizes(_fastPlay->SitAndGoTier.get(), 1) : std::nullopt;
}

bool FastPlayStandingsViewModel::QualifyForGrandPrize() const {
    // Rank is optional, and an empty one equals no number, so an unranked entry does not qualify.
    // The same holds for the place prize.
    return _fastPlay && _fastPlay->SitAndGoTier && _fastPlay->Rank == 1;
}

bool FastPlayStandingsViewModel::QualifyForPlacePrize() const {
    return _fastPlay && _fastPlay->SitAndGoTier && (_fastPlay->Rank == 2 || _fastPlay->Rank == 3);
}

bool FastPlayStandingsViewModel::ResultsPending() const {
    // Depends on the status alone, so a rank may already be present while results are pending.
    return _fastPlay && _fastPlay->SitAndGoTier && _fastPlay->Status == SitAndGoStatus::WaitingForPlayers;
}

Engine::Value FastPlayStandingsViewModel::TrophyImage() const {
    auto* images = FastPlayImages();
    // No rank yet means no trophy, the same result as rank 4 or lower.
    if (!images || !_fastPlay || !_fastPlay->Rank) return {};
    if (*_fastPlay->Rank == 1) return images->DefaultGoldTrophySprite();
    if (*_fastPlay->Rank == 2 || *_fastPlay->Rank == 3) return images->DefaultSilverTrophySprite();
    return {};
}

void FastPlayStandingsViewModel::NavigateBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void FastPlayStandingsViewModel::EnterLeaderboards() {
    if (auto* manager = FastPlayService()) manager->EnterLeaderboards(manager->CurrentFastPlay());
}

void FastPlayStandingsViewModel::EnterTournament() {
    // The tier is copied into a local pointer, which keeps it alive through the call even if the
    // manager changes its current tier meanwhile.
    const SitAndGoTierPtr tier = EntryTier();
    if (!tier || !_fastPlay || !tier->TierMetadata) {
        Competition::Log(Duvevoze::Common::LogLevel::Warn, "FastPlayManager", "Couldn't find model for tournament to enter");
        return;
    }
    // Works as on the details screen: a paid entry takes the detour through ConfirmFastPlay, which
    // sets the flag and calls back, so the second pass enters.
    if (_fastPlayConfirmed || tier->NextEntryCommodityQuantity < 1) return ConfirmEnterTournament(tier);
    ConfirmFastPlay();
}

void FastPlayStandingsViewModel::ConfirmEnterTournament(const SitAndGoTierPtr& tier) {
    Enter(tier, StartContext::SitAndGoEventLobby);
    // Reset after the attempt, successful or not, so the next paid entry has to pass
    // ConfirmFastPlay again.
    _fastPlayConfirmed = false;
}

void FastPlayStandingsViewModel::ConfirmFastPlay() {
    _fastPlayConfirmed = true;
    EnterTournament();
}

// A new view model in this family has to be added here to become known to the type registry.
void RegisterFastPlayScreenTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<FastPlayCellViewModel>("Competition");
    types.Register<FastPlayDetailsViewModel>("Competition");
    types.Register<FastPlayDetailCellsViewModel>("Competition");
    types.Register<FastPlayConfirmViewModel>("Competition");
    types.Register<FastPlayHistoryCellViewModel>("Competition");
    types.Register<FastPlayStandingsViewModel>("Competition");
}

}  // namespace Zidavo::Client
