// The real dialog host on a real X server: a question, an information box, a warning, a button choice, the Edit
// Athletes form over the import screen and the window of a change that waits for another PC each reach the screen
// (the root window shows at the window's place what the window holds), and the import screen repaints while the form
// covers part of it; with a window manager that does not composite and without one.
#include "XDisplay.h"

#include "eif/monitor/MonitorFixture.h"
#include "db/ZDbsConnect.h"
#include "eif/import/EIF_Link.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZQtDialogs.h"
#include "frame/ui/ZSlctFromBtns.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>

namespace {

using test::XDisplay;

// A window must be on the screen within this time; it is looked at as soon as it is.
constexpr int kShowMs = 15000;
// The share of a window's pixels the screen may show otherwise (a text cursor that blinks, a button under the
// pointer); a window that never reached the screen differs nearly everywhere.
constexpr double kTolerance = 0.02;

QString q(const char* text) { return QString::fromLatin1(text); }

// The share of the pixels that differ clearly between the two pictures; 1 when their sizes differ.
double differingShare(const QImage& first, const QImage& second)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(lineA[x]) - qRed(lineB[x])) + std::abs(qGreen(lineA[x]) - qGreen(lineB[x]))
                    + std::abs(qBlue(lineA[x]) - qBlue(lineB[x]))
                > 16)
                ++differing;
    }
    return double(differing) / double(qint64(a.width()) * a.height());
}

// The widget's place on the screen, in screen pixels.
QRect placeOf(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// What the screen shows at the widget's place against what the widget holds: the share that differs. Only the part
// of the widget inside the screen counts.
double differingOnScreen(QWidget& widget, QImage* shown = nullptr)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect place = placeOf(widget);
    const QRect visible = place & screen->geometry();
    if (visible.isEmpty())
        return 1.0;
    const QImage onScreen = screen->grabWindow(0, visible.x(), visible.y(), visible.width(), visible.height()).toImage();
    if (shown)
        *shown = onScreen;
    const QImage held = widget.grab().toImage().copy(visible.translated(-place.topLeft()));
    return differingShare(held, onScreen);
}

bool isExposed(const QWidget& window)
{
    return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
}

// What the screen showed of a window.
struct Sight {
    QString title;
    double differing = 1.0;
    bool seen = false;
};

// Watches, from inside the loop of the next modal window, until the screen shows what the window holds (or the
// time is up), notes what it saw and closes the window; one that covers part of a screen can first have the
// screen change under it and the change be looked for on the screen.
class NextModal {
public:
    explicit NextModal(QWidget* changedUnder = nullptr) : m_before(QApplication::activeModalWidget()), m_changed(changedUnder)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(20);
    }

    const Sight& sight() const { return m_sight; }
    // The screen under the window: whether its change reached the screen.
    const Sight& under() const { return m_under; }

private:
    void tick()
    {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || modal == m_before) {
            if (m_deadline.hasExpired())
                m_timer.stop();
            return;
        }
        if (!m_sight.seen) {
            m_sight.seen = true;
            m_sight.title = modal->windowTitle();
            m_deadline.setRemainingTime(kShowMs);
        }
        if (!m_changing) {
            if (isExposed(*modal))
                m_sight.differing = differingOnScreen(*modal);
            if (m_sight.differing > kTolerance && !m_deadline.hasExpired())
                return;
            if (!m_changed || m_sight.differing > kTolerance)
                return close(*modal);
            // The screen under the window gets a new text where the window does not cover it.
            m_changing = true;
            m_under.seen = !placeOf(*m_changed).intersects(modal->frameGeometry());
            m_under.title = m_changed->objectName();
            differingOnScreen(*m_changed, &m_unchanged);
            if (auto* button = qobject_cast<QPushButton*>(m_changed))
                button->setText(q("Changed while a window covers the screen"));
            m_deadline.setRemainingTime(kShowMs);
            return;
        }
        QImage shown;
        m_under.differing = differingOnScreen(*m_changed, &shown);
        // Until the change is on the screen, the screen still shows the old text.
        if (differingShare(shown, m_unchanged) <= kTolerance)
            m_under.differing = 1.0;
        if (m_under.differing > kTolerance && !m_deadline.hasExpired())
            return;
        close(*modal);
    }
    void close(QDialog& modal)
    {
        m_timer.stop();
        modal.reject();
    }

    QWidget* m_before;
    QWidget* m_changed;
    QTimer m_timer;
    QDeadlineTimer m_deadline{kShowMs};
    bool m_changing = false;
    QImage m_unchanged;
    Sight m_sight;
    Sight m_under;
};

