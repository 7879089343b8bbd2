// The support lock (a challenge and a five-letter key read over the phone), its string encryption
// and the SQL console that the lock guards.
#pragma once

#include "db/ZCoreDbs.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The letter code: a byte becomes two letters, a text twice as many letters.
QString ZByteToLetters(quint8 value);
// The byte of a pair of letters; platform::RangeError for a letter outside the code's alphabet or
// a pair beyond one byte.
quint8 ZLettersToByte(const QString& pair);
// The letters of the text's Windows-1252 bytes, and back (a last unpaired letter is ignored).
QString ZStrToLetterPairs(const QString& text);
QString ZLetterPairsToStr(const QString& letters);

// Enciphers the text under the pass phrase (Twofish keyed by its SHA-256 hash, 8-bit cipher
// feedback) and gives the letter code of the result; an empty text gives an empty text.
// An empty pass phrase is reported (8228) and the work goes on.
QString ZEncryptStr(const QString& text, const QString& passPhrase);
// The reverse of ZEncryptStr (8229 for an empty pass phrase).
QString ZDecryptStr(const QString& letters, const QString& passPhrase);

// The support lock's pass phrase: the setting SUPPORT_LOCK_PHRASE, else the program's own.
QString ZSupportLockPhrase();
// Today's date number as both phones' forms show it (through the clock seam).
int ZSupportLockDateNumber();
// The five-letter key for a lock number and a date number.
QString ZSupportLockKey(int lockNumber, int dateNumber);

// The lock form: supply mode computes keys on the support PC, receive mode asks the user's PC for one.
class TfrmBackDoor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBackDoor(QWidget* parent = nullptr);

    // Sets the form up for one mode; receive mode draws a lock number and keeps its key.
    void setUp(const QString& caption, const QString& message, bool supplyMode);
    // A key released: recorded only while Ctrl and Shift are both held; Escape alone closes the form.
    void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void btnOkClick();
    void btnSupplyClick();

    // True when the typed key is the expected one (never for an empty expectation).
    bool keyMatches() const;
    const QString& typedKey() const { return m_typedKey; }
    int lockNumber() const { return m_lockNumber; }

    QPlainTextEdit* mmo;
    QLabel* lblCopyright;
    QLabel* lblDate;
    QWidget* pnlSupply;
    QPushButton* btnSupply;
    QLineEdit* edtLock;
    QLineEdit* edtKey;
    QWidget* pnlReceive;
    QPushButton* btnOk;
    QLabel* lblLock;
    QLabel* lblSoFar;
    QPushButton* btnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_typedKey;
    QString m_expectedKey;
    int m_lockNumber = 0;
    bool m_supplyMode = false;
};

// Shows the lock modally; true when it closed with OK (in receive mode only with the right key,
// which is then confirmed with "Backdoor opened successfully").
bool ZShowSupportLock(const QString& caption, const QString& message, bool supplyMode);

// The console of SQL statements for support staff.
class TfrmSubmitSqls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSubmitSqls(QWidget* parent = nullptr);
    ~TfrmSubmitSqls() override;

    void btnExecSqlClick();
    void btnOpenQueryClick();

    QPlainTextEdit* mmoSQL;
    QWidget* pnlBottom;
    QLabel* lblCopyright;
    QPushButton* btnExecSql;
    QPushButton* btnClose;
    QPushButton* btnOpenQuery;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZStatement sql;
    ZQuery qry;
};

// Shows the SQL console modally.
void ZShowSqlConsole();
// The lock in receive mode, then the console when the lock opened; true when the console was shown.
bool ZShowSupportLockAndConsole(const QString& caption, const QString& message);
