/*
 * Runs the scratch card screen: it deals a six-cell grid for the current card, tracks which cells
 * are uncovered, redeems the card once enough are, and shows the result pop-up. ResetScratcher is
 * the single point where a card is set up; cell hits from the pad go through UncoverCell and
 * RevealedTest to ShowThePopUp, which makes the redeem call. PlayAnotherScratcher then photographs
 * the used card, deals the next one beneath it and waits for the flip to end. Views bind to
 * computed properties, so code that changes an input flag must raise the affected property names
 * itself. Two small methods at the top register a shared set of pictures as a service.
 */
#include "events/scratchers/ScratcherViewModel.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/localization/LocalizationManager.h"
#include "core/config/AppConfig.h"
#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratchersManager.h"
#include "events/scratchers/UsedScratcherViewModel.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/net/NetworkService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::ConnectivityChangedEvent;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Localization::LocalizationManager;

namespace {

const char* const CellNames[ScratcherViewModel::CellCount] = {"One", "Two", "Three", "Four", "Five", "Six"};

// Builds a bound property name from a zero-based cell: Cell(0, "Value") gives "CellOneValue".
// Describe and the change notifications both go through it, so the names cannot drift apart. There
// is no range check, so callers pass 0 to CellCount - 1.
std::string Cell(int cell, const char* what) { return std::string("Cell") + CellNames[cell] + what; }

// Falls back to the English text when the lookup returns null, so callers always get a string to
// show.
std::string ScratcherLocalized(std::string_view key, std::string_view english, std::string_view comment) {
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

Duvevoze::Common::RandomGenerator& Random() {
    return CommonServiceFactory::GetService<Duvevoze::Common::IRandom>().Random();
}

}  // namespace

// ---- the pictures ----

void ScratchersStaticImages::OnFirstFrame() {
    // The first instance becomes the service; a later one finds it registered and destroys its own
    // game object instead of replacing it.
    if (CommonServiceFactory::ServiceExists<ScratchersStaticImages>()) return GetGameObject().Destroy();
    CommonServiceFactory::Register<ScratchersStaticImages>(*this);
}

void ScratchersStaticImages::OnTeardown() {
    CommonServiceFactory::Unregister<ScratchersStaticImages>(*this);
    Component::OnTeardown();
}

// ---- the screen ----

void ScratcherViewModel::Describe(Engine::ClassBuilder<ScratcherViewModel>& c) {
    // The names given here are what views bind to and must match the strings passed to
    // RaisePropertyChanged; a mismatch compiles but leaves the view without updates.
    c.Namespace("Zidavo.Client")
        .Property("HowToPlayIcon", &ScratcherViewModel::HowToPlayIcon)
        .Property("CurrentScratcher", [](ScratcherViewModel& s) {
            auto* manager = s.Manager();
            return manager ? manager->CurrentScratcher() : nullptr;
        })
        .Property("IsScratching", &ScratcherViewModel::IsScratching)
        .Property("CanScratch", &ScratcherViewModel::CanScratch)
        .Property("ShowScratchBlocker", &ScratcherViewModel::ShowScratchBlocker)
        .Property("HasScratchers", &ScratcherViewModel::HasScratchers)
        .Property("ScratcherCount", &ScratcherViewModel::ScratcherCount)
        .Property("IsLoading", &ScratcherViewModel::IsLoading)
        .Property("LoadingLabel", &ScratcherViewModel::LoadingLabel)
        .Property("IsWinner", &ScratcherViewModel::IsWinner)
        .Property("ShowPopUp", &ScratcherViewModel::ShowPopUp)
        .Property("ShowWinningScratcherParticleEffect", &ScratcherViewModel::ShowWinningScratcherParticleEffect)
        .Property("PopUpButtonLockout", &ScratcherViewModel::PopUpButtonLockout)
        .Property("EnableParticles", &ScratcherViewModel::EnableParticles)
        .Property("ShowUsedScratcherImage", &ScratcherViewModel::ShowUsedScratcherImage,
                  &ScratcherViewModel::SetShowUsedScratcherImage)
        .Property("InitialLoad", &ScratcherViewModel::InitialLoad, &ScratcherViewModel::SetInitialLoad)
        .Property("TransitionComplete", &ScratcherViewModel::TransitionComplete)
        .Property("UsedScratcher", &ScratcherViewModel::UsedScratcher)
        .Property("BannerTitle", &ScratcherViewModel::BannerTitle)
        .Property("PrizeLabel", &ScratcherViewModel::PrizeLabel)
        .Property("CallToActionLabel", &ScratcherViewModel::CallToActionLabel)
        .Method("Dismiss", &ScratcherViewModel::Dismiss)
        .Method("HowToPlay", &ScratcherViewModel::HowToPlay)
        .Method("BackToScratcher", &ScratcherViewModel::BackToScratcher)
        .Method("PlayAnotherScratcher", &ScratcherViewModel::PlayAnotherScratcher)
        .Method("GetMoreScratchers", &ScratcherViewModel::GetMoreScratchers);
    // Registers four properties per cell. The lambdas capture i by value because they run long
    // after this loop has ended.
    for (int i = 0; i < CellCount; ++i) {
        c.Property(Cell(i, "Value"), [i](ScratcherViewModel& s) { return s.CellValue(i); });
        c.Property(Cell(i, "Commodity"), [i](ScratcherViewModel& s) { return s.CellCommodity(i); });
        c.Property(Cell(i, "TextColor"), [i](ScratcherViewModel& s) { return s.CellTextColor(i); });
        c.Property(Cell(i, "Revealed"), [i](ScratcherViewModel& s) { return s.CellRevealed(i); });
    }
}

// Looked up on each call rather than kept, and it can be null, so callers test the result; without
// a manager the count reads 0 and scratching is off.
ScratchersManager* ScratcherViewModel::Manager() const { return FindService<ScratchersManager>(); }

bool ScratcherViewModel::HasScratchers() const { return ScratcherCount() > 0; }

int ScratcherViewModel::ScratcherCount() const {
    const auto* manager = Manager();
    return manager ? manager->NumScratchersOwned() : 0;
}

// Combines the screen's own flag with the stock, the configuration, the connection and the last
// redeem's outcome; one failing condition is enough to block the pad. Nothing is stored, so a
// change to any input needs a "CanScratch" notification to reach the views.
bool ScratcherViewModel::CanScratch() const {
    const auto* manager = Manager();
    // Nothing to scratch until the manifest says what the card is.
    // [dc:scratcher-redeem-before-manifest]
    return _canScratch && !_awaitingManifest && HasScratchers() && AppConfig::AreScratchersEnabled() && _isOnline &&
           manager && !manager->HasRedeemFailed();
}

// The blocker shows only while scratching is off, and then only for a flip, the help side, an
// untouched screen, or a card that was not the last one. After the last card is finished, with
// none of the others applying, it stays away.
bool ScratcherViewModel::ShowScratchBlocker() const {
    return !CanScratch() && (_isFlipping || !_isLastScratcher || _initialLoad || _isHelpShowing);
}

void ScratcherViewModel::SetInitialLoad(bool value) {
    if (_initialLoad == value) return;
    _initialLoad = value;
    RaisePropertyChanged("InitialLoad");
}

void ScratcherViewModel::SetIsScratching(bool value) {
    if (_isScratching == value) return;
    _isScratching = value;
    RaisePropertyChanged("IsScratching");
}

// The winning colour waits for the whole card to be revealed, so a single uncovered match cell
// does not give the prize away. ShowThePopUp raises the cell properties again for this reason: the
// colour changes without the cell itself changing.
Engine::Color ScratcherViewModel::CellTextColor(int cell) const {
    return _scratcherRevealed && CellWinner(cell) ? _winningColor : _commonColor;
}

// Zero and one take the singular, larger amounts the plural. For example ("BonusRoll", 5) looks up
// "BonusRollPlural" and falls back to "BonusRolls", while ("BonusRoll", 0) looks up "BonusRoll".
// "UnknownScratcher" has its own pair of keys because its raw key is not fit to display.
std::string ScratcherViewModel::GetCommodityDisplayName(const std::string& commodityKey, int quantity) {
    if (commodityKey == "UnknownScratcher")
        return quantity <= 1 ? ScratcherLocalized("ScratcherWinDisplayName", "Scratcher",
                                         "Displayed as one of the rare rewards on a winning scratcher")
                             : ScratcherLocalized("ScratcherWinDisplayNamePlural", "Scratchers",
                                         "Displayed as one of the rare rewards on a winning scratcher if more than one "
                                         "are awarded");
    if (quantity <= 1) return ScratcherLocalized(commodityKey, commodityKey, "Display name for commodity " + commodityKey);
    return ScratcherLocalized(commodityKey + "Plural", commodityKey + "s",
                     "Display name for commodity " + commodityKey + " if more than one are awarded");
}

// Drops from the pool the amounts already present maxRepeats times or more in values. With a limit
// of 2, values 10, 10, 25 and pool 10, 25, 50 leave 25 and 50.
void ScratcherViewModel::RemoveDuplicates(const std::vector<int>& values, std::vector<int>& pool, int maxRepeats) {
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](int v) { return std::count(values.begin(), values.end(), v) >= maxRepeats; }),
               pool.end());
}

