/*
 * Builds the widgets that the word-book detail panes share: a scrolling pane whose inner stack the
 * caller fills, plain labels, lines of parts joined by dots, icon rows, dividers and tinted cards.
 * Two helpers act on a pane after it is built. scrollTo keeps moving the scroll bar as the content
 * grows until it reaches the target. addCards fills the stack in batches and adds the next batch
 * when the bar nears its end. Both tie their connections to objects parented to the pane or its
 * content, so the connections end with those objects.
 */
#include "wordbook/views/DetailParts.h"

#include "ui/DesignSize.h"
#include "ui/FlowLayout.h"
#include "ui/PlainLabel.h"
#include "ui/RoundedPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace glossivo::DetailParts {

namespace {

// Paints only its fill, as a rounded panel of radius 8; card() gives it a layout for its contents.
class TintedCard : public QWidget {
public:
    TintedCard(const QColor& fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override { paintRoundedPanel(*this, 8, m_fill, 0); }

private:
    QColor m_fill;
};

} // namespace

QScrollArea* scrollingPane(QWidget* parent, QVBoxLayout*& stack)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // Because the bar always takes its room, the viewport width does not change when the content
    // starts to overflow, so wrapped text keeps its width.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget is resized to the viewport's width, and that is the width the stack's
    // wrapped labels break at.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    // At the top by a stretch below it, not by aligning the stack: an aligned layout gets its
    // preferred height rather than the one its wrapped lines need at the pane's width.
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    stack = new QVBoxLayout;
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(14);
    outer->addLayout(stack);
    outer->addStretch();
    scroll->setWidget(content);
    // Neither the content nor the viewport fills its background, so what lies behind the pane
    // shows through.
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

PlainLabel* text(const QString& text, qreal size, QFont::Weight weight, const QColor& colour,
                 QWidget* parent)
{
    auto* label = new PlainLabel(text, parent);
    label->setFont(DesignSize::font(label->font(), size, weight));
    label->colour(colour);
    label->setAccessibleName(text);
    return label;
}

QWidget* partsLine(const QStringList& parts, qreal size, const QColor& colour, QWidget* parent)
{
    auto* box = new QWidget(parent);
    QList<PlainLabel*> labels;
    // Each part except the last gets " ·" appended: ["A", "B", "C"] gives the labels "A ·", "B ·"
    // and "C".
    for (qsizetype i = 0; i < parts.size(); ++i)
        // The dot stays at the end of the line it follows.
        labels.append(text(i + 1 < parts.size() ? parts[i] + QStringLiteral(" ·") : parts[i], size,
                           QFont::Normal, colour, box));
    // Apart by a blank, as the words of one line are.
    auto* flow = new FlowLayout(
        QFontMetrics(DesignSize::font(box->font(), size)).horizontalAdvance(u' '), box);
    for (PlainLabel* label : labels)
        flow->addWidget(label);
    // Assistive tools read the parts as one line, with the separators put back.
    box->setAccessibleName(parts.join(QStringLiteral(" · ")));
    return box;
}

QWidget* iconText(Glyph glyph, const QString& shown, const QColor& colour, qreal size,
                  QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(box);
    // The icon is a square whose side is the font size rounded: a size of 13.5 gives 14 pixels.
    const int side = qRound(size);
    icon->setPixmap(glyphIcon(glyph, colour, side).pixmap(side, side));
    row->addWidget(icon);
    row->addWidget(text(shown, size, QFont::Normal, colour, box));
    box->setAccessibleName(shown);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

void scrollTo(QScrollArea* pane, int position)
{
    QScrollBar* bar = pane->verticalScrollBar();
    // A target at or above the top needs nothing, so no follower object is made.
    if (position <= 0) return;
    // The follower is parented to the pane and is the context of every connection below, so
    // deleting it ends them all.
    auto* follow = new QObject(pane);
    const auto place = [bar, position, follow] {
        // The value is clamped to the bar's current maximum: a target of 900 with a maximum of 600
        // sets 600 and waits for rangeChanged to raise the maximum.
        bar->setValue(qMin(position, bar->maximum()));
        if (bar->value() >= position) follow->deleteLater();
    };
    place();
    QObject::connect(bar, &QScrollBar::rangeChanged, follow, place);
    // A pane that got shorter never reaches the place: the reader's own scrolling wins then.
    QObject::connect(bar, &QScrollBar::sliderPressed, follow, &QObject::deleteLater);
    // After one second the follower is deleted, whether or not the target was reached.
    QTimer::singleShot(1000, follow, &QObject::deleteLater);
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    QColor colour = palette.color(QPalette::WindowText);
    // The line takes the palette's text colour at 15% opacity, so it follows both light and dark
    // palettes.
    colour.setAlphaF(0.15);
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    return line;
}

QWidget* card(const QColor& tint, qreal opacity, int padding, int spacing, QWidget* parent,
              QVBoxLayout*& stack)
{
    QColor fill = tint;
    // The given opacity replaces the tint's own alpha.
    fill.setAlphaF(opacity);
    auto* box = new TintedCard(fill, parent);
    stack = new QVBoxLayout(box);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(spacing);
    return box;
}

void addCards(QScrollArea* pane, QVBoxLayout* stack, qsizetype count,
              const std::function<QWidget*(qsizetype index, QWidget* parent)>& make,
              qsizetype batch)
{
    // Holds how many cards have been added so far. Both lambdas share it and keep it alive after
    // this function returns.
    auto added = std::make_shared<qsizetype>(0);
    QWidget* content = pane->widget();
    const auto addBatch = [stack, content, count, make, added, batch] {
        // With a count of 30 and a batch of 12, the first call adds 0–11, the next 12–23 and the
        // last 24–29.
        const qsizetype end = qMin(count, *added + batch);
        for (; *added < end; ++*added)
            stack->addWidget(make(*added, content));
    };
    addBatch();
    // When every card fits in the first batch, no connections are made.
    if (*added >= count) return;
    QScrollBar* bar = pane->verticalScrollBar();
    const auto more = [bar, addBatch, added, count] {
        // Near the end means within one page of the bottom. rangeChanged also calls this, so a
        // pane still too short to scroll (maximum 0) keeps adding batches until it can scroll or
        // every card is added.
        if (*added < count && bar->value() >= bar->maximum() - bar->pageStep()) addBatch();
    };
    // With content as the context, both connections end when the content widget is destroyed.
    QObject::connect(bar, &QScrollBar::valueChanged, content, more);
    QObject::connect(bar, &QScrollBar::rangeChanged, content, more);
}

} // namespace glossivo::DetailParts
