// A list of handlers that can be added, removed one by one, or all replaced. Invoking walks a copy,
// so a handler may change the list while it runs.
#pragma once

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
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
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
