// The support lock: the letter code, the string encryption, the key, the lock form and the SQL
// console it guards.
#include "DbTestFixture.h"

#include "db/ZSupportLock.h"
#include "frame/ZDateTime.h"
#include "frame/ZIniFile.h"
#include "platform/Random.h"
#include "platform/RangeError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <gcrypt.h>

using test::DbTest;

namespace {

// A letter's index here is its value in the code. A byte's first letter is indexed by v / 26 and
// its second by 25 - v % 26, so the first counts up while the second counts down.
const QString kAlphabet = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
// The lock form records a letter only when both modifiers are held; either one alone is ignored.
constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The cipher feedback worked out block by block: the register starts as the key's encryption of a
// zero block; each byte is the plain byte XOR the first byte of the encrypted register, and the
// register then shifts one byte and takes the enciphered byte.
QByteArray referenceCfb8(const QByteArray& plain, const QByteArray& phrase)
{
    // SHA-256 gives 32 bytes, which is just the length of a 256-bit Twofish key, so a phrase of
    // any length fits without padding or cutting.
    unsigned char key[32];
    gcry_md_hash_buffer(GCRY_MD_SHA256, key, phrase.constData(), size_t(phrase.size()));
    gcry_cipher_hd_t ecb = nullptr;
    EXPECT_EQ(gcry_cipher_open(&ecb, GCRY_CIPHER_TWOFISH, GCRY_CIPHER_MODE_ECB, 0), 0u);
    EXPECT_EQ(gcry_cipher_setkey(ecb, key, sizeof key), 0u);
    // With a null input and length zero, libgcrypt encrypts the output buffer in place, so the
    // zeroed register becomes its own encryption.
    unsigned char reg[16] = {};
    gcry_cipher_encrypt(ecb, reg, 16, nullptr, 0);
    QByteArray out;
    for (char p : plain) {
        unsigned char block[16];
        gcry_cipher_encrypt(ecb, block, 16, reg, 16);
        // Both operands are promoted to int for the XOR. The inner cast stops a negative char such
        // as 0xE9 from being sign-extended, and the outer one brings the result back to a byte.
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(p) ^ block[0]);
        out.append(static_cast<char>(c));
        // Source and destination overlap by 14 bytes, which memmove allows and memcpy does not.
        // The freed last place takes the enciphered byte, so each later byte depends on the ones
        // before it.
        std::memmove(reg, reg + 1, 15);
        reg[15] = c;
    }
    gcry_cipher_close(ecb);
    return out;
}

// Passes the characters straight to the key handler, without a keyboard event. This works for
// capital letters because Qt's codes for Key_A to Key_Z equal their character codes. Characters
// add to what the form already holds, and the whole is returned.
QString typeKey(TfrmBackDoor& form, const QString& key)
{
    for (QChar c : key)
        form.FormKeyUp(c.unicode(), kCtrlShift);
    return form.typedKey();
}

QStringList memoLines(const QPlainTextEdit* memo)
{
    // The CR LF pair stands first among the alternatives, so it counts as one line break and
    // yields no empty line between its halves.
    return memo->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2029")));
}

// The fixed pairs pin the edges: 25 is the last value under the first letter, and 26 starts the
// next one. The top value 255 is 9 * 26 + 21, so it takes letter 9, P, and letter 25 - 21 = 4, T.
TEST(LetterCode, PairsCountUpThenDown)
{
    EXPECT_EQ(ZByteToLetters(0), "QM");
    EXPECT_EQ(ZByteToLetters(25), "QQ");
    EXPECT_EQ(ZByteToLetters(26), "WM");
    EXPECT_EQ(ZByteToLetters(255), "PT");
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        const QString pair = ZByteToLetters(quint8(v));
        ASSERT_EQ(pair.size(), 2);
        EXPECT_EQ(pair.at(0), kAlphabet.at(v / 26));
        EXPECT_EQ(pair.at(1), kAlphabet.at(25 - v % 26));
        EXPECT_EQ(ZLettersToByte(pair), v);
    }
    EXPECT_EQ(ZStrToLetterPairs(QStringLiteral("1A")), ZByteToLetters('1') + ZByteToLetters('A'));
    // The accented letter and the fraction lie above ASCII but within Latin-1, so they take one
    // byte, and thus one pair, apiece.
    const QString text = QStringLiteral("Caf\u00e9 \u00bd 9");
    EXPECT_EQ(ZLetterPairsToStr(ZStrToLetterPairs(text)), text);
    // A single letter left over at the end forms no pair and is dropped without an error.
    EXPECT_EQ(ZLetterPairsToStr(ZStrToLetterPairs(text) + QLatin1Char('Q')), text);
}