// A value of 0 marks a cell as free for the dealing code, so this has to run before a new card is
// dealt. Commodity names are left alone, as dealing a cell overwrites its name.
void ScratcherViewModel::ClearCards() {
    _cellValue.fill(0);
    _cellWinner.fill(false);
    _targetsNeededForCompletion.fill(false);
}

// Draws one amount for a cell that carries no prize. Amounts already on two cells are removed
// first, so fillers cannot form a false three of a kind. The pool is shared by reference and
// shrinks from cell to cell; if it runs out, the cell keeps its 0 and its former name.
void ScratcherViewModel::GiveFiller(std::size_t cell, std::vector<int>& pool, const std::string& nameKey) {
    RemoveDuplicates(std::vector<int>(_cellValue.begin(), _cellValue.end()), pool, 2);
    if (pool.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    _cellValue[cell] = pool[pick(Random())];
    _cellCommodity[cell] = GetCommodityDisplayName(nameKey, _cellValue[cell]);
}

// Deals the card afresh and covers every cell again, with one of three outcomes: wait for the
// manager's data, show the pop-up for an empty stock, or lay out a grid. Pass false for
// resetUsedScratcher while the picture of the used card must stay up over the new one, as NextCard
// does.
void ScratcherViewModel::ResetScratcher(bool resetUsedScratcher) {
    SetIsScratching(false);
    auto* manager = Manager();
    // Before the first refresh the owned list says nothing yet; before a
    // manifest an owned card cannot be told a winner.
    _awaitingManifest = manager && (!manager->HasRefreshed() || (!manager->HasManifest() && manager->NumScratchersOwned() > 0));
    // No cell is dealt here and the method returns before RevealedTest, so a waiting card can be
    // neither finished nor redeemed. The manager's change listener calls this method again while
    // the flag is set. With a refreshed list, no cards owned and no manifest there is nothing to
    // wait for, and the code goes on to the pop-up for an empty stock.
    if (_awaitingManifest) {
        // The card waits for the manifest. [dc:scratcher-redeem-before-manifest]
        _hasCard = false;
        _showPopUp = false;
        NotifyCells();
        RaisePropertyChanged("IsLoading");
        RaisePropertyChanged("CanScratch");
        RaisePropertyChanged("ShowPopUp");
        if (_sketchPad) _sketchPad->Reset();
        return;
    }
    // Applies only until the player first touches the screen. After that, an empty stock takes the
    // other branch and gets an ordinary grid, which CanScratch keeps closed because no card is
    // owned.
    if (!HasScratchers() && _initialLoad) {
        _isWinner = false;
        _showPopUp = true;
        _hasCard = false;
    } else {
        _showPopUp = false;
        const auto rewards = manager ? manager->CurrentScratcherRewards() : nullptr;
        _hasCard = manager && manager->CurrentScratcher() != nullptr;
        // Having a rewards object is what makes a winner, whatever it contains; a losing card is
        // one for which the manager returns null.
        _isWinner = rewards != nullptr;
        RaisePropertyChanged("IsWinner");
        std::vector<int> pool(FillerAmounts.begin(), FillerAmounts.end());
        // Needed before the placement loop below: a finished card can leave all six cells
        // non-zero, and the search for a free one would then never end.
        ClearCards();
        if (_isWinner) {
            if (rewards->Adjustments)
                for (const auto& item : *rewards->Adjustments) {
                    // The grid shows a single prize, so when several adjustments have a positive
                    // quantity the last one gives the amount and the name.
                    if (!item) continue;
                    _commodityValue = item->Quantity();
                    if (item->Quantity() > 0) {
                        _commodityKey = item->CommodityKey().value_or("");
                        _commodityDisplayName = GetCommodityDisplayName(_commodityKey, item->Quantity());
                    }
                }
            // Picks random cells for the three matches, drawing again while the cell is taken.
            // Only these three are needed for completion, so a winning card ends as soon as they
            // are uncovered, even with fillers still hidden.
            std::uniform_int_distribution<std::size_t> pickCell(0, CellCount - 1);
            for (int placed = 0; placed < 3; ++placed) {
                std::size_t cell = pickCell(Random());
                while (_cellValue[cell] != 0) cell = pickCell(Random());
                _cellValue[cell] = _commodityValue;
                _cellCommodity[cell] = _commodityDisplayName;
                _cellWinner[cell] = true;
                _targetsNeededForCompletion[cell] = true;
            }
            // Taking the prize amount out of the pool keeps the match count at exactly three. With
            // a prize of 50, the other cells might read 10, 10 and 25 but cannot read 50.
            pool.erase(std::remove(pool.begin(), pool.end(), _commodityValue), pool.end());
            for (std::size_t cell = 0; cell < CellCount; ++cell) {
                if (_cellWinner[cell]) continue;
                _targetsNeededForCompletion[cell] = false;
                GiveFiller(cell, pool, _commodityKey);
            }
        } else {
            // A losing card has no matches to find, so all six cells must be uncovered before it
            // counts as finished.
            for (std::size_t cell = 0; cell < CellCount; ++cell) {
                _targetsNeededForCompletion[cell] = true;
                GiveFiller(cell, pool, "BonusRoll");
            }
        }
        _cellRevealed.fill(false);
        _enableParticles = true;
        // ShowThePopUp spends this together with _hasCard on the first full reveal, which limits
        // each deal to one redeem call.
        _canRedeemScratcher = true;
        _canScratch = true;
        _showPopUp = false;
        _scratcherRevealed = false;
        _showWinningScratcherParticleEffect = false;
        if (resetUsedScratcher) _showUsedScratcherImage = false;
        _popUpButtonLockout = false;
        _segueInProgress = false;
    }
    NotifyCells();
    RaisePropertyChanged("IsLoading");
    // A card just dealt has its needed cells covered, so the test fails and no pop-up opens. In
    // the branch for an empty stock it works on flags left from earlier, and there the cleared
    // _hasCard prevents a redeem.
    RevealedTest();
    RaisePropertyChanged("ShowPopUp");
    if (_sketchPad) _sketchPad->Reset();
}

void ScratcherViewModel::NotifyCells() {
    for (const char* what : {"Revealed", "TextColor", "Commodity", "Value"})
        for (int i = 0; i < CellCount; ++i) RaisePropertyChanged(Cell(i, what));
}

void ScratcherViewModel::NotifyPopUp() {
    for (const char* name :
         {"BannerTitle", "PrizeLabel", "CallToActionLabel", "ShowPopUp", "PopUpButtonLockout", "ScratcherCount", "HasScratchers"})
        RaisePropertyChanged(name);
}

// Handles the pad's report that a cell has been hit. Indices outside the grid are ignored, and a
// repeated hit changes no cell state but still runs the completion test.
void ScratcherViewModel::UncoverCell(int cell) {
    if (cell < 0 || cell >= CellCount) return;
    _cellRevealed[Index(cell)] = true;
    RaisePropertyChanged(Cell(cell, "Revealed"));
    RevealedTest();
}

// The card is complete when no needed cell is still covered: on a winner needing cells 0, 2 and 5,
// uncovering 1 and 3 as well makes no difference. The flag is stored before the pop-up opens
// because the pop-up's redeem check, the title and the cell colours all read it.
void ScratcherViewModel::RevealedTest() {
    bool revealed = true;
    for (std::size_t i = 0; i < CellCount; ++i)
        if (_targetsNeededForCompletion[i] && !_cellRevealed[i]) revealed = false;
    _scratcherRevealed = revealed;
    if (revealed) ShowThePopUp();
}

// Can run more than once per card, since uncovering leftover fillers on a finished winner passes
// through RevealedTest again. The pop-up part repeats, but the redeem block does not, because its
// conditions are cleared on the first pass.
void ScratcherViewModel::ShowThePopUp() {
    _showPopUp = true;
    _popUpButtonLockout = true;
    NotifyCells();
    NotifyPopUp();
    // Only a card set up from a scratcher is redeemed. [dc:scratcher-no-card-no-redeem]
    if (_scratcherRevealed && _canRedeemScratcher && _hasCard) {
        if (_isWinner) {
            _showWinningScratcherParticleEffect = true;
            RaiseTrigger("WinningScratcherAudio");
            RaisePropertyChanged("ShowWinningScratcherParticleEffect");
        }
        // Read before the redeem call, so the card in hand is still part of the count: 1 means
        // nothing is left after it.
        _isLastScratcher = ScratcherCount() == 1;
        // Both flags are cleared before the manager is called, so a reveal test triggered during
        // that call cannot redeem the same card twice.
        _canRedeemScratcher = false;
        _hasCard = false;
        if (auto* manager = Manager()) manager->RedeemScratcher();
        // Raised a second time because the labels and the count depend on the manager's stock,
        // which the redeem call may have changed.
        NotifyPopUp();
    }
    _enableParticles = false;
    RaisePropertyChanged("EnableParticles");
    KivoGUI::KivoApplication::StartApplicationRoutine(UnlockPopUp(Engine::Ref<ScratcherViewModel>(this)));
}

// Holds the pop-up's buttons back for a moment so that a finger still scratching does not press
// one. The routine is started on the application rather than on this view, so the view may be gone
// after the wait and the reference is tested first.
Engine::Routine ScratcherViewModel::UnlockPopUp(Engine::Ref<ScratcherViewModel> self) {
    co_await Engine::WaitSeconds(PopUpLockSeconds);
    if (!self) co_return;
    self->_popUpButtonLockout = false;
    self->RaisePropertyChanged("PopUpButtonLockout");
}

// An unrevealed card can only have the pop-up open because there was nothing to play, hence the
// title for an empty stock.
std::string ScratcherViewModel::BannerTitle() const {
    if (!_scratcherRevealed)
        return ScratcherLocalized("NoScratchersTitle", "OH NO!", "Title displayed when you have no scratchers.");
    if (_isWinner) return ScratcherLocalized("ScratcherWinTitle", "CONGRATULATIONS!", "Title displayed on a winning scratcher.");
    return ScratcherLocalized("ScratcherLoseTitle", "TRY AGAIN!", "Title displayed on a losing scratcher.");
}

// The order of the tests matters: an untouched screen comes first, then a win with cards left,
// then cards left at all. The last text therefore serves both winners and losers who have run out.
std::string ScratcherViewModel::CallToActionLabel() const {
    if (_initialLoad)
        return ScratcherLocalized("InitialNoScratchersCallToAction", "Get more to play more!",
                         "Call to action displayed when you have no scratchers and have not played one yet.");
    if (HasScratchers() && _isWinner)
        return ScratcherLocalized("HasScratcherWinCallToAction", "Press play again to WIN more!",
                         "Call to action displayed on a winning scratcher when you have more scratchers.");
    if (HasScratchers())
        return ScratcherLocalized("HasScratcherLoseCallToAction", "Press play again for a new Scratcher!",
                         "Call to action displayed on a losing scratcher when you have more scratchers.");
    return ScratcherLocalized("NoScratcherWinLoseCallToAction", "Press get more to try again!",
                     "Call to action displayed on a losing or winning scratcher when you have more scratchers.");
}

// The format takes the sprite, the amount and the name in that order. A losing card is shown as 0
// of "BonusRoll", ignoring the prize fields, which may still hold the values of an earlier winner.
std::string ScratcherViewModel::PrizeLabel() const {
    if (_initialLoad)
        return ScratcherLocalized("InitialNoScratchersPrize", "You ran out of Scratchers",
                         "Prize text displayed when you have no scratchers and have not played one yet.");
    std::string key = _commodityKey;
    int amount = _commodityValue;
    std::string name = _commodityDisplayName;
    if (!_isWinner) {
        key = "BonusRoll";
        amount = 0;
        name = GetCommodityDisplayName("BonusRoll", 0);
    }
    const std::string format = ScratcherLocalized("ScratcherPrizeLabel", "YOU WON: <color=yellow>{0} {1}</color> {2}",
                                         "Prize label displayed on a used scratcher.");
    const std::string sprite = Duvevoze::Client::Services::CommodityStringHelper::GetSprite(key).value_or("");
    try {
        return Duvevoze::Common::Format(format, sprite, amount, name);
    } catch (const std::exception&) {
        return format;  // a translation with a broken placeholder shows as it stands
    }
}

std::string ScratcherViewModel::LoadingLabel() const {
    return ScratcherLocalized("ScratchersLoadingLabel", "Loading your scratchers...",
                     "Shown on the scratcher card while what the cards win is not known yet.");
}

// ---- commands ----

void ScratcherViewModel::Dismiss() {
    // Pops only when this screen is on top of the stack, so a late call cannot close a screen
    // opened over it.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (stack && stack->Current() == this) stack->Pop(nullptr);
}

// Closes scratching and the particles while the help side is up; BackToScratcher undoes the same
// three flags. Each flag is set before the notifications go out, because the bound getters read
// them at that point.
void ScratcherViewModel::HowToPlay() {
    _canScratch = false;
    _enableParticles = false;
    _isHelpShowing = true;
    RaisePropertyChanged("CanScratch");
    RaisePropertyChanged("EnableParticles");
    RaisePropertyChanged("ShowScratchBlocker");
    RaiseTrigger("ScratcherFlipToBack");
}

void ScratcherViewModel::BackToScratcher() {
    _canScratch = true;
    _enableParticles = true;
    _isHelpShowing = false;
    RaisePropertyChanged("CanScratch");
    RaisePropertyChanged("EnableParticles");
    RaisePropertyChanged("ShowScratchBlocker");
    RaiseTrigger("ScratcherFlipToFront");
}

void ScratcherViewModel::PlayAnotherScratcher() {
    // The lockout, the connection and the stock are checked again here, so a tap that arrives
    // while the button should be dead does nothing.
    if (_popUpButtonLockout || !_isOnline || !HasScratchers()) return;
    _showPopUp = false;
    RaisePropertyChanged("ShowPopUp");
    StartRoutine(NextCard());
}

// Copies the card's area of the screen into a texture for the page curl. It has to run after the
// frame is drawn, which is why NextCard waits for the end of the frame first.
void ScratcherViewModel::CaptureUsedCard() {
    if (!_scratcherArea) return;
    const auto corners = _scratcherArea->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Engine::UI::Camera* camera = _mainCamera.Get();
    const Engine::Vec2 bottomLeft = Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Engine::Vec2 topRight = Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    // The previous picture is released and cleared before the early returns below, so a failed
    // capture leaves no picture rather than that of an older card.
    if (_usedScratcherTexture) _usedScratcherTexture->Destroy();
    _usedScratcherTexture = nullptr;
    // The left edge rounds up and the right edge down, so only whole pixels inside the card count:
    // edges at 10.3 and 200.8 give left 11 and width 200 - 11 = 189.
    const int left = static_cast<int>(std::ceil(bottomLeft.x));
    const int width = static_cast<int>(std::floor(topRight.x)) - left;
    const int height = static_cast<int>(std::floor(topRight.y)) - static_cast<int>(std::ceil(bottomLeft.y));
    // A card off screen has no size on it: nothing is captured and the curl
    // runs over the default picture. [dc:scratcher-capture-off-screen]
    if (width <= 0 || height <= 0) return;
    auto texture = Engine::UI::Texture2D::CreateWritable(width, height, "UsedScratcher");
    const auto& screen = GetWorld().GetScreen();
    if (!texture->ReadPixels({static_cast<float>(left), bottomLeft.y, static_cast<float>(width), static_cast<float>(height)},
                             0, 0, screen.Width(), screen.Height()))
        return;  // not wholly on the screen [dc:scratcher-capture-off-screen]
    texture->Apply();
    _usedScratcherTexture = std::move(texture);
}

// Swaps cards behind a picture of the old one: capture, show the picture, deal the new card under
// it, then start the flip. Dealing before the picture is up would let the player see the grid
// change.
Engine::Routine ScratcherViewModel::NextCard() {
    co_await Engine::WaitEndOfFrame();
    CaptureUsedCard();
    _canScratch = false;
    _enableParticles = false;
    RaisePropertyChanged("EnableParticles");
    RaisePropertyChanged("CanScratch");
    RaisePropertyChanged("UsedScratcher");
    _showUsedScratcherImage = true;
    RaisePropertyChanged("ShowUsedScratcherImage");
    co_await Engine::WaitSeconds(0.5);
    ResetScratcher(false);
    // ResetScratcher has just turned this on for the new card; it goes off again so the card
    // cannot be scratched while the old one is still turning. ScratcherFlipComplete turns it back
    // on.
    _canScratch = false;
    if (_usedScratcherViewModel) _usedScratcherViewModel->FlipScratcher();
    _isFlipping = true;
    RaisePropertyChanged("ShowScratchBlocker");
}

// Ends what NextCard began: the blocker's flip reason goes, the used picture is hidden, and
// scratching and particles return. Until this runs, the new card stays closed.
void ScratcherViewModel::ScratcherFlipComplete() {
    _isFlipping = false;
    _canScratch = true;
    RaisePropertyChanged("ShowScratchBlocker");
    _showUsedScratcherImage = false;
    _enableParticles = true;
    RaisePropertyChanged("CanScratch");
    RaisePropertyChanged("ShowUsedScratcherImage");
    RaisePropertyChanged("EnableParticles");
    NotifyPopUp();
}

void ScratcherViewModel::GetMoreScratchers() {
    if (_popUpButtonLockout) return;
    // This screen leaves before the store opens. Dismiss acts only on the top of the stack, so a
    // store placed there first would keep this screen from being removed.
    Dismiss();
    if (auto* store = FindService<StorefrontsManager>()) store->ShowStorefrontPopup("ScratchersStore");
}

// ---- life cycle ----

void ScratcherViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<ScratcherViewModel>(*this);
    _isOnline = NetworkService::IsOnline();
}

