// A meeting's track program for the monitor's benchmarks: 50 events of one round with 10 heats of 8 starters
// each (500 heats, 800 athletes), and the FinishLynx result file of each heat, shaped as the photo-finish
// system writes them (event-round-heat name, header, one line per lane with place, competitor number, lane,
// names, team and time). Each file's name gives exactly one heat of the program, so the monitor links it
// as soon as it is stored. Two of three events are sprints run in lanes; the third, an 800 m, keeps its
// lines by the athletes the competitor numbers name. The rows are written through a writer that other
// programs' shapes use too, and a race's file may say what a re-read changed (a runner disqualified, a time).
#pragma once

#include "db/fb/Fb.h"
#include "frame/Zstring.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <array>
#include <vector>

namespace bench {

inline constexpr int kProgramEvents = 50;
inline constexpr int kHeatsPerEvent = 10;
inline constexpr int kProgramHeats = kProgramEvents * kHeatsPerEvent;
inline constexpr int kLanes = 8;
inline constexpr int kProgramAthletes = 800;
inline constexpr int kFirstSequence = 101;

struct ProgramHeat {
    int event = 0;     // 0 .. kProgramEvents - 1
    int sequence = 0;  // the event's sequence, kFirstSequence + event
    int heat = 0;      // 1 .. kHeatsPerEvent
    int distance = 0;  // 100, 200 or 800 m
    bool boys = true;
    int age = 0;
};

// The heat of the index, 0 .. kProgramHeats - 1, event by event.
inline ProgramHeat programHeat(int index)
{
    ProgramHeat heat;
    heat.event = index / kHeatsPerEvent;
    heat.sequence = kFirstSequence + heat.event;
    heat.heat = index % kHeatsPerEvent + 1;
    heat.distance = std::array<int, 3>{100, 200, 800}[size_t(heat.event % 3)];
    heat.boys = (heat.event / 3) % 2 == 0;
    heat.age = 10 + heat.event / 6;
    return heat;
}

inline QString itemCode(const ProgramHeat& heat)
{
    return (heat.distance == 800 ? str("LOD____800") : str("SHD____") + QString::number(heat.distance))
           + (heat.boys ? str("M") : str("F")) + QString::number(heat.age);
}

// The athlete in the lane of the heat, 0 .. kProgramAthletes - 1: the 80 starters of an event are all
// different, and an athlete runs in several events.
inline int starter(const ProgramHeat& heat, int lane)
{
    return (heat.event * kHeatsPerEvent * kLanes + (heat.heat - 1) * kLanes + lane - 1) % kProgramAthletes;
}

inline QString competitorNumber(int athlete) { return QString::number(1001 + athlete); }

// A heat's race as the photo-finish system writes its result file: its runners (athlete indexes by lane) finish in the
// order laneOf gives, the first in the winner's time and 0.011 s for each heat number, each next one 0.137 s later;
// what the file says otherwise of a runner is given besides.
struct LynxRace {
    int sequence = 0;
    int round = 1;  // the round's index among its event's rounds (1: its first), as its name and header give it
    int heat = 0;
    int distance = 0;
    bool boys = true;
    int hour = 0;    // the start: hour:minute:03.1809
    int minute = 0;
    bool startGiven = true;  // false: the header's start time field, and each line's, left empty
    double winner = 0;       // seconds
    std::array<int, kLanes> athletes{};  // by lane
    // By their places in the order of finish: the runner who did not start (listed last), the one disqualified (0: none;
    // the runners behind move up a place), and the one whose time was read otherwise (0: none), by the thousandths given.
    int notStarted = kLanes;
    int disqualified = 0;
    int readAgainAt = 0;
    int readAgainBy = 0;
    // Blanks after the winner's name, which no reader keeps: a file as long as another one.
    int padding = 0;
};

// The lane of the runner in the place of the race's order of finish, 1 .. kLanes.
inline int laneOf(const LynxRace& race, int place) { return (place * 3 + race.heat) % kLanes + 1; }

// The name the photo-finish system gives the race's result file: event-round-heat.
inline QString lynxFileName(const LynxRace& race)
{
    return QString::asprintf("%03d-%d-%02d.lif", race.sequence, race.round, race.heat);
}

// The race's result file.
inline QByteArray lynxFile(const LynxRace& race)
{
    const QString start = race.startGiven ? QString::asprintf("%d:%02d:03.181", race.hour, race.minute) : QString();
    QString text = QString::asprintf("%d,%d,%d,%s %d Meters,", race.sequence, race.round, race.heat, race.boys ? "Boys" : "Girls",
                                     race.distance)
                   + (race.distance < 500 ? str("+0.4,m/s") : str(",")) + str(",,,,") + QString::number(race.distance) + str(",")
                   + (race.startGiven ? QString::asprintf("%d:%02d:03.1809", race.hour, race.minute) : QString()) + str("\r\n");
    for (int position = 1; position <= kLanes; ++position) {
        const int lane = laneOf(race, position);
        const int athlete = race.athletes[std::size_t(lane - 1)];
        const double seconds = race.winner + 0.137 * (position - 1) + 0.011 * race.heat
                               + (position == race.readAgainAt ? race.readAgainBy / 1000.0 : 0.0);
        const QString time = race.distance == 800 ? QString::asprintf("%d:%06.3f", int(seconds) / 60, seconds - 60 * (int(seconds) / 60))
                                                  : QString::asprintf("%.3f", seconds);
        const bool timed = position != race.notStarted && position != race.disqualified;
        const QString place = position == race.notStarted     ? str("DNS")
                              : position == race.disqualified ? str("DQ")
                                                              : QString::number(race.disqualified > 0 && position > race.disqualified ? position - 1 : position);
        text += place + str(",") + competitorNumber(athlete) + str(",") + QString::number(lane) + str(",Runner")
                + QString::number(athlete) + QString(position == 1 ? race.padding : 0, QLatin1Char(' ')) + str(",Bench,Club ")
                + QString::number(athlete % 12 + 1) + str(",")
                + (timed ? time : QString()) + str(",,") + (timed ? time : QString()) + str(",,,") + start + str(",")
                + (race.boys ? str("M") : str("F")) + str(",\"") + QString::number(race.sequence) + str("\",,")
                + (timed ? time + str(",") + time : str(",")) + str("\r\n");
    }
    return text.toLatin1();
}

// The race of a heat of the program.
inline LynxRace lynxRace(const ProgramHeat& heat)
{
    LynxRace race;
    race.sequence = heat.sequence;
    race.heat = heat.heat;
    race.distance = heat.distance;
    race.boys = heat.boys;
    race.hour = 9 + heat.event / 6;
    race.minute = (heat.event % 6) * 10 + heat.heat - 1;
    race.winner = heat.distance == 100 ? 11.874 : heat.distance == 200 ? 24.113 : 128.305;
    for (int lane = 1; lane <= kLanes; ++lane)
        race.athletes[std::size_t(lane - 1)] = starter(heat, lane);
    return race;
}

// The name the photo-finish system gives the heat's result file: event-round-heat.
inline QString lynxFileName(const ProgramHeat& heat) { return lynxFileName(lynxRace(heat)); }

// The heat's result file: seven runners placed and one who did not start.
inline QByteArray lynxFile(const ProgramHeat& heat) { return lynxFile(lynxRace(heat)); }

// Writes rows of a track program into the meeting in one transaction: events, their heats and finals, athletes with
// their competitor numbers (in the meeting's first team) and the starters of the heats. The keys come from the
// meeting's one key source, taken as one block of the count given. Nothing is kept unless it is committed.
class ProgramWriter {
public:
    ProgramWriter(fb::Connection& connection, int meetingNo, int keys)
        : m_tx(connection, fb::TxParams::modify()), m_scope(m_tx), m_meetingNo(meetingNo),
          m_event(m_tx, str("insert into MYEVENT (EVENTNO, OLDNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE,"
                            " C_EDROORDER, C_SEQ, C_SELECTEDEDIT, SELECTED, EXCLUDEPOINTS, FINAL_NOT_RUN,"
                            " HEATFORMAT, HEATCOUNTS, HEATS_ARE_FINALS, N_ATHLON, NO_ENTRIES, SET_TWO_COUNT,"
                            " C_DAY_SEQ, COMBINEDNO, C_CLASS, CALLROOM_STATUS, CATEGORY, EXCLUDE_MEDALS)"
                            " values (:EVENTNO, 0, :MEETINGNO, :ITEMCODE, :C_GENDER, :C_AGE,"
                            " :C_EDROORDER, :C_SEQ, '', 'X', '', 0, '', '', 0, 0, 0, 0, 1, 0, '', 0, '', '')")),
          m_program(m_tx, str("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME,"
                              " PIT, ELECHAND, PLACEDCOUNT, RANDOMDRAW, WIND_SPEED, C_GENDER, C_AGE, C_EDROORDER,"
                              " NOT_CALCULATED_YET, RESULTS_RELEASED, RESULTS_REVISION, DRAW_RELEASED,"
                              " DRAW_REVISION, DAY_SEQ, DID_ANNOUNCE, DID_START)"
                              " values (:PROGRAMNO, :MEETINGNO, :EVENTNO, :SEQ, :ROUND, :HEATNO, :THETIME,"
                              " '', 1, 0, '', '', :C_GENDER, :C_AGE, :C_EDROORDER, 0, 0, 0, 0, 0, 1, 0, 0)")),
          m_athlete(m_tx, str("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER,"
                              " AGE, BIRTHDATE, NUMBER, N_ATHLON, ID_NUMBER, CATEGORY)"
                              " values (:ATHLETENO, :MEETINGNO, :TEAMNO, :SURNAME, 'Bench', :GENDER,"
                              " 15, '2011/01/01', :NUMBER, 0, '', '')")),
          m_start(m_tx, str("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, LANE,"
                            " ATHLETENO, PERFORMANCE, PLACE, PLACESHARECOUNT, DISQ_STATUS, E_PLACE,"
                            " T_EMPTY, WIND_SPEED, DISQ_REASON, MEDAL_WITH_XCLD, THIRD_DIGIT)"
                            " values (:HEATPARTNO, :MEETINGNO, :EVENTNO, :ROUND, :HEATNO, :LANE,"
                            " :ATHLETENO, '', 0, 0, 0, 0, 0, '', '', 0, '')"))
    {
        m_key = fb::Query(m_tx, str("select cast(gen_id(GEN_GLOBAL_NO, %1) as integer) as LAST_NO from RDB$DATABASE").arg(keys))
                    .asInt(str("LAST_NO"))
                - keys;
        m_team = fb::Query(m_tx, str("select min(TEAMNO) as TEAMNO from TEAM where MEETINGNO = :M"), {{str("M"), meetingNo}})
                     .asInt(str("TEAMNO"));
    }

