/*
 * Drives the tournament screen, the season banner and the standings screen from what the
 * tournament manager currently holds. The two screens register themselves when loaded, copy the
 * manager's record on activation, raise all their properties and then run a one-second routine for
 * the time texts; teardown takes the service registration back. The banner keeps no record and
 * rereads the active season at each call. Getters answer missing data with none, zero or a
 * localized fallback, and commands pass the held tournament, or its id, back to the manager. In
 * the standings, tier 0 stands for the grand prize and tier 1 for the honorable mention.
 */
#include "competition/tournaments/TournamentScreens.h"

#include <algorithm>

#include "competition/CompetitionSupport.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "content/textures/TextureManager.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using Competition::CommodityIcon;
using Competition::Filled;
using Competition::Localized;
using Competition::TextValue;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::StartContext;
using Duvevoze::Common::TournamentStatus;
using Duvevoze::Common::TournamentType;

namespace {

// Looked up at each use, so none of these view models stores a manager pointer that could outlast
// the manager.
TournamentManager* ScreenTournaments() { return FindService<TournamentManager>(); }

// A quantity thousands-formatted and its commodity's icon.
std::string CommodityText(const Duvevoze::Common::Decimal& quantity, const std::optional<std::string>& key) {
    return IntExtensions::ThousandsFormattedString(TournamentRules::Truncated(quantity)) + CommodityIcon(key);
}

// Wraps the text in the colour stored under colourKey. Without a current world, an active database
// or an entry for the key, the text comes back uncoloured, so a missing theme does not lose the
// score.
std::string TournamentColoured(const std::string& text, const char* colourKey) {
    Engine::World* world = Engine::World::Current();
    const auto active = world ? ActiveColorDatabase::Instance(*world) : nullptr;
    const auto entry = active ? active->ColorDatabase->GetEntry(colourKey) : std::nullopt;
    return entry ? Duvevoze::Client::Services::CommodityStringHelper::ColorString(text, entry->colorValue) : text;
}

// The flag is set even when no Views service is found, because it also stands for the caller's own
// service registration, which OnTeardown has to undo.
void TournamentRegister(KivoGUI::ViewModel& screen, const char* name, bool& registered) {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(name, &screen);
    registered = true;
}

}  // namespace

// ---- the tournament screen ----

void TournamentViewModel::Describe(Engine::ClassBuilder<TournamentViewModel>& c) {
    // CountdownText is raised by this same name in CountdownRoutine, so the two strings have to
    // stay equal. Getters that return an optional go through TextValue to become a bindable value.
    c.Namespace("Zidavo.Client")
        .Property("TournamentName", &TournamentViewModel::TournamentName)
        .Property("CountdownText", [](const TournamentViewModel& vm) { return TextValue(vm.CountdownText()); })
        .Property("IsEnterable", &TournamentViewModel::IsEnterable)
        .Property("IsPremium", &TournamentViewModel::IsPremium)
        .Property("PlayerScore", &TournamentViewModel::PlayerScore)
        .Property("EnterTournamentText", [](const TournamentViewModel& vm) { return TextValue(vm.EnterTournamentText()); })
        .Property("TournamentCells", &TournamentViewModel::TournamentCells)
        .Method("EnterTournament", &TournamentViewModel::EnterTournament)
        .Method("IssueChallenge", &TournamentViewModel::IssueChallenge)
        .Method("EnterLeaderboards", &TournamentViewModel::EnterLeaderboards)
        .Method("OnPressBack", &TournamentViewModel::OnPressBack)
        .Method("OnLoaded", &TournamentViewModel::OnLoaded);
}

void TournamentViewModel::OnLoaded() {
    // The flag is tested before TournamentRegister sets it; in the other order the service would
    // not be registered at all. On a repeated load only the named view is set again.
    if (!_registered) CommonServiceFactory::Register<TournamentViewModel>(*this);
    TournamentRegister(*this, TournamentManager::TournamentView, _registered);
}

void TournamentViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<TournamentViewModel>(*this);
    // Cleared so that a later OnLoaded registers the screen again and a second teardown does not
    // unregister it twice.
    _registered = false;
    ViewModel::OnTeardown();
}

void TournamentViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (auto* manager = ScreenTournaments()) {
        _tournament = manager->CurrentTournament();
        RaiseAllPropertiesChanged();
    }
    // Activation can happen many times, hence a restart through the stored handle and not a plain
    // start, which would leave several loops ticking.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _countdown, CountdownRoutine());
}

Engine::Routine TournamentViewModel::CountdownRoutine() {
    while (true) {
        // The wait comes first because OnActivated has just raised every property. It is also the
        // loop's only suspension point; without it the routine would not give control back.
        co_await Engine::WaitSeconds(1.0);
        RaisePropertyChanged("CountdownText", TextValue(CountdownText()));
    }
}

std::string TournamentViewModel::TournamentName() const {
    if (_tournament && _tournament->TournamentMetadata && _tournament->TournamentMetadata->Name)
        return *_tournament->TournamentMetadata->Name;
    return Localized("NoCurrentTournament", "No Current Tournament");
}

std::optional<std::string> TournamentViewModel::CountdownText() const {
    if (!_tournament || !_tournament->TournamentMetadata || !_tournament->TournamentMetadata->End) return std::nullopt;
    // Whether a countdown is shown depends on the last entry, but the time shown runs to the end.
    // With last entry at 18:00 and the end at 20:00, the text at 17:00 counts three hours, and
    // from 18:00 on it is the fixed text.
    if (!TournamentRules::IsEnterable(*_tournament)) return Localized("NoTournament", "No Current Tournament");
    return TimeSpanExtensions::FriendlyText(*_tournament->TournamentMetadata->End - ApproximateServerTime());
}

bool TournamentViewModel::IsEnterable() const { return _tournament && TournamentRules::IsEnterable(*_tournament); }

bool TournamentViewModel::IsPremium() const {
    return _tournament && _tournament->TournamentMetadata && _tournament->TournamentMetadata->Type == TournamentType::Premium;
}

std::string TournamentViewModel::PlayerScore() const {
    if (!_tournament || !_tournament->PlayerData) return Localized("TournamentNotEntered", "Tournament not Entered");
    const auto& high = _tournament->PlayerData->HighScore;
    // A missing or negative high score is shown as 0. A player without any PlayerData never gets
    // this far and sees the not-entered text.
    const int64_t score = high && *high > 0 ? *high : 0;
    return Filled("MyTournamentScore", "My Score: <color=yellow>{0}</color>", {std::to_string(score)});
}

std::optional<std::string> TournamentViewModel::EnterTournamentText() const {
    if (!_tournament || !_tournament->TournamentMetadata) return std::nullopt;
    const auto& costs = _tournament->TournamentMetadata->EntryCost;
    // No cost list, an empty list and a free entry all read as free. This has to be settled before
    // GetMyEntryCost, whose null result would not tell a free entry from one without a visible
    // price.
    if (!costs || costs->empty() || TournamentRules::HasFreeEntry(*_tournament)) return Localized("EnterFreeText", "Enter FREE!");
    // The option the entry charges. [dc:tournament-price-shown-charged]
    const auto cost = TournamentRules::GetMyEntryCost(*_tournament);
    // Reached with null when the first affordable option is hidden, or when nothing is affordable
    // and no option is visible.
    if (!cost) return std::nullopt;
    return Filled("EnterCostText", "Enter {0}{1}", {cost->Quantity.ToString(), CommodityIcon(cost->Key)});
}

std::vector<Engine::Value> TournamentViewModel::TournamentCells() const {
    std::vector<Engine::Value> cells;
    if (!_tournament || !_tournament->Standings) return cells;
    // Null standings are left out, so a cell's position can differ from the standing's index: a
    // list of A, null, B gives two cells, with B second.
    for (const auto& standing : *_tournament->Standings)
        if (standing) cells.push_back(Engine::Value::BoxShared(standing));
    return cells;
}

void TournamentViewModel::EnterTournament() {
    auto* manager = ScreenTournaments();
    // Both are needed: the manager performs the entry, and the held record supplies the id. The
    // missing state is logged so that a press without effect leaves a trace.
    if (!manager || !_tournament) {
        Competition::Log(LogLevel::Warn, "TournamentViewModel", "Ignoring attempt to enter tournament because required state is null");
        return;
    }
    manager->EnterTournament(TournamentRules::Id(*_tournament), StartContext::TournamentEventLobby);
}

