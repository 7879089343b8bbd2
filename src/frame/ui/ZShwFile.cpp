// The text-file viewer, viewing a file with another program, and starting programs.
#include "frame/ui/ZShwFile.h"

#include "frame/ZIniFile.h"
#include "frame/ZSysFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPrintStlQrp.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cerrno>
#include <climits>

namespace {
// Shows the start of a text file as numbered lines in a dialog, opens files with other programs
// and starts programs. ZShowFile checks the file, loads it into TfrmShowFile and runs the form,
// whose XLS button passes the same file to ZViewCsvFile. ZViewFile, ZViewCsvFile, ZRunProgram and
// ZRunFile all end in runInFolder, which checks the folder and hands over to runProgram for the
// start and the optional wait. ZFindExecutable asks the desktop for a file's default program and
// reads the answer out of its desktop file.
constexpr int kMaxLines = 1000;

// Enter and Escape close the viewer also while a memo has the focus.
class CloseKeys final : public QObject {
public:
    // The form becomes the QObject parent, so the filter is deleted with it and m_form stays valid
    // as long as the filter lives.
    explicit CloseKeys(QDialog& form) : QObject(&form), m_form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                m_form.reject();
                // Returning true swallows the key, so the memo never sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& m_form;
};

QString displayText(const QString& text) { return QString(text).replace(CR, QLatin1Char('\n')); }

// errno's view of why the program could not be started, for the message; 0 when the file looks runnable.
int startFailureCode(const QString& program)
{
    QString path = program;
    if (!program.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(program);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return 0;
}

// Prefers the system's text for the code found and falls back on qtText when the file itself looks
// runnable. A missing /opt/x/foo gives "2: No such file or directory" on Linux, with "foo" on the
// next line.
void reportStartFailure(const QString& program, const QString& qtText)
{
    const int code = startFailureCode(program);
    const QString text = code != 0 ? qt_error_string(code) : qtText;
    ZInfo(QString::number(code) + QStringLiteral(": ") + text + CR + QFileInfo(program).fileName());
}

// Starts the program with its arguments as they are (no shell); with wait the windows keep
// painting until the program ends, while user input waits, so nothing is started twice.
bool runProgram(const QString& program, const QStringList& arguments, bool wait)
{
    if (program.isEmpty()) {
        reportStartFailure(program, {});
        return false;
    }
    if (!wait) {
        // A detached program is no child object of ours and goes on running after this program
        // ends.
        if (QProcess::startDetached(program, arguments, QDir::currentPath()))
            return true;
        reportStartFailure(program, {});
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    // The program's output goes straight to this program's own output channels instead of being
    // collected in memory by QProcess.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // A program that reads its standard input gets the end of file at once instead of waiting for
    // input that nobody writes.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // With -1 there is no time limit; the call returns when the program has started or failed to
    // start.
    if (!process.waitForStarted(-1)) {
        reportStartFailure(program, process.errorString());
        return false;
    }
    // A short program may be over already. Its finished signal would then have been sent before
    // the connect, and the loop would never be told to quit, so the state is tested again just
    // before the loop is entered. Returning while the program still runs would destroy the
    // QProcess, which kills it.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

// The folder keeps its final slash, so folder + file gives the path again: "/usr/bin/foo" becomes
// "/usr/bin/" and "foo". Without a slash lastIndexOf gives -1, so the folder is left(0), which is
// empty, and the file is mid(0), the whole name.
void splitProgramPath(const QString& programPath, QString& folder, QString& file)
{
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    folder = programPath.left(slash + 1);
    file = programPath.mid(slash + 1);
}

// Reports a missing folder or program (and goes on, so the start reports its own failure too).
bool runInFolder(const QString& folder, const QString& program, const QStringList& arguments, bool wait)
{
    // An empty folder means a bare program name that the start looks up in the PATH, so there is
    // no place to check beforehand.
    if (!folder.isEmpty()) {
        if (!QFileInfo(folder).isDir()) {
            ZError(593411, QStringLiteral("Dir not found ") + folder);
            ZError(593477, QStringLiteral("Folder not found ") + folder);
        } else if (!QFileInfo(folder + program).isFile()) {
            ZError(593466, QStringLiteral("File not found ") + folder + program);
        }
    }
    return runProgram(folder + program, arguments, wait);
}

// The desktop file of an id, also where a "vendor-" prefix stands for a subfolder.
QString desktopFilePath(const QString& desktopId)
{
    QString id = desktopId;
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); path.isEmpty() && dash > 0;
         dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        id[dash] = QLatin1Char('/');
        path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    }
    return path;
}

// The program of the desktop file's Exec line, as a full path; empty when there is none.
QString desktopProgram(const QString& desktopPath)
{
    QFile file(desktopPath);
    // An empty path, as desktopFilePath gives for an unknown id, cannot be opened and ends here
    // too.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as those for extra actions, have Exec lines of their own; only
            // the main group counts.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QStringLiteral("Exec=")))
            continue;
        // The 5 is the length of "Exec=". splitCommand keeps a double-quoted program path with
        // blanks together as one word.
        const QStringList words = QProcess::splitCommand(line.mid(5));
        if (words.isEmpty())
            return {};
        const QString program = words.first();
        const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
        // The first Exec line of the group decides: if its program is not found the result is
        // empty, and no later line is tried.
        return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
    }
    return {};
}

// LibreOffice where installed; empty when it is not.
QString calcProgram() { return QStandardPaths::findExecutable(QStringLiteral("libreoffice")); }

}  // namespace