// Opens a window by the call and watches it; what the screen showed of it.
Sight openAndLook(const std::function<void()>& open, QWidget* changedUnder = nullptr, Sight* under = nullptr)
{
    NextModal watch(changedUnder);
    open();
    if (under)
        *under = watch.under();
    return watch.sight();
}

// Watches, from inside the wait of an operator's change for another PC, until the screen shows the wait window as it
// holds it (or the time is up); then lets the other PC's change go, so that the wait ends. A box that says the wait
// ran out is closed.
Sight lookAtTheWait(const std::function<void()>& change, const std::function<void()>& letGo)
{
    Sight sight;
    QTimer timer;
    QDeadlineTimer deadline(kShowMs);
    bool released = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            return box->reject();
        QWidget* wait = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == q("frmWait") && window->isVisible())
                wait = window;
        if (!wait || released)
            return;
        if (!sight.seen) {
            sight.seen = true;
            sight.title = wait->windowTitle();
            deadline.setRemainingTime(kShowMs);
        }
        if (isExposed(*wait))
            sight.differing = differingOnScreen(*wait);
        if (sight.differing > kTolerance && !deadline.hasExpired())
            return;
        released = true;
        letGo();
    });
    timer.start(20);
    change();
    return sight;
}

// The real dialog host for the lifetime of the object.
class RealDialogs {
public:
    RealDialogs() : m_previous(ui::installDialogs(std::make_unique<ui::QtDialogs>())) {}
    ~RealDialogs() { ui::installDialogs(std::move(m_previous)); }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    std::unique_ptr<ui::DialogHost> m_previous;
};

class OnTheXServer : public test::MonitorTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != q("xcb"))
            GTEST_SKIP() << "runs on an X server, in the child process of RealDisplay";
        MonitorTest::SetUp();
    }

    // With a window manager, the test begins once it frames a window.
    static void waitForTheWindowManager()
    {
        if (qEnvironmentVariableIntValue("TOLBEK_X_FRAMED") == 0)
            return;
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return probe.frameGeometry().top() < probe.geometry().top(); }, 60000))
            << "the window manager framed no window";
    }
    static QByteArray timeTronics(const char* lines)
    {
        return QByteArray("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 10:30:12\r\nunread\r\n") + lines;
    }
    static void expectOnScreen(const Sight& sight, const char* title)
    {
        EXPECT_TRUE(sight.seen) << title << " did not open";
        EXPECT_EQ(sight.title, q(title));
        EXPECT_LE(sight.differing, kTolerance)
            << title << ": the screen shows " << int(sight.differing * 100) << "% of the window otherwise than it is";
    }
};

