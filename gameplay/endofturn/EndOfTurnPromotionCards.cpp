/*
 * Supplies the data behind the end-of-turn cards and carries a tap on one over to the feature that
 * opens the mode. Activation, the first frame or a manager's change notice makes a card read its
 * manager again, store the result in its fields and raise property changes, after which the
 * bindings call the getters. Cards with an end time share a one-second ticker that works only from
 * EndTime(), so a new end needs no other hook. The opponent cards share one flow: GetMatchUser
 * stores a user, LoadImages fetches the pictures for that user, and a tap holds the loading flag
 * until the answer comes. Managers are found through FindService and tested for null before use.
 */
#include "gameplay/endofturn/EndOfTurnPromotionCards.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "core/random/IRandom.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "engine/HtmlColor.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/GameReplies.h"
#include "records/social/FriendRecords.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::StartContext;

KivoGUI::RootViewStack* PromotionRootViews() { return FindService<KivoGUI::RootViewStack>(); }

// The main menu is the current view of the root view stack.
bool MainMenuOnTop()
{
    // The menu itself is tested for null before the comparison; otherwise a missing menu and a
    // missing current view would compare equal and count as the menu being on top.
    const auto* views = FindService<KivoGUI::Views>();
    const auto* stack = PromotionRootViews();
    return views && stack && views->MainMenu() && stack->Current() == views->MainMenu();
}

// Removes one view from the root stack. Callers ask MainMenuOnTop first, so that the main menu is
// not the view removed.
void PopTopView()
{
    if (auto* stack = PromotionRootViews()) stack->Pop(nullptr);
}

}  // namespace

// ---------------------------------------------------------------- the timer

void EndOfTurnTimedPromotion::Describe(Engine::ClassBuilder<EndOfTurnTimedPromotion>& c)
{
    using V = EndOfTurnTimedPromotion;
    // Bindings receive an empty string where TimeRemaining() has no value; HasTimer tells a card
    // without a countdown from one with a text.
    c.Property("HasTimer", &V::HasTimer).Property("TimeRemaining", [](const V& v) { return v.TimeRemaining().value_or(""); });
}

// Builds the countdown text afresh on each call from the card's end time and the approximate
// server time, so no remaining time is stored that could drift. There is no value without an end
// time, or once the end has passed on a card that hides passed ends.
std::optional<std::string> EndOfTurnTimedPromotion::TimeRemaining() const
{
    const auto end = EndTime();
    if (!end) return std::nullopt;
    const Duvevoze::Common::TimeSpan left = *end - ApproximateServerTime();
    // Exactly zero counts as passed. With 0 seconds left the tournament card, whose
    // ShowsPassedEnd() is false, gives no text, while the ranked and tower cards go on to format
    // the zero span.
    if (!ShowsPassedEnd() && left.TotalSeconds() <= 0) return std::nullopt;
    return StringExtensions::LeanFormat(
        GetLocalizedString("EndOfTurnPromoTimer", "~ left", "Timer shown on end of turn promo"),
        TimeSpanExtensions::FriendlyText(left));
}

// Runs the ticker through the card's single routine handle, so the repeated calls from activation,
// data updates and change notices restart one countdown instead of adding more.
void EndOfTurnTimedPromotion::RestartTimer()
{
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _updateTimerRoutine,
                                               UpdateTimer(Engine::Ref<EndOfTurnTimedPromotion>(this)));
}

// Waits before it notifies, so the first tick comes a second after the start. Code that needs the
// new text at once must raise the properties itself, as the cards do when their data changes.
Engine::Routine EndOfTurnTimedPromotion::UpdateTimer(Engine::Ref<EndOfTurnTimedPromotion> self)
{
    while (self) {
        co_await Engine::WaitSeconds(1.0f);
        // The card can go away during the wait, so the reference is tested again before it is
        // used.
        if (!self) co_return;
        self->RaisePropertyChanged("TimeRemaining", self->TimeRemaining().value_or(""));
    }
}

// ---------------------------------------------------------------- ranked play

