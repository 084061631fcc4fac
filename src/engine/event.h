// A list of handlers that can be added, removed one by one, or all replaced. Invoking walks a copy,
// so a handler may change the list while it runs.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = int;

  HandlerId AddListener(Handler handler) {
    const HandlerId id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void RemoveListener(HandlerId id) {
    // Ids grow with every handler added, so the list is sorted by them.
    const auto it = std::lower_bound(handlers_.begin(), handlers_.end(), id,
                                     [](const auto& entry, HandlerId wanted) { return entry.first < wanted; });
    if (it != handlers_.end() && it->first == id) handlers_.erase(it);
  }
  void RemoveAllListeners() { handlers_.clear(); }
  // Every handler is dropped and this one is the only one left.
  HandlerId ReplaceListeners(Handler handler) {
    RemoveAllListeners();
    return AddListener(std::move(handler));
  }
  [[nodiscard]] int ListenerCount() const { return static_cast<int>(handlers_.size()); }
  [[nodiscard]] bool Empty() const { return handlers_.empty(); }

  void Invoke(Args... args) const {
    const auto copy = handlers_;
    for (const auto& [id, handler] : copy) handler(args...);
  }

 private:
  std::vector<std::pair<HandlerId, Handler>> handlers_;
  HandlerId nextId_ = 1;
};

}  // namespace engine
