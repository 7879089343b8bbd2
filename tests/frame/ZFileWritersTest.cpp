// Tests of the target check and the CSV, HTML and XML writers.
#include "frame/ZAppGlobals.h"
#include "frame/ZDataSet.h"
#include "frame/ZFileWriters.h"
#include "frame/ZSysFile.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "platform/RangeError.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <QDialog>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using test::FileSizeLimit;

// Message boxes break lines with a bare carriage return, whereas the written files use a carriage
// return and a line feed.
const QString kCr = QStringLiteral("\r");
using Kind = ZDataSet::FieldKind;

// Gives each test its own temporary folder and the globals behind error boxes and popups. TearDown
// frees them in the reverse order of their creation.
class WritersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZCopyRightCreate();  // the popups carry the support label
    }
    void TearDown() override
    {
        ZCopyRightFree();
        ZFreeAppGlobals();
    }

    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    // Returns void because the ASSERT macros of GoogleTest can only be used in functions without a
    // result.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened yields a marker text, so a missing file is not mistaken for an
    // empty one.
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so a temporary file left behind by a writer would show up.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The values hold a comma, quotes, an ampersand and angle brackets, so the one data set
    // exercises the quoting or escaping of each file format.
    static ZMemDataSet teams()
    {
        return ZMemDataSet(QStringLiteral("qryTeams"),
                           {{"LANE", Kind::Integer}, {"NAME", Kind::Text}, {"TEAM", Kind::Text}},
                           {{"3", "Smith, J", "Tigers"}, {"4", "O'Neil \"Jo\"", "<Lions & Co>"}});
    }
    static ZMemDataSet empty()
    {
        return ZMemDataSet(QStringLiteral("qryEmpty"), {{"LANE", Kind::Integer}, {"NAME", Kind::Text}});
    }

    QTemporaryDir m_dir;
    test::ScriptedDialogs m_dialogs;
};

TEST_F(WritersTest, TestTargetFile)
{
    // Both flags start as true to show that the check resets them even when there is nothing to
    // ask.
    bool asked = true, toAll = true;
    EXPECT_TRUE(ZTestTargetFile(path("new.csv"), true, false, asked, toAll));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(toAll);

    const QString missing = path("none/x.csv");
    // The second argument selects the kind of report: true gives numbered error boxes and no
    // question, false gives a plain message or the overwrite question.
    m_dialogs.expectErrorBox(773210, "The folder does not exist: " + kCr + path("none/") + kCr + kCr);
    EXPECT_FALSE(ZTestTargetFile(missing, true, false, asked, toAll));
    m_dialogs.expect("The folder does not exist: " + kCr + path("none/"));
    EXPECT_FALSE(ZTestTargetFile(missing, false, false, asked, toAll));

    put("old.csv", "old");
    m_dialogs.expectErrorBox(773211, "The file already exist: " + kCr + path("old.csv") + kCr + kCr);
    EXPECT_FALSE(ZTestTargetFile(path("old.csv"), true, false, asked, toAll));
    EXPECT_FALSE(asked);

    const QString question = "The file already exist: " + kCr + path("old.csv") + kCr + kCr + "Overwrite ?";
    m_dialogs.expect(question, ui::Button::No);
    EXPECT_FALSE(ZTestTargetFile(path("old.csv"), false, false, asked, toAll));
    EXPECT_TRUE(asked);
    EXPECT_EQ(get("old.csv"), QByteArray("old"));

    // The third argument adds the answers for all files, which makes four buttons. NoToAll refuses
    // this file and sets the flag that a caller in a loop can act on.
    m_dialogs.expect(question, ui::Button::NoToAll);
    EXPECT_FALSE(ZTestTargetFile(path("old.csv"), false, true, asked, toAll));
    EXPECT_TRUE(toAll);
    EXPECT_EQ(m_dialogs.boxes().back().buttons.size(), 4u);

    m_dialogs.expect(question, ui::Button::Yes);
    EXPECT_TRUE(ZTestTargetFile(path("old.csv"), false, true, asked, toAll));
    EXPECT_FALSE(toAll);
    // A Yes removes the old file during the check itself, before anything new has been written.
    EXPECT_FALSE(QFile::exists(path("old.csv")));
}