void EndOFTurnVizaDidavViewModel::Describe(Engine::ClassBuilder<EndOFTurnVizaDidavViewModel>& c)
{
    using V = EndOFTurnVizaDidavViewModel;
    c.Property("PrizeText", &V::PrizeText).Method("OnClickPlay", &V::OnClickPlay);
}

// Without a manager there is no end time, and so no countdown either.
std::optional<DateTime> EndOFTurnVizaDidavViewModel::EndTime() const
{
    return _rankedPlayManager ? _rankedPlayManager->ActiveSeasonEnd() : std::nullopt;
}

// Shows the first reward of the current tier only, as its quantity directly followed by its sprite
// tag: a quantity of 50 gives "50" and then the tag. With no usable reward it falls back to a
// fixed commodity's tag without a number.
std::string EndOFTurnVizaDidavViewModel::PrizeText() const
{
    const auto rewards = _rankedPlayManager ? _rankedPlayManager->CurrentTierWinRewards() : nullptr;
    if (rewards && !rewards->empty() && rewards->front())
        return std::to_string(rewards->front()->Quantity) + CommoditySpriteTag(rewards->front()->CommodityKey.value_or(""));
    return CommoditySpriteTag("ZizizevEdud");
}

// Needs an active season; otherwise the tap leaves the view stack untouched. The pop comes before
// the game is requested, so it removes the screen the player tapped from and not one opened by the
// request.
void EndOFTurnVizaDidavViewModel::OnClickPlay()
{
    if (!_rankedPlayManager || !_rankedPlayManager->HasActiveSeason()) return;
    if (!MainMenuOnTop()) PopTopView();
    _rankedPlayManager->CreateRankedGame(StartContext::RankedPlayNewGame);
}

void EndOFTurnVizaDidavViewModel::OnFirstFrame()
{
    EndOfTurnTimedPromotion::OnFirstFrame();
    // OnActivated makes the same lookup, so the manager is available whichever of the two hooks
    // runs first.
    if (!_rankedPlayManager) _rankedPlayManager = FindService<IRankedPlayPromotion>();
    if (_rankedPlayManager)
        _onSeasons = _rankedPlayManager->ListenOnPropertyChanged(
            [self = Engine::Ref<EndOFTurnVizaDidavViewModel>(this)](const std::string& name) {
                // A season update can change both the prize and the end time, so all properties
                // are raised and the ticker starts again. Other property names are ignored.
                if (!self || name != "SeasonsUpdated") return;
                self->RaiseAllPropertiesChanged();
                self->RestartTimer();
            });
}

void EndOFTurnVizaDidavViewModel::OnActivated()
{
    EndOfTurnTimedPromotion::OnActivated();
    // Starting the ticker ahead of the manager lookup is harmless, because its first tick reads
    // the end time only a second later.
    RestartTimer();
    if (!_rankedPlayManager) _rankedPlayManager = FindService<IRankedPlayPromotion>();
    RaiseAllPropertiesChanged();
}

// ---------------------------------------------------------------- tower

const Duvevoze::Zidavo::Common::MasterChallengeModel* NextMasterChallenge(
    const Duvevoze::Zidavo::Common::TowerModel& tower, int& tierIndex, int& masterIndex)
{
    // Gives null for a missing tier list or an index outside it, which lets the code below step
    // past the last tier without a separate range check.
    const auto tierAt = [&](int index) -> const Duvevoze::Zidavo::Common::TierModel* {
        if (!tower.Tiers || index < 0 || index >= static_cast<int>(tower.Tiers->size())) return nullptr;
        return (*tower.Tiers)[static_cast<size_t>(index)].get();
    };
    // A missing tier, or one without a master list, counts as having no masters.
    const auto masters = [](const Duvevoze::Zidavo::Common::TierModel* tier) {
        return tier && tier->MasterChallenges ? static_cast<int>(tier->MasterChallenges->size()) : 0;
    };
    // Moves on by one tier at most and writes the result back to the caller's indices. With three
    // masters in tier 0, index 2 stays as it is, while index 3 becomes tier 1, index 0. If tier 0
    // was the last, the indices still change to 1 and 0 and the result is null.
    if (masterIndex >= masters(tierAt(tierIndex))) {
        masterIndex = 0;
        ++tierIndex;
    }
    // Past the last master of the last tier there is no next master.
    const auto* tier = tierAt(tierIndex);
    // An empty tier reached by the step above also ends here with null; the search does not go on
    // to a later one.
    if (!tier || masterIndex < 0 || masterIndex >= masters(tier)) return nullptr;
    return (*tier->MasterChallenges)[static_cast<size_t>(masterIndex)].get();
}

