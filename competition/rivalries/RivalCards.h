#pragma once
// The rivals carousel of the player statistics screen and its cards: one card
// per cached rivalry of the rivalries manager, each with the rival's avatar,
// the rivalry's rank and a play button that starts a new game against that
// rival. Main thread.
#include <memory>
#include <vector>

#include "competition/rivalries/RivalriesManager.h"
#include "gameplay/board/AvatarData.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class RivalCarouselViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RivalCarouselViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RivalCarouselViewModel>& c);

    // A fresh list in cache order; empty while the manager is not there.
    std::vector<RivalUserPtr> RivalryList() const;
    bool HasRivalriesManager() const { return static_cast<bool>(_rivalriesManager); }
    // The feature is on and at least one cached entry has a rivalry.
    bool ShowRivalriesCarousel() const;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;

private:
    Engine::Ref<RivalriesManager> _rivalriesManager;
};

class RivalCardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RivalCardViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RivalCardViewModel>& c);

    // A shared RivalUserDto; anything else leaves the card empty.
    void SetData(const Engine::Value& data) override;
    void SetRival(RivalUserPtr rival);
    const RivalUserPtr& Rival() const { return _rivalryDto; }
    int RivalryLevel() const;
    const AvatarData& OpponentAvatarData() const { return _avatarData; }
    // A new game against the rival, opened where the games are shown.
    void PlayUser();

private:
    RivalUserPtr _rivalryDto;
    AvatarData _avatarData;
};

}  // namespace Zidavo::Client