TEST_F(WritersTest, CsvHeadersAndLines)
{
    EXPECT_EQ(ZCsvQuoteHeaders("Lane,Name"), QStringLiteral("\"Lane\",\"Name\""));
    // A quote inside a header is reported, but the line is still made, with that quote doubled.
    m_dialogs.expectErrorBox(239786, "The headers must have no \" in it" + kCr + kCr);
    EXPECT_EQ(ZCsvQuoteHeaders("Lane,Na\"me"), QStringLiteral("\"Lane\",\"Na\"\"me\""));

    ZMemDataSet data = teams();
    // Blanks around field names are ignored. Only a value that needs quotes gets them, so the
    // comma in "Smith, J" brings quotes while 3 and Tigers stay bare.
    EXPECT_EQ(ZCsvQryLine(data, " LANE, NAME ,TEAM"), QStringLiteral("3,\"Smith, J\",Tigers"));
    data.next();
    // The three quotes at the end of the name are the doubled inner quote followed by the closing
    // one.
    EXPECT_EQ(ZCsvQryLine(data, "NAME,LANE"), QStringLiteral("\"O'Neil \"\"Jo\"\"\",4"));

    ZMemDataSet breaks(QStringLiteral("q"), {{"A", Kind::Text}}, {{"one\r\ntwo"}});
    EXPECT_EQ(ZCsvQryLine(breaks, "A"), QStringLiteral("\"one\r\ntwo\""));
}

// A name, team or description that a spreadsheet would run as a formula is written as text; the other
// columns (performances, times, wind) stand as they are.
TEST_F(WritersTest, TextCellsThatStartLikeAFormulaAreWrittenAsText)
{
    struct Case {
        const char* name;
        const char* cell;
    };
    // The first character decides: an equals sign, plus, minus, at sign, tab or carriage return
    // brings an apostrophe in front and quotes around the cell, even where no comma calls for
    // them. A hyphen further on, as in the double surname, changes nothing, and an empty value
    // stays empty.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+27 Club", "\"'+27 Club\""},
        {"-Smith", "\"'-Smith\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tTab", "\"'\tTab\""},
        {"\rReturn", "\"'\rReturn\""},
        {"=A1,B1", "\"'=A1,B1\""},
        {"Smith, J", "\"Smith, J\""},
        {"Van der Merwe-Smith", "Van der Merwe-Smith"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZCsvTextValue(QString::fromLatin1(c.name)), QString::fromLatin1(c.cell));

        // In a line only the text fields get the rule, however the field list spells them.
        ZMemDataSet line(QStringLiteral("q"), {{"NAME", Kind::Text}, {"PERF", Kind::Text}, {"WIND", Kind::Text}},
                         {{QString::fromLatin1(c.name), "10.45", "-0.3"}});
        line.first();
        // The last argument names the columns that get the text rule, ignoring case and blanks.
        // WIND is a text field as well, yet its -0.3 stays untouched because it is not named.
        EXPECT_EQ(ZCsvQryLine(line, "NAME, PERF,WIND", " name "), QString::fromLatin1(c.cell) + ",10.45,-0.3");
        // Without that argument the name gets only the ordinary CSV quoting.
        EXPECT_EQ(ZCsvQryLine(line, "NAME,PERF,WIND"), ZCsvValue(QString::fromLatin1(c.name)) + ",10.45,-0.3");
    }

    ZMemDataSet data(QStringLiteral("q"), {{"NAME", Kind::Text}, {"WIND", Kind::Text}},
                     {{"=1+1", "-0.3"}, {"Smith, J", "-1.0"}});
    EXPECT_TRUE(ZCsvWriteQry(path("t.csv"), data, "Name,Wind", "NAME,WIND", false, "NAME"));
    EXPECT_EQ(get("t.csv"), QByteArray("\"Name\",\"Wind\"\r\n\"'=1+1\",-0.3\r\n\"Smith, J\",-1.0\r\n"));
}

