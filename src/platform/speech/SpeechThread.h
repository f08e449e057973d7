#pragma once

#include "platform/SpeechEngine.h"

#include <QMetaObject>

#include <functional>
#include <memory>

class QThread;

namespace glossivo {

// An engine made and used on a thread of its own. Starting a speech service can take seconds
// (speech-dispatcher is spawned and lists its voices), and its calls may wait on a service that
// hangs; the caller's thread only hands requests over and never waits for them. The engine is
// made at once, so that it is ready before the first request; a request that comes earlier is
// carried out once it is.
class SpeechThread final : public SpeechEngine {
public:
    using MakeEngine = std::function<std::unique_ptr<SpeechEngine>()>;

    // Starts the thread, which makes its engine with `make` (none: silence). The thread ends
    // when the application is about to quit, or with this object.
    explicit SpeechThread(MakeEngine make);
    ~SpeechThread() override;

    void stop() override;
    void say(const QString& text) override;

    // Ends the thread, waiting a quarter second at most: a thread still held by a service that
    // does not answer is left to end with the process. Later requests are dropped.
    void finish();

private:
    void post(std::function<void(SpeechEngine&)> request);

    QThread* m_thread;
    // Lives on the thread; requests are carried out in its name.
    QObject* m_home;
    // Made, used and destroyed on the thread only.
    std::shared_ptr<std::unique_ptr<SpeechEngine>> m_engine;
    QMetaObject::Connection m_quitting;
};

} // namespace glossivo
