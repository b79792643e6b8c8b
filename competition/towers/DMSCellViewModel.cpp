/*
 * Backs a main menu cell for one tower: it turns the tower's record into a shown tier and master,
 * texts, colours, pictures and a countdown. SetData is the entry point; it settles the position,
 * raises the properties and then has DownloadImages fetch settings and sprites, which arrive
 * through callbacks. A domain event carrying the same tower's id feeds a newer record back through
 * SetData. While the cell is active, a routine polls GameInfo once a second. The position, the
 * tower and the two settings objects are shared by nearly all getters, which cope with each of
 * them being absent.
 */
#include "competition/towers/DMSCellViewModel.h"

#include <algorithm>

#include "competition/CompetitionSupport.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "content/textures/TextureManager.h"
#include "core/events/DomainEntityEvents.h"
#include "core/registry/ComponentExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using DiceMasters::TowerInfoModelExtensions;
using DiceMasters::TowerMainMenuSettings;
using DiceMasters::TowerSkinTextSettings;
using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::DateTime;
using namespace Duvevoze::Zidavo::Common;

namespace {

using MasterChallengePtr = std::shared_ptr<MasterChallengeModel>;

// Gives null for an empty tier list as well as a missing one, so a caller holding a non-null
// result can index count - 1. The pointer refers into the tower's own record, so it is good only
// while that tower is kept alive.
const RecordModel::Array<std::shared_ptr<TierModel>>* DmsCellTiers(const DMSCellViewModel::TowerPtr& tower) {
    return tower && tower->Tower && tower->Tower->Tiers && !tower->Tower->Tiers->empty() ? &tower->Tower->Tiers : nullptr;
}

// A null tier or a tier without a master list counts as 0, which makes every master index out of
// range for it.
int32_t DmsCellMasterCount(const std::shared_ptr<TierModel>& tier) {
    return tier && tier->MasterChallenges ? static_cast<int32_t>(tier->MasterChallenges->size()) : 0;
}

}  // namespace

