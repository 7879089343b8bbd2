// What the score-set dispatcher reads from its arguments: performances and item codes read as the general
// routines read them, and score tables found by their whole code.
#include "frame/ZAppGlobals.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "platform/Dialogs.h"
#include "score/MasterScore.h"
#include "score/ScoreInputs.h"
#include "score/ScoreTableData.h"
#include "support/TestEnvironment.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Answers every box and keeps its text.
class RecordingDialogs : public ui::DialogHost {
public:
    // Box texts pile up here in the order shown until a caller clears them, so a comparison of two
    // lists checks the order and number of boxes too.
    QStringList texts;
    ui::Button box(const ui::BoxRequest& request) override
    {
        texts << request.text;
        return ui::Button::Ok;
    }
    // The remaining calls leave no trace in texts, so a beep or a window event cannot make two
    // readings differ.
    int exec(QDialog&) override { return 0; }
    QString chooseFile(const ui::FileRequest&) override { return {}; }
    void beep(ui::BoxKind) override {}
    void window(const ui::WindowEvent&) override {}
    void processEvents() override {}
};

class ScoreInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        auto host = std::make_unique<RecordingDialogs>();
        // Ownership moves to installDialogs on the next line, so this plain pointer is taken
        // first. It may be used only while the recorder is installed.
        dialogs = host.get();
        previous = ui::installDialogs(std::move(host));
    }
    void TearDown() override
    {
        // The unnamed result of this call is the recorder, which is destroyed here, so dialogs
        // must not be used afterwards.
        ui::installDialogs(std::move(previous));
        // A test may have set a comma, which must not stay behind for the next one.
        ZSetDecimalSeparator(QLatin1Char('.'));
        ZFreeAppGlobals();
    }

    // A reading's value (nothing when it threw) and the boxes it showed.
    struct Reading {
        std::optional<double> value;
        QStringList boxes;
    };
    // Clearing first makes the boxes belong to this reading alone. They are copied after the
    // catch, so a box shown just before a throw is still compared. Only exceptions derived from
    // std::exception count as a failed reading; others go on to the test.
    template <typename Read>
    Reading read(Read reading, const QString& text)
    {
        dialogs->texts.clear();
        Reading r;
        try {
            r.value = reading(text);
        } catch (const std::exception&) {
        }
        r.boxes = dialogs->texts;
        return r;
    }
    // The quick reading gives the general reading's value to the last bit, and its boxes.
    void expectSameReading(const QString& text)
    {
        SCOPED_TRACE(text.toStdString());
        const Reading general = read(ZPerfToFloat, text);
        const Reading quick = read(ZScorePerfValue, text);
        // Both readings must have thrown or both given a value before quick.value may be
        // dereferenced below. A mismatch leaves this helper without comparing the boxes, and the
        // calling test goes on with its next text.
        ASSERT_EQ(quick.value.has_value(), general.value.has_value());
        if (general.value) {
            // Comparing bytes tells 0.0 from -0.0, which == would not.
            EXPECT_EQ(std::memcmp(&*quick.value, &*general.value, sizeof(double)), 0) << *quick.value << " " << *general.value;
        }
        EXPECT_EQ(quick.boxes, general.boxes);
    }

    test::TempSettings settings;
    RecordingDialogs* dialogs = nullptr;
    std::unique_ptr<ui::DialogHost> previous;
};

TEST_F(ScoreInputs, PerformancesOfEveryFormReadAsTheGeneralReading)
{
    // Times and distances as they are written, up to two hours, in every form the quick reading takes.
    for (int hundredths = 0; hundredths <= 720000; hundredths += 11) {
        // The step of 11 shares no factor with 100, so all hundredths from 00 to 99 turn up. For
        // hundredths = 373373, s is 3733 and h is 73, and the five texts are 3733.73, 62:13.73,
        // 1:02:13.7, 62:13 and 3733.373.
        const int s = hundredths / 100;
        const int h = hundredths % 100;
        expectSameReading(QString::asprintf("%d.%02d", s, h));
        expectSameReading(QString::asprintf("%d:%02d.%02d", s / 60, s % 60, h));
        expectSameReading(QString::asprintf("%d:%02d:%02d.%d", s / 3600, s / 60 % 60, s % 60, h / 10));
        expectSameReading(QString::asprintf("%d:%02d", s / 60, s % 60));
        expectSameReading(QString::asprintf("%d.%03d", s, hundredths % 1000));
    }
}

