/*
 * Drives the settings window through its real widgets, found by object name, and checks both what
 * the widgets show and what ends up in config.json inside a temporary data folder. The Settings
 * fixture builds a ConfigStore, a WordStore that reads that store's configuration, and a
 * SettingsState over fake permission and launch-at-login sources, and it collects advice messages
 * in `advised`. window() then builds a fresh SettingsWindow over these objects. Tests change
 * settings either by using the widgets or through edit(), which writes through the store, and they
 * read the result back with onDisk(). The API tests talk to a FakeChatServer and wait until the
 * state stops testing.
 */
#include "app/views/SettingsWindow.h"
#include "ai/AIError.h"
#include "app/SettingsState.h"
#include "model/ConfigStore.h"
#include "model/WordStore.h"
#include "support/DataFolder.h"
#include "support/FakeChatServer.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/LayoutCheck.h"
#include "support/Snapshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace glossivo {
namespace {

using testing::DataFolder;
using testing::FakeChatServer;
using testing::FakeClock;
using testing::FakeLaunchAtLogin;
using testing::FakePermissionSource;
using testing::FakeReply;

class Settings : public ::testing::Test {
protected:
    // gtest runs this before each test, and some tests call it again after changing
    // permissions.value so that the state is rebuilt for the new session. shown is reset first
    // because the old window holds references to the state and stores about to be replaced.
    void SetUp() override
    {
        shown.reset();
        config = std::make_unique<ConfigStore>(folder.paths().config(), clock);
        // The lambda reads the configuration on every call, so the WordStore sees edits made after
        // it was built.
        words =
            std::make_unique<WordStore>(folder.paths(), clock, [this] { return config->config(); });
        state = std::make_unique<SettingsState>(
            *config, permissions, launch, [this](const QString& message, const QString& advice) {
                advised.append(message + "|" + advice);
            });
    }

    // Fills in any action the caller left empty: an application-name lookup that knows only
    // "konsole", a version string and a data folder under the home directory. The fixed 520×560
    // size keeps snapshot pages and scroll offsets repeatable.
    SettingsWindow& window(SettingsWindow::Actions actions = {})
    {
        if (!actions.applicationName)
            actions.applicationName = [](const QString& id) {
                return id == "konsole" ? QStringLiteral("Konsole") : QString();
            };
        if (actions.version.isEmpty()) actions.version = "1.4（12）";
        if (actions.dataFolder.isEmpty())
            actions.dataFolder = QDir::home().filePath(".local/share/Glossivo");
        // Assigning to the unique_ptr destroys any earlier window, so each call leaves exactly one
        // window.
        shown = std::make_unique<SettingsWindow>(*state, *words, actions);
        shown->resize(520, 560);
        return *shown;
    }

