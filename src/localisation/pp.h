// Names of the stored-settings keys the app writes.
#pragma once

#include "engine/platform.h"

namespace localisation {

struct PP {
  // The active interface language, stored as its SystemLanguage number.
  static constexpr const char* LANGUAGE = "Language";
  // Whether the map shows the online tiles a template is configured for: 1 on (the default), 0 off.
  static constexpr const char* kOnlineTiles = "OnlineTiles";

  // The stored choice of online tiles; on when none is stored.
  [[nodiscard]] static bool OnlineTiles(const engine::ISettingsStore* settings) {
    return settings == nullptr || settings->GetInt(kOnlineTiles).value_or(1) != 0;
  }
};

}  // namespace localisation
