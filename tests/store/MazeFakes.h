#pragma once
// The maze's state and art as the store screens ask for them. The art is
// held back until the test hands it over (as an asset bundle arrives frames
// later): the currency icon of its shared art and the coin piles of its
// store art, each a sprite named after its size. Requests are counted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Value.h"
#include "engine/ui/controls/Assets.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"

namespace StoreTests {

inline Engine::Value NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->name = name;
    return Engine::Value::BoxShared(sprite);
}

// The sprite's name, empty for none.
inline std::string SpriteName(const Engine::Value& value) {
    const auto sprite = Engine::UI::SpriteOf(value);
    return sprite ? sprite->name : "";
}

// The running maze as the store screens read it.
class FakeMaze final : public Zidavo::Client::IStoreMaze {
public:
    bool IsMazeReady() const override { return ready; }
    bool IsCoinStoreActive() const override { return coinStore; }
    std::string CurrencyName() const override { return "Maze Coins"; }
    bool IsEndingSoon() const override { return endingSoon; }
    bool ready = true;
    bool coinStore = true;
    bool endingSoon = false;
};

class HeldMazeArt final : public Zidavo::Client::IMazeAssets, public Zidavo::Client::IMazeStoreAssets {
public:
    void GetMazePervasiveAssets(std::function<void(const Engine::Value&)> answer) override {
        _shared.push_back(std::move(answer));
    }
    void GetMazeStoreAssets(std::function<void(std::shared_ptr<const Zidavo::Client::MazeStoreArt>)> answer) override {
        _store.push_back(std::move(answer));
    }
    int SharedRequests() const { return static_cast<int>(_shared.size()) + _sharedAnswered; }
    int StoreRequests() const { return static_cast<int>(_store.size()) + _storeAnswered; }

    void AnswerShared() {
        auto waiting = std::move(_shared);
        _shared.clear();
        for (auto& answer : waiting) {
            ++_sharedAnswered;
            answer(NamedSprite("MazeCurrencyIcon"));
        }
    }
    // The store art, or null: the bundle could not be loaded.
    void AnswerStore(bool loaded = true) {
        auto art = std::make_shared<Zidavo::Client::MazeStoreArt>();
        art->PileofCoinsExtraExtraSmall = NamedSprite("PileXXS");
        art->PileofCoinsExtraSmall = NamedSprite("PileXS");
        art->PileofCoinsSmall = NamedSprite("PileS");
        art->PileofCoinsMedium = NamedSprite("PileM");
        art->PileofCoinsLarge = NamedSprite("PileL");
        art->PileofCoinsExtraLarge = NamedSprite("PileXL");
        auto waiting = std::move(_store);
        _store.clear();
        for (auto& answer : waiting) {
            ++_storeAnswered;
            answer(loaded ? art : nullptr);
        }
    }

    // Registered under both ports for the test's length.
    struct Installed {
        std::shared_ptr<HeldMazeArt> art = std::make_shared<HeldMazeArt>();
        Installed() {
            Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::IMazeAssets>(art);
            Duvevoze::Common::CommonServiceFactory::Register<Zidavo::Client::IMazeStoreAssets>(art);
        }
        ~Installed() {
            Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::IMazeStoreAssets>();
            Duvevoze::Common::CommonServiceFactory::Unregister<Zidavo::Client::IMazeAssets>();
        }
        HeldMazeArt* operator->() const { return art.get(); }
    };

private:
    std::vector<std::function<void(const Engine::Value&)>> _shared;
    std::vector<std::function<void(std::shared_ptr<const Zidavo::Client::MazeStoreArt>)>> _store;
    int _sharedAnswered = 0;
    int _storeAnswered = 0;
};

}  // namespace StoreTests
