#pragma once

#include <QLabel>

#include <functional>

class QTextDocument;

namespace glossivo {

// Text from outside shown whole, or cut to a number of lines with "…" at the end of the last
// one, always fitting the width it is given. The owner turns the (possibly cut) text into rich
// text, escaping it there: emphasis or colour, but never the text's own markup.
class ClampedLabel : public QLabel {
    Q_OBJECT

public:
    using Markup = std::function<QString(const QString& text)>;
    // Rich text of the text's first `end` UTF-16 units, with "…" after them when that is not all
    // of it.
    using Cut = std::function<QString(const QString& text, qsizetype end)>;

    explicit ClampedLabel(Markup markup, QWidget* parent = nullptr);
    // Cut between two characters where the lines it draws fit: for text whose markup takes room
    // of its own, such as Markdown's markers.
    explicit ClampedLabel(Cut cut, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_text; }
    // At most this many lines; 0 shows all of it.
    void setLineLimit(int lines);
    int lineLimit() const { return m_lineLimit; }
    // The text as shown at that width: whole, or cut with "…".
    QString shownText(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QString markupAt(int width) const;
    qsizetype cutEnd(int width) const;
    int linesOf(qsizetype end, int width) const;
    void layOut(QTextDocument& document, const QString& markup, int width) const;

    Markup m_markup;
    Cut m_cut;
    QString m_text;
    int m_lineLimit = 0;
};

} // namespace glossivo
