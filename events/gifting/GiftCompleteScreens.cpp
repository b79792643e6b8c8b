/*
 * Runs the end of a gifting game: a first screen that shows the gifts, and a second that plays a
 * mystery die before it. OnGameOver stores the game, asks SeenGiftingGames whether this player has
 * met it, and either goes straight to PreLoadScreen or starts the reveal with Show. When the
 * reveal reports that it can be removed, its screen calls PreLoadScreen on the first, so both
 * paths meet there. Refresh derives the viewer's side and the gift list from the held game, and
 * the bound properties read from those. The screens reach each other through the service registry,
 * so both must have been created first.
 */
#include "events/gifting/GiftCompleteScreens.h"

#include <algorithm>
#include <cctype>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/controls/Assets.h"
#include "events/gifting/GiftDiceFaces.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/MysteryDiceReveal.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "events/weekly/WeeklyChallengeStaticImages.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "games/lobby/SeenGiftingGames.h"
#include "records/economy/CommodityRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameDto.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "ui/widgets/text/IntExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;

namespace {

// Tells a dice key by the text "vanityd" anywhere in it, whatever its case. "VanityDice" becomes
// "vanitydice" and matches, while "VanityFrames" becomes "vanityframes" and does not. An empty key
// never matches.
bool GiftCompleteIsDiceKey(const std::string& key) {
    std::string lower = key;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("vanityd") != std::string::npos;
}

std::string GiftCompleteText(std::string_view key, std::string_view english, std::string_view comment) {
    return GetLocalizedString(key, english, comment);
}

}  // namespace

// ---- RecurringChallengeGiftCompleteViewModel ----

void RecurringChallengeGiftCompleteViewModel::Describe(Engine::ClassBuilder<RecurringChallengeGiftCompleteViewModel>& c) {
    using Self = RecurringChallengeGiftCompleteViewModel;
    // These strings are the names that RaisePropertyChanged passes, also the ones it builds, such
    // as "DiceTexture" plus 3, so a name changed here must be changed there as well.
    c.Namespace("Zidavo.Client")
        .Property("IsRecipientPlayer", &Self::IsRecipientPlayer)
        .Property("Subtitle", &Self::Subtitle)
        .Property("GiftDetailsPrimaryPanelTitle", &Self::GiftDetailsPrimaryPanelTitle)
        .Property("HasDice", &Self::HasDice)
        .Property("HasSeveralGifts", &Self::HasSeveralGifts)
        .Property("ShowReceiveMegaBoxUI", &Self::ShowReceiveMegaBoxUI)
        .Property("ShowReceiveOnlyPrices", &Self::ShowReceiveOnlyPrices)
        .Property("ShowReceiveDiceAndPrices", &Self::ShowReceiveDiceAndPrices)
        .Property("ShowPlayerReceiveDiceUI", &Self::ShowPlayerReceiveDiceUI)
        .Property("Rarity1", &Self::Rarity1)
        .Property("Rarity2", &Self::Rarity2)
        .Property("Rarity3", &Self::Rarity3)
        .Property("RarityLine", &Self::RarityLine)
        .Property("GiftsLine", [](const Self& v) { return v.GiftsLine() ? Engine::Value(*v.GiftsLine()) : Engine::Value(); })
        .Property("GiftGeneralPicture", &Self::GiftGeneralPicture)
        .Property("DiceTexture1", [](const Self& v) { return v.DiceTexture(1); })
        .Property("DiceTexture2", [](const Self& v) { return v.DiceTexture(2); })
        .Property("DiceTexture3", [](const Self& v) { return v.DiceTexture(3); })
        .Property("DiceTexture4", [](const Self& v) { return v.DiceTexture(4); })
        .Property("DiceTexture5", [](const Self& v) { return v.DiceTexture(5); })
        .Property("DiceTexture6", [](const Self& v) { return v.DiceTexture(6); })
        .Method("Close", &Self::Close)
        .Method("Rematch", &Self::Rematch);
}

// Finds the screen through the registration made in OnCreated and dropped in OnTeardown, so
// callers check the result for null.
RecurringChallengeGiftCompleteViewModel* RecurringChallengeGiftCompleteViewModel::Find() {
    return FindService<RecurringChallengeGiftCompleteViewModel>();
}

