/*
 * Turns raw global input into dictionary lookups through four triggers: a finished selection (drag
 * or multi-click release), a held hover key, the pointer resting still (dwell), and a tapped
 * region key that opens a rectangle chooser for translation. Input signals arrive at the event
 * slots only between start() and stop(); each trigger waits on its own single-shot timer and then
 * runs a coroutine that reads the screen or the selection and drives the card. Each trigger keeps
 * a counter (selection generation, hover hold, dwell generation) that is bumped whenever its
 * gesture is superseded; a coroutine captures the counter before awaiting and drops its result on
 * a mismatch. A QPointer to this object is checked after every await, because the controller may
 * be destroyed while recognition runs. A pointer poll timer feeds moves that the input source may
 * not report, faster while a lookup is armed.
 */
#include "input/TriggerController.h"

#include "input/ContextRecognizer.h"
#include "input/GlobalInput.h"
#include "input/LookupCard.h"
#include "input/RegionChooser.h"
#include "input/ScreenText.h"
#include "input/SelectionKind.h"
#include "input/SelectionReader.h"
#include "input/WindowSystem.h"
#include "model/Graphemes.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace glossivo {

namespace {

using std::chrono::milliseconds;

// Button number compared with PointerEvent::button; only this button drives selections, while
// every button is still recorded in m_buttons.
constexpr int leftButton = 1;
// Press and release farther apart than this, measured straight, count as a drag: from (0,0) to
// (3,3) is about 4.24, a drag, while (2,3) is about 3.61 and is not.
constexpr double dragThreshold = 4.0;
// The first read after the hover key goes down waits this long; every later move while it is held
// restarts the timer with the shorter move delay, so reading happens once the pointer pauses.
constexpr milliseconds hoverPressDelay(250);
constexpr milliseconds hoverMoveDelay(200);
// Dwell lookups are refused this long after the last non-modifier key, so a pointer left resting
// while typing brings up no card.
constexpr qint64 dwellAfterKeyMs = 1500;
// When a dwell read finishes, the pointer must still be closer than this to where the read
// started, or the result is dropped.
constexpr double dwellStillDistance = 6.0;
// Horizontal offset from the region's left edge at which the result card is anchored.
constexpr int regionAnchorOffset = 24;
// Lock keys change no modifier that matters here and are no typing either.
constexpr quint32 capsLock = 0xffe5;
constexpr quint32 numLock = 0xff7f;

// Shown, with the permission flag set, when hover reading finds screen capture not allowed.
const QString hoverPermissionMessage =
    QStringLiteral("识别屏幕文字需要「屏幕录制」权限，请在设置里打开。");
const QString regionPermissionMessage =
    QStringLiteral("框选翻译需要「屏幕录制」权限，请在设置里打开。");
// The reason comes from the capture or the recogniser, in English: it goes on a line of its own.
const QString captureFailedMessage = QStringLiteral("截取屏幕失败。\n");
// Shown when a region read gives nothing or the empty text.
const QString nothingRecognizedMessage = QStringLiteral("框里没有识别到英文。");

double distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

// False for no rectangle; otherwise the rectangle is grown by dx at both sides and dy at top and
// bottom. A word box (100,50,40,12) with 60 and 40 covers x 40 to 200 and y 10 to 102.
bool contains(const std::optional<QRectF>& rect, qreal dx, qreal dy, QPoint p)
{
    return rect && rect->adjusted(-dx, -dy, dx, dy).contains(QPointF(p));
}

} // namespace

// Clamps to 0.3 to 3 seconds and rounds to whole milliseconds: 0.1 gives 300 ms, 5 gives 3000 ms,
// 1.5 gives 1500 ms.
milliseconds TriggerController::dwellDelay(double dwellSeconds)
{
    // A value that is not a number would make the clamp meaningless: take the default second.
    const double seconds = std::isnan(dwellSeconds) ? 1.0 : std::clamp(dwellSeconds, 0.3, 3.0);
    return milliseconds(std::lround(seconds * 1000));
}

