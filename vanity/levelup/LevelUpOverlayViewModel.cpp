/*
 * Turns a level-up event into a pushed overlay and supplies the texts and pictures it binds.
 * LeveledUp stores the level and achievement, pushes the view, and DecideOverlayType then picks
 * the case that the headline, check mark and picture depend on. Pictures come later:
 * HandleSegueComplete starts LoadImages, whose callbacks fill the fields and raise the changed
 * properties. Continue pops the overlay and feeds a kept level back through LeveledUp. The scene
 * registration at the end builds the overlay, subscribes it and only then hides it.
 */
#include "vanity/levelup/LevelUpOverlayViewModel.h"

#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardScene.h"
#include "records/progress/AwardEvents.h"
#include "services/accounts/UserService.h"
#include "records/user/AccountRecords.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"
#include "ui/widgets/layout/CanvasStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// Looks the service up on each call, so nothing here holds a stale pointer. The result can be
// null, and most callers choose a fallback for that.
template <class T>
T* LevelUpFind() {
    return CommonServiceFactory::FindService<T>();
}

VanityItemManager* Vanity() { return LevelUpFind<VanityItemManager>(); }

}  // namespace

std::string EscapeRichText(const std::string& text) {
    // [dc:vanity-names-escaped] A manifest's name must not open a tag of the headline.
    std::string out;
    // Going byte by byte is sound for UTF-8, since an ASCII "<" never occurs inside a multi-byte
    // character. "a<b" becomes "a‹b"; a ">" stays, as it opens nothing by itself.
    for (char c : text) {
        if (c == '<') out += "\xE2\x80\xB9";  // U+2039
        else out += c;
    }
    return out;
}

void LevelUpOverlayViewModel::Describe(Engine::ClassBuilder<LevelUpOverlayViewModel>& c) {
    using V = LevelUpOverlayViewModel;
    // The names are the binding keys. "ProfilePicture" and "ProfileVanityFrame" are raised by the
    // same strings in LoadImages, so a rename has to change both places.
    c.Namespace("Zidavo.Client")
        .Property("BannerTitle", &V::BannerTitle)
        .Property("PlayerLevel", &V::PlayerLevel)
        .Property("Level", &V::Level)
        .Property("PlayerBadgeRank", &V::PlayerBadgeRank)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("ProfilePicture", &V::ProfilePicture)
        .Property("ProfileVanityFrame", &V::ProfileVanityFrame)
        .Property("FrameName", &V::FrameName)
        .Property("ShowCheckmark", &V::ShowCheckmark)
        .Property("ShowProfilePicture", &V::ShowProfilePicture)
        .Property("Rewards", &V::Rewards)
        .Method("Continue", &V::Continue)
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); });
}

void LevelUpOverlayViewModel::OnLoaded() {
    // The scene part calls this directly and the "OnLoaded" message can call it again; without the
    // flag the second call would subscribe anew.
    if (_loaded) return;
    _loaded = true;
    const Engine::Ref<LevelUpOverlayViewModel> self(this);
    _onLeveledUp = DomainEvents::Subscribe<LeveledUpEvent>(
        [self](const LeveledUpEvent& e) {
            if (self) self->LeveledUp(e.LevelReached, e.Achievement);
        });
}

bool LevelUpOverlayViewModel::IsShowing() const { return GetGameObject().ActiveInHierarchy(); }

bool LevelUpOverlayViewModel::LeveledUp(int level, Achievement achievement) {
    // Drops repeats and late lower levels. _lastLevelShown starts at 0, so level 1 still passes.
    if (level <= _lastLevelShown) return false;
    if (IsShowing()) {
        // Only the highest waiting level is kept: with 5 on screen, 6 and then 7 leave 7 pending,
        // and a 6 after that changes nothing. The skipped level's rewards are not shown.
        if (!_pending || _pending->first < level) _pending.emplace(level, std::move(achievement));
        return false;
    }
    // The overlay object is reused, so the last level's frame and pictures are cleared first.
    // DecideOverlayType assigns the frame only on a match and would otherwise keep the old one.
    _newVanityFrame.reset();
    _profilePicture = Engine::Value();
    _profileVanityFrame = Engine::Value();
    _levelReached = _lastLevelShown = level;
    _achievement = std::move(achievement);
    if (auto* stack = LevelUpFind<KivoGUI::RootViewStack>()) stack->Push(this, true, true);
    // Has to run after the achievement is stored and before the properties are raised, because
    // PlayerLevel and ShowCheckmark read the type it sets.
    DecideOverlayType();
    RaiseAllPropertiesChanged();
    return true;
}