TEST_F(WritersTest, QueryToList)
{
    ZMemDataSet data = teams();
    // Starts on the second record to show that the conversion goes back to the first one by
    // itself.
    data.next();
    QStringList list{"first"};
    ZQryToStl(data, "LANE,TEAM", list, true);
    // The new lines follow the one already there: this call appends, where ZDelimToStl replaces.
    EXPECT_EQ(list, QStringList({"first", "3,Tigers", "4,<Lions & Co>"}));
    ASSERT_FALSE(m_dialogs.windows().empty());
    EXPECT_EQ(m_dialogs.windows().front().caption, QStringLiteral("Convert QRY to CSV"));
    EXPECT_EQ(m_dialogs.windows().front().total, 2);

    ZMemDataSet none = empty();
    // An empty query is an error here and adds no line, while the file writers put "No data" into
    // the file instead.
    m_dialogs.expectError(282797);
    ZQryToStl(none, "LANE", list, false);
    EXPECT_EQ(list.size(), 3);
}

TEST_F(WritersTest, CsvFileFromQueryAndList)
{
    ZMemDataSet data = teams();
    EXPECT_TRUE(ZCsvWriteQry(path("q.csv"), data, "Lane,Name,Team", "LANE,NAME,TEAM", true));
    EXPECT_EQ(get("q.csv"), QByteArray("\"Lane\",\"Name\",\"Team\"\r\n3,\"Smith, J\",Tigers\r\n"
                                       "4,\"O'Neil \"\"Jo\"\"\",<Lions & Co>\r\n"));
    EXPECT_EQ(m_dialogs.windows().front().caption, QStringLiteral("Print program to html"));

    // The lines of a list are taken as finished CSV and written unchanged, so the quotes in the
    // second line are not doubled.
    EXPECT_TRUE(ZCsvWriteStl(path("l.csv"), {"1,Caf\u00e9", "2,\"x, y\""}, "Lane,Name", false));
    // CSV files use one byte per character, E9 for the accented e; the HTML and XML files use
    // UTF-8.
    EXPECT_EQ(get("l.csv"), QByteArray("\"Lane\",\"Name\"\r\n1,Caf\xe9\r\n2,\"x, y\"\r\n"));

    ZMemDataSet none = empty();
    EXPECT_TRUE(ZCsvWriteQry(path("e.csv"), none, "Lane", "LANE", false));
    EXPECT_EQ(get("e.csv"), QByteArray("\"Lane\"\r\nNo data\r\n"));
    EXPECT_TRUE(ZCsvWriteStl(path("e2.csv"), {}, "Lane", false));
    EXPECT_EQ(get("e2.csv"), QByteArray("\"Lane\"\r\nNo data\r\n"));

    // An empty field list is reported, but the file is still written, with one blank line for each
    // of the two records.
    m_dialogs.expectError(482315);
    EXPECT_TRUE(ZCsvWriteQry(path("f.csv"), data, "Lane", "", false));
    EXPECT_EQ(get("f.csv"), QByteArray("\"Lane\"\r\n\r\n\r\n"));
}

