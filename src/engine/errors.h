// The error kinds the system raises for faults of configuration. Nothing in the app catches them:
// the run time logs the message as an error and abandons the step that raised it.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A reference that a template or asset should have set is empty.
class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& message) : std::runtime_error(message) {}
};

// An object is not of the class the caller converts it to.
class InvalidCastError : public std::runtime_error {
 public:
  explicit InvalidCastError(const std::string& message) : std::runtime_error(message) {}
};

// A stack or state rule was broken by the caller.
class InvalidOperationError : public std::runtime_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