TEST(LetterCode, PairsOutsideTheCodeAreRangeErrors)
{
    // MQ is in the alphabet but would mean 25 * 26 + 25 = 675. PR is the first value past a byte:
    // 9 * 26 + 22 = 256. The others hold a character outside the alphabet, or fewer than two
    // letters.
    for (const char* pair : {"MQ", "PR", "Q1", "q", ""}) {
        SCOPED_TRACE(pair);
        EXPECT_THROW(ZLettersToByte(QString::fromLatin1(pair)), platform::RangeError);
    }
}

// The database fixture is used here for its dialogs, which take the error boxes that the cipher
// calls raise.
class StringEncryption : public DbTest {};

TEST_F(StringEncryption, TwofishCipherFeedbackByteForByte)
{
    const QString phrase = QStringLiteral("k7W");
    // The lengths matter: one byte, a few bytes, and more than the 16 of the register, by which
    // point the register holds nothing but enciphered bytes.
    for (const QString& text : {QStringLiteral("7"), QStringLiteral("112345"),
                                QStringLiteral("A longer text of more than one block \u00e9\u00bd")}) {
        SCOPED_TRACE(text.toStdString());
        const QString letters = ZEncryptStr(text, phrase);
        const QByteArray expected = referenceCfb8(text.toLatin1(), phrase.toLatin1());
        QString expectedLetters;
        for (char c : expected)
            expectedLetters += ZByteToLetters(quint8(c));
        EXPECT_EQ(letters, expectedLetters);
        // Byte-wise feedback needs no padding, so the length is two letters per character,
        // whatever the block size.
        EXPECT_EQ(letters.size(), 2 * text.size());
        EXPECT_EQ(ZDecryptStr(letters, phrase), text);
        EXPECT_NE(ZEncryptStr(text, QStringLiteral("k7X")), letters);
    }
    EXPECT_EQ(ZEncryptStr(QString(), phrase), "");
    EXPECT_EQ(ZDecryptStr(QString(), phrase), "");
}

TEST_F(StringEncryption, AnEmptyPassPhraseIsReportedAndTheWorkGoesOn)
{
    // The two directions report under different numbers, 8228 for encrypting and 8229 for
    // decrypting. Each is announced before the call that raises it.
    dialogs.expectError(8228);
    const QString letters = ZEncryptStr(QStringLiteral("12345"), QString());
    EXPECT_EQ(letters.size(), 10);
    dialogs.expectError(8229);
    EXPECT_EQ(ZDecryptStr(letters, QString()), "12345");
    for (const ui::BoxRequest& box : dialogs.boxes())
        EXPECT_TRUE(box.text.contains(QStringLiteral("Encryption key empty")));
}

// The pinned clock keeps the date number at 46369 - 20000 = 26369, the figure the key tests pass
// in by hand. With the real date they would disagree from one day to the next.
class SupportLock : public DbTest {
protected:
    // 2026/12/13 is day 46369 of the day count.
    test::FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
};

TEST_F(SupportLock, TheKeyIsTheTailOfTheEncryptedSumUnderTheSetPhrase)
{
    EXPECT_EQ(ZSupportLockDateNumber(), QDate(1899, 12, 30).daysTo(QDate(2026, 12, 13)) - 20000);
    const QString key = ZSupportLockKey(12345, 26369);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{5}$")).match(key).hasMatch()) << key.toStdString();
    // The lock and the date number enter only as their sum, 12345 + 26369 = 38714. Five digits
    // encrypt to ten letters, of which the last five are kept: the second letter of the third pair
    // and the two pairs after it.
    EXPECT_EQ(key, ZEncryptStr(QStringLiteral("38714"), QStringLiteral("k7W")).right(5));
    // One less in the lock and one more in the date give the same sum, hence the same key.
    EXPECT_EQ(key, ZSupportLockKey(12344, 26370));
    // Keys stay the same from one build to the next: the support PC and the user's PC may differ.
    EXPECT_EQ(key, "CQYEL");
    // The sum 38715 differs only in its last digit. The bytes before it encipher alike, but the
    // last pair must change, and the key includes that pair whole.
    EXPECT_NE(key, ZSupportLockKey(12346, 26369));

    // The phrase is a setting; with it set, both PCs use it.
    ZRegWriteApp(QStringLiteral("SUPPORT_LOCK_PHRASE"), QStringLiteral("Zq9"));
    // The new phrase counts from the next call on; nothing has to be reopened or reset.
    EXPECT_EQ(ZSupportLockKey(12345, 26369), ZEncryptStr(QStringLiteral("38714"), QStringLiteral("Zq9")).right(5));
    EXPECT_NE(ZSupportLockKey(12345, 26369), key);
}

