// Frame order, behaviour hooks, destruction and scheduled calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

// Writes every hook it sees into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is held by reference, so several recorders can write into one vector and their
  // entries interleave in the order the hooks really ran. The tag tells them apart.
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  // Builds entries such as "a:awake" from the tag "a". The tests compare these strings exactly,
  // and one filters them by their endings, so a change of format or hook name must be carried into
  // the expected lists.
  void Note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }

 protected:
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Update() override { Note("update"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Awake and enable run inside AddChild, at the moment the node joins the active scene, while start
// waits for the next Step.
TEST(Lifecycle, HooksRunInOrderAndStartWaitsForTheFirstFrame) {
  Runtime runtime;
  std::vector<std::string> journal;
  auto node = Node::Create(runtime, "a");
  // The reference is taken before the node is moved into the tree, because `node` is empty after
  // the move. The component stays where it is when its node changes hands.
  auto& recorder = node->AddComponent<Recorder>(journal, "a");
  EXPECT_TRUE(journal.empty()) << "a detached node is not in the scene yet";

  runtime.Root().AddChild(std::move(node));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));

  runtime.Step(0.016);
  runtime.Step(0.016);
  // Two steps give one start and two updates: start shares the first frame with the first update
  // and comes before it.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));

  // From here the list shows only what hiding and showing cause. The step between them adds
  // nothing, since a hidden behaviour gets no update, and showing the node again enables it
  // without a second awake.
  journal.clear();
  recorder.GetNode().SetActive(false);
  runtime.Step(0.016);
  recorder.GetNode().SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:disable", "a:enable"}));
}

// The parent's flag reaches the child's behaviour through the hierarchy, and both hooks run inside
// SetActive, so the test needs no Step at all.
TEST(Lifecycle, HidingAParentDisablesChildrenAndShowingItBringsThemBack) {
  Runtime runtime;
  std::vector<std::string> journal;
  Node& parent = runtime.Root().CreateChild("parent");
  Node& child = parent.CreateChild("child");
  // This node already hangs in the active scene, so awake and enable run inside AddComponent. That
  // is why they head the list below.
  auto& recorder = child.AddComponent<Recorder>(journal, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag is left alone when an ancestor is hidden. Showing the parent can
  // therefore restore each child to its own setting instead of turning everything on.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(recorder.IsActiveAndEnabled());
  parent.SetActive(true);
  EXPECT_TRUE(recorder.IsActiveAndEnabled());
  EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable"}));
}

TEST(Lifecycle, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
  Runtime runtime;
  std::vector<std::string> journal;
  Node& node = runtime.Root().CreateChild("doomed");
  auto& recorder = node.AddComponent<Recorder>(journal, "d");
  const WeakRef<Node> ref = node.Ref();
  // One frame passes first so that start and the first update are already in the journal when it
  // is cleared. What follows is then due to the destruction alone.
  runtime.Step(0.016);
  journal.clear();

  // Destroy disables the behaviour and empties the references immediately, but the objects stay in
  // memory until the frame ends. The checks below may therefore still use `node` and `recorder`;
  // after the next Step neither may be touched.
  node.Destroy();
  EXPECT_FALSE(ref) << "a destroyed node stops counting at once";
  EXPECT_FALSE(node.Ref()) << "and a reference made after that is empty too";
  EXPECT_FALSE(recorder.BehaviourRef());
  EXPECT_EQ(runtime.Root().ChildCount(), 1) << "but it is freed only at the end of the frame";
  EXPECT_EQ(journal, (std::vector<std::string>{"d:disable"}));
  (void)recorder;

  // The node is still in the tree when this frame begins, yet its update is skipped. The destroy
  // hook runs when the node is freed.
  runtime.Step(0.016);
  EXPECT_EQ(runtime.Root().ChildCount(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"d:disable", "d:destroy"})) << "no update after destroy";
}

