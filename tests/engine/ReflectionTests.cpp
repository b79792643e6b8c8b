// Values and registration-based reflection: conversions, properties and
// methods by name, marks, interfaces, creation by type name.
#include <gtest/gtest.h>

#include "TraceComponent.h"
#include "engine/BoxedLists.h"

using namespace EngineTests;
using Engine::Value;

namespace {

// The values are given explicitly because the tests convert them to and from numbers: Green must
// be 2.
enum class Color { Red = 1, Green = 2 };

// Plain data attached to a type at registration. The argument given to Mark fills featureGate.
struct RegisteredSingletonMark {
    std::string featureGate;
};

struct IScore {
    virtual ~IScore() = default;
};

// Registers one example of each binding style: member functions, a data member and lambdas. Score
// has a getter alone and is therefore read-only by name, and the two Reset entries differ in their
// number of arguments.
class ScoreModel : public Engine::Component, public IScore {
    ENGINE_CLASS(ScoreModel, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<ScoreModel>& c) {
        c.Namespace("Game.Scores")
            .Property("Score", &ScoreModel::Score)
            .Property("Title", &ScoreModel::Title, &ScoreModel::SetTitle)
            .Field("bonus", &ScoreModel::bonus)
            .Property("Tint", [](ScoreModel& m) { return m.tint; }, [](ScoreModel& m, Color v) { m.tint = v; })
            .Method("Add", &ScoreModel::Add)
            .Method("Reset", &ScoreModel::Reset)
            .Method("Reset", [](ScoreModel& m, int to) { m.score = to; })
            .Method("Sum", [](ScoreModel& m, int a, double b) { return m.score + a + b; })
            .Mark<RegisteredSingletonMark>("TreeClimb")
            .Implements<IScore>("IScore");
    }
    int Score() const { return score; }
    const std::string& Title() const { return title; }
    void SetTitle(std::string t) { title = std::move(t); }
    // Returns the new total, so a call by name can be checked through its result as well as
    // through the field.
    int Add(int n) { return score += n; }
    void Reset() { score = 0; }

    int score = 5;
    float bonus = 0.5f;
    std::string title = "start";
    Color tint = Color::Red;
};

// Registers just Double. Whatever else a test finds by name on this type comes from the base class
// registration.
class BonusModel : public ScoreModel {
    ENGINE_CLASS(BonusModel, ScoreModel)
public:
    static void Describe(Engine::ClassBuilder<BonusModel>& c) { c.Method("Double", [](BonusModel& m) { m.score *= 2; }); }
};

// Reflected but not a component, so the registry can create it by name without an object to attach
// it to.
class PlainService : public Engine::Reflected {
    ENGINE_CLASS(PlainService, Engine::Reflected)
public:
    static void Describe(Engine::ClassBuilder<PlainService>& c) { c.Namespace("Game").Field("value", &PlainService::value); }
    int value = 7;
};

// An ordinary struct with no registration, which shows that a Value can box a type the reflection
// system knows nothing about.
struct Record {
    int id = 0;
};

TEST(ValueTest, ConversionsTable) {
    // An empty asDouble or asInt means that the conversion is refused, not that it gives zero. A
    // bool, for instance, has a text form but no number.
    struct Case {
        Value v;
        Engine::ValueKind kind;
        std::optional<double> asDouble;
        std::optional<std::int64_t> asInt;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Value(), Engine::ValueKind::Null, std::nullopt, std::nullopt, ""},
        {Value(true), Engine::ValueKind::Bool, std::nullopt, std::nullopt, "True"},
        {Value(42), Engine::ValueKind::Int, 42.0, 42, "42"},
        {Value(std::int64_t{1} << 40), Engine::ValueKind::Int64, static_cast<double>(std::int64_t{1} << 40),
         std::int64_t{1} << 40, "1099511627776"},
        {Value(2.5f), Engine::ValueKind::Float, 2.5, std::nullopt, "2.5"},
        {Value(3.0), Engine::ValueKind::Double, 3.0, 3, "3"},
        {Value("text"), Engine::ValueKind::String, std::nullopt, std::nullopt, "text"},
    };
    for (const auto& c : cases) {
        // Adds the row's text to any failure message, since all rows share the same check lines.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.v.Kind(), c.kind);
        EXPECT_EQ(c.v.TryAs<double>(), c.asDouble);
        EXPECT_EQ(c.v.AsInteger(), c.asInt);
        EXPECT_EQ(c.v.ToString(), c.text);
    }
    EXPECT_EQ(Value(7).As<float>(), 7.0f);
    // An explicit cast to int drops the fraction, so 2.9 gives 2. AsInteger is stricter: it
    // accepts 3.0 as 3 but refuses 2.5.
    EXPECT_EQ(Value(2.9).As<int>(), 2);
    EXPECT_EQ(Value(2).As<Color>(), Color::Green);
    EXPECT_EQ(Value::From(Color::Green), Value(2));
    // Text is never parsed as a number: As throws on a mismatch, while TryAs comes back empty.
    EXPECT_THROW(Value("1").As<int>(), Engine::BadValueCast);
    EXPECT_FALSE(Value(1).TryAs<bool>());
    EXPECT_FALSE(Value(1).TryAs<std::string>());
    EXPECT_EQ(Value().As<std::string>(), "") << "null text reads as empty";
    EXPECT_EQ(Value(1), Value(1.0)) << "numbers compare across kinds";
    EXPECT_NE(Value("1"), Value(1));
}

