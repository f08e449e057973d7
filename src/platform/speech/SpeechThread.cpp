#include "platform/speech/SpeechThread.h"

#include <QCoreApplication>
#include <QThread>

namespace glossivo {

namespace {

// As long as the main thread ever waits on a service.
constexpr int kLongestWaitMs = 250;

} // namespace

SpeechThread::SpeechThread(MakeEngine make)
    : m_thread(new QThread), m_home(new QObject),
      m_engine(std::make_shared<std::unique_ptr<SpeechEngine>>())
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_home->moveToThread(m_thread);
    // The engine goes with the thread, on the thread, however its loop was ended.
    QObject::connect(
        m_thread, &QThread::finished, m_home, [engine = m_engine] { engine->reset(); },
        Qt::DirectConnection);
    QObject::connect(m_thread, &QThread::finished, m_home, &QObject::deleteLater);
    QMetaObject::invokeMethod(
        m_home,
        [engine = m_engine, make = std::move(make)] {
            if (make) *engine = make();
        },
        Qt::QueuedConnection);
    // The engine goes before the application object does: the process's speaker is never
    // released.
    if (QCoreApplication* application = QCoreApplication::instance())
        m_quitting = QObject::connect(application, &QCoreApplication::aboutToQuit, m_thread,
                                      [this] { finish(); });
    m_thread->start();
}

SpeechThread::~SpeechThread()
{
    finish();
}

void SpeechThread::stop()
{
    post([](SpeechEngine& engine) { engine.stop(); });
}

void SpeechThread::say(const QString& text)
{
    post([text](SpeechEngine& engine) { engine.say(text); });
}

void SpeechThread::finish()
{
    QObject::disconnect(m_quitting);
    if (!m_thread) return;
    m_home = nullptr;
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(kLongestWaitMs))) delete m_thread;
    m_thread = nullptr;
}

void SpeechThread::post(std::function<void(SpeechEngine&)> request)
{
    if (!m_home) return;
    QMetaObject::invokeMethod(
        m_home,
        [engine = m_engine, request = std::move(request)] {
            if (*engine) request(**engine);
        },
        Qt::QueuedConnection);
}

} // namespace glossivo