// Only wires the timers; nothing is heard until start(). The pointer poll gets its interval from
// updatePointerPoll once started.
TriggerController::TriggerController(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    // Each qualifying release restarts this timer, so a quick run of releases is read once, after
    // the last one.
    m_selectionTimer.setSingleShot(true);
    m_selectionTimer.setInterval(milliseconds(80));
    connect(&m_selectionTimer, &QTimer::timeout, this, &TriggerController::readSelection);
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { performHover(); });
    m_dwellTimer.setSingleShot(true);
    // A coarse timer may end a one-second rest 50 ms early or late: the rest is the user's
    // setting, and a late lookup is felt.
    m_dwellTimer.setTimerType(Qt::PreciseTimer);
    // The timer is no longer active at its timeout, so updatePointerPoll first drops the poll back
    // to the resting interval (unless the hover key is held) before the lookup runs.
    connect(&m_dwellTimer, &QTimer::timeout, this, [this] {
        updatePointerPoll();
        performDwell();
    });
    connect(&m_pointerPoll, &QTimer::timeout, this, &TriggerController::pollPointer);
}

// Calls stop() first so that a second start neither duplicates the signal connections nor keeps
// stale key and button state. Connections are made before the input source starts, so its first
// events reach the slots.
bool TriggerController::start()
{
    stop();
    GlobalInput* input = &m_services.input;
    m_connections = {
        connect(input, &GlobalInput::buttonPressed, this, &TriggerController::mouseDown),
        connect(input, &GlobalInput::buttonReleased, this, &TriggerController::mouseUp),
        connect(input, &GlobalInput::keyPressed, this, &TriggerController::keyDown),
        connect(input, &GlobalInput::keyReleased, this, &TriggerController::keyUp),
        connect(input, &GlobalInput::scrolled, this, &TriggerController::scroll),
        connect(input, &GlobalInput::pointerMoved, this, &TriggerController::pointerAt),
    };
    if (!input->start()) return false;
    // Where the pointer rests now is no move: nothing is looked up before it moves once.
    m_pointer = m_services.windows.pointer();
    updatePointerPoll();
    return true;
}

// Clearing keys and buttons matters: a button left recorded as held would make dwellMayLook and
// scheduleDwell refuse every later dwell.
void TriggerController::stop()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_services.input.stop();
    m_pointerPoll.stop();
    cancelHover();
    cancelDwell();
    // Keys and buttons may change while nobody listens.
    m_modifiers.clear();
    m_buttons.clear();
    m_regionTaps.reset();
}

bool TriggerController::isRunning() const
{
    return !m_connections.isEmpty() && m_services.input.isRunning();
}

void TriggerController::setSelectionDelay(milliseconds delay)
{
    m_selectionTimer.setInterval(delay);
}

// Takes effect at once through updatePointerPoll, and is a no-op until started.
void TriggerController::setPointerPollIntervals(milliseconds armed, milliseconds resting)
{
    m_armedPoll = armed;
    m_restingPoll = resting;
    updatePointerPoll();
}

// Does nothing before start(). The timer is restarted only when stopped or when its interval
// changes, because restarting resets its phase, and this is called on every move and key, which
// would keep postponing the poll.
void TriggerController::updatePointerPoll()
{
    if (m_connections.isEmpty()) return;
    const milliseconds interval =
        m_hoverHeld || m_dwellTimer.isActive() ? m_armedPoll : m_restingPoll;
    if (!m_pointerPoll.isActive() || m_pointerPoll.intervalAsDuration() != interval)
        m_pointerPoll.start(interval);
}

// No active window means not excluded; otherwise a window of this program or an application whose
// id is in the configured exclusion list is excluded.
bool TriggerController::isFrontmostExcluded()
{
    const std::optional<WindowInfo> active = m_services.windows.activeWindow();
    if (!active) return false;
    if (m_services.isOwnWindow && m_services.isOwnWindow(active->id)) return true;
    return m_services.config().excludedBundleIDs.contains(active->appId);
}

void TriggerController::mouseDown(const PointerEvent& event)
{
    m_buttons.insert(event.button);
    if (event.button != leftButton) return;
    // Remembered so that the matching release is ignored even if the button goes up over another
    // window.
    m_pressOnOwnWindow = m_services.isOwnWindow && m_services.isOwnWindow(event.window);
    if (m_pressOnOwnWindow) return;
    // A double click selects at its second press: the selection is new since the first.
    if (m_clicks.press(event.button, event.position, event.timeMs) == 1) {
        m_mouseDownTime = event.timeMs;
        m_services.reader.gestureStarted();
    }
    m_mouseDownPoint = event.position;
    // A handleSelection still awaiting the reader for an earlier gesture sees the changed
    // generation and drops its result.
    ++m_selectionGeneration;
    m_regionTaps.reset();
    cancelDwell();
    m_dwellCard = false;
    m_services.card.hide();
}

