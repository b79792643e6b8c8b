// The sizing components and layout groups on the assembled client's screens,
// each seen after the layout pass of the scene the client builds: the tower
// help's slides share their strip, the vanity overlay's pages fill their
// area, the scratchers rewards' rows stack (and restack when swapped), the
// second tree-climb lobby's cell holders take their content's height, the
// store's card columns are each as tall as their cards, the scratch card's
// surface keeps its shape with its cells over it, and the scratchers lobby's
// footer keeps one physical height.
#include <gtest/gtest.h>

#include "app/CompetitionWiring.h"
#include "app/ScratchersV2Screens.h"
#include "app/TreeClimbLobbyScreens.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "events/scratchers/ScratcherV2Lobby.h"
#include "events/scratchers/ScratcherV2ViewModel.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "store/screens/StorePromotions.h"
#include "store/screens/StoreScreensScene.h"
#include "tests/app/WokenClient.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/widgets/layout/LayoutGroups.h"
#include "ui/widgets/layout/PixelSizing.h"
#include "vanity/VanityOverlayViewModel.h"

namespace {

using LayoutPlacement = DiceTests::WokenClient;

void LayoutPlacementStep(Engine::World& world, int frames = 3) { DiceTests::StepFrames(world, frames, 1.0f / 30); }

// Loads `scene` as the client does and finds `path` under its screen `T`.
template <class T>
Engine::GameObject* LayoutPlacementLoad(Engine::World& world, const char* scene, const char* path, bool activate = true) {
    if (world.LoadScene(scene, Engine::LoadSceneMode::Additive) == nullptr) return nullptr;
    LayoutPlacementStep(world);
    T* screen = world.FindObjectOfType<T>(true);
    if (screen == nullptr) return nullptr;
    // Shown as when its screen is pushed: the layout acts on shown objects only.
    if (activate) screen->GetGameObject().SetActive(true);
    LayoutPlacementStep(world);
    return screen->GetGameObject().Find(path);
}

Engine::UI::RectTransform& LayoutPlacementRect(Engine::GameObject& object) {
    return *object.GetComponent<Engine::UI::RectTransform>();
}

// The help's three slides stand in one row, each a third of the strip, and
// follow the strip when it is resized.
TEST_F(LayoutPlacement, TheTowerHelpSlidesShareTheirStrip) {
    Engine::GameObject* pages = LayoutPlacementLoad<Zidavo::Client::DMSHelpScreenViewModel>(
        World(), Zidavo::Client::TowerScreensSceneName, "Slides/Pages");
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->GetComponent<Zidavo::Client::DynamicGrid>(), nullptr);
    auto* grid = pages->GetComponent<Engine::UI::GridLayoutGroup>();
    struct Row {
        Engine::Vec2 strip, cell;
    };
    const Row rows[] = {{{3000, 1400}, {1000, 1400}}, {{2400, 1200}, {800, 1200}}, {{1500, 900}, {500, 900}}};
    for (const Row& row : rows) {
        LayoutPlacementRect(*pages).SetSizeDelta(row.strip);
        LayoutPlacementStep(World());
        EXPECT_EQ(grid->cellSize, row.cell) << row.strip.x << " x " << row.strip.y;
        auto& second = LayoutPlacementRect(*pages->Child(1));
        EXPECT_FLOAT_EQ(second.SizeDelta().x, row.cell.x) << "the grid lays its slides at the new size";
    }
}

// Each page of the vanity overlay's carousel fills the page area as the
// overlay comes in, whatever size that area was given while it was out.
TEST_F(LayoutPlacement, TheVanityOverlaysPagesFillTheirArea) {
    Engine::GameObject* pages = LayoutPlacementLoad<Zidavo::Client::VanityOverlayViewModel>(
        World(), Zidavo::Client::VanityOverlaySceneName, "Carousel/Pages", false);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->GetComponent<Zidavo::Client::GridLayoutAdjustToRectSize>(), nullptr);
    auto* overlay = World().FindObjectOfType<Zidavo::Client::VanityOverlayViewModel>(true);
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->GetGameObject().ActiveSelf());
    LayoutPlacementRect(*pages).SetSizeDelta({900, 1500});
    overlay->GetGameObject().SetActive(true);
    EXPECT_EQ(pages->GetComponent<Engine::UI::GridLayoutGroup>()->cellSize, Engine::Vec2(900, 1500));
}