void ScratcherViewModel::OnTeardown() {
    // The subscriptions are dropped first, so no manager, pad or connectivity callback arrives
    // while the rest is being taken down.
    _onManager = {};
    _onCell = {};
    _onConnectivity = {};
    if (_usedScratcherTexture) _usedScratcherTexture->Destroy();
    CommonServiceFactory::Unregister<ScratcherViewModel>(*this);
    ViewModel::OnTeardown();
}

void ScratcherViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _mainCamera = Engine::UI::Camera::Main(GetWorld());
    if (auto* manager = Manager())
        _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<ScratcherViewModel>(this)](const std::string&) {
            if (!self) return;
            // The card waiting for the first refresh or the manifest is set up once they are in.
            if (self->_awaitingManifest) self->ResetScratcher(true);
            self->RaiseAllPropertiesChanged();
        });
    ResetScratcher(true);
    if (auto* images = FindService<ScratchersStaticImages>()) _howToPlayIcon = images->ScratcherHowToPlay;
    RaisePropertyChanged("HowToPlayIcon");
    if (_sketchPad)
        _onCell = _sketchPad->OnTargetCellHit().Connect([self = Engine::Ref<ScratcherViewModel>(this)](int cell) {
            if (self) self->UncoverCell(cell);
        });
    _onConnectivity = DomainEvents::Subscribe<ConnectivityChangedEvent>(
        [self = Engine::Ref<ScratcherViewModel>(this)](const ConnectivityChangedEvent& e) {
            if (!self) return;
            self->_isOnline = e.IsOnline;
            // Coming back online clears the manager's failed redeem flag, which on its own keeps
            // CanScratch false.
            if (e.IsOnline)
                if (auto* manager = self->Manager()) manager->ResetRedeemFailedFlag();
            self->RaisePropertyChanged("CanScratch");
            self->RaisePropertyChanged("ShowScratchBlocker");
        });
}

