/*
 * Adds a rivalry track panel to the end-of-game overlay and keeps it fed with data. A change
 * notice from the overlay makes the host hand its opponent to the track panel, and a notice from
 * the panel makes the host copy the rivalry and fill index into the animation. When the rivalries
 * manager reports new rivalries, the same opponent is handed over again so that the panel takes up
 * the fresh data. A small port separately answers the overlay's own questions about rivalries.
 */
#include "app/EndOfGameRivalryCard.h"

#include <memory>
#include <string>

#include "competition/rivalries/RivalriesAssetsProvider.h"
#include "competition/rivalries/RivalriesManager.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Subscription.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Particles.h"
#include "gameplay/endofgame/EndOfGameScene.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/ports/IEndOfGameRivalries.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/feedback/SmallBehaviours.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Seconds of the card's two tweens.
constexpr float RivalryCardFillSeconds = 1.0f;
constexpr float RivalryCardStreakSeconds = 0.5f;

// Looks its services up on every call and keeps no state, so it may be registered before they
// exist; until then a missing one reads as no rivalry and no template.
class EndOfGameRivalriesPort final : public IEndOfGameRivalries {
public:
    bool HasRivalry(const std::string& userId) const override {
        auto* manager = FindService<RivalriesManager>();
        return manager && manager->GetRivalryData(userId) != nullptr;
    }
    std::optional<std::string> RivalryTrackTemplate() const override {
        auto* provider = FindService<RivalriesAssetsProvider>();
        // An empty template becomes nullopt, so the caller has a single case for "none".
        if (!provider || provider->GetRivalryTrackTemplate().empty()) return std::nullopt;
        return provider->GetRivalryTrackTemplate();
    }
};

// What the rivalry card's bindings do: the overlay's opponent to the track
// panel, the panel's rivalry and fill index to the track animation.
class EndOfGameRivalryCardHost : public Engine::Component {
    ENGINE_CLASS(EndOfGameRivalryCardHost, Engine::Component)
public:
    // OnCreated subscribes only through refs that are already set, so all three must be assigned
    // before it runs.
    Engine::Ref<EndOfGameViewModel> _screen;
    Engine::Ref<RivalryTrackViewModel> _track;
    Engine::Ref<SequenceTrackAnimation> _animation;

protected:
    // Listens from the scene's build on: the overlay takes a game while the
    // card is still inactive.
    void OnCreated() override {
        Component::OnCreated();
        // The callbacks hold this ref instead of a bare pointer and test it first, so a notice
        // that comes after the host is gone does nothing.
        const Engine::Ref<EndOfGameRivalryCardHost> self(this);
        if (_screen)
            _onScreen = _screen->ListenOnPropertyChanged([self](const auto&, const Engine::Value&) {
                if (self) self->HandOpponent();
            });
        if (_track)
            _onTrack = _track->ListenOnPropertyChanged([self](const auto&, const Engine::Value&) {
                if (self) self->HandTrack();
            });
        // The rivalry the finished game changed comes a moment after the
        // overlay (the manager asks for it on the game over): the card shows it.
        Duvevoze::Common::ServiceUtility::WaitForService<RivalriesManager>([self](RivalriesManager& manager) {
            if (!self) return;
            // Only the "Rivalries" notice counts. It passes true because the opponent is usually
            // the one already handed over, which HandOpponent would otherwise skip.
            self->_onRivalries = manager.ListenOnPropertyChanged([self](const std::string& name) {
                if (self && name == "Rivalries") self->HandOpponent(true);
            });
        });
    }

private:
    // Runs on every overlay notice, whichever property changed, so an unchanged opponent is
    // dropped. For example, three notices with one opponent set the panel once, and a later
    // "Rivalries" notice sets it a second time. Before any game, a null opponent equals the
    // initial _opponent and nothing is handed over.
    void HandOpponent(bool again = false) {
        if (!_screen || !_track) return;
        auto opponent = _screen->StatsOpponentDto();
        if (opponent == _opponent && !again) return;
        // Copied before the move below gives the local away; the next call compares against this
        // copy.
        _opponent = opponent;
        _track->SetTrackOpponentDto(std::move(opponent));
    }
    // Both values are copied together on any notice of the panel, so the animation gets the
    // rivalry and the fill index from the same moment.
    void HandTrack() {
        if (!_track || !_animation) return;
        _animation->Rivalry = _track->RivalryDto();
        _animation->TrackbarFillAmountIndex = _track->CurrentTrackbarFillAmountIndex();
    }

    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> _opponent;
    Engine::Subscription _onScreen, _onTrack, _onRivalries;
};

}  // namespace

