// Records every text handed to the system to pass on, in order; refuses them while `refuse` is set.
#pragma once

#include <string>
#include <vector>

#include "engine/platform.h"

namespace engine::testing {

class RecordingShareSheet final : public IShareSheet {
 public:
  bool ShareText(const std::string& text) override {
    if (refuse) return false;
    texts.push_back(text);
    return true;
  }

  std::vector<std::string> texts;
  bool refuse = false;
};

}  // namespace engine::testing