// Builds the widgets without any content; loadFile has to run before the form is shown. The
// message panel gets its height there, and the listing takes the remaining space through its
// stretch of 1.
TfrmShowFile::TfrmShowFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowFile"));
    resize(700, 550);
    auto* layout = new QVBoxLayout(this);

    m_pnlMsg = new QWidget(this);
    m_pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    auto* msgLayout = new QVBoxLayout(m_pnlMsg);
    msgLayout->setContentsMargins(0, 0, 0, 0);
    m_mmoMsg = new QPlainTextEdit(m_pnlMsg);
    m_mmoMsg->setObjectName(QStringLiteral("mmoMsg"));
    m_mmoMsg->setReadOnly(true);
    msgLayout->addWidget(m_mmoMsg);
    layout->addWidget(m_pnlMsg);

    m_mmoStl = new QPlainTextEdit(this);
    m_mmoStl->setObjectName(QStringLiteral("mmoStl"));
    m_mmoStl->setReadOnly(true);
    m_mmoStl->setFont(zform::font(QStringLiteral("Courier New"), 10, false));
    // Without wrapping, each line of the file stays on one row beside its number, and long lines
    // are reached by scrolling.
    m_mmoStl->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mmoStl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mmoStl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_mmoStl, 1);

    auto* buttons = new QHBoxLayout;
    auto* btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setToolTip(QStringLiteral("Print this Text"));
    auto* btnFont = new QPushButton(QStringLiteral("&Font"), this);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    auto* btnViewAsXls = new QPushButton(QStringLiteral("View as &XLS"), this);
    btnViewAsXls->setObjectName(QStringLiteral("btnViewAsXls"));
    auto* btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    QLabel* lblCopyright = zform::makeCopyRightLabel(this, 0);
    buttons->addWidget(lblCopyright);
    buttons->addStretch(1);
    for (QPushButton* b : {btnPrint, btnFont, btnViewAsXls, btnClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    ZSetCopyRightLabel(lblCopyright);

    connect(btnPrint, &QPushButton::clicked, this, &TfrmShowFile::btnPrintClick);
    connect(btnFont, &QPushButton::clicked, this, &TfrmShowFile::btnFontClick);
    connect(btnViewAsXls, &QPushButton::clicked, this, &TfrmShowFile::btnViewAsXlsClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Both memos need the filter, since a key goes first to the widget that has the focus.
    auto* keys = new CloseKeys(*this);
    m_mmoStl->installEventFilter(keys);
    m_mmoMsg->installEventFilter(keys);
}

// A file that cannot be opened leaves the listing as it was, but the name and the message are
// still stored and shown. m_message keeps the CR breaks and the note about a longer file, as
// printing uses it; the memo gets a copy with line feeds.
void TfrmShowFile::loadFile(const QString& fileName, const QString& message)
{
    m_fileName = fileName;
    QString shownMessage = message;
    ZTextFile file;
    if (ZResetTextFile(file, fileName)) {
        m_mmoStl->clear();
        // The window counts bytes; a file beyond the counter's range simply fills the bar early.
        const qint64 size = QFileInfo(fileName).size();
        ZProgressCreateEvery(QStringLiteral("Opening text file"), int(std::min<qint64>(size, INT_MAX)), 1000, false);
        QStringList numbered;
        QString line;
        bool longer = false;
        while (file.readLine(line)) {
            if (numbered.size() == kMaxLines) {
                longer = true;
                break;
            }
            numbered.append(ZIntPadLeft(int(numbered.size()) + 1, 5) + QStringLiteral(": ") + line);
            ZProgressStep(int(line.size()));
        }
        ZCloseTextFile(file);
        ZProgressFree();
        m_mmoStl->setPlainText(numbered.join(QLatin1Char('\n')));
        if (longer)
            shownMessage = QStringLiteral("THE FILES IS LONGER THAN 1000 LINES.  THIS") + CR
                + QStringLiteral("FACILITY ONLY DISPLAYS THE FIRST 1000 LINES.") + CR + CR + shownMessage;
    }
    m_message = shownMessage;
    m_mmoMsg->setPlainText(displayText(shownMessage));
    // Allows 13 pixels a line and 8 for the edges. Two lines give 34; the note for a longer file
    // adds three breaks and so 39 pixels more.
    m_pnlMsg->setFixedHeight(13 * int(shownMessage.count(CR) + 1) + 8);
}

void TfrmShowFile::btnPrintClick()
{
    // Prints what is on the screen: the listing with its line numbers, at most 1000 lines, in the
    // font chosen with the Font button.
    ZPrintStl(windowTitle(), m_message, m_mmoStl->toPlainText().split(QLatin1Char('\n')), m_mmoStl->font(), false);
}

void TfrmShowFile::btnFontClick()
{
    // The dialog starts from the present font; anything but Accepted leaves the listing as it is.
    QFontDialog dialog(m_mmoStl->font(), this);
    if (ui::dialogs().exec(dialog) == QDialog::Accepted)
        m_mmoStl->setFont(dialog.currentFont());
}

void TfrmShowFile::btnViewAsXlsClick() { ZViewCsvFile(m_fileName); }

void ZShowFile(const QString& caption, const QString& message, const QString& fileName)
{
    if (!ZFileExists(fileName)) {
        ZWarning(QStringLiteral("The file does not exist") + CR + fileName);
        return;
    }
    // The exact file's size: the name is not a search pattern here.
    if (QFileInfo(fileName).size() == 0) {
        ZWarning(QStringLiteral("The file exists, but is empty: No duplicate Items") + CR + fileName);
        return;
    }
    TfrmShowFile form;
    form.setWindowTitle(caption);
    form.loadFile(fileName, message);
    ui::dialogs().exec(form);
}

void ZViewFile(const QString& fileName, const QString& title, const QString& path1, const QString& path2,
               const QString& path3, const QString& name1, const QString& name2, const QString& name3,
               const QString& settingsKey)
{
    if (!ZFileExists(fileName)) {
        ZError(242843, QStringLiteral("The file does not exist:") + CR + fileName);
        return;
    }
    // The remembered viewer is the starting point. Buttons 1 to 4 change just this local copy,
    // which is stored only after it has been run with button 5.
    QString viewer = ZRegReadApp(settingsKey);
    const QStringList paths{path1, path2, path3};
    const QStringList names{name1, name2, name3};
    const QStringList buttons{QStringLiteral("Select ") + name1,      QStringLiteral("Select ") + name2,
                              QStringLiteral("Select ") + name3,      QStringLiteral("Browse to select viewer"),
                              QStringLiteral("View with current viewer"), QStringLiteral("Cancel")};
    // The choice comes up again after each action with the current viewer in its text, so the user
    // can pick a program, view, and pick another. Only Cancel or closing the window leaves the
    // loop.
    for (;;) {
        const QString message = QStringLiteral("File to read: ") + CR + fileName + CR + CR
            + QStringLiteral("Current Viewer:") + CR + viewer + CR + CR + QStringLiteral("Other possible viewers:") + CR
            + name1 + QStringLiteral(" = ") + path1 + CR + name2 + QStringLiteral(" = ") + path2 + CR + name3
            + QStringLiteral(" = ") + path3;
        // The fifth argument says that the last button cancels: Cancel reports 0 instead of 6, the
        // same as Escape, and ends in the final else.
        const int choice = ZChooseButton(QStringLiteral("View the file"), message, buttons, true, false, 1, false);
        if (choice >= 1 && choice <= 3) {
            const QString& path = paths.at(choice - 1);
            if (QFileInfo(path).isFile())
                viewer = path;
            else
                ZWarning(names.at(choice - 1) + QStringLiteral(": Reader not found :") + CR + path);
        } else if (choice == 4) {
            // Programs here carry no ".exe"; any file may be one.
            QString chosen = viewer;
            if (ZOpenFile(title, QStringLiteral("Executable (*)|*"), chosen))
                viewer = chosen;
        } else if (choice == 5) {
            if (ZYesNo(QStringLiteral("THE PROGRAM WILL WAIT UNTILL YOU CLOSE THE VIEWER") + CR
                       + QStringLiteral("View  ") + fileName + CR + QStringLiteral("with  ") + viewer)) {
                // The file is one argument, whatever blanks or quotes its name holds.
                TWaiterScope waiting(QStringLiteral("THE PROGRAM IS WAITING FOR YOU TO CLOSE THE VIEWER"));
                QString folder;
                QString program;
                splitProgramPath(viewer, folder, program);
                // The list holds the name as one argument and is never split, unlike the
                // parameters of ZRunProgram.
                const bool ran = runInFolder(folder, program, {fileName}, true);
                waiting.free();
                // Only a viewer that ran is worth remembering.
                if (ran)
                    ZRegWriteApp(settingsKey, viewer);
            }
        } else {
            return;
        }
    }
}

// Collects the programs that can be offered first and asks only if there is at least one. The runs
// and the buttons are filled in step, so button 1 belongs to runs[0]; Cancel is added last and has
// no run.
void ZViewCsvFile(const QString& fileName)
{
    if (!ZFileExists(fileName)) {
        ZError(242843, QStringLiteral("The file does not exist:") + CR + fileName);
        return;
    }
    // The desktop's default application for the file's type, and LibreOffice Calc where installed.
    struct Run {
        QString program;
        QStringList arguments;
    };
    std::vector<Run> runs;
    QStringList buttons;
    QString associated;
    if (ZFindExecutable(fileName, associated)) {
        buttons << QStringLiteral("Open with ") + QFileInfo(associated).fileName();
        runs.push_back({associated, {fileName}});
    }
    // Leaves out the second button when the desktop's program has the same path, so one program is
    // not offered twice.
    if (const QString calc = calcProgram(); !calc.isEmpty() && calc != associated) {
        buttons << QStringLiteral("Open with LibreOffice Calc");
        runs.push_back({calc, {QStringLiteral("--calc"), fileName}});
    }
    if (runs.empty()) {
        ZWarning(QStringLiteral("No program to open this file was found:") + CR + fileName + CR + CR
                 + QStringLiteral("Install LibreOffice Calc, or choose a default application for CSV files")
                 + CR + QStringLiteral("in your desktop's settings."));
        return;
    }
    buttons << QStringLiteral("Cancel");
    const int choice = ZChooseButton(QStringLiteral("View the file"), QStringLiteral("File to read: ") + CR + fileName,
                                     buttons, true, false, 1, false);
    // Cancel and Escape give 0. With two runs the choices 1 and 2 pass, and choice - 1 is a valid
    // index below.
    if (choice < 1 || choice > int(runs.size()))
        return;
    const Run& run = runs.at(std::size_t(choice - 1));
    // The file is one argument, whatever blanks or quotes its name holds.
    TWaiterScope waiting(QStringLiteral("THE PROGRAM IS WAITING FOR YOU TO CLOSE THE VIEWER"));
    QString folder;
    QString program;
    splitProgramPath(run.program, folder, program);
    // The result is not needed, as runInFolder has already reported a failure.
    runInFolder(folder, program, run.arguments, true);
}

// Asks xdg-mime for the desktop file of the file's type and takes the program from it. programPath
// is cleared first, so a false result leaves it empty, whatever the caller had in it.
bool ZFindExecutable(const QString& fileName, QString& programPath)
{
    programPath.clear();
    const QString mimeType = QMimeDatabase().mimeTypeForFile(fileName).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // False also when xdg-mime is not installed, not just after the 5 seconds. The call blocks and
    // the windows do not repaint meanwhile, hence the limit.
    if (!query.waitForFinished(5000)) {
        query.kill();
        // Gives the killed process up to a second to end before the QProcess is destroyed.
        query.waitForFinished(1000);
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    const QString answer = QString::fromUtf8(query.readAllStandardOutput());
    // Just the first line of the answer is used; a type without a default program leaves it empty.
    const QString desktopId = answer.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (desktopId.isEmpty())
        return false;
    programPath = desktopProgram(desktopFilePath(desktopId));
    return !programPath.isEmpty();
}

bool ZRunProgram(const QString& folder, const QString& program, const QString& parameters, bool wait)
{
    // Quotes group but are not passed on: -t "My File" becomes the two arguments -t and My File.
    return runInFolder(folder, program, QProcess::splitCommand(parameters), wait);
}

bool ZRunFile(const QString& programPath, const QString& parameters, bool wait)
{
    QString folder;
    QString file;
    // A path without a slash gives an empty folder, and the program is then searched in the PATH.
    splitProgramPath(programPath, folder, file);
    return ZRunProgram(folder, file, parameters, wait);
}
