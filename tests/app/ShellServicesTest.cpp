/*
 * Tests the desktop shell services: the autostart entry, speech on the caller's thread and on a
 * worker thread, the single-instance channel, the growth record page and its script, program names
 * read from desktop entries, the X11 permission decision and the version text. Each test builds
 * its object over temporary folders or fakes, then checks the files written, the calls recorded or
 * the signals received. The speech thread test shares a SpeechService between the test and engines
 * made on the worker thread, and the two sides wait on its semaphores.
 */
#include "app/ApplicationNames.h"
#include "app/AutostartFile.h"
#include "app/GrowthRecord.h"
#include "app/SettingsState.h"
#include "app/SingleInstance.h"
#include "app/Speaker.h"
#include "platform/speech/SpeechThread.h"
#include "platform/x11/X11PermissionProbe.h"
#include "support/DataFolder.h"
#include "support/FakeChatServer.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace glossivo {
namespace {

using testing::DataFolder;
using testing::FakeChatServer;
using testing::FakeSpeechEngine;

TEST(Autostart, WritesAnEntryThatStartsThisProgramAndRemovesIt)
{
    QTemporaryDir home;
    QStringList logged;
    // Neither config nor autostart exists yet, so enabling must create the folders as well as the
    // file.
    const QString path = home.filePath("config/autostart/glossivo.desktop");
    AutostartFile autostart(path, "/opt/My Apps/glossivo",
                            [&](const QString& line) { logged.append(line); });
    EXPECT_FALSE(autostart.enabled());
    autostart.setEnabled(true);
    EXPECT_TRUE(autostart.enabled());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The Exec path is quoted because it contains a space.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/My Apps/glossivo\"\n"));
    EXPECT_TRUE(text.contains("\nIcon=glossivo\n"));
    autostart.setEnabled(true); // again: the same entry, no complaint
    autostart.setEnabled(false);
    EXPECT_FALSE(autostart.enabled());
    EXPECT_FALSE(QFile::exists(path));
    autostart.setEnabled(false);
    // Enabling an entry that already exists and disabling one that is already gone both log
    // nothing.
    EXPECT_TRUE(logged.isEmpty());

    // Either key that desktops switch an entry off with, without removing it.
    for (const char* off : {"Hidden=true\n", "X-GNOME-Autostart-enabled = false\n"}) {
        QFile hidden(path);
        // Each round writes a fresh entry, adds one key that turns it off, checks it reads as
        // disabled while the file still exists, then removes it for the next round.
        autostart.setEnabled(true);
        ASSERT_TRUE(hidden.open(QIODevice::Append));
        hidden.write(off);
        hidden.close();
        EXPECT_FALSE(autostart.enabled()) << off;
        autostart.setEnabled(false);
    }
}

TEST(Autostart, AFailureLogsTheLineAndChangesNothing)
{
    QTemporaryDir home;
    QFile blocker(home.filePath("autostart"));
    // A plain file named autostart stops the folder from being created, so writing the entry
    // fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QStringList logged;
    AutostartFile autostart(home.filePath("autostart/glossivo.desktop"), "/usr/bin/glossivo",
                            [&](const QString& line) { logged.append(line); });
    autostart.setEnabled(true);
    EXPECT_FALSE(autostart.enabled());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("Glossivo: 设置开机启动失败 "));
    // The logged line is the fixed prefix followed by a reason, so it is longer than the prefix
    // alone.
    EXPECT_GT(logged[0].size(), QString("Glossivo: 设置开机启动失败 ").size());
}

TEST(Autostart, ExecArgumentsAreQuotedOnlyWhenNeeded)
{
    for (const auto& [path, expected] :
         {std::pair{"/usr/bin/glossivo", "/usr/bin/glossivo"},
          {"/home/li/my apps/glossivo", "\"/home/li/my apps/glossivo\""},
          {"/tmp/$x\"y`z\\w", "\"/tmp/\\$x\\\"y\\`z\\\\w\""},
          {"/tmp/100%/glossivo", "/tmp/100%%/glossivo"}})
        EXPECT_EQ(AutostartFile::execArgument(path), expected) << path;
}

TEST(SpeakerTest, StopsBeforeEverySpeechAndIsSilentWithoutAnEngine)
{
    QStringList calls;
    Speaker speaker(std::make_unique<FakeSpeechEngine>(calls));
    speaker.speak("reluctant");
    speaker.speak("meander");
    speaker.speak("");
    // Every speak stops the engine first, and empty text only stops it.
    EXPECT_EQ(calls, (QStringList{"stop", "say reluctant", "stop", "say meander", "stop"}));
    Speaker silent(nullptr);
    silent.speak("anything"); // nothing to crash on
}

// A speech service that starts when the test lets it (or after ten seconds: a caller that
// waited for it would come back only then, having made the engine itself), and what its engine
// was asked on which threads. Each note releases `noted`; the test reads what it has acquired.
struct SpeechService {
    // Called on the engine's thread. The release comes after the writes, so a test that has
    // acquired a note can read calls and threads.
    void note(const QString& call)
    {
        calls.append(call);
        threads.insert(QThread::currentThread());
        noted.release();
    }
    QStringList calls;
    QSet<QThread*> threads;
    QSemaphore noted, start;
    // Atomic because the worker thread sets it while the test thread polls it.
    std::atomic<bool> starting = false;
};

