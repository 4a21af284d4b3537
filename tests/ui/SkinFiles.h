// The skin generator's output in the build tree, read without the program's
// code: the numbers skin.rc names and the 24-bit BMP file of each picture.
#pragma once

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/kit/PixelBuffer.h"

namespace lm::test {

// The numbers of the pictures skin.rc puts into the program.
inline std::vector<int> SkinScriptIds(const std::string& script) {
    std::vector<int> ids;
    std::ifstream file(script);
    const std::regex line(R"(^(\d+) SKIN ")");
    for (std::string text; std::getline(file, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line))
            ids.push_back(std::stoi(match[1]));
    }
    return ids;
}

// A 24-bit bottom-up BMP file as the generator writes it, as 0x00RRGGBB rows
// top down; empty when unreadable.
inline PixelBuffer ReadSkinBmp(const std::string& path) {
    const std::string data = ReadFileText(path);
    auto le = [&data](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<uint8_t>(data[at + static_cast<size_t>(i)]);
        return value;
    };
    if (data.size() < 54 || data.compare(0, 2, "BM") != 0 || le(28, 2) != 24)
        return {};
    const int width = static_cast<int>(le(18, 4));
    const int height = static_cast<int>(le(22, 4));
    const size_t offset = le(10, 4);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    if (width <= 0 || height <= 0 || data.size() < offset + stride * static_cast<size_t>(height))
        return {};
    PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + stride * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x)
            pixels.Set(x, y, le(row + static_cast<size_t>(x) * 3, 3));
    }
    return pixels;
}

// The first pixel where two pictures differ, as text; empty when they are equal.
inline std::string FirstDifference(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "size " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " against " +
               std::to_string(b.Width()) + "x" + std::to_string(b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

}  // namespace lm::test