// Runs both ends of the phone call in one process: the receiver shows a lock and a date number,
// the supplier turns that lock into a key, and the receiver accepts it. Both forms read the same
// pinned clock, so their dates agree.
TEST_F(SupportLock, TheKeySupplyModeShowsOpensTheReceivingForm)
{
    TfrmBackDoor receiver;
    receiver.setUp(QStringLiteral("Phone support"), QStringLiteral("The database could not be updated:"), false);
    // isHidden tells whether the panel itself was hidden. isVisible would also depend on the form
    // being on the screen.
    EXPECT_FALSE(receiver.pnlReceive->isHidden());
    EXPECT_TRUE(receiver.pnlSupply->isHidden());
    EXPECT_EQ(receiver.lblSoFar->text(), "________");
    EXPECT_EQ(receiver.lblDate->text(), QString::number(ZSupportLockDateNumber()));
    const int lock = receiver.lblLock->text().toInt();
    // The lock has five digits without a leading zero. The largest sum with this date is 99999 +
    // 26369 = 126368; its six digits give twelve letters, still enough for a key of five.
    EXPECT_GE(lock, 10000);
    EXPECT_LE(lock, 99999);

    TfrmBackDoor supplier;
    supplier.setUp(QStringLiteral("Supply"), QString(), true);
    EXPECT_FALSE(supplier.pnlSupply->isHidden());
    EXPECT_TRUE(supplier.pnlReceive->isHidden());
    EXPECT_EQ(memoLines(supplier.mmo),
              QStringList({"Type the lock from the remote PC, then click \"Supply\".",
                           "Read him the key that will appear on the right.", "",
                           "He must hold in Ctrl-Shift while entering the Key.", "Then, after entering the key",
                           "he must click OK.  A popup will say \"OK\".", "",
                           "The number below the key must be the same.", "If it is not, the dates differ."}));
    supplier.edtLock->setText(receiver.lblLock->text());
    QTest::mouseClick(supplier.btnSupply, Qt::LeftButton);
    const QString key = supplier.edtKey->text();
    EXPECT_EQ(key.size(), 5);
    EXPECT_TRUE(supplier.edtKey->isReadOnly());

    // Typed through the keyboard with Ctrl and Shift held, into whichever control has the focus.
    for (QChar c : key)
        QTest::keyRelease(receiver.mmo, Qt::Key(c.unicode()), kCtrlShift);
    EXPECT_EQ(receiver.typedKey(), key);
    EXPECT_EQ(receiver.lblSoFar->text(), key);
    QTest::mouseClick(receiver.btnOk, Qt::LeftButton);
    EXPECT_EQ(receiver.result(), QDialog::Accepted);
}

TEST_F(SupportLock, KeysWithoutCtrlShiftAreNotRecordedAndAWrongKeyCloses)
{
    TfrmBackDoor form;
    form.setUp(QStringLiteral("Phone support"), QString(), false);
    // The lock differs from form to form, so the expected key must be worked out from this form's
    // own number.
    const QString expected = ZSupportLockKey(form.lockNumber(), ZSupportLockDateNumber());
    form.FormKeyUp(Qt::Key_A, Qt::ShiftModifier);
    form.FormKeyUp(Qt::Key_A, Qt::ControlModifier);
    form.FormKeyUp(Qt::Key_A, Qt::NoModifier);
    // Releasing Shift itself arrives as a key too, with both modifiers reported, and must not
    // count as a letter.
    form.FormKeyUp(Qt::Key_Shift, kCtrlShift);
    EXPECT_EQ(form.typedKey(), "");
    EXPECT_EQ(form.lblSoFar->text(), "________");

    // One character too many cannot be taken back.
    typeKey(form, expected + QLatin1Char('A'));
    form.btnOkClick();
    EXPECT_EQ(form.result(), QDialog::Rejected);

    TfrmBackDoor escaped;
    escaped.setUp(QStringLiteral("Phone support"), QString(), false);
    // A new dialog's result is already 0, which equals Rejected. Setting -1 first makes the check
    // show that Escape closed the form.
    escaped.setResult(-1);
    // Escape works without Ctrl and Shift, unlike the letters of the key.
    escaped.FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
}