// Schedules and records scheduled calls and its own updates, to show the frame order.
class Scheduler : public Behaviour {
 public:
  explicit Scheduler(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void Update() override { journal_.push_back("update"); }

 private:
  std::vector<std::string>& journal_;
};

// The call is due 0.25 s after it is made. The three steps that follow bring the elapsed time to
// 0.1, 0.2 and 0.3, so the third is the first to reach it, and "late" lands behind that frame's
// "update".
TEST(ScheduledCalls, RunAtTheFirstFrameAfterTheDelayAfterUpdatesAndCanBeCancelled) {
  Runtime runtime;
  std::vector<std::string> journal;
  auto& owner = runtime.Root().CreateChild("owner").AddComponent<Scheduler>(journal);
  runtime.Step(0.1);
  journal.clear();

  owner.Invoke("Late", 0.25, [&] { journal.push_back("late"); });
  // With a delay of 0.1 this call would be due within the steps below, so its absence from the
  // journal shows that cancelling worked and that the call was not merely late.
  owner.Invoke("Cancelled", 0.1, [&] { journal.push_back("cancelled"); });
  EXPECT_TRUE(owner.IsInvoking("Cancelled"));
  owner.CancelInvoke("Cancelled");
  EXPECT_FALSE(owner.IsInvoking("Cancelled"));

  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "update"}));
  runtime.Step(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "update", "update", "late"}));
  // A call that has run is no longer pending, so its name is free again.
  EXPECT_FALSE(owner.IsInvoking("Late"));
}