// The getters read the view model at the moment they are asked, so settings and sprites replaced
// later are picked up without registering again. Property names are plain strings: "GameInfo"
// here, for one, has to stay equal to the name UpdateTimedValues raises.
void DMSCellViewModel::Describe(Engine::ClassBuilder<DMSCellViewModel>& c) {
    using V = DMSCellViewModel;
    using M = TowerMainMenuSettings;
    using T = TowerSkinTextSettings;
    // Each helper turns a member pointer into a getter. The inner lambda copies the pointer, since
    // the getter is called after these locals are gone. A sprite that has not arrived yet is given
    // as an empty value.
    const auto image = [](SpritePtr V::*slot) {
        return [slot](const V& vm) { return vm.*slot ? Engine::Value::From(vm.*slot) : Engine::Value(); };
    };
    const auto color = [](Engine::Color M::*field) { return [field](const V& vm) { return vm.MainMenuColor(field); }; };
    const auto text = [](DiceMasters::Text T::*field) { return [field](const V& vm) { return vm.TextSetting(field); }; };
    c.Namespace("Zidavo.Client")
        .Property("PlayableDMSGame", &V::PlayableDMSGame)
        .Property("IsDefaultTower", &V::IsDefaultTower)
        .Property("CurrentDMSName", [](const V& vm) { return vm.CurrentDMSName(); })
        .Property("DMSAvatar", [](const V& vm) {
            return vm._masterSettings.MasterAvatar ? Engine::Value::From(vm._masterSettings.MasterAvatar) : Engine::Value();
        })
        .Property("DMSProfileStroke", [](const V& vm) { return vm._masterSettings.MasterStrokeColor(); })
        .Property("ProfileBackgroundGradient", [](const V& vm) {
            // The order matters to whoever draws the gradient: top colour first, then bottom.
            return Engine::Value::Box(std::vector<Engine::Color>{vm._masterSettings.MasterTopColor(), vm._masterSettings.MasterBottomColor()});
        })
        .Property("CurrentDMSTierText", &V::CurrentDMSTierText)
        .Property("MainMenuTitleColor", color(&M::MainMenuTitleColor))
        .Property("MainMenuSubtitleColor", color(&M::MainMenuSubtitleColor))
        .Property("MainMenuBackgroundColor", color(&M::MainMenuBackgroundColor))
        .Property("MainMenuBackgroundHighlightColor", color(&M::MainMenuBackgroundHighlightColor))
        .Property("DMSButton", image(&V::_DMSButtonTexture))
        .Property("DMSButtonHighlight", image(&V::_DMSButtonHighlightTexture))
        .Property("DMSMainMenuBackground", image(&V::_DMSBackgroundTexture))
        .Property("DMSMainMenuBackgroundHighlight", image(&V::_DMSBackgroundHighlightTexture))
        .Property("DMS2Overlay", image(&V::_DMS2BackgroundTexture))
        .Property("DMS2OverlayHighlighted", image(&V::_DMS2BackgroundHighlightTexture))
        .Property("DMS2OverlayTitle", image(&V::_DMS2BackgroundTitleTexture))
        .Property("CellBackground", image(&V::_DMS2CellBackgroundTexture))
        .Property("DMS2ElementsAvailable", &V::DMS2ElementsAvailable)
        .Property("DMS2OverlayTitleSubtext",
                  [](const V& vm) { return vm._menuSettings ? vm._menuSettings->DmsLobbySubtitleText.value_or("") : std::string(); })
        .Property("DMS2OverlayTitleSubtextColor", [](const V& vm) {
            return vm._menuSettings ? vm._menuSettings->DmsLobbySubtitleTextColor : Engine::Color::White();
        })
        .Property("LockedMasterName", text(&T::LockedMasterName))
        .Property("MainMenuTitleFontPath", text(&T::MainMenuTitleFontPath))
        .Property("MainMenuTitleFontName", text(&T::MainMenuTitleFontName))
        .Property("FtueAdvertisementTopText", text(&T::FtueAdvertisementTopText))
        .Property("FtueAdvertisementTitleText", text(&T::FtueAdvertisementTitleText))
        .Property("FtueAdvertisementBottomText", text(&T::FtueAdvertisementBottomText))
        .Property("FtuePage1TitleText", text(&T::FtuePage1TitleText))
        .Property("FtuePage1BodyText", text(&T::FtuePage1BodyText))
        .Property("FtuePage2TitleText", text(&T::FtuePage2TitleText))
        .Property("FtuePage2BodyText", text(&T::FtuePage2BodyText))
        .Property("FtuePage3TitleText", text(&T::FtuePage3TitleText))
        .Property("FtuePage3BodyText", text(&T::FtuePage3BodyText))
        .Property("MainMenuSubtitleText", &V::MainMenuSubtitleText)
        .Property("GameInfo", &V::GameInfo)
        .Property("MasterPrizes", [](const V& vm) { return Competition::TextValue(vm.MasterPrizes()); })
        .Property("PrizeText", [](const V& vm) { return Competition::TextValue(vm.PrizeText()); })
        .Method("OpenTower", &V::OpenTower);
}

DMSCellViewModel::DMSCellViewModel() = default;
DMSCellViewModel::~DMSCellViewModel() = default;

// ---- the tower ----

void DMSCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _tower = data.TryAs<TowerPtr>().value_or(nullptr);
    // Without a status the cell starts at the first master of the first tier.
    _tierIndex = _tower && _tower->Status ? _tower->Status->TierIndex() : 0;
    _diceMasterIndex = _tower && _tower->Status ? _tower->Status->MasterChallengeIndex() : 0;
    if (const auto* tiers = DmsCellTiers(_tower)) {
        const int32_t count = static_cast<int32_t>((*tiers)->size());
        // A master index at or past the tier's end means the tier is finished, so the position
        // moves to the start of the next one. With three masters per tier, tier 0 and master 3
        // become tier 1 and master 0. The range test on the tier has to come first, because the
        // tier is indexed in the same condition.
        if (_tierIndex >= 0 && _tierIndex < count && _diceMasterIndex >= DmsCellMasterCount((**tiers)[static_cast<size_t>(_tierIndex)])) {
            _diceMasterIndex = 0;
            ++_tierIndex;
        }
        // A position past the last tier or master (or before the first) shows
        // the last master of the top tier, never an entry off the tower. [dc:tower-cell-position-clamped]
        if (_tierIndex < 0 || _tierIndex >= count) {
            // Also catches the step just made off the top. With two tiers of three masters, tier 1
            // and master 3 first become tier 2 and master 0, then end here as tier 1 and master 2.
            // The max keeps the index at 0 for a tier with no masters, and ShownMaster then
            // returns null.
            _tierIndex = count - 1;
            _diceMasterIndex = std::max(0, DmsCellMasterCount((**tiers)[static_cast<size_t>(_tierIndex)]) - 1);
        } else if (_diceMasterIndex < 0 || _diceMasterIndex >= DmsCellMasterCount((**tiers)[static_cast<size_t>(_tierIndex)])) {
            _diceMasterIndex = std::max(0, DmsCellMasterCount((**tiers)[static_cast<size_t>(_tierIndex)]) - 1);
        }
    }
    // The game is requested only for an active tower and only while the cell itself is active and
    // enabled.
    if (IsActiveAndEnabled() && _tower && TowerInfoModelExtensions::IsActive(*_tower)) StartRoutine(DownloadGame());
    const auto shown = ShownMaster();
    // Uses the corrected position, so it must follow the clamping, and it is set before the raise
    // below so that listeners reading back see the new name. A missing master or name gives an
    // empty string.
    _dmsName = shown && shown->Master && shown->Master->Name ? *shown->Master->Name : std::string();
    RaiseAllPropertiesChanged();
    // Runs last because it replaces both settings objects and then raises the menu colours again
    // from the new ones.
    DownloadImages();
}

// Looks up the master at the position SetData settled on. The bounds are checked again here
// because without tiers no clamping took place, and a tier may hold no masters.
std::shared_ptr<MasterChallengeModel> DMSCellViewModel::ShownMaster() const {
    const auto* tiers = DmsCellTiers(_tower);
    if (!tiers || _tierIndex < 0 || _tierIndex >= static_cast<int32_t>((*tiers)->size())) return nullptr;
    const auto& tier = (**tiers)[static_cast<size_t>(_tierIndex)];
    if (_diceMasterIndex < 0 || _diceMasterIndex >= DmsCellMasterCount(tier)) return nullptr;
    return (*tier->MasterChallenges)[static_cast<size_t>(_diceMasterIndex)];
}

// Unlike ShownMaster, this asks the tower helper for the current master and ignores the cell's
// clamped position. The prize texts use this one; the name and avatar use the other.
std::shared_ptr<MasterChallengeModel> DMSCellViewModel::StatusMaster() const {
    return _tower ? TowerInfoModelExtensions::GetCurrentMaster(*_tower) : nullptr;
}

bool DMSCellViewModel::PlayableDMSGame() const { return _tower && TowerInfoModelExtensions::IsActive(*_tower); }

// A tower lacking either its start or its end date counts as default; one with both dates does
// not. No tower at all gives false.
bool DMSCellViewModel::IsDefaultTower() const {
    return _tower && _tower->Tower && (!_tower->Tower->StartDate || !_tower->Tower->EndDate);
}

std::string DMSCellViewModel::CurrentDMSTierText() const {
    const auto* tiers = DmsCellTiers(_tower);
    if (!tiers || _tierIndex < 0 || _tierIndex >= static_cast<int32_t>((*tiers)->size())) return std::string();
    const auto& tier = (**tiers)[static_cast<size_t>(_tierIndex)];
    // The number shown counts down as the status index rises: a tier of five masters with a status
    // index of 2 gives 3.
    const int32_t statusIndex = _tower->Status ? _tower->Status->MasterChallengeIndex() : 0;
    return Filled("MasterLevel", "{0} -{1}",
                  {tier && tier->Name ? *tier->Name : std::string(), std::to_string(DmsCellMasterCount(tier) - statusIndex)});
}

// Before settings are loaded, or for a tower without them, each colour falls back to
// NoSettingsColor.
Engine::Color DMSCellViewModel::MainMenuColor(Engine::Color TowerMainMenuSettings::*color) const {
    return _menuSettings ? (*_menuSettings).*color : NoSettingsColor;
}

std::string DMSCellViewModel::TextSetting(DiceMasters::Text TowerSkinTextSettings::*text) const {
    return _textSettings ? ((*_textSettings).*text).value_or("") : std::string();
}

