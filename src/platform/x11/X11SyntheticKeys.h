#pragma once

#include "platform/x11/X11Connection.h"

#include <chrono>
#include <deque>
#include <initializer_list>

namespace glossivo {

// The keys this program types on the desktop through XTest, for the window that has the
// keyboard focus: the copy command, and the key that keeps a held modifier from counting as a
// tap of its own. XTest's events come back as input from the XTest device, like those of any
// other program that types through it; what was sent here is remembered for a moment, so that
// the desktop's input source can leave it out of what the triggers see.
class X11SyntheticKeys {
public:
    struct Key {
        unsigned int keycode;
        bool press;
    };

    X11SyntheticKeys();

    // Sends the presses and releases in this order; false when there is no X server.
    bool send(std::initializer_list<Key> keys);
    // Presses and releases a key that the keyboard map gives no symbol, which no program gives
    // a meaning to; false when every key has one.
    bool tapUnusedKey();
    // Whether a key event from the XTest device is one that was sent here. Each sent event is
    // recognised once, and only within a second, so that one lost on the way never makes a
    // key typed later disappear.
    bool isOwn(unsigned int keycode, bool press);

private:
    struct Sent {
        Key key;
        std::chrono::steady_clock::time_point at;
    };

    unsigned int unusedKeycode();
    // Forgets what was sent too long ago to be recognised still; gives the time now.
    std::chrono::steady_clock::time_point forgetOld();

    X11Connection m_connection;
    std::deque<Sent> m_sent;
};

} // namespace glossivo