void EndOfTurnDMSViewModel::Describe(Engine::ClassBuilder<EndOfTurnDMSViewModel>& c)
{
    using V = EndOfTurnDMSViewModel;
    c.Property("MasterName", [](const V& v) { return v.MasterName(); })
        .Property("MasterImage", &V::MasterImage)
        .Method("OnClickPlay", &V::OnClickPlay);
}

// The countdown runs to the end of the entry period held in the tower's status; a tower without a
// status has no timer.
std::optional<DateTime> EndOfTurnDMSViewModel::EndTime() const
{
    if (!_tower || !_tower->Status) return std::nullopt;
    return _tower->Status->EntryEndTime;
}

// Takes the first active tower, hands it to the picture holder, then works out the next master and
// starts its avatar download. The holder must exist before the download, since
// DownloadMasterAvatar returns at once without one.
void EndOfTurnDMSViewModel::UpdateDMS()
{
    auto* towers = FindService<ITowersPromotion>();
    if (!towers) return;
    for (const auto& tower : towers->Towers())
        if (tower && towers->IsActive(*tower)) {
            _tower = tower;
            break;
        }
    // When no tower is active now, one found by an earlier call stays in use; the method stops
    // here only if the card has never had one.
    if (!_tower) return;
    // The holder is the towers'; a card made before their pictures were up gets it here.
    auto* pictures = FindService<ITowerMasterPictures>();
    if (!_masterSettings && pictures) _masterSettings = pictures->NewMasterImages();
    if (_masterSettings) _masterSettings->SetTower(_tower);
    // Cleared before the lookup, so that a tower with no next master does not keep showing the
    // previous master's name.
    _dmsName.clear();
    if (_tower->Status) {
        // The indices are copied out of the status because NextMasterChallenge changes its
        // arguments; the status itself keeps its own values.
        _tierIndex = _tower->Status->TierIndex();
        _diceMasterIndex = _tower->Status->MasterChallengeIndex();
        const auto* next = _tower->Tower ? NextMasterChallenge(*_tower->Tower, _tierIndex, _diceMasterIndex) : nullptr;
        if (next && next->Master) {
            _dmsName = next->Master->Name.value_or("");
            DownloadMasterAvatar(*next->Master);
        }
    }
    RaiseAllPropertiesChanged();
    RestartTimer();
}

void EndOfTurnDMSViewModel::DownloadMasterAvatar(const Duvevoze::Zidavo::Common::MasterModel& master)
{
    auto* pictures = FindService<ITowerMasterPictures>();
    if (!pictures || !_masterSettings || !master.AvatarPathLarge || master.AvatarPathLarge->empty()) return;
    // The slot is shared between the picture callback, which fills it, and the waiting routine,
    // which empties it. Shared ownership keeps it alive for whichever of the two lasts longer.
    auto arrived = std::make_shared<SpritePtr>();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(
        *this, _downloadRoutine,
        StoreMasterAvatar(pictures->GetSprite(*master.AvatarPathLarge, [arrived](SpritePtr sprite) { *arrived = std::move(sprite); }),
                          arrived));
}

