// The translation module: meeting, event, program and athlete numbers turned into display texts, and
// the calculated columns of the result queries of the screens.
#pragma once

#include "db/ZCoreDbs.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// The data module with its queries, all on the core module's connection and read transaction.
// The queries stay closed between calls.
class TdmdTolbekXlat {
public:
    TdmdTolbekXlat();
    ~TdmdTolbekXlat();
    TdmdTolbekXlat(const TdmdTolbekXlat&) = delete;
    TdmdTolbekXlat& operator=(const TdmdTolbekXlat&) = delete;

    ZQuery sqlXlatRecordHolders;
    ZQuery sqlGetRecord;
    ZQuery sqlXlatEvent;
    ZQuery sqlXlatEventField;
    ZQuery sqlKeyExists;
    ZQuery sqlXlatRecordHolderCount;
    ZQuery sqlXlatTeam;
    ZQuery sqlXlatAthlete;
    ZQuery sqlXlatTeamHass;
    ZQuery sqlXlatAthleteFull;
    ZQuery sqlXlatAthleteNumberBirthdate;
    ZQuery sqlXlatRecordSet;
    ZQuery sqlXlatMeeting;
    ZQuery sqlXlatEventPartFields;
    ZQuery qryXlatPrgm;
    ZQuery qryXlatCombined;
    ZQuery qryXlatItemToAthleteCount;
    ZQuery qryXlatHeatDscr;
    ZQuery qryXlatItemRoundHeatToProgram;
    ZQuery qryXlatDescribed;
    ZQuery qryXlatMeetName;
    ZQuery qryXlatItem;
    ZQuery qryXlatProg_HIDE;

    // Checks the statements that the screens use most against the database, in a fixed order;
    // false with the message of the first that fails.
    bool prepareAll(QString& failure);
};

// The module while it exists, else nullptr.
// The module of the calling thread: its own where it has one, else the process's.
TdmdTolbekXlat* dmdTolbekXlat();

// A module of the calling thread's own, on the thread's own database module (TdmdCoreDbsOfThread), made
// after it and freed before it on that thread: the routines of this unit use it there.
class TdmdTolbekXlatOfThread {
public:
    TdmdTolbekXlatOfThread();
    ~TdmdTolbekXlatOfThread();
    TdmdTolbekXlatOfThread(const TdmdTolbekXlatOfThread&) = delete;
    TdmdTolbekXlatOfThread& operator=(const TdmdTolbekXlatOfThread&) = delete;

private:
    std::unique_ptr<TdmdTolbekXlat> m_module;
    TdmdTolbekXlat* m_previous = nullptr;
};
bool ZXlatExists();

// Creates the module (1923 when it exists already, then true; 3322 and false when it cannot be made);
// with prepare the result is that of ZXlatPrepare.
bool ZXlatCreate(bool prepare = true);
// Checks the module's statements under the wait window; the first failure is reported once (88882).
bool ZXlatPrepare();
// Frees the module; 1924 when there is none.
void ZXlatFree();

// The meeting's title on one line ("2024/03/16:   Spring Games at Stadium") or two; empty without a row.
QString ZXlatMeetingTitle(int meetingNo, bool afrikaans, bool twoLines);
// The same title from a meeting row's values (for lists that already hold them).
QString ZXlatMeetingTitleOf(const QString& venue, const QString& description, const QString& theDate, int dayCount,
                            bool afrikaans, bool twoLines);

// The event's item code; 243544 for event 0, 285044 when the event has none.
QString ZXlatEventItemCode(int eventNo);
// One column of the event's MYEVENT row; empty / 0 without a row.
QString ZXlatEventField(int eventNo, const QString& field);
int ZXlatEventFieldInt(int eventNo, const QString& field);

struct TXlatEventPartFields {
    QString itemCode;
    QString excludePoints;
    int nAthlon = 0;
    int callroomStatus = 0;
    int cElecHand = 0;
};
// The event's fields that the result rows need; false without a row.
bool ZXlatEventPartFields(int eventNo, TXlatEventPartFields& fields);

// The name of a round ("Final", "Heat", "Semi Final" ...) in English or Afrikaans.
QString ZXlatRoundName(const QString& itemCode, const QString& heatFormat, const QString& round, bool finalNotRun,
                       bool afrikaans);
// The program row's description of a heat; empty for the final round (67670 / 67671 on bad input).
QString ZXlatHeatDescription(int eventNo, const QString& round, int heatNo);
// The current meeting's description of the event; false when it has none.
bool ZXlatDescribedEvent(int eventNo, QString& description, bool& prefixWithItem);
// Round name, heat description and "n of m" ("Heat 2 of 4 ").
QString ZXlatRoundHeatText(int eventNo, const QString& itemCode, const QString& heatFormat, const QString& round,
                           int heatNo, bool finalNotRun, bool afrikaans);
