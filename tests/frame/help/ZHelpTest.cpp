// The help topics: the library's keys, the exact key lookup and the topic this program shows.
#include "frame/FrameGlobals.h"
#include "frame/ZAppGlobals.h"
#include "frame/help/ZHelpTopics.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class Help : public ::testing::Test {
protected:
    // As the first member, the globals are created before the settings and the dialogs and
    // destroyed after them.
    test::FrameGlobals m_globals;

    // Answers every help popup, keeping its caption and the lines of its list.
    void recordPopups()
    {
        // The cast relies on the class name given here matching the real type of the form. The
        // handler writes to members through this, so it must not run after the fixture is gone.
        dialogs.answerForm("TfrmPopupStl", QDialog::Accepted, [this](QDialog& form) {
            auto& popup = static_cast<TfrmPopupStl&>(form);
            captions << popup.windowTitle();
            shown << popup.mmoStl->toPlainText();
        });
    }

    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    QStringList captions;
    QStringList shown;
};

TEST_F(Help, TheLibraryHoldsItsDistinctKeysEachWithATopic)
{
    const QStringList keys = ZHelpTopicKeys();
    // The count is fixed, so adding or removing a topic means changing this number.
    EXPECT_EQ(keys.size(), 328);
    // A set drops duplicates, so equal sizes prove that no key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    for (const char* key : {"ABOUT_FEEDBACK", "CDCT_STTN_DRAWING", "IH_XFER_HELP_TOPICS", "KTBK_HELP_VERSION",
                            "SCHEDULER_UNDO_OVERVIEW", "SELECT_DATABASE_AND_MEETING", "ZIP_AND_COPY_EDITTEAMFILES"})
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(key.contains(QRegularExpression(QStringLiteral("^[A-Z0-9_]+$"))));
        QString title;
        QStringList lines;
        ASSERT_TRUE(ZHelpTopicFind(key, title, lines));
        EXPECT_FALSE(title.isEmpty());
        EXPECT_GE(lines.size(), 1);
        EXPECT_LE(lines.size(), 71);
    }
}

TEST_F(Help, TheDatabaseTopicShowsItsTitleAndThreeLinesExactly)
{
    recordPopups();
    ZShowHelp("SELECT_DATABASE_AND_MEETING");
    ASSERT_EQ(shown.size(), 1);
    // The popup text is the title, an empty line and then the lines. The last line ends in two
    // blanks, which are part of the comparison.
    EXPECT_EQ(shown.first(), "SELECT DATABASE AND MEETING\n\n"
                             "Make sure that this program is connected to the same database\n"
                             "and Meeting as Tolbek so that the data is pumped into the\n"
                             "correct database.  ");
    EXPECT_EQ(captions.first(), "Help: SELECT DATABASE AND MEETING");
}

TEST_F(Help, KeysAreComparedExactly)
{
    recordPopups();
    for (const char* key : {"select_database_and_meeting", "SELECT_DATABASE_AND_MEETING ",
                            " SELECT_DATABASE_AND_MEETING", "", "NO_SUCH_TOPIC"}) {
        SCOPED_TRACE(key);
        ZShowHelp(QLatin1String(key));
        // Both outputs start filled, so the checks below show that a failed lookup clears them and
        // does not just leave them alone.
        QString title = "x";
        QStringList lines{"x"};
        EXPECT_FALSE(ZHelpTopicFind(QLatin1String(key), title, lines));
        EXPECT_TRUE(title.isEmpty());
        EXPECT_TRUE(lines.isEmpty());
    }
    // An unknown key is passed over in silence: neither the help popup nor a message box appears.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Help, ATopicShownTwiceIsShownTwiceWithItsTitleAndLines)
{
    recordPopups();
    ZShowHelp("LIB_SNAPSHOT");
    ZShowHelpTopic("LIB_SNAPSHOT");
    ASSERT_EQ(shown.size(), 2);
    // ZShowHelp and ZShowHelpTopic must give the same popup for the same key, and the second call
    // must not be swallowed because the topic was shown before.
    EXPECT_EQ(shown.at(0), shown.at(1));
    QString title;
    QStringList lines;
    ASSERT_TRUE(ZHelpTopicFind("LIB_SNAPSHOT", title, lines));
    EXPECT_EQ(shown.first(), title + "\n\n" + lines.join('\n'));
    EXPECT_EQ(captions.first(), "Help: " + title);
}

// Every topic carries its own plain text: a capital title, 1 to 71 lines that fit the popup, no stand-in text,
// and no text that another topic shares.
TEST_F(Help, EveryTopicHasItsOwnPlainTextThatFitsThePopup)
{
    // The range from blank to tilde is printable ASCII, so tabs and accented letters fail. The
    // star lets empty lines between paragraphs pass.
    const QRegularExpression plain(QStringLiteral("^[ -~]*$"));
    const QRegularExpression placeholder(QStringLiteral("another program|not part of this program|TODO|TBD"),
                                         QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> keyOfText;
    for (const QString& key : ZHelpTopicKeys()) {
        SCOPED_TRACE(key.toStdString());
        QString title;
        QStringList lines;
        // A key that cannot be found ends the whole test here, since the checks below need its
        // lines. The EXPECT checks go on, so one run lists the faults of many topics.
        ASSERT_TRUE(ZHelpTopicFind(key, title, lines));
        EXPECT_EQ(title, title.toUpper());
        EXPECT_EQ(title, title.trimmed());
        EXPECT_LE(title.size(), 70);
        EXPECT_TRUE(plain.match(title).hasMatch());
        ASSERT_GE(lines.size(), 1);
        EXPECT_LE(lines.size(), 71);
        EXPECT_FALSE(lines.first().trimmed().isEmpty());
        EXPECT_FALSE(lines.last().trimmed().isEmpty());
        const QString text = lines.join('\n');
        EXPECT_FALSE(text.contains(placeholder)) << text.toStdString();
        // An unseen text yields an empty string, which cannot be mistaken for a key because the
        // keys have at least one character. The insertion comes after the check; otherwise each
        // topic would find itself.
        const QString sharedWith = keyOfText.value(text);
        EXPECT_TRUE(sharedWith.isEmpty()) << "the same text as " << sharedWith.toStdString();
        keyOfText.insert(text, key);
        EXPECT_FALSE(text.contains("\n\n\n")) << "two empty lines in a row";
        for (const QString& line : lines) {
            EXPECT_LE(line.size(), 70) << line.toStdString();
            EXPECT_TRUE(plain.match(line).hasMatch()) << line.toStdString();
            // Only the database topic keeps its trailing blanks, as its wording is fixed.
            if (key != "SELECT_DATABASE_AND_MEETING") {
                EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
            }
        }
    }
}

}  // namespace
