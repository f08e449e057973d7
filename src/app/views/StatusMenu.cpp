/*
 * Builds the tray menu from a list of StatusMenuItem values and makes the keys it shows work while
 * it is open. fillStatusMenu empties the menu and adds one entry per item, in list order: a
 * separator, a MenuLine widget for items that need rich or multi-line text, or an ordinary QAction
 * for the rest. Every entry, however it is clicked or keyed, ends in the caller's trigger callback
 * with its own copy of the item. runShownKeys installs a ShownKeys filter on the menu, which
 * matches key presses against the shortcuts fillStatusMenu set, so it depends on showKeys having
 * been true.
 */
#include "app/views/StatusMenu.h"

#include "model/BidiControls.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace glossivo {

namespace {

// Pixels of extra left margin per indent level of a label line.
constexpr int kIndent = 16;
// Where the menu's own items start their text, past the check and icon column.
constexpr int kTextStart = 28;

// Desktop icon-theme names standing in for the symbol names of the menu's model.
QString themeIcon(const QString& symbol)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("speaker.wave.2"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("view-refresh")},
        {QStringLiteral("rectangle.stack"), QStringLiteral("view-list")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("emblem-ok")},
        {QStringLiteral("character.cursor.ibeam"), QStringLiteral("insert-text")},
        {QStringLiteral("person.wave.2"), QStringLiteral("user-available")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find")},
        {QStringLiteral("book.pages"), QStringLiteral("x-office-document")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("dialog-warning")},
    };
    // A symbol with no entry in the table yields an empty theme name.
    return names.value(symbol);
}

// Outside text (a headword, a sentence) escaped before it becomes markup.
QString html(const QString& text)
{
    // Newlines become <br> because rich text would otherwise fold them into spaces.
    return BidiControls::removed(text).toHtmlEscaped().replace(QLatin1Char('\n'),
                                                               QStringLiteral("<br>"));
}

QString richTitle(const StatusMenuItem& item, const QPalette& palette, int pixelSize)
{
    // Text outside the bold range uses the placeholder colour, and the bold range uses the normal
    // window-text colour.
    const QString secondary = palette.color(QPalette::PlaceholderText).name();
    const QString label = palette.color(QPalette::WindowText).name();
    // With no bold range the range starts at the end of the title, so everything falls into
    // `before`, e.g. "run fast" gives before "run fast", inside "" and after "". With bold {4, 4},
    // "run fast" gives before "run ", inside "fast" and after "".
    const TextRange bold = item.bold.value_or(TextRange{item.title.size(), 0});
    const QString before = item.title.left(bold.location);
    const QString inside = item.title.mid(bold.location, bold.length);
    const QString after = item.title.mid(bold.location + bold.length);
    // For the word style the bold part is drawn two pixels larger than the menu font, e.g. a 13 px
    // menu font gives 15 px.
    const QString boldStyle = item.style == StatusMenuItem::Style::word
                                  ? QStringLiteral("font-weight:700; font-size:%1px; color:%2")
                                        .arg(pixelSize + 2)
                                        .arg(label)
                                  : QStringLiteral("font-weight:700; color:%1").arg(label);
    // The five values go in through a single multi-argument arg call, so a "%2" inside escaped
    // user text is not replaced again.
    return QStringLiteral("<span style=\"color:%1\">%2<span style=\"%3\">%4</span>%5</span>")
        .arg(secondary, html(before), boldStyle, html(inside), html(after));
}

// A menu line that is a label: highlighted under the pointer, and a click runs its action.
class MenuLine : public QWidget {
public:
    MenuLine(QMenu& menu, const StatusMenuItem& item, std::function<void()> click)
        : m_click(std::move(click))
    {
        setObjectName(QStringLiteral("menuLine"));
        auto* layout = new QHBoxLayout(this);
        // The left margin lines the text up with ordinary items and then indents it, e.g. indent 2
        // gives 28 + 2 × 16 = 60 px.
        layout->setContentsMargins(kTextStart + item.indent * kIndent, 3, 16, 3);
        if (!item.symbol.isEmpty()) {
            auto* icon = new QLabel;
            icon->setPixmap(QIcon::fromTheme(themeIcon(item.symbol)).pixmap(16, 16));
            icon->setFixedWidth(16);
            layout->addWidget(icon, 0, Qt::AlignTop);
        }
        m_text = new QLabel;
        m_text->setObjectName(QStringLiteral("menuLineText"));
        if (item.style == StatusMenuItem::Style::plain) {
            m_text->setTextFormat(Qt::PlainText);
            m_text->setText(BidiControls::removed(item.title));
        } else {
            m_text->setTextFormat(Qt::RichText);
            // Colours come from the menu's palette and the size from its font, so the label
            // matches the menu it sits in.
            m_text->setText(richTitle(item, menu.palette(), QFontInfo(menu.font()).pixelSize()));
        }
        layout->addWidget(m_text, 1);
        setToolTip(item.tooltip);
        setMouseTracking(true);
    }

protected:
    void enterEvent(QEnterEvent*) override { highlight(true); }
    void leaveEvent(QEvent*) override { highlight(false); }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Remembers whether a left press started on this line, so that the release can tell a
        // click on the line from a drag that ends over it.
        m_pressed = event->button() == Qt::LeftButton;
    }
    // Only a click made on the line runs it. The click on the tray icon that opens the menu
    // ends over the menu's first line, and that release must not speak the word.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool clicked = m_pressed && event->button() == Qt::LeftButton &&
                             rect().contains(event->position().toPoint());
        // Cleared on every release, so a later release with no press on this line does not count.
        m_pressed = false;
        if (clicked) m_click();
    }

