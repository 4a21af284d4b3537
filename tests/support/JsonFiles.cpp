#include "support/JsonFiles.h"

#include "support/TestSupport.h"

namespace lm::test {

Json ReadJsonFile(const std::filesystem::path& path) {
    return Json::parse(ReadFileText(path), nullptr, false);
}

std::vector<Json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<Json> values;
    for (const std::string& line : SplitLines(ReadFileText(path))) {
        Json value = Json::parse(line, nullptr, false);
        if (!value.is_discarded())
            values.push_back(std::move(value));
    }
    return values;
}

}  // namespace lm::test