// The answer is taken only while the card's routine runs: a picture arriving
// after the card went away (or after a newer master's download began) is dropped.
Engine::Routine EndOfTurnDMSViewModel::StoreMasterAvatar(Engine::Routine load, std::shared_ptr<SpritePtr> arrived)
{
    co_await load;
    // The slot is still empty when the load ended without a picture; the holder is then left as it
    // was and no change is raised.
    if (!*arrived || !_masterSettings) co_return;
    // The holder takes the avatar before the notice goes out, because MasterImage() reads it back
    // from the holder.
    _masterSettings->SetMasterAvatar(std::move(*arrived));
    RaisePropertyChanged("MasterImage", Engine::Value::From(MasterImage()));
}

// Opens the tower once per activation: further taps are ignored until OnActivated resets the flag.
void EndOfTurnDMSViewModel::OnClickPlay()
{
    if (!_tower || !_tower->Status || _hasBeenUsed) return;
    if (auto* towers = FindService<ITowersPromotion>()) towers->OpenTower(_tower);
    _hasBeenUsed = true;
}

void EndOfTurnDMSViewModel::OnActivated()
{
    EndOfTurnTimedPromotion::OnActivated();
    UpdateDMS();
    // UpdateDMS returns before its own restart when there is no towers manager or no tower, so the
    // ticker is started here for those cases as well.
    RestartTimer();
    _hasBeenUsed = false;
}

// ---------------------------------------------------------------- fast play

void EndOfTurnFastPlayViewModel::Describe(Engine::ClassBuilder<EndOfTurnFastPlayViewModel>& c)
{
    c.Method("EnterTournamentLobby", &EndOfTurnFastPlayViewModel::EnterTournamentLobby);
}

// Hands the tap straight to the tournaments manager; unlike the ranked and tournament cards, it
// pops nothing from the root view stack first.
void EndOfTurnFastPlayViewModel::EnterTournamentLobby()
{
    if (auto* tournaments = FindService<ITournamentsPromotion>()) tournaments->EnterTournamentLobby();
}

// ---------------------------------------------------------------- opponent cards

void EndOfTurnBaseMatchViewModel::Describe(Engine::ClassBuilder<EndOfTurnBaseMatchViewModel>& c)
{
    using V = EndOfTurnBaseMatchViewModel;
    c.Property("MatchUser", &V::MatchUser, &V::SetMatchUser)
        .Property("OpponentName", [](const V& v) { return v.OpponentName().value_or(""); })
        .Property("OpponentLevel", &V::OpponentLevel)
        .Property("OpponentLevelImage", &V::OpponentLevelImage)
        .Property("OpponentBadgeTitleColor", &V::OpponentBadgeTitleColor)
        .Property("OpponentProfilePicture", &V::OpponentProfilePicture)
        .Property("OpponentVanityFrame", &V::OpponentVanityFrame)
        .Property("IsLoading", &V::IsLoading, &V::SetIsLoading);
}

// A null user is ignored, so neither a binding nor a caller can clear an opponent already shown.
// The pictures are not fetched here; callers follow up with LoadImages.
void EndOfTurnBaseMatchViewModel::SetMatchUser(Ptr<Duvevoze::Zidavo::Common::SuggestedUser> user)
{
    if (!user) return;
    _matchUser = std::move(user);
    RaiseAllPropertiesChanged();
}

std::optional<std::string> EndOfTurnBaseMatchViewModel::OpponentName() const
{
    return _matchUser ? _matchUser->DisplayName : std::nullopt;
}

// The sprite name is a fixed prefix plus the star level, so level 4 asks for "LevelBadge4".
SpritePtr EndOfTurnBaseMatchViewModel::OpponentLevelImage() const
{
    if (!_matchUser) return nullptr;
    return BoardScreenPorts().Content.StaticSprite("LevelBadge" + std::to_string(_matchUser->StarLevel));
}

std::string EndOfTurnBaseMatchViewModel::OpponentBadgeTitleColor() const
{
    if (!_matchUser) return "#000000";
    return BoardScreenPorts().Content.BadgeTitleColor(_matchUser->StarLevel);
}

