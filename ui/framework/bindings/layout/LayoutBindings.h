#pragma once
// Bindings that size and place parts of a view from view-model numbers
// (general conversion to float; null gives 0 unless stated):
//   HeightBinding                 height = value x scaleFactor + fixedPadding
//   RectWidthBinding              width = value
//   RectSizePercentageBinding     size along axis = minSize + value x (maxSize - minSize)
//   RectAnchoredPositionBinding   a Vec2 (null: zero) is the anchored position
//   HorizontalPositionBinding     local x = value
//   HorizontalTransformFillBinding one horizontal anchor = value (at least minValue)
//   TransformPositionBinding      a Vec3 (null: zero) is the world position
//   TransformOffsetBinding        moves the object by the value, again on every value
//   ScaleBinding                  a Vec2 or a number is the scale of the chosen axes
//   LayoutElementBinding          a LayoutElementModel sets the six layout sizes
//   HorizontalOrVerticalLayoutGroupSpacingBinding  a float is the group's spacing
//   LerpRectHeightExpansionBinding animates the height between two ends on a bool
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class HeightBinding : public PropertyBinding {
    ENGINE_CLASS(HeightBinding, PropertyBinding)
public:
    float fixedPadding = 0.0f;
    float scaleFactor = 1.0f;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::RectTransform> xform;
};

class RectWidthBinding : public PropertyBinding {
    ENGINE_CLASS(RectWidthBinding, PropertyBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;
};

class RectSizePercentageBinding : public PropertyBinding {
    ENGINE_CLASS(RectSizePercentageBinding, PropertyBinding)
public:
    float minSize = 0.0f;
    float maxSize = 0.0f;
    Engine::UI::Axis axis = Engine::UI::Axis::Horizontal;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::RectTransform> rect;
};

class RectAnchoredPositionBinding : public PropertyBinding {
    ENGINE_CLASS(RectAnchoredPositionBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::RectTransform> _rect;
};

class HorizontalPositionBinding : public PropertyBinding {
    ENGINE_CLASS(HorizontalPositionBinding, PropertyBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;
};

class HorizontalTransformFillBinding : public PropertyBinding {
    ENGINE_CLASS(HorizontalTransformFillBinding, PropertyBinding)
public:
    bool fillLeftToRight = true;
    float minValue = 0.0f;

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::RectTransform> rect;
};

// The tree is 2D: a Vec3's z is ignored.
class TransformPositionBinding : public PropertyBinding {
    ENGINE_CLASS(TransformPositionBinding, PropertyBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;
};

// Both: a Vec2; Vertical: a float along y; Horizontal: a float along x.
class TransformOffsetBinding : public PropertyBinding {
    ENGINE_CLASS(TransformOffsetBinding, PropertyBinding)
public:
    enum class OffsetDirection { Horizontal = 0, Vertical = 1, Both = 2 };
    OffsetDirection _direction = OffsetDirection::Vertical;

protected:
    void ReceiveValue(const Engine::Value& val) override;
};

class ScaleBinding : public PropertyBinding {
    ENGINE_CLASS(ScaleBinding, PropertyBinding)
public:
    bool scaleHorizontal = true;
    bool scaleVertical = true;

protected:
    void ReceiveValue(const Engine::Value& val) override;
};

struct LayoutElementModel {
    LayoutElementModel() = default;
    LayoutElementModel(float minWidth, float minHeight, float preferredWidth, float preferredHeight, float flexibleWidth,
                       float flexibleHeight)
        : MinWidth(minWidth), MinHeight(minHeight), PreferredWidth(preferredWidth), PreferredHeight(preferredHeight),
          FlexibleWidth(flexibleWidth), FlexibleHeight(flexibleHeight) {}
    float MinWidth = 0, MinHeight = 0, PreferredWidth = 0, PreferredHeight = 0, FlexibleWidth = 0, FlexibleHeight = 0;
};

class LayoutElementBinding : public PropertyBinding {
    ENGINE_CLASS(LayoutElementBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
};

class HorizontalOrVerticalLayoutGroupSpacingBinding : public PropertyBinding {
    ENGINE_CLASS(HorizontalOrVerticalLayoutGroupSpacingBinding, PropertyBinding)
protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;
    Engine::Ref<Engine::UI::HorizontalOrVerticalLayoutGroup> _group;
};

class LerpRectHeightExpansionBinding : public PropertyBinding {
    ENGINE_CLASS(LerpRectHeightExpansionBinding, PropertyBinding)
public:
    float contractedHeight = 0.0f;
    float expandedHeight = 0.0f;
    float sequeTime = 0.3f;
    bool IsExpanded() const { return _isExpanded; }
    bool IsTransitioning() const { return _isTransitioning; }

protected:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Routine Animate();
    void SetHeight(float h);
    Engine::Ref<Engine::UI::RectTransform> _rect;
    bool _isExpanded = false;
    bool _isTransitioning = false;
};

}  // namespace KivoGUI
