// Pooled content of view models: list cells inside a clipping mask take their
// heavy content from a shared pool while they overlap the mask, and hand it
// back when they scroll out.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectMask2D.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "tests/ui/framework/TestViewModels.h"
#include "ui/framework/bindings/BindingsHelpers.h"
#include "ui/framework/commands/CommandBinding.h"
#include "ui/framework/pools/ObjectInstancePool.h"

namespace KivoGUI::Testing {
namespace {

class CellViewModel : public ViewModel {
    ENGINE_CLASS(CellViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<CellViewModel>& c) {
        c.Property("Title", &CellViewModel::Title).Method("Tap", &CellViewModel::Tap);
    }
    std::string Title() const { return title; }
    void Tap() { ++taps; }
    void SetData(const Engine::Value& data) override {
        ViewModel::SetData(data);
        title = data.IsNull() ? "" : data.As<std::string>();
        RaisePropertyChanged("Title", title);
    }
    std::string title;
    int taps = 0;
    int shown = 0;
    int hidden = 0;

protected:
    void OnContentVisible() override { ++shown; }
    void OnContentHidden() override { ++hidden; }
};

// Same members, another class: content bound to one of these is not a cell's.
class SpecialCellViewModel : public CellViewModel {
    ENGINE_CLASS(SpecialCellViewModel, CellViewModel)
};

// A view model inside the content itself.
class BadgeViewModel : public ViewModel {
    ENGINE_CLASS(BadgeViewModel, ViewModel)
public:
    static void Describe(Engine::ClassBuilder<BadgeViewModel>& c) { c.Property("Title", &BadgeViewModel::Title); }
    std::string Title() const { return "badge"; }
};

constexpr const char* kPool = "CellContentPool";
constexpr const char* kTemplate = "CellContent";

class PooledContentTest : public FrameworkTest {
protected:
    PooledContentTest() {
        ObjectInstancePool::ClearAll();
        // Content: a label bound to the cell, a button bound to the cell, and
        // a badge with a view model of its own and a label bound to that.
        world.RegisterTemplate(kTemplate, [this](Engine::GameObject& root) {
            auto& rect = root.AddComponent<Engine::UI::RectTransform>();
            rect.SetSizeDelta({100, 100});
            rect.SetAnchoredPosition({7, 7});
            root.GetTransform().SetLocalScale({2, 2});
            world.CreateObject("Label", &root).AddComponent<RecordingBinding>().propertyName = "Title";
            world.CreateObject("Button", &root).AddComponent<CommandBinding>().methodName = "Tap";
            Engine::GameObject& badge = world.CreateObject("Badge", &root);
            badge.AddComponent<BadgeViewModel>();
            world.CreateObject("BadgeLabel", &badge).AddComponent<RecordingBinding>().propertyName = "Title";
        });
    }
    ~PooledContentTest() override { ObjectInstancePool::ClearAll(); }

    Engine::GameObject& Mask() {
        if (!mask_) {
            mask_ = &Panel("Mask", Canvas(), {100, 100});
            mask_->AddComponent<Engine::UI::RectMask2D>();
        }
        return *mask_;
    }
    template <class VM = CellViewModel>
    VM& Cell(const std::string& name, Engine::Vec2 position, bool findMask = true) {
        Engine::GameObject& g = Panel(name, Mask(), {100, 100});
        g.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(position);
        auto& vm = g.AddComponent<VM>();
        vm.findCullAgainstMask = findMask;
        vm.visiblePooledContentTemplate = kTemplate;
        vm.visiblePoolName = kPool;
        return vm;
    }
    static void MoveTo(ViewModel& vm, Engine::Vec2 position) {
        vm.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(position);
    }
    static ObjectInstancePool& ThePool() { return ObjectInstancePool::GetPool(kPool, kTemplate); }
    static RecordingBinding& Label(Engine::GameObject& content) {
        return *content.Find("Label")->GetComponent<RecordingBinding>();
    }

private:
    Engine::GameObject* mask_ = nullptr;
};

TEST_F(PooledContentTest, ContentIsAttachedExactlyWhileTheCellIsNotCulled) {
    CellViewModel& cell = Cell("Cell", {100, 0});  // touches the mask's right edge: apart
    cell.SetData(std::string("Row 1"));
    Step();
    EXPECT_TRUE(cell.IsCulled());  // the mask search starts culled
    EXPECT_EQ(cell.CurrentVisibleContent(), nullptr);
    EXPECT_EQ(cell.shown, 0);

    MoveTo(cell, {99, 0});
    Step();
    ASSERT_FALSE(cell.IsCulled());
    Engine::GameObject* content = cell.CurrentVisibleContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Parent(), &cell.GetGameObject());
    EXPECT_EQ(content->GetTransform().LocalScale(), Engine::Vec2::One());
    EXPECT_EQ(content->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), (Engine::Vec2{0, 0}));
    EXPECT_EQ(cell.shown, 1);
    Step();  // the fresh content's bindings bind on their first frame
    ASSERT_FALSE(Label(*content).received.empty());
    EXPECT_EQ(Label(*content).received.back().As<std::string>(), "Row 1");

    MoveTo(cell, {0, -100});  // touches the bottom edge: apart
    Step();
    EXPECT_TRUE(cell.IsCulled());
    EXPECT_EQ(cell.CurrentVisibleContent(), nullptr);
    EXPECT_EQ(cell.hidden, 1);
    EXPECT_EQ(ThePool().IdleCount(), 1u);

