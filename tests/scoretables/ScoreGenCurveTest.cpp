// The score-table generator's curve rules (value = P e^(c h(x)), plateaus), run as the build runs them:
// the values they give, the two evaluations single precision would get wrong, and refused settings.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Runs the generator as a child process on small data files and checks the numbers in the C++
// source it writes. generateCurves puts a fixed four-line head before the tables under test, runs
// the program and returns its exit code, error text and source; curveValues then picks one table's
// 101 integers out of that text. A table that is not found gives an empty list, so its size is
// asserted before it is indexed. Refused input shows as exit code 1, an error naming the line, and
// no source text.
struct CurveRun {
    int exitCode = -1;
    QString errors;
    QString source;   // whitespace collapsed
};

CurveRun generateCurves(const QTemporaryDir& dir, const QString& tables)
{
    const QString input = dir.filePath(QStringLiteral("in.tables"));
    QFile file(input);
    // EXPECT and not ASSERT here: a fatal assertion returns without a value, which a function
    // returning CurveRun cannot do.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("family Fam\nlist kList\nindex 0 100\nbounds 0 50 100\n" + tables).toUtf8());
    file.close();
    QProcess process;
    process.start(QStringLiteral(SCOREGEN_PATH), {input, dir.filePath(QStringLiteral("out.cpp")),
                                                  dir.filePath(QStringLiteral("out.h"))});
    EXPECT_TRUE(process.waitForFinished(30000));
    CurveRun run;
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    QFile source(dir.filePath(QStringLiteral("out.cpp")));
    // When no source was written the text stays empty, which is how the refusal test sees it.
    if (source.open(QIODevice::ReadOnly))
        run.source = QString::fromUtf8(source.readAll()).simplified();
    return run;
}

// The 101 values generated for a code.
QList<int> curveValues(const CurveRun& run, const QString& code)
{
    // The pattern spans the whole array because line breaks were collapsed to blanks. The lazy
    // group and the optional comma keep a trailing comma out of the last value.
    const QRegularExpression re(QStringLiteral("// %1 constexpr std::int32_t \\w+\\[101\\] = \\{ ([^}]*?),? \\};")
                                    .arg(QRegularExpression::escape(code)));
    QList<int> values;
    const auto match = re.match(run.source);
    if (match.hasMatch())
        for (const QString& v : match.captured(1).split(QStringLiteral(", ")))
            values << v.toInt();
    return values;
}

}  // namespace

