#pragma once
// LocalizeDirectManager: the scene's handle on the outside translation
// service, one of the start-up's registered singletons; it registers itself
// as a service when it starts and has no operation of its own (tables come
// packed with the app).
#include <string>

#include "engine/Component.h"

namespace Zidavo::Client {

// One string as the translation service keeps it (authoring only).
struct LocalizeDirectString {
    std::string Key;
    std::string EnglishDefaultText;
    std::string LocalizedValue;
    std::string LanguageCode;
    std::string Context;
    bool IsInLocalizeDirect = false;
};

class LocalizeDirectManager : public Engine::Component {
    ENGINE_CLASS(LocalizeDirectManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LocalizeDirectManager>& c);

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
};

}  // namespace Zidavo::Client
