/*
 * Moves a row's height, and its arrow if it has one, towards the target that isShrink selects. The
 * flag flips when an animation starts, not when it ends. StartStep sets the direction and
 * schedules the finishing call, Update closes part of the gap on each frame, and Finish puts the
 * exact target in place and stops Update.
 */
#include "screens/place_lists/prefab_animation.h"

#include <algorithm>

namespace screens {
namespace {

constexpr const char* kFinishExpand = "FinishExpandAnimation";
constexpr const char* kFinishShrink = "FinishShrinkAnimation";

}  // namespace

void PrefabAnimation::StartAnimation() {
  if (isShrink) {
    StartExpandAnimation();
  } else {
    StartShrinkAnimation();
  }
}

void PrefabAnimation::RequireLinks(engine::LinkCheck& check) const {
  check.Require("parentPrefabRectTransform", parentPrefabRectTransform);
}

void PrefabAnimation::StartExpandAnimation() { StartStep(false); }

void PrefabAnimation::StartShrinkAnimation() { StartStep(true); }

void PrefabAnimation::StartStep(bool shrink) {
  isShrink = shrink;
  animating_ = true;
  // A new animation retargets the one under way.
  CancelInvoke(kFinishExpand);
  // Either call may be pending. One left over would end the new animation too early, and possibly
  // at the other height.
  CancelInvoke(kFinishShrink);
  if (shrink) {
    Invoke(kFinishShrink, TIME_TO_FINISH_EXPAND_PREFAB_ANIMATION, [this] { FinishShrinkAnimation(); });
  } else {
    Invoke(kFinishExpand, TIME_TO_FINISH_EXPAND_PREFAB_ANIMATION, [this] { FinishExpandAnimation(); });
  }
}

void PrefabAnimation::Update() {
  if (!animating_) return;
  // With 0.5, half of the remaining distance goes on each frame: shrinking from 594 to 240 passes
  // 417, then 328.5. The clamp keeps a duration above 1 from overshooting the target.
  const float t = std::clamp(TIME_TO_FINISH_EXPAND_PREFAB_ANIMATION, 0.0F, 1.0F);
  // Read anew on each frame, so a change that FitDetails makes to expandPrefabSize steers an
  // expansion already under way.
  const float target = isShrink ? shrinkPrefabSize : expandPrefabSize;
  const float height = parentPrefabRectTransform->Height();
  SetHeight(height + (target - height) * t);
  if (arrowScale != nullptr) {
    const float arrowTarget = isShrink ? 1.0F : -1.0F;
    const float arrow = arrowScale->LocalScale().y;
    SetArrow(arrow + (arrowTarget - arrow) * t);
  }
}

// Also called directly by PlacePrefab::FitDetails, to give an expanded row at rest its new height
// without an animation.
void PrefabAnimation::FinishExpandAnimation() { Finish(expandPrefabSize, -1.0F); }

void PrefabAnimation::FinishShrinkAnimation() { Finish(shrinkPrefabSize, 1.0F); }

void PrefabAnimation::Finish(float height, float arrow) {
  SetHeight(height);
  if (arrowScale != nullptr) SetArrow(arrow);
  animating_ = false;
}

void PrefabAnimation::SetHeight(float height) {
  parentPrefabRectTransform->SetSizeDelta({parentPrefabRectTransform->SizeDelta().x, height});
  if (auto* element = parentPrefabRectTransform->GetComponent<engine::LayoutElement>())
    element->preferredHeight = height;
}

void PrefabAnimation::SetArrow(float vertical) { arrowScale->SetLocalScale({arrowScale->LocalScale().x, vertical}); }

// Absent parts add nothing. Heights are measured from the nodes, so these must have their sizes
// first. With paddings of 20 and 20, spacing 24, numSpace 1, a child of 330, static content of 200
// and no arrow, the results are 240 and 594.
void PrefabAnimation::SetAnimationValues(int numSpace) {
  shrinkPrefabSize = 0.0F;
  expandPrefabSize = 0.0F;
  if (parentPrefabVerticalLayoutGroup != nullptr) {
    const float padding =
        parentPrefabVerticalLayoutGroup->padding.top + parentPrefabVerticalLayoutGroup->padding.bottom;
    shrinkPrefabSize = padding;
    expandPrefabSize = padding + parentPrefabVerticalLayoutGroup->spacing * static_cast<float>(numSpace);
  }
  if (childLayoutGroupRectTransform != nullptr) expandPrefabSize += childLayoutGroupRectTransform->Height();
  if (endArrowRectTransform != nullptr) {
    shrinkPrefabSize += 2.0F * endArrowRectTransform->Height();
    expandPrefabSize += endArrowRectTransform->Height();
  }
  if (staticInfo != nullptr) {
    shrinkPrefabSize += staticInfo->Height();
    expandPrefabSize += staticInfo->Height();
  }
}

}  // namespace screens