void LevelUpOverlayViewModel::Continue() {
    if (auto* stack = LevelUpFind<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    if (!_pending) return;
    // The kept level follows once the overlay has gone.
    auto* host = GetGameObject().Parent() ? GetGameObject().Parent()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // Without a parent to run the wait, the kept level stays in _pending until a later Continue.
    if (!host) return;
    // The parent hosts the routine because it waits for this overlay's own object to go inactive.
    // The reference is passed as a parameter, not captured: the lambda is a temporary, and its
    // captures would be gone when the coroutine resumes, while parameters live in the coroutine's
    // frame.
    host->StartRoutine([](Engine::Ref<LevelUpOverlayViewModel> self) -> Engine::Routine {
        auto gone = Engine::WaitUntil([self] { return !self || !self->IsShowing(); });
        co_await gone;
        if (!self || !self->_pending) co_return;
        auto [level, achievement] = std::move(*self->_pending);
        // Cleared before the call, so the same level cannot be taken from _pending twice.
        self->_pending.reset();
        self->LeveledUp(level, std::move(achievement));
    }(Engine::Ref<LevelUpOverlayViewModel>(this)));
}

void LevelUpOverlayViewModel::DecideOverlayType() {
    VanityItemManager* vanity = Vanity();
    // The loop does not stop at a match, so with several frame rewards the last one found wins.
    if (vanity && _achievement && _achievement->AchievementRewards)
        for (const auto& reward : *_achievement->AchievementRewards)
            if (reward && reward->CommodityKey())
                if (auto frame = vanity->GetVanityItem(VanityItemManager::VanityFrameDomain, *reward->CommodityKey()))
                    _newVanityFrame = frame;
    if (!_newVanityFrame || !vanity) {
        _usedOverlayType = LevelUpOverlayType::NoVanityItem;
        return;
    }
    const auto& meta = _newVanityFrame->VanityFramesMetadata;
    // A frame of level 1 counts as newly unlocked; other levels, or missing metadata, go on to the
    // upgrade cases.
    if (meta && meta->FrameLevel == 1) {
        _usedOverlayType = LevelUpOverlayType::UnlockFrame;
        return;
    }
    const auto worn = vanity->GetEquippedVanityItemForCurrentPlayer(VanityItemManager::VanityFrameDomain);
    const bool sameFamily = worn && worn->VanityFramesMetadata && meta && worn->VanityFramesMetadata->FrameName == meta->FrameName;
    // Counts as an equipped upgrade only when the worn frame has the same FrameName and the
    // classic frame is not on. Missing metadata on either side makes it UpgradedUnequipped.
    _usedOverlayType = !vanity->IsClassicFrameEquipped() && sameFamily ? LevelUpOverlayType::UpgradedEquipped
                                                                        : LevelUpOverlayType::UpgradedUnequipped;
}

void LevelUpOverlayViewModel::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    // Images load only while the overlay is active and enabled, so a segue that ends with it
    // hidden starts nothing.
    if (GetGameObject().ActiveInHierarchy() && IsEnabled()) StartRoutine(LoadImages());
}

Engine::Routine LevelUpOverlayViewModel::LoadImages() {
    auto services = Engine::WaitUntil([] { return Vanity() && LevelUpFind<TextureManager>(); });
    co_await services;
    const Engine::Ref<LevelUpOverlayViewModel> self(this);
    const auto& user = Duvevoze::Client::Services::UserService::Instance().User();
    if (user && user->UserPicture && user->UserPicture->Large && !user->UserPicture->Large->empty())
        LevelUpFind<TextureManager>()->GetSpriteAsync(*user->UserPicture->Large, [self](std::shared_ptr<Engine::UI::Sprite> s) {
            if (!self) return;
            // A failed load leaves the value null, which makes ProfilePicture fall back to the
            // default avatar. The getter's result is raised, not this field, so a temporary
            // picture still wins.
            self->_profilePicture = s ? Engine::Value::From(s) : Engine::Value();
            self->RaisePropertyChanged("ProfilePicture", self->ProfilePicture());
        });
    // Without a rewarded frame, the one the player wears is loaded.
    const auto frame = _newVanityFrame ? _newVanityFrame : Vanity()->GetEquippedVanityItem(VanityItemManager::VanityFrameDomain);
    const int level = _levelReached;
    Vanity()->LoadVanityFrameSpriteFromCommodityKey(frame->CommodityKey(), [self, level](Engine::Value sprite) {
        // [dc:level-up-stale-frame] A picture of an earlier level-up stays out of a later one.
        if (!self || self->_levelReached != level) return;
        self->_profileVanityFrame = std::move(sprite);
        self->RaisePropertyChanged("ProfileVanityFrame", self->ProfileVanityFrame());
    });
    if (const auto* images = LevelUpFind<StaticImages>()) _badgeTitleColor = images->GetBadgeTitleColorForLevel(_levelReached);
    RaiseAllPropertiesChanged();
}

