/*
 * Runs the program in its coach self-test modes against a throw-away data folder and checks the
 * exact text it prints. The offline mode's report is compared with one rebuilt in-process from the
 * same folder through ConfigStore, WordStore, LearningLog and CoachFacts, all sharing a clock
 * pinned to one moment. Because the program reads the real clock, each expected text is built for
 * the moment before and after the run, and either one is accepted. The AI mode talks to a
 * FakeChatServer whose queued replies are used one per run, in order, and the test then inspects
 * the first request the server got. Every test also checks that the run left the folder's list of
 * files as it was.
 */
#include "ProgramRun.h"

#include "coach/CoachFacts.h"
#include "coach/CoachHistory.h"
#include "model/ConfigStore.h"
#include "model/DayKey.h"
#include "model/Graphemes.h"
#include "model/JsonFields.h"
#include "model/WordStore.h"
#include "support/DataFolder.h"
#include "support/FakeChatServer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>

using namespace glossivo;
using glossivo::testing::DataFolder;
using glossivo::testing::FakeChatServer;
using glossivo::testing::FakeReply;
using glossivo::testing::ProgramOutcome;
using glossivo::testing::runIn;

namespace {

// Made-up secrets. Assertions test them with contains() inside EXPECT_FALSE so that a failure
// does not print them.
const QString kKey = QStringLiteral("sk-coach-mode-51e0b8d2");
const QString kToken = QStringLiteral("sync-token-c4a19e");
const QString kPin =
    QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

// Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday, so dayOfWeek() - 1 indexes positions 0 to
// 6; a Sunday gives 7 - 1 = 6, the last character.
const QString kWeekdays = QStringLiteral("一二三四五六日");

// The first line of a record made at that moment.
QString nowLine(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const int hour = local.time().hour();
    // Hours 5–11, 12–17 and 18–22 get their own label, and everything else (23 and 0–4) falls to
    // the last one; hour 23 gives "深夜", and hour 4 does too.
    const QString part = hour >= 5 && hour <= 11    ? "上午"
                         : hour >= 12 && hour <= 17 ? "下午"
                         : hour >= 18 && hour <= 22 ? "晚上"
                                                    : "深夜";
    return "现在：" + local.date().toString("yyyy-MM-dd") + " 星期" +
           kWeekdays.at(local.date().dayOfWeek() - 1) + " " + part + " " + QString::number(hour) +
           " 点";
}

// The whole report for a record: it prints the record, today's list and the verdict.
QString coachReport(const QString& record, const QString& today)
{
    // The OK count is the number of pieces Graphemes::split returns for the record alone, not its
    // QString length, and today's list is not counted.
    return record + "\n\n--- 今天的复习 ---\n" + today + "\nOK " +
           QString::number(Graphemes::split(record).size()) + " 字，没有密钥\n";
}

// The report the program gives at a moment within the run (which may cross an hour).
template <class Expected>
void expectAtOneOf(const ProgramOutcome& outcome, const QDateTime& before, const QDateTime& after,
                   Expected expected)
{
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const QString early = expected(before);
    const QString late = expected(after);
    // The late text is tried first, and the early one is required only when the late one does not
    // match. A run that crosses an hour, which changes the hour and perhaps the part of day in
    // nowLine, still passes, and a failure shows the early text.
    if (outcome.out != late) {
        EXPECT_EQ(outcome.out, early);
    }
}

void writeConfig(const DataFolder& folder, const QJsonObject& config)
{
    folder.write("config.json", QJsonDocument(config).toJson());
}

} // namespace