TEST_F(ScoreInputs, UnusualPerformancesReadAsTheGeneralReading)
{
    const char* texts[] = {
        "",          "0",         "0.00",       "00:00.00",  ":",        ".",           "10.",        "1:",
        "1:05.",     ":45.1",     "1:.5",       ".5",        "7",        "0.019",       "0.02",       "123456789012345678",
        "1234567890123456789", "12.3456789012345678901", "99999999999:59.99", "1:2:3",   "1:2:3:4",    "1::2",
        " 10.42",    "10.42 ",    "\t9.9",      "9.9\r",     "10,42",    "1,2,3",       "10..4",      "10.4.2",
        "M10.42",    "-5.1",      "+5.1",       "1e2",       "0x10",     "$10",         "10.4a",      "abc",
        "1:00:00:00", "\xd9\xa1\xd9\xa0",
    };
    // The list holds bytes outside ASCII, hence fromUtf8. No expected values are written down: a
    // text may fail or show a box, provided both readings do the same.
    for (const char* text : texts)
        expectSameReading(QString::fromUtf8(text));
    // A leading null character would end a C string at once, so this text is built as a QString.
    expectSameReading(QString(QChar(u'\0')) + QStringLiteral("1.5"));
}

TEST_F(ScoreInputs, AWrongDecimalSeparatorIsReportedAsByTheGeneralReading)
{
    ZSetDecimalSeparator(QLatin1Char(','));
    const Reading quick = read(ZScorePerfValue, QStringLiteral("10.42"));
    // A reading can put the point back, as the last check shows, so the comma is set again.
    // Otherwise the second reading might find nothing to report.
    ZSetDecimalSeparator(QLatin1Char(','));
    const Reading general = read(ZPerfToFloat, QStringLiteral("10.42"));
    // Without this check two empty box lists would pass as equal.
    EXPECT_FALSE(general.boxes.isEmpty());
    EXPECT_EQ(quick.boxes, general.boxes);
    EXPECT_EQ(quick.value, general.value);
    EXPECT_EQ(ZDecimalSeparator(), QLatin1Char('.'));
}

TEST_F(ScoreInputs, ItemCodesReadAsTheItemRoutines)
{
    const char* codes[] = {
        "SHD____100M19", "SHD____200F14", "LOD___1500F25", "LOD__10000M25", "HDL____110M25", "HDL_____90F14",
        "STP___3000M25", "WLK__20000F25", "RDR__10000M25", "SHD_______M19", "SHD____100M19T12", "SHD____100M19X",
        "SHD____1a0M19", "SHD_____-5M19", "SHD_____ 5M19", "RDRMarathonM25", "REL4X100__M19", "REL4_3_2_1F17",
        "SRL4X100__M19", "XCN___1000F14", "SLM____100M19", "BIA____100M19", "JMPLong___M19", "THRShotputF14",
        "NTH_____10M25", "JMPHigh___F10", "SHD____100M29", "SHD____100F29", "SHD____100M30", "SHD____100F30",
        "SHD____100M35", "SHD____100M99", "SHD____100M4 ", "SHD____100M-1", "SHD____100M 9", "shd____100m19",
        "SHD____100M1", "SHD____100", "SHD", "JM", "",
    };
    for (const char* text : codes) {
        const QString code = QString::fromLatin1(text);
        SCOPED_TRACE(text);
        const TScoreItem item(code);
        EXPECT_EQ(item.field(), ZItemIsField(code));
        EXPECT_EQ(TScoreItem::isFieldCode(code), ZItemIsField(code));
        dialogs->texts.clear();
        // The promise runs one way. A true answer must agree with the general routines, and these
        // must show no box; a false answer is not checked here, as it only means that the quick
        // reading does not vouch for the code.
        if (item.youngerThanMasters()) {
            EXPECT_FALSE(ZItemIsOlderAge(code));
            EXPECT_FALSE(ZIsMastersItem(code));
            EXPECT_TRUE(dialogs->texts.isEmpty());
        }
        if (item.plainRace()) {
            EXPECT_FALSE(ZItemIsRelay(code));
            EXPECT_EQ(item.trackDistance(), ZItemDistance(code));
            EXPECT_TRUE(dialogs->texts.isEmpty());
        }
    }
    // The usual codes are read here, not handed on.
    EXPECT_TRUE(TScoreItem(QStringLiteral("SHD____100M19")).youngerThanMasters());
    // An item that answered false throughout would skip the conditional checks in the loop, so
    // some true answers are demanded outright.
    EXPECT_TRUE(TScoreItem(QStringLiteral("LOD___1500F25")).plainRace());
    EXPECT_EQ(TScoreItem(QStringLiteral("LOD___1500F25")).trackDistance(), 1500);
    EXPECT_FALSE(TScoreItem(QStringLiteral("SHD____100F30")).youngerThanMasters());
    EXPECT_FALSE(TScoreItem(QStringLiteral("XCN___1000F14")).plainRace());
}