void TriggerController::mouseUp(const PointerEvent& event)
{
    m_buttons.remove(event.button);
    if (event.button != leftButton) return;
    if (m_pressOnOwnWindow || (m_services.isOwnWindow && m_services.isOwnWindow(event.window)))
        return;
    if (!m_services.config().autoPopupOnSelect) return;
    if (isFrontmostExcluded()) return;
    const QPoint point = event.position;
    const bool dragged = m_mouseDownPoint && distance(*m_mouseDownPoint, point) > dragThreshold;
    // A plain click reads nothing; a second click of a double click gives a count of 2 and is read
    // even without movement.
    if (!dragged && m_clicks.count() < 2) return;
    m_selectionPoint = point;
    m_selectionTimer.start();
}

void TriggerController::keyDown(const KeyEvent& event)
{
    // Modifiers only update m_modifiers; flagsChanged runs just when the tracker reports a change,
    // so auto-repeat of a held modifier does not restart the hover delay.
    if (event.modifier) {
        if (m_modifiers.press(event)) flagsChanged(event.timeMs);
        return;
    }
    if (event.keysym == capsLock || event.keysym == numLock) return;
    // Typing into this program's own windows neither cancels the dwell nor hides the card.
    if (m_services.isOwnWindow && m_services.isOwnWindow(event.focusWindow)) return;
    m_lastKeyDownAt = nowMs();
    cancelDwell();
    if (event.escape) m_services.card.hide();
    // A key typed while the hover key is held makes a shortcut, not a hover.
    if (m_hoverHeld) cancelHover();
    m_regionTaps.reset();
}

void TriggerController::keyUp(const KeyEvent& event)
{
    if (m_modifiers.release(event)) flagsChanged(event.timeMs);
}

void TriggerController::scroll(const PointerEvent& event)
{
    if (m_services.isOwnWindow && m_services.isOwnWindow(event.window)) return;
    // Only a card offering translation is closed by scrolling; a lookup card stays.
    if (m_services.card.showsTranslateOffer()) m_services.card.hide();
}

// The hover key held with nothing else starts a hold: bumping m_hoverHold makes results of an
// earlier hold stale, and clearing the last word rectangle lets the same word be looked up again.
// Any other modifier state ends a hold. The region tap tracker gets whether the region key is held
// alone and whether no modifier is held, and reports when its tap sequence completes.
void TriggerController::flagsChanged(qint64 timeMs)
{
    const AppConfig config = m_services.config();
    if (m_modifiers.heldAlone(config.hoverKey)) {
        if (!m_hoverHeld) {
            m_hoverHeld = true;
            ++m_hoverHold;
            m_lastHoverRect.reset();
            scheduleHover(hoverPressDelay);
        }
    } else if (m_hoverHeld) {
        cancelHover();
    }
    updatePointerPoll();
    if (m_regionTaps.modifiersChanged(m_modifiers.heldAlone(config.regionKey), m_modifiers.none(),
                                      timeMs))
        startRegionSelection();
}

// Both the input source's move signal and the poll arrive here; equal positions are filtered so
// the two sources do not double-count a move.
void TriggerController::pointerAt(QPoint position)
{
    if (m_pointer == position) return;
    m_pointer = position;
    mouseMoved();
}

void TriggerController::pollPointer()
{
    pointerAt(m_services.windows.pointer());
}

void TriggerController::mouseMoved()
{
    // While hovering, moves only postpone the hover read; dwell is not scheduled.
    if (m_hoverHeld) {
        scheduleHover(hoverMoveDelay);
        return;
    }
    // pointerAt always sets m_pointer before calling this. A dwell card stays once the pointer has
    // come within 4 pixels of it; before that, leaving the word box grown by 60 and 40 hides it.
    const QPoint p = *m_pointer;
    if (m_dwellCard) {
        if (const std::optional<QRect> frame = m_services.card.visibleFrame()) {
            if (frame->adjusted(-4, -4, 4, 4).contains(p)) {
                m_dwellCardTouched = true;
            } else if (!m_dwellCardTouched && !contains(m_lastHoverRect, 60, 40, p)) {
                m_services.card.hide();
                m_dwellCard = false;
                m_lastHoverRect.reset();
            }
        }
    }
    // Restarting the dwell timer on every move makes it measure the rest since the last move.
    scheduleDwell();
}

void TriggerController::scheduleHover(milliseconds delay)
{
    m_hoverTimer.start(delay);
}

void TriggerController::cancelHover()
{
    m_hoverTimer.stop();
    // Bumping the hold when a hold ends makes a performHover in flight drop its word.
    if (m_hoverHeld) {
        m_hoverHeld = false;
        ++m_hoverHold;
    }
    updatePointerPoll();
}