class NotingEngine final : public SpeechEngine {
public:
    explicit NotingEngine(std::shared_ptr<SpeechService> service) : m_service(std::move(service)) {}
    // The destructor notes "gone", so the log shows when and on which thread the engine is
    // destroyed.
    ~NotingEngine() override { m_service->note("gone"); }
    void stop() override { m_service->note("stop"); }
    void say(const QString& text) override { m_service->note("say " + text); }

private:
    std::shared_ptr<SpeechService> m_service;
};

SpeechThread::MakeEngine starting(std::shared_ptr<SpeechService> service)
{
    // The factory runs on the speech thread. It raises starting, then blocks until the test
    // releases start or ten seconds pass, and only then makes the engine.
    return [service]() -> std::unique_ptr<SpeechEngine> {
        service->starting = true;
        service->start.tryAcquire(1, 10000);
        service->note("made");
        return std::make_unique<NotingEngine>(service);
    };
}

TEST(SpeechThreadTest, TheEngineStartsAndSpeaksOnItsOwnThreadWhileTheCallerGoesOn)
{
    const auto service = std::make_shared<SpeechService>();
    {
        Speaker speaker(std::make_unique<SpeechThread>(starting(service)));
        // Both requests are made while the factory is still blocked.
        speaker.speak("harbor"); // before the engine is up: carried out once it is
        speaker.speak("ferry");
        service->start.release();
        // Five notes: made, then a stop and a say for each word.
        ASSERT_TRUE(service->noted.tryAcquire(5, 5000));
    }
    // Leaving the scope destroyed the Speaker, and the engine's "gone" is the sixth note.
    ASSERT_TRUE(service->noted.tryAcquire(1, 5000));
    EXPECT_EQ(service->calls,
              (QStringList{"made", "stop", "say harbor", "stop", "say ferry", "gone"}));
    // Every call, including making and destroying the engine, ran on one thread, and that thread
    // is not the test thread.
    EXPECT_EQ(service->threads.size(), 1);
    EXPECT_FALSE(service->threads.contains(QThread::currentThread()));

    // A service that does not answer holds its thread, never the end: the end gives up on it,
    // and what is asked afterwards is dropped.
    const auto hung = std::make_shared<SpeechService>();
    {
        SpeechThread speech(starting(hung));
        // The worker is now inside the blocked factory.
        ASSERT_TRUE(QTest::qWaitFor([&] { return hung->starting.load(); }, 5000));
        // finish() returns although the factory is still blocked, and the say that follows is
        // dropped.
        speech.finish();
        speech.say("lighthouse");
    }
    hung->start.release();
    // Once released, the engine is made and destroyed without ever being asked anything.
    ASSERT_TRUE(hung->noted.tryAcquire(2, 5000));
    EXPECT_EQ(hung->calls, (QStringList{"made", "gone"}));
}

TEST(SingleInstanceTest, ALaterStartAsksTheFirstToReopenAndStepsAside)
{
    QTemporaryDir data;
    const QString name = SingleInstance::channelName(data.path());
    // A trailing slash gives the same channel, and a different folder gives a different one.
    EXPECT_EQ(name, SingleInstance::channelName(data.path() + "/"));
    EXPECT_NE(name, SingleInstance::channelName(data.filePath("other")));
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    QSignalSpy reopen(&first, &SingleInstance::reopenRequested);
    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    // The refused claim asks the first instance to reopen, which emits reopenRequested exactly
    // once.
    EXPECT_TRUE(FakeChatServer::waitFor([&] { return reopen.count() == 1; }));

    // After a release (a relaunch) the next start becomes the first one.
    first.release();
    SingleInstance third(name);
    EXPECT_TRUE(third.claim());
}

class Growth : public ::testing::Test {
protected:
    // record is declared last, so root, data, opened and alerts all exist before it is built. Its
    // URL opener and alert callback record into those lists.
    Growth()
        : record(
              data, [this](const QUrl& url) { opened.append(url); },
              [this](const QString& message, const QString& advice) {
                  alerts.append(message + "|" + advice);
              })
    {}
    void writeScript(const QByteArray& body)
    {
        // The script sits in a 程序 folder inside the record folder.
        QDir().mkpath(record.folder() + "/程序");
        QFile script(record.script());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(body);
    }
    bool waitDone(qsizetype count)
    {
        // Each show ends in exactly one page opening or one alert, so count is the total expected
        // over all shows so far.
        return FakeChatServer::waitFor([&] { return opened.size() + alerts.size() == count; });
    }

    QTemporaryDir root;
    QString data = root.filePath("data");
    QList<QUrl> opened;
    QStringList alerts;
    GrowthRecord record;
};

