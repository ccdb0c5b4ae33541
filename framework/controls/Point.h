#pragma once

namespace controls {

// A position in window coordinates.
struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace controls
