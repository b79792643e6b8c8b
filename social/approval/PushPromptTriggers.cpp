/*
 * Defines the triggers that ask for push approval and the rule that each asks once. Evaluate reads
 * the trigger's key from the preferences, lets PromptIfAppropriate test the counters, and writes
 * the key if that led to PromptForPush, which passes the request on to PushApprovalViewModel.
 * MakePushPromptTriggers builds the list, whose order decides which trigger wins when several
 * match.
 */
#include "social/approval/PushPromptTriggers.h"

#include <functional>

#include "engine/World.h"
#include "social/approval/PushApprovalViewModel.h"

namespace Zidavo::Client {

namespace {

// Null without a current world; Evaluate then reports no prompt and Reset does nothing.
Engine::PlayerPrefs* TriggerPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

using Condition = std::function<bool(const PushApprovalState&)>;

// A trigger of a fixed condition and style, without a suffix.
class SimpleTrigger final : public PushPromptTrigger {
public:
    SimpleTrigger(std::string name, Condition condition, PushPromptTriggerStyle style)
        : _name(std::move(name)), _condition(std::move(condition)), _style(style) {}
    // The name becomes part of the stored key, as in
    // "PushTriggered.Zidavo.Client.FirstWinPushTrigger". A renamed trigger would read a new key
    // and could ask players again.
    std::string TypeName() const override { return "Zidavo.Client." + _name; }
    void PromptIfAppropriate(const PushApprovalState& state) override {
        if (_condition(state)) PromptForPush(_style);
    }

private:
    std::string _name;
    Condition _condition;
    PushPromptTriggerStyle _style;
};

class FirstTurnOnNthSessionPushTrigger final : public PushPromptTrigger {
public:
    FirstTurnOnNthSessionPushTrigger(int numSessions, PushPromptTriggerStyle style) : NumSessions(numSessions), Style(style) {}
    std::string TypeName() const override { return "Zidavo.Client.FirstTurnOnNthSessionPushTrigger"; }
    // Several instances share one type name, so the suffix keeps their keys apart: session 20 with
    // the incentivized style gives "N20SPromptIncentivized".
    std::string PersistenceKeySuffix() const override {
        return "N" + std::to_string(NumSessions) + "S" + StyleName(Style);
    }
    void PromptIfAppropriate(const PushApprovalState& state) override {
        // Both tests are for equality. The trigger for 20 matches only while session 20 has
        // exactly one turn played; session 21 no longer fits it.
        if (state.NumTurnsPlayedThisSession == 1 && state.NumSessions() == NumSessions) PromptForPush(Style);
    }
    int NumSessions;
    PushPromptTriggerStyle Style;
};

class ReachedLevelPushTrigger final : public PushPromptTrigger {
public:
    ReachedLevelPushTrigger(int level, PushPromptTriggerStyle style) : Level(level), Style(style) {}
    std::string TypeName() const override { return "Zidavo.Client.ReachedLevelPushTrigger"; }
    std::string PersistenceKeySuffix() const override { return "L" + std::to_string(Level) + "S" + StyleName(Style); }
    void PromptIfAppropriate(const PushApprovalState& state) override {
        // Matches the exact level only: a player whose level goes from 6 straight to 8 doesn't
        // meet the trigger for 7. The starting value 0 matches none of the levels listed below.
        if (state.UserLevelReached == Level) PromptForPush(Style);
    }
    int Level;
    PushPromptTriggerStyle Style;
};

}  // namespace

// These texts end up in stored keys, so changing one would make the triggers that use it forget
// that they have asked.
std::string StyleName(PushPromptTriggerStyle style) {
    switch (style) {
        case PushPromptTriggerStyle::None: return "None";
        case PushPromptTriggerStyle::Prompt: return "Prompt";
        case PushPromptTriggerStyle::PromptIncentivized: return "PromptIncentivized";
    }
    // Reached only by a value outside the enumerators, which is named by its number.
    return std::to_string(static_cast<int>(style));
}

bool PushPromptTrigger::Evaluate(const PushApprovalState& state) {
    // PromptIfAppropriate returns nothing; PromptForPush reports back through this flag, so it
    // must be cleared before each evaluation.
    _prompted = false;
    Engine::PlayerPrefs* prefs = TriggerPrefs();
    if (prefs && prefs->GetInt(PersistenceKey(), 0) == 0) {
        PromptIfAppropriate(state);
        // Written as soon as the trigger has asked. The key therefore marks the request, not that
        // the pre-prompt was seen or answered.
        if (_prompted) prefs->SetInt(PersistenceKey(), 1);
    }
    return _prompted;
}

void PushPromptTrigger::PromptForPush(PushPromptTriggerStyle style) {
    _prompted = true;
    std::string reason = TypeName();
    // 11 is the length of "PushTrigger". "Zidavo.Client.SecondTurnPlayedPushTrigger" becomes
    // "Zidavo.Client.SecondTurnPlayed"; with its namespace kept, it differs from the bare
    // "SecondTurnPlayed" by which the view model knows the developer command.
    for (std::size_t at; (at = reason.find("PushTrigger")) != std::string::npos;) reason.erase(at, 11);
    PushApprovalViewModel::ShowPushApproval(reason, style == PushPromptTriggerStyle::PromptIncentivized);
}

void PushPromptTrigger::Reset() {
    // With the key gone, Evaluate reads its default 0 and the trigger may ask again.
    if (Engine::PlayerPrefs* prefs = TriggerPrefs()) prefs->DeleteKey(PersistenceKey());
}

std::vector<std::unique_ptr<PushPromptTrigger>> MakePushPromptTriggers() {
    using S = PushPromptTriggerStyle;
    std::vector<std::unique_ptr<PushPromptTrigger>> triggers;
    const auto simple = [&triggers](const char* name, Condition condition, S style) {
        triggers.push_back(std::make_unique<SimpleTrigger>(name, std::move(condition), style));
    };
    // If the second turn ever is also the first turn of session 2, this trigger and the next both
    // match. This one comes first and prompts; the next keeps its key at 0 and can still ask at a
    // later event while that session's turn count is 1.
    simple("SecondTurnPlayedPushTrigger", [](const auto& s) { return s.NumTurnsPlayed() == 2; }, S::Prompt);
    simple("FirstTurnSecondSessionPushTrigger",
           [](const auto& s) { return s.NumSessions() == 2 && s.NumTurnsPlayedThisSession == 1; }, S::Prompt);
    simple("FirstPvPGameCompletePushTrigger", [](const auto& s) { return s.NumPvPGamesCompleted() == 1; }, S::Prompt);
    simple("FirstDmsGameCompletePushTrigger", [](const auto& s) { return s.NumDmsGamesCompleted() == 1; }, S::Prompt);
    simple("FirstTournamentGameCompletePushTrigger", [](const auto& s) { return s.NumTournamentGamesCompleted() == 1; },
           S::Prompt);
    simple("FirstWinPushTrigger", [](const auto& s) { return s.NumGamesWon() == 1; }, S::Prompt);
    triggers.push_back(std::make_unique<FirstTurnOnNthSessionPushTrigger>(10, S::Prompt));
    // One instance for each session count, told apart by the key suffix. From 20 sessions on, the
    // request is incentivized.
    for (int sessions : {20, 50, 100, 200})
        triggers.push_back(std::make_unique<FirstTurnOnNthSessionPushTrigger>(sessions, S::PromptIncentivized));
    simple("FirstPurchasePushTrigger", [](const auto& s) { return s.NumPurchases() == 1; }, S::PromptIncentivized);
    triggers.push_back(std::make_unique<ReachedLevelPushTrigger>(4, S::Prompt));
    for (int level : {7, 11, 15, 20})
        triggers.push_back(std::make_unique<ReachedLevelPushTrigger>(level, S::PromptIncentivized));
    return triggers;
}

}  // namespace Zidavo::Client
