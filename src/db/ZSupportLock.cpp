// The support lock, its string encryption over Twofish and the SQL console it guards.
#include "db/ZSupportLock.h"

#include "db/ZDbUdfs.h"
#include "frame/ZDateTime.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/RangeError.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <gcrypt.h>
#include <mutex>

namespace {

// The letter order of the code; a pair's first letter counts up, its second counts down.
const QString kAlphabet = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
const QString kPhraseKey = QStringLiteral("SUPPORT_LOCK_PHRASE");
const QString kDefaultPhrase = QStringLiteral("k7W");
// The date number is the day count less this, which keeps it at five digits for this century.
constexpr int kDateOffset = 20000;
// Both bounds have five digits, so a lock number read out over the phone has a fixed length.
constexpr int kLockLow = 10000;
constexpr int kLockHigh = 89999;
const QString kCRLF = QStringLiteral("\r\n");

// Prepares libgcrypt once per process, and call_once makes a second thread wait until that is
// done. The order matters: the library wants the version check first, and settings such as the one
// for secure memory must come before initialisation is declared finished.
void initGcrypt()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

// Twofish in 8-bit cipher feedback, keyed with the SHA-256 hash of the pass phrase; the IV is the
// key's encryption of a zero block, as the cipher pack's string-key initialisation makes it.
// Empty when the library refuses (it does not for these fixed parameters).
QByteArray twofishCfb8(const QByteArray& data, const QString& passPhrase, bool encrypt)
{
    initGcrypt();
    unsigned char key[32];
    // The phrase is hashed as Windows-1252 bytes, the same encoding the texts use. Another
    // encoding would change the key for a phrase with accented letters.
    const QByteArray phrase = platform::toWin1252(passPhrase);
    // The digest has 32 bytes whatever the length of the phrase, which fills the 256-bit Twofish
    // key exactly.
    gcry_md_hash_buffer(GCRY_MD_SHA256, key, phrase.constData(), static_cast<size_t>(phrase.size()));

    unsigned char iv[16] = {};
    gcry_cipher_hd_t ecb = nullptr;
    if (gcry_cipher_open(&ecb, GCRY_CIPHER_TWOFISH, GCRY_CIPHER_MODE_ECB, 0) != 0)
        return {};
    // A null input pointer tells libgcrypt to encrypt in place, so the buffer is both the block
    // going in and the IV coming out.
    const bool ivMade = gcry_cipher_setkey(ecb, key, sizeof key) == 0
                        && gcry_cipher_encrypt(ecb, iv, sizeof iv, nullptr, 0) == 0;
    // Closed before the result is looked at, so the handle is released on success and on failure.
    gcry_cipher_close(ecb);
    if (!ivMade)
        return {};

    gcry_cipher_hd_t cfb = nullptr;
    // A second handle is needed because the mode is fixed when a cipher is opened.
    if (gcry_cipher_open(&cfb, GCRY_CIPHER_TWOFISH, GCRY_CIPHER_MODE_CFB8, 0) != 0)
        return {};
    QByteArray out = data;
    // The non-const data call separates this copy from the caller's array, so the in-place work
    // leaves the input unchanged.
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    const size_t size = static_cast<size_t>(out.size());
    bool done = gcry_cipher_setkey(cfb, key, sizeof key) == 0 && gcry_cipher_setiv(cfb, iv, sizeof iv) == 0;
    // Cipher feedback with 8 bits handles one byte at a time and needs no padding: five bytes in
    // give five bytes out.
    if (done)
        done = (encrypt ? gcry_cipher_encrypt(cfb, buffer, size, nullptr, 0)
                        : gcry_cipher_decrypt(cfb, buffer, size, nullptr, 0))
               == 0;
    gcry_cipher_close(cfb);
    return done ? out : QByteArray();
}

QByteArray lettersToBytes(const QString& letters)
{
    QByteArray bytes;
    // Steps through whole pairs; a single letter left at the end is ignored. A letter outside the
    // alphabet makes ZLettersToByte throw, which ends the conversion.
    for (qsizetype i = 0; i + 1 < letters.size(); i += 2)
        bytes.append(static_cast<char>(ZLettersToByte(letters.mid(i, 2))));
    return bytes;
}

QString bytesToLetters(const QByteArray& bytes)
{
    QString letters;
    for (char byte : bytes)
        letters += ZByteToLetters(static_cast<quint8>(byte));
    return letters;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(left, top, width, 21);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 23);
    return edit;
}

}  // namespace

