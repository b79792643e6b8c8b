// A view model raises only names its class registers: the rule, and the check
// that stops a process raising another.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dice/BuildSettings.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "tests/ui/framework/TestViewModels.h"
#include "ui/framework/viewmodel/RaisedNameCheck.h"

namespace KivoGUI::Testing {
namespace RaisedNameCheckCases {

// Adds one property of its own to ScoreViewModel's, and a Set<Name> without
// its Get<Name> (which no tag binding can read).
class BonusScoreViewModel : public ScoreViewModel {
    ENGINE_CLASS(BonusScoreViewModel, ScoreViewModel)
public:
    static void Describe(Engine::ClassBuilder<BonusScoreViewModel>& c) {
        c.Property("Bonus", [](BonusScoreViewModel&) { return 3; })
            .Method("SetWriteOnly", [](BonusScoreViewModel&, int, Engine::Value) {});
    }
};

TEST(RaisedNameRule, AcceptsWhatABindingCanReadOnTheClassOrABase) {
    struct Case {
        const char* name;
        bool registered;
        const char* why;
    };
    const Case cases[] = {
        {"Bonus", true, "a property of the class"},
        {"Score", true, "a property of the base"},
        {"Play", true, "a method (command) of the base"},
        {"Level", true, "a tag binding's GetLevel of the base"},
        {"WriteOnly", false, "a SetWriteOnly alone binds nothing"},
        {"score", false, "names are case-sensitive"},
        {"GetLevel", true, "the getter is a method itself"},
        {"", false, "an empty name"},
        {"Bonuses", false, "a longer name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistersRaisedName(BonusScoreViewModel::StaticType(), c.name), c.registered) << c.why;
    EXPECT_FALSE(RegistersRaisedName(ScoreViewModel::StaticType(), "Bonus")) << "a derived class's property";
}

class RaisedNameCheckTest : public FrameworkTest {
protected:
    BonusScoreViewModel& Vm() { return world.CreateObject("Root").AddComponent<BonusScoreViewModel>(); }
};

// Every form of raise passes with registered names, and with no name at all.
TEST_F(RaisedNameCheckTest, RegisteredNamesPassEveryFormOfRaise) {
    BonusScoreViewModel& vm = Vm();
    int heard = 0;
    auto every = vm.ListenOnPropertyChanged([&](PropertyName, const Engine::Value&) { ++heard; });
    vm.RaisePropertyChanged("Bonus");
    vm.RaisePropertyChanged("Score", 2);
    vm.RaiseAllPropertiesChanged();
    static const PropertyNameList names{"Bonus", "Level", "Play"};
    vm.RaisePropertyChanged(names[0], Engine::Value(1));
    vm.RaisePropertiesChanged(names, [](std::size_t) -> std::optional<Engine::Value> { return Engine::Value(); });
    EXPECT_EQ(heard, 7);
}

#if !DICE_IS_RELEASE_BUILD
class RaisedNameCheckDeathTest : public RaisedNameCheckTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        RaisedNameCheckTest::SetUp();
    }
};

// A raise of an unregistered name stops the process naming the class and the
// name, whichever form it takes, even with nobody listening and after the
// class's registered names were cached.
TEST_F(RaisedNameCheckDeathTest, AnUnregisteredNameStopsTheProcessNamingClassAndName) {
    BonusScoreViewModel& vm = Vm();
    vm.RaisePropertyChanged("Bonus");
    const std::string message = "BonusScoreViewModel raises \"Bonsu\"";
    EXPECT_DEATH(vm.RaisePropertyChanged("Bonsu"), message);
    EXPECT_DEATH(vm.RaisePropertyChanged("Bonsu", Engine::Value(1)), message);
    static const PropertyNameList names{"Bonus", "Bonsu"};
    EXPECT_DEATH(vm.RaisePropertyChanged(names[1], Engine::Value(1)), message);
    // A run with one unregistered name among registered ones.
    EXPECT_DEATH(vm.RaisePropertiesChanged(names, [](std::size_t) -> std::optional<Engine::Value> { return 1; }),
                 message);
    EXPECT_DEATH(vm.RaisePropertyChanged("WriteOnly"), "raises \"WriteOnly\"");
    // A base's view model does not reach a derived class's names.
    ScoreViewModel& plain = world.CreateObject("Plain").AddComponent<ScoreViewModel>();
    EXPECT_DEATH(plain.RaisePropertyChanged("Bonus"), ": ScoreViewModel raises \"Bonus\"");
}
#endif

}  // namespace RaisedNameCheckCases
}  // namespace KivoGUI::Testing