TEST_F(WritersTest, CsvOverwriteIsAskedAndAFailedWriteKeepsTheOldFile)
{
    put("q.csv", "old");
    const QString question = "The file already exist: " + kCr + path("q.csv") + kCr + kCr + "Overwrite ?";
    ZMemDataSet data = teams();
    m_dialogs.expect(question, ui::Button::No);
    EXPECT_FALSE(ZCsvWriteQry(path("q.csv"), data, "Lane", "LANE", false));
    EXPECT_EQ(get("q.csv"), QByteArray("old"));

    // 200 lines of 39 characters come to about 8000 bytes, well past the limit of 1000, so the
    // write fails partway.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("a line of some length to pass the limit");
    m_dialogs.expect(question, ui::Button::Yes);
    {
        // The inner block ends the life of the limit, so that the checks and the later writes run
        // without it.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(ZCsvWriteStl(path("q.csv"), many, "Lane", false));
    }
    // The user had agreed to overwrite, yet the old content must survive a failed write, and no
    // half-written file may remain beside it.
    EXPECT_EQ(get("q.csv"), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{"q.csv"});

    m_dialogs.expect(question, ui::Button::Yes);
    EXPECT_TRUE(ZCsvWriteQry(path("q.csv"), data, "Lane", "LANE", false));
    EXPECT_EQ(get("q.csv"), QByteArray("\"Lane\"\r\n3\r\n4\r\n"));

    m_dialogs.expect("The folder does not exist: " + kCr + path("none/"));
    EXPECT_FALSE(ZCsvWriteQry(path("none/q.csv"), data, "Lane", "LANE", false));
}

// The start shared by the HTML pages, up to the title. It declares UTF-8, so the bytes that follow
// must be in that encoding.
const char* const PageTop = "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<h2>\r\n";

TEST_F(WritersTest, HtmlPageOfAQuery)
{
    ZMemDataSet data = teams();
    // The arguments after the title and subtitle are headers and fields, paired by position. Title
    // and cells are escaped, and the final false keeps the progress window away.
    EXPECT_TRUE(ZHtmlWriteQry("Teams & <Lanes>", "Heat 1", "Lane,Team", "LANE,TEAM", path("q.html"), data, false));
    EXPECT_EQ(get("q.html"), QByteArray(PageTop) + "Teams &amp; &lt;Lanes&gt;\r\n</h2>\r\n<Font Size=\"4\">\r\n"
                                 "<br>Heat 1\r\n"
                                 "<table border=\"1\">\r\n"
                                 "<tr><td> Lane </td><td> Team </td></tr>\r\n"
                                 "<tr><td> 3 </td><td> Tigers </td></tr>\r\n"
                                 "<tr><td> 4 </td><td> &lt;Lions &amp; Co&gt; </td></tr>\r\n"
                                 "</table>\r\n</body>\r\n</html>\r\n");
    EXPECT_TRUE(m_dialogs.windows().empty());

    ZMemDataSet none = empty();
    // Without records the page gets a "No data." line in place of the whole table, header row
    // included. An empty subtitle leaves out its line too.
    EXPECT_TRUE(ZHtmlWriteQry("T", "", "Lane", "LANE", path("e.html"), none, true));
    EXPECT_EQ(get("e.html"), QByteArray(PageTop) + "T\r\n</h2>\r\n<Font Size=\"4\">\r\n"
                                 "No data.<BR>\r\n</body>\r\n</html>\r\n");
}

TEST_F(WritersTest, HtmlPagesHoldEveryNameInTheCharsetTheyDeclare)
{
    // No single-byte code page holds all three names, so the test fails if the page is written in
    // anything narrower than Unicode.
    const QString names = QStringLiteral("Müller,Łukasz,李娜");
    EXPECT_TRUE(ZHtmlWriteText(QStringLiteral("Zürich"), QString(), names, path("t.html")));
    const QByteArray page = get("t.html");
    EXPECT_TRUE(page.startsWith(PageTop));
    EXPECT_TRUE(page.contains(QStringLiteral("Zürich").toUtf8()));
    for (const QString& name : names.split(QLatin1Char(',')))
        EXPECT_TRUE(page.contains(name.toUtf8())) << name.toStdString();
}

