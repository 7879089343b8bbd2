// The publishing menu's rules without widgets: its program and athlete lists, the starter files of the
// timing systems, the CSV publishing files, the seeks, and the publishing folders' names and values.
#pragma once

#include "frame/ZDataSet.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class ZTextFile;

// Publishing subjects; each code is also the settings key that holds the subject's folder.
inline const QString kPubResultsSubject = QStringLiteral("PUB_FOLDER_CSV_RSLT_BCAST");
inline const QString kPubStartersSubject = QStringLiteral("PUB_FOLDER_CSV_STRT_BCAST");

// "CSV Results" or "CSV Starters"; error 410098 and an empty text for any other code.
QString ZPubFolderKey(const QString& subject);
// The folder of a subject as stored (ending in "/") and whether it is a non-empty, existing folder.
// Mode 1 warns when it is not valid; mode 0 only reads.
bool ZPubFolderValue(int mode, const QString& subject, QString& folder);

// One row of the program list with its calculated columns.
struct TPubProgramRow {
    int programNo = 0;
    int eventNo = 0;
    QString round;
    int heatNo = 0;
    QString theTime;
    int daySeq = 0;
    int seq = 0;
    QString pit;
    QString placedCount;
    QString windSpeed;
    QString itemCode;
    QString item;     // the event's described name
    QString gender;   // "Men", "Women", "Boys" or "Girls"
    QString age;      // the item's age text
    QString sqDotHt;  // the seq.heat text
    int nRound = 0;   // F 1, A 2, B 3, C 4, other 0
};

// What a run over the listed events did.
struct TPubRunCounts {
    int written = 0;
    int skipped = 0;
    bool ended = false;  // ended by a refusal or a failure before the last row
};

// The menu's state and commands. Questions and warnings go through the message boxes; the screen adds
// only its choice of buttons, its editors and the file viewer.
class TPubCsvMenu {
public:
    struct Options {
        int programNo = 0;          // the row to show alone (0: none)
        bool timingStarters = false;  // the face that writes the timing systems' starter files
        bool results = false;
        bool timingColumns = false;
        QString folder;             // the timing face's folder
    };
    explicit TPubCsvMenu(Options options);

    const Options& options() const { return m_options; }
    bool results() const { return m_results; }
    void setResults(bool results) { m_results = results; }
    int mode() const;

    // The one-row filter (only with a program number) and the day shown (0 for all days); reloads the
    // program list.
    void setFilter(bool onlyCurrentEvent, int day);
    int day() const { return m_day; }
    bool onlyCurrentEvent() const { return m_onlyCurrent; }

    QString programFilter() const;
    QString programSql() const;
    // Reads the program list again and moves to its first row.
    void reloadProgram();
    const std::vector<TPubProgramRow>& programRows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // The current row's index, -1 when the list is empty.
    int current() const { return m_current; }
    const TPubProgramRow* currentRow() const;
    // Moves to a row and reads its athletes (unless the writing flag holds them still).
    void moveTo(int index);

    QString athletesSql() const;
    void reloadAthletes();
    ZMemDataSet& athletes() { return *m_athletes; }
    bool leagues() const { return m_leagues; }

    // The file of the current row, and the all-events file of the day shown; the name never leaves its folder.
    QString eventFileName() const;
    QString dayFileName() const;

    // Writes the current row's file after the target check; true when written.
    bool printCurrentEvent(QString& path, bool allowAll, bool& allAnswer, bool& asked);
    // "Print Starters for One Event" of the timing face: the current row's starter file; refused on an
    // empty list.
    std::optional<QString> printStartersForOneEvent();
    // Every listed row to its own file; Yes to All overwrites this and every later existing file, No to
    // All keeps this and every later existing file; the counts are reported at the end.
    TPubRunCounts printAllToSeparateFiles();
    // Every listed row into the day's file; refused before a file is made when the list is empty.
    bool printAllToOneFile(QString& path);
    // The timing face's all-events command up to the choice of one or separate files (the SprintTimer
    // question and the mode checks); false when it ends there.
    bool startersForAllAllowed();
    // Publishing: all starters into "StartersAllItems.CSV"; the path when written.
    std::optional<QString> printAllStartersToOneFile();
    // Publishing: the program list into "Program.csv"; the path when written.
    std::optional<QString> printProgram();
    // Publishing: the team totals into "TeamTotals.csv"; the path when written.
    std::optional<QString> printTeamTotals();

    // Writes the current row's block into an open file.
    void writeEventBlock(ZTextFile& file);

    // Seeks the row of SEQ and HEATNO as the "Find Seq.Heat" command does.
    bool seekSeqHeat(int seq, int heat);
    // Moves to the current event's next round as "Find Next Round" does.
    bool findNextRound();
    // Moves to the first row of the program number; false (and no move) when the list does not hold it.
    bool goToProgram(int programNo);

private:
    void writeItemLine(ZTextFile& file);
    void writeStarterLines(ZTextFile& file);
    void writeResultLines(ZTextFile& file);
    bool folderFor(bool results, QString& folder) const;
    QString kindText() const;
    // The fields of names, teams and descriptions kept from running as formulas in a spreadsheet: none in
    // the timing systems' files, which take every value as it stands.
    QString textFields(const QString& fields) const;

    Options m_options;
    bool m_results = false;
    bool m_writing = false;
    bool m_onlyCurrent = false;
    bool m_leagues = false;
    int m_day = 0;
    std::vector<TPubProgramRow> m_rows;
    int m_current = -1;
    std::unique_ptr<ZMemDataSet> m_athletes;
};
