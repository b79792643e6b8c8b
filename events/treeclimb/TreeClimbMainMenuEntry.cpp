/*
 * Puts the tree climb's entry on the main menu and keeps its texts, colours and loading mark
 * current. The row's maker and the second version's place-holder both wait for `TreeClimbManager`
 * and a tree before making an entry. The button view model registers with the manager and then
 * redraws from the notices it raises, chiefly the countdown's notice each second. A tap starts a
 * routine that may first load the second lobby, then sends a message up the hierarchy for the menu
 * to answer. Callbacks handed to other services hold their owner by an `Engine::Ref` and test it
 * before use.
 */
#include "events/treeclimb/TreeClimbMainMenuEntry.h"

#include "competition/towers/DMSCells.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/text/StringExtensions.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "services/features/FeatureService.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/views/Views.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::FeatureService;
using Modules::Localization::LocalizationManager;

namespace {

// The localized text of `key`, the English one without a table; looked up
// without copying (the manager keeps its answers).
const std::string& TreeClimbEntryText(const char* key, const char* english, const char* comment) {
    // Static because the function returns a reference: an empty string made on the spot would be
    // gone before the caller read it.
    static const std::string none;
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : none;
}

}  // namespace

// Nothing about the event is passed in: the button view model looks up the service itself on its
// first frame.
void BuildTreeClimbMainMenuEntry(Engine::GameObject& entry) {
    entry.SetName(TreeClimbMainMenuEntryName);
    entry.AddComponent<Engine::UI::RectTransform>();
    entry.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 320;
    entry.AddComponent<TreeClimbButtonViewModel>();
}

// ---- the row's maker ----

void TreeClimbInstantiateIfFeature::Describe(Engine::ClassBuilder<TreeClimbInstantiateIfFeature>& c) {
    c.Namespace("Zidavo.Client");
}

void TreeClimbInstantiateIfFeature::Instantiate() {
    const auto& features = FeatureService::Instance();
    // The two versions exclude each other here. With both features on, this row stays empty and
    // the second version's place-holder makes the entry.
    if (!features.HasFeature(featureName) || features.HasFeature(TreeClimbManager::FeatureNameV2)) return;
    if (HasInstantiatedAll()) return;
    if (auto* manager = FindService<TreeClimbManager>()) {
        _treeClimbManager = Engine::Ref<TreeClimbManager>(manager);
        return ListenOrInstantiate();
    }
    // The service is made by the same features update that calls this: the
    // row waits for it rather than reading a service not there yet.
    // [dc:treeclimb-entry-waits-for-service]
    if (!_waiting.IsRunning() && GetGameObject().ActiveInHierarchy()) _waiting = StartRoutine(WaitForManager());
}

// Ends with the same step as the direct path in `Instantiate`, so a late service and an early one
// lead to the same entry.
Engine::Routine TreeClimbInstantiateIfFeature::WaitForManager() {
    auto exists = Engine::WaitUntil([] { return FindService<TreeClimbManager>() != nullptr; });
    co_await exists;
    _treeClimbManager = Engine::Ref<TreeClimbManager>(FindService<TreeClimbManager>());
    ListenOrInstantiate();
}

void TreeClimbInstantiateIfFeature::ListenOrInstantiate() {
    TreeClimbManager* manager = _treeClimbManager.Get();
    if (!manager) return;
    // A tree that is already known has had its notice, so waiting for another could leave the row
    // empty. The row acts as if the notice had just come.
    if (!manager->CurrentTreeName().empty()) return InstantiateOnPropertyChanged("CurrentTreeName");
    const Engine::Ref<TreeClimbInstantiateIfFeature> self(this);
    // The subscription lives in `_onManager`; replacing that member with an empty one ends the
    // listening.
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (self) self->InstantiateOnPropertyChanged(name);
    });
}

