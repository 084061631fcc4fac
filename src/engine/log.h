// The process-wide log: three levels, each entry one plain line of text. Sinks receive every entry;
// the console sink is installed by the app, tests read a LogCapture.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Information;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static std::string_view LevelName(LogLevel level);
};

// Writes every entry to standard error as "<level>: <text>".
int InstallConsoleLogSink();

// Records the entries written while it lives; for tests and for the walk's checks.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogEntry> Entries() const;
  [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
  [[nodiscard]] int Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int sinkId_ = 0;
};

}  // namespace engine