TEST(ScoreGenCurves, CurveTablesInDoubleWithExactConstants)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The expected values fit h = g(x/100) - g(1) with g(u) = (a - u)^2 + k u/100, so index 100
    // gives P rounded. JMP at 0: h = 3.15^2 - 2.15^2 = 5.3, and 431.95 e^(-0.107476 x 5.3) =
    // 244.4, hence 244. Its ten "above" values replace the curve from 91 to 100.
    const CurveRun run = generateCurves(dir, QStringLiteral(
        "table REL curve a=1.44 k=-0.2 c=0.4285822 P=4639.823 tenths=0-55 depart 27:7690/7680\n"
        "table THR curve a=2.4 k=7/3 c=-0.526345 P=4801.8\n"
        "table JMP curve a=3.15 k=0 c=-0.107476 P=431.95 upto=90 above=414,416,418,420,422,424,426,428,430,432\n"
        "table HIGH plateau start=88 flat=0,1,3\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QList<int> rel = curveValues(run, QStringLiteral("REL"));
    ASSERT_EQ(rel.size(), 101);
    EXPECT_EQ(rel[0], 10390);
    EXPECT_EQ(rel[27], 7690);   // held on the other tenth
    EXPECT_EQ(rel[55], 6000);   // the last entry of the tenths band
    EXPECT_EQ(rel[56], 5956);
    EXPECT_EQ(rel[82], 5039);   // the curve gives 5039.49998: single precision rounds it up
    EXPECT_EQ(rel[100], 4640);

    // g(1) = 1.96 + 7/300 from the exact k; the printed 1.983333 would give 2122 at index 52.
    const QList<int> thr = curveValues(run, QStringLiteral("THR"));
    ASSERT_EQ(thr.size(), 101);
    EXPECT_EQ(thr[0], 658);
    EXPECT_EQ(thr[50], 2040);
    EXPECT_EQ(thr[52], 2123);
    EXPECT_EQ(thr[100], 4802);

    const QList<int> jmp = curveValues(run, QStringLiteral("JMP"));
    ASSERT_EQ(jmp.size(), 101);
    EXPECT_EQ(jmp[0], 244);
    EXPECT_EQ(jmp[90], 412);
    EXPECT_EQ(jmp[91], 414);
    EXPECT_EQ(jmp[100], 432);

    const QList<int> high = curveValues(run, QStringLiteral("HIGH"));
    ASSERT_EQ(high.size(), 101);
    // A flat step n repeats the value from n to n + 1. Steps 0, 1 and 3 are flat, so 100 steps
    // bring 97 rises.
    EXPECT_EQ(high.mid(0, 6), (QList<int>{88, 88, 88, 89, 89, 90}));
    EXPECT_EQ(high[100], 88 + 97);
}

TEST(ScoreGenCurves, EntryRuleOfTheThreeKinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CurveRun run = generateCurves(dir, QStringLiteral(
        "table SPRINT entry kind=sprint E=998 k=0.3399341998\n"
        "table TRACK entry kind=track E=998 k=0.3399341998\n"
        "table THROW entry kind=throw E=971 k=0.6592622788\n"
        "table TENTHS entry kind=track E=12508 k=0.5533621627 tenths=all\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QList<int> sprint = curveValues(run, QStringLiteral("SPRINT"));
    const QList<int> track = curveValues(run, QStringLiteral("TRACK"));
    ASSERT_EQ(sprint.size(), 101);
    ASSERT_EQ(track.size(), 101);
    EXPECT_EQ(sprint[0], 1829);
    EXPECT_EQ(sprint[50], 1220);
    // E is the value at index 90, for track as well, since both kinds agree up to there.
    EXPECT_EQ(sprint[90], 998);
    EXPECT_EQ(sprint[100], 970);
    // The kinds differ only above index 90.
    EXPECT_EQ(track.mid(0, 91), sprint.mid(0, 91));
    EXPECT_EQ(track[100], 965);
    EXPECT_EQ(curveValues(run, QStringLiteral("THROW")).mid(0, 1), QList<int>{96});
    // value() gives 0 for a missing entry, so a table that was not found fails here without
    // reading past the end.
    EXPECT_EQ(curveValues(run, QStringLiteral("THROW")).value(100), 1158);
    EXPECT_EQ(curveValues(run, QStringLiteral("TENTHS")).value(100), 11830);
}

TEST(ScoreGenCurves, BadSettingsAreRefusedWithTheirLine)
{
    // A departure is written held/rule and is compared after rounding to tenths: the curve gives
    // about 471 at 0, the tenths rule makes it 470, and the stated 460 is refused.
    const struct {
        const char* table;
        const char* error;
    } cases[] = {
        {"table T curve a=1.44 k=-0.2 c=0.4 P=1000 tenth=all\n", "line 5: T: \"tenth\" is no setting of rule curve"},
        {"table T curve a=1.44 k=-0.2 c=0.4\n", "line 5: T: \"P\" missing"},
        {"table T curve a=1.44 k=-0.2 c=0.4 P=10x\n", "line 5: T: not a number: 10x"},
        {"table T curve a=3.15 k=0 c=-0.1 P=400 upto=90 above=1,2\n", "line 5: T: \"above\" must give every entry"},
        {"table T curve a=1.44 k=-0.2 c=0.4 P=1000 depart 3:900/901\n", "line 5: T: at 3 the rule gives"},
        {"table T curve a=1.44 k=-0.2 c=-0.4 P=1000 tenths=all depart 0:480/460\n", "line 5: T: at 0 the rule gives 470, not 460"},
        {"table T plateau start=10 flat=0,100\n", "line 5: T: bad flat step: 100"},
        {"table T plateau start=10 flat=4,4\n", "line 5: T: bad flat step: 4"},
        {"table T entry kind=field E=10 k=0.5\n", "line 5: T: kind is track, sprint or throw"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const CurveRun run = generateCurves(dir, QString::fromLatin1(c.table));
        EXPECT_EQ(run.exitCode, 1) << c.table;
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.error))) << run.errors.toStdString();
        EXPECT_TRUE(run.source.isEmpty()) << c.table;
    }
}
