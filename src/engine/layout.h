// Automatic layout: vertical, horizontal and grid groups place and size their children; a layout
// element overrides a node's sizes (and caps its width); a size fitter sizes a node around its
// content. Sizes are computed in the layout pass at the end of each frame in which anything
// changed, or at once by Runtime::ForceRebuildLayout. A node sized by layout has size 0 until then.
#pragma once

#include "engine/component.h"
#include "engine/widgets.h"

namespace engine {

struct Padding {
  float left = 0.0F;
  float right = 0.0F;
  float top = 0.0F;
  float bottom = 0.0F;
};

// The sizes a node asks for along one axis.
struct LayoutSizes {
  float min = 0.0F;
  float preferred = 0.0F;
  float flexible = 0.0F;
};

class LayoutGroup : public Behaviour {
 public:
  LayoutGroup() { AddKind(kLayoutGroupKind); }
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // axis 0: horizontal, 1: vertical.
  [[nodiscard]] virtual LayoutSizes Calculate(int axis) const = 0;
  virtual void Arrange(int axis) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Children side by side (horizontal) or stacked (vertical), with spacing between them.
class BoxLayoutGroup : public LayoutGroup {
 public:
  explicit BoxLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
  float spacing = 0.0F;
  [[nodiscard]] LayoutSizes Calculate(int axis) const override;
  void Arrange(int axis) override;

 private:
  int mainAxis_;
};

class HorizontalLayoutGroup : public BoxLayoutGroup {
 public:
  HorizontalLayoutGroup() : BoxLayoutGroup(0) {}
};

class VerticalLayoutGroup : public BoxLayoutGroup {
 public:
  VerticalLayoutGroup() : BoxLayoutGroup(1) {}
};

// Children in cells of one size, row by row.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100.0F, 100.0F};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  [[nodiscard]] LayoutSizes Calculate(int axis) const override;
  void Arrange(int axis) override;

 private:
  [[nodiscard]] int Columns(int childCount) const;
};

// Overrides the sizes layout would compute for its node. A negative value leaves that size alone.
class LayoutElement : public Behaviour {
 public:
  LayoutElement() { AddKind(kLayoutElementKind); }
  bool ignoreLayout = false;
  float minWidth = -1.0F;
  float minHeight = -1.0F;
  float preferredWidth = -1.0F;
  float preferredHeight = -1.0F;
  float flexibleWidth = -1.0F;
  float flexibleHeight = -1.0F;
  // Caps the preferred width, so that a long label wraps onto more lines.
  float maxWidth = -1.0F;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Sizes its node to the preferred (or minimum) size of its content along each axis.
class ContentSizeFitter : public Behaviour {
 public:
  ContentSizeFitter() { AddKind(kContentSizeFitterKind); }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 protected:
  void OnEnable() override;
};

template <>
inline constexpr std::uint32_t kKindOf<LayoutGroup> = kLayoutGroupKind;
template <>
inline constexpr std::uint32_t kKindOf<LayoutElement> = kLayoutElementKind;
template <>
inline constexpr std::uint32_t kKindOf<ContentSizeFitter> = kContentSizeFitterKind;

// The sizes of a node along an axis as layout sees them (its group, label, image and element).
LayoutSizes GetLayoutSizes(const Node& node, int axis);
// Runs both layout passes over a subtree at once.
void RebuildLayout(Node& root);

}  // namespace engine