TEST(ValueTest, BoxesKeepTheirExactType) {
    auto shared = std::make_shared<Record>(Record{9});
    Value boxed = Value::BoxShared(shared);
    // The same box can be read as the shared pointer, as a copy of the record or as a raw pointer
    // to it. A shared pointer to another type is refused.
    EXPECT_EQ(boxed.As<std::shared_ptr<Record>>(), shared);
    EXPECT_EQ(boxed.As<Record>().id, 9);
    EXPECT_EQ(boxed.As<Record*>(), shared.get());
    EXPECT_FALSE(boxed.TryAs<std::shared_ptr<int>>());
    EXPECT_EQ(boxed, Value::BoxShared(shared)) << "same object";
    // This record holds the same id 9 but is a separate object, so the two values differ.
    EXPECT_NE(boxed, Value::Box(Record{9})) << "boxes compare by identity";
    EXPECT_EQ(Value::From(Record{3}).As<Record>().id, 3);
}

// A list as its binding reads it: shared records boxed as themselves (the
// cell gets the very record, an absent one stays absent), values as copies.
TEST(ValueTest, BoxEachBoxesEveryElementOnItsOwn) {
    const std::vector<std::shared_ptr<Record>> shared = {std::make_shared<Record>(Record{1}), nullptr,
                                                         std::make_shared<Record>(Record{2})};
    const auto boxed = Engine::BoxEach(shared);
    ASSERT_EQ(boxed.size(), 3u);
    // The element shares the original record, so a change made through the box would show in the
    // source list too.
    EXPECT_EQ(boxed[0].As<std::shared_ptr<Record>>(), shared[0]);
    EXPECT_TRUE(boxed[1].IsNull()) << "an absent record stays absent";
    EXPECT_EQ(boxed[2].As<Record*>(), shared[2].get());
    // The source is a temporary that is gone after this statement. The elements stay valid because
    // each box holds its own copy.
    const auto copies = Engine::BoxEach(std::vector<Record>{Record{5}, Record{6}});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].As<Record>().id, 6);
    EXPECT_TRUE(Engine::BoxEach(std::vector<std::shared_ptr<Record>>{}).empty());
}

TEST(ReflectionTest, PropertiesByName) {
    Engine::World world(QuietWorld());
    auto& m = world.CreateObject("m").AddComponent<ScoreModel>();
    const Engine::TypeInfo& type = m.GetType();
    EXPECT_EQ(type.FullName(), "Game.Scores.ScoreModel");
    EXPECT_EQ(type.Base(), &Engine::Component::StaticType());

    const auto* score = type.FindProperty("Score");
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->HasType<int>());
    EXPECT_EQ(score->Get(m), Value(5));
    // CanWrite tells beforehand what Set would do: without a registered setter it throws instead
    // of ignoring the value.
    EXPECT_FALSE(score->CanWrite());
    EXPECT_THROW(score->Set(m, 1), Engine::ReflectionError);

    type.FindProperty("Title")->Set(m, "changed");
    EXPECT_EQ(m.title, "changed");
    EXPECT_THROW(type.FindProperty("Title")->Set(m, 3), Engine::ReflectionError);
    // Numbers are converted to the field's type, so the int 2 is stored as 2.0f. A number given to
    // the text property above is refused instead.
    type.FindProperty("bonus")->Set(m, 2);
    EXPECT_EQ(m.bonus, 2.0f);
    type.FindProperty("Tint")->Set(m, 2);
    EXPECT_EQ(m.tint, Color::Green);
    // The enum is read back as its number, matching the int that was used to set it.
    EXPECT_EQ(type.FindProperty("Tint")->Get(m), Value(2));
    EXPECT_EQ(type.FindProperty("score"), nullptr) << "names are exact";
}

