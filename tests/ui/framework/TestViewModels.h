/*
 * Supplies view models and a binding whose effects a test can read straight from public fields.
 * Describe registers members under string names, and bindings, commands and raises reach them by
 * those names. Commands count or append what they were given, while setters only store: none
 * raises a change, so a test that wants listeners to hear of a new value must raise the name
 * itself.
 */
#pragma once
// Small view models with registered members, shared by the framework tests.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "core/values/TimeSpan.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI::Testing {

// Records what it receives.
class RecordingBinding : public PropertyBinding {
    ENGINE_CLASS(RecordingBinding, PropertyBinding)
public:
    std::vector<Engine::Value> received;
    // Optional; when empty, values are only recorded.
    std::function<void(const Engine::Value&)> onReceive;

protected:
    // Records before calling out, so a callback that looks at `received` finds the current value
    // last, and the value stays recorded even if the callback throws.
    void ReceiveValue(const Engine::Value& v) override {
        received.push_back(v);
        if (onReceive) onReceive(v);
    }
};

class ScoreViewModel : public ViewModel {
    ENGINE_CLASS(ScoreViewModel, ViewModel)
public:
    // The strings are the contract, not the C++ names: "Name" leads to PlayerName and
    // SetPlayerName. Title and Flag are registered without a setter, so a test changes the title
    // through the field. Raise checks rely on this set too: "Score", "Play" and "Level" (through
    // GetLevel) are accepted for this class, whereas "Bonus" must stay out of it.
    static void Describe(Engine::ClassBuilder<ScoreViewModel>& c) {
        c.Property("Score", &ScoreViewModel::Score, &ScoreViewModel::SetScore)
            .Property("Title", &ScoreViewModel::Title)
            .Property("Ratio", &ScoreViewModel::Ratio, &ScoreViewModel::SetRatio)
            .Property("Enabled", &ScoreViewModel::Enabled, &ScoreViewModel::SetEnabled)
            .Property("When", &ScoreViewModel::When, &ScoreViewModel::SetWhen)
            .Property("Span", &ScoreViewModel::Span, &ScoreViewModel::SetSpan)
            .Property("Name", &ScoreViewModel::PlayerName, &ScoreViewModel::SetPlayerName)
            .Property("Flag", &ScoreViewModel::Flag)
            .Method("Play", &ScoreViewModel::Play)
            .Method("Pick", &ScoreViewModel::Pick)
            .Method("Say", &ScoreViewModel::Say)
            .Method("Press", &ScoreViewModel::Press)
            .Method("Two", &ScoreViewModel::Two)
            .Method("Moved", &ScoreViewModel::Moved)
            .Method("Refresh", &ScoreViewModel::Refresh)
            .Method("Show", &ScoreViewModel::Show)
            // Names bound through a binding tag only (no property): a raise of
            // one without a value goes out bare.
            .Method("GetLevel", [](ScoreViewModel&, Engine::Value) { return 0; })
            .Method("GetSkipped", [](ScoreViewModel&, Engine::Value) { return 0; })
            .Method("GetN7", [](ScoreViewModel&, Engine::Value) { return 7; });
    }
    int Score() const { return score; }
    void SetScore(int s) { score = s; }
    std::string Title() const { return title; }
    double Ratio() const { return ratio; }
    void SetRatio(double r) { ratio = r; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool e) { enabled = e; }
    Duvevoze::Common::DateTime When() const { return when; }
    void SetWhen(Duvevoze::Common::DateTime w) { when = w; }
    Duvevoze::Common::TimeSpan Span() const { return span; }
    void SetSpan(Duvevoze::Common::TimeSpan s) { span = s; }
    std::string PlayerName() const { return name; }
    void SetPlayerName(std::string n) { name = std::move(n); }
    // Constant and boolean here, while CellViewModel registers a "Flag" that is an int, so the
    // same name yields different types on the two classes.
    bool Flag() const { return true; }

    void Play() { ++plays; }
    void Pick(int index) { picks.push_back(index); }
    void Say(Engine::Value v) { said.push_back(v); }
    // Keeps the bare pointer without owning it, so an entry may be dereferenced only while its
    // button lives. A null argument is recorded like any other.
    void Press(Engine::UI::Button* b) { pressed.push_back(b); }
    // Joined without a separator: ("a", "bc") and ("ab", "c") both leave "abc", so pick arguments
    // that show their order.
    void Two(std::string a, std::string b) { two.push_back(a + b); }
    void Moved(Engine::Vec2 d) { moves.push_back(d); }
    void Refresh() { ++refreshes; }
    void Show(Engine::Value data) { shown.push_back(data); }

    int score = 0;
    std::string title = "Board";
    double ratio = 0;
    bool enabled = true;
    // A fixed date keeps what a binding shows independent of the day the test runs.
    Duvevoze::Common::DateTime when = Duvevoze::Common::DateTime(2020, 1, 1);
    Duvevoze::Common::TimeSpan span = Duvevoze::Common::TimeSpan::FromSeconds(5);
    std::string name;
    int plays = 0;
    std::vector<int> picks;
    std::vector<Engine::Value> said;
    std::vector<Engine::UI::Button*> pressed;
    std::vector<std::string> two;
    std::vector<Engine::Vec2> moves;
    int refreshes = 0;
    std::vector<Engine::Value> shown;
};

// Another class with a "Score" of its own and tag methods.
class CellViewModel : public ViewModel {
    ENGINE_CLASS(CellViewModel, ViewModel)
public:
    // "Broken" throws on every read, which lets a test see how a reader copes with a failing
    // getter. SetOnlySet has no matching GetOnlySet, so "OnlySet" can be written by tag but not
    // read.
    static void Describe(Engine::ClassBuilder<CellViewModel>& c) {
        c.Property("Score", &CellViewModel::Score)
            .Property("Flag", &CellViewModel::Flag)
            .Property("Broken", [](CellViewModel&) -> int { throw std::runtime_error("broken getter"); })
            .Method("GetLabel", &CellViewModel::GetLabel)
            .Method("SetLabel", &CellViewModel::SetLabel)
            .Method("SetOnlySet", &CellViewModel::SetOnlySet)
            .Method("Refresh", &CellViewModel::Refresh);
    }
    int Score() const { return 7; }
    int Flag() const { return 42; }
    // The result depends on the tag alone: a tag with the text 3 gives "label-3", whatever
    // SetLabel received before.
    std::string GetLabel(Engine::Value tag) const { return "label-" + tag.ToString(); }
    // Value first, tag second: "x" with a tag reading 3 is logged as "x@3".
    void SetLabel(std::string v, Engine::Value tag) { labels.push_back(v + "@" + tag.ToString()); }
    void SetOnlySet(int v, Engine::Value) { (void)v; }
    void Refresh() { ++refreshes; }

    std::vector<std::string> labels;
    int refreshes = 0;
};

}  // namespace KivoGUI::Testing