void RecurringChallengeGiftCompleteViewModel::OnCreated() {
    PVPGameCompletedViewModel::OnCreated();
    // Registered twice: under its own class for Find, and under the interface for callers that
    // know only IGiftCompleteScreen. OnTeardown must undo both, or the registry would keep
    // pointing at a screen that is gone.
    CommonServiceFactory::Register<RecurringChallengeGiftCompleteViewModel>(*this);
    CommonServiceFactory::Register<IGiftCompleteScreen>(*this);
}

// Shown again, the screen reads the game it holds afresh: the viewer and the gifts follow the signed-in player.
void RecurringChallengeGiftCompleteViewModel::OnActivated() {
    PVPGameCompletedViewModel::OnActivated();
    // Activation of this object alone is not enough: under an inactive parent nothing is visible,
    // and the refresh with its dice fetch is left out.
    if (GetGameObject().ActiveInHierarchy()) Refresh();
}

void RecurringChallengeGiftCompleteViewModel::OnFirstFrame() {
    PVPGameCompletedViewModel::OnFirstFrame();
    // Copies once before listening, because pictures set before this frame raise no further change
    // for the listener to hear.
    CopyOpponentPictures();
    if (auto* gift = FindService<GiftDuplicateManager>())
        _onGift = gift->ListenOnPropertyChanged([self = Engine::Ref<RecurringChallengeGiftCompleteViewModel>(this)](
                                                    const std::string& name) {
            // The gifting manager raises other names too; only these two touch what the copy
            // reads. The reference is checked because a notification may outlive the screen.
            if (self && (name == "OpponentProfilePicture" || name == "OpponentVanityFrame")) self->CopyOpponentPictures();
        });
}

// The opponent's picture and frame are the gifting manager's, which follows the last opponent met.
void RecurringChallengeGiftCompleteViewModel::CopyOpponentPictures() {
    auto* gift = FindService<GiftDuplicateManager>();
    if (!gift) return;
    SetOpponentProfilePicture(Engine::UI::SpriteOf(gift->OpponentProfilePicture()));
    SetOpponentVanityFrame(Engine::UI::SpriteOf(gift->OpponentVanityFrame()));
}

void RecurringChallengeGiftCompleteViewModel::OnTeardown() {
    // The subscription goes first, so no picture change reaches the screen while the rest of it is
    // taken down.
    _onGift = {};
    CommonServiceFactory::Unregister<IGiftCompleteScreen>(*this);
    CommonServiceFactory::Unregister<RecurringChallengeGiftCompleteViewModel>(*this);
    PVPGameCompletedViewModel::OnTeardown();
}

RecurringChallengeGiftCompleteManager* RecurringChallengeGiftCompleteViewModel::Manager() const {
    return FindService<RecurringChallengeGiftCompleteManager>();
}

void RecurringChallengeGiftCompleteViewModel::OnGameOver(std::shared_ptr<Game> game,
                                                         std::shared_ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> pvpStatsData) {
    // Stored ahead of the checks below, so a game that leads to no gift screen still replaces the
    // one held, and a later activation refreshes from it.
    _game = game;
    _pvpStatsData = std::move(pvpStatsData);
    // From here on only a gifting game with a first player, outside the tutorial, goes further.
    // Refresh and Subtitle treat that first player as the gifter.
    if (!game || !game->Player1 || NewUserExperienceManager::IsTutorial() || !game->IsGiftingGame()) return;
    const std::optional<int> me = SignedInUserId();
    // A player who resigned sees no gifting screen.
    if (game->Status == GameStatus::Resigned && game->ResigningPlayerId && me && *game->ResigningPlayerId == *me) return;
    if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
    // An unknown signed-in player counts as no recipient here and so gets no reveal, whereas
    // Refresh takes the same player for the recipient when it picks the gifts.
    const bool recipient = game->Player2 && me && game->Player2->UserId == *me;
    const std::string gameId = game->GameId.value_or("");
    const bool accepted = game->IsGameAccepted;
    // The answer arrives through a callback, so it captures copies of the id and flags plus a
    // checked reference, not the game itself, which another game over could have replaced in the
    // members.
    SeenGiftingGames::Instance().Read([self = Engine::Ref<RecurringChallengeGiftCompleteViewModel>(this), gameId, recipient,
                                       accepted](const std::set<std::string>& seen) {
        // A game that was never accepted shows neither the reveal nor the gift, and is not
        // recorded as seen.
        if (!self || !accepted) return;
        // The reveal is for the recipient's first sight of a game. The gifter, or a recipient
        // whose id is already in the set, goes straight to the gift, and nothing is added to the
        // set on that path.
        if (seen.count(gameId) || !recipient) return self->PreLoadScreen();
        if (auto* sequence = RecurringChallengeMysteryDiceSequenceViewModel::Find()) {
            sequence->Show();
        } else {
            // No reveal to play: the gift at once, not nothing. [dc:gift-reveal-needs-sequence]
            self->PreLoadScreen();
        }
        // Recorded as soon as the reveal starts, not when it ends, so a second game over for the
        // same id goes directly to the gift screen.
        SeenGiftingGames::Instance().Add(gameId);
    });
}