// The first letter counts the 26s and the second the remainder, counted from the end of the
// alphabet. For 65 that is 2 and 13, giving letters 2 and 25 - 13 = 12, "ED"; 0 gives "QM" and 255
// gives "PT".
QString ZByteToLetters(quint8 value)
{
    return QString(kAlphabet.at(value / 26)) + kAlphabet.at(25 - value % 26);
}

quint8 ZLettersToByte(const QString& pair)
{
    // A missing letter gets -1, the same as one not found, so short pairs and foreign letters take
    // the same exit. The search respects case, so lower-case letters are refused; characters after
    // the second are ignored.
    const qsizetype first = pair.isEmpty() ? -1 : kAlphabet.indexOf(pair.at(0));
    const qsizetype second = pair.size() < 2 ? -1 : kAlphabet.indexOf(pair.at(1));
    if (first < 0 || second < 0)
        throw platform::RangeError("letter pair outside the alphabet");
    // Undoes ZByteToLetters: "ED" gives 2 * 26 + (25 - 12) = 65. Valid letters can still exceed a
    // byte, as "PR" would give 9 * 26 + 22 = 256, so the range check is needed.
    return platform::checkedRange<quint8>(first * 26 + (25 - second), "letter pair");
}

// Plain recoding without a key: "AB" has the bytes 65 and 66 and becomes "EDES". The result is
// twice as long as the Windows-1252 text.
QString ZStrToLetterPairs(const QString& text) { return bytesToLetters(platform::toWin1252(text)); }

QString ZLetterPairsToStr(const QString& letters) { return platform::fromWin1252(lettersToBytes(letters)); }

// Encrypts the Windows-1252 bytes and spells the result in letter pairs, so it can be stored or
// read aloud as plain capitals. An empty phrase is reported before the text is looked at, even
// when the text is empty too.
QString ZEncryptStr(const QString& text, const QString& passPhrase)
{
    if (passPhrase.isEmpty())
        ZError(8228, QStringLiteral("Encryption key empty"));
    if (text.isEmpty())
        return {};
    return bytesToLetters(twofishCfb8(platform::toWin1252(text), passPhrase, true));
}

QString ZDecryptStr(const QString& letters, const QString& passPhrase)
{
    if (passPhrase.isEmpty())
        ZError(8229, QStringLiteral("Encryption key empty"));
    const QByteArray bytes = lettersToBytes(letters);
    // Also reached when the input is a single letter, since that makes no whole pair.
    if (bytes.isEmpty())
        return {};
    return platform::fromWin1252(twofishCfb8(bytes, passPhrase, false));
}

// The same phrase must be in force on both PCs, because each one computes the key for itself. A
// missing or empty setting falls back to the built-in phrase.
QString ZSupportLockPhrase()
{
    const QString phrase = ZRegReadApp(kPhraseKey);
    return phrase.isEmpty() ? kDefaultPhrase : phrase;
}

// Drops the time of day, so the number stays the same from midnight to midnight. Both PCs must
// have the same date for their keys to agree.
int ZSupportLockDateNumber() { return static_cast<int>(std::floor(ZNow())) - kDateOffset; }

QString ZSupportLockKey(int lockNumber, int dateNumber)
{
    // Lock and date enter the key as their sum, widened to 64 bits before adding. With lock 40000
    // and date number 25000 the text is "65000"; its five encrypted bytes make ten letters, of
    // which the last five are the key.
    const QString text = QString::number(static_cast<qint64>(lockNumber) + dateNumber);
    return ZEncryptStr(text, ZSupportLockPhrase()).right(5);
}

// ---------------------------------------------------------------------------------------------
// The lock form.

