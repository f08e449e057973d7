/*
 * Builds a word book populated with many kinds of words, grammar encounters, affixes and notes,
 * opens a `WordBookWindow` on it, and saves a PNG of every tab, selection and detail layout in
 * both light and dark palettes. `fill` must run after the empty-window snapshot and before the
 * window is reopened, since it fills the fixture's stores that the next `open` shows. Each
 * `snapshot` also checks that the widget has no layout faults and is not a near-blank image.
 * `everyState` changes the application palette and the window size, and restores both before it
 * returns.
 */
#include "WordBookFixture.h"

#include "support/DarkPalette.h"
#include "support/LayoutCheck.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

namespace glossivo {
namespace {

class WordBookSnapshots : public testing::WordBookFixture {
protected:
    // Each entry below sets a different combination of stage, register, flags and dates, so the
    // list and detail snapshots cover them side by side.
    void fill()
    {
        addWord("reluctant", "不情愿的；勉强的", Stage::learning).wantToLearn = true;
        WordEntry& run = addWord("run", "跑；运行；经营");
        run.spellPractice = true;
        run.register_ = Register::casual;
        // A single default-constructed note, so `run` carries a note with every field left empty.
        run.notes = QList<AINote>{AINote{}};
        addWord("photosynthesis", "光合作用", Stage::mastered).register_ = Register::technical;
        addWord("ferry", "渡船", Stage::resting);
        addWord("gonna", "要（going to 的口语缩写）").register_ = Register::slang;
        // A word with no stage at all, created 90 days before the fixture clock.
        addWord("notwithstanding", "尽管；虽然", std::nullopt).createdAt = clock.now().addDays(-90);
        addWord("rerun", "重播；重新运行");
        addGrammar(GrammarPoint::passive, "build", "built", "The bridge was built in 1990.")
            .sentenceZh = "这座桥建于 1990 年。";
        GrammarEncounter& sold =
            addGrammar(GrammarPoint::passive, "sell", "sold", "The house was sold last week.");
        sold.noteZh = "was + 过去分词，表示被动。";
        sold.sourceApp = "Firefox";
        sold.sourceURL = "https://news.example.com/a";
        addGrammar(GrammarPoint::pastSimple, "run", "ran", "She ran all the way home.");
        addAffix(Affix::re, "rerun", "run", "They rerun the show every summer.");
        addAffix(Affix::re, "rewrite", "Write");
        addAffix(Affix::tion, "information", "inform", "");
        addWord("reluctance", "不情愿").familyRoot = "luct";
        fillFullWord();
        WordEntry& longWord = addWord("internationalization", "国际化", Stage::learning);
        longWord.phonetic = "/ˌɪntərˌnæʃənələˈzeɪʃən/";
        longWord.register_ = Register::technical;
        // A stage line as long as it gets: a two-digit month and day, a long count, the mark.
        longWord.review = ReviewState{};
        longWord.review->due = QDateTime(QDate(2026, 12, 14), QTime(12, 0));
        longWord.review->reps = 1234;
        longWord.review->lapses = 9;
        longWord.examples.append(Example{QUuid::createUuid(),
                                         "Internationalization takes time.",
                                         "国际化需要时间。",
                                         "国际化",
                                         false,
                                         {},
                                         {},
                                         {},
                                         clock.now()});
        longWord.notes =
            QList<AINote>{note({}, "链接？", "https://example.org/" + QString(300, 'x'), {})};
        // A headword of 100000 letters, used by the last snapshot to stress list and detail
        // layout.
        addWord(QString(100000, 'a'), "一个十万个字母的词");
        // Sentence-level notes for the notes tab; the second has an empty translation.
        notes = {note("Nothing notwithstanding, the bridge was built in a year.",
                      "为什么这里用被动？",
                      "因为重点是 *桥*，不是建桥的人。`was built` 是一般过去时的被动。",
                      "尽管如此，这座桥还是在一年内建成了。"),
                 note("He ran home.", "ran 是什么形式？", "run 的过去式。", "")};
    }

