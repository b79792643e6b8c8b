// The property-change listeners of a view model: a change reaches the
// listeners of its name and those of every change, in subscription order; the
// "all properties" notification reaches everyone; the signal's rules hold
// for listeners added, removed or throwing during an invocation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/viewmodel/PropertyChangedListeners.h"

namespace KivoGUI::Testing {
namespace {

using Listeners = PropertyChangedListeners;

// "<listener>:<raised name or *>" for each call, in call order.
struct Heard {
    std::vector<std::string> calls;
    Listeners::Callback As(std::string who) {
        return [this, who](PropertyName name, const Engine::Value&) {
            calls.push_back(who + ":" + (name ? std::string(*name) : std::string("*")));
        };
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST(PropertyChangedListenersTest, AChangeReachesItsNamesListenersAndTheGeneralOnesInSubscriptionOrder) {
    Listeners listeners;
    Heard heard;
    auto a = listeners.Connect("Score", heard.As("score1"));
    auto b = listeners.Connect(heard.As("every1"));
    auto c = listeners.Connect("Title", heard.As("title"));
    auto d = listeners.Connect("Score", heard.As("score2"));
    auto e = listeners.Connect(heard.As("every2"));
    EXPECT_EQ(listeners.Count(), 5u);

    struct Row {
        PropertyName raised;
        std::vector<std::string> expected;
    };
    const std::vector<Row> table = {
        {"Score", {"score1:Score", "every1:Score", "score2:Score", "every2:Score"}},
        {"Title", {"every1:Title", "title:Title", "every2:Title"}},
        {"Level", {"every1:Level", "every2:Level"}},
        {"score", {"every1:score", "every2:score"}},  // names are exact
        {std::nullopt, {"score1:*", "every1:*", "title:*", "score2:*", "every2:*"}},
    };
    for (const Row& row : table) {
        listeners.Invoke(row.raised, {});
        EXPECT_EQ(heard.Take(), row.expected) << (row.raised ? std::string(*row.raised) : std::string("all"));
    }
    // A name of a list (hashed once) reaches the same listeners, and a warmer calls none.
    const PropertyNameList names{"Score", "Title", "Level", "score"};
    Listeners::Warmer warmer(listeners, names);
    for (std::size_t i = 0; i < names.Size(); ++i) {
        warmer.Step(i);
        EXPECT_TRUE(heard.calls.empty()) << "warming calls nobody";
        listeners.Invoke(names[i], {});
        EXPECT_EQ(heard.Take(), table[i].expected) << names[i].text;
    }
    // Through the warmer's plan, and again through the plan the first pass made.
    for (int pass = 0; pass < 2; ++pass) {
        Listeners::Warmer planned(listeners, names);
        for (std::size_t i = 0; i < names.Size(); ++i) {
            planned.Invoke(i, {});
            EXPECT_EQ(heard.Take(), table[i].expected) << names[i].text << " pass " << pass;
        }
    }

    // A listener's value arrives as raised.
    int value = 0;
    auto valued = listeners.Connect("Score", [&](PropertyName, const Engine::Value& v) { value = v.As<int>(); });
    listeners.Invoke("Score", 7);
    EXPECT_EQ(value, 7);
}

TEST(PropertyChangedListenersTest, ListenersAddedDuringAnInvocationRunFromTheNextOne) {
    Listeners listeners;
    Heard heard;
    std::vector<Engine::Subscription> added;
    auto adder = listeners.Connect("Score", [&](PropertyName, const Engine::Value&) {
        if (!added.empty()) return;
        added.push_back(listeners.Connect("Score", heard.As("lateScore")));
        added.push_back(listeners.Connect(heard.As("lateEvery")));
        // Many new names at once: the table of names grows under the running invocation.
        for (int i = 0; i < 200; ++i) added.push_back(listeners.Connect("Name" + std::to_string(i), heard.As("n")));
    });
    auto general = listeners.Connect(heard.As("every"));

    listeners.Invoke("Score", {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"every:Score"}));
    listeners.Invoke("Score", {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"every:Score", "lateScore:Score", "lateEvery:Score"}));
    listeners.Invoke("Name150", {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"every:Name150", "lateEvery:Name150", "n:Name150"}));

    // The same for the "all properties" notification.
    Listeners all;
    Engine::Subscription lateAll;
    auto adderAll = all.Connect("Title", [&](PropertyName, const Engine::Value&) {
        if (!lateAll) lateAll = all.Connect("Title", heard.As("lateTitle"));
    });
    all.Invoke(std::nullopt, {});
    EXPECT_TRUE(heard.Take().empty());
    all.Invoke(std::nullopt, {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"lateTitle:*"}));
}