TfrmBackDoor::TfrmBackDoor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackDoor"));
    resize(440, 330);
    mmo = new QPlainTextEdit(this);
    mmo->setObjectName(QStringLiteral("mmo"));
    mmo->setReadOnly(true);
    mmo->setGeometry(8, 8, 424, 170);
    lblCopyright = zform::makeCopyRightLabel(this, 300);
    lblDate = makeLabel(this, QStringLiteral("lblDate"), QString(), 330, 270, 100);

    pnlSupply = new QWidget(this);
    pnlSupply->setObjectName(QStringLiteral("pnlSupply"));
    // This panel and pnlReceive take the same place on the form, so setUp shows one and hides the
    // other.
    pnlSupply->setGeometry(0, 186, 440, 80);
    btnSupply = zform::makeButton(pnlSupply, QStringLiteral("btnSupply"), QStringLiteral("Supply"), 8, 8, 75);
    edtLock = makeEdit(pnlSupply, QStringLiteral("edtLock"), 100, 8, 100);
    edtKey = makeEdit(pnlSupply, QStringLiteral("edtKey"), 330, 8, 100);
    edtKey->setReadOnly(true);

    pnlReceive = new QWidget(this);
    pnlReceive->setObjectName(QStringLiteral("pnlReceive"));
    pnlReceive->setGeometry(0, 186, 440, 80);
    btnOk = zform::makeButton(pnlReceive, QStringLiteral("btnOk"), QStringLiteral("&Ok"), 8, 8, 75);
    lblLock = makeLabel(pnlReceive, QStringLiteral("lblLock"), QString(), 100, 8, 100);
    lblSoFar = makeLabel(pnlReceive, QStringLiteral("lblSoFar"), QStringLiteral("________"), 330, 8, 100);

    btnClose = zform::makeButton(this, QStringLiteral("btnClose"), QStringLiteral("&Close"), 357, 296, 75);

    connect(btnOk, &QPushButton::clicked, this, &TfrmBackDoor::btnOkClick);
    connect(btnSupply, &QPushButton::clicked, this, &TfrmBackDoor::btnSupplyClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The form sees every key first, whichever control has the focus.
    installEventFilter(this);
    // The search covers nested children but finds only widgets that exist by now, so a control
    // added to the form must be created above this loop.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    ZSetCopyRightLabel(lblCopyright);
}

// In receive mode the form draws a lock number and works out the key it expects. In supply mode
// the given message is replaced by instructions, and the key is computed later from a lock typed
// in by the helper.
void TfrmBackDoor::setUp(const QString& caption, const QString& message, bool supplyMode)
{
    m_supplyMode = supplyMode;
    setWindowTitle(caption);
    mmo->setPlainText(message);
    pnlSupply->setVisible(supplyMode);
    pnlReceive->setVisible(!supplyMode);
    lblDate->setText(QString::number(ZSupportLockDateNumber()));
    if (supplyMode) {
        const QStringList lines{
            QStringLiteral("Type the lock from the remote PC, then click \"Supply\"."),
            QStringLiteral("Read him the key that will appear on the right."),
            QString(),
            QStringLiteral("He must hold in Ctrl-Shift while entering the Key."),
            QStringLiteral("Then, after entering the key"),
            QStringLiteral("he must click OK.  A popup will say \"OK\"."),
            QString(),
            QStringLiteral("The number below the key must be the same."),
            QStringLiteral("If it is not, the dates differ."),
        };
        mmo->setPlainText(lines.join(kCRLF));
        edtLock->clear();
        // An empty expected key makes keyMatches false, so supply mode cannot pass as an opened
        // lock.
        m_expectedKey.clear();
    } else {
        m_lockNumber = platform::randomInt(kLockLow, kLockHigh);
        // Must follow the draw of the lock number, which goes into the key and is shown to the
        // user in the next step.
        m_expectedKey = ZSupportLockKey(m_lockNumber, ZSupportLockDateNumber());
        lblLock->setText(QString::number(m_lockNumber));
    }
    m_typedKey.clear();
}

void TfrmBackDoor::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    // The modifiers are those at the moment of release, so a letter counts when it is let go while
    // Ctrl and Shift are still down.
    const bool ctrlShift = modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::ShiftModifier);
    if (ctrlShift) {
        // Only keys with a character of their own; the modifier keys themselves carry none.
        if (key >= 0x20 && key < 0x100) {
            // Qt's codes for letter keys are those of the capitals, which fits the alphabet the
            // key is spelled in. Typed letters are only added, so after a slip the form has to be
            // opened again.
            m_typedKey += QChar(key);
            lblSoFar->setText(m_typedKey);
        }
        return;
    }
    if (key == Qt::Key_Escape)
        reject();
}

// The check for an empty expected key keeps two empty strings from counting as a match.
bool TfrmBackDoor::keyMatches() const { return !m_expectedKey.isEmpty() && m_typedKey == m_expectedKey; }

// A wrong key closes the form like a cancel. The next attempt runs setUp again, with a newly drawn
// lock number and an empty typed key.
void TfrmBackDoor::btnOkClick()
{
    if (keyMatches())
        accept();
    else
        reject();
}

void TfrmBackDoor::btnSupplyClick()
{
    // Takes the date number from the label and not from the clock, so the key belongs to the
    // number the helper sees and compares with the other side, even past midnight.
    edtKey->setText(ZSupportLockKey(ZStrToInt(edtLock->text()), ZStrToInt(lblDate->text())));
}