    // The athlete of the index: surname "Runner" with the index, competitor number competitorNumber(index). Its key.
    int athlete(int index)
    {
        m_athlete.execute({{str("ATHLETENO"), ++m_key},
                           {str("MEETINGNO"), m_meetingNo},
                           {str("TEAMNO"), m_team},
                           {str("SURNAME"), str("Runner") + QString::number(index)},
                           {str("GENDER"), index % 2 == 0 ? str("M") : str("F")},
                           {str("NUMBER"), competitorNumber(index)}});
        return m_key;
    }

    // An event of the item ("SHD____100M15") in the order of items given, first run as the sequence. Its key.
    int event(const QString& code, const QString& order, int sequence)
    {
        m_event.execute({{str("EVENTNO"), ++m_key},
                         {str("MEETINGNO"), m_meetingNo},
                         {str("ITEMCODE"), code},
                         {str("C_GENDER"), code.mid(10, 1)},
                         {str("C_AGE"), code.mid(11, 2)},
                         {str("C_EDROORDER"), order},
                         {str("C_SEQ"), sequence}});
        return m_key;
    }

    // A heat of the event's round, run as the sequence at the time. Its key.
    int heat(int eventNo, const QString& code, const QString& order, int sequence, const QString& round, int heatNo, QTime time)
    {
        m_program.execute({{str("PROGRAMNO"), ++m_key},
                           {str("MEETINGNO"), m_meetingNo},
                           {str("EVENTNO"), eventNo},
                           {str("SEQ"), sequence},
                           {str("ROUND"), round},
                           {str("HEATNO"), heatNo},
                           {str("THETIME"), time},
                           {str("C_GENDER"), code.mid(10, 1)},
                           {str("C_AGE"), code.mid(11, 2)},
                           {str("C_EDROORDER"), order}});
        return m_key;
    }

