/*
 * Fills and empties the end-of-game reward shelf. Elements live in a map keyed by commodity, and
 * both ways in, a reward flight landing through OnTargetReached and a skip through OnSkip, look
 * there first and then go through CreateElement, so a commodity has at most one element. Init
 * subscribes to the skip event and DeInit drops that subscription. A click travels outward as a
 * domain event carrying the element's key.
 */
#include "gameplay/endofgame/RewardShelf.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void RewardShelfElementView::Describe(Engine::ClassBuilder<RewardShelfElementView>& c)
{
    c.Method("OnClick", &RewardShelfElementView::OnClick);
}

void RewardShelfElementView::Init(Engine::Value sprite, const std::string& key, int amount)
{
    // Text and image are both optional; an element lacking either still keeps its key and
    // quantity.
    _quantity = amount;
    if (_quantityText) _quantityText->SetText(std::to_string(amount));
    if (_commodityImage) _commodityImage->SetSprite(std::move(sprite));
    _commodityKey = key;
}

void RewardShelfElementView::OnClick()
{
    GameboardEvents::OpenEndOfGameEvent open;
    open.CommodityKey = _commodityKey;
    DomainEvents::Raise(open);
}

void RewardShelfElementView::Exit() { GetGameObject().Destroy(); }

void RewardShelfTweenTarget::Init()
{
    TweenTargetEventListener::Init();
    // Starts from an empty shelf, so elements left by an earlier Init cannot block new rewards of
    // the same key.
    RemoveAllElements();
    _skipHandler = DomainEvents::Subscribe<SkipEndOfGameEvent>(
        [self = Engine::Ref<RewardShelfTweenTarget>(this)](const SkipEndOfGameEvent& e) {
            if (self) self->OnSkip(e);
        });
}

void RewardShelfTweenTarget::DeInit()
{
    TweenTargetEventListener::DeInit();
    // Ends the skip subscription, so that a later skip cannot refill the shelf emptied below.
    _skipHandler = {};
    RemoveAllElements();
}

void RewardShelfTweenTarget::OnTargetReached(const TweenTargetReachedEvent& e)
{
    const auto& data = e.AnimationData;
    if (!data || data->Context != Context() || data->Type != Type()) return;
    // The first arrival of a commodity makes its element; later ones leave it as it is.
    if (_elements.count(data->Key)) return;
    // The quantity is that of the landing that made the element: after landings of 2 and then 3
    // for one key it still reads 2.
    _elements[data->Key] = Engine::Ref<RewardShelfElementView>(&CreateElement(data->Sprite, data->Key, data->Quantity));
}

RewardShelfElementView& RewardShelfTweenTarget::CreateElement(Engine::Value sprite, const std::string& key, int quantity)
{
    Engine::World& world = GetWorld();
    Engine::GameObject* object = !_itemTemplate.empty() && world.HasTemplate(_itemTemplate)
                                     ? world.Instantiate(_itemTemplate, &GetGameObject())
                                     : nullptr;
    RewardShelfElementView* view = object ? object->GetComponent<RewardShelfElementView>() : nullptr;
    if (!object) {
        // Without a template the element is built here: its picture and its quantity.
        object = &world.CreateObject("ShelfElement", &GetGameObject());
        object->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({80, 80});
        view = &object->AddComponent<RewardShelfElementView>();
        view->_commodityImage = Engine::Ref<Engine::UI::Image>(&object->AddComponent<Engine::UI::Image>());
        Engine::GameObject& label = world.CreateObject("Quantity", object);
        label.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({80, 30});
        view->_quantityText = Engine::Ref<Engine::UI::Text>(&label.AddComponent<Engine::UI::Text>());
    }
    // A template may lack the view component. One added here has no text or image set, so Init
    // only stores the key and quantity.
    if (!view) view = &object->AddComponent<RewardShelfElementView>();
    view->Init(std::move(sprite), key, quantity);
    object->GetTransform().SetLocalPosition({0, 0});
    return *view;
}

void RewardShelfTweenTarget::OnSkip(const SkipEndOfGameEvent&)
{
    const auto* manager = FindService<EndGameManager>();
    // The presentation's own claim may have gone through. [dc:eog-presents-own-claim]
    if (!manager || !manager->IsPresentingUnclaimedReward()) return;
    for (const auto& card : manager->RewardCardsData()) {
        // front() needs a list with at least one entry, so cards that are null, or have no list or
        // an empty one, are passed over first.
        if (!card || !card->SpecialRewards() || card->SpecialRewards()->empty()) continue;
        const auto& first = card->SpecialRewards()->front();
        // A reward that landed before the skip, or came from an earlier card, keeps its element.
        if (_elements.count(first.CommodityKey)) continue;
        _elements[first.CommodityKey] = Engine::Ref<RewardShelfElementView>(
            &CreateElement(Engine::Value::From(BoardScreenPorts().Content.StaticSprite(first.CommodityKey)),
                           first.CommodityKey, first.Quantity));
    }
}

void RewardShelfTweenTarget::RemoveElement(const std::string& key)
{
    auto it = _elements.find(key);
    if (it == _elements.end()) return;
    // Exit destroys the element's whole object; the entry goes too, so the key can be shown again.
    if (it->second) it->second->Exit();
    _elements.erase(it);
}

void RewardShelfTweenTarget::RemoveAllElements()
{
    for (auto& [key, element] : _elements)
        if (element) element->Exit();
    _elements.clear();
}

}  // namespace Zidavo::Client