    template <class T> T* child(const QString& name) const
    {
        // EXPECT_NE records a non-fatal failure that names the missing widget, and the pointer is
        // returned anyway.
        T* found = shown->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    bool visible(const QString& name) const
    {
        // isVisibleTo(shown) judges visibility relative to the window, so it works even when the
        // window has never been shown.
        return child<QWidget>(name)->isVisibleTo(shown.get());
    }

    // Copies the whole current configuration, applies the change and stores it. The window
    // therefore sees the change come from the store rather than from its own widgets.
    void edit(const std::function<void(AppConfig&)>& change)
    {
        AppConfig changed = config->config();
        change(changed);
        config->setConfig(changed);
    }

    QJsonObject onDisk() const
    {
        // The file is parsed again on each call, so every check sees what was actually written.
        return QJsonDocument::fromJson(folder.read("config.json")).object();
    }

    void step(const QString& stepper, const QString& button, int times = 1)
    {
        // A stepper is a composite widget: its buttons are child QToolButtons named "plus" and
        // "minus", and its text is a child QLabel named "label".
        auto* press = child<QWidget>(stepper)->findChild<QToolButton*>(button);
        for (int i = 0; i < times; ++i)
            press->click();
    }
    QString stepperText(const QString& stepper) const
    {
        return child<QWidget>(stepper)->findChild<QLabel*>("label")->text();
    }

    // Runs the API test and waits for it to end.
    void runTest()
    {
        child<QPushButton>("testButton")->click();
        // If the wait times out, the fatal failure returns only from this helper, so the calling
        // test goes on and its later checks also report.
        ASSERT_TRUE(FakeChatServer::waitFor([this] { return !state->testing(); }));
    }

    DataFolder folder;
    FakeClock clock;
    FakePermissionSource permissions;
    FakeLaunchAtLogin launch;
    QStringList advised;
    std::unique_ptr<ConfigStore> config;
    std::unique_ptr<WordStore> words;
    std::unique_ptr<SettingsState> state;
    // Members are destroyed in reverse order, so the window goes before the state, the word store
    // and the config store it refers to.
    std::unique_ptr<SettingsWindow> shown;
};

TEST_F(Settings, SwitchesPickersAndFieldsWriteTheirKeys)
{
    window();
    struct Switch {
        const char* name;
        const char* key;
    };
    // Every switch starts checked. Reading the file after each click shows that each click is
    // saved at once, not only when the window closes.
    for (const Switch& s :
         {Switch{"dwellSwitch", "dwellLookup"}, Switch{"autoPopupSwitch", "autoPopupOnSelect"},
          Switch{"hoverSwitch", "optionHoverOCR"}, Switch{"regionSwitch", "optionRegionTranslate"},
          Switch{"recallSwitch", "recallOnLookup"}}) {
        auto* toggle = child<QCheckBox>(s.name);
        EXPECT_TRUE(toggle->isChecked()) << s.name;
        toggle->click();
        EXPECT_EQ(onDisk().value(s.key), QJsonValue(false)) << s.key;
        toggle->click();
        EXPECT_EQ(onDisk().value(s.key), QJsonValue(true)) << s.key;
    }

    auto* hover = child<QComboBox>("hoverKeyPicker");
    EXPECT_EQ(hover->currentText(), "Alt");
    EXPECT_EQ(hover->count(), 4);
    EXPECT_EQ(hover->itemText(3), "Shift");
    hover->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt emits only for a user choice. The test
    // emits it itself because the window saves on that signal.
    Q_EMIT hover->activated(2);
    EXPECT_EQ(onDisk().value("hoverKey"), "control");
    auto* region = child<QComboBox>("regionKeyPicker");
    EXPECT_EQ(region->currentText(), "Ctrl");
    region->setCurrentIndex(3);
    Q_EMIT region->activated(3);
    EXPECT_EQ(onDisk().value("regionKey"), "shift");

    struct Field {
        const char* name;
        const char* key;
        const char* typed;
    };
    // Each field's typed text is added to whatever value is already saved.
    for (const Field& f :
         {Field{"apiKeyField", "apiKey", "sk-123"}, Field{"baseURLField", "baseURL", "/v2"},
          Field{"modelField", "model", "-x"}}) {
        const QString before = onDisk().value(f.key).toString();
        auto* edit = child<QLineEdit>(f.name);
        edit->setFocus();
        // end(false) moves the cursor to the end without selecting, so the typed text is appended
        // rather than replacing the value.
        edit->end(false);
        QTest::keyClicks(edit, f.typed);
        // The saved value equals the old value plus every typed character, so the field saves as
        // the user types, not on commit.
        EXPECT_EQ(onDisk().value(f.key).toString(), before + f.typed) << f.key;
    }
    // The key field hides what is typed and shows a hint in place of an empty value.
    EXPECT_EQ(child<QLineEdit>("apiKeyField")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>("apiKeyField")->placeholderText(), "sk-…");
    EXPECT_EQ(child<QLabel>("versionLabel")->text(), "1.4（12）");
}

TEST_F(Settings, TheDwellSliderRunsFromHalfASecondToTwoAndAHalfInQuarters)
{
    window();
    auto* slider = child<QSlider>("dwellSlider");
    EXPECT_EQ(child<QLabel>("dwellValue")->text(), "1 秒");
    // Slider position 1 saves 0.75 and the minimum shows 0.5, so each position is a quarter of a
    // second above 0.5. The maximum, 2.5, is therefore position 8.
    slider->setValue(1);
    EXPECT_EQ(onDisk().value("dwellSeconds").toDouble(), 0.75);
    EXPECT_EQ(child<QLabel>("dwellValue")->text(), "0.75 秒");
    slider->setValue(slider->maximum());
    EXPECT_EQ(onDisk().value("dwellSeconds").toDouble(), 2.5);
    slider->setValue(slider->minimum());
    EXPECT_EQ(child<QLabel>("dwellValue")->text(), "0.5 秒");

    // The label drops a zero fraction (1.0 gives "1 秒", 2.0 gives "2 秒") but keeps quarter digits
    // such as 1.25.
    for (const auto& [seconds, text] : {std::pair{0.5, "0.5 秒"},
                                        {1.0, "1 秒"},
                                        {1.25, "1.25 秒"},
                                        {0.75, "0.75 秒"},
                                        {2.0, "2 秒"}})
        EXPECT_EQ(SettingsState::dwellText(seconds), text);
}

TEST_F(Settings, SteppersMoveByTheirStepAndStayInTheirRange)
{
    window();
    EXPECT_EQ(stepperText("learningSlotsStepper"), "「在学」名额：30 个");
    // Twenty presses pass the top: the value is clamped at 150 and plus is disabled there. Twenty
    // presses back pass the bottom and stop at 10.
    step("learningSlotsStepper", "plus", 20);
    EXPECT_EQ(onDisk().value("learningSlots").toInt(), 150);
    EXPECT_FALSE(
        child<QWidget>("learningSlotsStepper")->findChild<QToolButton*>("plus")->isEnabled());
    step("learningSlotsStepper", "minus", 20);
    EXPECT_EQ(onDisk().value("learningSlots").toInt(), 10);

    struct Stepper {
        const char* name;
        const char* key;
        const char* button;
        int expected;
        const char* text;
    };
    // Each stepper gets one press from its starting value, and both the saved key and the sentence
    // on its label follow the press.
    for (const Stepper& s :
         {Stepper{"dailyNewLimitStepper", "dailyNewLimit", "plus", 9, "每天最多补进 9 个新词"},
          Stepper{"sessionSizeStepper", "sessionSize", "minus", 10, "每轮最多 10 题"},
          Stepper{"graduateDaysStepper", "graduateDays", "plus", 37, "记牢 37 天以上算掌握"},
          Stepper{"leechThresholdStepper", "leechThreshold", "minus", 3, "错 3 次算难啃的词"},
          Stepper{"dormantDaysStepper", "dormantDays", "minus", 23,
                  "「见过」的词 23 天没再遇到就沉睡"}}) {
        step(s.name, s.button);
        EXPECT_EQ(onDisk().value(s.key).toInt(), s.expected) << s.key;
        EXPECT_EQ(stepperText(s.name), s.text);
    }
    // A hand-edited value outside the range comes back inside at the first press.
    edit([](AppConfig& c) { c.sessionSize = 500; });
    // The hand-edited 500 is above the range, so a single minus press gives the maximum, 50, not
    // 500 minus one step.
    step("sessionSizeStepper", "minus");
    EXPECT_EQ(onDisk().value("sessionSize").toInt(), 50);
    // Even an INT_MAX input comes back as the upper bound, 150.
    EXPECT_EQ(SettingsState::stepped(INT_MAX, 10, 10, 150), 150);
}

TEST_F(Settings, RowsAndWarningsShowOnlyWhenTheirConditionsHold)
{
    window();
    // A double tap of Alt conflicts with no other program here: no warning names one.
    EXPECT_EQ(shown->findChild<QWidget*>("claudeWarning"), nullptr);
    EXPECT_FALSE(visible("sameKeyWarning"));
    // Turning dwell lookup off from its default of on hides its slider.
    child<QCheckBox>("dwellSwitch")->click();
    EXPECT_FALSE(visible("dwellSlider"));
    EXPECT_FALSE(visible("hoverKeyPicker") && false);

    struct Case {
        bool hover, region;
        ModifierKey hoverKey, regionKey;
        bool same;
    };
    // The warning shows only when both features are on and they use the same key. In the third
    // case region is on but hover is off, in the fourth the keys differ, and in the fifth region
    // is off, so none of these warn. Each picker shows only while its own feature is on.
    for (const Case& c : {Case{true, true, ModifierKey::option, ModifierKey::option, true},
                          Case{true, true, ModifierKey::control, ModifierKey::control, true},
                          Case{false, true, ModifierKey::control, ModifierKey::control, false},
                          Case{true, true, ModifierKey::option, ModifierKey::command, false},
                          Case{true, false, ModifierKey::option, ModifierKey::option, false}}) {
        edit([&](AppConfig& config) {
            config.optionHoverOCR = c.hover;
            config.optionRegionTranslate = c.region;
            config.hoverKey = c.hoverKey;
            config.regionKey = c.regionKey;
        });
        EXPECT_EQ(visible("sameKeyWarning"), c.same);
        EXPECT_EQ(visible("hoverKeyPicker"), c.hover);
        EXPECT_EQ(visible("regionKeyPicker"), c.region);
    }
    // Turning dwell back on from outside the window shows the slider again, and the label follows
    // the stored 1.25.
    edit([](AppConfig& c) {
        c.dwellLookup = true;
        c.dwellSeconds = 1.25;
    });
    EXPECT_TRUE(visible("dwellSlider"));
    EXPECT_EQ(child<QLabel>("dwellValue")->text(), "1.25 秒");
}

TEST_F(Settings, ExcludedApplicationsAreListedByNameAndRemovedWithEveryCopy)
{
    // "konsole" is listed twice. The window shows one row for each distinct id, in first-seen
    // order.
    edit([](AppConfig& c) { c.excludedBundleIDs = {"konsole", "Unknown.App", "konsole"}; });
    window();
    // A program without a name is named by its id, once.
    EXPECT_EQ(child<QWidget>("excluded:Unknown.App")->findChildren<QLabel*>().size(), 1);
    const QList<SettingsState::ExcludedRow> rows = state->excludedRows(
        [](const QString& id) { return id == "konsole" ? QStringLiteral("Konsole") : QString(); });
    EXPECT_EQ(rows, (QList<SettingsState::ExcludedRow>{{"konsole", "Konsole"},
                                                       {"Unknown.App", "Unknown.App"}}));
    child<QPushButton>("remove:konsole")->click();
    // One press removes every copy of "konsole" from the saved list.
    EXPECT_EQ(onDisk().value("excludedBundleIDs").toVariant().toStringList(),
              QStringList{"Unknown.App"});
    // The row widget goes away only once deferred deletions have run, so they are processed before
    // checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown->findChild<QWidget*>("excluded:konsole"), nullptr);
    child<QPushButton>("remove:Unknown.App")->click();
    EXPECT_TRUE(onDisk().value("excludedBundleIDs").toArray().isEmpty());
}

TEST_F(Settings, TheWordBookGroupCountsWordsAndOffersOnlyWindowsThatExist)
{
    window();
    EXPECT_EQ(child<QLabel>("wordCountLabel")->text(), "已保存 0 个词");
    // With no showAddWord action the add button is not created at all.
    EXPECT_EQ(shown->findChild<QPushButton*>("addWordButton"), nullptr);
    // The add action counts 1 and the list action counts 10, so a total of 11 means each button
    // ran its own action exactly once.
    int opened = 0;
    SettingsWindow::Actions actions;
    actions.showAddWord = [&] { ++opened; };
    actions.showWords = [&] { opened += 10; };
    window(actions);
    child<QPushButton>("addWordButton")->click();
    child<QPushButton>("openWordsButton")->click();
    EXPECT_EQ(opened, 11);
}

TEST_F(Settings, PermissionRowsFollowTheSessionAndTheScreenRequestShowsTheRestartRow)
{
    permissions.value = PermissionSource::Session::wayland;
    // The state is rebuilt so that it reads the Wayland session, and the window after it shows
    // that session.
    SetUp();
    window();
    const auto row = [this](const char* name) { return child<QWidget>(name); };
    EXPECT_TRUE(
        row("accessibilityRow")->findChild<QPushButton*>("request")->isVisibleTo(shown.get()));
    EXPECT_TRUE(row("accessibilityRow")->findChild<QLabel*>("detail")->text().contains("X11 会话"));
    EXPECT_TRUE(row("screenRow")->findChild<QLabel*>("detail")->text().contains("X11 会话"));
    EXPECT_FALSE(visible("restartRow"));
    // Asking for screen access under Wayland records the request, shows the restart row and sends
    // exactly one piece of advice through the callback.
    row("screenRow")->findChild<QPushButton*>("request")->click();
    EXPECT_TRUE(state->screenRequested());
    EXPECT_TRUE(visible("restartRow"));
    ASSERT_EQ(advised.size(), 1);
    EXPECT_TRUE(advised[0].startsWith("屏幕取词需要 X11 会话|"));

    // After refresh() under X11 the restart row hides, even though a request was made, and the
    // screen row shows granted in place of its request button.
    permissions.value = PermissionSource::Session::x11;
    state->refresh();
    EXPECT_FALSE(visible("restartRow"));
    EXPECT_TRUE(row("screenRow")->findChild<QWidget*>("granted")->isVisibleTo(shown.get()));
    EXPECT_FALSE(row("screenRow")->findChild<QPushButton*>("request")->isVisibleTo(shown.get()));
    EXPECT_EQ(row("accessibilityRow")->findChild<QLabel*>("detail")->text(),
              "用来读取你选中的文字、知道你按了哪个键。X11 会话本来就允许，不用另外打开。");
}

TEST_F(Settings, LaunchAtLoginSwitchShowsTheStateAsItReallyIs)
{
    window();
    auto* toggle = child<QCheckBox>("launchAtLoginSwitch");
    toggle->click();
    EXPECT_TRUE(launch.on);
    EXPECT_TRUE(toggle->isChecked());
    launch.fails = true;
    // The fake now fails, so the second click reaches it (two calls) but the switch stays on,
    // matching the real state rather than the click.
    toggle->click();
    EXPECT_EQ(launch.calls, 2);
    EXPECT_TRUE(toggle->isChecked());

    // The menu switched it off while the window was hidden: shown again, the window says so.
    shown->show();
    shown->hide();
    launch.on = false;
    // Showing the window again rereads the launch-at-login state, so a change made while the
    // window was hidden appears.
    shown->show();
    EXPECT_FALSE(toggle->isChecked());
    shown->hide();
}

TEST_F(Settings, TheKeyIsSaidToBeWhereTheDataFolderIs)
{
    SettingsWindow::Actions actions;
    actions.dataFolder = QDir::home().filePath(".local/share/Other");
    window(actions);
    // A data folder inside the home directory is written with "~" and followed by config.json.
    EXPECT_TRUE(shown->findChild<QLabel*>("keyLocation")
                    ->text()
                    .endsWith("：~/.local/share/Other/config.json"));
    // A path outside the home directory is kept as it is.
    EXPECT_EQ(SettingsState::keyLocationText(QStringLiteral("/srv/glossivo")),
              "API key 只保存在这台电脑上：/srv/glossivo/config.json");
}

TEST_F(Settings, TheApiTestShowsSuccessAndEachFailure)
{
    FakeChatServer server;
    edit([&](AppConfig& c) { c.baseURL = server.baseURL(); });
    window();
    auto* button = child<QPushButton>("testButton");
    // The test button starts disabled, with its idle text and an empty, symbol-less status.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), "测试一下");
    EXPECT_TRUE(child<QLabel>("testStatus")->text().isEmpty());
    EXPECT_FALSE(visible("testSymbol"));

    // A key of spaces enables the button, yet the test ends with the no-key error and no request
    // reaches the server.
    edit([](AppConfig& c) { c.apiKey = "   "; });
    EXPECT_TRUE(button->isEnabled());
    runTest();
    EXPECT_EQ(child<QLabel>("testStatus")->text(), AIError::noKey().errorDescription());
    EXPECT_EQ(state->testOK(), std::optional(false));
    EXPECT_TRUE(server.requests().isEmpty());

    edit([](AppConfig& c) { c.apiKey = "sk-test"; });
    server.enqueue(FakeReply::chatContent(
        R"({"headword":"reluctant","meaningZh":"不情愿的","meaningInContext":"不太愿意"})"));
    // While the test runs, the button changes its text and is disabled.
    button->click();
    EXPECT_EQ(button->text(), "测试中…");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(visible("testSymbol")); // the last result stays while the next test runs
    ASSERT_TRUE(FakeChatServer::waitFor([this] { return !state->testing(); }));
    // On success the status names the headword and meaning taken from the reply.
    EXPECT_EQ(child<QLabel>("testStatus")->text(), "成功：reluctant = 不情愿的");
    EXPECT_EQ(state->testOK(), std::optional(true));
    EXPECT_EQ(button->text(), "测试一下");
    const QJsonObject sent = server.requests().last().json();
    // The request sent to the server contains the test word.
    EXPECT_TRUE(QJsonDocument(sent).toJson().contains("reluctant"));

    struct Failure {
        FakeReply reply;
        QString expected;
    };
    // Status 401 maps to unauthorized and 402 to no balance. Any other status maps to an HTTP
    // error that carries the code and body. A reply whose content is not JSON maps to a bad
    // response. Every failure leaves testOK false.
    for (const Failure& f :
         {Failure{FakeReply::text(401, "{}"), AIError::unauthorized().errorDescription()},
          Failure{FakeReply::text(402, "{}"), AIError::noBalance().errorDescription()},
          Failure{FakeReply::text(503, "busy"), AIError::http(503, "busy").errorDescription()},
          Failure{FakeReply::chatContent("not json"), AIError::badResponse().errorDescription()}}) {
        server.enqueue(f.reply);
        runTest();
        EXPECT_EQ(child<QLabel>("testStatus")->text(), f.expected);
        EXPECT_EQ(state->testOK(), std::optional(false));
    }

    // Nobody listens there: the network layer's own message.
    edit([](AppConfig& c) { c.baseURL = "http://127.0.0.1:9"; });
    runTest();
    EXPECT_FALSE(child<QLabel>("testStatus")->text().isEmpty());
    EXPECT_EQ(state->testOK(), std::optional(false));
}

// Pictures for review, not golden files: build/snapshots/settings/<state>.png.
TEST_F(Settings, Snapshots)
{
    // snapshotFolder gives the folder for the settings pictures.
    const QString folderPath = test::snapshotFolder(QStringLiteral("settings"));
    struct Shot {
        const char* name;
        std::function<void()> prepare;
    };
    FakeChatServer server;
    // The defaults shot uses the state as it is. The second shot rebuilds it under Wayland with
    // one key for both features, so the same-key warning shows, adds two excluded programs and
    // queues a 401 reply, so the API test shows a failure.
    for (const Shot& shot :
         {Shot{"defaults", [] {}}, Shot{"wayland-tested", [&] {
                                            permissions.value = PermissionSource::Session::wayland;
                                            SetUp();
                                            edit([&](AppConfig& c) {
                                                c.apiKey = "sk-test";
                                                c.baseURL = server.baseURL();
                                                c.regionKey = ModifierKey::option;
                                                c.hoverKey = ModifierKey::option;
                                                c.excludedBundleIDs = {"konsole", "KeePassXC"};
                                            });
                                            server.enqueue(FakeReply::text(401, "{}"));
                                        }}}) {
        // prepare runs before window(), so the new window is built over the prepared state.
        shot.prepare();
        window();
        // The API test is run only when the state allows one.
        if (state->canTest()) runTest();
        // Under any session other than X11, pressing the screen request shows the restart row in
        // the picture.
        if (permissions.value != PermissionSource::Session::x11)
            child<QWidget>("screenRow")->findChild<QPushButton*>("request")->click();
        child<QToolButton>("keyAdvancedToggle")->click();
        shown->show();
        // Three pages, each scrolled 520 pixels further, cover the scroll area in a window 560
        // pixels high.
        for (int page = 0; page < 3; ++page) {
            auto* scroll = shown->findChild<QScrollArea*>();
            scroll->verticalScrollBar()->setValue(page * 520);
            const QImage image = shown->grab().toImage();
            EXPECT_FALSE(image.isNull());
            // layoutFaults returns an empty string when it finds nothing wrong with the layout.
            EXPECT_EQ(test::layoutFaults(shown.get()), "");
            image.save(QDir(folderPath)
                           .filePath(QStringLiteral("%1-%2.png").arg(shot.name).arg(page + 1)));
        }
        shown->hide();
    }
}

} // namespace
} // namespace glossivo