std::string DMSCellViewModel::MainMenuSubtitleText() const {
    // An empty subtitle is treated like a missing one and replaced by the localized default,
    // whereas TextSetting passes an empty text through.
    if (_textSettings && _textSettings->MainMenuSubtitleText && !_textSettings->MainMenuSubtitleText->empty())
        return *_textSettings->MainMenuSubtitleText;
    return Localized("DMMainMenuSubtitle", "Play Now!", "Shown on main menu DMS cell if no text settings were retrieved from the tower.");
}

// The order of the checks decides the text: an expired status wins over any dates, a start still
// ahead wins over the end, and a missing end date falls back to the subtitle. The result depends
// on the current time, which is why UpdateTimedValues keeps asking for it.
std::string DMSCellViewModel::GameInfo() const {
    if (!_tower || !_tower->Status) return MainMenuSubtitleText();
    const auto& status = *_tower->Status;
    if (status.MasterChallengeStatus == MasterChallengeStatus::Expired) return Localized("DMSChallengeExpired", "Expired");
    const DateTime now = ApproximateServerTime();
    if (status.EntryStartTime && *status.EntryStartTime > now)
        return Filled("DMSStartsAt", "Starts at {0}",
                      {DateTimeExtensions::ShortTime(DiceMasters::TowerLocalTime::Moment(*status.EntryStartTime))});
    if (!status.EntryEndTime) return MainMenuSubtitleText();
    // Strictly later than the end: at the exact end moment the text is still "Ends in", with a
    // zero span.
    if (now > *status.EntryEndTime) return Localized("DMSChallengeExpired", "Expired");
    return Filled("DMSChallengeEndsIn", "Ends in {0}", {TimeSpanExtensions::FriendlyText(*status.EntryEndTime - now)});
}

// Builds the line from the first two non-null rewards. For a null entry followed by quantities
// 500, 3 and 10, it shows 500 and 3 and never reaches 10. No rewards, or only null ones, give
// "Play now"; no tower record gives no text at all.
std::optional<std::string> DMSCellViewModel::MasterPrizes() const {
    if (!_tower || !_tower->Tower) return std::nullopt;
    const auto master = StatusMaster();
    const auto rewards = master ? master->Rewards() : nullptr;
    if (!rewards || rewards->empty()) return Localized("PlayNow", "Play now");
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& reward : *rewards) {
        if (!reward) continue;
        parts.emplace_back(IntExtensions::GroupedString(reward->Quantity()),
                           CommodityStringHelper::GetColoredSprite(reward->CommodityKey(), CommodityColor).value_or(""));
        // The formats below have room for at most two prizes.
        if (parts.size() == 2) break;
    }
    if (parts.empty()) return Localized("PlayNow", "Play now");
    if (parts.size() == 1)
        return Filled("EvemtMasterSinglePrize", "Win: {0}{1}", {parts[0].first, parts[0].second},
                      "Used for tier prize line with only one prize");
    return Filled("EventMasterTwoPrizes", "Win: {0}{1} + {2}{3}", {parts[0].first, parts[0].second, parts[1].first, parts[1].second},
                  "Used for tier prize line with two prizes");
}

std::optional<std::string> DMSCellViewModel::PrizeText() const {
    if (!_tower) return std::nullopt;
    const auto master = StatusMaster();
    // A fresh list is filled by copying, so the master's own rewards are not handed on, and
    // without a master or rewards the helper gets an empty list rather than null.
    auto list = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::RewardModel>>({});
    if (master)
        if (const auto rewards = master->Rewards()) list->assign(rewards->begin(), rewards->end());
    return CommodityStringHelper::ColorString(TowerInfoModelExtensions::GetRewardString(list),
                                              MainMenuColor(&TowerMainMenuSettings::MainMenuSubtitleColor));
}

// ---- pictures ----

void DMSCellViewModel::Store(SpritePtr DMSCellViewModel::*slot, const char* property, SpritePtr sprite) {
    if (!sprite) return;
    this->*slot = std::move(sprite);
    RaisePropertyChanged(property, Engine::Value::From(this->*slot));
}

