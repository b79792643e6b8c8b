/*
 * Implements the steps from which widget animations are composed: sequences of steps, groups of
 * tweens, single tweens, clips, timers and reward cards. A step's Animate is a coroutine that does
 * its work and then dispatches completion, which is how a parent or listener learns that it ended.
 * Reset prepares a step for another run, and Skip pushes it towards its end state without
 * dispatching completion itself.
 */
#include "ui/widgets/animation/Sequenceable.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/widgets/animation/TweenAnimatable.h"
#include "ui/widgets/animation/Tweens.h"

namespace Zidavo::Client {

Engine::Routine SequenceableSequence::Animate() {
    const Engine::RoutineHandle loop = StartRoutine(ChildLoop());
    co_await loop;
    DispatchCompletion();
}

// Without the delay option children run strictly one after another. With it, they start at fixed
// gaps and may overlap: three children and a 1 s delay start at 0, 1 and 2 s. The third is then
// awaited if _waitForLastSequenceBeforeComplete is set; otherwise the loop ends at 3 s, whether or
// not that child is done.
Engine::Routine SequenceableSequence::ChildLoop() {
    for (std::size_t i = 0; i < _sequenceables.size(); ++i) {
        Sequenceable* child = _sequenceables[i].Get();
        if (child == nullptr) continue;
        const bool last = i + 1 == _sequenceables.size();
        if (!_useDelayBetweenAnimate || (last && _waitForLastSequenceBeforeComplete)) {
            auto run = child->Animate();
            co_await run;
        } else {
            StartRoutine(child->Animate());
            co_await Engine::WaitSeconds(_delayBetweenAnimate);
        }
    }
}

void SequenceableSequence::Reset() {
    for (const auto& child : _sequenceables)
        if (child) child->Reset();
}

// Empty references count as complete, and so does an empty list, so a destroyed tween cannot hold
// up the group.
bool SequenceableMultiTween::AllComplete() const {
    for (const auto& tween : _tweens)
        if (tween && !tween->IsComplete()) return false;
    return true;
}

// Starts all tweens together and lasts as long as the slowest. Call Reset between runs, since a
// tween still complete from the last one would not be waited for.
Engine::Routine SequenceableMultiTween::Animate() {
    for (const auto& tween : _tweens)
        if (tween) tween->StartTween();
    auto done = Engine::WaitUntil([this] { return AllComplete(); });
    co_await done;
    DispatchCompletion();
}

void SequenceableMultiTween::Skip() {
    for (const auto& tween : _tweens)
        if (tween) tween->Interrupt();
}

void SequenceableMultiTween::Reset() {
    for (const auto& tween : _tweens)
        if (tween) tween->ResetTween();
}

// Without a tween the step completes immediately, and a tween destroyed during the run ends the
// wait, so a parent sequence is not left hanging.
Engine::Routine SequenceableTween::Animate() {
    if (TweenAnimatable* tween = _tween.Get()) {
        tween->StartTween();
        // A tween still complete from an earlier, unreset run completes the step at once.
        auto done = Engine::WaitUntil([this] { return !_tween || _tween->IsComplete(); });
        co_await done;
    }
    DispatchCompletion();
}

void SequenceableTween::Skip() {
    if (_tween) _tween->Interrupt();
}

void SequenceableTween::Reset() {
    if (_tween) _tween->ResetTween();
}

void SequenceableAnimation::OnCreated() {
    Sequenceable::OnCreated();
    _animation = GetGameObject().GetComponent<Engine::UI::LegacyAnimation>();
    if (Engine::UI::LegacyAnimation* player = _animation.Get()) {
        player->AddClip(_clip, _clip.name);
        _animationName = _clip.name;
    }
}

Engine::Routine SequenceableAnimation::Animate() {
    if (!_animation) co_return;  // without a player: no run, no completion
    _animation->Play(_animationName);
    auto playing = Engine::WaitWhile([this] { return _animation && _animation->IsPlaying(_animationName); });
    co_await playing;
    DispatchCompletion();
}

// Starts the clip if it is not playing, so that there is a playing clip to move to its end.
void SequenceableAnimation::Skip() {
    Engine::UI::LegacyAnimation* player = _animation.Get();
    if (player == nullptr) return;
    if (!player->IsPlaying(_animationName)) player->Play(_animationName);
    player->SetTime(_animationName, player->Length(_animationName));
}

void SequenceableAnimation::Reset() { StartRoutine(ShowStartPose()); }

Engine::Routine SequenceableAnimation::ShowStartPose() {
    if (!_animation) co_return;
    _animation->Play(_animationName);
    _animation->SetTime(_animationName, 0.0f);
    // Gives the player one frame to apply the pose at time 0 before it is stopped. The reference
    // is checked again because the player may be gone by then.
    co_await Engine::WaitFrame();
    if (_animation) _animation->Stop();
}

Engine::Routine SequenceableTimer::Animate() {
    PreProcess();
    co_await Engine::WaitSeconds(duration);
    PostProcess();
    DispatchCompletion();
}

void SequenceableTimer::Skip() {
    // Keeps the pair in order: a timer skipped before it began still gets its PreProcess before
    // PostProcess.
    if (!_preProcessComplete) PreProcess();
    PostProcess();
}

// Hides the object until PreProcess shows it, so it is visible from the start of the timed span.
void SequenceableActivateTimer::Reset() {
    SequenceableTimer::Reset();
    GetGameObject().SetActive(false);
}

void SequenceableActivateTimer::PreProcess() {
    GetGameObject().SetActive(true);
    _preProcessComplete = true;
}

void SequenceableActivateTimer::PostProcess() {
    if (_deactivateOnComplete) GetGameObject().SetActive(false);
}

// Collects the cells that Animate and Skip work on, so it has to run before them. The first active
// layout wins, in the order one, two, three rewards. If none is active the list stays empty and
// Animate completes at once.
void SequenceCardAnim::Reset() {
    _cellsToAnimate.clear();
    Engine::GameObject* layout = nullptr;
    for (const auto& candidate : {_oneRewardLayout, _twoRewardLayout, _threeRewardLayout})
        if (candidate && candidate->ActiveSelf()) {
            layout = candidate.Get();
            break;
        }
    if (layout == nullptr) {
        GetWorld().GetConsole().LogWarning("SequenceCardAnim.Reset: none of the reward layouts is active", this);
        return;
    }
    for (TweenScale* cell : layout->GetComponentsInChildren<TweenScale>()) _cellsToAnimate.emplace_back(cell);
    for (const auto& cell : _cellsToAnimate) {
        cell->ResetTween();
        cell->GetGameObject().SetActive(false);
    }
}

Engine::Routine SequenceCardAnim::Animate() {
    // Works on a copy because Reset can clear the member list while this coroutine is suspended,
    // which would invalidate the loop.
    const std::vector<Engine::Ref<TweenScale>> cells = _cellsToAnimate;
    for (const auto& cell : cells) {
        if (!cell) continue;
        cell->GetGameObject().SetActive(true);
        cell->StartTween();
        // Each cell must finish growing before the next appears; a cell destroyed meanwhile counts
        // as finished.
        auto grown = Engine::WaitUntil([cell] { return !cell || cell->IsComplete(); });
        co_await grown;
    }
    DispatchCompletion();
}

void SequenceCardAnim::Skip() {
    for (const auto& cell : _cellsToAnimate) {
        if (!cell) continue;
        cell->GetGameObject().SetActive(true);
        cell->Interrupt();
    }
}

}  // namespace Zidavo::Client