TEST(CoachModes, theRecordOfAnEmptyBookIsThreeLinesAndAnOK)
{
    const DataFolder folder;
    const QDateTime before = QDateTime::currentDateTime();
    // On an empty folder, the record shows zero words, a quota of 30 and an empty list for today.
    const ProgramOutcome outcome = runIn(folder, {"--selftest-coach"});
    expectAtOneOf(outcome, before, QDateTime::currentDateTime(), [](const QDateTime& time) {
        return coachReport(
            nowLine(time) +
                "\n\n单词本一共 0 个词：在学 0、见过 0、休息 0、掌握 0、沉睡 0。「在学」"
                "名额 30 个（只有在学和掌握的词会复习）\n\n今天已经复习了 0 "
                "题。现在打开复习，这一轮有 8 题，每题大约 15～20 秒",
            "");
    });
    EXPECT_TRUE(folder.files().isEmpty());
}

TEST(CoachModes, theRecordOfTheDataFolderKeepsTheSecretsOut)
{
    // The program reads the real clock. The word and its review are made on the day the run
    // begins, never before its local midnight; a run that crossed the next midnight meanwhile,
    // which would find the review of yesterday, is made again.
    for (int run = 0; run < 2; ++run) {
        const DataFolder folder;
        writeConfig(folder, {{"apiKey", kKey},
                             {"syncServer", "https://sync.example.org"},
                             {"syncToken", kToken},
                             {"syncPin", kPin},
                             {"learningSlots", 12}});
        const QDateTime start = QDateTime::currentDateTimeUtc();
        const auto earlierToday = [&start](int seconds) {
            // Clamps to the local start of today, so the data never lands on yesterday. A run
            // starting at 00:00:20 local would put the word 60 seconds back, on the day before,
            // but max keeps it at midnight.
            return std::max(start.addSecs(-seconds), start.toLocalTime().date().startOfDay());
        };
        WordEntry apple;
        apple.id = QUuid::createUuid();
        apple.headword = "apple";
        apple.pos = "n.";
        apple.meaningZh = "苹果";
        apple.createdAt = earlierToday(60);
        apple.stage = Stage::learning;
        Example pasted;
        pasted.id = QUuid::createUuid();
        // The secrets go into both the sentence and the source title, so that the report's masking
        // of examples is exercised; the matching check expects "***" in both places.
        pasted.sentence = "the key " + kKey + " and the token " + kToken;
        pasted.sourceTitle = kPin;
        pasted.addedAt = apple.createdAt;
        apple.examples = {pasted};
        folder.write("words.json", QJsonDocument(Json::toArray(QList<WordEntry>{apple})).toJson());
        folder.write(
            "learning-log.jsonl",
            (LearningLog::Event{earlierToday(30), "review", "apple", "good"}.toLine() + "\n")
                .toUtf8());
        const QStringList files = folder.files();

        const QDateTime before = QDateTime::currentDateTime();
        const ProgramOutcome outcome = runIn(folder, {"--selftest-coach"});
        const QString out = outcome.out;
        // Only the first pass may be skipped, when the report's date is not the day the data was
        // made for, because midnight passed in between. The second pass is always checked.
        if (run == 0 && !out.startsWith("现在：" + DayKey::of(start) + " ")) continue;
        // Only the first 20 characters of the pin are searched for, so a copy that keeps at least
        // that prefix also fails.
        for (const QString& secret : {kKey, kToken, kPin.left(20)})
            EXPECT_FALSE(out.contains(secret));

        // The same record, built here over the same folder at the same moment.
        expectAtOneOf(
            outcome, before, QDateTime::currentDateTime(), [&folder](const QDateTime& time) {
                // A clock that always returns the chosen moment. The stores, the log and the facts
                // then all see the same time as nowLine for that moment.
                struct At : Clock {
                    QDateTime time;
                    QDateTime now() const override { return time; }
                } clock;
                clock.time = time;
                const ConfigStore config(folder.paths().config(), clock);
                // The store reads its settings through ConfigStore, so the learningSlots of 12 in
                // the file reaches the record, as checked below.
                const WordStore store(folder.paths(), clock, [&config] { return config.config(); });
                LearningLog log(folder.paths().log(), clock);
                const CoachFacts facts(
                    store, log, [&config] { return config.config(); }, clock);
                return coachReport(facts.build(time), facts.todayReview(time));
            });
        EXPECT_TRUE(out.contains("「在学」名额 12 个"));
        EXPECT_TRUE(out.contains("\n--- 今天的复习 ---\n- apple：想起来了\nOK "));
        EXPECT_TRUE(out.contains("来自 「***」：the key *** and the token ***"));
        EXPECT_EQ(folder.files(), files);
        // Stops after the first pass that is not skipped.
        return;
    }
}