private:
    void highlight(bool on)
    {
        // Filled only under the pointer; otherwise the menu's own background shows through.
        setAutoFillBackground(on);
        // The role can stay Highlight while the pointer is away, because without auto-fill the
        // background is not painted.
        setBackgroundRole(QPalette::Highlight);
        m_text->setForegroundRole(on ? QPalette::HighlightedText : QPalette::WindowText);
    }

    QLabel* m_text = nullptr;
    std::function<void()> m_click;
    bool m_pressed = false;
};

class ShownKeys : public QObject {
public:
    // Parented to the menu, so the filter is deleted together with it.
    explicit ShownKeys(QMenu& menu) : QObject(&menu), m_menu(menu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses sent to the menu itself are looked at. Everything else passes through
        // untouched.
        if (watched != &m_menu || event->type() != QEvent::KeyPress) return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(press->keyCombination());
        for (QAction* action : m_menu.actions()) {
            // Actions without a key, with a different key, or disabled are skipped. The first
            // match wins and the press is consumed.
            if (action->shortcut().isEmpty() || action->shortcut() != pressed ||
                !action->isEnabled())
                continue;
            // Closed first, so that a window the item opens can take the keyboard.
            m_menu.hide();
            action->trigger();
            return true;
        }
        return false;
    }

private:
    QMenu& m_menu;
};

bool isLabelLine(const StatusMenuItem& item)
{
    // Any styled item, or a plain item whose title spans several lines, needs a widget line,
    // because a QAction title shows one line with no bold.
    return item.style != StatusMenuItem::Style::plain || item.title.contains(QLatin1Char('\n'));
}

} // namespace

void fillStatusMenu(QMenu& menu, const QList<StatusMenuItem>& items,
                    const std::function<void(const StatusMenuItem&)>& trigger, bool showKeys)
{
    // Removes the entries of an earlier fill, so the menu can be refilled each time the items
    // change.
    menu.clear();
    menu.setToolTipsVisible(true);
    for (const StatusMenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        if (isLabelLine(item)) {
            auto* action = new QWidgetAction(&menu);
            action->setText(item.title);
            // The menu is closed before the action fires. The action's triggered signal then
            // reaches the same trigger callback that an ordinary item uses.
            action->setDefaultWidget(new MenuLine(menu, item, [&menu, action] {
                menu.close();
                action->trigger();
            }));
            QObject::connect(action, &QAction::triggered, &menu,
                             [trigger, item] { trigger(item); });
            menu.addAction(action);
            continue;
        }
        QString title = item.title;
        // A single '&' would be taken by Qt as a mnemonic marker, so each one is doubled to show
        // literally.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Plain items indent with four spaces per level, because they have no layout margin to
        // adjust.
        title.prepend(QString(item.indent * 4, QLatin1Char(' ')));
        QAction* action = menu.addAction(title);
        if (!item.symbol.isEmpty()) action->setIcon(QIcon::fromTheme(themeIcon(item.symbol)));
        if (showKeys && !item.shortcut.isEmpty())
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + item.shortcut.toUpper()));
        // Only items with a checked value become checkable. The others show no check mark at all.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(*item.checked);
        }
        if (!item.tooltip.isEmpty()) action->setToolTip(item.tooltip);
        action->setData(item.data);
        QObject::connect(action, &QAction::triggered, &menu, [trigger, item] { trigger(item); });
    }
}

void runShownKeys(QMenu& menu)
{
    menu.installEventFilter(new ShownKeys(menu));
}

} // namespace glossivo
