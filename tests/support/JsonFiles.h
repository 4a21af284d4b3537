// JSON files the test programs read back: the records and logs of the host
// programs (stand-ins, simulator, proxy).
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace lm::test {

using Json = nlohmann::json;

// The file's JSON value; discarded (is_discarded()) when it is missing or does not parse.
Json ReadJsonFile(const std::filesystem::path& path);
// One value per line; lines that do not parse are left out (such as the line
// a running program is still writing).
std::vector<Json> ReadJsonLines(const std::filesystem::path& path);

}  // namespace lm::test
