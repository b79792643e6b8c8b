#pragma once
// The number of maze coins a player is shown as earned: the coins times a
// remote percentage ("MazeCoinPercentage", 100 by default), which a developer
// may override. A registered singleton in every configuration, whether or not
// the maze runs, so game-end screens can always ask it.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zidavo::Client {

class MazeCoinDisplayer : public Engine::Component {
    ENGINE_CLASS(MazeCoinDisplayer, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<MazeCoinDisplayer>& c);

    static constexpr const char* CoinPercentageVariable = "MazeCoinPercentage";
    static constexpr int DefaultCoinPercentage = 100;

    void OverrideCoinPercentage(int newPercentage) { _overrideCoinPercentage = newPercentage; }
    void ClearOverrideCoinFactor() { _overrideCoinPercentage.reset(); }
    float EarnedMazeCoinFactor() const;
    // The coins times the factor, as a whole number with group separators
    // (halves away from zero): 11 at 50 % → "6", 10000 → "5,000".
    std::string GetDisplayEarnedQuantity(int numberOfCoins) const;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    // The remote variable's value, its default until the variables load.
    int CoinPercentage() const;

    std::optional<int> _overrideCoinPercentage;
};

// The maze's classes created by name (the registered singleton).
void RegisterMazeTypes();

}  // namespace Zidavo::Client
