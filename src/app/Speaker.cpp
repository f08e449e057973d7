#include "app/Speaker.h"

#include "platform/speech/QtSpeechEngine.h"
#include "platform/speech/SpeechThread.h"

namespace glossivo {

Speaker::Speaker(std::unique_ptr<SpeechEngine> engine) : m_engine(std::move(engine)) {}

Speaker& Speaker::shared()
{
    // Never released: its engine ends with the application's event loop. At static destruction
    // the speech plugin's own data would already be gone.
    static Speaker* const speaker = new Speaker(std::make_unique<SpeechThread>(
        []() -> std::unique_ptr<SpeechEngine> { return QtSpeechEngine::create(); }));
    return *speaker;
}

void Speaker::speak(const QString& text)
{
    if (!m_engine) return;
    m_engine->stop();
    if (!text.isEmpty()) m_engine->say(text);
}

} // namespace glossivo