// The screen carries no stand-in setters for the recipient flag, the gifts or
// the box's sprite: nothing would call them, and a setter that only a test
// could reach would be a second way to fill the screen. [dc:gift-complete-no-test-setters]
void RecurringChallengeGiftCompleteViewModel::PreLoadScreen() {
    GetGameObject().SetActive(true);
    DuplicateDiceGiftEvent gift;
    // Must come before the event is filled: the quantity depends on _isRecipientPlayer, which may
    // still describe the previous game. The recipient sends -1 and the gifter 1.
    Refresh();
    gift.Quantity = _isRecipientPlayer ? -1 : 1;
    if (auto* duplicate = FindService<GiftDuplicateManager>()) gift.DuplicateDiceItem = duplicate->DuplicateItemCommodityKey();
    // Without a registered manager the event is not raised, but the screen still loads.
    if (Manager()) DomainEvents::Raise(gift);
    LoadScreen();
}

void RecurringChallengeGiftCompleteViewModel::LoadScreen() {
    // With no game, or a ranked one, the bindings are told to read again and nothing else happens:
    // no transition, no showing flag, no rewards, no statistics.
    if (!_game || _game->IsRanked) {
        RaiseAllPropertiesChanged();
        return;
    }
    Refresh();
    Transition(nullptr, false);
    // Showing only once the screen has come in: a ranked game never does. [dc:gift-complete-showing-when-shown]
    if (auto* manager = Manager()) manager->SetRcGiftCompleteShowing(true);
    ++_shownCount;
    ApplyRewards();
    // Statistics that do not come leave the ones handed over with the game.
    FetchStatistics(/*keepEarlier=*/true);
    if (auto* games = FindGamesManager()) games->RefreshGames();
    RaiseAllPropertiesChanged();
}

// Rebuilds the viewer's side and the gift list from the held game. Without a game or a first
// player it returns early and leaves the previous state as it was. It may run several times for
// one game, as PreLoadScreen and LoadScreen each call it, so it clears the list before filling it.
void RecurringChallengeGiftCompleteViewModel::Refresh() {
    if (!_game || !_game->Player1) return;
    const std::optional<int> me = SignedInUserId();
    // Whoever is not the first player is taken for the recipient, including when no one is signed
    // in. The recipient's gift is Player2Gift, the gifter's is Player1Gift.
    _isRecipientPlayer = !me || _game->Player1->UserId != *me;
    _gifts.clear();
    const auto& gift = _isRecipientPlayer ? _game->Player2Gift : _game->Player1Gift;
    if (gift) {
        // The gift's own commodity goes first, as a single piece, since the panel title reads the
        // front entry and GiftsLine starts after it. Without a key of its own, the first content
        // of the box takes that front place.
        if (gift->CommodityKey && !gift->CommodityKey->empty()) {
            auto main = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>();
            main->CommodityKey = gift->CommodityKey;
            main->Quantity = 1;
            _gifts.push_back(main);
        }
        // Null contents are dropped here, and that is why the searches and loops over _gifts use
        // their entries without a null check.
        if (gift->PrizeBox && gift->PrizeBox->Contents)
            for (const auto& content : *gift->PrizeBox->Contents)
                if (content) _gifts.push_back(content);
    }
    // Called after the list is complete, because it searches the list for the dice key.
    LoadDiceFaces();
    for (const char* name : {"Subtitle", "IsRecipientPlayer", "ShowReceiveMegaBoxUI", "ShowReceiveOnlyPrices",
                             "ShowReceiveDiceAndPrices", "ShowPlayerReceiveDiceUI", "Rarity1", "Rarity2", "Rarity3"})
        RaisePropertyChanged(name);
}

