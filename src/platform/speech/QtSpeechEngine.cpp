#include "platform/speech/QtSpeechEngine.h"

#include <QTextToSpeech>

#include <algorithm>

#include <malloc.h>

namespace glossivo {

namespace {

// 0.45 on a scale from 0 to 1 whose normal pace is 0.5, moved onto Qt's -1 to 1 around 0.
constexpr double kRate = (0.45 - 0.5) * 2.0;

// speech-dispatcher first: Qt 6.4's flite plugin fails or lags behind a PulseAudio server, and
// stays the way out where no speech-dispatcher can be reached.
QStringList enginesInOrder()
{
    QStringList engines = QTextToSpeech::availableEngines();
    std::stable_partition(engines.begin(), engines.end(),
                          [](const QString& name) { return name == u"speechd"; });
    return engines;
}

void chooseAmericanVoice(QTextToSpeech& speech)
{
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    if (!speech.availableLocales().contains(american)) return;
    speech.setLocale(american);
    // The voices offered are those of the locale just set. Qt files all of espeak-ng's English
    // voices under en-US, the Caribbean one first; the American one goes by this name.
    const QList<QVoice> voices = speech.availableVoices();
    const auto named =
        std::ranges::find(voices, QStringLiteral("English (America)"), &QVoice::name);
    if (named != voices.end())
        speech.setVoice(*named);
    else if (!voices.isEmpty())
        speech.setVoice(voices.first());
}

} // namespace

std::unique_ptr<QtSpeechEngine> QtSpeechEngine::create()
{
    for (const QString& engine : enginesInOrder()) {
        auto speech = std::make_unique<QTextToSpeech>(engine);
        // A speech-dispatcher without a synthesizer offers no language, and its placeholder
        // module would only say that speech is not set up.
        if (speech->state() == QTextToSpeech::Error || speech->availableLocales().isEmpty())
            continue;
        chooseAmericanVoice(*speech);
        speech->setRate(kRate);
        // The voice lists read on the way, a megabyte of text and more, would otherwise stay in
        // the thread's heap, free but held.
        ::malloc_trim(0);
        return std::unique_ptr<QtSpeechEngine>(new QtSpeechEngine(speech.release()));
    }
    return nullptr;
}

QtSpeechEngine::QtSpeechEngine(QTextToSpeech* speech) : m_speech(speech) {}

QtSpeechEngine::~QtSpeechEngine()
{
    delete m_speech;
}

void QtSpeechEngine::stop()
{
    m_speech->stop();
}

void QtSpeechEngine::say(const QString& text)
{
    m_speech->say(text);
}

} // namespace glossivo
