/*
 * Holds the lookups for the player's data, the arithmetic of the marker's climb and the header
 * data of a lobby's view model. A climb takes its first list position from StartPosition, then
 * runs Step and ScrollList in turn each frame; the limit factor that ScrollList raises is read by
 * the next Step. GetBaseServices has to run before the pictures are read, since it fetches the
 * image source they come from.
 */
#include "ui/widgets/scrolling/LobbyScroller.h"

#include <limits>

namespace Zidavo::Client {

// The static is built on first use, so a source can be installed from any start-up code; callers
// assign through the returned reference.
std::function<LobbyPlayer()>& LobbyPlayerSources::Player() {
    static std::function<LobbyPlayer()> source;
    return source;
}

std::function<ILobbyPlayerImages*()>& LobbyPlayerSources::Images() {
    static std::function<ILobbyPlayerImages*()> source;
    return source;
}

void LobbyPlayerSources::Reset() {
    Player() = nullptr;
    Images() = nullptr;
}

// --- Climb arithmetic ---------------------------------------------------------------

float LobbyClimb::StartPosition(int oldIndex, int newIndex, int cellCount) {
    // Indexes past the list would give a place below its bottom: kept within
    // the list [dc:lobby-start-position-clamped].
    if (cellCount <= 0) return 1.0f;  // nothing to show: the top
    // Position 1 is the top and 0 the bottom. A move from index 7 to 2 among 10 cells gives 1 -
    // 8/10 = 0.2.
    const float p = 1.0f - static_cast<float>(std::max(oldIndex, newIndex) + 1) / static_cast<float>(cellCount);
    return std::clamp(p, 0.0f, 1.0f);
}

float LobbyClimb::Step(float d, float velocity, float limitFactor) const {
    // Beyond the radius the speed builds up; within it the speed follows the distance, so 0.15
    // left with a modifier of 1.5 gives 0.1. A negative distance is clamped to 0.
    const float v = d > arrivalRadius ? velocity + acceleration : d / arrivalSpeedModifier;
    // With the default maximum of 0.3, a limit factor of 10 raises the cap to 3.
    return std::clamp(v, 0.0f, maxVelocity * limitFactor);
}

float LobbyClimb::ScrollList(float position, float velocity, float& limitFactor) const {
    constexpr float eps = std::numeric_limits<float>::epsilon();
    if (std::abs(position) <= eps || std::abs(position - 1.0f) <= eps) {
        limitFactor = 10.0f;  // the list cannot follow any further
        return position;
    }
    return std::clamp(position + velocity * scrollBarVelocityModifier, 0.0f, 1.0f);
}

// --- View model -----------------------------------------------------------------------

void ScrollableLobbyViewModelBase::OnTeardown() {
    *_alive = false;
    ViewModel::OnTeardown();
}

void ScrollableLobbyViewModelBase::GetBaseServices() {
    _images = LobbyPlayerSources::Images() ? LobbyPlayerSources::Images()() : nullptr;
    SetPlayerVanityFrame(true);
}

void ScrollableLobbyViewModelBase::Describe(Engine::ClassBuilder<ScrollableLobbyViewModelBase>& c) {
    using V = ScrollableLobbyViewModelBase;
    c.Property("PlayerPicture", &V::PlayerPicture)
        .Property("PlayerVanityFrame", &V::PlayerVanityFrame)
        .Property("PlayerName", &V::PlayerName);
}

void ScrollableLobbyViewModelBase::SetVerticalScrolling(bool enable) {
    if (Engine::UI::ScrollRect* list = _scrollrect.Get()) list->vertical = enable;
}

void ScrollableLobbyViewModelBase::SetDefaultVanityFrame() {
    _playerVanityFrame = _images ? _images->DefaultAvatarFrame() : nullptr;
    RaisePropertyChanged("PlayerVanityFrame");
}

void ScrollableLobbyViewModelBase::SetPlayerVanityFrame(bool hideLoading) {
    if (hideLoading) SetDefaultVanityFrame();
    if (_images == nullptr) return;
    // The load may finish after this object is gone, so the callback holds the flag weakly and
    // tests it before it touches any member.
    _images->LoadEquippedFrame([this, alive = std::weak_ptr<bool>(_alive)](std::shared_ptr<Engine::UI::Sprite> s) {
        const auto live = alive.lock();
        if (!live || !*live) return;  // the lobby closed before the frame arrived
        _playerVanityFrame = std::move(s);
        RaisePropertyChanged("PlayerVanityFrame");
    });
}

std::shared_ptr<Engine::UI::Sprite> ScrollableLobbyViewModelBase::PlayerPicture() const {
    // A temporary picture wins over the stored one; the default for the user's id comes last, with
    // id -1 when no player source is installed.
    if (_images)
        if (auto chosen = _images->TemporaryProfilePicture()) return chosen;
    if (_playerPicture || _images == nullptr) return _playerPicture;
    const LobbyPlayer player = LobbyPlayerSources::Player() ? LobbyPlayerSources::Player()() : LobbyPlayer{};
    return _images->DefaultProfilePicture(player.UserId);
}

std::string ScrollableLobbyViewModelBase::PlayerName() const {
    return LobbyPlayerSources::Player() ? LobbyPlayerSources::Player()().Name : std::string();
}

}  // namespace Zidavo::Client