void TreeClimbInstantiateIfFeature::InstantiateOnPropertyChanged(const std::string& propertyName) {
    if (propertyName != "CurrentTreeName" || HasInstantiatedAll()) return;
    TreeClimbManager* manager = _treeClimbManager.Get();
    // Both periods count, so a player who opens the menu in the grace period still gets an entry.
    const bool current = manager && (manager->IsInNormalPeriod() || manager->IsInGracePeriod());
    if (current) {
        for (const TemplateResource& resource : FeatureTemplates()) {
            if (!GetWorld().HasTemplate(resource.templatePath)) {
                GetWorld().GetConsole().LogError("TreeClimbInstantiateIfFeature: no template at " + resource.templatePath);
                // One missing template costs only its own entry; the others in the list are still
                // made.
                continue;
            }
            Engine::GameObject* made = GetWorld().Instantiate(resource.templatePath, &GetGameObject());
            if (!made) continue;
            made->SetParent(&GetGameObject(), false);
            // Held by `Ref`, because the manager destroys the entry's object when the event is
            // over.
            _entries.emplace_back(made);
            auto* ordering = FindService<MainMenuCellsOrderingManager>();
            // Inserted before its position is asked for, so that the lookup below can find it. A
            // negative position leaves the entry where `SetParent` put it.
            if (ordering) ordering->InsertFeature(TreeClimbManager::FeatureName);
            if (resource.SetChildIndex && ordering)
                if (const int place = ordering->FindPosition(TreeClimbManager::FeatureName); place >= 0)
                    made->SetSiblingIndex(static_cast<std::size_t>(place));
        }
        // Emptied after one pass, including templates that were missing or made nothing: they are
        // not tried again.
        FeatureTemplates().clear();
    }
    // The first "CurrentTreeName" that gets this far ends the listening, whether or not the tree
    // was in one of its periods. Keep this last, since the call may come from the very
    // subscription it drops.
    _onManager = {};
}

// Entries already destroyed are left out of the answer but stay in `_entries`, so the result can
// be shorter than that list.
std::vector<Engine::GameObject*> TreeClimbInstantiateIfFeature::Entries() const {
    std::vector<Engine::GameObject*> made;
    for (const auto& entry : _entries)
        if (entry) made.push_back(entry.Get());
    return made;
}

void TreeClimbInstantiateIfFeature::OnTeardown() {
    // Dropped before the base class tears down, so that no notice reaches a row that is half gone.
    _onManager = {};
    InstantiateIfFeature::OnTeardown();
}

// ---- the entry ----

void TreeClimbButtonViewModel::Describe(Engine::ClassBuilder<TreeClimbButtonViewModel>& c) {
    using Self = TreeClimbButtonViewModel;
    // The property names must match the strings given to `RaisePropertyChanged` below, since both
    // sides meet by name alone.
    c.Namespace("Zidavo.Client")
        .Property("Title", [](const Self& vm) { return vm._title; })
        .Property("Subtitle", [](const Self& vm) { return vm._subtitle; })
        .Property("TimeLeft", [](Self& vm) {
            // Reading the property rebuilds the text first, so a binding that asks between two
            // ticks gets the current wording and not an old buffer.
            vm.TimeLeft();
            return Engine::Value::BoxShared(vm._timeLeftBuffer);
        })
        .Property("TreeClimbSubtitleColor", &Self::TreeClimbSubtitleColor)
        .Property("TreeClimbTimeLeftTextColor", &Self::TreeClimbTimeLeftTextColor)
        .Property("IsTimedRewardAvailable", &Self::IsTimedRewardAvailable)
        .Property("IsLoading", &Self::IsLoading, &Self::SetIsLoading)
        .Property("IsInGracePeriod", &Self::IsInGracePeriod)
        .Method("OpenLobby", &Self::OpenLobby)
        .Method("OnLoaded", &Self::OnLoaded);
}

// Null before the first frame, when no service was found then, and after the service has gone.
// Callers test it each time.
TreeClimbManager* TreeClimbButtonViewModel::Manager() const { return _treeClimbManager.Get(); }

void TreeClimbButtonViewModel::OnLoaded() {
    // `UpdateSubtitleColor` writes the same field with the theme's highlight, so whichever of the
    // two runs last decides the colour.
    _treeClimbSubtitleColor = White;
    RaisePropertyChanged("TreeClimbSubtitleColor", Engine::Value::Box(_treeClimbSubtitleColor));
}

void TreeClimbButtonViewModel::OnActivated() {
    ViewModel::OnActivated();
    // An opening cut short by the entry going out (its routine ends with the
    // object's deactivation) does not hold back the next tap. [dc:treeclimb-entry-opening-ends]
    if (_isOpeningLobby && !_opening.IsRunning()) {
        _isOpeningLobby = false;
        // Lowers the loading mark only if the cut-off routine had raised it, which avoids a
        // needless notice.
        if (_isLoading) SetIsLoading(false);
    }
    // Until `OnFirstFrame` has found the service this announces false; later activations announce
    // the reward's state at that moment.
    RaisePropertyChanged("IsTimedRewardAvailable", IsTimedRewardAvailable());
}

void TreeClimbButtonViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    TreeClimbManager* manager = FindService<TreeClimbManager>();
    if (manager) {
        _treeClimbManager = Engine::Ref<TreeClimbManager>(manager);
        // The manager ignores the button while it has no tree. If the tree's last date has already
        // passed, this call destroys the entry's object straight away.
        manager->RegisterMainMenuButton(this);
    }
    // The opposite of the service's state, so that the first time-left update chooses the subtitle.
    _isInGracePeriod = !(manager && manager->IsInGracePeriod());
    _title = manager ? manager->CurrentTreeName() : std::string();
    _timeLeftTextColor = ActiveColorDatabase::ColorOr(GetWorld(), TimeLeftColorEntry, White);
    // Needs `_treeClimbManager` set above; without it the method returns and the entry never hears
    // of a change.
    InitTCManagerPropertyChangedHandler();
    UpdateSubtitleColor();
}

void TreeClimbButtonViewModel::InitTCManagerPropertyChangedHandler() {
    TreeClimbManager* manager = Manager();
    if (!manager) return;
    const Engine::Ref<TreeClimbButtonViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (self) self->HandleManagerPropertyChanged(name);
    });
}

// Turns the manager's notices into the entry's own. Names not listed here are ignored.
void TreeClimbButtonViewModel::HandleManagerPropertyChanged(const std::string& name) {
    if (name == "CurrentTreeName") {
        if (TreeClimbManager* manager = Manager()) _title = manager->CurrentTreeName();
        RaisePropertyChanged("Title", _title);
        RaisePropertyChanged("IsTimedRewardAvailable", IsTimedRewardAvailable());
    } else if (name == "TreeClimbTimeLeftUpdate") {
        // The buffer is rewritten in place and handed on as it is.
        TimeLeft();
        // Raised after `TimeLeft()` has rewritten the text, because the bindings receive the
        // buffer itself and read whatever it holds.
        RaisePropertyChanged("TimeLeft", Engine::Value::BoxShared(_timeLeftBuffer));
        // The tick also drives the subtitle and the colour, so the entry notices a change of
        // period within about a second without a notice of its own.
        UpdateSubtitle();
        UpdateTimeLeftTextColor();
    } else if (name == "CurrentTreeClimbUpdate" || name == "TreeClimbEndClimbing") {
        RaisePropertyChanged("IsTimedRewardAvailable", IsTimedRewardAvailable());
    }
}

void TreeClimbButtonViewModel::OnTeardown() {
    _onManager = {};
    ViewModel::OnTeardown();
}

// The reference stays the same but its text changes with the next call; a caller that wants to
// keep the text must copy it.
const std::string& TreeClimbButtonViewModel::TimeLeft() {
    TreeClimbManager* manager = Manager();
    if (!manager) {
        // Cleared in place rather than replaced, so bindings that already hold the buffer see the
        // empty text too.
        _timeLeftBuffer->clear();
        return *_timeLeftBuffer;
    }
    // The service's countdown text, read from its buffer without a copy.
    const std::string& format =
        manager->IsInGracePeriod()
            ? TreeClimbEntryText("TreeClimbGracePeriodEndsInLean", "Last chance: ~", "Tree climb menu entry: time left in the grace period")
            : TreeClimbEntryText("TreeClimbEndsInLean", "Ends in ~", "Tree climb menu entry: time left");
    // With the English text and a countdown of "3h 4m 5s" the buffer becomes "Ends in 3h 4m 5s".
    // The manager fills its own buffer before it raises the tick, so this reads the current
    // second.
    StringExtensions::LeanFormat(*_timeLeftBuffer, format, {std::string_view(manager->CurrentTreeClimbTimeLeftBuffer())});
    return *_timeLeftBuffer;
}

bool TreeClimbButtonViewModel::IsTimedRewardAvailable() const {
    const TreeClimbManager* manager = Manager();
    return manager && manager->GetActiveTimedReward() != nullptr;
}

void TreeClimbButtonViewModel::SetIsLoading(bool loading) {
    _isLoading = loading;
    RaisePropertyChanged("IsLoading", loading);
}

void TreeClimbButtonViewModel::UpdateSubtitle() {
    const TreeClimbManager* manager = Manager();
    const bool grace = manager && manager->IsInGracePeriod();
    // Ticks that bring no change stop here, so the subtitle is looked up and announced once per
    // change of period and not every second.
    if (grace == _isInGracePeriod) return;
    _isInGracePeriod = grace;
    // Outside the grace period the entry says what the towers' cell says.
    _subtitle = grace ? TreeClimbEntryText("TreeClimbHurryUp", "Hurry up!", "Tree climb menu entry subtitle in the grace period")
                      : TreeClimbEntryText("DMMainMenuSubtitle", "Play Now!",
                                           "Shown on main menu DMS cell if no text settings were retrieved from the tower.");
    RaisePropertyChanged("Subtitle", _subtitle);
}

