// Records every URL handed to the system, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/platform.h"

namespace engine::testing {

class RecordingUrlOpener final : public IUrlOpener {
 public:
  void OpenURL(const std::string& url) override { urls.push_back(url); }

  std::vector<std::string> urls;
};

}  // namespace engine::testing