// Reads the current opponent, so SetMatchUser has to come first. Without an opponent it passes an
// empty picture path and no vanity items.
void EndOfTurnBaseMatchViewModel::LoadImages()
{
    const Engine::Ref<EndOfTurnBaseMatchViewModel> self(this);
    _opponentImages.Load(
        "AlternateProfilePicture", _matchUser ? _matchUser->PictureMedium.value_or("") : std::string(),
        _matchUser ? _matchUser->EquippedVanityItems : nullptr,
        [self](SpritePtr picture) {
            // Pictures can arrive after the card is gone, so both callbacks test the reference.
            // Each stores its sprite before raising the change with that same sprite.
            if (!self) return;
            self->_opponentProfilePicture = std::move(picture);
            self->RaisePropertyChanged("OpponentProfilePicture", Engine::Value::From(self->_opponentProfilePicture));
        },
        [self](SpritePtr frame) {
            if (!self) return;
            self->_opponentVanityFrame = std::move(frame);
            self->RaisePropertyChanged("OpponentVanityFrame", Engine::Value::From(self->_opponentVanityFrame));
        });
}

void EndOfTurnBaseMatchViewModel::SetIsLoading(bool value)
{
    _isLoading = value;
    RaisePropertyChanged("IsLoading", value);
}

// Asks for the opponent through the virtual GetMatchUser on each activation, so the rematch card
// draws again every time it is activated.
void EndOfTurnBaseMatchViewModel::OnActivated()
{
    ViewModel::OnActivated();
    GetMatchUser();
}

// Static, so that an answer can still open its game after the card that asked for it has gone.
// Both callers check that the response and its game are present.
void EndOfTurnBaseMatchViewModel::OpenGame(const IGamesManager::GameResponsePtr& response)
{
    IGamesManager* games = FindGamesManager();
    // The legacy board is used when the manager asks for it, and also when there is no games
    // manager at all.
    if (games && !games->UsesLegacyGameboard()) {
        games->TryToOpenGame(response);
        return;
    }
    if (auto* board = FindService<PVPGameBoardViewModel>()) board->SetGame(std::make_shared<Game>(response.get()));
}

void EndOfTurnMatchOfTheDayViewModel::Describe(Engine::ClassBuilder<EndOfTurnMatchOfTheDayViewModel>& c)
{
    using V = EndOfTurnMatchOfTheDayViewModel;
    c.Property("PrizeText", &V::PrizeText).Method("OnClickPlay", &V::OnClickPlay);
}

// Only the first incentive is shown; with none the text is empty. With the default wording a
// quantity of 25 reads "Try to Earn 25", a space and the picture.
std::string EndOfTurnMatchOfTheDayViewModel::PrizeText() const
{
    if (!_matchUser || !_matchUser->Incentives || _matchUser->Incentives->empty() || !_matchUser->Incentives->front())
        return {};
    const auto& incentive = *_matchUser->Incentives->front();
    // The prize's picture in the theme's contrast colour (the full-colour
    // pictures stay as they are); the plain tag while the commodities are not in.
    Engine::Color tint = Engine::Color::Black();
    Engine::TryParseHtmlColor(BoardScreenPorts().Vanity.ThemeColor("BVThemeColorLightTextOnLightBackgroundContrast"), tint);
    const auto picture = Duvevoze::Client::Services::CommodityStringHelper::GetColoredSprite(incentive.CommodityKey, tint);
    return FormatShownText(GetLocalizedString("EndOfTurnMatchOfTheDayPrize", "Try to Earn {0}",
                                              "Displays the reward information in the Match of the Day end of turn "
                                              "promo"),
                           std::to_string(incentive.Quantity) + " " +
                               picture.value_or(CommoditySpriteTag(incentive.CommodityKey.value_or(""))));
}

void EndOfTurnMatchOfTheDayViewModel::GetMatchUser()
{
    // While the manager has no user, the card keeps the one it has. LoadImages follows
    // SetMatchUser because it takes its paths from the stored user.
    if (const auto* users = FindService<ISuggestedOpponents>())
        if (auto user = users->MatchOfTheDayUser()) {
            SetMatchUser(std::move(user));
            LoadImages();
        }
}

