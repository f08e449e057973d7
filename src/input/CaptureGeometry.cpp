/*
 * Works out which part of the desktop is grabbed and read: a fixed strip around the pointer, a
 * dragged region, and narrowings of either to a window's area or to some of its rows. Each result
 * is a Capture holding its screen, a rectangle counted from that screen's corner, and the sides
 * that may cut text. clipped turns a local rectangle into a Capture, or nothing when it is too
 * small, and sidesKept carries the cutting sides through a clip. The remaining functions derive
 * wider grab rectangles or map points and boxes between global and normalized coordinates.
 */
#include "input/CaptureGeometry.h"

namespace glossivo::CaptureGeometry {

namespace {

constexpr int kStripWidth = 760;
constexpr int kStripHeight = 200;
// A side must exceed these minimums, not equal them: clipped rejects a side of exactly the
// minimum, so a strip needs 21 pixels each way and a region 9.
constexpr int kMinStripSide = 20;
constexpr int kMinRegionSide = 8;
// Beyond a side that cuts through text: more than the blank between a side and a word that
// tells whether the side cut it.
constexpr int kBeyondSides = 12;
constexpr Qt::Edges allSides = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;

// Clips against the screen's rectangle at the origin because `local` counts from the screen's
// top-left; a rectangle wholly off the screen intersects to an empty one and gives nothing.
std::optional<Capture> clipped(const ScreenArea& screen, const QRect& local, int minSide)
{
    const QRect inside = local.intersected(QRect(QPoint(0, 0), screen.frame.size()));
    if (inside.width() <= minSide || inside.height() <= minSide) return std::nullopt;
    return Capture{screen, inside};
}

// Those of `sides` where the clipped rectangle still has the edge of the rectangle it came from.
Qt::Edges sidesKept(const QRect& from, const QRect& clipped, Qt::Edges sides)
{
    Qt::Edges kept;
    if (from.left() == clipped.left()) kept |= Qt::LeftEdge;
    if (from.right() == clipped.right()) kept |= Qt::RightEdge;
    if (from.top() == clipped.top()) kept |= Qt::TopEdge;
    if (from.bottom() == clipped.bottom()) kept |= Qt::BottomEdge;
    return kept & sides;
}

// Where a run of `length` from `start` goes to lie inside [low, high) as far as it can, moved
// no further than it must.
int slid(int start, int length, int low, int high)
{
    // Example: a run of 760 from -400 in [0, 500) cannot fit, so it moves right only until its end
    // reaches 500, to -260; from -100 it already spans the room and stays. With room to spare, as
    // [0, 1920), -400 moves to 0.
    if (start < low) return std::max(start, std::min(low, high - length));
    if (start + length > high) return std::min(start, std::max(low, high - length));
    return start;
}

} // namespace

std::optional<ScreenArea> screenAt(const QList<ScreenArea>& screens, QPointF point)
{
    // Frames hold their left and top edges but not their right and bottom ones, so a point on
    // the seam of two screens belongs to exactly one of them.
    for (const ScreenArea& screen : screens) {
        const QRectF frame(screen.frame);
        if (point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top() &&
            point.y() < frame.bottom())
            return screen;
    }
    return std::nullopt;
}

std::optional<Capture> stripAround(const QList<ScreenArea>& screens, QPoint point)
{
    const auto screen = screenAt(screens, point);
    if (!screen) return std::nullopt;
    const QPoint local = point - screen->frame.topLeft();
    // Example: a pointer at local (10, 500) gives columns -370 to 389; clipping moves the left
    // side to the screen's edge, so sidesKept drops LeftEdge from the cuts.
    const QRect strip(local.x() - kStripWidth / 2, local.y() - kStripHeight / 2, kStripWidth,
                      kStripHeight);
    auto capture = clipped(*screen, strip, kMinStripSide);
    if (capture) capture->cuts = sidesKept(strip, capture->local, allSides);
    return capture;
}

std::optional<Capture> stripWithin(const Capture& strip, QPoint point, const QRect& area)
{
    const QRect room = area.translated(-strip.screen.frame.topLeft())
                           .intersected(QRect(QPoint(0, 0), strip.screen.frame.size()));
    const QPoint local = point - strip.screen.frame.topLeft();
    QRect placed(local.x() - kStripWidth / 2, local.y() - kStripHeight / 2, kStripWidth,
                 kStripHeight);
    // QRect's right() and bottom() are inclusive, so one is added to give slid the room's
    // half-open end.
    placed.moveTo(slid(placed.left(), kStripWidth, room.left(), room.right() + 1),
                  slid(placed.top(), kStripHeight, room.top(), room.bottom() + 1));
    auto inside = clipped(strip.screen, placed.intersected(room), kMinStripSide);
    if (!inside) return inside;
    Qt::Edges cuts;
    // A side strictly inside the room cuts; one on the room's edge, which is already clipped to
    // the screen, or beyond it cuts nothing.
    if (placed.left() > room.left()) cuts |= Qt::LeftEdge;
    if (placed.right() < room.right()) cuts |= Qt::RightEdge;
    if (placed.top() > room.top()) cuts |= Qt::TopEdge;
    if (placed.bottom() < room.bottom()) cuts |= Qt::BottomEdge;
    inside->cuts = cuts;
    return inside;
}

std::optional<Capture> within(const Capture& capture, const QRect& area)
{
    const QRect local = area.translated(-capture.screen.frame.topLeft());
    auto inside = clipped(capture.screen, capture.local.intersected(local), kMinStripSide);
    if (inside) inside->cuts = sidesKept(capture.local, inside->local, capture.cuts);
    return inside;
}

std::optional<Capture> region(const QList<ScreenArea>& screens, const QRect& rect)
{
    // Only the screen under the rectangle's middle is used; whatever lies over another screen is
    // clipped away.
    const QPointF middle(rect.x() + rect.width() / 2.0, rect.y() + rect.height() / 2.0);
    const auto screen = screenAt(screens, middle);
    if (!screen) return std::nullopt;
    return clipped(*screen, rect.translated(-screen->frame.topLeft()), kMinRegionSide);
}

QRect beyondSides(const Capture& capture)
{
    const QRect wider =
        capture.global().adjusted(capture.cuts.testFlag(Qt::LeftEdge) ? -kBeyondSides : 0, 0,
                                  capture.cuts.testFlag(Qt::RightEdge) ? kBeyondSides : 0, 0);
    return wider.intersected(capture.screen.frame);
}

QRect acrossRoom(const Capture& capture, const QRect& room)
{
    const QRect rows = capture.global();
    return QRect(room.left(), rows.top(), room.width(), rows.height())
        .intersected(capture.screen.frame);
}

QPointF normalized(const Capture& capture, QPoint point)
{
    const QPoint local = point - capture.screen.frame.topLeft() - capture.local.topLeft();
    // Example: in a 760 x 200 capture its top-left pixel maps to (0, 1) and the pixel 380 in and
    // 100 down to (0.5, 0.5); points outside the capture are not clamped.
    return {double(local.x()) / capture.local.width(),
            1.0 - double(local.y()) / capture.local.height()};
}

QRectF toGlobal(const Capture& capture, const QRectF& box)
{
    const QRect area = capture.global();
    // The inverse of normalized: with y up a box's bottom() is its upper edge, so a box at y 0.4
    // with height 0.2 starts 1 - 0.6 = 40% down the capture.
    return {area.x() + box.left() * area.width(), area.y() + (1.0 - box.bottom()) * area.height(),
            box.width() * area.width(), box.height() * area.height()};
}

} // namespace glossivo::CaptureGeometry
