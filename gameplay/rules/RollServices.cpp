/*
 * Serves rolls from a queue of faces dealt in advance, and generates such faces for games dealt on
 * the device. Faces enter the queue through SetRolledDice or InjectNextRoll and leave from its
 * front through GetNextRoll, one for each die that is not held. Generated faces go back to the
 * caller rather than into a queue, so a service rolls them only once they are handed to it. Each
 * service has its own queue, while the face source is shared by the whole process.
 */
#include "gameplay/rules/RollServices.h"

#include <random>

#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include <string>

#include "gameplay/support/GameplayLog.h"

namespace Zidavo::Client {

DealtDiceExhaustedError::DealtDiceExhaustedError(int needed, int left)
    : std::runtime_error("The roll needs " + std::to_string(needed) + " dealt dice but only " + std::to_string(left) +
                         " are left."),
      _needed(needed), _left(left)
{
}

RollData AbstractRollService::GetNextRoll(const RollData* lastRoll)
{
    // The size of the last roll overrides the configured number, which counts only for a first
    // roll. With five dice of which two are held, needed becomes 3, and a queue of 4 faces keeps
    // 1.
    const int dice = lastRoll ? static_cast<int>(lastRoll->Varo.size()) : _numberOfDiceToRoll;
    int needed = 0;
    for (int i = 0; i < dice; ++i)
        if (!lastRoll || !lastRoll->Varo[i].isHeld) ++needed;
    // Checked up front: a short queue must not leave a half-built roll or a
    // partly consumed queue behind.
    if (needed > static_cast<int>(_diceQueue.size()))
        throw DealtDiceExhaustedError(needed, static_cast<int>(_diceQueue.size()));

    RollData roll(dice);
    for (int i = 0; i < dice; ++i) {
        if (lastRoll && lastRoll->Varo[i].isHeld) {
            // The copy keeps the hold as well as the face, whereas a newly drawn die starts
            // unheld.
            roll.Varo[i] = lastRoll->Varo[i];
        } else {
            roll.Varo[i] = Die(_diceQueue.front());
            _diceQueue.pop_front();
        }
    }
    return roll;
}

void AbstractRollService::InjectNextRoll(std::span<const int> rollValues)
{
    // Injected faces replace as many at the front, so the queue keeps its length: 1,2,3,4,5 with
    // 6,6 injected becomes 6,6,3,4,5. A queue that is too short stays as it was.
    if (_diceQueue.size() < rollValues.size()) {
        GameplayLog().Warn("Insufficient roll values remaining to insert custom roll.");
        return;
    }
    _diceQueue.erase(_diceQueue.begin(), _diceQueue.begin() + static_cast<std::ptrdiff_t>(rollValues.size()));
    _diceQueue.insert(_diceQueue.begin(), rollValues.begin(), rollValues.end());
}

void AbstractRollService::SetRolledDice(std::span<const int> rolledDiceLeft)
{
    _diceQueue.assign(rolledDiceLeft.begin(), rolledDiceLeft.end());
}

std::vector<int> AbstractRollService::GetRolledDiceLeft() const { return {_diceQueue.begin(), _diceQueue.end()}; }

namespace {

LocalRollService::FaceSource& CurrentFaceSource()
{
    // Built on first use and empty until a source is installed; an empty function selects
    // DefaultFace.
    static LocalRollService::FaceSource source;
    return source;
}

// The registered random source; before start-up registers one (tools,
// tests), a private generator of the same kind.
Duvevoze::Common::RandomGenerator& RandomSource()
{
    using Duvevoze::Common::CommonServiceFactory;
    using Duvevoze::Common::IRandom;
    // Looked up on every draw, so a source registered later takes over from the fallback.
    if (CommonServiceFactory::ServiceExists<IRandom>()) return CommonServiceFactory::GetService<IRandom>().Random();
    static EngineRandomImpl fallback;
    return fallback.Random();
}

int DefaultFace(int minInclusive, int maxExclusive)
{
    // The distribution includes both its ends, hence the minus one: bounds 1 and 7 draw 1 to 6.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(RandomSource());
}

}  // namespace

void LocalRollService::SetFaceSource(FaceSource source) { CurrentFaceSource() = std::move(source); }

std::vector<int> LocalRollService::GenerateRolledDice(int count)
{
    std::vector<int> faces;
    // A negative count would turn into a huge unsigned size here; with the guard it yields an
    // empty vector.
    faces.reserve(count > 0 ? count : 0);
    const FaceSource& source = CurrentFaceSource();
    for (int i = 0; i < count; ++i)
        faces.push_back(source ? source(InclusiveMinRollValue, ExclusiveMaxRollValue)
                               : DefaultFace(InclusiveMinRollValue, ExclusiveMaxRollValue));
    return faces;
}

std::vector<int> LocalRollService::GenerateNewRolledDice() { return GenerateRolledDice(AmountOfRolls); }

}  // namespace Zidavo::Client