void EndOfTurnMatchOfTheDayViewModel::OnClickPlay()
{
    auto* users = FindService<ISuggestedOpponents>();
    if (!_matchUser || _isLoading || !users) return;
    // Set before the request, so that an answer delivered during the call still leaves the flag
    // cleared, and a second tap is refused meanwhile.
    SetIsLoading(true);
    users->StartMatchOfTheDayGame([self = Engine::Ref<EndOfTurnMatchOfTheDayViewModel>(this)](auto response) {
        if (self) self->SetIsLoading(false);
        // An answer without a game ends quietly here, with the card ready for another tap; the
        // rematch card raises an alert instead.
        if (!response || !response->Game) return;
        OpenGame(response);
    });
}

void EndOfTurnMatchOfTheDayViewModel::OnFirstFrame()
{
    EndOfTurnBaseMatchViewModel::OnFirstFrame();
    if (auto* users = FindService<ISuggestedOpponents>())
        _onUser = users->ListenOnPropertyChanged(
            [self = Engine::Ref<EndOfTurnMatchOfTheDayViewModel>(this)](const std::string& name) {
                // Covers a user who becomes known only after activation, when GetMatchUser found
                // nothing to show.
                if (self && name == "MatchOfTheDayUser") self->GetMatchUser();
            });
}

void EndOfTurnRematchViewModel::Describe(Engine::ClassBuilder<EndOfTurnRematchViewModel>& c)
{
    c.Method("OnClickPlay", &EndOfTurnRematchViewModel::OnClickPlay);
}

void EndOfTurnRematchViewModel::GetMatchUser()
{
    const auto* users = FindService<ISuggestedOpponents>();
    if (!users) return;
    const auto candidates = users->NonPromotedUsers();
    // Must precede the distribution below: for an empty list the unsigned size minus one would
    // wrap round to a huge upper bound.
    if (candidates.empty()) return;
    auto* random = FindService<Duvevoze::Common::IRandom>();
    // Both bounds are inclusive, so three candidates give an index from 0 to 2.
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    std::mt19937 fallback(std::random_device{}());
    // Prefers the registered random source and uses the locally seeded generator only when there
    // is none. Draws are independent, so the same user can come up twice in a row.
    SetMatchUser(candidates[random ? pick(random->Random()) : pick(fallback)]);
    LoadImages();
}

void EndOfTurnRematchViewModel::OnClickPlay()
{
    // One game per request: taps while one runs would create more games. [dc:rematch-card-one-request]
    if (!_matchUser || _isLoading) return;
    auto* creator = FindService<IGameCreator>();
    // Comes before the handler can run, since without a game creator the handler is called
    // directly below and has to clear the flag again.
    SetIsLoading(true);
    auto handler = [self = Engine::Ref<EndOfTurnRematchViewModel>(this)](IGamesManager::ErrorPtr error,
                                                                        IGamesManager::GameResponsePtr response) {
        if (self) self->SetIsLoading(false);
        if (!error && response && response->Game) return OpenGame(response);
        // Only an answer with neither an error nor a game is logged; both kinds of failure then go
        // on to the same alert.
        if (!error) GameplayLog().Error("Null received for GetGame even though there was no error reported");
        AlertEvent alert;
        alert.Title = GetLocalizedString("OpenGameErrorTitle", "", "");
        alert.Message = GetLocalizedString("OpenGameErrorMessage", "", "");
        DomainEvents::Raise(alert);
    };
    // Without a creator the handler gets a made-up error, so the player sees the same alert as for
    // a failed request and the loading flag is cleared in one place.
    if (creator) creator->CreateGame(_matchUser->Id, StartContext::AfterTurnOverlayRematchList, std::move(handler));
    else handler(std::make_shared<const Duvevoze::Common::Error>(-1, std::string("No games manager creates games"),
                                                                 Duvevoze::Common::HttpStatusCode{}),
                 nullptr);
}

// ---------------------------------------------------------------- free daily tournament