// Every showing starts with a fresh deal. Raising all properties also covers those that changed
// silently while the view was off, such as InitialLoad, which OnDeactivated sets directly.
void ScratcherViewModel::OnActivated() {
    ViewModel::OnActivated();
    ResetScratcher(true);
    RaiseAllPropertiesChanged();
    if (_sketchStage) _sketchStage->SetActive(true);
    if (auto* manager = Manager()) manager->ResetRedeemFailedFlag();
}

void ScratcherViewModel::OnDeactivated() {
    // The next showing counts as untouched again, which brings back the opening labels and the
    // pop-up for an empty stock.
    _initialLoad = true;
    if (_usedScratcherViewModel) _usedScratcherViewModel->ResetScratcherFlip();
    _isFlipping = false;
    if (_sketchStage) _sketchStage->SetActive(false);
    ViewModel::OnDeactivated();
}

void ScratcherViewModel::OnAppPaused(bool paused) {
    ViewModel::OnAppPaused(paused);
    // Acts on going into the background, not on the return, and only when the screen is showing.
    // The grid is dealt again and the screen closed, so a half-scratched card loses its progress
    // without being redeemed.
    if (!paused || !IsActiveAndEnabled()) return;
    ResetScratcher(true);
    Dismiss();
}

void ScratcherViewModel::HandleSegueBegin() {
    ViewModel::HandleSegueBegin();
    if (_sketchPad) _sketchPad->Reset();
    _segueInProgress = true;
    RaisePropertyChanged("TransitionComplete");
}

void ScratcherViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    _segueInProgress = false;
    RaisePropertyChanged("TransitionComplete");
}

void ScratcherViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    // The screen may leave with the help side up or a flip under way, and both had turned these
    // two flags off.
    _canScratch = true;
    _enableParticles = true;
    RaisePropertyChanged("EnableParticles");
    RaisePropertyChanged("CanScratch");
    RaiseTrigger("ScratcherAnimReset");
}

// Follows the finger each frame to drive the particles and IsScratching; uncovering cells is left
// to the pad's own reports. Every path without a press inside the pad ends in
// SetIsScratching(false), so the flag falls in the frame the finger lifts or slides off.
void ScratcherViewModel::OnFrame() {
    ViewModel::OnFrame();
    const Engine::Input& input = GetWorld().GetInput();
    const bool down = input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.TouchCount() > 0;
    if (!down || !CanScratch() || !_sketchPad) return SetIsScratching(false);
    // A touch gives the position only when the mouse button is not held; otherwise the mouse
    // position is used.
    const Engine::Vec2 screen = input.TouchCount() > 0 && !input.GetMouseButton(0) ? input.GetTouch(0).position
                                                                                   : input.MousePosition();
    auto* rect = _sketchPad->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    Engine::Vec2 local;
    const bool onPad =
        rect && Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, _mainCamera.Get(), local);
    // A touch is a touch of the card, wherever the camera's ray lands.
    SetInitialLoad(false);
    if (!onPad) return SetIsScratching(false);
    const Engine::Rect area = rect->GetRect();
    // The comparisons are strict, so a point exactly on the pad's border counts as outside.
    if (local.x > area.XMin() && local.x < area.XMax() && local.y > area.YMin() && local.y < area.YMax()) {
        if (_particalEffectPos) _particalEffectPos->GetTransform().SetLocalPosition(local);
        // Distance is measured from the last place the effect fired, not from the previous frame,
        // so slow movement adds up until it passes the threshold. Squares are compared to avoid a
        // root: with a threshold of 10, a move of (6, 9) gives 117 > 100 and fires, while (6, 8)
        // gives exactly 100 and does not.
        const Engine::Vec2 moved = local - _lastParticleSystemActivationPosition;
        if (moved.x * moved.x + moved.y * moved.y >
            _particleSystemActivationThresholdDistance * _particleSystemActivationThresholdDistance) {
            _lastParticleSystemActivationPosition = local;
            RaiseTrigger("ScratcherParticleOn");
        }
        SetIsScratching(true);
    } else {
        SetIsScratching(false);
    }
}


}  // namespace Zidavo::Client