// The round and heat text of the event followed by a blank; empty for round "*" with heat -1.
QString ZXlatRoundText(int eventNo, bool afrikaans, const QString& round, int heatNo);
// The item text of the event (short or full), with its description when it has one.
QString ZXlatEventText(int eventNo, bool afrikaans, bool shortText);
// Round text and full item text in English; 244546 for event 0.
QString ZXlatEventName(int eventNo, const QString& round, int heatNo);
// Round text and short item text in English.
QString ZXlatEventNameDescribed(int eventNo, const QString& round, int heatNo);

struct TXlatProgramFields {
    int eventNo = 0;
    QString round;
    int heatNo = 0;
    int seq = 0;
    int daySeq = 0;
    QString theTime;
    QString itemCode;
    QString category;
    int nAthlon = 0;
    QString heatFormat;
    bool finalNotRun = false;
};
// One program row with its event's fields; false when the program number has no row.
bool ZXlatProgramFields(int programNo, TXlatProgramFields& fields);
bool ZXlatProgramRow(int programNo, TXlatProgramFields& fields);
// "seq (time) event-name ..." of a program row; "Invalid" when it has no row.
QString ZXlatProgramText(int programNo);

struct TXlatAthleteFields {
    QString surname;
    QString firstName;
    QString number;
    QString birthDate;
    QString idNumber;
};
// The athlete columns of the current row of a query with SURNAME, FIRSTNAME, NUMBER, ID_NUMBER and
// BIRTHDATE; the birth date comes from the ID number when the row has none.
TXlatAthleteFields ZXlatAthleteFields(const TZQuery& row);
// The row's birth date when the meeting keeps birth dates; empty for a relay team's row.
QString ZXlatBirthDate(const TZQuery& row, const QString& name);
// The birth date "yyyy/MM/dd" from the first six characters (YYMMDD) of an ID number; on failure false,
// the error text kept and shown only when asked.
bool ZIdNumberToBirthDate(const QString& idNumber, bool showErrors, QString& birthDate, QString& errorText);
// The athlete's AGE, with a "0" in front of one digit.
QString ZXlatAthleteAge(int athleteNo);
// ELECHAND of the program row of a final entry / a heat entry; 0 when there is none.
int ZXlatPartElecHand(int partNo);
int ZXlatHeatPartElecHand(int heatPartNo);

// The scoring services the calculated columns use (place points, medals, records, meeting score).
// Registered by the layers that own them; the default gives no points, no medal, no records and no score.
class TXlatScoreServices {
public:
    virtual ~TXlatScoreServices() = default;
    virtual double placePointsOf(int competition, int place, int shareCount, const QString& itemCode,
                                 const QString& excludePoints, const QString& performance, int disqStatus);
    virtual bool meetingItemIsDefined(const QString& itemCode, int nAthlon);
    virtual int meetingScoreCapped(const QString& itemCode, const QString& performance, int athleteNo, int nAthlon,
                                   int elecHand);
    // A disqualifying status gets no medal.
    virtual QString medalOf(bool heat, const QString& performance, int place, const QString& itemCode, int athleteNo,
                            int nAthlon, int elecHand, int eventNo, int disqStatus);
    virtual QString recordTest(const QString& performance, const QString& wind, const QString& itemCode,
                               int athleteNo);
};
// Installs the scoring services (nullptr puts the default back).
void ZRegisterXlatScoreServices(std::unique_ptr<TXlatScoreServices> services);
TXlatScoreServices& ZXlatScoreServices();

// The calculated columns of one result row. Unset values are columns the query does not show or
// could not be calculated; EDRO is always set.
struct TXlatCalcResult {
    std::optional<QString> eventName;
    std::optional<QString> athleteName;
    std::optional<double> points;
    int edro = 0;
    std::optional<QString> medal;
    std::optional<QString> recsBeaten;
    std::optional<QString> perfOrDisq;
    std::optional<QString> callRm;
};

// Calculates the columns for the current row of a result query over PARTICIPATE (finals) or HEATPART
// (heats). Each kind of error is reported once for the calculator's query, not on every row.
class TXlatCalcFields {
public:
    // calculated: the names of the calculated columns the query shows ("EventName", "AthleteName",
    // "Points", "MEDAL", "C_RecsBeaten", "PerfOrDisq", "CallRm"); EDRO is always calculated.
    TXlatCalcFields(const TZQuery& query, bool heat, QSet<QString> calculated);

    // The columns of the current row; an empty result when the query is not open.
    TXlatCalcResult calc();
    // Forgets the errors reported so far (when the query is opened on other rows).
    void resetReported() { m_reported.clear(); }

private:
    void report(int number, const QString& text);
    bool has(const char* name) const;

    const TZQuery& m_query;
    bool m_heat;
    QSet<QString> m_calculated;
    QSet<int> m_reported;
};

// The calculated columns of the current row (one call, errors reported each time); see TXlatCalcFields.
TXlatCalcResult ZXlatCalcFields(const TZQuery& query, bool heat, const QSet<QString>& calculated);