TEST_F(SupportLock, ShowingTheLockOpensOnlyOnTheRightKey)
{
    // The same seed repeats the same random draws, so a lock taken from them cannot make the fixed
    // wrong key below right in one run and wrong in another.
    platform::seedRandom(7);
    // Stands in for the user: the function fills in the form, and the given result is how it
    // closes. The cast relies on the form name matching the class.
    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Accepted, [](QDialog& dialog) {
        auto& form = static_cast<TfrmBackDoor&>(dialog);
        typeKey(form, ZSupportLockKey(form.lockNumber(), ZSupportLockDateNumber()));
    });
    dialogs.expect(QStringLiteral("Backdoor opened successfully"));
    EXPECT_TRUE(ZShowSupportLock(QStringLiteral("Phone support"), QStringLiteral("Please phone"), false));

    // A form that closes with OK but holds a wrong key does not open the lock.
    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Accepted,
                       [](QDialog& dialog) { typeKey(static_cast<TfrmBackDoor&>(dialog), QStringLiteral("AAAAA")); });
    // No success message is announced for this call, since the wrong key must not bring one up.
    EXPECT_FALSE(ZShowSupportLock(QStringLiteral("Phone support"), QStringLiteral("Please phone"), false));

    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Rejected);
    EXPECT_FALSE(ZShowSupportLock(QStringLiteral("Phone support"), QString(), false));
    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Accepted);
    // Supply mode has no key to check: closing with OK is enough, and no success message is
    // expected.
    EXPECT_TRUE(ZShowSupportLock(QStringLiteral("Supply"), QString(), true));
}

TEST_F(SupportLock, TheConsoleOpensOnlyBehindTheLock)
{
    // No console form is answered: showing it would fail the test.
    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Accepted,
                       [](QDialog& dialog) { typeKey(static_cast<TfrmBackDoor&>(dialog), QStringLiteral("ZZZZZ")); });
    EXPECT_FALSE(ZShowSupportLockAndConsole(QStringLiteral("Phone support"), QString()));

    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Accepted, [](QDialog& dialog) {
        auto& form = static_cast<TfrmBackDoor&>(dialog);
        typeKey(form, ZSupportLockKey(form.lockNumber(), ZSupportLockDateNumber()));
    });
    dialogs.expect(QStringLiteral("Backdoor opened successfully"));
    // Set inside the answer function, this proves that the console really came up after the lock,
    // which the return value alone would not show.
    bool consoleShown = false;
    dialogs.answerForm(QStringLiteral("TfrmSubmitSqls"), QDialog::Rejected, [&](QDialog& dialog) {
        auto& console = static_cast<TfrmSubmitSqls&>(dialog);
        EXPECT_EQ(console.windowTitle(), "Submit Sql statements to the Database");
        consoleShown = true;
    });
    // True although the console was closed with Rejected: the result tells whether the lock
    // opened, not how the console ended.
    EXPECT_TRUE(ZShowSupportLockAndConsole(QStringLiteral("Phone support"), QString()));
    EXPECT_TRUE(consoleShown);
}

class SqlConsole : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the inserts below need its database.
        DbTest::SetUp();
        poke(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (1, 'Alpha')"));
        poke(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (2, 'Beta')"));
    }
};