TEST_F(OnTheXServer, DISABLED_EveryKindOfWindowReachesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(waitForTheWindowManager());
    // A long race, not run in lanes: the import screen's "[A]thletes" opens Edit Athletes on it.
    const int raceNo = load("4 800m M19.txt", timeTronics("1\t0\t2:01.05\r\n2\t0\t2:03.40\r\n"));
    ASSERT_GT(raceNo, 0);
    ZRegWriteApp(kDbsCallTimeLimitKey, q("30"));
    RealDialogs real;
    Sight screen, question, information, warning, choice, athletes, under, waiting;
    // The steps run inside the import screen's own loop, once the screen is on view, and close it at the end.
    QTimer steps;
    const QDeadlineTimer screenDue(2 * kShowMs);
    QObject::connect(&steps, &QTimer::timeout, [&] {
        TfrmEIF_LinkAndImport* shown = TfrmEIF_LinkAndImport::current();
        if (!shown || QApplication::activeModalWidget() != shown || !isExposed(*shown)) {
            // Whatever else holds the loop by then (a box before the screen) is closed; the checks below fail.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()); other && screenDue.hasExpired())
                other->reject();
            return;
        }
        steps.stop();
        screen.seen = true;
        screen.title = shown->windowTitle();
        (void)QTest::qWaitFor([&] { return (screen.differing = differingOnScreen(*shown)) <= kTolerance; }, kShowMs);
        question = openAndLook([] { ZYesNo(q("Exit")); });
        information = openAndLook([] { ZInfo(q("4 lanes were Imported")); });
        warning = openAndLook([] { ZWarning(q("The Import Folder and the Export Folder are the same folder")); });
        choice = openAndLook([] {
            ZChooseButton(q("Print Starters for all displayed events"), q("It can be printed to a single file,\rOR each event separate."),
                          {q("Print to ONE file"), q("Print to Separate files"), q("Cancel")}, true, true, 1, false);
        });
        shown->setCurrentRow(0);
        athletes = openAndLook([&] { QTest::keyClick(shown, Qt::Key_A); }, shown->Panel1, &under);
        // Another PC holds the file's row: the unlink waits for it, with its window on the screen.
        fb::Transaction theirs(other(), fb::TxParams::modify());
        theirs.start();
        fb::execute(theirs, q("update EIF_RACE set STATUS = STATUS where RACENO = :R"), {{q("R"), raceNo}});
        waiting = lookAtTheWait([&] { ZEifDisconnectRace(raceNo); }, [&] { theirs.rollback(); });
        shown->reject();
    });
    steps.start(20);
    ZEifLinkAndImport();
    steps.stop();

    expectOnScreen(screen, "Import Electronic Files of Time-Tronics");
    expectOnScreen(question, "Confirm");
    expectOnScreen(information, "Information");
    expectOnScreen(warning, "Warning");
    expectOnScreen(choice, "Print Starters for all displayed events");
    expectOnScreen(athletes, "Edit Athletes");
    expectOnScreen(waiting, "Waiting for another PC");
    EXPECT_TRUE(under.seen) << "Edit Athletes covers the import screen's banner";
    EXPECT_LE(under.differing, kTolerance) << "the import screen under Edit Athletes did not repaint its banner";
}

// Runs the child's tests on the display on the X platform; fails with the child's output when one of them fails.
void runOnTheDisplay(const XDisplay& display, bool framed)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(q("DISPLAY"), display.name());
    env.insert(q("QT_QPA_PLATFORM"), q("xcb"));
    env.insert(q("TOLBEK_X_FRAMED"), framed ? q("1") : q("0"));
    // One pixel of a window is one pixel of the screen, whatever the caller's settings scale.
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"})
        env.remove(q(scaling));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    test::startTiedToThisProcess(child, QCoreApplication::applicationFilePath(),
                                 {q("--gtest_also_run_disabled_tests"), q("--gtest_filter=OnTheXServer.DISABLED_*")});
    const bool ended = child.waitForFinished(300000);
    if (!ended) {
        child.kill();
        child.waitForFinished(10000);
    }
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                && output.find("[  PASSED  ] 1 test") != std::string::npos)
        << (ended ? "" : "the child did not end\n") << output;
}

TEST(RealDisplay, EveryKindOfWindowReachesTheScreenWithoutAWindowManager)
{
    const XDisplay display(false);
    if (!display.started())
        GTEST_SKIP() << display.reason().toStdString();
    runOnTheDisplay(display, false);
}

TEST(RealDisplay, EveryKindOfWindowReachesTheScreenUnderAWindowManagerThatDoesNotComposite)
{
    const XDisplay display(true);
    if (!display.started())
        GTEST_SKIP() << display.reason().toStdString();
    runOnTheDisplay(display, true);
}

}  // namespace
