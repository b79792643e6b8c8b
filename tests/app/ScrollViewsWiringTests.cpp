// The scroll views' helpers in the client's own scenes: the tower help's
// slides turn like a drum, a tier's masters row hands its drags to the
// tiers' list too, the community event's page row is as wide as its pages,
// and the chat's message list follows new messages to its end, where the
// latest message's time shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CommunityEventScreens.h"
#include "app/CompetitionWiring.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/Registry.h"
#include "records/game/MessageRecords.h"
#include "social/chat/ChatViewModel.h"
#include "social/chat/Conversation.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "ui/widgets/scrolling/DragEffects.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace {

using namespace Zidavo::Client;

// Shared ground for the scroll view tests: each loads a scene, finds its object by name or type
// even while hidden, switches it on, and steps frames so the helpers act before positions are
// read.
class ScrollViewsWiring : public DiceTests::WokenClient {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
    // A scene already loaded is kept, so no second copy of its objects can confuse the searches. A
    // failed load ends only this helper, not the calling test, which is why callers check what
    // they find.
    void Load(const char* scene) {
        if (World().FindScene(scene) == nullptr) {
            ASSERT_NE(World().LoadScene(scene, Engine::LoadSceneMode::Additive), nullptr);
        }
    }
    // An object counts as active only when its whole chain of parents is, so every ancestor is
    // switched on too; siblings keep their state.
    static void ShowWithAncestors(Engine::GameObject& object) {
        for (Engine::GameObject* o = &object; o != nullptr; o = o->Parent()) o->SetActive(true);
    }
    template <class T>
    T* Find(const std::string& objectName) {
        // The true takes in inactive objects, since screens may be found before they are shown.
        // The first match wins, and no match gives null.
        for (T* found : World().FindObjectsOfType<T>(true))
            if (found->GetGameObject().Name() == objectName) return found;
        return nullptr;
    }
};

// The turn about the vertical axis, in -180..180.
float Turn(const Engine::GameObject& slide) {
    // Full turns are taken off or added until the angle is in range: 272 becomes -88, which can
    // then be compared with a signed expectation.
    float y = slide.GetTransform().LocalEulerAngles().y;
    while (y > 180.0f) y -= 360.0f;
    while (y < -180.0f) y += 360.0f;
    return y;
}

TEST_F(ScrollViewsWiring, TheTowerHelpSlidesTurnAwayFromTheMiddleAsTheyMove) {
    Load(TowerScreensSceneName);
    auto* help = Find<DMSHelpScreenViewModel>("DMSHelpScreen");
    ASSERT_NE(help, nullptr);
    Marquee* slides = help->_marquee.Get();
    ASSERT_NE(slides, nullptr);
    Engine::GameObject* pages = slides->GetGameObject().Find("Pages");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->ChildCount(), static_cast<std::size_t>(DMSHelpScreenViewModel::PageCount));
    for (Engine::GameObject* page : pages->Children()) ASSERT_NE(page->GetComponent<CarouselItem>(), nullptr) << page->Name();
    ShowWithAncestors(help->GetGameObject());
    Step(2);

    // The slides are a screen wide (1000) apart: the one in the middle faces
    // the viewer, the others are turned as far as a slide turns, 88 degrees,
    // to the side they lie on.
    struct Row {
        // The expected turn of each slide, in the order of the children of Pages.
        const char* shown;
        std::vector<float> turns;
    };
    // The turn stops at 88 however far away the slide is: at open the third lies 2000 off and is
    // turned no further than the second at 1000. Slides already passed lie to the left and count
    // negative.
    const Row rows[] = {
        {"at open", {0, 88, 88}},
        {"after one turn", {-88, 0, 88}},
        {"after two turns", {-88, -88, 0}},
    };
    // Each row is checked before the page is turned, so the first sees the opening state; the turn
    // after the last row is not checked.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        for (std::size_t i = 0; i < row.turns.size(); ++i)
            EXPECT_NEAR(Turn(*pages->Child(i)), row.turns[i], 0.5f) << "slide " << i + 1;
        help->NextPage();
        // Two seconds of frames, within which the slides must come to rest to half a degree of the
        // next row's angles.
        Step(120);
    }
}