TEST_F(WritersTest, HtmlHeaderAndFieldCountsThatDiffer)
{
    ZMemDataSet data = teams();
    // Two headers against three fields are reported, but the page is still written: the header row
    // has two cells and each record has three.
    m_dialogs.expectErrorBox(208030, "Header and qry fieldcount does not match" + kCr + " (2 <> 3)" + kCr
                           + "Lane,Name" + kCr + "LANE,NAME,TEAM" + kCr + kCr);
    EXPECT_TRUE(ZHtmlWriteQry("T", "", "Lane,Name", "LANE,NAME,TEAM", path("q.html"), data, false));
    const QByteArray page = get("q.html");
    EXPECT_TRUE(page.contains("<tr><td> Lane </td><td> Name </td></tr>\r\n"
                              "<tr><td> 3 </td><td> Smith, J </td><td> Tigers </td></tr>\r\n"));
}

TEST_F(WritersTest, HtmlPageOfAListOrAText)
{
    // Each line of the list is split at its commas into cells, and each cell is escaped by itself.
    EXPECT_TRUE(ZHtmlWriteStl("T", "", "Lane,Name", path("l.html"), {"1,A&B", "2,Caf\u00e9"}, false));
    EXPECT_EQ(get("l.html"), QByteArray(PageTop) + "T\r\n</h2>\r\n<Font Size=\"4\">\r\n"
                                 "<table border=\"1\">\r\n"
                                 "<tr><td> Lane </td><td> Name </td></tr>\r\n"
                                 "<tr><td> 1 </td><td> A&amp;B </td></tr>\r\n"
                                 "<tr><td> 2 </td><td> Caf\xc3\xa9 </td></tr>\r\n"  // UTF-8, as the page declares
                                 "</table>\r\n</body>\r\n</html>\r\n");
    // A list always shows the progress window.
    ASSERT_EQ(m_dialogs.windows().size(), 4u);
    EXPECT_EQ(m_dialogs.windows().front().caption, QStringLiteral("Print program to html"));

    EXPECT_TRUE(ZHtmlWriteText("T", "S", "a < b", path("t.html")));
    EXPECT_EQ(get("t.html"), QByteArray(PageTop) + "T\r\n</h2>\r\n<Font Size=\"4\">\r\n<br>S\r\n"
                                 "a &lt; b\r\n</body>\r\n</html>\r\n");

    // An unknown mode is reported and returns false, but the page is still written with its frame
    // and no content.
    m_dialogs.expectErrorBox(373868, "Invalid mode:5" + kCr + kCr);
    EXPECT_FALSE(ZHtmlWriteFileAs("T", "", "", "", path("m.html"), nullptr, nullptr, "x", false, 5));
    EXPECT_EQ(get("m.html"), QByteArray(PageTop) + "T\r\n</h2>\r\n<Font Size=\"4\">\r\n</body>\r\n</html>\r\n");

    // The cell and row helpers put their text in as it stands, so escaping has to happen before
    // they are called.
    EXPECT_EQ(ZHtmlCell("<b>"), QStringLiteral("<td> <b> </td>"));
    EXPECT_EQ(ZHtmlRow("x"), QStringLiteral("<tr>x</tr>"));
}