// The rewards screen's two rows, 600 each, stack downward from the top into
// a 1200 stack; the swap that puts the top row last restacks them.
TEST_F(LayoutPlacement, TheScratchersRewardsRowsStack) {
    Engine::GameObject* rows = LayoutPlacementLoad<Zidavo::Client::ScratchersV2RewardsViewModel>(
        World(), Zidavo::Client::ScratchersV2RewardsSceneName, "Rows");
    ASSERT_NE(rows, nullptr);
    Engine::GameObject* top = rows->Find("TopRow");
    Engine::GameObject* side = rows->Find("SideRow");
    ASSERT_TRUE(top && side);
    EXPECT_EQ(LayoutPlacementRect(*top).AnchoredPosition(), Engine::Vec2(0, 0));
    EXPECT_EQ(LayoutPlacementRect(*side).AnchoredPosition(), Engine::Vec2(0, -600));
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*rows).SizeDelta().y, 1200);
    EXPECT_FLOAT_EQ(top->GetComponent<Zidavo::Client::SimpleStackLayoutHeight>()->LayedOutHeight, 600);

    auto* screen = World().FindObjectOfType<Zidavo::Client::ScratchersV2RewardsViewModel>(true);
    ASSERT_NE(screen, nullptr);
    screen->RaisePropertyChanged("Swapped", Engine::Value(true));
    LayoutPlacementStep(World());
    ASSERT_EQ(rows->Child(0), side) << "the swap puts the top row last";
    EXPECT_EQ(LayoutPlacementRect(*side).AnchoredPosition(), Engine::Vec2(0, 0));
    EXPECT_EQ(LayoutPlacementRect(*top).AnchoredPosition(), Engine::Vec2(0, -600));
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*rows).SizeDelta().y, 1200);
}

// In the second lobby's column a holder is as tall as the cell content that
// came into it, and nothing before that: the holders below move up to it.
TEST_F(LayoutPlacement, TheSecondTreeClimbLobbysHoldersTakeTheirContentsHeight) {
    Engine::World& world = World();
    auto& column = world.CreateObject("Column");
    column.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 0});
    column.AddComponent<Engine::UI::VerticalLayoutGroup>();
    Engine::GameObject* first = world.Instantiate(Zidavo::Client::TreeClimbV2LobbyCellHolderTemplate, &column);
    Engine::GameObject* second = world.Instantiate(Zidavo::Client::TreeClimbV2LobbyCellHolderTemplate, &column);
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->GetComponent<Zidavo::Client::FitLayoutGroup>(), nullptr);
    LayoutPlacementStep(world);
    const bool contentArrived = first->ChildCount() > 0;
    if (!contentArrived) {
        EXPECT_FLOAT_EQ(LayoutPlacementRect(*first).SizeDelta().y, 0) << "no content yet, no height";
        world.Instantiate(Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate, first);
        world.Instantiate(Zidavo::Client::TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate, second);
        LayoutPlacementStep(world);
    }
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*first).SizeDelta().y, 240);
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*second).SizeDelta().y, 240);
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*second).AnchoredPosition().y - LayoutPlacementRect(*first).AnchoredPosition().y, -240)
        << "the second holder sits right below the first";
}