void TreeClimbButtonViewModel::UpdateSubtitleColor() {
    _treeClimbSubtitleColor = ActiveColorDatabase::ColorOr(GetWorld(), HighlightColorEntry, Yellow);
    RaisePropertyChanged("TreeClimbSubtitleColor", Engine::Value::Box(_treeClimbSubtitleColor));
}

void TreeClimbButtonViewModel::UpdateTimeLeftTextColor() {
    const TreeClimbManager* manager = Manager();
    // Before the warning period the colour from `OnFirstFrame` stands. Once highlighted it is not
    // set back here.
    if (!manager || !(manager->IsInWarningPeriod() || manager->IsInGracePeriod())) return;
    _timeLeftTextColor = ActiveColorDatabase::ColorOr(GetWorld(), HighlightColorEntry, Yellow);
    RaisePropertyChanged("TreeClimbTimeLeftTextColor", Engine::Value::Box(_timeLeftTextColor));
}

void TreeClimbButtonViewModel::OpenLobby() {
    if (_isOpeningLobby) return;
    // Set before the routine starts, so that a second tap cannot start another one beside it.
    _isOpeningLobby = true;
    _opening = StartRoutine(OpenLobbyRoutine());
    // On an inactive object the routine may not start at all. The flag is then taken back, or
    // every later tap would be ignored until the next activation.
    if (!_opening.IsRunning() && !GetGameObject().ActiveInHierarchy()) _isOpeningLobby = false;
}

