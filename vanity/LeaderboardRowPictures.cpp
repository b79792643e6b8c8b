/*
 * Holds the picture, frame and badge of one reused list row and fills them through the fetchers
 * its caller passes in. Load asks only for what is still unset, and the getters fall back to
 * shared defaults until something is stored. Reset must come before Load when the row gets another
 * player: it clears the stored values and advances _binding, which makes earlier answers stale.
 */
#include "vanity/LeaderboardRowPictures.h"

#include "content/images/StaticImages.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

namespace {
StaticImages* Images() { return FindService<StaticImages>(); }
}  // namespace

void LeaderboardRowPictures::Reset() {
    ++_binding;
    _picture = {};
    _frame = {};
    _levelBadge = {};
    _hasLevelBadge = false;
    _level = 1;
    _badgeTitleColor = Engine::Color::Black();
}

void LeaderboardRowPictures::Load(const Player* player, const PictureFetch& fetchPicture, const FrameFetch& fetchFrame,
                                  bool emptyFrameClears) {
    // The row is alive while its reference is; this object lives inside it.
    const Engine::Ref<KivoGUI::ViewModel> row(_row);
    // A load started at binding 3 finds 4 after a Reset, and its answer is dropped.
    const uint64_t binding = _binding;
    if (player && _picture.IsNull()) {
        const auto* url = player->pictureUrl;
        if (!url || !url->has_value() || (*url)->empty()) {
            if (auto* images = Images()) _picture = images->GetDefaultProfilePicture(player->userId);
        } else if (fetchPicture) {
            fetchPicture(**url, [this, row, binding](Engine::Value sprite) {
                // row is tested first: _binding lives inside the row and can't be read once the
                // row is gone.
                if (!row || _binding != binding || sprite.IsNull()) return;
                _picture = std::move(sprite);
                _row->RaisePropertyChanged("UserProfilePicture");
            });
        }
    }
    if (player && _frame.IsNull() && fetchFrame)
        fetchFrame([this, row, binding, emptyFrameClears](Engine::Value sprite) {
            // With emptyFrameClears a null answer is stored too, and Frame() then returns the
            // default.
            if (!row || _binding != binding || (sprite.IsNull() && !emptyFrameClears)) return;
            _frame = std::move(sprite);
            _row->RaisePropertyChanged("UserVanityFrame");
        });
    // Done once per Reset, for a null player too: after a loading row has shown level 1, a Reset
    // is needed before a player's own level can show.
    if (!_hasLevelBadge) {
        _hasLevelBadge = true;
        _level = player ? player->level : 1;
        if (auto* images = Images()) {
            _levelBadge = images->LevelBadgeImageSprite(_level);
            _badgeTitleColor = images->GetBadgeTitleColorForLevel(_level);
        }
        _row->RaisePropertyChanged("UserLevelIcon");
        _row->RaisePropertyChanged("LevelBadgeLevel", _level);
        _row->RaisePropertyChanged("BadgeTitleColor");
    }
}

Engine::Value LeaderboardRowPictures::Picture() const {
    if (!_picture.IsNull()) return _picture;
    auto* images = Images();
    return images ? images->DefaultProfilePictureSprite() : Engine::Value{};
}

Engine::Value LeaderboardRowPictures::Frame() const {
    if (!_frame.IsNull()) return _frame;
    auto* images = Images();
    return images ? images->DefaultVanityFrameSprite() : Engine::Value{};
}

Engine::Value LeaderboardRowPictures::LevelIcon() const {
    if (!_levelBadge.IsNull()) return _levelBadge;
    auto* images = Images();
    return images ? images->LevelBadgeImageSprite(1) : Engine::Value{};
}

}  // namespace Zidavo::Client