    Step();  // still apart: no pool traffic
    EXPECT_EQ(cell.hidden, 1);
    EXPECT_EQ(ThePool().IdleCount(), 1u);

    MoveTo(cell, {0, 0});
    Step();
    EXPECT_EQ(cell.CurrentVisibleContent(), content);  // the same instance back from the pool
    EXPECT_EQ(ThePool().IdleCount(), 0u);
    EXPECT_EQ(cell.shown, 2);
}

TEST_F(PooledContentTest, ACellThatStartsVisibleTakesItsContentOnTheFirstFrame) {
    CellViewModel& cell = Cell("Cell", {0, 0}, /*findMask=*/false);
    cell.cullAgainst = Mask().GetComponent<Engine::UI::RectTransform>();
    Step();
    EXPECT_FALSE(cell.IsCulled());
    EXPECT_NE(cell.CurrentVisibleContent(), nullptr);
    EXPECT_EQ(cell.shown, 1);
    Step(3);
    EXPECT_EQ(cell.shown, 1);
}

TEST_F(PooledContentTest, ReusedContentFollowsOnlyBindingsOfExactlyTheCellsClass) {
    CellViewModel& first = Cell("First", {0, 0});
    CellViewModel& second = Cell("Second", {200, 0});
    SpecialCellViewModel& special = Cell<SpecialCellViewModel>("Special", {400, 0});
    first.SetData(std::string("first"));
    second.SetData(std::string("second"));
    Step(2);
    Engine::GameObject* content = first.CurrentVisibleContent();
    ASSERT_NE(content, nullptr);
    auto* button = content->Find("Button")->GetComponent<CommandBinding>();
    auto* badgeLabel = content->Find("Badge/BadgeLabel")->GetComponent<RecordingBinding>();
    auto* badge = content->Find("Badge")->GetComponent<BadgeViewModel>();
    ASSERT_EQ(Label(*content).GetViewModel(), &first);
    ASSERT_EQ(button->GetViewModel(), &first);
    ASSERT_EQ(badgeLabel->GetViewModel(), badge);

    // Scroll: the first cell leaves (its late frame runs first), the second arrives.
    MoveTo(first, {200, 0});
    MoveTo(second, {0, 0});
    Step();
    ASSERT_EQ(second.CurrentVisibleContent(), content);
    EXPECT_EQ(Label(*content).GetViewModel(), &second);
    EXPECT_EQ(Label(*content).received.back().As<std::string>(), "second");
    EXPECT_EQ(button->GetViewModel(), &second);
    EXPECT_EQ(badgeLabel->GetViewModel(), badge);  // the content's own view model keeps its bindings
    first.SetData(std::string("stale"));
    EXPECT_EQ(Label(*content).received.back().As<std::string>(), "second");  // no longer listening to the first

    // A subclass of the cell's class is not the cell's class.
    Label(*content).SetViewModel(&special);
    MoveTo(second, {200, 0});
    Step();  // the first cell's late frame comes first: hand the content back before it is asked for
    MoveTo(first, {0, 0});
    Step();
    ASSERT_EQ(first.CurrentVisibleContent(), content);
    EXPECT_EQ(Label(*content).GetViewModel(), &special);
    EXPECT_EQ(button->GetViewModel(), &first);
    EXPECT_NE(content->GetComponent<BindingsCollector>(), nullptr);
}

TEST_F(PooledContentTest, DestroyingTheCellTakesItsContentOutOfThePool) {
    CellViewModel& gone = Cell("Gone", {0, 0});
    CellViewModel& other = Cell("Other", {200, 0});
    Step();
    Engine::GameObject* content = gone.CurrentVisibleContent();
    ASSERT_NE(content, nullptr);
    MoveTo(gone, {200, 0});
    Step();
    // Returned, but the pool leaves idle content where it is: under the cell.
    ASSERT_EQ(ThePool().IdleCount(), 1u);
    ASSERT_EQ(content->Parent(), &gone.GetGameObject());

    gone.DestroyObject();
    EXPECT_TRUE(gone.IsDestroyed());
    EXPECT_EQ(ThePool().IdleCount(), 0u);
    Step();
    MoveTo(other, {0, 0});
    Step();
    Engine::GameObject* fresh = other.CurrentVisibleContent();
    ASSERT_NE(fresh, nullptr);  // a new instance, not the destroyed one
    EXPECT_EQ(fresh->Parent(), &other.GetGameObject());
}

TEST_F(PooledContentTest, ContentTakenByAnotherCellStaysInThePoolWhenTheFirstIsDestroyed) {
    CellViewModel& gone = Cell("Gone", {0, 0});
    CellViewModel& other = Cell("Other", {200, 0});
    Step();
    Engine::GameObject* content = gone.CurrentVisibleContent();
    MoveTo(gone, {200, 0});
    MoveTo(other, {0, 0});
    Step();
    ASSERT_EQ(other.CurrentVisibleContent(), content);
    MoveTo(other, {200, 0});
    Step();
    ASSERT_EQ(ThePool().IdleCount(), 1u);  // idle under the other cell now
    gone.DestroyObject();
    EXPECT_EQ(ThePool().IdleCount(), 1u);
}

}  // namespace
}  // namespace KivoGUI::Testing