void TournamentViewModel::EnterLeaderboards() {
    auto* manager = ScreenTournaments();
    if (!manager || !_tournament) {
        Competition::Log(LogLevel::Warn, "TournamentViewModel", "Ignoring attempt to enter leaderboards because required state is null");
        return;
    }
    // Hands over the record itself, not the id that EnterTournament sends.
    manager->EnterLeaderboards(_tournament);
}

void TournamentViewModel::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

// ---- the banner ----

void TournamentBannerViewModel::Describe(Engine::ClassBuilder<TournamentBannerViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("SeasonName", &TournamentBannerViewModel::SeasonName)
        .Property("HasSeason", &TournamentBannerViewModel::HasSeason);
}

void TournamentBannerViewModel::OnActivated() {
    ViewModel::OnActivated();
    auto* manager = ScreenTournaments();
    // One subscription serves all activations. If the manager was not there yet, _onSeasons is
    // still empty and the next activation subscribes.
    if (!manager || _onSeasons) return;
    const Engine::Ref<TournamentBannerViewModel> self(this);
    _onSeasons = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || name != "Seasons") return;
        // The new values are sent along with the names. Both are raised because a season that
        // starts or ends changes the title as well as the flag.
        self->RaisePropertyChanged("SeasonName", self->SeasonName());
        self->RaisePropertyChanged("HasSeason", self->HasSeason());
    });
}

std::string TournamentBannerViewModel::SeasonName() const {
    auto* manager = ScreenTournaments();
    if (manager && manager->ActiveSeason() && manager->ActiveSeason()->Season && manager->ActiveSeason()->Season->Name)
        return *manager->ActiveSeason()->Season->Name;
    return Localized("TournamentLobbyCellTitle", "Tournament Lobby");
}

bool TournamentBannerViewModel::HasSeason() const {
    auto* manager = ScreenTournaments();
    // True for any active season, even one without a name, so SeasonName may still be the lobby
    // title while this is true.
    return manager && manager->ActiveSeason();
}

// ---- standings ----

void StandingsViewModel::Describe(Engine::ClassBuilder<StandingsViewModel>& c) {
    using V = StandingsViewModel;
    // EnterAgainTimeRemaining, EnterAgainCostTime and TrophyImage are also raised one by one under
    // these names, in TimerRoutine and in the sprite callback, so a rename has to reach those
    // strings too.
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("EventName", [](const V& vm) { return TextValue(vm.EventName()); })
        .Property("Score", &V::Score)
        .Property("TournamentAvailable", &V::TournamentAvailable)
        .Property("ResultsPending", &V::ResultsPending)
        .Property("QualifyForGrandPrize", &V::QualifyForGrandPrize)
        .Property("QualifyForHonorableMentionPrize", &V::QualifyForHonorableMentionPrize)
        .Property("QualifiedText", [](const V& vm) { return TextValue(vm.QualifiedText()); })
        .Property("ScoreToBeatText", [](const V& vm) { return TextValue(vm.ScoreToBeatText()); })
        .Property("ScoreToBeatPrizeText", [](const V& vm) { return TextValue(vm.ScoreToBeatPrizeText()); })
        .Property("HighScoreText", [](const V& vm) { return TextValue(vm.HighScoreText()); })
        .Property("HighScorePrizeText", [](const V& vm) { return TextValue(vm.HighScorePrizeText()); })
        .Property("EnterAgainCost", [](const V& vm) { return TextValue(vm.EnterAgainCost()); })
        .Property("EnterAgainTimeRemaining", [](const V& vm) { return TextValue(vm.EnterAgainTimeRemaining()); })
        .Property("EnterAgainCostTime", [](const V& vm) { return TextValue(vm.EnterAgainCostTime()); })
        .Property("TrophyImage", [](const V& vm) { return vm._trophy; })
        .Property("IsIncentivizedVideoAvailable", &V::IsIncentivizedVideoAvailable)
        .Property("ScratchersRewardAmount", &V::ScratchersRewardAmount)
        .Method("EnterTournament", &V::EnterTournament)
        .Method("EnterTournamentWithIncentivizedVideoOverride", &V::EnterTournamentWithIncentivizedVideoOverride)
        .Method("WatchVideo", &V::WatchVideo)
        .Method("EnterLeaderboards", &V::EnterLeaderboards)
        .Method("ClickClose", &V::ClickClose)
        .Method("NavigateBack", &V::NavigateBack)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

void StandingsViewModel::OnLoaded() {
    if (!_registered) CommonServiceFactory::Register<StandingsViewModel>(*this);
    TournamentRegister(*this, TournamentManager::StandingsView, _registered);
}

void StandingsViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The subscription stays in place while another view covers this one. Without the top-of-stack
    // test, a back press meant for the covering view would navigate away from here as well.
    _onBack = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>(
        [self = Engine::Ref<StandingsViewModel>(this)](const KivoGUI::HardwareBackEvent&) {
            if (self && KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(self.Get())) self->NavigateBack();
        });
}

