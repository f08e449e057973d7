/*
 * Turns a saved WordEntry into the strings and flags that the word pane draws, so the widgets only
 * place them. wordDetailData fills the header, meaning, counts, form tiles and example captions
 * itself, and calls stageBarData and familyData for those two sections, each of which can also be
 * built alone. Every date goes through shortDate. filteredNotes works apart from the rest and
 * narrows a note list by the window's search text.
 */
#include "wordbook/WordDetailData.h"

#include "model/FormKindName.h"
#include "model/FormSlots.h"
#include "model/Learning.h"
#include "wordbook/StageTitles.h"
#include "wordbook/WordSearch.h"

namespace glossivo {

namespace {

// Separator between the parts of an example's caption.
const QString kDot = QStringLiteral(" · ");

} // namespace

QString shortDate(const QDateTime& time)
{
    // Written out, not in the system's locale: the rest of the window speaks Chinese whatever
    // the locale, and "6 Oct 2026" or "2026/9/4" beside it would read as a slip.
    return time.toLocalTime().date().toString(QStringLiteral("yyyy年M月d日"));
}

StageBarData stageBarData(const WordEntry& entry, const AppConfig& config, const QDateTime& now)
{
    StageBarData bar;
    bar.stage = Learning::displayStage(entry, config, now);
    bar.title = stageTitle(bar.stage);
    bar.inLearning = bar.stage == DisplayStage::learning;
    // An entry with no stored stage counts as seen, so it never gets a due line.
    const Stage stored = entry.stage.value_or(Stage::seen);
    // The due date means something only to a word the review schedules.
    if (entry.review && (stored == Stage::learning || stored == Stage::mastered))
        bar.due = {QStringLiteral("下次复习：%1").arg(shortDate(entry.review->due)),
                   QStringLiteral("复习过 %1 次").arg(entry.review->reps)};
    // A word with no review record counts as zero lapses. With a threshold of 8, a word at 8
    // lapses or more is marked.
    bar.leech = (entry.review ? entry.review->lapses : 0) >= config.leechThreshold;
    return bar;
}

FamilyData familyData(const WordEntry& entry, const QList<WordEntry>& members)
{
    FamilyData family;
    const QString root = entry.familyRoot.value_or(QString());
    // The comparison ignores letter case, so a root "Run" on the word "run" counts as the word
    // itself and is not shown.
    const bool rootDiffers = !root.isEmpty() && root.toLower() != entry.headword.toLower();
    if (rootDiffers) family.root = QStringLiteral("词根 %1").arg(root);
    for (Affix affix : entry.affixes.value_or(QList<Affix>()))
        family.affixes.append(affixPromptForm(affix) + u' ' + affixMeaning(affix));
    for (const WordEntry& member : members)
        family.members.append({member.id, member.headword, member.meaningZh});
    // The section shows when any one of its three parts has something in it; emptyText is used
    // only when members is empty.
    family.shown = rootDiffers || !family.affixes.isEmpty() || !family.members.isEmpty();
    // The hint names the root when it differs and the headword otherwise: root "act" on "react"
    // puts "act" in the sentence.
    family.emptyText = QStringLiteral("生词本里还没有同一家的词。遇到 %1 家族的其他词并保存，"
                                      "就会出现在这里。")
                           .arg(rootDiffers ? root : entry.headword);
    return family;
}

WordDetailData wordDetailData(const WordEntry& entry, const QList<WordEntry>& members,
                              const AppConfig& config, const QDateTime& now)
{
    WordDetailData data;
    data.headword = entry.headword;
    data.phonetic = entry.phonetic;
    // Without a part of speech the meaning starts the line.
    data.meaning = (entry.pos + u' ' + entry.meaningZh).trimmed();
    // Empty notes are skipped, so meaningNotes holds zero to two entries, with the English
    // definition first.
    for (const QString& note : {entry.definitionEn, entry.registerNoteZh})
        if (!note.isEmpty()) data.meaningNotes.append(note);
    data.counts = QStringLiteral("查过 %1 次 · 在 %2 天里遇到 · %3 保存")
                      .arg(entry.lookupCount)
                      .arg(Learning::days(entry).size())
                      .arg(shortDate(entry.createdAt));
    data.stageBar = stageBarData(entry, config, now);
    data.mnemonic = entry.mnemonic;

    const QList<FormSlot> shownSlots = formSlots(entry);
    // A word with fewer than two slots gets no tiles and an empty formCount, and WordDetail then
    // leaves the gallery out.
    if (shownSlots.size() >= 2) {
        qsizetype met = 0;
        for (const FormSlot& slot : shownSlots) {
            FormTileData tile{formKindName(slot.kind), slot.record.has_value(), {}, {}, {}};
            tile.help = QStringLiteral("在句子里遇到这种形式就会解锁");
            if (slot.record) {
                ++met;
                tile.form = slot.record->form;
                tile.count = QStringLiteral("遇到 %1 次").arg(slot.record->count);
                // A met form that has a non-empty sentence shows that sentence as its help instead
                // of the unlock hint.
                if (slot.record->sentence && !slot.record->sentence->isEmpty())
                    tile.help = *slot.record->sentence;
            }
            data.forms.append(tile);
        }
        // Three met forms out of five slots give "3/5".
        data.formCount = QStringLiteral("%1/%2").arg(met).arg(shownSlots.size());
    }

    data.family = familyData(entry, members);

    for (const Example& example : entry.examples) {
        // The caption runs in this order: the Chinese meaning, then "AI 例句" when the example was
        // generated, then the date, all joined by " · ".
        QStringList caption{example.meaningZh};
        if (example.isGenerated) caption.append(QStringLiteral("AI 例句"));
        caption.append(shortDate(example.addedAt));
        data.examples.append(
            {example.id, example.sentence, example.sentenceZh, caption.join(kDot),
             PageSource{example.sourceApp, example.sourceURL, example.sourceTitle}});
    }
    return data;
}

QList<AINote> filteredNotes(const QList<AINote>& notes, const QString& search)
{
    // WordSearch::query decides what counts as blank; an empty query returns the list unchanged,
    // in the same order.
    const QString query = WordSearch::query(search);
    if (query.isEmpty()) return notes;
    QList<AINote> shown;
    // The passage and the answer are lowercased before the substring test; matches keep the notes'
    // order.
    for (const AINote& note : notes)
        if (note.original.toLower().contains(query) || note.answer.toLower().contains(query))
            shown.append(note);
    return shown;
}

} // namespace glossivo
