#include "statistics/BoundedJson.h"

namespace lm {

using nlohmann::ordered_json;

ordered_json ParseBoundedJson(const std::string& text, bool* outOfBounds) {
    const ordered_json broken(ordered_json::value_t::discarded);
    if (outOfBounds)
        *outOfBounds = false;
    if (text.size() > kMaxJsonTextBytes) {
        if (outOfBounds)
            *outOfBounds = true;
        return broken;
    }
    // The callback sees every container as it opens, with the number of
    // containers around it; a refused one is skipped, contents and all, so the
    // parse itself never builds the deep tree.
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, ordered_json::parse_event_t event, ordered_json&) {
        const bool opens = event == ordered_json::parse_event_t::object_start ||
                           event == ordered_json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    ordered_json parsed = ordered_json::parse(text, limitDepth, false);
    if (tooDeep) {
        if (outOfBounds)
            *outOfBounds = true;
        return broken;
    }
    return parsed;
}

}  // namespace lm
