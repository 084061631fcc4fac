// The links a template must set on a behaviour (the shared objects, nodes, widgets, linkers and row
// templates its code uses) are checked once, when the template builds an instance, so the code that
// uses them later needs no check of its own. A behaviour names them in
//
//   void RequireLinks(engine::LinkCheck& check) const {
//     check.Require("docks", docks).Require("header", header);
//   }
//
// and the template calls engine::VerifyLinks(behaviour, name): every link left empty is named in
// one MissingReferenceError. Links a behaviour can do without are simply not required.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.h"

namespace engine {

class LinkCheck {
 public:
  // Notes the link as missing when it is empty: a null pointer, an empty function, a template that
  // is not set (IsSet()).
  template <class Link>
  LinkCheck& Require(std::string_view name, const Link& link) {
    bool present = false;
    if constexpr (requires { link.IsSet(); }) {
      present = link.IsSet();
    } else {
      present = static_cast<bool>(link);
    }
    if (!present) missing_.push_back(name);
    return *this;
  }

  // Raises MissingReferenceError naming the owner and every missing link, in the order required.
  void Verify(std::string_view owner) const {
    if (missing_.empty()) return;
    std::string message = std::string(owner) + " is missing its link";
    message += missing_.size() == 1 ? " " : "s ";
    for (std::size_t i = 0; i < missing_.size(); ++i) {
      if (i > 0) message += ", ";
      message += missing_[i];
    }
    throw MissingReferenceError(message);
  }

 private:
  // The names are the behaviours' literals, so views do not dangle.
  std::vector<std::string_view> missing_;
};

template <class T>
concept HasRequiredLinks = requires(const T& behaviour, LinkCheck& check) {
  behaviour.RequireLinks(check);
};

// Checks the behaviour's required links, if it names any; owner names the instance in the error.
template <class T>
void VerifyLinks(const T& behaviour, std::string_view owner) {
  if constexpr (HasRequiredLinks<T>) {
    LinkCheck check;
    behaviour.RequireLinks(check);
    check.Verify(owner);
  }
}

}  // namespace engine
