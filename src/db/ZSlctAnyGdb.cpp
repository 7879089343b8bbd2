// The database chooser with its history, the help on connecting two PCs, and the rename dialog.
#include "db/ZSlctAnyGdb.h"

#include "db/ZDbsConnect.h"
#include "frame/ZSysFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "frame/ui/ZSlctFromStl.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Lets the user choose a local or remote Firebird database, keeps a text file of earlier local
// choices, and proposes new names for database files. ZGetDatabaseDialog asks for the kind of
// connection, loads the saved settings and passes them to TfrmGetDatabase through setUp before
// showing it. The form checks the input and tries the connection before it accepts, and the
// caller's variables are filled after that. The history is rewritten as a whole with the newest
// path first, one line per path, with this separator between the path and a second field. The
// rename dialog yields a path and leaves the file itself untouched.
const QString kFieldSeparator = QStringLiteral(" # ");

// The first field of a history line: the path before the last " #" (a path may hold " #" itself).
QString firstField(const QString& line)
{
    const qsizetype at = line.lastIndexOf(QStringLiteral(" #"));
    return at < 0 ? line.trimmed() : line.left(at);
}

// Skips the two characters of " #" and trims the rest: "C:/a.gdb # main" gives "main", while
// "C:/a.gdb # " and a line without the mark give an empty string.
QString secondField(const QString& line)
{
    const qsizetype at = line.lastIndexOf(QStringLiteral(" #"));
    return at < 0 ? QString() : line.mid(at + 2).trimmed();
}

// Blank lines are dropped and the others are kept untrimmed. The History button relies on this: it
// matches positions between two separate reads of the file, so both must skip the same lines. A
// file that cannot be opened gives an empty list.
QStringList readLines(const QString& fileName)
{
    QStringList lines;
    ZTextFile file;
    if (!ZOpenTextFile(file, fileName, 1))
        return lines;
    QString line;
    while (file.readLine(line))
        if (!line.trimmed().isEmpty())
            lines << line;
    ZCloseTextFile(file);
    return lines;
}

// Replaces the file's content with the given lines, so callers pass the complete history. If the
// file cannot be opened, the lines are not written and the caller is not told.
void writeLines(const QString& fileName, const QStringList& lines)
{
    ZTextFile file;
    if (!ZOpenTextFile(file, fileName, 0))
        return;
    for (const QString& line : lines)
        file.writeLine(line);
    ZCloseTextFile(file);
}

QString historyFile()
{
    QString fileName;
    ZDbsHistoryFileName(fileName);
    return fileName;
}

QString historyFolder()
{
    QString folder;
    ZDataFolder(folder);
    return folder;
}

// The nearest folder of the path that exists; the data folder for an empty path.
QString nearestFolder(const QString& path)
{
    if (path.trimmed().isEmpty())
        return historyFolder();
    // The last part of the path counts as a file name and is cut off, so "C:/data/x.gdb" starts
    // the search at "C:/data".
    QDir dir = QFileInfo(path).absoluteDir();
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp())
            break;
    return dir.absolutePath() + QLatin1Char('/');
}

