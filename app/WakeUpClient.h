#pragma once
// The client's start: registers the app's scenes, the singleton classes and
// the wake-up providers of every layer linked into the app, then loads the
// launch scene. The engine then goes launch scene -> start scene (splash) ->
// main scene, whose Bootstrap component runs the wake-up sequence.
//
//   Engine::World world(options);
//   Zidavo::Client::StartClient(world);
//   while (running) world.Step(dt);
#include "engine/World.h"

namespace Zidavo::Client {

// Scene names of the start.
inline constexpr const char* LaunchSceneName = "Launch";
inline constexpr const char* StartSceneName = "Start";
inline constexpr const char* MainSceneName = "Main";
// The splash screen's picture (a child of the object tagged "SplashScreen").
inline constexpr const char* SplashImageName = "SplashImage";
// The lobby's root canvas as the screens loaded on top dock under it.
inline constexpr const char* RootCanvasPlacementTag = "RootCanvas";

void StartClient(Engine::World& world);

// Asks the start-up to install the HTTP request monitor (the round trip of
// each request in the log; with `toFile`, in its log file too). Called before
// StartClient; stays for the process.
void MonitorHttpRequests(bool toFile);
// The start-up reads asset bundles from the streaming-assets folder (--streaming-bundles).
void LoadAssetBundlesFromStreamingAssets();

// Steps `world` (fixed 1/60 s frames) until the main scene's Bootstrap has
// woken up and logged its first frame, or `maxFrames` have passed. Returns
// whether the wake-up finished.
bool StepUntilAwake(Engine::World& world, int maxFrames = 600);

// Ends the client's realtime channel before the process ends: an open
// connection says goodbye with a WebSocket Close frame (waiting briefly for
// the answer) and its thread is joined. Called once the world has shut down.
void CloseRealtimeChannel();

// The wake-up providers and singleton classes of the layers linked into the
// app (each layer's registration call, in layer order). Called by StartClient;
// safe to call more than once.
void RegisterWakeUpSteps();

// Takes back what the services library's steps set up (registrations, the
// network service, the published device information), so that tests can
// start another client in the same process.
void ResetServicesForTests();

}  // namespace Zidavo::Client
