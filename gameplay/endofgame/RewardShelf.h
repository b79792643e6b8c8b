#pragma once
// The reward shelf of the end-of-game overlay: a flight target on which each
// reward that lands stays as one element (picture and quantity) until it is
// claimed; tapping an element asks the gifts page to open that reward. A skip
// of the presentation fills it at once from the cards' special rewards.

#include <map>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/animation/RewardFlights.h"

namespace Zidavo::Client {

struct SkipEndOfGameEvent;

class RewardShelfElementView : public Engine::Component {
    ENGINE_CLASS(RewardShelfElementView, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<RewardShelfElementView>& c);

    Engine::Ref<Engine::UI::Text> _quantityText;
    Engine::Ref<Engine::UI::Image> _commodityImage;

    void Init(Engine::Value sprite, const std::string& key, int amount);
    void OnClick();
    void Exit();
    const std::string& CommodityKey() const { return _commodityKey; }
    int Quantity() const { return _quantity; }

private:
    std::string _commodityKey;
    int _quantity = 0;
};

class RewardShelfTweenTarget : public TweenTargetEventListener {
    ENGINE_CLASS(RewardShelfTweenTarget, TweenTargetEventListener)
public:
    // The element template's name in the world's templates; without one a
    // plain element is built.
    std::string _itemTemplate;

    void Init() override;
    void DeInit() override;
    void OnTargetReached(const TweenTargetReachedEvent& e) override;

    RewardShelfElementView& CreateElement(Engine::Value sprite, const std::string& key, int quantity);
    void OnSkip(const SkipEndOfGameEvent&);
    void RemoveElement(const std::string& key);
    void RemoveAllElements();
    const std::map<std::string, Engine::Ref<RewardShelfElementView>>& Elements() const { return _elements; }

private:
    std::map<std::string, Engine::Ref<RewardShelfElementView>> _elements;
    Duvevoze::Client::Services::DomainEventSubscription _skipHandler;
};

}  // namespace Zidavo::Client