void StandingsViewModel::OnTeardown() {
    // The back subscription is dropped first, so that no back press is handled while the rest of
    // the screen is being taken down.
    _onBack = {};
    if (_registered) CommonServiceFactory::Unregister<StandingsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void StandingsViewModel::OnActivated() {
    ViewModel::OnActivated();
    Refresh();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, TimerRoutine());
}

void StandingsViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    // Repeated here so that a screen coming back into view shows the manager's present history and
    // game even when no new activation precedes the transition.
    Refresh();
}

// Takes over the manager's history record and game, then starts what depends on them. The order
// matters: the reward amount reads _game, the icon address comes from _tournament, and the closing
// raise makes the bindings read both. Without a manager the earlier record and game stay.
void StandingsViewModel::Refresh() {
    if (auto* manager = ScreenTournaments()) {
        _tournament = manager->CurrentHistory();
        _game = manager->CurrentGame();
    }
    // Scratchers are refreshed only when the finished game awards some, so a standings view
    // without a game leaves them alone.
    if (ScratchersRewardAmount() > 0)
        if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    const auto& meta = _tournament ? _tournament->TournamentMetadata : nullptr;
    if (meta && meta->IconUrl && !meta->IconUrl->empty())
        if (auto* textures = FindService<TextureManager>()) {
            const Engine::Ref<StandingsViewModel> self(this);
            // The sprite may arrive after the raise at the end of Refresh, so the callback raises
            // TrophyImage itself. If the screen is gone or no sprite came, the trophy stays as it
            // was.
            textures->GetSpriteAsync(*meta->IconUrl, [self](std::shared_ptr<Engine::UI::Sprite> sprite) {
                if (!self || !sprite) return;
                self->_trophy = Engine::Value::BoxShared(sprite);
                self->RaisePropertyChanged("TrophyImage", self->_trophy);
            });
        }
    RaiseAllPropertiesChanged();
}

Engine::Routine StandingsViewModel::TimerRoutine() {
    while (true) {
        // Raised before the first wait, so the texts are current as soon as the routine starts.
        // Both names are needed because the combined line contains the remaining time too.
        RaisePropertyChanged("EnterAgainTimeRemaining", TextValue(EnterAgainTimeRemaining()));
        RaisePropertyChanged("EnterAgainCostTime", TextValue(EnterAgainCostTime()));
        co_await Engine::WaitSeconds(1.0);
    }
}

// Null means either that the index is past the end or that the entry itself is null, so callers
// need just one test. The pointer is borrowed from _tournament and must not be kept once that
// record is replaced.
const Duvevoze::Common::TournamentRankStanding* StandingsViewModel::Tier(std::size_t index) const {
    if (!_tournament || !_tournament->Standings || index >= _tournament->Standings->size()) return nullptr;
    return (*_tournament->Standings)[index].get();
}

std::string StandingsViewModel::HeaderTitle() const { return Localized("StandingsHeader", "Standings"); }

std::optional<std::string> StandingsViewModel::EventName() const {
    return _tournament && _tournament->TournamentMetadata ? _tournament->TournamentMetadata->Name : std::nullopt;
}

// Zero can mean a game scored at 0 or no game at all; HasScores is what tells them apart.
int64_t StandingsViewModel::Score() const { return _game && _game->Player1 ? _game->Player1->Score : 0; }

