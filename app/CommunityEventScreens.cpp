#include "app/CommunityEventScreens.h"

#include <algorithm>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "events/community/CommunityEventHelpScreen.h"
#include "events/community/CommunityEventLeaderboard.h"
#include "events/community/CommunityEventViewModel.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// How long after a screen opens its pages count from the first again.
constexpr float CommunityPageResetSeconds = 0.05f;

// A screen of the scene: off screen until something pushes it.
template <class T>
T& AddCommunityScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    return object.AddComponent<T>();
}

// How a row of pages takes its width: from its pages as they are listed
// when the row is built, or from whatever children it holds.
enum class PageRowWidth { OfItsPages, OfItsChildren };

// The row of pages a screen turns (`pages` of them).
HorizontalPageSnapScrollRect& AddCommunityPages(Engine::Scene& scene, Engine::GameObject& screen, int pages,
                                                PageRowWidth width) {
    auto& view = scene.CreateObject("Pages");
    view.SetParent(&screen, /*worldPositionStays=*/false);
    view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    auto& scroll = view.AddComponent<HorizontalPageSnapScrollRect>();
    auto& content = scene.CreateObject("Content");
    content.SetParent(&view, false);
    // The row hangs from its left edge, its pages side by side from there: at
    // rest on page p it still covers the view, so the scroll view's bounds
    // leave it there instead of pulling it back half a page.
    content.AddComponent<Engine::UI::RectTransform>().SetPivot({0.0f, 0.5f});
    content.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    scroll.content = content.GetComponent<Engine::UI::RectTransform>();
    scroll.pageWidth = 1080;
    scroll.snapTransitionDuration = 0.25f;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> pageRects;
    for (int page = 1; page <= pages; ++page) {
        auto& object = scene.CreateObject("Page" + std::to_string(page));
        object.SetParent(&content, false);
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        rect.SetSizeDelta({1080, 1920});
        pageRects.emplace_back(&rect);
    }
    // The row is as wide as its pages, and a dot per page shows which is on screen.
    if (width == PageRowWidth::OfItsPages)
        content.AddComponent<PageSnapCustomContentSizeFitter>().pages = std::move(pageRects);
    else
        content.AddComponent<HorizontalLayoutResizeForChildren>()._percentageWidthOfParent = 1.0f;
    auto& dotRow = scene.CreateObject("PageDots");
    dotRow.SetParent(&view, false);
    auto& dots = view.AddComponent<HorizontalPageIndicatorController>();
    dots._pageIndicatorParent = &dotRow.AddComponent<Engine::UI::RectTransform>();
    dots._pageIndicatorTemplate = RegisterPageDotTemplate(scene.GetWorld());
    // Opened on the first page, turned by the arrows either side. The row is
    // put there at once; a moment later the view takes the first page as its
    // own, so that the dots and the arrows count from it again (a screen
    // closed on its last page otherwise opened showing the first with the
    // last page's dot, and "next" went past the second).
    scroll._hardSetContentPositionOnEnable = true;
    scroll.resetPageOnEnable = true;
    scroll.resetOnEnableDelay = CommunityPageResetSeconds;
    for (const char* arrow : {"PreviousPage", "NextPage"}) KivoGUI::AddCommandButton(scene.GetWorld(), screen, arrow);
    return scroll;
}

void DockCommunityScreen(Engine::GameObject& object) {
    object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    object.SetActive(false);
}

}  // namespace

void RegisterCommunityEventScenes(Engine::World& world) {
    RegisterCommunityEventScreenTypes();
    world.RegisterScene(CommunityEventSceneName, [](Engine::Scene& scene) {
        auto& screen = AddCommunityScreen<CommunityEventViewModel>(scene, "CommunityEventView");
        screen.scrollRect = Engine::Ref<HorizontalPageSnapScrollRect>(&AddCommunityPages(scene, screen.GetGameObject(), 2, PageRowWidth::OfItsPages));
        auto& help = AddCommunityScreen<CommunityEventHelpScreenViewModel>(scene, "CommunityEventHelpScreen");
        help._scrollRect = Engine::Ref<HorizontalPageSnapScrollRect>(&AddCommunityPages(scene, help.GetGameObject(), 3, PageRowWidth::OfItsChildren));
        auto& board = AddCommunityScreen<CommunityEventLeaderboardViewModel>(scene, "CommunityEventLeaderboard");
        for (Engine::GameObject* object : {&screen.GetGameObject(), &help.GetGameObject(), &board.GetGameObject()})
            DockCommunityScreen(*object);
    });
}

void ListCommunityEventScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = CommunityEventSceneName;
    loader.scenesToLoad.push_back(scene);
}

bool AreCommunityEventScreensListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().scenesToLoad;
    return std::any_of(scenes.begin(), scenes.end(), [](const SceneLoadingOptions& s) { return s.sceneName == CommunityEventSceneName; });
}

}  // namespace Zidavo::Client