TEST_F(WritersTest, XmlFileInUtf8WithEscapedValues)
{
    ZMemDataSet data = teams();
    // The names after the path are the root, the header element with its name value, the group and
    // the element for one record. Tags and fields pair up by position.
    EXPECT_TRUE(ZXmlWriteQry(path("t.xml"), "TeamTotals", "Meeting", "Caf\u00e9 & \u0141\u00f3d\u017a", "Teams",
                             "Team", data, "Lane,Name", "LANE,NAME", false, false));
    // Ampersands and double quotes are escaped while the apostrophe stays. Characters outside
    // ASCII appear as UTF-8 bytes, such as C5 81 for the crossed L.
    EXPECT_EQ(get("t.xml"), QByteArray("<?xml version='1.0' encoding='utf-8'?>\r\n"
                                       "<TeamTotals>\r\n"
                                       "  <Meeting>\r\n"
                                       "    <name>Caf\xc3\xa9 &amp; \xc5\x81\xc3\xb3\x64\xc5\xba</name>\r\n"
                                       "  </Meeting>\r\n"
                                       "  <Teams>\r\n"
                                       "    <Team>\r\n"
                                       "      <Lane>3</Lane>\r\n"
                                       "      <Name>Smith, J</Name>\r\n"
                                       "    </Team>\r\n"
                                       "    <Team>\r\n"
                                       "      <Lane>4</Lane>\r\n"
                                       "      <Name>O'Neil &quot;Jo&quot;</Name>\r\n"
                                       "    </Team>\r\n"
                                       "  </Teams>\r\n"
                                       "</TeamTotals>\r\n"));

    // A character XML cannot hold is left out; the rest of the value stays.
    ZMemDataSet odd(QStringLiteral("q"), {{"A", Kind::Text}}, {{"a\x01" "b \U0001F3C3"}});
    // The value is written as two adjoining literals because "\x01b" would be read as a single hex
    // escape. The last character takes two QChars and must come out as one sequence of four bytes.
    EXPECT_TRUE(ZXmlWriteQry(path("o.xml"), "R", "H", "n", "G", "E", odd, "A", "A"));
    EXPECT_TRUE(get("o.xml").contains("      <A>ab \xf0\x9f\x8f\x83</A>\r\n"));

    ZMemDataSet none = empty();
    m_dialogs.expect("The file already exist: " + kCr + path("t.xml") + kCr + kCr + "Overwrite ?", ui::Button::Yes);
    // The old file held two teams; after the Yes only the new content remains. An empty query
    // still writes the group element, without children.
    EXPECT_TRUE(ZXmlWriteQry(path("t.xml"), "R", "H", "n", "G", "E", none, "A", "LANE"));
    EXPECT_EQ(get("t.xml"), QByteArray("<?xml version='1.0' encoding='utf-8'?>\r\n<R>\r\n  <H>\r\n    <name>n</name>\r\n"
                                       "  </H>\r\n  <G>\r\n  </G>\r\n</R>\r\n"));
}

TEST_F(WritersTest, XmlRecordWritesOneChildPerTag)
{
    ZMemDataSet data = teams();
    ZTextFile file;
    ASSERT_TRUE(ZRewriteTextFile(file, path("r.xml")));
    // Three tags for two fields: the spare tag becomes an empty element. In the opposite case
    // below, the field without a tag is left out.
    m_dialogs.expectErrorBox(393509, "nHeaders differs from nFields: 3 <> 2" + kCr + kCr);
    ZXmlRecord(file, "  ", "Team", data, "LANE,TEAM", "Lane,Team,Extra");
    m_dialogs.expectErrorBox(393509, "nHeaders differs from nFields: 1 <> 2" + kCr + kCr);
    // Writes lane 3 again, since ZXmlRecord leaves the data set on its record. The first argument
    // after the file is the indent, and children stand two blanks deeper.
    ZXmlRecord(file, "", "T", data, "LANE,TEAM", "Lane");
    // Closed before the content is compared, so that buffered text has reached the disk.
    ASSERT_TRUE(ZCloseTextFile(file));
    EXPECT_EQ(get("r.xml"), QByteArray("  <Team>\r\n    <Lane>3</Lane>\r\n    <Team>Tigers</Team>\r\n"
                                       "    <Extra></Extra>\r\n  </Team>\r\n<T>\r\n  <Lane>3</Lane>\r\n</T>\r\n"));
}

