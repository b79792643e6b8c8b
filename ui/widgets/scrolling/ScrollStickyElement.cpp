/*
 * Computes where a sticky element lies relative to its view's sticky object, and whether the view
 * could scroll it there. Activation looks up the view and the canvas and registers the element;
 * deactivation takes it off the view's list and drops both references. StickyPoint yields the
 * offset that StickyScrollRect subtracts from its content position, and Reachable tests the
 * outcome of such a move against the viewport. The swapper at the end works apart from this and
 * only instantiates templates under itself.
 */
#include "ui/widgets/scrolling/ScrollStickyElement.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/layout/TransformExtensions.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"

namespace Zidavo::Client {

using Engine::Vec2;
using Engine::UI::RectTransform;

namespace {

Vec2 Divide(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
// Guards the scales used as divisors in Divide, where a zero component would give infinity or NaN.
bool Degenerate(Vec2 s) { return s.x == 0.0f || s.y == 0.0f; }

// The rectangle's local min and max corners, scaled per component.
Engine::Rect Scaled(const Engine::Rect& r, Vec2 scale) {
    return Engine::Rect::FromMinMax(Vec2::Scale(r.Min(), scale), Vec2::Scale(r.Max(), scale));
}

}  // namespace

void ScrollStickyElement::OnActivated() {
    Component::OnActivated();
    SetupStickyElement();
    // Setup leaves the reference empty unless view, canvas and content were found and the element
    // lies under the content, so it doubles as the success flag.
    if (!m_parentScrollRect) StartRoutine(SetupNextFrame());
}

void ScrollStickyElement::OnDeactivated() {
    // The view lists plain pointers, so it has to forget this element before the reference to the
    // view is dropped.
    if (StickyScrollRect* view = m_parentScrollRect.Get()) view->DelStickyElement(this);
    m_parentScrollRect.Reset();
    m_parentCanvas.Reset();
    Component::OnDeactivated();
}

Engine::Routine ScrollStickyElement::SetupNextFrame() {
    co_await Engine::WaitFrame();
    SetupStickyElement();
}

void ScrollStickyElement::SetupStickyElement() {
    StickyScrollRect* view = GetComponentInParent<StickyScrollRect>();
    Engine::UI::Canvas* canvas = GetComponentInParent<Engine::UI::Canvas>();
    RectTransform* content = view ? view->content.Get() : nullptr;
    // An element inside the view but outside its content would not move with scrolling, so no
    // content position could bring it to the sticky object.
    if (view && canvas && content && GetGameObject().IsChildOf(content->GetGameObject())) {
        m_parentScrollRect = view;
        m_parentCanvas = canvas;
        view->AddStickyElement(this);  // a refusal keeps the references
        return;
    }
    m_parentScrollRect.Reset();
    m_parentCanvas.Reset();
}

bool ScrollStickyElement::AnchoredUnitScale(Vec2& scale) const {
    const RectTransform* content = m_parentScrollRect->content.Get();
    const Engine::GameObject* parent = content->GetGameObject().Parent();
    // The parent's world scale, read directly: dividing the content's world
    // scale by its own local scale fails when that is zero [dc:sticky-point-parent-scale].
    scale = parent ? parent->GetTransform().LossyScale() : Vec2::One();
    if (scale == Vec2::One()) scale = m_parentCanvas->GetGameObject().GetTransform().LossyScale();
    return !Degenerate(scale);
}

Vec2 ScrollStickyElement::StickyPoint() const {
    StickyScrollRect* view = m_parentScrollRect.Get();
    if (view == nullptr || !m_parentCanvas || !view->content) return {};
    RectTransform* sticky = view->stickyObject();
    if (sticky == nullptr) return {};
    Vec2 scale;
    if (!AnchoredUnitScale(scale)) return {};
    const Vec2 d = GetTransform().Position() - sticky->GetGameObject().GetTransform().Position();
    // An element 150 world units right of the sticky object, under a parent scaled by 0.5, gives
    // 300: the content must move 300 anchored units to the left.
    return Divide(d, scale);
}

bool ScrollStickyElement::Reachable() const {
    StickyScrollRect* view = m_parentScrollRect.Get();
    Engine::UI::Canvas* canvas = m_parentCanvas.Get();
    if (view == nullptr || canvas == nullptr || !view->content) return false;
    RectTransform* viewport = view->viewport();
    if (viewport == nullptr) return false;
    Vec2 unit;
    if (!AnchoredUnitScale(unit)) return false;  // no usable sticky point
    if (view->m_MovementType == Engine::UI::MovementType::Unrestricted) return true;
    const Vec2 canvasScale = canvas->GetGameObject().GetTransform().LossyScale();
    if (Degenerate(canvasScale)) return false;
    const RectTransform& content = *view->content.Get();
    const Engine::Transform& vt = viewport->GetGameObject().GetTransform();
    const Engine::Transform& ct = content.GetGameObject().GetTransform();
    const Engine::Rect v = Scaled(viewport->GetRect(), Divide(vt.LossyScale(), canvasScale));
    const Engine::Rect c = Scaled(content.GetRect(), Divide(ct.LossyScale(), canvasScale));
    RectTransform* stickyObject = view->stickyObject();
    const Vec2 stickyAt = stickyObject ? stickyObject->GetGameObject().GetTransform().Position() : vt.Position();
    const Vec2 s = Divide(stickyAt - vt.Position(), canvasScale);
    // s is the sticky object's place seen from the viewport's origin, e this element's place seen
    // from the content's origin. With a viewport from -50 to 50 and s = 0, 50 units are needed on
    // either side; a content from 0 to 300 offers only 30 on the left for e = 30, but enough for e
    // = 60.
    const Vec2 e = Divide(GetTransform().Position() - ct.Position(), canvasScale);
    // With this element under the sticky object, the content must still
    // cover the viewport on every side.
    return AsymmetricRect(s - v.Min(), v.width, v.height) <= AsymmetricRect(e - c.Min(), c.width, c.height);
}

int ScrollStickyElementSiblingIndexComparer::Compare(const ScrollStickyElement* x, const ScrollStickyElement* y) const {
    if (x == nullptr || y == nullptr) return 0;
    // Only the sibling index counts, so elements under different parents can compare equal;
    // AddStickyElement refuses an element whose index is already taken.
    return static_cast<int>(x->GetGameObject().SiblingIndex()) - static_cast<int>(y->GetGameObject().SiblingIndex());
}

void StickyElementSwapper::OnFirstFrame() {
    Component::OnFirstFrame();
    // The subscription lasts from the first frame to teardown and does not follow activation.
    _onSwap = Duvevoze::Client::Services::DomainEvents::Subscribe<SwapStickyElementEvent>(
        [this](const SwapStickyElementEvent& e) { Handle(e); });
}

// A swapper that goes stops listening: a later event would copy into a freed
// object [dc:sticky-swapper-template-by-name].
void StickyElementSwapper::OnTeardown() {
    _onSwap.Cancel();
    Component::OnTeardown();
}

void StickyElementSwapper::Handle(const SwapStickyElementEvent& e) {
    Engine::GameObject* copy = GetWorld().Instantiate(e.ObjectToMakeSticky, &GetGameObject());
    // The newest copy goes in front of the earlier ones, which stay.
    if (copy) copy->SetAsFirstSibling();
}

}  // namespace Zidavo::Client