TEST_F(SqlConsole, SubmitRunsTheStatementAndTellsTheRowsAffected)
{
    TfrmSubmitSqls console;
    struct Case {
        const char* sql;
        const char* shown;
    };
    // The cases share one table and run in order. The updates leave the number of rows alone, so
    // the final delete still finds both.
    for (const Case& c : {Case{"update TEAM set TEAMNAME = 'Gamma'\nwhere TEAMNO = 1", "1 records affected"},
                          Case{"update TEAM set TEAMNAME = 'Delta' where TEAMNO = 9", "0 records affected"},
                          Case{"delete from TEAM", "2 records affected"}}) {
        SCOPED_TRACE(c.sql);
        console.mmoSQL->setPlainText(QString::fromLatin1(c.sql));
        dialogs.expect(QString::fromLatin1(c.shown));
        QTest::mouseClick(console.btnExecSql, Qt::LeftButton);
        // Checked inside the loop, because the last case empties the table and the changed name
        // could not be read afterwards.
        if (QByteArray(c.sql).startsWith("update TEAM set TEAMNAME = 'Gamma'")) {
            EXPECT_EQ(peek(QStringLiteral("select TEAMNAME from TEAM where TEAMNO = 1")).toString(), "Gamma");
        }
    }
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TEAM")).toInt(), 0);
    // No transaction may stay open after a submit; the console ends it before the user does
    // anything else.
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

TEST_F(SqlConsole, AFailingStatementIsShownRolledBackAndCountsNothing)
{
    TfrmSubmitSqls console;
    console.setResult(-1);
    console.mmoSQL->setPlainText(QStringLiteral("update NO_SUCH_TABLE set X = 1"));
    // A failure brings two messages: the error popup, fetched below with takePopup, and the usual
    // count, here zero.
    dialogs.expect(QStringLiteral("0 records affected"));
    console.btnExecSqlClick();
    const test::ShownPopup error = takePopup();
    EXPECT_EQ(error.lines.value(0), "ERROR MESSAGE:");
    EXPECT_TRUE(error.lines.contains(QStringLiteral("update NO_SUCH_TABLE set X = 1")));
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
    EXPECT_EQ(console.result(), -1);  // the console stays open
}

TEST_F(SqlConsole, OpenQueryShowsTheRowsOrSaysThereAreNone)
{
    TfrmSubmitSqls console;
    const QString sql = QStringLiteral("select TEAMNO, TEAMNAME from TEAM order by TEAMNO");
    console.mmoSQL->setPlainText(sql);
    QString title;
    QString message;
    // Title and text are copied out while the form is up, for checking after the click has
    // returned.
    dialogs.answerForm(QStringLiteral("TfrmPopupQry"), QDialog::Accepted, [&](QDialog& form) {
        title = form.windowTitle();
        // Despite its prefix, lblMsg is a plain text edit; searching for a QLabel of that name
        // would find nothing.
        message = form.findChild<QPlainTextEdit*>(QStringLiteral("lblMsg"))->toPlainText();
    });
    QTest::mouseClick(console.btnOpenQuery, Qt::LeftButton);
    EXPECT_TRUE(title.contains(QStringLiteral("Query result: 2 records"))) << title.toStdString();
    EXPECT_TRUE(message.contains(sql)) << message.toStdString();

    console.mmoSQL->setPlainText(QStringLiteral("select TEAMNO from TEAM where TEAMNO = 9"));
    // An empty result gives only this message; no result form is answered for it.
    dialogs.expect(QStringLiteral("No records selected"));
    console.btnOpenQueryClick();

    // A query that cannot open is shown as an error and nothing more happens.
    console.mmoSQL->setPlainText(QStringLiteral("select NOTHING from TEAM"));
    console.btnOpenQueryClick();
    const test::ShownPopup error = takePopup();
    EXPECT_EQ(error.lines.value(0), "ERROR MESSAGE:");
    // Covers all three queries: neither the shown, the empty nor the failed one may leave a data
    // set open.
    EXPECT_EQ(ZCountOpenDataSets(), 0);
}

TEST_F(SqlConsole, EscapeInTheMemoClosesTheConsole)
{
    TfrmSubmitSqls console;
    console.setResult(-1);
    // An ordinary letter leaves the result at -1, so the later change can only come from Escape.
    // Both keys go to the memo, where the focus is while a statement is being typed.
    QTest::keyClick(console.mmoSQL, Qt::Key_A);
    EXPECT_EQ(console.result(), -1);
    QTest::keyClick(console.mmoSQL, Qt::Key_Escape);
    EXPECT_EQ(console.result(), QDialog::Rejected);
}

}  // namespace
