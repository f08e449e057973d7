#include "app/SingleInstance.h"
#include "app/TrayApplication.h"
#include "model/JsonFields.h"
#include "support/DataFolder.h"
#include "support/FakeSyncServer.h"
#include "sync/SyncService.h"
#include "wordbook/views/WordBookWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace glossivo {
namespace {

using testing::DataFolder;
using testing::FakeSyncServer;

// How long the sound on the null sink lasts, from the first to the last sample (16-bit,
// 16 kHz) above a whisper.
double soundSeconds(const QByteArray& recorded)
{
    const auto* samples = reinterpret_cast<const qint16*>(recorded.constData());
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < recorded.size() / 2; ++i) {
        if (std::abs(int(samples[i])) < 1000) continue;
        if (first < 0) first = i;
        last = i;
    }
    return first < 0 ? 0.0 : (last - first) / 16000.0;
}

// The tray as the program composes it from the process's own stores, services and desktop
// backends, not from fakes: its menu offers the windows it can open, and sync starts with it.
// (Each test runs in a process of its own, so the process-wide objects start here.)
TEST(TrayComposition, TheRunningTrayOffersItsWindowsAndStartsSync)
{
    if (!qEnvironmentVariableIsSet("GLOSSIVO_DESKTOP_TESTS") ||
        !qEnvironmentVariableIsSet("DISPLAY"))
        GTEST_SKIP() << "needs the test desktop (scripts/test)";
    const DataFolder folder;
    FakeSyncServer server;
    const SyncLink link = server.link();
    folder.write("config.json", QJsonDocument(QJsonObject{{"apiKey", "sk-composition-0001"},
                                                          {"syncServer", link.server},
                                                          {"syncToken", link.token},
                                                          {"syncPin", link.pin}})
                                    .toJson());
    folder.write("sync-state.json.tmp-aB3xQ9", "{");
    folder.write("coach.json.tmp-Zz09Yy", "[");
    qputenv("GLOSSIVO_DATA_DIR", folder.paths().supportDir().toLocal8Bit());

    SingleInstance instance(SingleInstance::channelName(folder.paths().supportDir()));
    ASSERT_TRUE(instance.claim());
    TrayComposition composition(instance);
    composition.delegate().launch();

    QStringList rows;
    for (const StatusMenuItem& item : composition.delegate().menuController().open())
        rows.append(item.title);
    for (const QString row : {"查词…", "设置…", "退出 Glossivo"})
        EXPECT_TRUE(rows.contains(row)) << rows.join(u'|').toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([] { return SyncService::shared().lastSyncAt().has_value(); }, 20000));
    EXPECT_EQ(server.requestCount("GET", "/v1/bundle"), 1);
    EXPECT_EQ(SyncService::shared().lastError(), std::nullopt);
    // What killed writes left beside sync-state.json and coach.json is gone.
    EXPECT_FALSE(folder.exists("sync-state.json.tmp-aB3xQ9"));
    EXPECT_FALSE(folder.exists("coach.json.tmp-Zz09Yy"));
}

// A speaker button of the running tray is heard on the desktop's sound server: the tray starts
// its engine, and the word reaches the null sink as a word, not as silence.
TEST(TrayComposition, AWordBooksSpeakerButtonIsHeard)
{
    if (!qEnvironmentVariableIsSet("GLOSSIVO_DESKTOP_TESTS") ||
        !qEnvironmentVariableIsSet("DISPLAY"))
        GTEST_SKIP() << "needs the test desktop (scripts/test)";
    const DataFolder folder;
    WordEntry harbor;
    harbor.id = QUuid::createUuid();
    harbor.headword = "harbor";
    harbor.meaningZh = "港口";
    harbor.createdAt = QDateTime::currentDateTimeUtc();
    folder.write("words.json", QJsonDocument(Json::toArray(QList{harbor})).toJson());
    folder.write("config.json", R"({"apiKey": "sk-composition-0002"})");
    qputenv("GLOSSIVO_DATA_DIR", folder.paths().supportDir().toLocal8Bit());
    SingleInstance instance(SingleInstance::channelName(folder.paths().supportDir()));
    ASSERT_TRUE(instance.claim());
    TrayComposition composition(instance);
    composition.delegate().launch();

    composition.delegate().showWords();
    WordBookWindow* window = composition.delegate().wordsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->wordList()->setCurrentIndex(window->wordList()->model()->index(0, 0));
    QToolButton* speaker = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        speaker = window->findChild<QToolButton*>("speakButton");
        return speaker && speaker->isVisible();
    }));

    QProcess recorder;
    QByteArray recorded;
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput,
                     [&] { recorded += recorder.readAllStandardOutput(); });
    recorder.start("parec", {"--device=glossivo_null.monitor", "--raw", "--format=s16le",
                             "--channels=1", "--rate=16000"});
    ASSERT_TRUE(recorder.waitForStarted());
    QTest::mouseClick(speaker, Qt::LeftButton);
    // However long the engine still takes to start: a word is some tenths of a second long.
    EXPECT_TRUE(QTest::qWaitFor([&] { return soundSeconds(recorded) > 0.3; }, 20000))
        << soundSeconds(recorded) << " s of sound in " << recorded.size() / 32000.0 << " s";
    recorder.kill();
    recorder.waitForFinished();
}

} // namespace
} // namespace glossivo
