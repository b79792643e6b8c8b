#include "tutorial/nux/NewUserExperienceManager.h"

#include "core/startup/RegisteredSingleton.h"
#include "engine/Reflection.h"

namespace Zidavo::Client {

namespace {
NewUserExperienceManager* g_instance = nullptr;
bool g_isTutorial = false;
}  // namespace

void NewUserExperienceManager::Describe(Engine::ClassBuilder<NewUserExperienceManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

NewUserExperienceManager* NewUserExperienceManager::Instance() { return g_instance; }

bool NewUserExperienceManager::IsTutorial() { return g_isTutorial; }

void NewUserExperienceManager::SetIsTutorial(bool value) { g_isTutorial = value; }

}  // namespace Zidavo::Client