std::string RecurringChallengeGiftCompleteViewModel::Subtitle() const {
    if (!_isRecipientPlayer)
        return GiftCompleteText("RChallengeGiftingcompleteForGifterTitle", "You've received a Bonus Box for your generosity!",
                            "When gifter player receives gift for finishing gifting game");
    // The gifter is this game's first player, whoever the client took in last. [dc:gift-complete-thanks-the-gifter]
    std::string gifter;
    // An absent DisplayName falls back to Name, and when that is absent too the placeholder is
    // filled with empty text. With only Name set to "Player7" the line reads "Don't forget to
    // thank Player7".
    if (_game && _game->Player1) gifter = _game->Player1->DisplayName.value_or(_game->Player1->Name.value_or(""));
    return FormatShownText(GiftCompleteText("WChGiftingcompleteForRecipientTitle", "Don't forget to thank {0}\nfor your new Varo!",
                                        "When recipient player receives gifted dice for finishing gifting game"),
                           gifter);
}

std::string RecurringChallengeGiftCompleteViewModel::GiftDetailsPrimaryPanelTitle() const {
    std::string name;
    auto* vanity = FindService<VanityItemManager>();
    // Only the front gift is looked up, and only among the vanity dice. With no gift, no key, no
    // manager or no match, the name stays empty.
    if (!_gifts.empty() && _gifts.front()->CommodityKey && vanity)
        if (const auto item = vanity->GetVanityItem("VanityDice", *_gifts.front()->CommodityKey)) name = item->CommodityName();
    return FormatShownText(GiftCompleteText("RChallengeGiftDetailsPrimaryPanelTitle", "{0} Varo", "Title for the main gift"), name);
}

// Fetches the faces for the first dice gift in the list, wherever it stands. Without one nothing
// is requested and the faces held stay as they are.
void RecurringChallengeGiftCompleteViewModel::LoadDiceFaces() {
    const auto dice = std::find_if(_gifts.begin(), _gifts.end(),
                                   [](const Gift& g) { return g->CommodityKey && GiftCompleteIsDiceKey(*g->CommodityKey); });
    if (dice == _gifts.end() || (*dice)->CommodityKey->empty()) return;
    WeeklyChallengePictures::Get().FetchDiceFaces(
        *(*dice)->CommodityKey, [self = Engine::Ref<RecurringChallengeGiftCompleteViewModel>(this)](GiftDiceFaces faces) {
            if (self) self->SetDiceFaces(faces);
        });
}

void RecurringChallengeGiftCompleteViewModel::SetDiceFaces(const GiftDiceFaces& faces) {
    // A new skin replaces the old one, even when it turns out unusable.
    for (auto& face : _faces) face = Engine::Value();
    // Leaves with all six faces already emptied, so unusable faces never mix with those of an
    // earlier skin.
    if (!GiftDiceFacesUsable(faces)) return;
    for (int n = 1; n <= 6; ++n) {
        _faces[n - 1] = GiftDiceFace(faces, n);
        RaisePropertyChanged("DiceTexture" + std::to_string(n), _faces[n - 1]);
    }
    // The general picture is face 1 when a dice gift is present, so it changes along with the
    // faces.
    RaisePropertyChanged("GiftGeneralPicture", GiftGeneralPicture());
}

Engine::Value RecurringChallengeGiftCompleteViewModel::DiceTexture(int n) const {
    // Faces count from 1 while the array counts from 0, so 6 reads _faces[5]. Numbers such as 0 or
    // 7 give an empty value instead of reading past the array.
    return n >= 1 && n <= 6 ? _faces[n - 1] : Engine::Value();
}

Engine::Value RecurringChallengeGiftCompleteViewModel::GiftGeneralPicture() const {
    // Until the fetch has delivered, this face is an empty value; SetDiceFaces announces the
    // picture again once the faces are in.
    if (HasDice()) return _faces[0];
    auto* images = FindService<WeeklyChallengeStaticImages>();
    return images ? images->MilestonePrizeForfeitWithFrame() : Engine::Value();
}