// Both calls bear the same name but belong to different owners, so dropping the one does not touch
// the other. Hiding stops an owner's updates but not its scheduled calls.
TEST(ScheduledCalls, AreDroppedWhenTheirOwnerIsDestroyedButRunWhileItIsHidden) {
  Runtime runtime;
  std::vector<std::string> journal;
  auto& hidden = runtime.Root().CreateChild("hidden").AddComponent<Scheduler>(journal);
  auto& doomed = runtime.Root().CreateChild("doomed").AddComponent<Scheduler>(journal);
  hidden.Invoke("Call", 0.1, [&] { journal.push_back("hidden ran"); });
  doomed.Invoke("Call", 0.1, [&] { journal.push_back("doomed ran"); });
  hidden.GetNode().SetActive(false);
  doomed.GetNode().Destroy();
  // Half a second goes well past the delay of 0.1, so a call that wrongly repeated would be
  // counted more than once.
  runtime.RunFor(0.5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hidden ran"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "doomed ran"), 0);
}

// Both calls have no delay and come due in the same Step. The second is scheduled after the one
// that throws, so its entry shows that the exception ended only the call that raised it.
TEST(Errors, AnErrorInAStepIsLoggedAndTheFrameGoesOn) {
  Runtime runtime;
  LogCapture log;
  std::vector<std::string> journal;
  auto& owner = runtime.Root().CreateChild("owner").AddComponent<Scheduler>(journal);
  owner.Invoke("Fails", 0.0, [] { throw std::runtime_error("Menu Stack is empty"); });
  owner.Invoke("After", 0.0, [&] { journal.push_back("after"); });
  runtime.Step(0.016);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Menu Stack is empty"));
  // The journal also holds the owner's own "update", so the entry is searched for instead of
  // comparing the whole list.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "after"), journal.end());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FrameCallbacks, RunAfterInputAndOneRemovedByAnotherInTheSameFrameDoesNotRun) {
  Runtime runtime;
  std::vector<std::string> journal;
  // The first callback is written before the second one's id exists, so it captures this variable
  // by reference and reads the id only when a frame runs.
  int second = 0;
  runtime.AddFrameCallback([&] {
    journal.push_back("first");
    runtime.RemoveFrameCallback(second);
  });
  second = runtime.AddFrameCallback([&] { journal.push_back("second"); });
  // The second callback is still registered when this frame begins and is removed while the
  // frame's callbacks are being run, so the removal has to count at once. In the next frame the
  // first callback removes the same id again, which must do no harm.
  runtime.Step(0.016);
  runtime.Step(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Notes whether its first child is active when it is enabled.
class ParentProbe : public Behaviour {
 public:
  bool childWasActive = false;

 protected:
  // Reads child 0 without a check, so the node must have a child before it is first enabled.
  void OnEnable() override { childWasActive = GetNode().Child(0).ActiveInHierarchy(); }
};

// The tree is built while detached, so AddChild activates parent and child in one go. When the
// parent's OnEnable runs, the child must already report itself active, although its parent is
// still in the middle of being enabled.
TEST(Lifecycle, AParentIsEnabledWhenItsWholeSubtreeIsAlreadyActive) {
  Runtime runtime;
  auto screen = Node::Create(runtime, "screen");
  auto& probe = screen->AddComponent<ParentProbe>();
  screen->CreateChild("content");
  runtime.Root().AddChild(std::move(screen));
  EXPECT_TRUE(probe.childWasActive);
  probe.GetNode().SetActive(false);
  // The first pass left this true, so without the reset the last check would pass even if OnEnable
  // never ran again.
  probe.childWasActive = false;
  probe.GetNode().SetActive(true);
  EXPECT_TRUE(probe.childWasActive);
}

// Starts like a Recorder but has no per-frame work of its own.
class Starter : public Behaviour {
 public:
  // Update is deliberately left alone here: a behaviour without one needs the frame loop only
  // until it has started, which the tests below rely on.
  Starter(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void Start() override { journal_.push_back(tag_ + ":start"); }
  void OnDestroy() override { journal_.push_back(tag_ + ":destroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Mixes behaviours with and without an update, visible and hidden, to show that dropping some from
// the per-frame work neither repeats a start nor disturbs the order of the rest.
TEST(Lifecycle, BehavioursWithoutAnUpdateStartOnceAndTheOthersKeepUpdatingInOrder) {
  Runtime runtime;
  std::vector<std::string> journal;
  runtime.Root().CreateChild("a").AddComponent<Recorder>(journal, "a");
  Node& quiet = runtime.Root().CreateChild("quiet");
  quiet.AddComponent<Starter>(journal, "q");
  Node& later = runtime.Root().CreateChild("later");
  // Hidden before its component is added, so no start can run until the node is shown, three
  // frames later.
  later.SetActive(false);
  later.AddComponent<Starter>(journal, "l");
  auto& b = runtime.Root().CreateChild("b").AddComponent<Recorder>(journal, "b");
  Node& hiddenWorker = runtime.Root().CreateChild("hidden worker");
  hiddenWorker.SetActive(false);
  hiddenWorker.AddComponent<Recorder>(journal, "h");
  runtime.Step(0.016);
  runtime.Step(0.016);
  quiet.SetActive(false);
  runtime.Step(0.016);
  // This one started in frame 1, so showing it again must not bring a second "q:start".
  quiet.SetActive(true);
  later.SetActive(true);
  hiddenWorker.SetActive(true);
  // Off for exactly one frame: frame 4 has no "b:update", and frame 5 has it again in its old
  // place between a and h.
  b.SetEnabled(false);
  runtime.Step(0.016);
  b.SetEnabled(true);
  runtime.Step(0.016);
  // Only starts and updates matter here. The ending "able" catches both "enable" and "disable".
  std::erase_if(journal, [](const std::string& e) { return e.ends_with("awake") || e.ends_with("able"); });
  // Within a frame all the starts come before the first update, and both follow the order in which
  // the nodes were created.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "q:start", "b:start", "a:update", "b:update",  // frame 1
                                               "a:update", "b:update",                                   // frame 2
                                               "a:update", "b:update",                                   // frame 3
                                               // shown at last, the hidden ones start (and update)
                                               "l:start", "h:start", "a:update", "h:update",  //
                                               "a:update", "b:update", "h:update"}))
      << "an updating behaviour disabled for a frame updates again once enabled";
}

// Widgets made into behaviours of a screen's own, each overriding one frame hook its own way.
class TickingImage : public Image {
 public:
  explicit TickingImage(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void Update() override { journal_.push_back("image:update"); }

 private:
  std::vector<std::string>& journal_;
};
class StartingLabel : public Text {
 public:
  explicit StartingLabel(std::vector<std::string>& journal) : journal_(journal) {}

 private:
  // Being private does not stop the override from being called, since the call goes through the
  // virtual function of the base. A check for overrides must therefore see it although it cannot
  // name it.
  void Start() override { journal_.push_back("label:start"); }
  std::vector<std::string>& journal_;
};
class PublicTicker : public Behaviour {
 public:
  // The body is empty, yet this counts as an override: the check asks whether the hook was
  // replaced, not whether it does anything.
  void Update() override {}
};
// Declares no hook itself and inherits the one of TickingImage, so looking only at the class's own
// members would miss it.
class TickingImageKind : public TickingImage {
  using TickingImage::TickingImage;
};

// The first half is settled at compile time. The second runs the same kinds of behaviour in a
// scene, because a wrong answer there would silently cost a widget its start or its updates.
TEST(Lifecycle, OnlyBehavioursThatKeepTheEmptyStartAndUpdateSkipTheFrameList) {
  static_assert(Node::KeepsDefaultFrameHooks<Image>());
  static_assert(Node::KeepsDefaultFrameHooks<Text>());
  static_assert(Node::KeepsDefaultFrameHooks<Behaviour>());
  static_assert(!Node::KeepsDefaultFrameHooks<TickingImage>(), "a protected override");
  static_assert(!Node::KeepsDefaultFrameHooks<StartingLabel>(), "a private override");
  static_assert(!Node::KeepsDefaultFrameHooks<PublicTicker>(), "a public override");
  static_assert(!Node::KeepsDefaultFrameHooks<TickingImageKind>(), "an override in a base between");
  static_assert(!Node::KeepsDefaultFrameHooks<Recorder>());

  Runtime runtime;
  std::vector<std::string> journal;
  Node& row = runtime.Root().CreateChild("row");
  // A plain image stands before the ticking one on the same node, so skipping the first must not
  // skip its neighbour.
  row.AddComponent<Image>();
  row.AddComponent<TickingImage>(journal);
  row.CreateChild("label").AddComponent<StartingLabel>(journal);
  Node& later = runtime.Root().CreateChild("later");
  later.SetActive(false);
  later.AddComponent<TickingImageKind>(journal);
  later.AddComponent<Text>();
  runtime.Step(0.016);
  runtime.Step(0.016);
  later.SetActive(true);
  runtime.Step(0.016);
  // Frames 1 and 2 give one image update each. Frame 3 gives two, one from the row and one from
  // the node just shown, which makes four in all.
  EXPECT_EQ(journal, (std::vector<std::string>{"label:start", "image:update", "image:update", "image:update",
                                               "image:update"}));
  // Left out of the per-frame work, the text still counts as active and enabled.
  EXPECT_TRUE(later.GetComponent<Text>()->IsActiveAndEnabled());
}

// Widgets with a destroy hook of their own, each declared its own way.
class FreedImage : public Image {
 public:
  explicit FreedImage(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void OnDestroy() override { journal_.push_back("image"); }

 private:
  std::vector<std::string>& journal_;
};
class FreedLabel : public Text {
 public:
  explicit FreedLabel(std::vector<std::string>& journal) : journal_(journal) {}

 private:
  void OnDestroy() override { journal_.push_back("label"); }
  std::vector<std::string>& journal_;
};
class PublicFreed : public Behaviour {
 public:
  explicit PublicFreed(std::vector<std::string>& journal) : journal_(journal) {}
  void OnDestroy() override { journal_.push_back("public"); }

 private:
  std::vector<std::string>& journal_;
};
class FreedImageKind : public FreedImage {
  using FreedImage::FreedImage;
};

TEST(Lifecycle, OnlyBehavioursThatKeepTheEmptyDestroyHookAreFreedWithoutACall) {
  static_assert(Node::KeepsDefaultDestroyHook<Image>());
  static_assert(Node::KeepsDefaultDestroyHook<Text>());
  static_assert(!Node::KeepsDefaultDestroyHook<Recorder>());

  Runtime runtime;
  std::vector<std::string> journal;
  Node& row = runtime.Root().CreateChild("row");
  row.AddComponent<Image>();
  row.AddComponent<FreedImage>(journal);
  row.CreateChild("label").AddComponent<FreedLabel>(journal);
  row.CreateChild("public").AddComponent<PublicFreed>(journal);
  row.CreateChild("kind").AddComponent<FreedImageKind>(journal);
  row.CreateChild("text").AddComponent<Text>();
  runtime.Step(0.016);
  row.Destroy();
  runtime.Step(0.016);
  // Children's hooks first, each once: a protected, a private, a public override and one in a base.
  EXPECT_EQ(journal, (std::vector<std::string>{"label", "public", "image", "image"}));
}

// Frees rows from the back, the middle and the front in a single frame, with some labels destroyed
// on their own, to show that closing the gaps keeps the survivors in order.
TEST(Lifecycle, FreeingManyNodesKeepsTheOthersInOrderAndRunsEachDestroyHookOnce) {
  Runtime runtime;
  std::vector<std::string> journal;
  Node& list = runtime.Root().CreateChild("list");
  std::vector<Node*> rows;
  for (int i = 0; i < 30; ++i) {
    Node& row = list.CreateChild("r" + std::to_string(i));
    row.AddComponent<Starter>(journal, "r" + std::to_string(i));
    row.CreateChild("label").AddComponent<Starter>(journal, "label" + std::to_string(i));
    // These pointers are used only before the Step that frees the nodes. Afterwards the test reads
    // the list itself, as some of them no longer point to a row.
    rows.push_back(&row);
  }
  runtime.Step(0.016);
  journal.clear();

  // Rows from the last to the first, one from the front, and a label before its own row.
  rows[4]->Child(0).Destroy();
  // Row 4 is destroyed after its own label was, so that label is reached twice, once by itself and
  // once through its row, and must still be freed once.
  for (int i : {29, 27, 9, 4, 0}) rows[static_cast<size_t>(i)]->Destroy();
  rows[12]->Child(0).Destroy();
  runtime.Step(0.016);

  std::vector<std::string> left;
  // Yields entries such as "r12/0", so one comparison covers the order of the rows and whether
  // each kept its label.
  for (const auto& child : list.Children()) left.push_back(child->Name() + "/" + std::to_string(child->ChildCount()));
  std::vector<std::string> expected;
  // The bounds leave out rows 0 and 29 and the `continue` the other three, so 25 of the 30 rows
  // remain.
  for (int i = 1; i < 29; ++i) {
    if (i == 27 || i == 9 || i == 4) continue;
    expected.push_back("r" + std::to_string(i) + "/" + (i == 12 ? "0" : "1"));
  }
  EXPECT_EQ(left, expected);
  // The order of the destroy hooks is not under test, so it is sorted away. Duplicates survive
  // sorting, so a hook that ran twice would still make the lists differ.
  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (std::vector<std::string>{"label0:destroy", "label12:destroy", "label27:destroy",
                                               "label29:destroy", "label4:destroy", "label9:destroy", "r0:destroy",
                                               "r27:destroy", "r29:destroy", "r4:destroy", "r9:destroy"}));
}

// Destroys another node when it is destroyed itself.
class Chain : public Behaviour {
 public:
  Chain(std::vector<std::string>& journal, Node& next) : journal_(journal), next_(next) {}

 protected:
  void OnDestroy() override {
    journal_.push_back("chain:destroy");
    next_.Destroy();
  }

 private:
  std::vector<std::string>& journal_;
  Node& next_;
};

TEST(Lifecycle, DestroyHooksRunChildrenFirstOncePerBehaviourAndFollowTheDestroysTheyMake) {
  Runtime runtime;
  std::vector<std::string> journal;
  Node& panel = runtime.Root().CreateChild("panel");
  panel.AddComponent<Starter>(journal, "panel");
  Node& row = panel.CreateChild("row");
  row.AddComponent<Starter>(journal, "row");
  row.CreateChild("label").AddComponent<Starter>(journal, "label");
  Node& other = runtime.Root().CreateChild("other");
  other.AddComponent<Starter>(journal, "other");
  Node& hidden = panel.CreateChild("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Starter>(journal, "never woke");
  panel.CreateChild("chain").AddComponent<Chain>(journal, other);
  runtime.Step(0.016);
  journal.clear();

  // The label first, then the panel around it: each hook runs once, children before parents, and
  // the node a hook destroys is freed in the same frame.
  row.Child(0).Destroy();
  panel.Destroy();
  runtime.Step(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"label:destroy", "row:destroy", "chain:destroy", "panel:destroy",
                                               "other:destroy"}));
  EXPECT_EQ(runtime.Root().ChildCount(), 0);
}

}  // namespace
}  // namespace engine
