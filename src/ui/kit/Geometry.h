// Rectangles of the skinned windows in plain integers, so layout and hit
// testing are decided (and tested) without the Win32 headers. Coordinates are
// client pixels of the owning window; right and bottom are exclusive for sizes
// but a hit test counts every edge as inside (see Rect::Contains).
#pragma once

namespace lm {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Every edge is inside: left <= x <= right and top <= y <= bottom. A press
    // exactly on the right or bottom edge of a control still hits it.
    bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

// A control's bounds: the rectangle in owner client pixels and its zero-based
// twin (0, 0, width, height), kept in step by Set.
class CommonRect {
public:
    CommonRect() = default;
    explicit CommonRect(const Rect& rect) { Set(rect); }

    void Set(const Rect& rect) {
        rect_ = rect;
        zeroBased_ = {0, 0, rect.Width(), rect.Height()};
    }
    const Rect& Get() const { return rect_; }
    const Rect& ZeroBased() const { return zeroBased_; }
    int Width() const { return zeroBased_.right; }
    int Height() const { return zeroBased_.bottom; }

private:
    Rect rect_;
    Rect zeroBased_;
};

}  // namespace lm
