#include "ui/ClampedLabel.h"

#include "model/Graphemes.h"
#include "ui/ElidedText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace glossivo {

namespace {

// Line breaks of the text break lines in a text layout too.
QString withLineSeparators(QString text)
{
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

ClampedLabel::ClampedLabel(Cut cut, QWidget* parent) : ClampedLabel(Markup(), parent)
{
    m_cut = std::move(cut);
}

ClampedLabel::ClampedLabel(Markup markup, QWidget* parent)
    : QLabel(parent), m_markup(std::move(markup))
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedLabel::setFullText(const QString& text)
{
    m_text = text;
    refresh();
    updateGeometry();
}

void ClampedLabel::setLineLimit(int lines)
{
    m_lineLimit = lines;
    refresh();
    updateGeometry();
}

QString ClampedLabel::shownText(int width) const
{
    if (m_lineLimit <= 0 || width <= 0) return m_text;
    // Emphasised words are drawn bold, a little wider: a few characters of room keep the cut
    // lines from wrapping once more.
    const int room = std::max(1, width - 3 * fontMetrics().averageCharWidth());
    const QString text = withLineSeparators(m_text);
    if (lineCount(text, font(), room) <= m_lineLimit) return m_text;
    return elidedLines(text, font(), room, m_lineLimit);
}

QString ClampedLabel::markupAt(int width) const
{
    return m_cut ? m_cut(m_text, cutEnd(width)) : m_markup(shownText(width));
}

// The longest start of the text, ended between two characters, whose lines fit.
qsizetype ClampedLabel::cutEnd(int width) const
{
    const qsizetype whole = m_text.size();
    if (m_lineLimit <= 0 || width <= 0 || linesOf(whole, width) <= m_lineLimit) return whole;
    qsizetype fits = 0;
    qsizetype over = whole;
    while (true) {
        const qsizetype middle = Graphemes::boundaryAtOrBefore(m_text, (fits + over) / 2);
        if (middle <= fits) break;
        (linesOf(middle, width) <= m_lineLimit ? fits : over) = middle;
    }
    return fits;
}

// A label breaks its lines only between words: text that is cut by what it draws is laid out, and
// drawn, here, breaking a word too long for a line as well.
void ClampedLabel::layOut(QTextDocument& document, const QString& markup, int width) const
{
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    if (m_cut) {
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document.setDefaultTextOption(option);
    }
    document.setHtml(markup);
    document.setTextWidth(width);
    document.size(); // lays it out
}

int ClampedLabel::linesOf(qsizetype end, int width) const
{
    QTextDocument document;
    layOut(document, m_cut(m_text, end), width);
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

int ClampedLabel::heightForWidth(int width) const
{
    QTextDocument document;
    layOut(document, markupAt(width), width);
    return static_cast<int>(std::ceil(document.size().height()));
}

void ClampedLabel::paintEvent(QPaintEvent* event)
{
    if (!m_cut) return QLabel::paintEvent(event);
    QTextDocument document;
    layOut(document, text(), width());
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    document.documentLayout()->draw(&painter, context);
}

QSize ClampedLabel::sizeHint() const
{
    constexpr int preferred = 400;
    return {preferred, heightForWidth(preferred)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 6, fontMetrics().height()};
}

void ClampedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ClampedLabel::refresh()
{
    const QString markup = markupAt(width());
    if (markup != text()) setText(markup);
}

} // namespace glossivo