// The storefront's two columns of cards: each column is as tall as its own
// cards, the listings as tall as the taller column.
TEST_F(LayoutPlacement, TheStoresCardColumnsAreEachAsTallAsTheirCards) {
    Engine::World& world = World();
    auto& screens = world.CreateObject("StoreScreens");
    screens.AddComponent<Engine::UI::RectTransform>();
    {
        Engine::World::BuildScope build(world);
        Zidavo::Client::BuildStorefrontScreens(world, screens);
    }
    Engine::GameObject* storefront = screens.Find("Storefront");
    ASSERT_NE(storefront, nullptr);
    storefront->SetActive(true);
    Engine::GameObject* listings = storefront->Find("ListingsView/Listings");
    ASSERT_NE(listings, nullptr);
    auto* cards = listings->GetComponent<Zidavo::Client::StoreCardViewCollectionBinding>();
    ASSERT_NE(cards, nullptr);
    Engine::GameObject* first = cards->firstColumn.Get();
    Engine::GameObject* second = cards->secondColumn.Get();
    ASSERT_TRUE(first && second);
    auto card = [&world](Engine::GameObject& column, float height) {
        auto& object = world.CreateObject("Card", &column);
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<Engine::UI::LayoutElement>().preferredHeight = height;
    };
    card(*first, 300);
    card(*first, 200);
    card(*second, 250);
    LayoutPlacementStep(world, 4);
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*first).SizeDelta().y, 500);
    EXPECT_FLOAT_EQ(LayoutPlacementRect(*second).SizeDelta().y, 250);
    EXPECT_FLOAT_EQ(LayoutPlacementRect(cards->GetGameObject()).SizeDelta().y, 500)
        << "the listings as tall as the taller column";
}

// The scratch card's surface is never shorter than its 3 : 2 shape allows,
// and the card's cells cover the surface when it changes size.
TEST_F(LayoutPlacement, TheScratchCardsSurfaceKeepsItsShapeUnderItsCells) {
    Engine::World& world = World();
    auto& stack = world.CreateObject("Stack");
    stack.AddComponent<Engine::UI::RectTransform>();
    Engine::GameObject* card = world.Instantiate(Zidavo::Client::ScratcherV2CardTemplate, &stack);
    ASSERT_NE(card, nullptr);
    LayoutPlacementStep(world);
    Engine::GameObject* area = card->Find("ScratchableArea");
    Engine::GameObject* cells = card->Find("Cells");
    ASSERT_TRUE(area && cells);
    auto* screen = card->GetComponent<Zidavo::Client::ScratcherV2ViewModel>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_particleTransform.Get(), card->Find("ScratchParticles"))
        << "the finger moves the sparkle, not the cells";
    auto* element = area->GetComponent<Engine::UI::LayoutElement>();
    ASSERT_NE(element, nullptr) << "the surface gets a layout element of its own";
    EXPECT_FLOAT_EQ(element->minHeight, 400) << "600 wide at 3 : 2";
    struct Row {
        Engine::Vec2 surface;
    };
    for (const Row& row : {Row{{900, 500}}, Row{{450, 300}}}) {
        LayoutPlacementRect(*area).SetSizeDelta(row.surface);
        LayoutPlacementStep(world, 1);
        EXPECT_EQ(LayoutPlacementRect(*cells).SizeDelta(), row.surface);
    }
}

// The scratchers lobby's footer asks for 96 device-independent units: on a
// 320 dpi screen 192 pixels, in root canvas units for the screen's height
// (this client draws its root canvas without a main camera).
TEST_F(LayoutPlacement, TheScratchersLobbysFooterKeepsItsPhysicalHeight) {
    Engine::World& world = World();
    world.GetScreen().SetSize(1080, 1920);
    world.GetScreen().SetDpi(320);
    Engine::GameObject* footer =
        LayoutPlacementLoad<Zidavo::Client::ScratcherV2Lobby>(world, Zidavo::Client::ScratchersV2LobbySceneName, "Footer");
    ASSERT_NE(footer, nullptr);
    LayoutPlacementStep(world);
    const auto& rootCanvas = Duvevoze::Common::CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>();
    ASSERT_NE(rootCanvas.CoreCanvasTransform(), nullptr);
    ASSERT_FLOAT_EQ(rootCanvas.CoreCanvasTransform()->Size().y, 1920) << "a canvas unit per pixel on this screen";
    EXPECT_EQ(footer->GetComponent<Zidavo::Client::PixelRectSizer>()->HeightPixels(), 192);
    EXPECT_FLOAT_EQ(footer->GetComponent<Engine::UI::LayoutElement>()->preferredHeight, 192);
}

}  // namespace
