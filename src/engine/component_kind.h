// Which of the run time's own component classes a component is, as bits set by their
// constructors: the lookups that run for every node and every frame (layout, drawing, hit tests,
// activation) test a bit instead of a dynamic_cast. kKindOf<T> is the bit of a class that has one
// (each derived class sets its bases' bits too), 0 for every other class.
#pragma once

#include <cstdint>

namespace engine {

enum ComponentKind : std::uint32_t {
  kBehaviourKind = 1U << 0U,
  kCanvasKind = 1U << 1U,
  kCanvasGroupKind = 1U << 2U,
  kGraphicKind = 1U << 3U,
  kImageKind = 1U << 4U,
  kTextKind = 1U << 5U,
  kButtonKind = 1U << 6U,
  kRectMaskKind = 1U << 7U,
  kDragHandlerKind = 1U << 8U,
  kLayoutGroupKind = 1U << 9U,
  kLayoutElementKind = 1U << 10U,
  kContentSizeFitterKind = 1U << 11U,
  kAccessibleKind = 1U << 12U,
};

template <class T>
inline constexpr std::uint32_t kKindOf = 0;

}  // namespace engine