void DMSCellViewModel::DownloadImages() {
    _masterSettings.SetTower(_tower);
    // The settings are replaced before anything is raised, because MainMenuColor and the text
    // getters read them.
    _textSettings = TowerSkinTextSettings::Get(_tower);
    _menuSettings = TowerMainMenuSettings::Get(_tower);
    RaisePropertyChanged("MainMenuTitleColor", Engine::Value::From(MainMenuColor(&TowerMainMenuSettings::MainMenuTitleColor)));
    RaisePropertyChanged("MainMenuSubtitleColor", Engine::Value::From(MainMenuColor(&TowerMainMenuSettings::MainMenuSubtitleColor)));
    RaisePropertyChanged("MainMenuBackgroundColor", Engine::Value::From(MainMenuColor(&TowerMainMenuSettings::MainMenuBackgroundColor)));
    RaisePropertyChanged("MainMenuBackgroundHighlightColor", Engine::Value::From(MainMenuColor(&TowerMainMenuSettings::MainMenuBackgroundHighlightColor)));
    RaisePropertyChanged("DMS2Overlay", _DMS2BackgroundTexture ? Engine::Value::From(_DMS2BackgroundTexture) : Engine::Value());
    // Without menu settings there is nothing to ask for pictures; the raises above have already
    // sent the fallback colours.
    if (!_menuSettings) return;
    const Engine::Ref<DMSCellViewModel> self(this);
    // Makes the callback for one picture: the slot to fill, the property to raise and, optionally,
    // a flag that depends on the picture. The flag is raised after Store so that it is worked out
    // with the new sprite in place. The callback checks self first, since a sprite can arrive
    // after the cell is gone.
    const auto into = [self](SpritePtr DMSCellViewModel::*slot, const char* property, const char* available = nullptr) {
        return [self, slot, property, available](SpritePtr sprite) {
            if (!self || !sprite) return;
            self->Store(slot, property, std::move(sprite));
            if (available) self->RaisePropertyChanged(available, self->DMS2ElementsAvailable());
        };
    };
    _menuSettings->GetDmsBackgroundTexture(into(&DMSCellViewModel::_DMSBackgroundTexture, "DMSMainMenuBackground"));
    _menuSettings->GetDmsButtonHighlightTexture(into(&DMSCellViewModel::_DMSButtonHighlightTexture, "DMSButtonHighlight"));
    _menuSettings->GetDmsButtonTexture(into(&DMSCellViewModel::_DMSButtonTexture, "DMSButton"));
    _menuSettings->GetDmsBackgroundHighlightTexture(into(&DMSCellViewModel::_DMSBackgroundHighlightTexture, "DMSMainMenuBackgroundHighlight"));
    // The callbacks handed out above raise property changes, so the cell's existence is checked
    // again before its members are used.
    if (!self) return;
    const auto shown = ShownMaster();
    if (shown && shown->Master && shown->Master->AvatarPathLarge && !shown->Master->AvatarPathLarge->empty()) {
        // An inactive cell only marks the avatar as stale; OnActivated then clears the mark and
        // does the download.
        if (IsActiveAndEnabled()) DownloadMasterAvatar();
        else _isMasterAvatarStale = true;
    }
    _menuSettings->GetDmsLobbyBackgroundImagePathTexture(
        into(&DMSCellViewModel::_DMS2BackgroundTexture, "DMS2Overlay", "DMS2ElementsAvailable"));
    _menuSettings->GetDmsLobbyBackgroundImageHighlightPath(
        into(&DMSCellViewModel::_DMS2BackgroundHighlightTexture, "DMS2OverlayHighlighted"));
    _menuSettings->GetDmsBackgroundTexture(into(&DMSCellViewModel::_DMS2CellBackgroundTexture, "DMS2CellBackgroundTexture"));
    _menuSettings->GetDmsLobbyTitleImagePathTexture(
        into(&DMSCellViewModel::_DMS2BackgroundTitleTexture, "DMS2OverlayTitle", "DMS2ElementsAvailable"));
}

// Looks up the shown master afresh, so a download put off until activation uses the tower held at
// that time and not the one that set the mark. A missing service or path leaves the avatar
// unchanged.
void DMSCellViewModel::DownloadMasterAvatar() {
    const auto shown = ShownMaster();
    auto* textures = FindService<TextureManager>();
    if (!textures || !shown || !shown->Master || !shown->Master->AvatarPathLarge) return;
    const Engine::Ref<DMSCellViewModel> self(this);
    textures->GetSpriteAsync(*shown->Master->AvatarPathLarge, [self](SpritePtr sprite) {
        if (!self || !sprite) return;
        self->_masterSettings.MasterAvatar = std::move(sprite);
        self->RaisePropertyChanged("DMSAvatar", Engine::Value::From(self->_masterSettings.MasterAvatar));
    });
}

