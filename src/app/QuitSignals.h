#pragma once

#include <QByteArray>

#include <csignal>
#include <iterator>
#include <thread>

namespace glossivo {

// SIGTERM, SIGINT and SIGHUP (a logout, a service manager's stop, Ctrl+C in a terminal) end
// the program as its menu's 退出 does: through the event loop, so that what runs at its end
// (writing the changes that wait for another process's turn) runs. SIGTERM and SIGHUP only ever
// ask for that end, however often and whenever they come: a logout sends both, a service manager
// may repeat itself, and whoever will not wait sends SIGKILL. A SIGINT after any earlier request
// (退出 or a signal) is someone at a terminal who will not wait: it ends the program at once,
// whether or not the end's wait has begun, after writing on the error output the last words set
// for it, with status 130.
//
// The handler only writes the signal's number into a pipe. A thread of its own reads the pipe
// and acts: it asks the event loop to quit, or ends the program itself, so that a second Ctrl+C
// works while the loop is busy (in the end's wait or anywhere else), and the last words can be
// kept behind a lock instead of in what a handler may touch. One at a time per process; the
// signals' earlier handlers are back once it is gone.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // What a SIGINT that ends the program at once writes on the error output from now on
    // (lines of UTF-8); empty for nothing. Kept up to date with what is not saved.
    static void setLastWords(const QByteArray& text);
    // 退出: the end is asked for, as a signal asks for it.
    static void quit();
    // The end was asked for otherwise than by a signal (退出, a relaunch, the loop's end): a
    // SIGINT from now on ends the program at once.
    static void endAsked();

private:
    static void handle(int signal);
    void watch();
    [[noreturn]] static void endNow();

    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    int m_pipe[2] = {-1, -1}; // read end, write end
    struct sigaction m_previous[std::size(kSignals)];
    std::thread m_watcher;
};

} // namespace glossivo
