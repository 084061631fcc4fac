// Makes a culture (a language tag) the current one for the life of the object.
#pragma once

#include <string>

#include "catalogue/culture_text.h"

class CultureScope {
 public:
  explicit CultureScope(const char* tag) : saved_(catalogue::culture::Current()) {
    catalogue::culture::SetCurrent(tag);
  }
  ~CultureScope() { catalogue::culture::SetCurrent(saved_); }
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;

 private:
  std::string saved_;
};