// ---- life cycle ----

void DMSCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // Keeps the cell to one subscription if this runs more than once.
    if (_towerReceivedHandler) return;
    const Engine::Ref<DMSCellViewModel> self(this);
    _towerReceivedHandler = DomainEvents::Subscribe<DomainEntityReceivedEvent<TowerInfoModel>>(
        [self](const DomainEntityReceivedEvent<TowerInfoModel>& e) {
            if (!self || !self->_tower || !self->_tower->Tower || !e.Entity || !e.Entity->Tower) return;
            // The event is raised for any tower, so records with another id are ignored; otherwise
            // this cell would switch to a tower it was not given.
            if (e.Entity->Tower->Id != self->_tower->Tower->Id) return;
            self->SetData(Engine::Value::BoxShared(e.Entity));
            // SetData raises its properties before DownloadImages swaps the settings, so this
            // second raise lets the texts taken from them be read again. Self is tested once more
            // because listeners have run in between.
            if (self) self->RaiseAllPropertiesChanged();
        });
}

void DMSCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    if (_isMasterAvatarStale) {
        // Cleared before the download, so one mark leads to one request.
        _isMasterAvatarStale = false;
        DownloadMasterAvatar();
    }
    // The handle in _timedValues lets the polling loop be restarted on each activation instead of
    // running a second one beside it.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timedValues, UpdateTimedValues());
}

void DMSCellViewModel::OnTeardown() {
    // Dropped before the base teardown, so tower events stop reaching a cell that is being taken
    // down.
    _towerReceivedHandler = {};
    ViewModel::OnTeardown();
}

// Loops without an end of its own and compares each text with the last one sent, so listeners are
// told only when the wording changes and not every second.
Engine::Routine DMSCellViewModel::UpdateTimedValues() {
    while (true) {
        const std::string info = GameInfo();
        if (info != _previousGameInfo) {
            _previousGameInfo = info;
            RaisePropertyChanged("GameInfo", info);
        }
        co_await Engine::WaitSeconds(1.0);
    }
}

Engine::Routine DMSCellViewModel::DownloadGame() {
    const int64_t frame = GetWorld().GetTime().FrameCount();
    auto* towers = FindService<TowersManager>();
    // Allows one request per frame. If SetData runs twice in frame 120, the first call records 120
    // and the second stops because 120 >= 120; in frame 121 a request goes through again. The
    // frame is recorded only after all checks pass, so a call that could not start does not use up
    // the turn.
    if (!_tower || !_tower->Tower || _previousDownloadGameRequestFrame >= frame || !towers) co_return;
    _previousDownloadGameRequestFrame = frame;
    const Engine::Ref<DMSCellViewModel> self(this);
    towers->DownloadTowerGame(_tower, [self](const std::shared_ptr<const Duvevoze::Common::Error>& error, TowerGamePtr game) {
        // Success needs both no error and a game; a missing game without an error ends in the
        // alert below. Only the property raise depends on the cell still existing, so the alert is
        // raised even if the cell has gone.
        if (!error && game) {
            if (self) self->RaisePropertyChanged("GameInfo", self->GameInfo());
            return;
        }
        if (error && error->ErrorCode == 52006) return;  // the tower has ended: the cell says so itself
        KivoGUI::AlertEvent alert;
        alert.Title = Localized("OpenGameErrorTitle", "Unable to Open Game");
        alert.Message = Localized("OpenGameErrorMessage", "We ran into an error while opening the game. Please try again in a moment.");
        DomainEvents::Raise(alert);
    });
    co_await Engine::WaitFrame();
}

// Needs a status as well as a tower, otherwise the press does nothing. The trigger is raised
// before the screen is requested, and also when no towers manager is found.
void DMSCellViewModel::OpenTower() {
    if (!_tower || !_tower->Status) return;
    RaiseTrigger("OpenTower");
    if (auto* towers = FindService<TowersManager>()) towers->OpenTowerScreen(_tower);
}

void RegisterDMSCellViewModelTypes() { Engine::TypeRegistry::Instance().Register<DMSCellViewModel>(); }

}  // namespace Zidavo::Client