TEST_F(ScrollViewsWiring, ATiersMastersRowScrollsSidewaysAndHandsItsDragsToTheTiers) {
    Load(TowerScreensSceneName);
    auto* tower = Find<DMSTowerViewModel>("DMSTower");
    ASSERT_NE(tower, nullptr);
    Engine::GameObject* tierList = tower->GetGameObject().Find("Tiers/Content/TierList");
    ASSERT_NE(tierList, nullptr);
    // The row is made from its template under the list, so the test needs no tower data. It comes
    // before the activation below, which then covers it.
    Engine::GameObject* tier = World().Instantiate(TowerTierRowTemplate, tierList);
    ASSERT_NE(tier, nullptr);
    auto* masters = tier->GetComponentInChildren<ParentRoutingScrollRect>(true);
    ASSERT_NE(masters, nullptr) << "the masters row scrolls";
    ShowWithAncestors(*tier);
    Step(2);
    auto* tiers = tower->GetGameObject().Find("Tiers")->GetComponent<Engine::UI::ScrollRect>();
    // The drags below are measured on this list, so the row must have found exactly this one as
    // its parent.
    ASSERT_EQ(masters->ParentRect(), tiers) << "the tiers' list is the row's enclosing view";
    EXPECT_FALSE(masters->vertical);
    EXPECT_TRUE(masters->horizontal);

    // A drag on the row: the masters follow it sideways only, the tiers up
    // and down with it as well, once the tower's first-use prompt no longer
    // holds them.
    struct Row {
        Engine::Vec2 drag;
        bool tiersScroll;
    };
    // With the tiers free, a drag of (-25, -35) moves the masters by -25 across and the tiers by
    // -35 down; with them held, the masters still move -25 and the tiers stay.
    const Row rows[] = {
        {{0, 40}, false}, {{-25, -35}, false}, {{0, 40}, true}, {{30, 0}, true}, {{-25, -35}, true},
    };
    for (const Row& row : rows) {
        const Engine::Vec2 d = row.drag;
        SCOPED_TRACE(std::to_string(d.x) + ", " + std::to_string(d.y) + (row.tiersScroll ? ", tiers free" : ", tiers held"));
        // Setting the flag by hand plays the prompt's part: false holds the tiers, true frees
        // them.
        tiers->vertical = row.tiersScroll;
        // Nothing is put back between rows, so each drag is measured from where the last one left
        // the lists.
        const Engine::Vec2 mastersAt = masters->content->AnchoredPosition();
        const Engine::Vec2 tiersAt = tiers->content->AnchoredPosition();
        Engine::UI::PointerEventData e;
        e.delta = d;
        // The handlers are called in the order a real drag brings them. No frame is stepped before
        // the positions are read, so the movement comes from these calls alone.
        masters->OnInitializePotentialDrag(e);
        masters->OnBeginDrag(e);
        masters->OnDrag(e);
        masters->OnEndDrag(e);
        const Engine::Vec2 mastersMoved = masters->content->AnchoredPosition() - mastersAt;
        EXPECT_NEAR(mastersMoved.x, d.x, 0.01f);
        EXPECT_NEAR(mastersMoved.y, 0.0f, 0.01f);
        EXPECT_NEAR((tiers->content->AnchoredPosition() - tiersAt).y, row.tiersScroll ? d.y : 0.0f, 0.01f);
    }
}

TEST_F(ScrollViewsWiring, TheCommunityEventsPageRowIsAsWideAsItsPages) {
    Load(CommunityEventSceneName);
    auto* fitter = World().FindObjectOfType<PageSnapCustomContentSizeFitter>(true);
    ASSERT_NE(fitter, nullptr);
    Engine::GameObject* screen = &fitter->GetGameObject();
    while (screen->Parent() != nullptr) screen = screen->Parent();
    EXPECT_EQ(screen->Name(), "CommunityEventView");
    // The second page is indexed below, so the count has to stop the test first.
    ASSERT_EQ(fitter->pages.size(), 2u);
    ShowWithAncestors(fitter->GetGameObject());
    auto* row = fitter->GetComponent<Engine::UI::RectTransform>();
    Step();
    EXPECT_FLOAT_EQ(row->GetRect().width, 2 * 1080.0f);
    // It follows its pages' widths from frame to frame.
    fitter->pages[1]->SetSizeDelta({700, 1920});
    // One frame is enough for the new width to reach the row: 1080 + 700 = 1780.
    Step();
    EXPECT_FLOAT_EQ(row->GetRect().width, 1080.0f + 700.0f);
}

