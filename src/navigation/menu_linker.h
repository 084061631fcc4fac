// The shared handle that names one screen template. Screens open each other by linker, never by
// building screens themselves. Linkers are created by the scene and live for the whole run; screens
// and templates keep pointers to them, so a linker is neither copied nor moved.
#pragma once

#include <optional>
#include <string>

#include "navigation/menu_template.h"

namespace navigation {

class MenuLinker {
 public:
  explicit MenuLinker(std::string name, std::optional<MenuTemplate> menu = std::nullopt);
  MenuLinker(const MenuLinker&) = delete;
  MenuLinker& operator=(const MenuLinker&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  // The template; raises engine::MissingReferenceError when the linker names none.
  [[nodiscard]] const MenuTemplate& Menu() const;
  void Constructor(MenuTemplate menu);

 private:
  std::string name_;
  std::optional<MenuTemplate> menu_;
};

}  // namespace navigation
