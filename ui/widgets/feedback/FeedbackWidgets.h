#pragma once
// The scene content of the player feedback that every screen shares: the
// busy overlay and the host of the toasts (the object tagged "Toasts"), the
// toast view's template "CustomToast" and the framework toaster's "Kivo.Toast".
//
//   RegisterFeedbackTemplates(world);             // once, at start-up
//   world.RegisterScene("Main", [](Engine::Scene& s) { AddFeedbackWidgets(s); ... });
namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Zidavo::Client {

// How long the shine on a run's first toast lives: faded out (one second's
// wait, two seconds' fade) and then removed.
inline constexpr float ToastShineSeconds = 3.0f;
// A toast folds in about its middle, like a card, and folds away again: the
// fold's time is shared by its two halves, so each passage takes a second.
inline constexpr float ToastFoldSeconds = 2.0f;

void RegisterFeedbackTemplates(Engine::World& world);
void AddFeedbackWidgets(Engine::Scene& scene);

}  // namespace Zidavo::Client