std::string LevelUpOverlayViewModel::BannerTitle() const {
    return StringExtensions::LeanFormat(
        GetLocalizedString("BannerTitle", "CONGRATULATIONS!",
                           "This is the banner title on the LevelUpOverlay when the player levels up"),
        _levelReached);
}

std::string LevelUpOverlayViewModel::PlayerLevel() const {
    std::string text;
    switch (_usedOverlayType) {
        case LevelUpOverlayType::UnlockFrame:
            text = GetLocalizedString("LevelUpRewardTitleUnlockFrame", "You reached <b>Level ~</b> & unlocked the",
                                      "This is shown on the LevelUpOverlay when the player Levels up with a new vanity item rewarded");
            break;
        case LevelUpOverlayType::UpgradedUnequipped:
            text = GetLocalizedString("LevelUpRewardTitleUpgradedUnequipped", "You reached <b>Level ~</b> & upgraded the",
                                      "This is shown on the LevelUpOverlay when the player Levels up with a vanity item upgrade");
            break;
        case LevelUpOverlayType::UpgradedEquipped:
            text = GetLocalizedString("LevelUpRewardTitleUpgradedEquipped",
                                      "You reached <b>Level ~</b> & upgraded your currently equipped",
                                      "This is shown on the LevelUpOverlay when the player Levels up with an equipped vanity item upgrade");
            break;
        default:
            text = GetLocalizedString("LevelUpRewardTitleNoVanityItem", "You reached <b>Level ~</b>",
                                      "This is shown on the LevelUpOverlay when the player Levels up with no vanity item rewarded");
            break;
    }
    // The level replaces the "~" in the text: level 7 gives "Level 7" inside the bold tags.
    return StringExtensions::LeanFormat(text, _levelReached);
}

Engine::Value LevelUpOverlayViewModel::PlayerBadgeRank() const {
    const auto* images = LevelUpFind<StaticImages>();
    return images ? images->LevelBadgeImageSprite(_levelReached) : Engine::Value();
}

Engine::Value LevelUpOverlayViewModel::ProfilePicture() const {
    if (auto temporary = DynamicImages::PlayerTempProfileSprite()) return Engine::Value::From(temporary);
    if (!_profilePicture.IsNull()) return _profilePicture;
    const auto* images = LevelUpFind<StaticImages>();
    if (!images) return Engine::Value();
    const auto& user = Duvevoze::Client::Services::UserService::Instance().User();
    // An id of -1 stands for no signed-in user record.
    return images->GetDefaultProfilePicture(user ? user->Id : -1);
}

std::string LevelUpOverlayViewModel::FrameName() const {
    return _newVanityFrame ? EscapeRichText(_newVanityFrame->CommodityName()) : std::string();
}

std::string LevelUpOverlayViewModel::Rewards() const {
    if (!_achievement || !_achievement->AchievementRewards) return {};
    VanityItemManager* vanity = Vanity();
    std::string text;
    for (const auto& reward : *_achievement->AchievementRewards) {
        if (!reward) continue;
        const std::string key = reward->CommodityKey().value_or("");
        // Frames are left out here because FrameName and the frame picture present them.
        if (vanity && vanity->GetVanityItem(VanityItemManager::VanityFrameDomain, key)) continue;
        // Joins entries with "+": quantities 50 and 2 read as "50 ", the first sprite tag, "+2 "
        // and the second tag. A reward without a quantity shows just a space and its tag.
        text += (text.empty() ? "" : "+") + (reward->Quantity() ? std::to_string(*reward->Quantity()) : std::string()) +
                " " + CommoditySpriteTag(key);
    }
    return text;
}

void RegisterLevelUpOverlayScene(Engine::World& world) {
    world.RegisterScene(LevelUpOverlaySceneName, [](Engine::Scene& scene) {
        Engine::World& w = scene.GetWorld();
        Engine::World::BuildScope build(w);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(w, "LevelUpOverlayCanvas");
        CanvasStack::Place(canvas, CanvasStack::LevelUp);
        Engine::GameObject& root = w.CreateObject("LevelUpOverlayRoot", &canvas);
        // This RectTransform is the one Continue finds on the overlay's parent and runs its wait
        // on.
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
        Engine::GameObject& overlay = AddRectChild(w, root, "LevelUpOverlay", {1000, 2000}, {0, 0});
        auto& view = overlay.AddComponent<LevelUpOverlayViewModel>();
        // The scene's "OnLoaded" reaches active objects only, and the overlay waits hidden.
        view.OnLoaded();
        // IsShowing reads the active state, so the overlay has to start inactive, or the first
        // level-up would be kept as pending and not shown.
        overlay.SetActive(false);
    });
}

}  // namespace Zidavo::Client
