#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "gameplay/rules/RollData.h"

namespace Zidavo::Client {

// A roll needed more dealt faces than the queue still holds. Thrown before
// anything is taken from the queue, so the queue and the turn stay as they were.
class DealtDiceExhaustedError : public std::runtime_error {
public:
    DealtDiceExhaustedError(int needed, int left);
    int Needed() const { return _needed; }
    int Left() const { return _left; }

private:
    int _needed;
    int _left;
};

// Builds each roll from the faces dealt to the player in advance: every unheld
// die takes the next face from the front of the queue, in die order.
class IRollService {
public:
    virtual ~IRollService() = default;

    virtual int NumberOfDiceToRoll() const = 0;
    virtual void SetNumberOfDiceToRoll(int value) = 0;
    // The next roll of the turn; `lastRoll` is the turn's current roll, or
    // nullptr for the first roll. Throws DealtDiceExhaustedError when the queue
    // holds fewer faces than the roll needs.
    virtual RollData GetNextRoll(const RollData* lastRoll) = 0;
    // Puts chosen faces at the head of the queue (developer use); refused with
    // a warning when the queue is shorter than `rollValues`.
    virtual void InjectNextRoll(std::span<const int> rollValues) = 0;
    virtual void SetRolledDice(std::span<const int> rolledDiceLeft) = 0;
    virtual std::vector<int> GetRolledDiceLeft() const = 0;
};

}  // namespace Zidavo::Client
