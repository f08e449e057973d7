#pragma once

#include "input/GrayImage.h"

#include <QPoint>
#include <Qt>

#include <optional>

namespace glossivo {

// How far the lines around the pointer run to the sides of the strip that was to be read, found
// from the ink of a picture reaching sideways as far as the window or the screen lets it, before
// any recognition. A line cut by the strip's side and joined to its neighbours reads as another
// sentence; a column beside the pointer's, across a blank wider than any space, stays out.
namespace LineReach {

// Columns of a picture, `left` to `right` inclusive.
struct Columns {
    int left = 0;
    int right = 0;
    bool operator==(const Columns&) const = default;
};

struct Reach {
    Columns columns;
    bool operator==(const Reach&) const = default;
};

// The columns the read should take so that the lines of the pointer's column in `wide` are
// whole, when such a line runs past one of the `strip`'s cutting `sides`: at those sides, the
// column's ends and a few pixels more, further out or in. `pointer` is a pixel of `wide`.
// A side where the lines run on to the picture's own edge (the window or the screen cuts them)
// stays the strip's. Nothing when no line of the pointer's column runs past a cutting side to
// end inside the picture, or the picture holds no ink.
std::optional<Reach> of(const GrayImage& wide, Columns strip, Qt::Edges sides, QPoint pointer);

} // namespace LineReach
} // namespace glossivo
