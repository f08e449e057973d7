/*
 * Reads the text around the pointer, around a selection's end, or in a dragged rectangle. For the
 * pointer, readStrip places a strip with CaptureGeometry, narrows it to the window under the
 * pointer, and grabs a picture reaching a few pixels beyond the cutting sides. It then keeps only
 * the rows near the pointer, may widen the read to whole lines with LineReach, cleans the picture
 * and has the recognition worker read it in slices. The normalized boxes that come back pass
 * through placed, inside and reframed until they count in the strip's capture, where recognize and
 * recognizeSelection analyze them at the pointer; recognizeText reads a region whole and joins it.
 */
#include "input/ScreenOCR.h"

#include "input/CaptureGeometry.h"
#include "input/DevicePixels.h"
#include "input/EdgeSlivers.h"
#include "input/HighlightBlocks.h"
#include "input/InkPolarity.h"
#include "input/LineReach.h"
#include "input/RecognitionWorker.h"
#include "input/ScreenGrabber.h"
#include "input/SolidBlocks.h"
#include "input/TextRecognizer.h"
#include "input/TextRows.h"

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cmath>

namespace glossivo {

namespace {

constexpr double kContextLines = 3.5; // line heights above and below that the context takes

QCoro::Task<QList<ScreenOCR::Line>> awaitLines(QFuture<QList<ScreenOCR::Line>> lines)
{
    co_await qCoro(lines).waitForFinished();
    // A future that finished without a result either holds an error, which waitForFinished
    // rethrows, or ended without one, which becomes a RecognitionError.
    if (lines.resultCount() == 0) {
        lines.waitForFinished(); // rethrows the recogniser's error
        throw RecognitionError("recognition stopped");
    }
    co_return lines.result();
}

QCoro::Task<QList<ScreenOCR::Line>> recognizeImage(RecognitionWorker& recognition, GrayImage image)
{
    co_return co_await awaitLines(recognition.recognize(std::move(image)));
}

// The engine's time grows with the lines it reads: the slices of a strip are read side by
// side, one engine each, and their lines put back where the slices lie.
QCoro::Task<QList<ScreenOCR::Line>> recognizeInSlices(RecognitionWorker& recognition,
                                                      GrayImage image)
{
    const QList<ScreenOCR::Slice> slices = ScreenOCR::slices(image, recognition.engines());
    // With a single engine or fewer than two bands of text, slices yields one slice and the
    // picture is read whole.
    if (slices.size() < 2) co_return co_await recognizeImage(recognition, std::move(image));
    QList<QFuture<QList<ScreenOCR::Line>>> reads;
    // Every slice is sent before any is awaited, so the engines work at once; awaiting them in
    // order keeps the lines in top-to-bottom slice order.
    for (const ScreenOCR::Slice& slice : slices)
        reads.append(recognition.recognize(image.rows(slice.top, slice.height)));
    QList<ScreenOCR::Line> lines;
    for (qsizetype i = 0; i < reads.size(); ++i)
        lines += ScreenOCR::placed(co_await awaitLines(reads[i]), slices[i], image.height);
    co_return lines;
}

QCoro::Task<std::optional<QList<ScreenOCR::Line>>>
readCapture(ScreenGrabber& grabber, RecognitionWorker& recognition,
            const CaptureGeometry::Capture& capture)
{
    std::optional<GrayImage> image = grabber.capture(capture.global(), capture.screen);
    if (!image || image->isNull()) co_return std::nullopt;
    co_return co_await recognizeImage(recognition, std::move(*image));
}

} // namespace

ScreenOCR::Margins ScreenOCR::marginsOf(const CaptureGeometry::Capture& capture,
                                        const QRect& grabbed, const GrayImage& image)
{
    // Both rectangles in device pixels. Example at scale 1: capture columns 100 to 859 grabbed as
    // 88 to 871 give margins of 12 and 12 on a picture 784 wide. A picture of another width, or
    // margins that are negative or leave no column, gives zero margins.
    const QRect outer = DevicePixels::toDevice(capture.screen, grabbed);
    const QRect inner = DevicePixels::toDevice(capture.screen, capture.global());
    const Margins beyond{inner.left() - outer.left(), outer.right() - inner.right()};
    if (image.width != outer.width() || beyond.left < 0 || beyond.right < 0 ||
        beyond.left + beyond.right >= image.width)
        return {};
    return beyond;
}

// The recogniser's time grows with every line it reads, and lines further from the pointer's
// would be left out of the context anyway.
void ScreenOCR::keepContextRows(CaptureGeometry::Capture& capture, GrayImage& image, QPoint point)
{
    const qreal scale = capture.screen.scale;
    // The pointer's row in device pixels of the picture, e.g. 50 logical rows below the capture's
    // top at scale 2 is row 100.
    const int pointerRow = int((point.y() - capture.global().top()) * scale);
    const auto band = TextRows::around(TextRows::find(image), pointerRow, kContextLines, scale);
    if (!band) return;
    // Device rows back to whole logical rows that contain them: at scale 1.5 a band from row 31 to
    // 170 becomes rows 20 up to 114, clamped to the capture's height.
    const int top = int(std::floor(band->top / scale));
    const int bottom = std::min(int(std::ceil((band->bottom + 1) / scale)), capture.local.height());
    const QRect rows(capture.global().x(), capture.global().y() + top, capture.local.width(),
                     bottom - top);
    const auto narrowed = CaptureGeometry::within(capture, rows);
    // Nothing is trimmed when the rows are too few for a capture or already cover all of it;
    // within also drops a top or bottom cut whose side moved in.
    if (!narrowed || narrowed->local == capture.local) return;
    const int firstRow = int((narrowed->local.top() - capture.local.top()) * scale);
    const int height = std::min(int(narrowed->local.height() * scale), image.height - firstRow);
    // Only rows are dropped, so the column margins that marginsOf measured still fit the image.
    image = image.rows(firstRow, height);
    capture = *narrowed;
}

QList<ScreenOCR::Slice> ScreenOCR::slices(const GrayImage& image, int parts)
{
    const QList<TextRows::Band> bands = TextRows::find(image);
    const qsizetype count = std::min<qsizetype>(parts, bands.size());
    if (count < 2) return {{0, image.height}};
    QList<Slice> slices;
    int top = 0;
    for (qsizetype i = 1; i <= count; ++i) {
        // Cut in the middle of the blank rows after the last line of this part.
        const qsizetype next = i * bands.size() / count;
        const int bottom =
            i == count ? image.height : (bands[next - 1].bottom + 1 + bands[next].top + 1) / 2;
        slices.append({top, bottom - top});
        top = bottom;
    }
    return slices;
}

QList<ScreenOCR::Line> ScreenOCR::placed(QList<Line> lines, Slice slice, int height)
{
    // Normalized boxes count from the bottom: the slice's bottom lies this far above the
    // picture's.
    const qreal scale = qreal(slice.height) / height;
    // Example: a picture 300 high and a slice of rows 100 to 199 give scale 1/3 and lift 1/3, so a
    // box at the slice's bottom, y 0, lands at 1/3.
    const qreal lift = qreal(height - slice.top - slice.height) / height;
    const auto place = [&](QRectF& box) {
        box = QRectF(box.x(), box.y() * scale + lift, box.width(), box.height() * scale);
    };
    for (Line& line : lines) {
        place(line.box);
        for (Word& word : line.words)
            place(word.box);
    }
    return lines;
}

QList<ScreenOCR::Line> ScreenOCR::inside(QList<Line> lines, Margins beyond, int width)
{
    // Maps x from the full picture, margins included, onto the columns between them: with width
    // 784 and margins of 12, a box at x 12/784 moves to 0 and widths grow by 784/760. Boxes in a
    // margin fall below 0 or above 1.
    const qreal read = width - beyond.left - beyond.right;
    const auto place = [&](QRectF& box) {
        box = QRectF((box.x() * width - beyond.left) / read, box.y(), box.width() * width / read,
                     box.height());
    };
    for (Line& line : lines) {
        place(line.box);
        for (Word& word : line.words)
            place(word.box);
    }
    return lines;
}

std::optional<ScreenOCR::Reading> ScreenOCR::wholeLines(const Reading& strip, const QRect& wideArea,
                                                        const GrayImage& wide, QPoint point)
{
    const CaptureGeometry::Capture& capture = strip.capture;
    const ScreenArea& screen = capture.screen;
    const QRect wideDevice = DevicePixels::toDevice(screen, wideArea);
    // The wide picture must match wideArea's device size, or its columns cannot be lined up with
    // the strip's.
    if (wide.isNull() || wide.width != wideDevice.width() || wide.height != wideDevice.height())
        return std::nullopt;
    const QRect stripDevice = DevicePixels::toDevice(screen, capture.global());
    const int offset = wideDevice.left();
    // The strip's columns, the pointer and the picture all count from the wide picture's left
    // edge; only the left and right cuts are passed on.
    const auto reach =
        LineReach::of(wide, {stripDevice.left() - offset, stripDevice.right() - offset},
                      capture.cuts & (Qt::LeftEdge | Qt::RightEdge),
                      DevicePixels::toDevice(screen, point) - wideDevice.topLeft());
    if (!reach) return std::nullopt;

    // The reach in whole logical pixels, which hold its device columns.
    const qreal scale = screen.scale;
    // Device columns to whole logical columns that hold them, floor on the left and ceiling past
    // the right; the right end is exclusive and clamped to wideArea.
    const int left = wideArea.left() + int(std::floor(reach->columns.left / scale));
    const int right = std::min(wideArea.left() + int(std::ceil((reach->columns.right + 1) / scale)),
                               wideArea.left() + wideArea.width());
    const QRect global(left, capture.global().top(), right - left, capture.global().height());
    const QRect device = DevicePixels::toDevice(screen, global);
    const int first = device.left() - offset;
    const int count = std::min(device.width(), wide.width - first);
    if (first < 0 || count <= 0) return std::nullopt;

    Reading read{capture, {}, {}};
    read.capture.local = global.translated(-screen.frame.topLeft());
    // A side moved to the column's end lies in a blank and cuts nothing; a side left where it
    // was keeps its columns beyond.
    read.capture.cuts &= ~(Qt::LeftEdge | Qt::RightEdge);
    // A side the reach left at the strip's own cutting side keeps cutting and keeps a margin, no
    // larger than the strip's and no larger than the wide picture holds beyond it; any other side
    // gets no margin.
    if (left == capture.global().left() && capture.cuts.testFlag(Qt::LeftEdge)) {
        read.capture.cuts |= Qt::LeftEdge;
        read.beyond.left = std::min(strip.beyond.left, first);
    }
    // global's right end is exclusive, so it equals the strip's inclusive right() plus one when
    // the side did not move.
    if (right == capture.global().right() + 1 && capture.cuts.testFlag(Qt::RightEdge)) {
        read.capture.cuts |= Qt::RightEdge;
        read.beyond.right = std::min(strip.beyond.right, wide.width - first - count);
    }
    read.image =
        wide.columns(first - read.beyond.left, count + read.beyond.left + read.beyond.right);
    return read;
}

QList<ScreenOCR::Line> ScreenOCR::reframed(QList<Line> lines, const CaptureGeometry::Capture& from,
                                           const CaptureGeometry::Capture& to)
{
    // Only x changes, since wholeLines keeps the strip's rows. Example: boxes in a capture from x
    // 50, 1000 wide, mapped to one from x 200, 760 wide, use scale 1000/760 and shift -150/760, so
    // x 0.15 (column 200) becomes 0.
    if (from.local == to.local) return lines;
    const double scale = double(from.local.width()) / to.local.width();
    const double shift = double(from.local.left() - to.local.left()) / to.local.width();
    const auto place = [&](QRectF& box) {
        box = QRectF(box.x() * scale + shift, box.y(), box.width() * scale, box.height());
    };
    for (Line& line : lines) {
        place(line.box);
        for (Word& word : line.words)
            place(word.box);
    }
    return lines;
}

ScreenOCR::ScreenOCR(Screens screens, ScreenGrabber& grabber, RecognitionWorker& recognition)
    : m_screens(std::move(screens)), m_grabber(grabber), m_recognition(recognition)
{}

struct ScreenOCR::Read {
    CaptureGeometry::Capture capture;
    QList<Line> lines;
};

// The strip around the point inside the window there: a title bar or a neighbouring window
// would only lend the context words of another text.
QCoro::Task<std::optional<ScreenOCR::Read>> ScreenOCR::readStrip(QPoint point)
{
    auto capture = CaptureGeometry::stripAround(m_screens(), point);
    if (!capture) co_return std::nullopt;
    // A strip that stripWithin cannot fit in the window gives nothing; it does not fall back to
    // the unclipped strip.
    const auto window = m_grabber.windowAreaAt(point, capture->screen);
    if (window) {
        capture = CaptureGeometry::stripWithin(*capture, point, *window);
        if (!capture) co_return std::nullopt;
    }
    const QRect grabbed = CaptureGeometry::beyondSides(*capture);
    std::optional<GrayImage> image = m_grabber.capture(grabbed, capture->screen);
    if (!image || image->isNull()) co_return std::nullopt;
    const Margins beyond = marginsOf(*capture, grabbed, *image);
    // Trimming happens before the Reading is built, so the capture, the picture and the margins
    // describe the same rows.
    keepContextRows(*capture, *image, point);
    Reading reading{*capture, std::move(*image), beyond};
    // A line the strip's side cuts is read to its end, as far as the window goes.
    if (capture->cuts & (Qt::LeftEdge | Qt::RightEdge)) {
        const QRect across =
            CaptureGeometry::acrossRoom(*capture, window.value_or(capture->screen.frame));
        // If the wide grab fails or LineReach finds nothing to extend, the strip's own reading is
        // recognised.
        if (const auto wide = m_grabber.capture(across, capture->screen))
            if (auto whole = wholeLines(reading, across, *wide, point)) reading = std::move(*whole);
    }
    GrayImage& picture = reading.image;
    SolidBlocks::paintOver(picture);
    HighlightBlocks::blendIn(picture);
    InkPolarity::darkOnLight(picture);
    const Qt::Edges cuts = reading.capture.cuts;
    // The picture's pixels are shared, not copied: the engines only read them.
    const QList<Line> lines =
        inside(co_await recognizeInSlices(
                   m_recognition, EdgeSlivers::paintedOver(picture, cuts, reading.beyond.left,
                                                           reading.beyond.right)),
               reading.beyond, picture.width);
    // The lines are mapped from the possibly widened reading back to the strip's capture, which is
    // what Read returns and what later normalized points count in.
    co_return Read{*capture, reframed(wholeWords(lines, picture, cuts, reading.beyond),
                                      reading.capture, *capture)};
}

QCoro::Task<std::optional<ScreenOCR::Result>> ScreenOCR::recognize(QPoint point, bool findWord)
{
    const auto read = co_await readStrip(point);
    if (!read) co_return std::nullopt;
    // The pointer goes into the same capture's normalized coordinates as the lines, and a word's
    // box comes back out in global coordinates.
    auto result = analyze(read->lines, CaptureGeometry::normalized(read->capture, point), findWord);
    if (result && result->wordRect)
        result->wordRect = CaptureGeometry::toGlobal(read->capture, *result->wordRect);
    co_return result;
}

QCoro::Task<std::optional<ScreenOCR::Result>> ScreenOCR::recognizeSelection(Selection selection)
{
    const auto read = co_await readStrip(selection.to);
    if (!read) co_return std::nullopt;
    // Both ends of the selection are normalized in the strip read around its end, and the analysis
    // runs at that end without searching for a word.
    const QPointF to = CaptureGeometry::normalized(read->capture, selection.to);
    const QList<Line> lines =
        withSelection(read->lines, CaptureGeometry::normalized(read->capture, selection.from), to,
                      selection.text);
    co_return analyze(lines, to, false);
}

QCoro::Task<std::optional<QString>> ScreenOCR::recognizeText(QRect rect)
{
    const auto capture = CaptureGeometry::region(m_screens(), rect);
    if (!capture) co_return std::nullopt;
    // A region is grabbed and read whole, with no context trimming, widening or slicing.
    auto lines = co_await readCapture(m_grabber, m_recognition, *capture);
    if (!lines) co_return std::nullopt;
    sortInRegionOrder(*lines);
    co_return join(*lines);
}

} // namespace glossivo
