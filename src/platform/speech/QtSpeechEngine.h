#pragma once

#include "platform/SpeechEngine.h"

#include <memory>

class QTextToSpeech;

namespace glossivo {

// Speech through Qt's text-to-speech plugins (speech-dispatcher, flite), used on the thread that
// made it.
class QtSpeechEngine final : public SpeechEngine {
public:
    // The first plugin that works, speech-dispatcher before the others; none when no plugin is
    // installed or none of them works. Waits while speech-dispatcher starts and lists its
    // voices, a second or more: call it where nobody waits for it.
    static std::unique_ptr<QtSpeechEngine> create();
    ~QtSpeechEngine() override;

    void stop() override;
    void say(const QString& text) override;

private:
    explicit QtSpeechEngine(QTextToSpeech* speech);

    QTextToSpeech* m_speech;
};

} // namespace glossivo
