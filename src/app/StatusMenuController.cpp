/*
 * Builds the tray's status menu from a fresh reading of the services each time it opens, and
 * carries out the item the user picks. open gathers the configuration, counts, the menu-bar word
 * and the frontmost application into a StatusMenuInput and passes it to buildStatusMenu. trigger
 * handles the switches and the menu-bar word's actions itself and hands any other action to the
 * handler registered for it through setHandler. The actions that have handlers are also passed to
 * buildStatusMenu, so handlers should be registered before the menu first opens.
 */
#include "app/StatusMenuController.h"

#include "app/MenuBarWord.h"
#include "model/ConfigStore.h"
#include "model/WordStore.h"

namespace glossivo {

StatusMenuController::StatusMenuController(Services services) : m_services(std::move(services)) {}

void StatusMenuController::setHandler(MenuAction action, std::function<void()> handler)
{
    m_handlers.insert(action, std::move(handler));
}

QList<StatusMenuItem> StatusMenuController::open()
{
    StatusMenuInput input;
    input.config = m_services.config.config();
    // Only the size of the session is kept, as the number of due words.
    input.dueCount = m_services.words.buildSession(0).size();
    // Counting the due words fills the learning slots: the first word to become a learning word
    // shows in this opening already, not only once the change has reached the menu-bar word.
    if (input.config.menuBarWord) m_services.menuBarWord.catchUp();
    input.word = m_services.menuBarWord.entry();
    // The glance is logged only when the flag is not yet set, so reopening the menu on the same
    // shown word does not log it again.
    if (input.word && !m_services.menuBarWord.glanced()) {
        m_services.menuBarWord.markGlanced();
        m_services.words.logEvent(QStringLiteral("glance"), input.word->headword);
    }
    input.wordCount = m_services.words.entries().size();
    input.learningCount = m_services.words.learningCount();
    input.spellCount = m_services.words.spellPracticeCount();
    // A missing journeyInstalled callback counts as not installed.
    input.journeyInstalled = m_services.journeyInstalled && m_services.journeyInstalled();
    input.front = m_services.front.frontmost();
    input.ownId = m_services.ownId;
    input.trusted = m_services.permissions.trusted();
    input.launchAtLogin = m_services.launchAtLogin.enabled();
    // input.windows lists each action that has a handler, for buildStatusMenu to use.
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it)
        input.windows.insert(it.key());
    return buildStatusMenu(input);
}

void StatusMenuController::trigger(const StatusMenuItem& item)
{
    // The switches read and write the configuration here; an action without a case goes to its
    // handler, and one without a handler does nothing.
    switch (item.action) {
    case MenuAction::none:
        return;
    case MenuAction::speakWord:
        if (const auto word = m_services.menuBarWord.entry(); word && m_services.speak)
            m_services.speak(word->headword);
        return;
    case MenuAction::nextWord:
        m_services.menuBarWord.next();
        return;
    case MenuAction::toggleMenuBarWord:
        flip(&AppConfig::menuBarWord);
        // The word moves on straight after the switch flips, so the menu bar follows the new
        // setting without waiting for the timer.
        m_services.menuBarWord.next();
        return;
    case MenuAction::toggleAutoPopup:
        flip(&AppConfig::autoPopupOnSelect);
        return;
    case MenuAction::toggleDwell:
        flip(&AppConfig::dwellLookup);
        return;
    case MenuAction::toggleHover:
        flip(&AppConfig::optionHoverOCR);
        return;
    case MenuAction::toggleRegion:
        flip(&AppConfig::optionRegionTranslate);
        return;
    case MenuAction::toggleExcluded:
        toggleExcluded(item.data);
        return;
    case MenuAction::toggleLaunchAtLogin:
        m_services.launchAtLogin.setEnabled(!m_services.launchAtLogin.enabled());
        return;
    default:
        // value() gives an empty function for an action with no handler, which the test skips.
        if (const auto handler = m_handlers.value(item.action)) handler();
        return;
    }
}

// The configuration is read whole at the click, so a change made meanwhile elsewhere stays.
void StatusMenuController::flip(bool AppConfig::*field)
{
    AppConfig config = m_services.config.config();
    config.*field = !(config.*field);
    m_services.config.setConfig(config);
}

// An empty id is ignored; otherwise the id is taken out of the list if it is there and added if
// not, on the configuration as read at the click, as flip does.
void StatusMenuController::toggleExcluded(const QString& id)
{
    if (id.isEmpty()) return;
    AppConfig config = m_services.config.config();
    if (config.excludedBundleIDs.contains(id))
        config.excludedBundleIDs.removeAt(config.excludedBundleIDs.indexOf(id));
    else
        config.excludedBundleIDs.append(id);
    m_services.config.setConfig(config);
}

} // namespace glossivo