int perfAt(int index) { return index; }

TEST(ScoreTableIndex, FindsATableByItsWholeCodeOnly)
{
    // The codes are chosen as beginnings of one another: the M1 code starts the M19 code, which
    // starts the T12WX code. The index hands out the addresses of these entries, so the arrays
    // must outlive it.
    static const TScoreTableEntry first[] = {
        {"SHD____100M19", perfAt, 1, 2, 3, nullptr},
        {"SHD____100M1", perfAt, 4, 5, 6, nullptr},
        {"THRShotputF14", perfAt, 7, 8, 9, nullptr},
        {"SHD____100M19T12WX", perfAt, 10, 11, 12, nullptr},
    };
    static const TScoreTableEntry second[] = {
        {"THRShotputF14", perfAt, 13, 14, 15, nullptr},
    };
    const TScoreTableIndex index{first, second};

    // The near misses catch shortened comparisons. U+0139 cut to its low byte is 0x39, the digit
    // 9, and U+00B9 cut to seven bits is 0x39 as well; either would wrongly find the M19 table.
    // The added null character would match M1 if keys were compared with zero padding.
    const struct {
        QString code;
        const TScoreTableEntry* table;
    } cases[] = {
        {QStringLiteral("SHD____100M19"), &first[0]},
        {QStringLiteral("SHD____100M1"), &first[1]},
        {QStringLiteral("SHD____100M19T12WX"), &first[3]},
        {QStringLiteral("THRShotputF14"), &second[0]},  // the last given of a code
        {QStringLiteral("SHD____100M19 "), nullptr},
        {QStringLiteral("SHD____100M"), nullptr},
        {QStringLiteral("shd____100m19"), nullptr},
        {QStringLiteral("SHD____100M19T12W"), nullptr},
        {QStringLiteral("SHD____100M1") + QChar(u'\0'), nullptr},
        {QStringLiteral("SHD____100M1") + QChar(u'\u0139'), nullptr},  // 9 with a high byte of 1
        {QStringLiteral("SHD____100M1") + QChar(u'\u00b9'), nullptr},
        {QString(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Addresses are compared, which shows which of the two THRShotputF14 entries was found.
        EXPECT_EQ(index.find(c.code), c.table);
    }

    // Five entries were given, but the two sharing a code count once.
    EXPECT_EQ(index.size(), 4);
    int visited = 0;
    index.forEach([&](const TScoreTableEntry& entry) {
        ++visited;
        EXPECT_NE(&entry, &first[2]);
    });
    EXPECT_EQ(visited, 4);

    // Starting from -1 shows that success sets all three values; the failing call must then
    // replace 13, 14 and 15 with zeros.
    int low = -1, middle = -1, top = -1;
    EXPECT_TRUE(index.bounds(QStringLiteral("THRShotputF14"), low, middle, top));
    EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({13, 14, 15}));
    EXPECT_FALSE(index.bounds(QStringLiteral("THRShotputF15"), low, middle, top));
    EXPECT_EQ(std::vector<int>({low, middle, top}), std::vector<int>({0, 0, 0}));
}

}  // namespace
