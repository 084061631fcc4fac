// Names of the stored-settings keys the app writes.
#pragma once

struct PP {
  // The active interface language, stored as its SystemLanguage number.
  static constexpr const char* LANGUAGE = "Language";
};