bool RecurringChallengeGiftCompleteViewModel::HasDice() const {
    return std::any_of(_gifts.begin(), _gifts.end(), [](const Gift& g) { return g->CommodityKey && GiftCompleteIsDiceKey(*g->CommodityKey); });
}

// Rates the gifting manager's duplicate item, not an entry of _gifts. A missing manager, key,
// manifest, commodity or rarity gives 0.
int RecurringChallengeGiftCompleteViewModel::Rarity() const {
    auto* duplicate = FindService<GiftDuplicateManager>();
    const std::string key = duplicate ? duplicate->DuplicateItemCommodityKey().value_or("") : std::string();
    if (key.empty()) return 0;
    const auto manifest =
        Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>::Instance().CommodityManifest();
    const auto commodity = manifest ? manifest->GetCommodity(key) : nullptr;
    return commodity && commodity->Rarity ? static_cast<int>(*commodity->Rarity) : 0;
}

std::string RecurringChallengeGiftCompleteViewModel::RarityLine() const {
    return GiftCompleteText("RChallengeRarity", "Rarity", "Vanity item rarity");
}

// Joins the gifts after the first with " + ", and gives none when there are fewer than two. Take a
// die, 5 pieces of a currency and a frame: index 1 adds "5", its sprite and the separator, index 2
// adds the frame's sprite alone, and no separator follows because it is the last.
std::optional<std::string> RecurringChallengeGiftCompleteViewModel::GiftsLine() const {
    if (_gifts.size() < 2) return std::nullopt;
    std::string line;
    for (std::size_t i = 1; i < _gifts.size(); ++i) {
        const std::string key = _gifts[i]->CommodityKey.value_or("");
        const std::string sprite = Duvevoze::Client::Services::CommodityStringHelper::GetSprite(key).value_or("");
        // Dice and frames appear as a sprite without a quantity. The frame test is case-sensitive,
        // unlike the dice test.
        if (GiftCompleteIsDiceKey(key) || key.find("VanityFrames") != std::string::npos)
            line += sprite;
        else
            line += IntExtensions::ThousandsFormattedString(_gifts[i]->Quantity) + sprite;
        if (i + 1 < _gifts.size()) line += " + ";
    }
    return line;
}

void RecurringChallengeGiftCompleteViewModel::Close() {
    if (auto* manager = Manager()) {
        // The manager learns that the screen has been shown before the showing flag falls, so
        // there is no moment when both flags are false after a gift was on screen.
        manager->SetRcGiftCompleteShowed(true);
        manager->SetRcGiftCompleteShowing(false);
    }
    TransitionOut(false);
}

void RecurringChallengeGiftCompleteViewModel::Rematch() {
    PVPGameCompletedViewModel::Rematch();
    // Set after the base class has begun the rematch, so the manager can tell that it came from
    // this screen.
    if (auto* manager = Manager()) manager->SetRcGiftCompleteRematch(true);
}

// ---- RecurringChallengeMysteryDiceSequenceViewModel ----

void RecurringChallengeMysteryDiceSequenceViewModel::Describe(
    Engine::ClassBuilder<RecurringChallengeMysteryDiceSequenceViewModel>& c) {
    using Self = RecurringChallengeMysteryDiceSequenceViewModel;
    c.Namespace("Zidavo.Client").Method("OnLoaded", &Self::OnLoaded);
}

RecurringChallengeMysteryDiceSequenceViewModel* RecurringChallengeMysteryDiceSequenceViewModel::Find() {
    return FindService<RecurringChallengeMysteryDiceSequenceViewModel>();
}

void RecurringChallengeMysteryDiceSequenceViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<RecurringChallengeMysteryDiceSequenceViewModel>(*this);
}

void RecurringChallengeMysteryDiceSequenceViewModel::OnTeardown() {
    _events.clear();
    CommonServiceFactory::Unregister<RecurringChallengeMysteryDiceSequenceViewModel>(*this);
    ViewModel::OnTeardown();
}

