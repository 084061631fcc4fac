// A least-recently-used store of values by text key, bounded by the total cost of its entries
// (1 per entry for a count bound, bytes for a size bound). Putting past the bound evicts the least
// recently used entries and returns their keys, so an owner can drop what they stand for.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mapview {

template <class Value>
class LruCache {
 public:
  explicit LruCache(std::uintmax_t capacity) : capacity_(capacity) {}

  // The value, now the most recently used; nullptr when absent.
  [[nodiscard]] Value* Find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }
  [[nodiscard]] bool Contains(const std::string& key) const { return index_.count(key) != 0; }

  // Inserts or replaces the entry as the most recently used, then evicts from the least recently
  // used end until the total cost fits. An entry costlier than the whole bound is not kept.
  std::vector<std::string> Put(const std::string& key, Value value, std::uintmax_t cost = 1) {
    Erase(key);
    order_.push_front(Entry{key, std::move(value), cost});
    index_[key] = order_.begin();
    total_ += cost;
    return Trim();
  }

  bool Erase(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    total_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
    return true;
  }

  // A smaller bound evicts from the least recently used end at once.
  void SetCapacity(std::uintmax_t capacity) {
    capacity_ = capacity;
    (void)Trim();
  }

  [[nodiscard]] std::size_t Count() const { return index_.size(); }
  [[nodiscard]] std::uintmax_t TotalCost() const { return total_; }
  [[nodiscard]] std::uintmax_t Capacity() const { return capacity_; }

 private:
  // Evicts from the least recently used end until the total cost fits; returns the keys.
  std::vector<std::string> Trim() {
    std::vector<std::string> evicted;
    while (total_ > capacity_ && !order_.empty()) {
      evicted.push_back(order_.back().key);
      Erase(evicted.back());
    }
    return evicted;
  }

  struct Entry {
    std::string key;
    Value value;
    std::uintmax_t cost;
  };

  std::uintmax_t capacity_;
  std::uintmax_t total_ = 0;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace mapview