bool StandingsViewModel::TournamentAvailable() const {
    // Goes by the status stored in the record, not by the clock as TournamentRules::IsEnterable
    // does, so the answer changes only when the record does.
    return _tournament && _tournament->TournamentMetadata && _tournament->TournamentMetadata->Status == TournamentStatus::Active;
}

bool StandingsViewModel::ResultsPending() const {
    return _tournament && _tournament->TournamentMetadata && _tournament->TournamentMetadata->Status == TournamentStatus::Pending;
}

bool StandingsViewModel::HasScores() const { return _tournament && _tournament->PlayerData && _game && _game->Player1; }

// Takes the better of the current game and the recorded high score, so a new best counts even if
// the record does not hold it yet: a game of 420 against a recorded 380 gives 420. A missing high
// score counts as 0.
int64_t StandingsViewModel::BestScore() const {
    const int64_t high = _tournament && _tournament->PlayerData ? _tournament->PlayerData->HighScore.value_or(0) : 0;
    return std::max(Score(), high);
}

// A tier that is not there reaches nobody.
bool StandingsViewModel::QualifyForGrandPrize() const {
    const auto* tier = Tier(0);
    // Reaching the tier's score exactly is enough: with a RankScore of 500, a best score of 500
    // qualifies and 499 does not. HasScores comes first because BestScore would otherwise turn
    // missing data into a 0 that could pass.
    return HasScores() && tier && BestScore() >= tier->RankScore;
}

bool StandingsViewModel::QualifyForHonorableMentionPrize() const {
    const auto* tier = Tier(1);
    // Also true for a grand prize winner whenever tier 1 asks no more than tier 0, so code that
    // must choose one prize tests the grand prize first.
    return HasScores() && tier && BestScore() >= tier->RankScore;
}

std::optional<std::string> StandingsViewModel::QualifiedText() const {
    if (!_tournament) return std::nullopt;
    const bool running = TournamentAvailable();
    // The higher prize is tested first, since a score that reaches it normally reaches the
    // honorable mention as well. The running flag only picks between the wording for a prize still
    // open and one already decided.
    if (QualifyForGrandPrize())
        return running ? Localized("QualifiedForGrandPrize", "You're currently qualified for the grand prize!")
                       : Localized("WonGrandPrize", "You won the grand prize!");
    if (QualifyForHonorableMentionPrize())
        return running ? Localized("QualifiedForHonorableMention", "You're qualified for an honorable mention!")
                       : Localized("ReceivedHonorableMention", "You won an honorable mention!");
    return running ? Localized("NotQualifiedForGPrize", "You're not qualified for a prize")
                   : Localized("DidNotWinPrize", "You didn't win a prize.");
}

// Finds the score the player should aim for next, using the recorded high score and not the
// current game. None means there are no standings; 0 means no listed score is higher than the
// player's.
std::optional<int64_t> StandingsViewModel::ScoreToBeat() const {
    if (!_tournament || !_tournament->Standings || _tournament->Standings->empty()) return std::nullopt;
    const auto& standings = *_tournament->Standings;
    if (_tournament->PlayerData && _tournament->PlayerData->HighScore) {
        const int64_t high = *_tournament->PlayerData->HighScore;
        // Walks up from the last standing. With 900, 700 and 500 listed in that order and a high
        // score of 600, it passes 500 and returns 700; a high score of exactly 700 moves on to
        // 900. Testing before decrementing lets the unsigned index visit 0 without wrapping round.
        for (auto i = standings.size(); i-- > 0;)
            if (standings[i] && standings[i]->RankScore > high) return standings[i]->RankScore;
        return 0;
    }
    // A player without a high score aims at the last listed standing. The list is known to be
    // non-empty here, which back() requires.
    return standings.back() ? standings.back()->RankScore : 0;
}

std::optional<std::string> StandingsViewModel::ScoreToBeatText() const {
    const auto score = ScoreToBeat();
    if (!score) return std::nullopt;
    return Filled("ScoreToBeat", "Score to Beat:{0}",
                  {TournamentColoured(std::to_string(*score), "BVThemeTournamentStandingScoreToBeatText")});
}

