#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "gameplay/rules/IRollService.h"

namespace Zidavo::Client {

class AbstractRollService : public IRollService {
public:
    int NumberOfDiceToRoll() const override { return _numberOfDiceToRoll; }
    void SetNumberOfDiceToRoll(int value) override { _numberOfDiceToRoll = value; }
    RollData GetNextRoll(const RollData* lastRoll) override;
    void InjectNextRoll(std::span<const int> rollValues) override;
    void SetRolledDice(std::span<const int> rolledDiceLeft) override;
    std::vector<int> GetRolledDiceLeft() const override;

    const std::deque<int>& DiceQueue() const { return _diceQueue; }

private:
    int _numberOfDiceToRoll = 5;
    std::deque<int> _diceQueue;
};

// The roll service of games dealt by the server.
class OnlineGameRollService final : public AbstractRollService {};

// The roll service of games dealt on the device, with the dealing itself.
class LocalRollService final : public AbstractRollService {
public:
    static constexpr int InclusiveMinRollValue = 1;
    static constexpr int ExclusiveMaxRollValue = 7;
    static constexpr int AmountOfRolls = 15;

    // A fresh sequence of AmountOfRolls faces, each uniform in 1..6.
    static std::vector<int> GenerateNewRolledDice();
    // `count` faces from the same source (local games deal 20 at the start).
    static std::vector<int> GenerateRolledDice(int count);

    // The source of dealt faces: returns a uniform integer in
    // [minInclusive, maxExclusive). The default draws from the registered
    // random source; a seeded terminal game and the tests install their own.
    // Passing nullptr restores the default.
    using FaceSource = std::function<int(int minInclusive, int maxExclusive)>;
    static void SetFaceSource(FaceSource source);
};

}  // namespace Zidavo::Client