TEST_F(Growth, TheFolderLiesBesideTheDataFolder)
{
    // The record folder is a sibling of the data folder, and a trailing slash makes no difference.
    EXPECT_EQ(GrowthRecord::folderFor("/tmp/a/data"), "/tmp/a/Glossivo 成长档案");
    EXPECT_EQ(GrowthRecord::folderFor("/tmp/a/data/"), "/tmp/a/Glossivo 成长档案");
    EXPECT_EQ(record.page(), root.filePath("Glossivo 成长档案/成长档案.html"));
}

TEST_F(Growth, TheScriptWritesThePageWhichIsThenOpened)
{
    // installed() is false until the script file exists.
    EXPECT_FALSE(record.installed());
    // The script goes two levels up from its own path, to the record folder, and writes the page
    // there. Its output on stdout and stderr does not count as a failure.
    writeScript("import pathlib, sys\n"
                "page = pathlib.Path(sys.argv[0]).parent.parent / '成长档案.html'\n"
                "print('noise'); print('more noise', file=sys.stderr)\n"
                "page.write_text('<html></html>')\n");
    EXPECT_TRUE(record.installed());
    record.show();
    ASSERT_TRUE(waitDone(1));
    EXPECT_EQ(opened, QList{QUrl::fromLocalFile(record.page())});
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(Growth, AMissingPageAlertsWhateverTheScriptDid)
{
    // The script exits without writing a page, so one alert with install advice follows.
    writeScript("import sys\nsys.exit(3)\n");
    record.show();
    ASSERT_TRUE(waitDone(1));
    EXPECT_EQ(alerts,
              QStringList{
                  "成长档案还没装好|把 journey.py 放进「Glossivo 成长档案/程序」文件夹就会装好。"});

    // An interpreter that does not exist leads to a second alert.
    record.setInterpreter(root.filePath("no-such-python"));
    record.show();
    ASSERT_TRUE(waitDone(2));
    EXPECT_EQ(alerts.size(), 2);

    // An old page is opened even when the script cannot run.
    QFile page(record.page());
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // A page left by an earlier run is opened even though the interpreter still cannot run, giving
    // the third result, which is the first opening.
    record.show();
    ASSERT_TRUE(waitDone(3));
    EXPECT_EQ(opened.size(), 1);
}

TEST(ApplicationNamesTest, NamesComeFromDesktopEntriesPreferringChinese)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The zh_CN name wins over Name, and the Name in the action section is ignored.
    write(first.filePath("org.gnome.Nautilus.desktop"),
          "[Desktop Entry]\nName=Files\nName[zh_CN]=文件\n[Desktop Action new]\nName=New\n");
    write(second.filePath("konsole.desktop"), "[Desktop Entry]\nType=Application\nName=Konsole\n");
    write(second.filePath("viewer.desktop"), "[Desktop Entry]\nName=Viewer.app\n");
    write(second.filePath("firefox.desktop"),
          "[Desktop Entry]\nName=Firefox\nStartupWMClass=Firefox-esr\n");
    const ApplicationNames names({first.path(), second.path()});
    EXPECT_EQ(names.displayName("org.gnome.Nautilus"), "文件");
    EXPECT_EQ(names.displayName("Konsole"), "Konsole"); // the class, found in lower case
    // A trailing ".app" is cut from the Name.
    EXPECT_EQ(names.displayName("viewer"), "Viewer");
    EXPECT_EQ(names.displayName("Firefox-esr"), "Firefox"); // by the class its windows carry
    EXPECT_EQ(names.displayName("KeePassXC"), "");
    // An id that looks like a path matches nothing, not even konsole.desktop.
    EXPECT_EQ(names.displayName("../konsole"), "");
}

TEST(PermissionProbe, OnlyAnX11SessionWithBothExtensionsIsTrusted)
{
    using Session = PermissionSource::Session;
    using Facts = X11PermissionProbe::Facts;
    struct Case {
        Facts facts;
        Session expected;
    };
    // A session of "x11" or empty, with the last three flags true, gives x11. With the last flag
    // false it gives x11WithoutInput. A session of "wayland", or the second field true, gives
    // wayland. All flags false gives none.
    for (const Case& c : {Case{Facts{"x11", false, true, true, true}, Session::x11},
                          Case{Facts{"", false, true, true, true}, Session::x11},
                          Case{Facts{"x11", false, true, true, false}, Session::x11WithoutInput},
                          Case{Facts{"wayland", false, true, true, true}, Session::wayland},
                          Case{Facts{"", true, true, true, true}, Session::wayland},
                          Case{Facts{"x11", false, false, false, false}, Session::none}})
        EXPECT_EQ(X11PermissionProbe::decide(c.facts), c.expected);
    // Without input the fake is not trusted but still allows screen recording.
    testing::FakePermissionSource fake(Session::x11WithoutInput);
    EXPECT_FALSE(fake.trusted());
    EXPECT_TRUE(fake.screenRecording());
}

TEST(Version, ShortVersionAndBuildWithQuestionMarksForWhatIsMissing)
{
    EXPECT_EQ(SettingsState::versionText("1.4", "12"), "1.4（12）");
    // Each missing part is shown as "?".
    EXPECT_EQ(SettingsState::versionText("", ""), "?（?）");
}

} // namespace
} // namespace glossivo
