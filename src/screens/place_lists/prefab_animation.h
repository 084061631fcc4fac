// PrefabAnimation: grows and shrinks a list row between two heights, flipping the arrow at its
// bottom. Each frame of an animation covers a fixed share (TIME_TO_FINISH_EXPAND_PREFAB_ANIMATION,
// at most 1) of the distance left, whatever the frame time; the animation ends exactly on the
// target TIME_TO_FINISH_EXPAND_PREFAB_ANIMATION seconds after it started. A row laid out by a list
// keeps its height in its LayoutElement, which is set along with the rectangle.
#pragma once

#include "engine/component.h"
#include "engine/layout.h"
#include "engine/links.h"
#include "engine/node.h"

namespace screens {

class PrefabAnimation : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // The row's own layout: its paddings and spacing enter SetAnimationValues.
  engine::VerticalLayoutGroup* parentPrefabVerticalLayoutGroup = nullptr;
  // The row whose height is animated.
  engine::Node* parentPrefabRectTransform = nullptr;
  // What only the expanded row shows, and what both states show.
  engine::Node* childLayoutGroupRectTransform = nullptr;
  engine::Node* staticInfo = nullptr;
  // The arrow at the bottom of the row, and the one flipped vertically (may be the same).
  engine::Node* endArrowRectTransform = nullptr;
  engine::Node* arrowScale = nullptr;
  // The row, checked when the fold is built; the rest may be absent.
  void RequireLinks(engine::LinkCheck& check) const;
  float shrinkPrefabSize = 0.0F;
  float expandPrefabSize = 0.0F;
  float TIME_TO_FINISH_EXPAND_PREFAB_ANIMATION = 0.5F;

  // --- State ----------------------------------------------------------------------------------------
  // Shrunk (collapsed).
  bool isShrink = true;

  // Expands a shrunk row and shrinks an expanded one.
  void StartAnimation();
  void StartExpandAnimation();
  void StartShrinkAnimation();
  void FinishExpandAnimation();
  void FinishShrinkAnimation();
  // Both heights from the row's layout; numSpace is the number of gaps the expanded row adds.
  void SetAnimationValues(int numSpace);

  [[nodiscard]] bool IsAnimating() const { return animating_; }

 protected:
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override { return animating_ ? 0.0 : engine::kNever; }

 private:
  void StartStep(bool shrink);
  void Finish(float height, float arrow);
  void SetHeight(float height);
  void SetArrow(float vertical);
  bool animating_ = false;
};

}  // namespace screens
