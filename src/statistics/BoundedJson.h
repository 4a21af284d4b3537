// The one way JSON from outside (the services' answers, the user-data cache
// file) is parsed. The JSON library reads any depth but prints and copies
// recursively: a few tens of kilobytes of nested arrays, printed back into a
// report, overflow the stack of the thread that prints them. So a text that is
// too large or too deeply nested counts as broken, like any text that is not JSON.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace lm {

// Largest JSON text taken from outside (answers are capped at the same size).
constexpr size_t kMaxJsonTextBytes = 1024 * 1024;
// Most objects and arrays nested in one another; the reports need three.
constexpr int kMaxJsonDepth = 32;

// The parsed text; a discarded value (is_discarded()) when it is not JSON, is
// larger than kMaxJsonTextBytes or nests deeper than kMaxJsonDepth.
// `outOfBounds`, when given, tells the last two apart from the first.
nlohmann::ordered_json ParseBoundedJson(const std::string& text, bool* outOfBounds = nullptr);

}  // namespace lm
