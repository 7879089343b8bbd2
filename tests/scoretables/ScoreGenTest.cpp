// The score-table generator, run as the build runs it on small data files: the source it writes for good
// data, and its refusal (naming the line, leaving no output) of data that breaks the table contract.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Feeds small data files to the generator in a child process and compares the text of the C++
// source and header it writes. generate writes the input, runs the program and gathers exit code,
// errors, both outputs and the names of the files left in the folder. valuesOf and routineOf then
// cut one table's array or lookup routine out of the collapsed source, and give an empty string
// when there is none. Tests of good data assert exit code 0 before they look at the output. Tests
// of bad data look at the error text and, in a fresh folder, at what was left behind.
struct GenResult {
    int exitCode = -1;
    QString errors;
    QString source;   // whitespace collapsed to single blanks
    QString header;
    QStringList leftFiles;   // every file in the folder but the input
};

// Collapsing lets the expected strings ignore how the generator breaks and indents its lines,
// while the order of tokens still counts.
QString collapsed(const QString& text) { return text.simplified(); }

// Writes the data file into a fresh folder and runs the generator on it.
GenResult generate(const QTemporaryDir& dir, const QString& data, const QString& sourceName = QStringLiteral("out.cpp"))
{
    // A file name of its own per folder is not needed: a second run in the same folder truncates
    // this file and writes it again.
    const QString input = dir.filePath(QStringLiteral("in.tables"));
    QFile file(input);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data.toUtf8());
    // Closing flushes the data to disk before the child process opens the file.
    file.close();

    QProcess process;
    process.start(QStringLiteral(SCOREGEN_PATH),
                  {input, dir.filePath(sourceName), dir.filePath(QStringLiteral("out.h"))});
    EXPECT_TRUE(process.waitForFinished(30000));
    GenResult run;
    // The exit code means nothing after a crash, and many tests take any nonzero code as a
    // refusal, so a crash has to fail here by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());

    QFile source(dir.filePath(sourceName));
    // A missing file, or a folder of that name, cannot be opened and leaves the text empty.
    if (source.open(QIODevice::ReadOnly))
        run.source = collapsed(QString::fromUtf8(source.readAll()));
    QFile header(dir.filePath(QStringLiteral("out.h")));
    if (header.open(QIODevice::ReadOnly))
        run.header = collapsed(QString::fromUtf8(header.readAll()));
    // Folders are listed too, because one test puts a folder where the source should go. The list
    // is sorted by name, so joining it gives a fixed string.
    run.leftFiles = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    run.leftFiles.removeAll(QStringLiteral("in.tables"));
    return run;
}

// The values of the array generated for a code, by the comment that heads it.
QString valuesOf(const GenResult& run, const QString& code, QString* arrayName = nullptr)
{
    // The array is found by the comment above it, since its name is the generator's choice. That
    // name is handed back through arrayName, which may be null and stays unchanged when nothing
    // matches.
    const QRegularExpression re(QStringLiteral("// %1 constexpr std::int32_t (\\w+)\\[\\d+\\] = \\{ ([^}]*?),? \\};")
                                    .arg(QRegularExpression::escape(code)));
    const auto match = re.match(run.source);
    if (!match.hasMatch())
        return {};
    if (arrayName)
        *arrayName = match.captured(1);
    return match.captured(2);
}

// The body of the generated routine of a code.
QString routineOf(const GenResult& run, const QString& code)
{
    // The body ends at the first closing brace, so this works for routines without nested braces.
    // The name must be the plain Fam_code form: a table with a unit has its digits in the name and
    // is not found.
    const QRegularExpression re(QStringLiteral("int Fam_%1_PerfAt\\(int index\\) \\{ ([^}]*) \\}")
                                    .arg(QRegularExpression::escape(code)));
    const auto match = re.match(run.source);
    return match.hasMatch() ? match.captured(1) : QString();
}

const QString kHead = QStringLiteral("family Fam\nlist kList\nindex 1 5\nbounds 1 3 5\n");

