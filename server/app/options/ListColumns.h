#pragma once

// Width of a list column that takes `fifths` of the list's client width: fifths by integer
// division, one pixel less, so the columns never make the list scroll sideways.
inline int FifthsColumnWidth(int clientWidth, int fifths)
{
    return clientWidth / 5 * fifths - 1;
}
