#include "app/LastWrite.h"
#include "app/QuitSignals.h"
#include "model/FolderLock.h"
#include "model/WordStore.h"
#include "support/DataFolder.h"
#include "support/FakeClock.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace glossivo;
using namespace std::chrono_literals;

namespace {

// The program's end writes a change that another process's turn held back once that turn
// ends, and says what it could not write when the turn outlasts the wait.
TEST(LastWrite, WritesWhatWaitsOnceTheOtherTurnEndsAndSaysWhatItCouldNot)
{
    for (const bool outlasted : {false, true}) {
        SCOPED_TRACE(outlasted ? "the other turn outlasts the wait" : "it ends within the wait");
        const glossivo::testing::DataFolder folder;
        const glossivo::testing::FakeClock clock;
        WordStore store(folder.paths(), clock);
        store.setLockWait(0ms, 100ms);
        // Another process's turn (a lock on a descriptor of its own), for a second.
        FolderLock other(folder.paths().wordBookLock());
        ASSERT_EQ(other.acquire(0ms), FolderLock::State::held);
        Explanation harbor;
        harbor.headword = QStringLiteral("harbor");
        store.save(harbor, {});
        std::thread ending([&other] {
            std::this_thread::sleep_for(1s);
            other.release();
        });
        QString errors;
        QTextStream errorStream(&errors);
        QStringList notices;
        // As the tray announces a failing write: with a later try, which the end will not make.
        QObject::connect(&store, &WordStore::writeFailed,
                         [&notices](const QString& document) { notices << document; });
        LastWrite(
            store, outlasted ? 300ms : 30s,
            [&notices](const QString& title, const QString& message) {
                notices << title + QLatin1Char('\n') + message;
                return true;
            },
            errorStream)
            .run();
        ending.join();

        EXPECT_EQ(folder.read("words.json").contains("\"harbor\""), !outlasted);
        const QString said = QStringLiteral("Glossivo 退出前没能保存 words.json");
        const QString reason =
            QStringLiteral("另一个 Glossivo 进程一直占着单词本，这次改动没能写入");
        EXPECT_EQ(notices, outlasted ? QStringList{said + '\n' + reason} : QStringList());
        EXPECT_EQ(errors, outlasted ? said + "：" + reason + '\n' : QString());
    }
}

// A word book whose save of "harbor" waits for another process's turn.
struct WaitingSave {
    WaitingSave()
    {
        store.setLockWait(0ms);
        other.acquire(0ms);
        Explanation harbor;
        harbor.headword = QStringLiteral("harbor");
        store.save(harbor, {});
    }

    const glossivo::testing::DataFolder folder;
    const glossivo::testing::FakeClock clock;
    WordStore store{folder.paths(), clock};
    FolderLock other{folder.paths().wordBookLock()};
};

// How the end is asked for: by 退出 (0) or signals from the event loop, which may stay busy a
// while after them, then by signals once the end's wait has begun. Then whether the program ends
// normally, with the word on disk once the other process's turn ended (0), or at once (130).
struct EndRequests {
    const char* name;
    QList<int> asking;
    bool busy;
    QList<int> duringWait;
    int status;
};

void send(const QList<int>& requests)
{
    for (const int signal : requests)
        signal == 0 ? QuitSignals::quit() : void(::kill(::getpid(), signal));
}

// The tray program's end, as it runs it: what waits is written, for 20 s at most; the other
// process's turn ends a second after the wait began. Exits 0 when the word is on disk.
[[noreturn]] void endAsAsked(const EndRequests& requests)
{
    WaitingSave waiting;
    const QuitSignals quitSignals;
    QString said;
    QTextStream errors(&said);
    LastWrite last(waiting.store, 20s, {}, errors);
    const QObject context;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context, [&requests, &waiting] {
        std::thread([&requests, &waiting] {
            std::this_thread::sleep_for(300ms);
            send(requests.duringWait);
            std::this_thread::sleep_for(700ms);
            waiting.other.release();
        }).detach();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context, [&last] { last.run(); });
    QTimer::singleShot(0, [&requests] {
        send(requests.asking);
        // Busy for longer than a Ctrl+C that insists may take to end the program.
        if (requests.busy) {
            std::this_thread::sleep_for(20s);
            std::_Exit(2);
        }
    });
    QApplication::exec();
    std::_Exit(waiting.folder.read("words.json").contains("\"harbor\"") ? 0 : 1);
}

// 退出, SIGTERM, SIGHUP and a first SIGINT ask for the end, which writes what waits however
// often SIGTERM and SIGHUP come (a logout sends both, a service manager may repeat itself). A
// SIGINT after any earlier request ends the program at once, saying what is not saved, even
// while the event loop is busy before the end.
TEST(LastWrite, OnlyACtrlCAfterAnEarlierRequestCutsTheEndShort)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const EndRequests cases[] = {
        {"退出, then SIGTERM and SIGHUP during the wait", {0}, false, {SIGTERM, SIGHUP}, 0},
        {"SIGTERM, SIGTERM, then SIGHUP", {SIGTERM}, false, {SIGTERM, SIGHUP}, 0},
        {"two Ctrl+C while the event loop is busy before the end", {SIGINT, SIGINT}, true, {}, 130},
        {"SIGTERM, then Ctrl+C during the wait", {SIGTERM}, false, {SIGINT}, 130},
    };
    for (const EndRequests& requests : cases) {
        SCOPED_TRACE(requests.name);
        EXPECT_EXIT(endAsAsked(requests), ::testing::ExitedWithCode(requests.status),
                    requests.status == 0
                        ? ""
                        : "Glossivo 退出前没能保存 words.json：另一个 Glossivo 进程一直占着单词本");
    }
}

} // namespace