TEST_F(WritersTest, DataSetToCsv)
{
    ZMemDataSet data(QStringLiteral("qryAll"),
                     {{"ID", Kind::Integer}, {"NAME", Kind::Text}, {"WHEN", Kind::Date}, {"OK", Kind::Boolean}},
                     {{"1", "Smith, J", "2024/03/05", "T"}, {QString(), "", "", ""}});
    // Starts on the last record; the export must cover both records all the same and leave the
    // data set on the first.
    data.next();
    EXPECT_TRUE(ZDataSetToCsv(data, path("d.csv"), QString()));
    // A null header means the field names, written without quotes. In the second record the empty
    // integer and date become 0, while the empty text and boolean stay empty.
    EXPECT_EQ(get("d.csv"), QByteArray("ID,NAME,WHEN,OK\r\n1,\"Smith, J\",2024/03/05,T\r\n0,,0,\r\n"));
    EXPECT_EQ(data.recordNo(), 0);
    EXPECT_EQ(m_dialogs.windows().front().caption, QStringLiteral("Exporting "));
    EXPECT_EQ(m_dialogs.windows().front().total, 2);

    const QString question = "The target already exists: " + kCr + path("d.csv") + kCr + "Overwrite ?";
    m_dialogs.expect(question, ui::Button::No);
    EXPECT_FALSE(ZDataSetToCsv(data, path("d.csv"), QString()));
    m_dialogs.expect(question, ui::Button::Yes);
    // A header that is passed in goes to the file as given, without the quotes ZCsvWriteQry would
    // add.
    EXPECT_TRUE(ZDataSetToCsv(data, path("d.csv"), "My,Own,Header,Line"));
    EXPECT_TRUE(get("d.csv").startsWith("My,Own,Header,Line\r\n1,"));

    data.setOpen(false);
    // A closed query is refused before the target is touched, so no file appears.
    m_dialogs.expectErrorBox(8742, "Query not open:qryAll" + kCr + kCr);
    EXPECT_FALSE(ZDataSetToCsv(data, path("x.csv"), QString()));
    EXPECT_FALSE(QFile::exists(path("x.csv")));
}

TEST_F(WritersTest, DataSetToCsvAsksBeforeLeavingOutBlobs)
{
    ZMemDataSet data(QStringLiteral("qryPics"), {{"ID", Kind::Integer}, {"PIC", Kind::Blob}, {"LOGO", Kind::Blob}},
                     {{"7", "binary", ""}});
    // Examines the popup while it is open. The cast relies on the form name given to answerForm
    // below.
    const auto blobList = [](QDialog& form) {
        auto& popup = static_cast<TfrmPopupStl&>(form);
        EXPECT_EQ(popup.windowTitle(), "Warning: The following blob fields will not be exported");
        EXPECT_EQ(popup.lines(), (QStringList{"PIC", "LOGO"}));
    };
    const QString question =
        "Do you want to continue despite the fact" + kCr + "the 2 blob fields will not be exported ?";
    // The popup listing the blob fields comes first, then the question. Accepting the popup is not
    // consent; the No still stops the export before a file is made.
    m_dialogs.answerForm("TfrmPopupStl", QDialog::Accepted, blobList).expect(question, ui::Button::No);
    EXPECT_FALSE(ZDataSetToCsv(data, path("b.csv"), QString()));
    EXPECT_FALSE(QFile::exists(path("b.csv")));

    m_dialogs.expect(question, ui::Button::Yes);
    EXPECT_TRUE(ZDataSetToCsv(data, path("b.csv"), QString()));
    // The blob columns stay in the file and keep the columns aligned; each cell holds the word
    // BLOB, even where the field is empty.
    EXPECT_EQ(get("b.csv"), QByteArray("ID,PIC,LOGO\r\n7,BLOB,BLOB\r\n"));
}

TEST_F(WritersTest, ListsOfMoreThan255ElementsAreRefused)
{
    QStringList names;
    for (int i = 0; i < 256; ++i)
        names << QStringLiteral("F%1").arg(i);
    // F0 to F255 are 256 names, one more than a list may have. With the last one removed, 255
    // names pass and have 254 commas between them.
    EXPECT_THROW(ZCsvQuoteHeaders(names.join(',')), platform::RangeError);
    names.removeLast();
    EXPECT_EQ(ZCsvQuoteHeaders(names.join(',')).count(QLatin1Char(',')), 254);
}

}  // namespace
