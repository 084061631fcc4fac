/*
 * Keeps one process-wide list of sinks behind a mutex and hands each entry to the sinks registered
 * when it is written. The level shortcuts go through Write, which calls the sinks on the writing
 * thread. The console writer and LogCapture are ordinary sinks; a capture guards its entries with
 * a mutex of its own.
 */
#include "engine/log.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {
namespace {

struct SinkList {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
};

// Built on first use, so logging also works during the static initialisation of other files.
SinkList& Sinks() {
  static SinkList list;
  return list;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Information, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  const LogEntry entry{level, std::string(text)};
  // The sinks run from a copy, after the lock is released, so a sink may itself log or add and
  // remove sinks without deadlocking on the mutex.
  std::vector<Sink> copy;
  {
    std::lock_guard lock(Sinks().mutex);
    for (const auto& [id, sink] : Sinks().sinks) copy.push_back(sink);
  }
  for (const auto& sink : copy) sink(entry);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(Sinks().mutex);
  const int id = Sinks().nextId++;
  Sinks().sinks.emplace_back(id, std::move(sink));
  return id;
}

// Ids are not reused, so removing an unknown or already removed one does nothing.
void Log::RemoveSink(int id) {
  std::lock_guard lock(Sinks().mutex);
  auto& sinks = Sinks().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const auto& s) { return s.first == id; }),
              sinks.end());
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

int InstallConsoleLogSink() {
  return Log::AddSink([](const LogEntry& e) { std::cerr << Log::LevelName(e.level) << ": " << e.text << '\n'; });
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor has to remove it.
  sinkId_ = Log::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