void RecurringChallengeMysteryDiceSequenceViewModel::OnLoaded() {
    // The scene can call this by name and Show calls it too, so a filled list means the handlers
    // are in place. Subscribing twice would run each handler twice for one event.
    if (!_events.empty()) return;
    const Engine::Ref<RecurringChallengeMysteryDiceSequenceViewModel> self(this);
    _events.push_back(DomainEvents::Subscribe<MysteryDiceRevealAnimationDiceShowEvent>([self](const auto&) {
        if (self) self->_handShown = true;
    }));
    _events.push_back(DomainEvents::Subscribe<MisteryDiceRevealAnimationExplosionEvent>([self](const auto&) {
        if (self) self->_handShown = false;
    }));
    _events.push_back(DomainEvents::Subscribe<MisteryDiceRevealAnimationReadyForRemovalEvent>([self](const auto&) {
        // A reveal event after its screen went, or while it shows nothing: not this screen's.
        if (!self || !self->_revealing) return;
        // Cleared before anything else, so a repeated removal event is ignored and PreLoadScreen
        // runs once for each Show.
        self->_revealing = false;
        self->TransitionOut(false);
        if (self->_reveal) self->_reveal->SetActive(false);
        if (auto* manager = FindService<RecurringChallengeGiftCompleteManager>()) manager->SetMisteryDiceRevealAnimationShowing(false);
        // Hands over last, when the reveal is hidden and its flag is down, so the gift screen does
        // not load while the manager still counts the reveal as showing.
        if (auto* complete = RecurringChallengeGiftCompleteViewModel::Find()) complete->PreLoadScreen();
    }));
}

// The reveal as its template holds it: the die's body, spinner and
// material, and the animator whose burst trigger enters the explosion,
// which leaves the machine when it has played.
void RecurringChallengeMysteryDiceSequenceViewModel::MakeReveal() {
    // Created as a child of this screen's object and kept in _reveal, so later reveals reuse the
    // same die.
    auto& die = GetGameObject().GetWorld().CreateObject("MysteryDiceReveal", &GetGameObject());
    auto& body = die.AddComponent<Engine::AngularRigidBody>();
    auto& animator = die.AddComponent<Engine::UI::Animator>();
    // The trigger leads to the state that has the timed clip, and the behaviour added below
    // follows that same state machine. The trigger name must match the one fired on this animator.
    animator.AddTriggerTransition("ShowFlippingDice", MysteryDiceSequenceBehaviour::ExplosionState);
    animator.SetClip(MysteryDiceSequenceBehaviour::ExplosionState, {ExplosionSeconds, "", ""});
    animator.AddStateMachineBehaviour(std::make_shared<MysteryDiceSequenceBehaviour>());
    auto& spinner = die.AddComponent<MysteryDiceSpinner>();
    // The spinner works on the body and animator of this same object, so both are added before it
    // and handed over here.
    spinner.rigidBody = Engine::Ref<Engine::AngularRigidBody>(&body);
    spinner.animator = Engine::Ref<Engine::UI::Animator>(&animator);
    spinner.material = std::make_shared<Engine::UI::Material>("MysteryDice/Rim");
    _reveal = Engine::Ref<Engine::GameObject>(&die);
}

// Starts a reveal from the beginning, for the first time or again. It ends in the removal handler,
// which passes control to the gift screen.
void RecurringChallengeMysteryDiceSequenceViewModel::Show() {
    // Makes sure the handlers exist even if the scene has not called OnLoaded yet; without them
    // the reveal would play and the gift screen would never follow.
    OnLoaded();
    // Raised before the animation can run, since the removal handler ignores events while this is
    // false.
    _revealing = true;
    _handShown = false;
    Transition(nullptr, false);
    if (auto* manager = FindService<RecurringChallengeGiftCompleteManager>()) manager->SetMisteryDiceRevealAnimationShowing(true);
    if (!_reveal) MakeReveal();
    if (!_reveal) return;
    _reveal->SetActive(true);
    // A die kept from an earlier reveal has already gone through its explosion, so it is put back
    // to idle to wait for the trigger again.
    if (auto* animator = _reveal->GetComponent<Engine::UI::Animator>()) animator->Play(MysteryDiceSequenceBehaviour::IdleState);
}

void RegisterGiftCompleteScreenTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<RecurringChallengeGiftCompleteViewModel>("Gifting");
    types.Register<RecurringChallengeMysteryDiceSequenceViewModel>("Gifting");
    RegisterMysteryDiceRevealTypes();
}

}  // namespace Zidavo::Client