// Opens a chat with player 4242 and keeps pointers to the parts of its list. The objects belong to
// the world; the pointers are null until SetUp has run.
class ChatListWiring : public ScrollViewsWiring {
protected:
    void SetUp() override {
        // The base set-up goes first, as the service lookup and the frames below need the woken
        // client. A failed assertion here keeps the test body from running.
        ScrollViewsWiring::SetUp();
        chat = FindService<ChatViewModel>();
        ASSERT_NE(chat, nullptr);
        chat->Show("chat-scroll-game", 4242, "Opponent");
        ShowWithAncestors(chat->GetGameObject());
        Step(30);
        view = chat->GetGameObject().Find("MessagesView");
        ASSERT_NE(view, nullptr);
        scroll = view->GetComponent<Engine::UI::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(view->GetComponent<ScrollToNewContentVertical>(), nullptr);
        auto* end = view->GetComponent<VisibleEndOfScroll>();
        ASSERT_NE(end, nullptr);
        ASSERT_NE(end->_targetItem.Get(), nullptr);
        // The object that is shown and hidden with the end of the list; the tests read its own
        // active flag.
        latestTime = &end->_targetItem->GetGameObject();
    }
    // Messages of the opponent, each row as tall as a third of the list.
    void Receive(int count) {
        std::vector<Conversation::MessagePtr> messages;
        for (int i = 0; i < count; ++i) {
            auto message = std::make_shared<Duvevoze::Zidavo::Common::MessageDto>();
            // Ids go on counting across calls: the first six messages are 700001 to 700006, the
            // next is 700007, so none repeats.
            message->MessageId = ++lastId;
            message->FromPlayerId = 4242;
            message->Text = "message " + std::to_string(lastId);
            // The minute follows the id, so later messages carry later times: 700001 gives 10:41,
            // 700007 gives 10:47. It wraps to 0 at 700020, so more than 19 messages in a test
            // would go back in time.
            message->CreatedDate = Duvevoze::Common::DateTime(2099, 1, 1, 10, static_cast<int>(lastId % 60), 0, 0,
                                                              Duvevoze::Common::DateTimeKind::Utc);
            messages.push_back(message);
        }
        chat->GetConversation()->ReceiveMessages(messages);
        // The rows exist as soon as the messages are received, and get their height before the
        // next frame lays them out. Rows sized by an earlier call are passed over, so none gets a
        // second LayoutElement.
        for (ChatContentViewModel* row : chat->Rows())
            if (!row->GetComponent<Engine::UI::LayoutElement>())
                row->GetGameObject().AddComponent<Engine::UI::LayoutElement>().preferredHeight = 500;
    }
    ChatViewModel* chat = nullptr;
    Engine::GameObject* view = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::GameObject* latestTime = nullptr;
    std::int64_t lastId = 700000;
};

TEST_F(ChatListWiring, NewMessagesBringTheListToItsEndWhereTheLatestTimeShows) {
    Receive(6);
    Step(60);
    ASSERT_EQ(chat->Rows().size(), 6u);
    EXPECT_EQ(chat->Rows()[0]->GetGameObject().Parent()->Name(), "Messages") << "the rows are the list's";
    // A list that fits has nowhere to scroll, so the positions checked below mean something only
    // when it overflows.
    ASSERT_GT(scroll->content->GetRect().height, view->GetComponent<Engine::UI::RectTransform>()->GetRect().height)
        << "the messages overflow the list";
    // A normalized position of 0 is the bottom of the list and 1 the top.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.01f) << "at the newest";
    EXPECT_TRUE(latestTime->ActiveSelf()) << "the latest message's time under the list";
    auto* time = latestTime->GetComponentInChildren<Engine::UI::Text>(true);
    ASSERT_NE(time, nullptr);
    // With no timestamp the label is compared with "none", so the check fails readably instead of
    // reading an empty optional.
    EXPECT_EQ(time->GetText(), chat->Timestamp().value_or("none"));

    // Scrolled back to the first messages: the time goes.
    scroll->SetVerticalNormalizedPosition(1.0f);
    // A full second passes without a message, which shows that the jump to the end comes from new
    // content and not from every frame.
    Step(60);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.01f) << "no message came: the list stays";
    EXPECT_FALSE(latestTime->ActiveSelf());

    // One more message: back at the end, the time with it.
    Receive(1);
    Step(60);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.01f);
    EXPECT_TRUE(latestTime->ActiveSelf());
}

}  // namespace