bool TfrmBackDoor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A key held down sends repeated releases; these are skipped, so holding E adds one E.
        if (!keyEvent->isAutoRepeat())
            FormKeyUp(keyEvent->key(), keyEvent->modifiers());
        // Taken here so that the parent does not see the same release again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the form once, in either mode. In receive mode true means that the right key was typed and
// OK was used; in supply mode it is just the dialog's result.
bool ZShowSupportLock(const QString& caption, const QString& message, bool supplyMode)
{
    TfrmBackDoor form;
    form.setUp(caption, message, supplyMode);
    zform::centre(form);
    const bool ok = ui::dialogs().exec(form) == QDialog::Accepted;
    if (supplyMode)
        return ok;
    // The key is checked again here: the lock opens on the right key alone, however the form closed.
    if (!ok || !form.keyMatches())
        return false;
    ZInfo(QStringLiteral("Backdoor opened successfully"));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The SQL console.

TfrmSubmitSqls::TfrmSubmitSqls(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSubmitSqls"));
    setWindowTitle(QStringLiteral("Submit Sql statements to the Database"));
    resize(640, 440);
    mmoSQL = new QPlainTextEdit(this);
    mmoSQL->setObjectName(QStringLiteral("mmoSQL"));
    mmoSQL->setGeometry(0, 0, 640, 400);
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, 400, 640, 40);
    lblCopyright = zform::makeCopyRightLabel(pnlBottom, 10);
    btnExecSql = zform::makeButton(pnlBottom, QStringLiteral("btnExecSql"), QStringLiteral("&Submit SQL"), 300, 8, 90);
    btnClose = zform::makeButton(pnlBottom, QStringLiteral("btnClose"), QStringLiteral("&Close"), 400, 8, 75);
    btnOpenQuery =
        zform::makeButton(pnlBottom, QStringLiteral("btnOpenQuery"), QStringLiteral("Open &Query"), 485, 8, 90);
    connect(btnExecSql, &QPushButton::clicked, this, &TfrmSubmitSqls::btnExecSqlClick);
    connect(btnOpenQuery, &QPushButton::clicked, this, &TfrmSubmitSqls::btnOpenQueryClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The editor holds the focus while SQL is typed, so Escape is caught there by eventFilter.
    mmoSQL->installEventFilter(this);

    sql = ZSqlMdfyCreate(QString(), false);
    sql->setOwnerName(objectName());
    sql->setName(QStringLiteral("sql"));
    qry = ZQryViewCreate(QString(), false, false);
    qry->setOwnerName(objectName());
    qry->setName(QStringLiteral("qry"));
    ZSetCopyRightLabel(lblCopyright);
}

// Frees the statement and the query made in the constructor, so neither may be used after the form
// is gone.
TfrmSubmitSqls::~TfrmSubmitSqls()
{
    ZSqlFree(sql);
    ZQryFree(qry);
}

void TfrmSubmitSqls::btnExecSqlClick()
{
    // The whole text of the editor is handed over as it stands, not a selected part of it.
    sql->setSql(mmoSQL->toPlainText());
    // The runner starts the modify transaction, commits, and on failure shows the error and rolls back.
    const int rows = ZSqlRunExecRows(*sql);
    ZInfo(QString::number(rows) + QStringLiteral(" records affected"));
}

void TfrmSubmitSqls::btnOpenQueryClick()
{
    qry->setSql(mmoSQL->toPlainText());
    // A failed open is closed at once, so the next click starts from a closed query; no row count
    // is shown then.
    if (!ZQryOpen(*qry, true)) {
        qry->close();
        return;
    }
    // Read while the query is open, since the count is used for the choice below and in the title
    // of the result window.
    const int rows = qry->recordCount();
    if (rows == 0)
        ZWarning(QStringLiteral("No records selected"));
    else
        ZShowDataSet(QStringLiteral("Query result: ") + QString::number(rows) + QStringLiteral(" records"),
                     qry->sql(), *qry);
    // Comes after the result window, which is given the open query to show.
    ZQryClose(*qry);
}

bool TfrmSubmitSqls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mmoSQL && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        // The key press is used up here, so the editor does not get it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ZShowSqlConsole()
{
    TfrmSubmitSqls form;
    ui::dialogs().exec(form);
}

// The console opens only after the lock in receive mode returned true. The result tells whether
// the console was shown, not whether a statement was run in it.
bool ZShowSupportLockAndConsole(const QString& caption, const QString& message)
{
    if (!ZShowSupportLock(caption, message, false))
        return false;
    ZShowSqlConsole();
    return true;
}