    // Builds a note with fixed source, page title and timestamp so only the passage, question,
    // answer and translation differ between notes.
    static AINote note(const QString& original, const QString& question, const QString& answer,
                       const QString& translation)
    {
        return AINote{QUuid::createUuid(),
                      question,
                      answer,
                      original,
                      translation,
                      QString("Firefox"),
                      QString("https://news.example.com/bridge"),
                      QString("The new bridge"),
                      QDateTime(QDate(2026, 2, 3), QTime(9, 0))};
    }

    // Adds its own `reluctant` entry, separate from the one at the top of `fill`, and records its
    // id in `full` so the `word-full` snapshot can select it.
    void fillFullWord()
    {
        WordEntry& e = addWord("reluctant", "不情愿的；勉强的", Stage::learning);
        full = e.id;
        e.phonetic = "/rɪˈlʌktənt/";
        e.pos = "adj.";
        e.definitionEn = "unwilling and hesitant";
        e.register_ = Register::formal;
        e.registerNoteZh = "多用于书面语";
        e.lookupCount = 7;
        // Three separate encounter days.
        e.encounterDays = QStringList{"2026-01-02", "2026-01-09", "2026-02-01"};
        e.mnemonic = "re（反）+ luct（挣扎）：一直在挣扎，不情愿。";
        e.familyRoot = "luct";
        e.affixes = QList<Affix>{Affix::re};
        e.review = ReviewState{};
        // Due three days after the fixture clock, so the due date moves with the clock.
        e.review->due = clock.now().addDays(3);
        e.review->reps = 6;
        e.review->lapses = 5;
        e.inflections = QMap<QString, QString>{{"comparative", "more reluctant"},
                                               {"superlative", "most reluctant"}};
        e.forms = QList<FormRecord>{
            FormRecord{FormKind::base, "reluctant", clock.now(), 4, QString("She was reluctant.")}};
        // Each tuple is sentence, translation, meaning in context and whether it was generated;
        // the second has an empty meaning and is the only generated one.
        const QList<std::tuple<const char*, const char*, const char*, bool>> examples{
            {"She was reluctant to leave the party early.", "她不愿意早早离开派对。", "不情愿的",
             false},
            {"He gave a reluctant smile.", "他勉强笑了笑。", "", true},
            {"Reluctant buyers waited for prices to fall.", "犹豫的买家在等降价。", "犹豫的",
             false}};
        for (const auto& [sentence, zh, meaning, generated] : examples)
            e.examples.append(Example{QUuid::createUuid(), QString::fromUtf8(sentence),
                                      QString::fromUtf8(zh), QString::fromUtf8(meaning), generated,
                                      QString("Firefox"), QString("https://news.example.com/a"),
                                      QString("Markets today"), clock.now().addDays(-3)});
        e.notes = QList<AINote>{
            note({}, "reluctant 和 unwilling 有什么区别？",
                 "**reluctant** 强调心里 *不情愿* 但可能还是会做；`unwilling` 更强调拒绝。", {}),
            note({}, "怎么记？", "想想 **re-** 加 *luct*（挣扎）。", {})};
    }
    QUuid full;

    void snapshot(const QString& name, QWidget& widget, bool dark)
    {
        // Lets pending layout and paint events run before the widget is checked and grabbed.
        QTest::qWait(20);
        EXPECT_EQ(test::layoutFaults(&widget), "") << name.toStdString();
        const QImage image = widget.grab().toImage();
        // More than 8 distinct colours guards against an image that is blank or a single flat
        // fill.
        EXPECT_GT(test::colourCount(image), 8) << name.toStdString();
        const QString file = test::snapshotFolder(QStringLiteral("wordbook")) + u'/' + name +
                             (dark ? "-dark" : "") + ".png";
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }

    void everyState(bool dark)
    {
        // Saved here and restored at the end, so a dark run does not leave its palette behind.
        const QPalette light = QApplication::palette();
        if (dark) QApplication::setPalette(testing::darkPalette());
        {
            WordBookWindow& empty = open();
            snapshot("words-empty", empty, dark);
        }
        fill();
        WordBookWindow& shown = open();
        snapshot("words", shown, dark);
        // Row 1 of the word model is selected to show the list's selected style.
        shown.wordList()->setCurrentIndex(shown.wordModel()->index(1));
        snapshot("words-selected", shown, dark);

        // Index 5 is the sixth `addWord` call in `fill`, the word with no stage; the menu is
        // deleted below, so the caller owns it.
        QMenu* menu = shown.wordMenu(words.at(5).id);
        menu->popup(QPoint(0, 0));
        // The longer wait gives the popup time to show before it is grabbed.
        QTest::qWait(50);
        snapshot("menu", *menu, dark);
        delete menu;

        auto* search = shown.findChild<QLineEdit*>("searchField");
        // A search that matches nothing; clearing it afterwards restores the full list for the
        // later tabs.
        search->setText("qqq");
        snapshot("search-nothing", shown, dark);
        search->clear();

        auto* tabs = shown.findChild<QTabBar*>("tabPicker");
        tabs->setCurrentIndex(1);
        snapshot("grammar", shown, dark);
        auto* grammarList = shown.findChild<QListView*>("grammarList");
        // The grammar list's rows sit one past their enum value, so row 0 comes before the first
        // point; `passive` has two encounters from `fill`.
        grammarList->setCurrentIndex(
            grammarList->model()->index(1 + int(GrammarPoint::passive), 0));
        snapshot("grammar-selected", shown, dark);
        // `future` has no encounters in `fill`, which gives the locked state.
        grammarList->setCurrentIndex(grammarList->model()->index(1 + int(GrammarPoint::future), 0));
        snapshot("grammar-locked", shown, dark);

        tabs->setCurrentIndex(2);
        snapshot("affixes", shown, dark);
        auto* affixList = shown.findChild<QListView*>("affixList");
        // The affix row uses the same one-past-the-enum offset as the grammar list.
        affixList->setCurrentIndex(affixList->model()->index(1 + int(Affix::re), 0));
        snapshot("affixes-selected", shown, dark);

        tabs->setCurrentIndex(3);
        snapshot("notes", shown, dark);
        shown.noteList()->setCurrentIndex(shown.noteList()->model()->index(0, 0));
        snapshot("notes-selected", shown, dark);

        tabs->setCurrentIndex(0);
        // A tall window so the full entry's detail fits without scrolling.
        shown.resize(820, 1500);
        shown.state().setSelection(full);
        QTest::qWait(20);
        snapshot("word-full", shown, dark);
        // Index 6 is `rerun`, added with only a headword and meaning, so its detail is as bare as
        // the book has.
        shown.state().setSelection(words.at(6).id);
        QTest::qWait(20);
        snapshot("word-bare", shown, dark);
        shown.resize(WordBookWindow::kInitialSize);
        // The entry just before the last is `internationalization`, with its long phonetic, stage
        // line and unbroken link.
        shown.state().setSelection(words.at(words.size() - 2).id);
        snapshot("word-long", shown, dark);
        // The same entry at a narrower width shows how the long parts wrap.
        shown.resize(640, WordBookWindow::kInitialSize.height());
        snapshot("word-long-narrow", shown, dark);
        shown.resize(WordBookWindow::kInitialSize);
        shown.state().setSelection(words.last().id);
        snapshot("word-100000-letters", shown, dark);
        // The window is destroyed before the palette is restored, so it never repaints with the
        // other palette.
        window.reset();
        QApplication::setPalette(light);
    }
};

TEST_F(WordBookSnapshots, EveryTabLight)
{
    everyState(false);
}

TEST_F(WordBookSnapshots, EveryTabDark)
{
    everyState(true);
}

} // namespace
} // namespace glossivo