TEST(PropertyChangedListenersTest, ListenersRemovedDuringAnInvocationAreNotCalledAgain) {
    for (const PropertyName raised : {PropertyName("Score"), PropertyName()}) {
        Listeners listeners;
        Heard heard;
        Engine::Subscription later;
        int laterId = 0;
        auto remover = listeners.Connect("Score", [&](PropertyName, const Engine::Value&) {
            later.Cancel();
            listeners.Unsubscribe(laterId);
        });
        later = listeners.Connect("Score", heard.As("later"));
        laterId = listeners.Subscribe(heard.As("laterById"));
        auto kept = listeners.Connect("Score", heard.As("kept"));
        // A listener ending itself during its own call.
        Engine::Subscription self;
        self = listeners.Connect("Score", [&](PropertyName name, const Engine::Value& v) {
            self.Cancel();
            heard.As("self")(name, v);
        });

        const std::string tag = raised ? "Score" : "*";
        listeners.Invoke(raised, {});
        EXPECT_EQ(heard.Take(), (std::vector<std::string>{"kept:" + tag, "self:" + tag}));
        EXPECT_EQ(listeners.Count(), 2u) << "the remover and kept";
        listeners.Invoke(raised, {});
        EXPECT_EQ(heard.Take(), (std::vector<std::string>{"kept:" + tag}));
        listeners.Unsubscribe(0);
        listeners.Unsubscribe(9999);
        EXPECT_EQ(listeners.Count(), 2u) << "unknown ids are ignored";
    }
}

TEST(PropertyChangedListenersTest, NestedInvocationsAndThrowingListenersKeepTheRules) {
    Listeners listeners;
    Heard heard;
    Engine::Subscription victim;
    // Raising "Title" from inside a "Score" listener; the "Title" listener ends another.
    auto relay = listeners.Connect("Score", [&](PropertyName, const Engine::Value&) { listeners.Invoke("Title", {}); });
    auto ender = listeners.Connect("Title", [&](PropertyName, const Engine::Value&) { victim.Cancel(); });
    victim = listeners.Connect(heard.As("victim"));
    listeners.Invoke("Score", {});
    EXPECT_TRUE(heard.Take().empty()) << "ended in the nested run, not called by the outer one";
    EXPECT_EQ(listeners.Count(), 2u);

    // A listener added during an invocation is heard by a nested one that starts
    // after it (as a signal's fresh snapshot would), not by the rest of the outer one.
    Listeners nesting;
    std::vector<Engine::Subscription> added;
    auto starter = nesting.Connect("Score", [&](PropertyName, const Engine::Value&) {
        if (!added.empty()) return;
        added.push_back(nesting.Connect("Title", heard.As("newTitle")));
        added.push_back(nesting.Connect(heard.As("newEvery")));
        nesting.Invoke("Title", {});
        nesting.Invoke(std::nullopt, {});
    });
    auto later = nesting.Connect("Score", heard.As("laterScore"));
    nesting.Invoke("Score", {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"newTitle:Title", "newEvery:Title", "laterScore:*", "newTitle:*",
                                                      "newEvery:*", "laterScore:Score"}));
    EXPECT_EQ(nesting.Count(), 4u);
    nesting.Invoke("Score", {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"laterScore:Score", "newEvery:Score"}));

    // An exception reaches the caller and skips the rest of that invocation only.
    Listeners throwing;
    bool armed = true;
    Engine::Subscription gone;
    auto thrower = throwing.Connect("Score", [&](PropertyName, const Engine::Value&) {
        gone.Cancel();
        if (armed) throw std::runtime_error("boom");
    });
    gone = throwing.Connect("Score", heard.As("gone"));
    auto after = throwing.Connect("Score", heard.As("after"));
    EXPECT_THROW(throwing.Invoke("Score", {}), std::runtime_error);
    EXPECT_TRUE(heard.Take().empty());
    EXPECT_EQ(throwing.Count(), 2u);
    armed = false;
    throwing.Invoke("Score", {});
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"after:Score"}));
}

TEST(PropertyChangedListenersTest, TheListenersMayGoFirstEvenDuringAnInvocation) {
    Heard heard;
    std::optional<Engine::Subscription> outliving;
    {
        Listeners shortLived;
        outliving = shortLived.Connect("Score", heard.As("x"));
    }
    outliving.reset();  // ASan: nothing left to reach

    // A listener that destroys the owner of the listeners mid-invocation.
    auto owner = std::make_unique<Listeners>();
    std::vector<Engine::Subscription> subs;
    subs.push_back(owner->Connect("Score", [&](PropertyName, const Engine::Value&) { owner.reset(); }));
    subs.push_back(owner->Connect("Score", heard.As("rest")));
    owner->Invoke("Score", {});
    EXPECT_FALSE(owner);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"rest:Score"})) << "as a signal's snapshot would";
    subs.clear();

    // Copies start empty.
    Listeners original;
    auto kept = original.Connect(heard.As("original"));
    Listeners copy(original);
    EXPECT_TRUE(copy.Empty());
    copy.Invoke("Score", {});
    EXPECT_TRUE(heard.Take().empty());
}

}  // namespace
}  // namespace KivoGUI::Testing