// True while the core connection holds the choice and it answers.
bool isConnectedTo(int option, const QString& address, const QString& path)
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    // Without a module or a working connection no choice counts as the one in use.
    if (!module || !module->dbsCore.isConnected() || module->dbsCore.isBroken())
        return false;
    if (option != kDbsLocal && option != kDbsRemote)
        return false;
    QString connectString;
    // The choice is turned into a connect string first, so that the kind of connection, address
    // and path are compared in one step with the name the open connection reports. Case is
    // ignored.
    ZDbsConnectString(option, path, address, connectString);
    return module->dbsCore.databaseName().compare(connectString, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Builds the form with both groups present; setUp later decides whether the address group shows
// and must run before the form does. The widgets have the form or one of its groups as parent, so
// Qt deletes them with it.
TfrmGetDatabase::TfrmGetDatabase(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGetDatabase"));
    setWindowTitle(QStringLiteral("Get the database to connect to"));
    auto* layout = new QVBoxLayout(this);

    grpDbs = new QGroupBox(QStringLiteral("Full pathname of database"), this);
    grpDbs->setObjectName(QStringLiteral("grpDbs"));
    auto* dbsRow = new QHBoxLayout(grpDbs);
    edtDbs = new QLineEdit(grpDbs);
    edtDbs->setObjectName(QStringLiteral("edtDbs"));
    edtDbs->setMinimumWidth(420);
    btnSelectDbs = new QPushButton(QStringLiteral("Browse"), grpDbs);
    btnSelectDbs->setObjectName(QStringLiteral("btnSelectDbs"));
    dbsRow->addWidget(edtDbs);
    dbsRow->addWidget(btnSelectDbs);
    layout->addWidget(grpDbs);

    grpRemoteIp = new QGroupBox(this);
    grpRemoteIp->setObjectName(QStringLiteral("grpRemoteIp"));
    auto* ipRow = new QHBoxLayout(grpRemoteIp);
    lblIp = new QLabel(QStringLiteral("Remote IP-address"), grpRemoteIp);
    edtIP = new QLineEdit(grpRemoteIp);
    edtIP->setObjectName(QStringLiteral("edtIP"));
    hlpIPAddress = new QToolButton(grpRemoteIp);
    hlpIPAddress->setObjectName(QStringLiteral("hlpIPAddress"));
    hlpIPAddress->setText(QStringLiteral("?"));
    hlpIPAddress->setToolTip(QStringLiteral("How to connect to a remote PC"));
    ipRow->addWidget(lblIp);
    ipRow->addWidget(edtIP);
    ipRow->addWidget(hlpIPAddress);
    layout->addWidget(grpRemoteIp);

    auto* buttons = new QHBoxLayout;
    btnAccept = new QPushButton(QStringLiteral("Accept"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    // The default button lets Enter in an edit act as Accept.
    btnAccept->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnGdbHistory = new QPushButton(QStringLiteral("History"), this);
    btnGdbHistory->setObjectName(QStringLiteral("btnGdbHistory"));
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnGdbHistory);
    layout->addLayout(buttons);

    lblCopyright = zform::makeCopyRightLabel(this, 0);
    layout->addWidget(lblCopyright);
    ZSetCopyRightLabel(lblCopyright);

    connect(btnSelectDbs, &QPushButton::clicked, this, &TfrmGetDatabase::btnSelectDbsClick);
    connect(btnAccept, &QPushButton::clicked, this, &TfrmGetDatabase::btnAcceptClick);
    // Cancel leaves m_chosen false, which ZGetDatabaseDialog checks besides the dialog result.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGdbHistory, &QPushButton::clicked, this, &TfrmGetDatabase::btnGdbHistoryClick);
    connect(hlpIPAddress, &QToolButton::clicked, this, &TfrmGetDatabase::hlpIPAddressClick);
    zform::centre(*this);
}

void TfrmGetDatabase::setUp(int option, const QString& path, const QString& address, const QString& currentPath,
                            const QString& currentAddress)
{
    m_option = option;
    m_currentPath = currentPath;
    m_currentAddress = currentAddress;
    edtDbs->setText(path);
    edtIP->setText(address);
    // The address edit is hidden for a local choice but may still hold text; btnAcceptClick
    // ignores it in that case.
    grpRemoteIp->setVisible(option == kDbsRemote);
    setWindowTitle(QStringLiteral("Select a ") + (option == kDbsRemote ? QStringLiteral("Remote") : QStringLiteral("Local"))
                   + QStringLiteral(" database"));
}

void TfrmGetDatabase::btnSelectDbsClick()
{
    // Browsing works on a copy, so a cancelled or refused file leaves the edit as it was.
    QString path = edtDbs->text();
    if (!ZBrowseGdbFile(path))
        return;
    // Only a local path can be tested from here; a remote path names a file on the other computer.
    if (m_option == kDbsLocal && !QFileInfo::exists(path)) {
        ZWarning(QStringLiteral("The database does not exist.") + CR + path + CR
                 + QStringLiteral("Did you click ON the file ITSELF?"));
        return;
    }
    edtDbs->setText(path);
}

void TfrmGetDatabase::btnAcceptClick()
{
    // The checks run from cheap to costly: empty fields, then the file, then the choice in use,
    // and the connection attempt last. Except for the choice in use, a failed check leaves the
    // form open with the text in place to be corrected.
    const QString path = edtDbs->text().trimmed();
    // A local choice gets an empty address, so text left in the hidden edit cannot reach the
    // connection or the comparison below.
    const QString address = m_option == kDbsRemote ? edtIP->text().trimmed() : QString();
    const bool remote = m_option == kDbsRemote;
    if (path.isEmpty()) {
        ZWarning(QStringLiteral("The database is not selected"));
        return;
    }
    if (remote && address.isEmpty()) {
        ZWarning(QStringLiteral("The IP-address is not entered"));
        return;
    }
    if (!remote && !QFileInfo::exists(path)) {
        ZWarning(QStringLiteral("The selected database does not exist:") + CR + path);
        return;
    }
    const QString where = path + (remote ? QStringLiteral(" at ") + address : QString());
    // The path is compared without regard to case, the address exactly. When no database is
    // connected the remembered path is empty, and since an empty entry was turned away above,
    // nothing matches then.
    if (path.compare(m_currentPath, Qt::CaseInsensitive) == 0 && address == m_currentAddress) {
        ZWarning(QStringLiteral("This is the database you are currently connected to:") + CR + where);
        // Closes as cancelled, so the caller keeps its present connection instead of opening the
        // same one again.
        reject();
        return;
    }
    TWaiterScope waiting(QStringLiteral("Connecting to") + CR + where);
    bool ok = false;
    QString failure;
    // An exception is kept as text rather than shown here, so that the waiting notice can be
    // removed before the warning appears.
    try {
        ok = ZCheckDbsChoice(m_option, address, path);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Ends the notice before any message box or the closing of the form.
    waiting.free();
    if (!failure.isEmpty()) {
        ZWarning(QStringLiteral("Could not connect to:") + CR + (remote ? QStringLiteral("Remote") : QStringLiteral("Local"))
                 + CR + QStringLiteral("IP=") + address + CR + QStringLiteral("Dbs=") + path + CR + CR
                 + QStringLiteral("Message: ") + failure);
        return;
    }
    // A plain refusal, without an exception, leaves the form open and adds no message here.
    if (!ok)
        return;
    // The result is stored before accept, because the caller reads it from the form once the
    // dialog has ended. The trimmed values that were tested are kept, not the raw text of the
    // edits.
    m_chosen = true;
    m_chosenPath = path;
    m_chosenAddress = address;
    accept();
}

void TfrmGetDatabase::btnGdbHistoryClick()
{
    const QString fileName = historyFile();
    // Makes sure the data folder exists even when there is no history yet to show.
    if (!QFileInfo::exists(historyFolder()))
        ZForceDirectories(historyFolder());
    if (!QFileInfo::exists(fileName)) {
        ZWarning(QStringLiteral("The history is still empty"));
        return;
    }
    QString text;
    const QStringList shown = ZDbsHistoryLines();
    // A cancelled selection leaves the path edit alone. A selection fills in just the path, so for
    // a remote choice the address stays as typed.
    if (!ZSelectTextFromStl(QStringLiteral("Select database to from history"), QStringLiteral("Select"), shown, text))
        return;
    // The path is taken from the stored line, whatever the list shows of it.
    const QStringList stored = readLines(fileName);
    // The shown and the stored lines have the same order and number, so a position in one is valid
    // in the other: picking the third shown line takes stored line index 2. If the text is not
    // found, the path is cut from the shown text instead.
    const qsizetype at = shown.indexOf(text);
    edtDbs->setText(at >= 0 && at < stored.size() ? firstField(stored.at(at)) : firstField(text));
}

void TfrmGetDatabase::hlpIPAddressClick()
{
    ZPopupStlHelp(QStringLiteral("HOW TO CONNECT TO ANOTHER PC"), ZRemoteConnectHelpLines());
}

// Builds the form empty; setUp fills it and must come before it is shown. The folder and the old
// name are read-only, which leaves the new name as the one thing to edit.
TfrmZDbRenameGdbForApp::TfrmZDbRenameGdbForApp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZDbRenameGdbForApp"));
    auto* layout = new QVBoxLayout(this);
    edtFolder = new QPlainTextEdit(this);
    edtFolder->setObjectName(QStringLiteral("edtFolder"));
    edtFolder->setReadOnly(true);
    edtFolder->setMaximumHeight(60);
    layout->addWidget(edtFolder);
    layout->addWidget(new QLabel(QStringLiteral("File Name"), this));
    edtOld = new QLineEdit(this);
    edtOld->setObjectName(QStringLiteral("edtOld"));
    edtOld->setReadOnly(true);
    layout->addWidget(edtOld);
    lblContain = new QLabel(this);
    lblContain->setObjectName(QStringLiteral("lblContain"));
    // Needed for the bold tag that setUp puts around the family's word.
    lblContain->setTextFormat(Qt::RichText);
    layout->addWidget(lblContain);
    edtNew = new QLineEdit(this);
    edtNew->setObjectName(QStringLiteral("edtNew"));
    edtNew->setMinimumWidth(360);
    layout->addWidget(edtNew);
    auto* buttons = new QHBoxLayout;
    btnRename = new QPushButton(QStringLiteral("Rename"), this);
    btnRename->setObjectName(QStringLiteral("btnRename"));
    btnRename->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnRename);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    layout->addWidget(lblCopyright);
    ZSetCopyRightLabel(lblCopyright);
    connect(btnRename, &QPushButton::clicked, this, &TfrmZDbRenameGdbForApp::btnRenameClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    zform::centre(*this);
}

void TfrmZDbRenameGdbForApp::setUp(const QString& family, const QString& path)
{
    const QFileInfo info(path);
    // The closing slash is part of m_folder, because the name is simply appended to it here and in
    // btnRenameClick.
    m_folder = info.absolutePath() + QLatin1Char('/');
    setWindowTitle(QStringLiteral("Rename database to contain ") + family);
    edtFolder->setPlainText(m_folder);
    // Only the last extension is cut off: "club.2.gdb" shows as "club.2".
    edtOld->setText(info.completeBaseName());
    // The word is escaped because the label reads its text as HTML; a "<" or "&" in it would
    // otherwise be taken as markup.
    lblContain->setText(QStringLiteral("New name that must include <b>") + family.toHtmlEscaped()
                        + QStringLiteral("</b>"));
    // The proposal already carries ".gdb", unlike the old name shown above it, and the name is
    // used as edited, with no extension added later.
    edtNew->setText(ZProposeFamilyName(m_folder, family, info.completeBaseName()));
}

void TfrmZDbRenameGdbForApp::btnRenameClick()
{
    const QString candidate = m_folder + edtNew->text().trimmed();
    // An empty name is caught here as well: the candidate is then the folder itself, which exists.
    if (QFileInfo::exists(candidate)) {
        ZWarning(QStringLiteral("The file already exists"));
        return;
    }
    // Only the path is kept. The move is left to whoever called ZOfferRenameGdbForApp.
    m_newPath = candidate;
    accept();
}

// The three output values are written after the form was accepted, so on a false result they still
// hold what the caller passed in.
bool ZGetDatabaseDialog(const QString& appCode, int& option, QString& address, QString& path, bool localOnly)
{
    int chosenOption = kDbsLocal;
    // With localOnly the question is skipped and the choice stays local.
    if (!localOnly) {
        const int button = ZChooseButton(QStringLiteral("Connect"), QStringLiteral("Where do you want to connect to ?"),
                                         {QStringLiteral("Local"), QStringLiteral("Remote / Network"),
                                          QStringLiteral("Cancel")},
                                         true, true, 1, false);
        // Buttons are numbered from 1 in the order of the list above; any other answer than the
        // first two ends the function as cancelled.
        if (button == 1)
            chosenOption = kDbsLocal;
        else if (button == 2)
            chosenOption = kDbsRemote;
        else
            return false;
    }
    QString prefilledAddress;
    QString prefilledPath;
    // Loads what was saved for the chosen kind of connection, to fill the edits. The settings
    // loaded next are the saved choice as a whole, which may be of the other kind.
    ZLoadDbsSettingOfOption(appCode, chosenOption, prefilledAddress, prefilledPath);
    int currentOption = kDbsLocal;
    QString currentAddress;
    QString currentPath;
    ZLoadDbsSetting(appCode, currentOption, currentAddress, currentPath);
    // The saved choice is the database in use only while it is connected: one that could not be opened, or was lost,
    // is connected again like any other choice.
    if (!isConnectedTo(currentOption, currentAddress, currentPath)) {
        // With both values empty, btnAcceptClick finds no match and goes on to connect, even when
        // the user picks the saved database again.
        currentAddress.clear();
        currentPath.clear();
    }

    TfrmGetDatabase form;
    form.setUp(chosenOption, prefilledPath, prefilledAddress, currentPath, currentAddress);
    const int result = ui::dialogs().exec(form);
    // The form must have been accepted and have stored a tested choice; either one alone is not
    // enough.
    if (result != QDialog::Accepted || !form.chosen())
        return false;
    option = chosenOption;
    address = form.chosenAddress();
    path = form.chosenPath();
    // The history takes a local path that differs from the prefilled one. Accepting "c:/DATA.gdb"
    // when "C:/data.gdb" was filled in adds nothing, so the order of the history stays the same.
    if (option == kDbsLocal && path.compare(prefilledPath, Qt::CaseInsensitive) != 0)
        ZAddToDbsHistory(path);
    return true;
}

bool ZBrowseGdbFile(QString& path)
{
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Open;
    request.caption = QStringLiteral("Select a database");
    request.folder = nearestFolder(path);
    // The present file name is offered again, so the user can confirm it or pick a neighbour in
    // the same folder.
    request.fileName = path.trimmed().isEmpty() ? QString() : QFileInfo(path).fileName();
    // The text pairs a description with its patterns, split by "|", and ZQtFileFilter converts it
    // for the file dialog.
    request.filter = ZQtFileFilter(QStringLiteral("Firebird Databases (*.gdb;*.fdb)|*.gdb;*.fdb|All files|*.*"));
    request.defaultSuffix = QStringLiteral("gdb");
    const QString chosen = ui::dialogs().chooseFile(request);
    // An empty answer means that no file was picked; the caller's path is left unchanged.
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}

void ZAddToDbsHistory(const QString& path)
{
    const QString fileName = historyFile();
    ZForceDirectories(historyFolder());
    // A missing file counts as an empty history, so the first choice creates it.
    QStringList lines = QFileInfo::exists(fileName) ? readLines(fileName) : QStringList();
    // Runs from the end, so that removing a line does not shift the ones still to be visited. An
    // older entry goes completely, including its second field.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (firstField(lines.at(i)).compare(path, Qt::CaseInsensitive) == 0)
            lines.removeAt(i);
    // The separator is written even though no second field follows. It protects a path that holds
    // " #" itself: "C:/x #1.gdb # " is cut at the last mark and gives back "C:/x #1.gdb", while
    // the bare path would be cut to "C:/x".
    lines.prepend(path + kFieldSeparator);
    writeLines(fileName, lines);
}

// Returns one entry per stored line, in file order. btnGdbHistoryClick depends on that to find the
// stored line by position, so filtering or sorting here would make it pick the wrong path.
QStringList ZDbsHistoryLines()
{
    QStringList shown;
    for (const QString& line : readLines(historyFile())) {
        const QString second = secondField(line);
        // Without a second field the separator is left out, so "C:/a.gdb # " is listed as
        // "C:/a.gdb".
        shown << (second.isEmpty() ? firstField(line) : firstField(line) + kFieldSeparator + second);
    }
    return shown;
}

// For family "ABC" and old name "club" the first try is "ABC_club.gdb"; if that file exists,
// "ABC__club.gdb" comes next. The folder must end in a slash, because the name is appended
// directly.
QString ZProposeFamilyName(const QString& folder, const QString& family, const QString& oldName)
{
    for (int underscores = 1; underscores <= 20; ++underscores) {
        const QString name = family + QString(underscores, QLatin1Char('_')) + oldName + QStringLiteral(".gdb");
        if (!QFileInfo::exists(folder + name))
            return name;
    }
    return oldName + QStringLiteral(".gdb");
}

bool ZOfferRenameGdbForApp(const QString& family, const QString& path, QString& newPath)
{
    const QString text = QStringLiteral("If you run ") + family + QStringLiteral(", the database should contain ") + family
                         + QStringLiteral(" in the name.") + CR + QStringLiteral("You are connecting to") + CR + path + CR
                         + CR + QStringLiteral("Rename the database to avoid this popup.") + CR + CR
                         + QStringLiteral("Do you want the program to rename the database for you?");
    // Button 1 is Rename. Any other answer returns false with newPath untouched, and the caller
    // goes on with the present name.
    if (ZChooseButton(QStringLiteral("Please rename database"), text,
                      {QStringLiteral("Rename"), QStringLiteral("Continue anyway")}, true, true, 2, false)
        != 1)
        return false;
    const QString suffix = QFileInfo(path).suffix();
    // Proposed names end in ".gdb", so a file with another extension, such as "club.fdb", is
    // turned away before the dialog opens. Case does not matter: ".GDB" passes.
    if (suffix.compare(QStringLiteral("gdb"), Qt::CaseInsensitive) != 0) {
        ZWarning(QStringLiteral("The extension of the database is .") + suffix + QStringLiteral(".") + CR
                 + QStringLiteral("The program can only help you renaming databases with the extension ")
                 + QStringLiteral(".gdb."));
        return false;
    }
    TfrmZDbRenameGdbForApp form;
    form.setUp(family, path);
    // The path is checked as well as the dialog result, so a true return comes with a name to move
    // the file to.
    if (ui::dialogs().exec(form) != QDialog::Accepted || form.newPath().isEmpty())
        return false;
    newPath = form.newPath();
    return true;
}

// The port in this text is a literal, the usual one for Firebird, and is not read from a setting.
// A server set to another port needs different wording here.
QStringList ZRemoteConnectHelpLines()
{
    return {
        QStringLiteral("Two computers can work on the same database"),
        QStringLiteral("over an IP network connection."),
        QStringLiteral("One PC holds the database: it is the main PC (the server or host)."),
        QStringLiteral("The other PC connects to it: it is the client PC."),
        QString(),
        QStringLiteral("On the main (server, host) PC open the main program's screen"),
        QStringLiteral("\"Database and Network Connection Info\"."),
        QStringLiteral("The top paragraph gives the file path of the database to use."),
        QStringLiteral("The middle paragraph gives the IP-address to use."),
        QString(),
        QStringLiteral("On the client PC open the main program's remote connection screen"),
        QStringLiteral("and type in that IP-address and that file path."),
        QStringLiteral("The two PCs must be in the same IP workgroup"),
        QStringLiteral("(for example 192.168.1.x on both)."),
        QString(),
        QStringLiteral("It may help a techinical person: Firebird uses Port 3050."),
        QStringLiteral("On the host computer that port must be opened."),
        QStringLiteral("In the Windows firewall, open Advanced settings."),
        QStringLiteral("Under Inbound Rules add a New Rule of the type Port,"),
        QStringLiteral("for TCP and the specific local port 3050, allowing the connection,"),
        QStringLiteral("and give it a name, for example Firebird."),
        QStringLiteral("Under Outbound Rules add the same rule for port 3050."),
        QStringLiteral("Then try to connect from the client PC again."),
        QStringLiteral("Ask your network administrator when the firewall is managed centrally."),
    };
}