TEST(ReflectionTest, MethodsByNameAndArgumentCount) {
    Engine::World world(QuietWorld());
    // The derived type is used on purpose: Add, Sum and Reset must be found through its base.
    auto& m = world.CreateObject("m").AddComponent<BonusModel>();
    const Engine::TypeInfo& type = m.GetType();
    const Value args[] = {Value(3)};
    // The score changes from call to call, so the order matters: 5 + 3 = 8, then Sum returns 8 + 1
    // + 0.5 = 9.5 without storing it, and Double makes 16.
    EXPECT_EQ(type.FindMethod("Add")->Invoke(m, args), Value(8));
    EXPECT_EQ(type.FindMethod("Sum")->Invoke(m, std::vector<Value>{1, 0.5}), Value(9.5));
    type.FindMethod("Double")->Invoke(m);
    EXPECT_EQ(m.score, 16);
    // The second argument of FindMethod chooses between methods of the same name by their number
    // of parameters: one sets the score to 3, none clears it.
    type.FindMethod("Reset", 1)->Invoke(m, args);
    EXPECT_EQ(m.score, 3);
    type.FindMethod("Reset", 0)->Invoke(m);
    EXPECT_EQ(m.score, 0);
    EXPECT_THROW(type.FindMethod("Add")->Invoke(m), Engine::ReflectionError) << "wrong count";
    const Value bad[] = {Value("x")};
    // An argument that cannot be converted raises the same error type as a wrong count, so callers
    // need just one handler.
    EXPECT_THROW(type.FindMethod("Add")->Invoke(m, bad), Engine::ReflectionError);
    EXPECT_EQ(type.FindMethod("Missing"), nullptr);
}

TEST(ReflectionTest, MarksInterfacesAndRegistry) {
    const Engine::TypeInfo& bonus = BonusModel::StaticType();
    ASSERT_NE(bonus.GetMark<RegisteredSingletonMark>(), nullptr);
    EXPECT_EQ(bonus.GetMark<RegisteredSingletonMark>()->featureGate, "TreeClimb");
    // Marks are inherited by default. Passing false limits the search to the class itself, and
    // this mark was registered on ScoreModel.
    EXPECT_EQ(bonus.GetMark<RegisteredSingletonMark>(false), nullptr) << "not on the class itself";
    EXPECT_TRUE(bonus.Implements<IScore>());
    EXPECT_TRUE(bonus.Implements("IScore"));
    EXPECT_TRUE(bonus.IsSubclassOf(ScoreModel::StaticType()));
    EXPECT_FALSE(ScoreModel::StaticType().IsA(bonus));

    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<ScoreModel>("ReflectionTests");
    registry.Register<PlainService>("ReflectionTests");
    // Registering a type again changes nothing: the group still lists two types, in the order they
    // were first added.
    registry.Register<ScoreModel>("ReflectionTests");
    EXPECT_EQ(registry.TypesIn("ReflectionTests"),
              (std::vector<const Engine::TypeInfo*>{&ScoreModel::StaticType(), &PlainService::StaticType()}));
    EXPECT_EQ(registry.Find("Game.PlainService"), &PlainService::StaticType());
    // With a group given, the short class name is enough; the look-up above uses the full name
    // with its namespace.
    EXPECT_EQ(registry.Find("ReflectionTests", "PlainService"), &PlainService::StaticType());

    auto created = registry.Create("Game.PlainService");
    ASSERT_NE(std::dynamic_pointer_cast<PlainService>(created), nullptr);
    // Create builds the object with its default values, so the field reads 7, and GetType on the
    // base pointer still gives the real class.
    EXPECT_EQ(created->GetType().FindProperty("value")->Get(*created), Value(7));
    EXPECT_THROW(registry.Create("Game.Scores.ScoreModel"), Engine::ReflectionError) << "components are added, not created";
    EXPECT_THROW(registry.Create("NoSuchClass"), Engine::ReflectionError);
}

}  // namespace
