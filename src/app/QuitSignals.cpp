#include "app/QuitSignals.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace glossivo {

namespace {

// What the handler touches: the pipe's write end, nothing else.
volatile sig_atomic_t s_writeEnd = -1;
// Whether the end was asked for, by a signal or otherwise.
std::atomic<bool> s_asked{false};
std::mutex s_lastWordsLock;
QByteArray s_lastWords;
// Asks the watching thread to stop; no signal has the number 0.
constexpr char kStop = 0;

} // namespace

QuitSignals::QuitSignals()
{
    Q_ASSERT(s_writeEnd < 0);
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) {
        qWarning("Glossivo: no pipe for the end signals: %s", strerror(errno));
        return;
    }
    // A full pipe holds more requests than the watcher needs; the handler must never block.
    ::fcntl(m_pipe[1], F_SETFL, ::fcntl(m_pipe[1], F_GETFL) | O_NONBLOCK);
    s_asked = false;
    s_writeEnd = m_pipe[1];
    m_watcher = std::thread(&QuitSignals::watch, this);
    struct sigaction action = {};
    action.sa_handler = &QuitSignals::handle;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the watcher learns of the signal from the pipe.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
}

QuitSignals::~QuitSignals()
{
    if (m_pipe[0] < 0) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    s_writeEnd = -1;
    // Behind every signal's byte, so that a SIGINT already sent is still acted on.
    while (::write(m_pipe[1], &kStop, 1) < 0 && (errno == EINTR || errno == EAGAIN)) {
    }
    m_watcher.join();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void QuitSignals::setLastWords(const QByteArray& text)
{
    const std::lock_guard lock(s_lastWordsLock);
    s_lastWords = text;
}

void QuitSignals::quit()
{
    endAsked();
    QCoreApplication::quit();
}

void QuitSignals::endAsked()
{
    s_asked = true;
}

void QuitSignals::handle(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &byte, 1);
    errno = saved;
}

void QuitSignals::watch()
{
    for (;;) {
        char byte = kStop;
        const ssize_t read = ::read(m_pipe[0], &byte, 1);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0 || byte == kStop) return;
        const bool askedBefore = s_asked.exchange(true);
        if (byte == SIGINT && askedBefore) endNow();
        // Every request goes to the loop, which quits once; one that comes during the end's
        // wait is never read, as the end goes on anyway.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
}

void QuitSignals::endNow()
{
    // Held until the process is gone: the words cannot change while they are written.
    s_lastWordsLock.lock();
    const char* words = s_lastWords.constData();
    const std::size_t size = std::size_t(s_lastWords.size());
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = ::write(STDERR_FILENO, words + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += std::size_t(written);
    }
    // 128 + SIGINT, as a shell reports a program that Ctrl+C ended.
    ::_exit(130);
}

} // namespace glossivo
