#include "input/LineReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace glossivo;

namespace {

// Lines of words drawn as dark strokes on a white picture 1000 pixels wide at 96 dpi: each word
// 40 pixels wide and 6 from the next, a stroke of 2 every 5 pixels and one at its end, each line
// 14 pixels high and 24 below the one before.
struct Run {
    int from;
    int count;
};
using Row = std::vector<Run>;

GrayImage picture(const std::vector<Row>& rows, int scale, int rule)
{
    GrayImage image{1000 * scale, 200 * scale, {}, qreal(scale)};
    image.pixels.fill(char(255), qsizetype(image.width) * image.height);
    const auto inked = [](int offset) { return offset % 5 < 2 || offset == 39; };
    for (size_t i = 0; i < rows.size(); ++i)
        for (const Run& run : rows[i])
            for (int word = 0; word < run.count; ++word)
                for (int y = (10 + 24 * int(i)) * scale; y < (24 + 24 * int(i)) * scale; ++y)
                    for (int x = (run.from + 46 * word) * scale;
                         x < std::min(run.from + 46 * word + 40, 1000) * scale; ++x)
                        if (x >= 0 && inked(x / scale - run.from - 46 * word))
                            image.pixels[qsizetype(y) * image.width + x] = char(20);
    // A window's border: a line one pixel wide at 96 dpi, from the top to the bottom.
    for (int y = 0; rule >= 0 && y < image.height; ++y)
        for (int x = rule * scale; x < (rule + 1) * scale; ++x)
            image.pixels[qsizetype(y) * image.width + x] = char(120);
    return image;
}

struct Case {
    const char* name;
    std::vector<Row> rows;
    Qt::Edges sides;
    int pointerRow;
    int pointerX;
    // At 96 dpi: the first column and the last.
    std::optional<LineReach::Reach> reach;
    int rule = -1; // the column of a border drawn down the picture
};

} // namespace

// The strip covers columns 300 to 700 of a picture reaching to the window's sides.
TEST(LineReach, ReadsTheLinesThatTheStripsSidesCutToTheirEnds)
{
    const Qt::Edges both = Qt::LeftEdge | Qt::RightEdge;
    const Case cases[] = {
        {"lines past both sides",
         {{{20, 20}}, {{20, 20}}, {{20, 20}}},
         both,
         1,
         500,
         LineReach::Reach{{8, 945}}},
        {"a side in the space between two words",
         {{{210, 12}}, {{210, 12}}},
         both,
         0,
         500,
         LineReach::Reach{{198, 767}}},
        {"a side that cuts nothing stays",
         {{{20, 20}}, {{20, 20}}},
         Qt::RightEdge,
         0,
         500,
         LineReach::Reach{{300, 945}}},
        {"lines inside the strip", {{{320, 8}}, {{320, 8}}}, both, 0, 500, std::nullopt},
        {"a line of the band longer than the pointer's",
         {{{320, 14}}, {{320, 4}}},
         both,
         1,
         400,
         LineReach::Reach{{308, 969}}},
        {"a column beside, cut by the right side",
         {{{20, 12}, {625, 8}}, {{20, 12}, {625, 8}}},
         both,
         0,
         500,
         LineReach::Reach{{8, 577}}},
        {"only the column beside cut",
         {{{320, 5}, {610, 5}}, {{320, 5}, {610, 5}}},
         both,
         1,
         400,
         std::nullopt},
        {"a column beside, left of the strip",
         {{{20, 5}, {330, 10}}, {{20, 5}, {330, 10}}},
         both,
         0,
         660,
         LineReach::Reach{{318, 795}}},
        {"a border just past the lines' ends",
         {{{20, 20}}, {{20, 20}}},
         both,
         0,
         500,
         LineReach::Reach{{8, 939}},
         940},
        {"lines running off the window, which cannot be read whole",
         {{{-20, 23}}, {{-19, 23}}},
         both,
         0,
         500,
         std::nullopt},
    };
    for (const Case& c : cases)
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (scale == 2 ? " at 200 %" : ""));
            // A column at 96 dpi is `scale` columns of the picture.
            const auto first = [scale](int column) { return column * scale; };
            const auto last = [scale](int column) { return column * scale + scale - 1; };
            const auto reach =
                LineReach::of(picture(c.rows, scale, c.rule), {first(300), last(700)}, c.sides,
                              QPoint(c.pointerX * scale, (17 + 24 * c.pointerRow) * scale));
            ASSERT_EQ(reach.has_value(), c.reach.has_value());
            if (!reach) continue;
            EXPECT_EQ(reach->columns, LineReach::Columns(first(c.reach->columns.left),
                                                         last(c.reach->columns.right)));
        }
}