Engine::Routine TreeClimbButtonViewModel::OpenLobbyRoutine() {
    auto* views = FindService<KivoGUI::Views>();
    KivoGUI::ViewModel* container = views ? views->GetNamed(TreeClimbManager::V2LobbyContainerViewName) : nullptr;
    // Only the second version with its container present has something to load. In every other
    // case the routine goes straight to the message.
    if (FeatureService::Instance().HasFeature(TreeClimbManager::FeatureNameV2) && container) {
        SetIsLoading(true);
        // A container that does not offer the preload is no error: the loading step is skipped.
        if (auto* preload = dynamic_cast<ITreeClimbLobbyPreload*>(container)) {
            // On the application host: the container is off screen while it loads.
            const Engine::RoutineHandle loading = KivoGUI::KivoApplication::StartApplicationRoutine(preload->PreloadAssets());
            co_await loading;
        }
        SetIsLoading(false);
    }
    co_await Engine::WaitFrame();
    // Cleared first: the menu may take this entry off screen while it answers.
    _isOpeningLobby = false;
    // The same message serves both versions; which lobby opens is left to the receiver. With no
    // receiver the tap has no effect and raises no error.
    GetGameObject().SendMessageUpwards("PushTreeClimbLobby", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

// ---- the second version's place-holder ----

void TreeClimbV2MainMenuButtonContainerViewModel::Describe(Engine::ClassBuilder<TreeClimbV2MainMenuButtonContainerViewModel>& c) {
    c.Namespace("Zidavo.Client").Field("_childIndex", &TreeClimbV2MainMenuButtonContainerViewModel::_childIndex);
}

void TreeClimbV2MainMenuButtonContainerViewModel::OnActivated() {
    ViewModel::OnActivated();
    // One entry across activations: the service knows one menu button, and a
    // second would stay on the menu after the event. [dc:treeclimb-one-menu-entry]
    if (_entry) return;
    // A place-holder without a layout element cannot be collapsed, but it still gets its entry.
    if (auto* layout = GetGameObject().GetComponent<Engine::UI::LayoutElement>()) {
        _layoutElement = Engine::Ref<Engine::UI::LayoutElement>(layout);
        // Remembered once: an activation while still collapsed would otherwise
        // remember no height and never open. [dc:treeclimb-one-menu-entry]
        if (!_collapsed) _preferredHeight = layout->preferredHeight;
        // With a height of 320, the first activation remembers 320 and writes 0. A second one
        // while still collapsed skips the remembering, so 320 is what `Restore` puts back.
        layout->preferredHeight = 0;
        _collapsed = true;
    }
    // A deactivation may have ended the earlier wait, so each activation without an entry starts
    // it again unless it still runs.
    if (!_adding.IsRunning()) _adding = StartRoutine(AddEntry());
}

Engine::Routine TreeClimbV2MainMenuButtonContainerViewModel::AddEntry() {
    auto exists = Engine::WaitUntil([] { return FindService<TreeClimbManager>() != nullptr; });
    co_await exists;
    _tcManager = Engine::Ref<TreeClimbManager>(FindService<TreeClimbManager>());
    // A local copy for the wait's test, which then does not reach into this object. If the service
    // goes, the test ends the wait and the check below returns.
    const Engine::Ref<TreeClimbManager> manager = _tcManager;
    // No current tree: collapsed, looking again every frame.
    auto current = Engine::WaitUntil([manager] { return !manager || manager->HasCurrentTreeClimb(); });
    co_await current;
    auto* bundles = FindService<IAssetBundleManager>();
    // `_loading` covers a load begun by an earlier activation that has not answered yet; a second
    // load would bring a second entry.
    if (!manager || !bundles || _loading || _entry) co_return;
    // Set before the call, because an answer that came at once would clear it in `PlaceEntry` and
    // this line would then set it for good.
    _loading = true;
    const Engine::Ref<TreeClimbV2MainMenuButtonContainerViewModel> self(this);
    bundles->LoadAsset<TemplateAsset>(BundleName, EntryTemplateName, [self](std::shared_ptr<TemplateAsset> loaded) {
        if (self) return self->PlaceEntry(std::move(loaded));
        // The container went while the asset was loading, so nobody is left to own it and it is
        // handed back here.
        if (loaded)
            if (auto* held = FindService<IAssetBundleManager>()) held->ReleaseLoadedAsset(loaded);
    });
}

void TreeClimbV2MainMenuButtonContainerViewModel::PlaceEntry(std::shared_ptr<TemplateAsset> asset) {
    // Cleared before any return below, so that a failed load leaves the next activation free to
    // try again.
    _loading = false;
    auto* bundles = FindService<IAssetBundleManager>();
    auto giveBack = [bundles](const std::shared_ptr<TemplateAsset>& held) {
        if (held && bundles) bundles->ReleaseLoadedAsset(held);
    };
    // A missing template leaves the place-holder collapsed.
    if (!asset) return GetWorld().GetConsole().LogWarning(std::string("TreeClimbV2MainMenuButtonContainerViewModel: no template ") +
                                                          EntryTemplateName + " in " + BundleName);
    // An entry is already in place, so this asset is surplus and goes back unused.
    if (_entry) return giveBack(asset);
    Engine::GameObject* made = asset->Instantiate(GetWorld(), &GetGameObject());
    if (!made) return giveBack(asset);
    made->GetTransform().SetLocalScale(Engine::Vec2::One());
    made->SetParent(&GetGameObject(), false);
    int place = _childIndex;
    if (auto* towers = GetWorld().FindObjectOfType<DMSLobbyMainMenuCellViewModel>())
        place = static_cast<int>(towers->GetGameObject().SiblingIndex());
    // The tower cell's place wins over `_childIndex`: 4 there gives 4, no cell gives the default
    // 3. A negative number becomes 0, because the cast would turn it into a huge index.
    made->SetSiblingIndex(static_cast<std::size_t>(std::max(0, place)));
    _entry = Engine::Ref<Engine::GameObject>(made);
    giveBack(_entryAsset);
    // Kept as long as the container lives, since the entry was made from it; `OnTeardown` gives it
    // back.
    _entryAsset = std::move(asset);
    Restore();
}

void TreeClimbV2MainMenuButtonContainerViewModel::Restore() {
    if (Engine::UI::LayoutElement* layout = _layoutElement.Get()) layout->preferredHeight = _preferredHeight;
    // Open again, so a later collapse remembers the height the layout has at that time.
    _collapsed = false;
}

void TreeClimbV2MainMenuButtonContainerViewModel::OnTeardown() {
    // Covers only an asset that was placed. One still loading is given back by the callback in
    // `AddEntry` once this container is gone.
    if (_entryAsset)
        if (auto* bundles = FindService<IAssetBundleManager>()) bundles->ReleaseLoadedAsset(_entryAsset);
    _entryAsset = nullptr;
    ViewModel::OnTeardown();
}

// Must run before any of these classes is created by name.
void RegisterTreeClimbMainMenuEntryTypes() {
    Engine::TypeRegistry::Instance().Register<TreeClimbInstantiateIfFeature>("Events");
    Engine::TypeRegistry::Instance().Register<TreeClimbButtonViewModel>("Events");
    Engine::TypeRegistry::Instance().Register<TreeClimbV2MainMenuButtonContainerViewModel>("Events");
}

}  // namespace Zidavo::Client