QCoro::Task<> TriggerController::performHover()
{
    QPointer<TriggerController> self(this);
    // Captured before the await, then compared after it, so a release or re-press of the hover key
    // during recognition discards the word.
    const quint64 hold = m_hoverHold;
    ScreenText* screen = m_services.screen;
    if (!m_hoverHeld || !screen || !m_services.config().optionHoverOCR) co_return;
    if (isFrontmostExcluded() || regionShowing()) co_return;
    const QPoint p = m_services.windows.pointer();
    // Within 2 pixels of the word last shown, another read would show the same card again, so it
    // is skipped.
    if (pointerOnCard(p) || contains(m_lastHoverRect, 2, 2, p)) co_return;
    // From now on the hold is for a lookup: the program being read must not take its release
    // for a tap of the key alone, which opens a menu bar and moves the page under the card.
    if (m_maskedHold != hold) {
        m_maskedHold = hold;
        m_services.input.maskModifierTap();
    }
    if (!screen->captureAllowed()) {
        m_services.card.showError(hoverPermissionMessage, true, p);
        co_return;
    }
    std::optional<ScreenOCR::Result> result;
    std::optional<QString> failure;
    try {
        result = co_await screen->recognize(p, true);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // A null QPointer means the controller was destroyed during the await; no member may be
    // touched then.
    if (!self) co_return;
    if (failure) {
        m_services.card.showError(captureFailedMessage + *failure, false, p);
    } else if (result && result->word && m_hoverHeld && m_hoverHold == hold) {
        m_lastHoverRect = result->wordRect;
        m_dwellCard = false;
        // At the pointer of the capture, not where the pointer is now.
        m_services.card.lookup(*result->word, result->context, p);
    }
    // Emitted only after a read was attempted; the early returns emit nothing.
    Q_EMIT hoverHandled();
}

void TriggerController::scheduleDwell()
{
    cancelDwell();
    const AppConfig config = m_services.config();
    // Moves with a button held are a drag: the rest after it counts only from a new move, or
    // the word under a released selection would be looked up.
    if (config.dwellLookup && m_buttons.isEmpty())
        m_dwellTimer.start(dwellDelay(config.dwellSeconds));
    updatePointerPoll();
}

void TriggerController::cancelDwell()
{
    m_dwellTimer.stop();
    // A performDwell in flight sees the changed generation and does not open its card.
    ++m_dwellGeneration;
    updatePointerPoll();
}

bool TriggerController::dwellMayLook(QPoint p)
{
    if (!m_services.config().dwellLookup || m_hoverHeld || !m_services.screen) return false;
    if (isFrontmostExcluded() || regionShowing()) return false;
    if (!m_buttons.isEmpty() || !m_modifiers.none()) return false;
    // A key at 10000 ms and a check at 11200 ms gives 1200, within 1500, so the lookup is refused.
    if (m_lastKeyDownAt && nowMs() - *m_lastKeyDownAt <= dwellAfterKeyMs) return false;
    // The dwell trigger never asks for the permission: it only looks where it may.
    if (!m_services.screen->captureAllowed()) return false;
    if (pointerOnCard(p)) return false;
    // Without an inContentArea check every point qualifies.
    if (m_services.inContentArea && !m_services.inContentArea(p)) return false;
    // A card opened by another trigger is never replaced by a dwell lookup.
    if (cardVisible() && !m_dwellCard) return false;
    return !contains(m_lastHoverRect, 2, 2, p);
}

// Recognition errors are swallowed: a dwell never shows an error card. The conditions are checked
// again after the await because the card or the pointer may have changed meanwhile.
QCoro::Task<> TriggerController::performDwell()
{
    QPointer<TriggerController> self(this);
    const quint64 generation = m_dwellGeneration;
    const QPoint p = m_services.windows.pointer();
    if (!dwellMayLook(p)) co_return;
    std::optional<ScreenOCR::Result> result;
    try {
        result = co_await m_services.screen->recognize(p, true);
    } catch (const std::exception&) {
        result.reset();
    }
    if (!self) co_return;
    // A single grapheme such as "a" is not looked up; two or more are.
    const bool found = result && result->word && Graphemes::split(*result->word).size() >= 2;
    const bool stillResting = distance(m_services.windows.pointer(), p) < dwellStillDistance &&
                              generation == m_dwellGeneration;
    // The generation check also catches a move that returned to within 6 pixels, since every move
    // reschedules and so cancels the dwell.
    if (found && stillResting && (!cardVisible() || m_dwellCard)) {
        m_lastHoverRect = result->wordRect;
        m_dwellCard = true;
        m_dwellCardTouched = false;
        m_services.card.lookup(*result->word, result->context, p);
    }
    Q_EMIT dwellHandled();
}

void TriggerController::startRegionSelection()
{
    RegionChooser* regions = m_services.regions;
    if (!regions || !m_services.screen) return;
    if (!m_services.config().optionRegionTranslate || isFrontmostExcluded()) return;
    m_dwellCard = false;
    m_services.card.hide();
    if (!m_services.screen->captureAllowed()) {
        m_services.card.showError(regionPermissionMessage, true, m_services.windows.pointer());
        return;
    }
    cancelDwell();
    QPointer<TriggerController> self(this);
    // The chooser may call back after this controller is gone, so the callback holds a QPointer
    // rather than this.
    regions->begin([self](QRect rect) {
        if (self) self->translateRegion(rect);
    });
}

QCoro::Task<> TriggerController::translateRegion(QRect rect)
{
    QPointer<TriggerController> self(this);
    // Just under the rectangle's bottom-left corner.
    const QPoint anchor(rect.x() + regionAnchorOffset, rect.y() + rect.height());
    std::optional<QString> text;
    std::optional<QString> failure;
    try {
        text = co_await m_services.screen->recognizeText(rect);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) co_return;
    // Failures show the English reason on its own line after the fixed message.
    if (failure)
        m_services.card.showError(captureFailedMessage + *failure, false, anchor);
    else if (text && !text->isEmpty())
        // Whatever was recognised is translated: a region is not classified.
        m_services.card.showTranslation(*text, anchor);
    else
        m_services.card.showError(nothingRecognizedMessage, false, anchor);
    Q_EMIT regionHandled();
}

bool TriggerController::pointerOnCard(QPoint p) const
{
    const std::optional<QRect> frame = m_services.card.visibleFrame();
    return frame && frame->adjusted(-4, -4, 4, 4).contains(p);
}

bool TriggerController::cardVisible() const
{
    return m_services.card.visibleFrame().has_value();
}

bool TriggerController::regionShowing() const
{
    return m_services.regions && m_services.regions->isShowing();
}

qint64 TriggerController::nowMs() const
{
    // An injected clock is used when the services provide one; otherwise the steady clock, so
    // wall-clock changes cannot shift key timing.
    if (m_services.monotonicMs) return m_services.monotonicMs();
    return std::chrono::duration_cast<milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TriggerController::readSelection()
{
    // Bumping the generation here lets a later press invalidate this read. Without a recorded
    // press point the selection starts and ends at the release point.
    handleSelection(++m_selectionGeneration, m_mouseDownPoint.value_or(m_selectionPoint),
                    m_selectionPoint, m_mouseDownTime);
}

QCoro::Task<> TriggerController::handleSelection(quint64 generation, QPoint from, QPoint point,
                                                 qint64 mouseDownTime)
{
    QPointer<TriggerController> self(this);
    QPointer<SelectionReader> reader(&m_services.reader);
    // The reader is held by QPointer as well, since it may be destroyed during the await.
    const std::optional<SelectionReader::Result> reading = co_await reader->read(mouseDownTime);
    if (!self || !reader || generation != m_selectionGeneration) co_return;
    if (!reading) {
        Q_EMIT selectionHandled();
        co_return;
    }
    // The card about to open is not a dwell card.
    m_dwellCard = false;
    const SelectionKind kind = SelectionKind::classify(reading->text);
    switch (kind.kind()) {
    case SelectionKind::Kind::ignore:
        break;
    case SelectionKind::Kind::translate:
        m_services.card.offerTranslation(kind.text(), point);
        break;
    case SelectionKind::Kind::word: {
        std::optional<QString> context = reading->context;
        ContextRecognizer* recognizer = m_services.recognizer;
        // Only when the reader gave no context and capture is allowed is the screen read around
        // the selection; the generation is checked again after that second await.
        if (!context && recognizer && recognizer->captureAllowed()) {
            // Named, not a temporary in the awaited call: GCC 12 destroys such a temporary
            // twice.
            ScreenOCR::Selection selection{kind.text(), from, point};
            context = co_await recognizer->contextAround(std::move(selection));
            if (!self || generation != m_selectionGeneration) co_return;
        }
        m_services.card.lookup(kind.text(), context, point);
        break;
    }
    }
    // Reached for every kind, including ignored text, so listeners learn the selection was
    // handled; stale results return without emitting.
    Q_EMIT selectionHandled();
}

} // namespace glossivo