TEST(ScoreGen, GoodFileGeneratesTablesRoutinesAndLists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Indexes start at 1 and the last statement runs over two lines, the indented one continuing
    // the table above it. The departure 5:750/700 says that index 5 holds 750 where the rule gives
    // 700: (10 - 7)^2 = 9 is the first square of a whole second to reach 5.
    const GenResult run = generate(dir, QStringLiteral("# a test family\n"
                                                 "family Fam\n"
                                                 "list kList\n"
                                                 "index 1 5\n"
                                                 "zero 7\n"
                                                 "bounds 1 3 5\n"
                                                 "\n"
                                                 "table DOWN anchors 1:20 5:10   # 17.5 and 12.5 round up\n"
                                                 "table UP anchors 1:10 3:13 5:20\n"
                                                 "table ALIAS same DOWN\n"
                                                 "table PART given 1:5 3:4\n"
                                                 "table FALL falling a=1 b=10 unit=second\n"
                                                 "    depart 5:750/700\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty());

    QString downArray;
    EXPECT_EQ(valuesOf(run, QStringLiteral("DOWN"), &downArray), QStringLiteral("20, 18, 15, 13, 10"));
    // Between anchors the values are interpolated: 11.5 at index 2 becomes 12, and 16.5 at index 4
    // becomes 17.
    EXPECT_EQ(valuesOf(run, QStringLiteral("UP"), nullptr), QStringLiteral("10, 12, 13, 17, 20"));
    // Whole seconds below b = 10 with (10 - T)^2 >= index; exactly 1 and 4 count; 5 holds its departure.
    EXPECT_EQ(valuesOf(run, QStringLiteral("FALL"), nullptr), QStringLiteral("900, 800, 800, 800, 750"));

    // The alias reads the table it names; the given table has neither values nor a routine.
    EXPECT_TRUE(valuesOf(run, QStringLiteral("ALIAS")).isEmpty());
    EXPECT_TRUE(valuesOf(run, QStringLiteral("PART")).isEmpty());
    EXPECT_TRUE(routineOf(run, QStringLiteral("ALIAS")).contains(QStringLiteral("return %1[index - 1];").arg(downArray)));
    // PART has values at 1 and 3 alone, so it must not be callable; its code goes to the list of
    // incomplete tables instead.
    EXPECT_FALSE(run.source.contains(QStringLiteral("Fam_PART_PerfAt")));
    EXPECT_FALSE(run.header.contains(QStringLiteral("Fam_PART_PerfAt")));

    // Negative gives 0, below the first index the "zero" value, above the last -10.
    EXPECT_EQ(routineOf(run, QStringLiteral("DOWN")),
              QStringLiteral("if (index < 0) return 0; if (index < 1) return 7; if (index > 5) return -10; "
                             "return %1[index - 1];")
                  .arg(downArray));

    // The three numbers are the values at the bounds 1, 3 and 5. FALL shows 750 and not 700 as its
    // last, so the bounds are taken after departures. The last field is null because this family
    // has no step.
    for (const QString& entry :
         {QStringLiteral("{\"DOWN\", &Fam_DOWN_PerfAt, 20, 15, 10, nullptr},"), QStringLiteral("{\"UP\", &Fam_UP_PerfAt, 10, 13, 20, nullptr},"),
          QStringLiteral("{\"ALIAS\", &Fam_ALIAS_PerfAt, 20, 15, 10, nullptr},"),
          QStringLiteral("{\"FALL\", &Fam_FALL_PerfAt, 900, 800, 750, nullptr},")})
        EXPECT_TRUE(run.source.contains(entry)) << entry.toStdString();
    EXPECT_TRUE(run.source.contains(QStringLiteral("constexpr const char* kIncomplete[] = { \"PART\", nullptr, };")));
    // The include names the bare file, although the generator was given the header's full path.
    EXPECT_TRUE(run.source.contains(QStringLiteral("#include \"out.h\"")));

    for (const QString& declaration :
         {QStringLiteral("int Fam_DOWN_PerfAt(int index);"), QStringLiteral("int Fam_UP_PerfAt(int index);"),
          QStringLiteral("int Fam_ALIAS_PerfAt(int index);"), QStringLiteral("int Fam_FALL_PerfAt(int index);"),
          QStringLiteral("extern const std::span<const TScoreTableEntry> kList;"),
          QStringLiteral("extern const std::span<const char* const> kListIncomplete;")})
        EXPECT_TRUE(run.header.contains(declaration)) << declaration.toStdString();
    // Exactly the two outputs may remain, so a temporary file left by the generator would fail
    // here.
    EXPECT_EQ(run.leftFiles.join(QLatin1Char(' ')).toStdString(), "out.cpp out.h");
}

TEST(ScoreGen, ExactHalvesRoundUpAndDecimalConstantsAreExact)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 0.5 (2.5 - t)^2 >= 2 holds exactly at t = 0.50 s: the hit is the entry, not one hundredth faster.
    const GenResult run = generate(dir, QStringLiteral("family Fam\nlist kList\nindex 1 3\nbounds 1 2 3\n"
                                                 "table HIT falling a=0.5 b=2.5 unit=hundredth\n"
                                                 "table HALF anchors 1:1 3:4\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Index 1: (2.5 - t)^2 >= 2 first at 1.42 below 2.5; index 3: 2.45.
    EXPECT_EQ(valuesOf(run, QStringLiteral("HIT")), QStringLiteral("108, 50, 5"));
    // Index 2 lies midway between 1 and 4, and 2.5 rounds up to 3.
    EXPECT_EQ(valuesOf(run, QStringLiteral("HALF")), QStringLiteral("1, 3, 4"));
}

TEST(ScoreGen, BadFilesAreRefusedNamingTheLineAndLeaveNoOutput)
{
    struct Case {
        const char* name;
        QString data;
        int line;   // 0: the fault has no line of its own
        const char* message;
    };
    const Case kCases[] = {
        {"not monotone", kHead + QStringLiteral("table T anchors 1:10 3:20 5:10\n"), 5, "not monotone"},
        {"departure breaks the order", kHead + QStringLiteral("table T falling a=1 b=10 unit=second depart 3:950/800\n"), 5,
         "not monotone"},
        {"departure with a wrong rule value",
         kHead + QStringLiteral("table T falling a=1 b=10 unit=second\n    depart 5:750/650\n"), 5, "rule gives 700"},
        {"departure outside the table", kHead + QStringLiteral("table T anchors 1:20 5:10 depart 6:5/5\n"), 5, "outside"},
        {"value not positive", kHead + QStringLiteral("table T anchors 1:20 5:0\n"), 5, "out of range"},
        {"unknown rule", kHead + QStringLiteral("table T bogus a=1\n"), 5, "unknown rule"},
        {"unknown statement after a comment", kHead + QStringLiteral("# colours\ncolour red\n"), 6, "unknown statement"},
        {"anchors end early", kHead + QStringLiteral("table T anchors 1:20 4:10\n"), 5, "anchors must run"},
        {"anchors start late", kHead + QStringLiteral("table T anchors 2:20 5:10\n"), 5, "anchors must run"},
        {"duplicate code",
         kHead + QStringLiteral("table T anchors 1:20 5:10\n\ntable T anchors 1:30 5:10\n"), 7, "second table"},
        {"alias of an unknown table", kHead + QStringLiteral("table T same U\n"), 5, "same"},
        {"missing rule constant", kHead + QStringLiteral("table T falling a=1 unit=second\n"), 5, "\"b\" missing"},
        {"not a number", kHead + QStringLiteral("table T anchors 1:20 5:1x\n"), 5, "not a number"},
        {"only given tables", kHead + QStringLiteral("table T given 1:20 5:10\n"), 0, "no table"},
        {"missing family", QStringLiteral("list kList\nindex 1 5\nbounds 1 3 5\ntable T anchors 1:2 5:1\n"), 0, "family"},
        {"missing list", QStringLiteral("family Fam\nindex 1 5\nbounds 1 3 5\ntable T anchors 1:2 5:1\n"), 0, "list"},
        {"missing index", QStringLiteral("family Fam\nlist kList\nbounds 1 3 5\ntable T anchors 1:2 5:1\n"), 0, "index"},
        {"missing bounds", QStringLiteral("family Fam\nlist kList\nindex 1 5\ntable T anchors 1:2 5:1\n"), 0, "bounds"},
        {"unit of no table", kHead + QStringLiteral("table T anchors 1:20 5:10\nunit U 0300\n"), 6, "no table"},
        {"unit digits", kHead + QStringLiteral("table T anchors 1:20 5:10\nunit T 300g\n"), 6, "four implement digits"},
        {"stub of the table's own implement",
         kHead + QStringLiteral("table T anchors 1:20 5:10\nunit T 0300\nstub T 0300\n"), 0, "another implement"},
        {"stub beside a plain table", kHead + QStringLiteral("table T anchors 1:20 5:10\nstub T 0400\n"), 0,
         "another implement"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so that output found there can come from no other case.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const GenResult run = generate(dir, c.data);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.message))) << run.errors.toStdString();
        // Faults such as a missing head statement belong to no line, so for these the message
        // alone is checked.
        if (c.line > 0) {
            EXPECT_TRUE(run.errors.contains(QStringLiteral("line %1:").arg(c.line))) << run.errors.toStdString();
        }
        // A refusal must leave neither source nor header.
        EXPECT_TRUE(run.leftFiles.isEmpty()) << run.leftFiles.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(ScoreGen, ImplementUnitsNameTheirRoutineAndStubsOnlyTheirName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The unit and the stub stand before the table they name, so they can be matched with tables
    // only once the file has been read. In the bad cases above, a unit without a table is still
    // reported at its own line.
    const GenResult run = generate(dir, kHead + QStringLiteral("unit T 0300\nstub T 0400\ntable T anchors 1:20 5:10\n"
                                                         "table U anchors 1:20 5:10\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The four digits go into the routine's name, while the entry keeps the plain code "T".
    EXPECT_TRUE(run.source.contains(QStringLiteral("{\"T\", &Fam_T0300_PerfAt, 20, 15, 10, nullptr},")));
    EXPECT_TRUE(run.source.contains(QStringLiteral("{\"U\", &Fam_U_PerfAt, 20, 15, 10, nullptr},")));
    // A stub adds a name to a list of its own, and the two checks at the end make sure that no
    // routine is generated for it.
    EXPECT_TRUE(run.source.contains(QStringLiteral("constexpr const char* kStubs[] = { \"Fam_T0400_B\", };")));
    EXPECT_TRUE(run.header.contains(QStringLiteral("extern const std::span<const char* const> kListStubs;")));
    EXPECT_FALSE(run.source.contains(QStringLiteral("T0400_PerfAt")));
    EXPECT_FALSE(run.source.contains(QStringLiteral("T0400_B_PerfAt")));
}

TEST(ScoreGen, DepartureOnAnAliasReachesItsRoutineOrIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GenResult run = generate(dir, kHead + QStringLiteral("table DOWN anchors 1:20 5:10\n"
                                                         "table ALIAS same DOWN depart 5:9/10\n"));
    // Either outcome passes: the generator may refuse a departure on an alias, or accept it and
    // carry it through to the routine. What must not happen is a bound of 9 beside a routine that
    // still answers 10.
    if (run.exitCode != 0)
        return;
    // Accepted: the alias's routine must answer 9 at 5, as its bound says.
    EXPECT_TRUE(run.source.contains(QStringLiteral("{\"ALIAS\", &Fam_ALIAS_PerfAt, 20, 15, 9, nullptr},")));
    QString downArray;
    valuesOf(run, QStringLiteral("DOWN"), &downArray);
    // The bracket makes this match an access to that very array and not a longer name that begins
    // the same way.
    EXPECT_FALSE(routineOf(run, QStringLiteral("ALIAS")).contains(downArray + QLatin1Char('[')))
        << "the alias reads the unchanged values of the table it names";
}

TEST(ScoreGen, FailedWriteLeavesNoOutputBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The source cannot replace a folder of its name; the header is written first and must not stay.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.cpp")));
    // The input itself is good, so the nonzero exit below can come from writing alone.
    const GenResult run = generate(dir, kHead + QStringLiteral("table T anchors 1:20 5:10\n"), QStringLiteral("blocked.cpp"));
    EXPECT_NE(run.exitCode, 0);
    // The folder made above is still there and out.h is not, which shows that the header was taken
    // back.
    EXPECT_EQ(run.leftFiles.join(QLatin1Char(' ')).toStdString(), "blocked.cpp");
}

TEST(ScoreGen, WrongArgumentsOrUnreadableInputAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Started directly, because generate always writes an input file and passes three arguments.
    QProcess usage;
    usage.start(QStringLiteral(SCOREGEN_PATH), {dir.filePath(QStringLiteral("in.tables"))});
    ASSERT_TRUE(usage.waitForFinished(30000));
    EXPECT_NE(usage.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(usage.readAllStandardError()).contains(QLatin1String("usage")));

    QProcess missing;
    // Three arguments, but the input does not exist: this must fail on reading, before any output
    // is made.
    missing.start(QStringLiteral(SCOREGEN_PATH),
                  {dir.filePath(QStringLiteral("none.tables")), dir.filePath(QStringLiteral("out.cpp")),
                   dir.filePath(QStringLiteral("out.h"))});
    ASSERT_TRUE(missing.waitForFinished(30000));
    EXPECT_NE(missing.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(missing.readAllStandardError()).contains(QLatin1String("cannot read")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ScoreGen, StepIndexesAndTheRepeatOnAGapWorkTheRulesAtTheIndexesPoints)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Index n stands for 10 n points and index 0 for 1 point: the least whole x with x^2 >= 1, 10, 20.
    GenResult run = generate(dir, QStringLiteral("family Fam\nlist kList\nindex 0 2\nstep 10\nbounds 0 1 2\n"
                                                 "table UP rising a=1 b=0 c=0 unit=point\n"
                                                 "table DOWN falling a=1 b=10 unit=second\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Least whole x: 1, 4 and 5, since 3^2 = 9 misses 10 and 4^2 = 16 misses 20. Values are in
    // hundredths, hence 100, 400, 500.
    EXPECT_EQ(valuesOf(run, QStringLiteral("UP")), QStringLiteral("100, 400, 500"));
    EXPECT_EQ(valuesOf(run, QStringLiteral("DOWN")), QStringLiteral("900, 600, 500"));
    // With 0 as the first index, no index lies between negative and the table, so the routine has
    // no check for the "zero" value.
    EXPECT_TRUE(routineOf(run, QStringLiteral("UP")).startsWith(QStringLiteral("if (index < 0) return 0; if (index > 2) return -10;")));
    // Each keeps its rule, in exact decimals with its grid, for the points between its indexes.
    EXPECT_TRUE(run.source.contains(QStringLiteral("constexpr TScoreTableRule kRule0{true, 100, 1LL, 0, 0LL, 0, 0LL, 0, nullptr, 0};")))
        << run.source.toStdString();
    // With a step, the entry points to the table's rule instead of holding null.
    EXPECT_TRUE(run.source.contains(QStringLiteral("{\"UP\", &Fam_UP_PerfAt, 100, 400, 500, &kRule0},")));
    run = generate(dir, QStringLiteral("family Fam\nlist kList\nindex 0 2\nstep 10\nbounds 0 1 2\n"
                                       "table DOWN falling a=1.5 b=10 unit=second depart 1:800/700\n"
                                       "table PART given 0:9\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The departure is stored by points, not by index: index 1 at step 10 becomes 10, followed by
    // the held value and the rule's value.
    EXPECT_TRUE(run.source.contains(QStringLiteral("kDepartures0[] = {{10, 800, 700}, };")));
    // Decimals are kept as digits and a count of decimals, so a = 1.5 is 15 with 1 and b = 10 is
    // 10 with 0. The leading false marks a falling rule, and 100 is its grid of one second in
    // hundredths.
    EXPECT_TRUE(run.source.contains(QStringLiteral("kRule0{false, 100, 15LL, 1, 10LL, 0, 0LL, 0, kDepartures0, 1};")));
    // 1.5 k^2 must reach 1, 10 and 20, so k is 1, 3 and 4 and the rule gives 900, 700 and 600; the
    // departure turns 700 into 800.
    EXPECT_TRUE(run.source.contains(QStringLiteral("{\"DOWN\", &Fam_DOWN_PerfAt, 900, 800, 600, &kRule0},")));
    // A departure of an hour or more has no time of the rule to stand for.
    run = generate(dir, QStringLiteral("family Fam\nlist kList\nindex 0 2\nstep 10\nbounds 0 1 2\n"
                                       "table LONG falling a=0.001 b=4000 unit=hundredth hour=tenths "
                                       "depart 0:396805/396804\n"));
    // The rule value in the departure is right: 0.001 k^2 >= 1 needs k = 31.63 s, leaving 3968.37
    // s, held to tenths as 396804. So the refusal is due to the hour and not to a mismatch.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("an hour or more"))) << run.errors.toStdString();

    // Whole seconds below 10 worth (10 - T)^2: 1 and 4 points have a second, 2, 3 and 5 repeat the entry below.
    run = generate(dir, kHead + QStringLiteral("table GAP worth a=1 b=10 cap=1400 unit=second\n"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // At 2 points the slowest second that reaches them is 8, worth 4 and not 2, so the 900 of
    // index 1 is repeated. At 4 the second 8 is worth exactly 4 and gives 800.
    EXPECT_EQ(valuesOf(run, QStringLiteral("GAP")), QStringLiteral("900, 900, 900, 800, 800"));

    for (const char* bad : {"step 0\n", "step -10\n"}) {
        run = generate(dir, kHead + QString::fromLatin1(bad) + QStringLiteral("table A anchors 1:1 5:5\n"));
        EXPECT_NE(run.exitCode, 0) << bad;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("line 5"))) << run.errors.toStdString();
    }
    run = generate(dir, kHead + QStringLiteral("table GAP worth a=1 b=10 cap=1400 unit=minute\n"));
    EXPECT_NE(run.exitCode, 0);
}

TEST(ScoreGen, HourEntriesTakeTheirStoredFormAndEveryListedIndexIsChecked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // From 21 to 25 points the root is 5 throughout, because 4^2 = 16 falls short. All five
    // entries are therefore the same time, 4995 s, and differ only by the way the halfway case is
    // rounded.
    const QString head = QStringLiteral("family Fam\nlist kList\nindex 21 25\nbounds 21 23 25\n");
    // 4995 s = 185 x 27 s lies halfway between two millionths of a day: 0.0578125.
    const QString halfway = QStringLiteral("table HALF falling a=1 b=5000 unit=second hour=%1 %2\n");
    GenResult run = generate(dir, head + halfway.arg(QStringLiteral("day-seconds"), QStringLiteral("up=21,22 down=23,24,25")));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Rounded up, 0.057813 of a day is 4995.0432 s; rounded down, 0.057812 is 4994.9568 s. Whole
    // seconds are cut off and not rounded, which gives 4995 and 4994.
    EXPECT_EQ(valuesOf(run, QStringLiteral("HALF")), QStringLiteral("499500, 499500, 499400, 499400, 499400"));
    run = generate(dir, head + halfway.arg(QStringLiteral("day-hundredths"), QStringLiteral("up=21,22 down=23,24,25")));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The same two times with hundredths, now rounded: 4995.04 and 4994.96.
    EXPECT_EQ(valuesOf(run, QStringLiteral("HALF")), QStringLiteral("499504, 499504, 499496, 499496, 499496"));
    // A halfway time that is not listed, or a listed one that is not halfway, is refused.
    run = generate(dir, head + halfway.arg(QStringLiteral("day-seconds"), QStringLiteral("up=21,22 down=23,24")));
    EXPECT_NE(run.exitCode, 0);
    // All other halfway indexes are listed, so 25 is the one the message has to name.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("at 25 the time lies halfway"))) << run.errors.toStdString();
    // With indexes 1 to 3 the first entry is 4999 s, which is not halfway, so listing it is an
    // error.
    run = generate(dir, QStringLiteral("family Fam\nlist kList\nindex 1 3\nbounds 1 2 3\n")
                            + halfway.arg(QStringLiteral("day-seconds"), QStringLiteral("down=1")));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("at 1 the time does not lie halfway"))) << run.errors.toStdString();

    // 4999 s is 0.057859 of a day (rounded up), 4999.0176 s: whole seconds, or with 2 hundredths.
    const QString plain = QStringLiteral("family Fam\nlist kList\nindex 1 3\nbounds 1 2 3\n"
                                         "table A falling a=1 b=5000 unit=second hour=day-seconds\n"
                                         "table B falling a=1 b=5000 unit=second hour=day-hundredths\n");
    run = generate(dir, plain);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The separator is part of the expected text, so the whole first value is compared and not
    // just its leading digits.
    EXPECT_TRUE(valuesOf(run, QStringLiteral("A")).startsWith(QStringLiteral("499900, ")));
    EXPECT_TRUE(valuesOf(run, QStringLiteral("B")).startsWith(QStringLiteral("499902, ")));

    // Tenths: 3999.00 s is held as 3998.99 unless listed whole; 3998.58 s as 06, 3998.27 s as 03.
    const QString tenths = QStringLiteral("family Fam\nlist kList\nindex 1 3\nbounds 1 2 3\n"
                                          "table T falling a=1 b=4000 unit=hundredth hour=tenths %1\n");
    run = generate(dir, tenths.arg(QString()));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The tenth is written in the last digit: 3998.58 s rounds to 6 tenths and is held as 3998.06,
    // that is 399806.
    EXPECT_EQ(valuesOf(run, QStringLiteral("T")), QStringLiteral("399899, 399806, 399803"));
    // Listing index 1 changes that entry alone; the other two stay as they were.
    run = generate(dir, tenths.arg(QStringLiteral("whole=1")));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(valuesOf(run, QStringLiteral("T")), QStringLiteral("399900, 399806, 399803"));
    // Index 2 is 3998.58 s, neither a whole second nor a tie between two tenths, and index 1 is a
    // whole second, so a list of ties does not apply to it.
    for (const char* bad : {"up=2", "whole=2", "down=1", "hour=tenths up=1", "up=1"}) {
        // A new folder, since the one used above may still hold the output of the successful runs.
        QTemporaryDir fresh;
        run = generate(fresh, tenths.arg(QString::fromLatin1(bad)));
        EXPECT_NE(run.exitCode, 0) << bad;
        EXPECT_TRUE(run.leftFiles.isEmpty()) << bad;
    }
    // Entries under the hour keep the rule's time, and may not be listed.
    run = generate(dir, QStringLiteral("family Fam\nlist kList\nindex 1 3\nbounds 1 2 3\n"
                                       "table S falling a=1 b=100 unit=hundredth hour=tenths whole=1\n"));
    // Index 1 is 99.00 s, a whole second but far below 3600 s, so there is no stored hour form for
    // the list to choose.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("lies under the hour"))) << run.errors.toStdString();
}

}  // namespace
