// Reading what a walk's `dump` step wrote: one JSON object a visible node, a line each.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brelmo_test {

inline std::vector<nlohmann::json> ReadDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::vector<nlohmann::json> nodes;
  while (std::getline(in, line)) nodes.push_back(nlohmann::json::parse(line));
  return nodes;
}

// The first node of that name, or null.
inline const nlohmann::json* FindNamed(const std::vector<nlohmann::json>& nodes, const std::string& name) {
  for (const auto& node : nodes) {
    if (node["name"] == name) return &node;
  }
  return nullptr;
}

}  // namespace brelmo_test