namespace {

// The first three rewards of a tier as texts.
std::vector<std::string> RewardTexts(const Duvevoze::Common::TournamentRankStanding* tier) {
    std::vector<std::string> texts;
    if (!tier || !tier->Rewards) return texts;
    for (const auto& reward : *tier->Rewards) {
        // Counts texts, not list positions, so a null reward does not use up one of the three
        // places: a, null, b, c, d gives a, b and c.
        if (texts.size() == 3) break;
        if (reward) texts.push_back(CommodityText(reward->Quantity, reward->Key));
    }
    return texts;
}

std::optional<std::string> PrizeLine(const std::vector<std::string>& texts, const char* const keys[3],
                                     const char* const english[3]) {
    if (texts.empty()) return std::nullopt;
    // Turns the number of texts into an index into keys and english, so two texts give 1 and the
    // two-prize wording. The empty case has to return earlier, because 0 - 1 would wrap to a huge
    // unsigned value.
    const std::size_t n = std::min<std::size_t>(texts.size(), 3) - 1;
    if (n == 2) return Filled(keys[2], english[2], {texts[0], texts[1], texts[2]});
    if (n == 1) return Filled(keys[1], english[1], {texts[0], texts[1]});
    return Filled(keys[0], english[0], {texts[0]});
}

}  // namespace

std::optional<std::string> StandingsViewModel::ScoreToBeatPrizeText() const {
    if (!_tournament || !_tournament->Standings) return std::nullopt;
    // The tier 0 rewards are shown whatever the player's own score is; only the wording depends on
    // whether the tournament is running.
    const auto texts = RewardTexts(Tier(0));
    if (TournamentAvailable()) {
        // The two arrays run in parallel: position i holds the key and the English fallback for i
        // + 1 rewards, and each fallback has as many placeholders as PrizeLine fills.
        static const char* const keys[3] = {"WinOneGrandPrize", "WinTwoGrandPrizes", "WinThreeGrandPrizes"};
        static const char* const english[3] = {"Win {0}!", "Win {0} + {1}!", "Win {0} + {1} + {2}!"};
        return PrizeLine(texts, keys, english);
    }
    static const char* const keys[3] = {"OneGrandPrize", "TwoGrandPrizes", "ThreeGrandPrizes"};
    static const char* const english[3] = {"{0}!", "{0} + {1}!", "{0} + {1} + {2}!"};
    return PrizeLine(texts, keys, english);
}

std::optional<std::string> StandingsViewModel::HighScoreText() const {
    if (!HasScores()) return std::nullopt;
    // Shows BestScore, the same number the prize checks use, so the score on screen agrees with
    // the qualification text beside it.
    return Filled("YourHighScore", "Your High Score: {0}",
                  {TournamentColoured(std::to_string(BestScore()), "BVThemeTournamentStandingPlayerScoreText")});
}

std::optional<std::string> StandingsViewModel::HighScorePrizeText() const {
    if (!_tournament || !_tournament->Standings) return std::nullopt;
    const bool grand = QualifyForGrandPrize();
    // Also the answer when there is no game or no player data, since both checks are then false.
    if (!grand && !QualifyForHonorableMentionPrize()) return Localized("TryAgain", "Try Again!");
    // A player who reaches both tiers is shown only the tier 0 rewards. If the chosen tier lists
    // no rewards, PrizeLine gives none.
    const auto texts = RewardTexts(Tier(grand ? 0 : 1));
    if (TournamentAvailable()) {
        static const char* const keys[3] = {"CouldWinOneGrandPrize", "CouldWinTwoGrandPrizes", "CouldWinThreeGrandPrizes"};
        static const char* const english[3] = {"You could win {0}!", "You could win {0} + {1}!", "You could win {0} + {1} + {2}!"};
        return PrizeLine(texts, keys, english);
    }
    static const char* const keys[3] = {"YouWonOneGrandPrize", "YouWonTwoGrandPrizes", "YouWonThreeGrandPrizes"};
    static const char* const english[3] = {"You Won {0}!", "You Won {0} + {1}!", "You Won {0} + {1} + {2}!"};
    return PrizeLine(texts, keys, english);
}

std::optional<std::string> StandingsViewModel::EnterAgainCost() const {
    if (!_tournament || !_tournament->TournamentMetadata) return std::nullopt;
    // What entering again charges. [dc:tournament-price-shown-charged]
    const auto cost = TournamentRules::GetMyEntryCost(*_tournament);
    // A free entry lands here too, so no price is shown for it.
    if (!cost) return std::nullopt;
    // The fraction is cut off before formatting, so a price of 1234.9 is shown as 1234 with the
    // thousands format applied.
    return CommodityText(cost->Quantity, cost->Key);
}