void EndOfTurnTournamentTemplate::Describe(Engine::ClassBuilder<EndOfTurnTournamentTemplate>& c)
{
    using V = EndOfTurnTournamentTemplate;
    c.Property("PrizeText", [](const V& v) { return v.PrizeText().value_or(""); })
        .Property("PrizeOne", [](const V& v) { return v.PrizeOne().value_or(""); })
        .Property("PrizeTwo", [](const V& v) { return v.PrizeTwo().value_or(""); })
        .Method("OnClickPlay", &V::OnClickPlay);
}

std::optional<DateTime> EndOfTurnTournamentTemplate::EndTime() const
{
    return _freeDaily ? _freeDaily->End : std::nullopt;
}

// Formats one first-place reward, or gives no value when the list is missing or too short: with
// one reward, index 1 has none.
std::optional<std::string> EndOfTurnTournamentTemplate::Prize(size_t index) const
{
    if (!_freeDaily || !_freeDaily->FirstStandingRewards || _freeDaily->FirstStandingRewards->size() <= index)
        return std::nullopt;
    const auto& reward = (*_freeDaily->FirstStandingRewards)[index];
    // The first reward needs both its category and its key; a later one may lack the key and then
    // gets the tag for an empty key.
    if (!reward.CategoryKey || (index == 0 && !reward.Key)) return std::nullopt;
    std::string lowered = *reward.CategoryKey;
    // The characters pass through unsigned char because tolower is undefined for negative values.
    // The lowered copy serves only the dice test; the frames test is case-sensitive.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::string tag = CommoditySpriteTag(reward.Key.value_or(""));
    // Vanity dice and frames show their picture alone.
    if (lowered.find("vanityd") != std::string::npos || reward.CategoryKey->find("VanityFrames") != std::string::npos)
        return tag;
    return reward.Quantity.ToString() + tag;
}

// One reward is shown alone and two are joined with a plus sign; from the third on they are left
// out. A prize that cannot be formatted leaves its place empty.
std::optional<std::string> EndOfTurnTournamentTemplate::PrizeText() const
{
    if (!_freeDaily || !_freeDaily->FirstStandingRewards || _freeDaily->FirstStandingRewards->empty())
        return std::nullopt;
    if (_freeDaily->FirstStandingRewards->size() == 1) return StringExtensions::LeanFormat("~", PrizeOne().value_or(""));
    return StringExtensions::LeanFormat("~ + ~", PrizeOne().value_or(""), PrizeTwo().value_or(""));
}

// Keeps its own copy of the tournament, which the prize, the end time and the tap all read, so
// they agree until the next refresh. If there is no free daily tournament any more, the card's
// texts empty too.
void EndOfTurnTournamentTemplate::GetTournament()
{
    const auto* tournaments = FindService<ITournamentsPromotion>();
    if (!tournaments) return;
    _freeDaily = tournaments->GetFreeDaily();
    RaiseAllPropertiesChanged();
    RestartTimer();
}

void EndOfTurnTournamentTemplate::OnClickPlay()
{
    auto* tournaments = FindService<ITournamentsPromotion>();
    if (!tournaments || !_freeDaily) return;
    // As on the ranked card, the screen above the main menu is removed before the tournament is
    // entered.
    if (!MainMenuOnTop()) PopTopView();
    tournaments->EnterTournament(_freeDaily->Id, StartContext::TournamentMainMenu);
}

void EndOfTurnTournamentTemplate::OnFirstFrame()
{
    EndOfTurnTimedPromotion::OnFirstFrame();
    // Loaded directly as well as on notice, because the subscription below reports only changes
    // made after it exists.
    GetTournament();
    if (auto* tournaments = FindService<ITournamentsPromotion>())
        _onTournaments = tournaments->ListenOnPropertyChanged(
            [self = Engine::Ref<EndOfTurnTournamentTemplate>(this)](const std::string& name) {
                if (self && name == "Tournaments") self->GetTournament();
            });
}

void EndOfTurnTournamentTemplate::OnActivated()
{
    EndOfTurnTimedPromotion::OnActivated();
    // Fetches again on each activation, which also restarts the ticker, since GetTournament does
    // so once it has a manager.
    GetTournament();
}

}  // namespace Zidavo::Client
