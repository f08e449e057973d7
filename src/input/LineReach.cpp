#include "input/LineReach.h"

#include "input/TextRows.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace glossivo::LineReach {

namespace {

// Of the pointer's line's height, the blank that parts two columns: a space, even two in a
// terminal, is narrower. At most the pixels at 96 dpi that the context's own filter leaves
// between the pointer's line and another column.
constexpr double kColumnGap = 1.5;
constexpr double kWidestColumnGap = 36;
// Pixels at 96 dpi of blank taken beyond a line's end: the recogniser misreads a letter next to
// the picture's edge.
constexpr double kEndMargin = 12;
// Device pixels: a line whose ink comes nearer the picture's edge runs on beyond it. A terminal
// keeps two device pixels between its text and its sides, whatever its scale.
constexpr int kEdgeBlank = 2;

// The runs of ink in one band, parted where a blank reaches `gap` columns.
QList<Columns> runsOf(const QList<bool>& ink, int gap)
{
    QList<Columns> runs;
    int blank = gap;
    for (int x = 0; x < ink.size(); ++x) {
        if (!ink[x]) {
            ++blank;
            continue;
        }
        if (blank >= gap || runs.isEmpty())
            runs.append({x, x});
        else
            runs.back().right = x;
        blank = 0;
    }
    return runs;
}

// Of a picture's rows, the share in which a column holds ink for it to be a rule: a window's
// border or a pane's divider drawn straight down through the blank rows between the lines. Text
// never reaches that far: the picture holds the lines around the pointer with blank rows between
// them, or one line with a margin of blank rows above and below.
constexpr double kRuleRows = 0.98;
// Pixels at 96 dpi: a rule is a line, not a panel of another colour (a sidebar, a code block)
// that may hold the very text pointed at.
constexpr double kWidestRule = 3;

// Which columns are rules (see above); all false where there is none.
QList<bool> rulesOf(const GrayImage& image)
{
    const int ground = TextRows::ground(image, {0, image.height - 1});
    QList<int> inkRows(image.width, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (std::abs(int(image.at(x, y)) - ground) > TextRows::kInkContrast) ++inkRows[x];
    QList<bool> rules(image.width, false);
    const int widest = std::max(1, int(kWidestRule * image.scale));
    for (int x = 0; x < image.width;) {
        int end = x;
        while (end < image.width && inkRows[end] >= kRuleRows * image.height)
            ++end;
        if (end > x && end - x <= widest) std::fill(rules.begin() + x, rules.begin() + end, true);
        x = std::max(end, x + 1);
    }
    return rules;
}

// The picture with its rules painted over in the page's grey, so that they neither join the
// rows of text into one nor carry a line on to a column beyond them.
GrayImage withoutRules(GrayImage image, const QList<bool>& rules)
{
    const char ground = char(TextRows::ground(image, {0, image.height - 1}));
    for (int x = 0; x < image.width; ++x)
        if (rules[x])
            for (int y = 0; y < image.height; ++y)
                image.pixels[qsizetype(y) * image.width + x] = ground;
    return image;
}

int distance(const Columns& run, int x)
{
    return x < run.left ? run.left - x : x > run.right ? x - run.right : 0;
}

bool overlap(const Columns& a, const Columns& b)
{
    return a.right >= b.left && a.left <= b.right;
}

} // namespace

std::optional<Reach> of(const GrayImage& picture, Columns strip, Qt::Edges sides, QPoint pointer)
{
    if (picture.isNull()) return std::nullopt;
    const QList<bool> rules = rulesOf(picture);
    const GrayImage wide = withoutRules(picture, rules);
    const QList<TextRows::Band> bands = TextRows::find(wide);
    if (bands.isEmpty()) return std::nullopt;
    const auto rowsAway = [&](const TextRows::Band& band) {
        return distance({band.top, band.bottom}, pointer.y());
    };
    const TextRows::Band* own = &*std::min_element(
        bands.begin(), bands.end(), [&](auto& a, auto& b) { return rowsAway(a) < rowsAway(b); });
    const int gap =
        std::max(2, int(std::min(kColumnGap * own->height(), kWidestColumnGap * wide.scale)));

    QList<QList<Columns>> runs;
    for (const TextRows::Band& band : bands)
        runs.append(runsOf(TextRows::inkColumns(wide, band), gap));
    const QList<Columns>& line = runs[own - bands.data()];
    if (line.isEmpty()) return std::nullopt;
    Columns column = *std::min_element(line.begin(), line.end(), [&](auto& a, auto& b) {
        return distance(a, pointer.x()) < distance(b, pointer.x());
    });
    // The column takes every run that overlaps it, which may widen it further.
    for (bool grown = true; grown;) {
        grown = false;
        for (const QList<Columns>& band : runs)
            for (const Columns& run : band)
                if (overlap(run, column) && (run.left < column.left || run.right > column.right)) {
                    column = {std::min(column.left, run.left), std::max(column.right, run.right)};
                    grown = true;
                }
    }

    const int margin = int(kEndMargin * wide.scale);
    // A side where the lines run on past the window's or the screen's edge stays where the strip
    // had it: they cannot be read whole there, and a word that the edge clips between two of its
    // letters would look whole.
    const bool left =
        sides.testFlag(Qt::LeftEdge) && column.left < strip.left && column.left >= kEdgeBlank;
    const bool right = sides.testFlag(Qt::RightEdge) && column.right > strip.right &&
                       column.right < wide.width - kEdgeBlank;
    if (!left && !right) return std::nullopt;
    // The read then ends with the column at both cutting sides, so that no piece of a column
    // beside comes near enough to be taken for part of its lines; nor does it take in a rule
    // beside the column, which the recogniser would read as a bar.
    Reach reach{strip};
    if (sides.testFlag(Qt::LeftEdge) && (left || column.left >= strip.left)) {
        const int farLeft = std::max(0, column.left - margin);
        reach.columns.left = column.left;
        while (reach.columns.left > farLeft && !rules[reach.columns.left - 1])
            --reach.columns.left;
    }
    if (sides.testFlag(Qt::RightEdge) && (right || column.right <= strip.right)) {
        const int farRight = std::min(wide.width - 1, column.right + margin);
        reach.columns.right = column.right;
        while (reach.columns.right < farRight && !rules[reach.columns.right + 1])
            ++reach.columns.right;
    }
    return reach;
}

} // namespace glossivo::LineReach