std::optional<std::string> StandingsViewModel::EnterAgainTimeRemaining() const {
    if (!_tournament || !_tournament->TournamentMetadata || !_tournament->TournamentMetadata->End) return std::nullopt;
    // Counts to the end of the tournament and not to its last entry, as the tournament screen's
    // countdown does.
    return TimeSpanExtensions::FriendlyText(*_tournament->TournamentMetadata->End - ApproximateServerTime());
}

std::optional<std::string> StandingsViewModel::EnterAgainCostTime() const {
    if (!_tournament) return std::nullopt;
    // A missing cost or time leaves its place in the line empty, so the whole text is none only
    // when no tournament is held.
    return Filled("EnterTournamentCostAndTimeLeft", "{0} - Closes in {1}",
                  {EnterAgainCost().value_or(""), EnterAgainTimeRemaining().value_or("")});
}

bool StandingsViewModel::IsIncentivizedVideoAvailable() const {
    // The record has to allow the video before the ad service is asked, so a player who may not
    // use it gets false even when an ad is ready.
    if (!_tournament || !_tournament->PlayerData || !_tournament->PlayerData->CanUseIncentivizedVideo) return false;
    const auto* ads = FindService<IGameplayAds>();
    // The placement name has to equal the one WatchVideo passes; otherwise availability would be
    // checked for a different placement than the one shown.
    return ads && ads->IsIncentivizedVideoAvailable("TournamentEntry");
}

int32_t StandingsViewModel::ScratchersRewardAmount() const {
    // Whatever EndGameReward returns lives until the full expression ends, which covers the call
    // that uses its raw pointer. Without a game the amount is 0, and Refresh then skips the
    // scratchers.
    return _game ? Duvevoze::Zidavo::Common::GameExtensions::ComputeScratchersRewardAmount(_game->EndGameReward().get()) : 0;
}

void StandingsViewModel::EnterTournament() {
    // Does nothing, and logs nothing, when the manager or the record is missing.
    if (auto* manager = ScreenTournaments(); manager && _tournament)
        manager->EnterTournament(TournamentRules::Id(*_tournament), StartContext::TournamentEventLobby);
}

// Kept apart from EnterTournament because the manager has its own call for an entry made through a
// video. WatchVideo ends here, and bindings can call it directly too.
void StandingsViewModel::EnterTournamentWithIncentivizedVideoOverride() {
    if (auto* manager = ScreenTournaments(); manager && _tournament)
        manager->EnterTournamentWithIncentivizedVideoOverride(TournamentRules::Id(*_tournament), StartContext::TournamentEventLobby);
}

void StandingsViewModel::WatchVideo() {
    auto* ads = FindService<IGameplayAds>();
    if (!ads) return;
    const Engine::Ref<StandingsViewModel> self(this);
    // The tournament is read when the video finishes, not when it starts, so a Refresh in between
    // decides which one is entered. A video that was not watched to the callback's satisfaction,
    // with watched false, enters nothing.
    ads->ShowIncentivizedAd("TournamentEntry", [self](bool watched) {
        // A screen gone meanwhile enters nothing.
        if (self && watched) self->EnterTournamentWithIncentivizedVideoOverride();
    });
}

void StandingsViewModel::EnterLeaderboards() {
    if (auto* manager = ScreenTournaments(); manager && _tournament) manager->EnterLeaderboards(_tournament);
}

void StandingsViewModel::ClickClose() {
    // Pops without naming a target view, unlike NavigateBack, which names the main menu.
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void StandingsViewModel::NavigateBack() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* views = FindService<KivoGUI::Views>();
    // Shared by the bound command and the hardware back handler. If the Views service is missing,
    // the pop still happens, only without the main menu as its target.
    if (stack) stack->Pop(views ? views->MainMenu() : nullptr);
}

// Registers the three view models described above, under the group the menu cells also use.
void RegisterTournamentScreenTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TournamentViewModel>("Competition");
    types.Register<TournamentBannerViewModel>("Competition");
    types.Register<StandingsViewModel>("Competition");
}

}  // namespace Zidavo::Client
