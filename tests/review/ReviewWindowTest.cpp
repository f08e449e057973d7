/*
 * Drives the review window with key clicks and button clicks, the way a learner would, over the
 * state that ReviewStateFixture prepares. openWith must run first in every test: it builds a new
 * window over the fixture's state and waits until the window is active. Each test then starts a
 * session and reads the outcome from the session phase, the logged lines, the spoken list or the
 * screen state.
 */
#include "review/views/ReviewWindow.h"
#include "ReviewStateFixture.h"
#include "ui/ClampedLabel.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace glossivo;
using glossivo::testing::ReviewStateFixture;

namespace {

// The review window driven as the learner drives it, with keys and buttons, over a word book in
// a fresh folder; what it asked for is read from the session, the log and the speaker.
class ReviewWindowTest : public ReviewStateFixture {
protected:
    void openWith(const QList<WordEntry>& words)
    {
        // The old window goes first, so it is gone before startWith works again on the state it
        // was built over.
        window.reset();
        // Every text the app asks to speak is appended to spoken, which is how the Ctrl+R test
        // sees what was said.
        startWith(words, [this](const QString& text) { spoken.append(text); });
        window = std::make_unique<ReviewWindow>(*state);
        window->show();
        window->activateWindow();
        // Key clicks only reach the window once it is active. A failed ASSERT here returns from
        // openWith alone, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Due for review, met in a sentence in its plural, which a full spelling question asks.
    WordEntry harbour(int spellLevel = -1, const QString& sentenceZh = QString()) const
    {
        WordEntry entry = learning(QStringLiteral("harbour"));
        // The sixth field, lapses, is 0 here.
        entry.review = ReviewState{3, 5, clock.now(), clock.now().addDays(-3), 4, 0, 2};
        entry.examples = {Example{QUuid::createUuid(),
                                  QStringLiteral("The boats stayed in the harbours."),
                                  sentenceZh,
                                  "",
                                  false,
                                  {},
                                  {},
                                  {},
                                  clock.now()}};
        entry.forms =
            QList<FormRecord>{{FormKind::plural, "harbours", clock.now(), 1, std::nullopt}};
        // A negative level leaves spellPractice and spellLevel as learning() set them, so the word
        // is asked only as a recognition question.
        if (spellLevel >= 0) {
            entry.spellPractice = true;
            entry.spellLevel = spellLevel;
        }
        return entry;
    }

    // Returns the first child with this object name that is visible within the window, or nullptr
    // if there is none. Hidden widgets that share the name are skipped.
    template <class T = QAbstractButton> T* find(const char* name) const
    {
        for (T* child : window->findChildren<T*>(QString::fromLatin1(name)))
            if (child->isVisibleTo(window.get())) return child;
        return nullptr;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
    }

    std::unique_ptr<ReviewWindow> window;
    QStringList spoken;
};

// Every digit gets a fresh window and session, so each rating lands on a revealed question that
// has not been rated yet.
TEST_F(ReviewWindowTest, SpaceRevealsAndEachDigitRatesAsItsButtonSays)
{
    const QList<std::pair<Qt::Key, const char*>> keys{
        {Qt::Key_1, "again"}, {Qt::Key_2, "hard"}, {Qt::Key_3, "good"}, {Qt::Key_4, "easy"}};
    for (const auto& [digit, rating] : keys) {
        SCOPED_TRACE(rating);
        openWith({harbour()});
        session->start(0);
        key(Qt::Key_Space);
        ASSERT_TRUE(session->phase().isRevealed());
        key(digit);
        EXPECT_EQ(logged().last(), QStringLiteral("review ") + rating);
    }
}

TEST_F(ReviewWindowTest, CtrlRSaysTheAnswerAgainInTheFormItIsAsked)
{
    // At level 4 the spoken answer is the bare headword. At level 3 it is the plural met in the
    // sentence, as checked just below.
    openWith({harbour(4)});
    session->startSpelling();
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(spoken, QStringList{"harbour"});

    openWith({harbour(3)});
    session->startSpelling();
    ASSERT_EQ(session->current()->answer, "harbours");
    // Called on the state directly rather than through Ctrl+R, so this checks that replay uses the
    // current answer's form.
    state->replay();
    EXPECT_EQ(spoken.last(), "harbours");
}

TEST_F(ReviewWindowTest, TheAINoteIsDrawnFromItsMarkdownInItsFirstCharactersAndThreeLines)
{
    WordEntry entry = harbour();
    entry.notes = QList<AINote>{AINote{}};
    entry.notes->first().answer = "**be reluctant to do sth** 表示" + QString(200, u'很');
    openWith({entry});
    session->start(0);
    key(Qt::Key_Space);
    auto* note = find<ClampedLabel>("noteLabel");
    // The source is cut after 120 characters, which are the 29 of "**be reluctant to do sth** 表示"
    // with its four asterisks plus 91 很. The asterisks are then dropped and an ellipsis is added.
    EXPECT_EQ(note->accessibleName(), "be reluctant to do sth 表示" + QString(91, u'很') + "…");
    // The bold markup is rendered as rich text, so a closing tag directly follows the phrase.
    EXPECT_TRUE(note->text().contains("be reluctant to do sth</")) << note->text().toStdString();
    EXPECT_EQ(note->height(), note->heightForWidth(note->width()));
    // At most three lines, with 3 pixels to spare.
    EXPECT_LE(note->height(), 3 * note->fontMetrics().lineSpacing() + 3);
}

TEST_F(ReviewWindowTest, GivingUpGradesAnEmptyAnswerWhateverWasTyped)
{
    openWith({harbour(0)});
    session->startSpelling();
    // The correct headword is typed before giving up, to show the typed text is ignored.
    QTest::keyClicks(find<QLineEdit>("answerField"), "harbour");
    find("giveUpButton")->click();
    ASSERT_TRUE(session->phase().isRevealed());
    EXPECT_EQ(session->phase().rating, Rating::again);
}

TEST_F(ReviewWindowTest, LearningMoreStartsARoundOfFiveNewWordsPastTheDailyLimit)
{
    // With a limit of 0, none of the seven seen words enters the round until "more" is pressed.
    // The button then takes five of the seven.
    config.dailyNewLimit = 0;
    QList<WordEntry> seen;
    for (int i = 0; i < 7; ++i)
        seen.append(word(QStringLiteral("word%1").arg(i)));
    openWith(seen);
    session->start(0);
    ASSERT_TRUE(session->queue().empty());
    find("moreButton")->click();
    EXPECT_EQ(session->queue().size(), 5);
    EXPECT_EQ(state->screen().content, ReviewScreen::Content::recognition);
}

// Shrunk as far as it goes, the window still holds the rating row of a revealed answer.
TEST_F(ReviewWindowTest, AtItsSmallestTheRatingButtonsStayInside)
{
    // The Chinese sentence makes the revealed answer taller, so the squeeze is harder.
    openWith({harbour(-1, QStringLiteral("船只一直待在港口里。"))});
    session->start(0);
    key(Qt::Key_Space);
    // The window's minimum size limits the shrink, and the short wait lets the layout settle
    // before its geometry is read.
    window->resize(1, 1);
    QTest::qWait(20);
    ASSERT_GT(window->width(), 1);
    // The first and last rating buttons mark both ends of the row.
    for (const char* name : {"rate1", "rate4"}) {
        const QAbstractButton* button = find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(
            window->rect().contains(QRect(button->mapTo(window.get(), QPoint()), button->size())))
            << name;
    }
}

TEST_F(ReviewWindowTest, AnEmptyChineseSentenceIsLeftOut)
{
    for (const QString& chinese : {QString(), QStringLiteral("船只一直待在港口里。")}) {
        openWith({harbour(-1, chinese)});
        session->start(0);
        state->reveal();
        EXPECT_EQ(state->screen().answer.sentenceZh,
                  chinese.isEmpty() ? std::nullopt : std::optional(chinese));
    }
}

} // namespace