namespace {

class CoachAIMode : public ::testing::Test {
protected:
    // Each test gets a fresh folder and server, with a key set and the base URL pointed at the
    // fake server.
    CoachAIMode() { writeConfig(folder, {{"apiKey", kKey}, {"baseURL", server.baseURL()}}); }

    ProgramOutcome run() const { return runIn(folder, {"--selftest-coach-ai"}); }

    DataFolder folder;
    FakeChatServer server;
};

} // namespace

TEST_F(CoachAIMode, printsTheStreamedBriefAndItsLength)
{
    // A brief of an earlier day is not followed up here.
    CoachHistory(folder.path("coach.json"))
        .record("2026-10-06", {CoachMessage::make(true, "旧简报")});
    const QStringList files = folder.files();
    // Three replies for three runs in order: two streamed deltas, then a stream with only the end
    // marker, then a 401.
    server.enqueue(FakeReply::events({FakeReply::deltaEvent("今天👍🏽"),
                                      FakeReply::deltaEvent("见。"), "data: [DONE]\n\n"}));
    server.enqueue(FakeReply::events({"data: [DONE]\n\n"}));
    server.enqueue(FakeReply::text(401, "{}"));

    const QDateTime before = QDateTime::currentDateTime();
    const ProgramOutcome first = run();
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    // The count of 5 comes from 今, 天, 👍🏽, 见 and 。: the emoji with its skin tone counts as one.
    EXPECT_EQ(first.out, "今天👍🏽见。\n\nOK 5 字\n");
    // An empty stream still prints the separator and an OK with a count of 0.
    EXPECT_EQ(run().out, "\n\nOK 0 字\n");
    const ProgramOutcome failed = run();
    EXPECT_EQ(failed.status, 0);
    // A rejected key is reported as a FAIL line on standard output, but the exit status stays 0.
    EXPECT_EQ(failed.out, "FAIL API key 不正确，请在设置里检查一下。\n");
    EXPECT_EQ(folder.files(), files);

    // The first request is the one from the streamed run.
    const QJsonObject request = server.requests().first().json();
    EXPECT_EQ(request["temperature"].toDouble(), 0.7);
    EXPECT_TRUE(request["stream"].toBool());
    const QJsonArray messages = request["messages"].toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject()["role"], "system");
    EXPECT_TRUE(
        messages[0].toObject()["content"].toString().startsWith("你是 Glossivo 里的英语教练"));
    const QString user = messages[1].toObject()["content"].toString();
    EXPECT_EQ(messages[1].toObject()["role"], "user");
    const QString after = nowLine(QDateTime::currentDateTime());
    EXPECT_TRUE(user.startsWith("这是学习记录：\n" + nowLine(before) + "\n") ||
                user.startsWith("这是学习记录：\n" + after + "\n"));
    EXPECT_TRUE(user.contains("这一轮有 8 题，每题大约 15～20 秒\n\n请写今天的教练简报。"));
    EXPECT_FALSE(user.contains("你上次（"));
}

TEST(CoachAIModeWithoutKey, printsOneFailLine)
{
    const DataFolder folder;
    const ProgramOutcome outcome = runIn(folder, {"--selftest-coach-ai"});
    EXPECT_EQ(outcome.status, 0);
    // With no config file there is no key, so the run prints a single FAIL line and creates
    // nothing, not even config.json.
    EXPECT_EQ(outcome.out, "FAIL 还没有填 DeepSeek API key，请在设置里填写。\n");
    EXPECT_TRUE(folder.files().isEmpty());
}