void AddEndOfGameRivalryCard(Engine::World& world, Engine::GameObject& endOfGameRoot) {
    // Stays open to the end of the function, past the lines that set the host's refs, which its
    // OnCreated reads.
    Engine::World::BuildScope build(world);
    Engine::GameObject* overlay = endOfGameRoot.Find("EndOfGameOverlay");
    auto* screen = overlay ? overlay->GetComponent<EndOfGameViewModel>() : nullptr;
    // Without the overlay object or its view model nothing is added, and the overlay stays as it
    // was built.
    if (!screen) return;
    Engine::GameObject& card = AddRectChild(world, *overlay, "RivalryCard", {1000, 400}, {0, 300});
    // A run whose features leave the rivalries out has no card at all.
    card.AddComponent<DeleteIfNoFeature>()._featureName = "Rivalries";
    Engine::GameObject& trackObject = AddRectChild(world, card, "RivalryTrack", {900, 200}, {0, 0});
    auto& track = trackObject.AddComponent<RivalryTrackViewModel>();

    Engine::GameObject& bar = AddRectChild(world, trackObject, "TrackBar", {450, 20}, {0, 0});
    bar.AddComponent<Engine::UI::Image>();
    auto& fill = bar.AddComponent<TweenImageFillAmount>();
    fill.SetDuration(RivalryCardFillSeconds);
    // Starts with zero width, since the width is what the tween below changes.
    Engine::GameObject& streak = AddRectChild(world, trackObject, "StreakBar", {0, 20}, {0, 0});
    auto& streakBar = streak.AddComponent<TweenRectTransformWidth>();
    streakBar.SetDuration(RivalryCardStreakSeconds);
    streak.AddComponent<Engine::UI::ParticleSystem>();

    auto& animation = trackObject.AddComponent<SequenceTrackAnimation>();
    animation._trackBarFillTween = Engine::Ref<TweenImageFillAmount>(&fill);
    animation._particleBarTween = Engine::Ref<TweenRectTransformWidth>(&streakBar);
    // Cast once here so that the node positions are worked out in float.
    const float distance = static_cast<float>(RivalriesManager::DistanceBetweenTrackBarNodes);
    for (int i = 0; i < RivalriesManager::TrackNodeCount; ++i) {
        // 225 is half of the bar's width of 450, which turns a distance along the bar into an
        // offset from its middle: a distance of 0 gives x = -225, and 450 gives x = 225.
        const float x = RivalryTrackViewModel::BeginStreakPosition + distance * static_cast<float>(i) - 225.0f;
        // Object names count from 1 while the animation's lists count from 0, so "Node1" and
        // "StreakMarker1" both stand at index 0.
        Engine::GameObject& node = AddRectChild(world, trackObject, "Node" + std::to_string(i + 1), {60, 60}, {x, 0});
        auto& image = node.AddComponent<Engine::UI::Image>();
        Engine::GameObject& burst = AddRectChild(world, node, "Burst", {60, 60}, {0, 0});
        burst.AddComponent<Engine::UI::ParticleSystem>();
        // The burst starts inactive. The animation is given only the node's image, with the burst
        // as a child of that node's object.
        burst.SetActive(false);
        animation._trackImages.emplace_back(&image);
        Engine::GameObject& marker = AddRectChild(world, trackObject, "StreakMarker" + std::to_string(i + 1), {30, 30}, {x, 40});
        marker.SetActive(false);
        // Filled in the same pass as _trackImages, so an index means the same node in both lists.
        animation._streakNodes.emplace_back(&marker);
    }

    // Comes last because it links the screen, the track and the animation, which must all exist by
    // now.
    auto& host = card.AddComponent<EndOfGameRivalryCardHost>();
    host._screen = Engine::Ref<EndOfGameViewModel>(screen);
    host._track = Engine::Ref<RivalryTrackViewModel>(&track);
    host._animation = Engine::Ref<SequenceTrackAnimation>(&animation);
}

void RegisterEndOfGameSceneWithRivalryCard(Engine::World& world) {
    world.RegisterScene(EndOfGameSceneName, [](Engine::Scene& scene) {
        Engine::World& built = scene.GetWorld();
        Engine::World::BuildScope build(built);
        // The overlay is built first, as the card is placed under the "EndOfGameOverlay" object
        // found below the returned root.
        AddEndOfGameRivalryCard(built, BuildEndOfGameOverlay(built));
    });
}

// Can be called repeatedly: a port that is already registered stays in place.
void InstallEndOfGameRivalries() {
    if (!CommonServiceFactory::ServiceExists<IEndOfGameRivalries>())
        CommonServiceFactory::Register<IEndOfGameRivalries>(std::make_shared<EndOfGameRivalriesPort>());
}

}  // namespace Zidavo::Client
