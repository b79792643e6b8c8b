#pragma once
// Segue tests: view models on 100x100 panels of the screen canvas, with a
// recorder of the triggers they raise and of their segue hooks.
#include <string>
#include <vector>

#include "tests/ui/framework/anim_Fixture.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/framework/segues/SegueManager.h"
#include "ui/framework/viewmodel/IViewModelListener.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI::Testing {

class TrackedViewModel : public ViewModel {
    ENGINE_CLASS(TrackedViewModel, ViewModel)
public:
    int begins = 0;
    int completes = 0;
    bool modal = false;
    void HandleSegueBegin() override {
        ViewModel::HandleSegueBegin();
        ++begins;
    }
    void HandleSegueComplete() override {
        ViewModel::HandleSegueComplete();
        ++completes;
    }
    bool IsModal() const override { return modal; }
};

class TriggerRecorder : public Engine::Component, public IViewModelListener {
    ENGINE_CLASS(TriggerRecorder, Engine::Component)
public:
    std::vector<std::string> triggers;
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { triggers.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
};

class SegueTest : public AnimationTest {
protected:
    TrackedViewModel& Vm(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& panel = Panel(name, parent ? *parent : Canvas());
        auto& vm = panel.AddComponent<TrackedViewModel>();
        auto& recorder = panel.AddComponent<TriggerRecorder>();
        vm.AddListener(recorder);
        return vm;
    }
    static std::vector<std::string>& Triggers(ViewModel& vm) { return vm.GetComponent<TriggerRecorder>()->triggers; }
    ISegueManager& Manager() { return KivoApplication::Instance().SegueManager(); }
    std::size_t Pending() { return dynamic_cast<SegueManager&>(Manager()).PendingCount(); }
    static bool Active(ViewModel& vm) { return vm.GetGameObject().ActiveSelf(); }
    // A -> B running (a 1 s fade) and B -> C queued behind it, B and C
    // inactive; the second segue sits on `secondHolder` (B's object when null).
    struct QueuedChain {
        TrackedViewModel& a;
        TrackedViewModel& b;
        TrackedViewModel& c;
    };
    QueuedChain QueueTwoFades(Engine::GameObject* secondHolder = nullptr) {
        auto& a = Vm("A");
        auto& b = Vm("B");
        auto& c = Vm("C");
        b.GetGameObject().SetActive(false);
        c.GetGameObject().SetActive(false);
        auto& first = a.GetGameObject().AddComponent<FadeSegue>();
        first.segueTime = 1;
        auto& second = (secondHolder ? *secondHolder : b.GetGameObject()).AddComponent<FadeSegue>();
        second.segueTime = 1;
        Manager().Segue(&first, &a, &b, false);
        Manager().Segue(&second, &b, &c, false);
        return {a, b, c};
    }
    // Steps of 0.25 s while `vm` is in a segue; the frames taken.
    int Settle(ViewModel& vm, int limit = 100) {
        int frames = 0;
        while (vm.IsTransitioning() && frames < limit) {
            Step(1, 0.25f);
            ++frames;
        }
        return frames;
    }
};

}  // namespace KivoGUI::Testing
