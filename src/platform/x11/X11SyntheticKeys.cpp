#include "platform/x11/X11SyntheticKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace glossivo {

namespace {

constexpr std::chrono::seconds ownEventsArriveWithin(1);

} // namespace

X11SyntheticKeys::X11SyntheticKeys()
{
    m_connection.open();
}

bool X11SyntheticKeys::send(std::initializer_list<Key> keys)
{
    Display* display = m_connection.display();
    if (!display) return false;
    const auto now = forgetOld();
    for (const Key& key : keys) {
        m_sent.push_back({key, now});
        XTestFakeKeyEvent(display, key.keycode, key.press, CurrentTime);
    }
    XFlush(display);
    return true;
}

bool X11SyntheticKeys::tapUnusedKey()
{
    const unsigned int keycode = unusedKeycode();
    return keycode && send({{keycode, true}, {keycode, false}});
}

unsigned int X11SyntheticKeys::unusedKeycode()
{
    Display* display = m_connection.display();
    if (!display) return 0;
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* symbols = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKey);
    if (!symbols) return 0;
    // From the top: the lowest keycodes are the keys every keyboard has.
    unsigned int found = 0;
    for (int keycode = last; keycode >= first && !found; --keycode) {
        const KeySym* own = symbols + (keycode - first) * perKey;
        if (std::all_of(own, own + perKey, [](KeySym symbol) { return symbol == NoSymbol; }))
            found = unsigned(keycode);
    }
    XFree(symbols);
    return found;
}

bool X11SyntheticKeys::isOwn(unsigned int keycode, bool press)
{
    forgetOld();
    const auto sent = std::find_if(m_sent.begin(), m_sent.end(), [&](const Sent& s) {
        return s.key.keycode == keycode && s.key.press == press;
    });
    if (sent == m_sent.end()) return false;
    m_sent.erase(sent);
    return true;
}

std::chrono::steady_clock::time_point X11SyntheticKeys::forgetOld()
{
    // With nobody listening, nothing sent is ever recognised: the record stays short all the same.
    const auto now = std::chrono::steady_clock::now();
    while (!m_sent.empty() && now - m_sent.front().at > ownEventsArriveWithin)
        m_sent.pop_front();
    return now;
}

} // namespace glossivo