    // The athlete (a key) in the lane of the heat of the event's round.
    void starter(int eventNo, const QString& round, int heatNo, int lane, int athleteNo)
    {
        m_start.execute({{str("HEATPARTNO"), ++m_key},
                         {str("MEETINGNO"), m_meetingNo},
                         {str("EVENTNO"), eventNo},
                         {str("ROUND"), round},
                         {str("HEATNO"), heatNo},
                         {str("LANE"), lane},
                         {str("ATHLETENO"), athleteNo}});
    }

    void commit() { m_scope.commit(); }

private:
    fb::Transaction m_tx;
    fb::Scope m_scope;
    int m_meetingNo;
    fb::Statement m_event;
    fb::Statement m_program;
    fb::Statement m_athlete;
    fb::Statement m_start;
    int m_key = 0;
    int m_team = 0;
};

// Adds the program to the meeting in one transaction: its events, their heats (round "A"), the athletes with
// their competitor numbers (in the meeting's first team) and the starters of every heat.
inline void addProgram(fb::Connection& connection, int meetingNo)
{
    ProgramWriter writer(connection, meetingNo, kProgramEvents + kProgramHeats + kProgramAthletes + kProgramHeats * kLanes);
    std::vector<int> athletes;
    for (int a = 0; a < kProgramAthletes; ++a)
        athletes.push_back(writer.athlete(a));
    for (int e = 0; e < kProgramEvents; ++e) {
        const ProgramHeat first = programHeat(e * kHeatsPerEvent);
        const QString code = itemCode(first);
        const QString order = first.distance == 100 ? str("BH") : first.distance == 200 ? str("BK") : str("CD");
        const int eventNo = writer.event(code, order, first.sequence);
        for (int h = 0; h < kHeatsPerEvent; ++h) {
            const ProgramHeat heat = programHeat(e * kHeatsPerEvent + h);
            writer.heat(eventNo, code, order, heat.sequence, str("A"), heat.heat, QTime(9 + heat.event / 6, (heat.event % 6) * 10));
            for (int lane = 1; lane <= kLanes; ++lane)
                writer.starter(eventNo, str("A"), heat.heat, lane, athletes[std::size_t(starter(heat, lane))]);
        }
    }
    writer.commit();
}

}  // namespace bench
