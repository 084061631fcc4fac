// Clips by name: the first frame applies at once, properties follow the keys, events call back.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

TEST(Animation, ShowCoversAndCallsBackOnlyAtItsEnd) {
  Runtime runtime;
  Node& overlay = runtime.Root().CreateChild("overlay");
  auto& group = overlay.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  auto& animation = overlay.AddComponent<Animation>();
  animation.AddClip(AnimationClip{"Show", 0.3F, {}, {}}
                        .Track(ClipProperty::GroupAlpha, {{0, 0}, {0.3F, 1}})
                        .Track(ClipProperty::GroupBlocksRaycasts, {{0, 1}})
                        .Call(0.3F, "End_Animation"));
  int ended = 0;
  animation.SetFunction("End_Animation", [&] { ++ended; });
  runtime.Step(0.016);

  ASSERT_TRUE(animation.Play("Show"));
  EXPECT_TRUE(group.blocksRaycasts) << "the first frame applies at once";
  EXPECT_EQ(group.alpha, 0.0F);
  runtime.Step(0.15);
  EXPECT_NEAR(group.alpha, 0.5F, 1e-4);
  EXPECT_EQ(ended, 0);
  runtime.Step(0.2);
  EXPECT_EQ(group.alpha, 1.0F);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(animation.IsPlaying());
  runtime.Step(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(animation.Play("Missing"));
}

TEST(Animation, ScaleAndPositionOfAChildByPath) {
  Runtime runtime;
  Node& root = runtime.Root().CreateChild("root");
  Node& chip = root.CreateChild("chip");
  auto& animation = root.AddComponent<Animation>();
  animation.AddClip(AnimationClip{"ActiveFilter", 0.2F, {}, {}}
                        .Track(ClipProperty::ScaleX, {{0, 1}, {0.2F, 1.2F}}, "chip")
                        .Track(ClipProperty::PositionY, {{0, 0}, {0.2F, -10}}, "chip"));
  runtime.Step(0.016);
  animation.Play("ActiveFilter");
  runtime.RunFor(0.5);
  EXPECT_FLOAT_EQ(chip.LocalScale().x, 1.2F);
  EXPECT_FLOAT_EQ(chip.AnchoredPosition().y, -10.0F);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Animation, ALoopingClipStartsOverUntilStopped) {
  Runtime runtime;
  Node& dots = runtime.Root().CreateChild("dots");
  auto& animation = dots.AddComponent<Animation>();
  animation.AddClip(AnimationClip{"Spin", 1.0F, {}, {}}.Track(ClipProperty::ScaleX, {{0, 0}, {1, 1}}).Call(0.5F, "Half").Looping());
  int halves = 0;
  animation.SetFunction("Half", [&] { ++halves; });
  runtime.Step(0.016);
  animation.Play("Spin");
  animation.Advance(2.25F);
  EXPECT_TRUE(animation.IsPlaying("Spin"));
  EXPECT_NEAR(dots.LocalScale().x, 0.25F, 1e-5);
  EXPECT_EQ(halves, 2);
  animation.Stop();
  animation.Advance(1.0F);
  EXPECT_EQ(halves, 2);
}

}  // namespace
}  // namespace engine
