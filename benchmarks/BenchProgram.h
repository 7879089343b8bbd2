// A meeting's track program for the monitor's benchmarks: 50 events of one round with 10 heats of 8 starters
// each (500 heats, 800 athletes), and the FinishLynx result file of each heat, shaped as the photo-finish
// system writes them (event-round-heat name, header, one line per lane with place, competitor number, lane,
// names, team and time). Each file's name gives exactly one heat of the program, so the monitor links it
// as soon as it is stored. Two of three events are sprints run in lanes; the third, an 800 m, keeps its
// lines by the athletes the competitor numbers name.
#pragma once

#include "db/fb/Fb.h"
#include "frame/Zstring.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <array>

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

// The name the photo-finish system gives the heat's result file: event-round-heat.
inline QString lynxFileName(const ProgramHeat& heat)
{
    return QString::asprintf("%03d-1-%02d.lif", heat.sequence, heat.heat);
}

// The heat's result file: seven runners placed and one who did not start.
inline QByteArray lynxFile(const ProgramHeat& heat)
{
    const int hour = 9 + heat.event / 6;
    const int minute = (heat.event % 6) * 10 + heat.heat - 1;
    const QString start = QString::asprintf("%d:%02d:03.181", hour, minute);
    QString text = QString::asprintf("%d,1,%d,%s %d Meters,", heat.sequence, heat.heat, heat.boys ? "Boys" : "Girls",
                                     heat.distance)
                   + (heat.distance < 500 ? str("+0.4,m/s") : str(",")) + str(",,,,") + QString::number(heat.distance)
                   + QString::asprintf(",%d:%02d:03.1809\r\n", hour, minute);
    const double winner = heat.distance == 100 ? 11.874 : heat.distance == 200 ? 24.113 : 128.305;
    for (int place = 1; place <= kLanes; ++place) {
        const int lane = (place * 3 + heat.heat) % kLanes + 1;
        const int athlete = starter(heat, lane);
        const double seconds = winner + 0.137 * (place - 1) + 0.011 * heat.heat;
        const QString time = heat.distance == 800 ? QString::asprintf("%d:%06.3f", int(seconds) / 60, seconds - 60 * (int(seconds) / 60))
                                                  : QString::asprintf("%.3f", seconds);
        const bool started = place < kLanes;
        text += (started ? QString::number(place) : str("DNS")) + str(",") + competitorNumber(athlete) + str(",")
                + QString::number(lane) + str(",Runner") + QString::number(athlete) + str(",Bench,Club ")
                + QString::number(athlete % 12 + 1) + str(",") + (started ? time : QString()) + str(",,")
                + (started ? time : QString()) + str(",,,") + start + str(",") + (heat.boys ? str("M") : str("F"))
                + str(",\"") + QString::number(heat.sequence) + str("\",,") + (started ? time + str(",") + time : str(","))
                + str("\r\n");
    }
    return text.toLatin1();
}

// Adds the program to the meeting in one transaction: its events, their heats (round "A"), the athletes with
// their competitor numbers (in the meeting's first team) and the starters of every heat.
inline void addProgram(fb::Connection& connection, int meetingNo)
{
    fb::Transaction tx(connection, fb::TxParams::modify());
    fb::Scope scope(tx);
    // The keys come from the meeting's one key source, taken as one block.
    const int keys = kProgramEvents + kProgramHeats + kProgramAthletes + kProgramHeats * kLanes;
    int key = fb::Query(tx, str("select cast(gen_id(GEN_GLOBAL_NO, %1) as integer) as LAST_NO from RDB$DATABASE").arg(keys))
                  .asInt(str("LAST_NO"))
              - keys;
    const int team = fb::Query(tx, str("select min(TEAMNO) as TEAMNO from TEAM where MEETINGNO = :M"), {{str("M"), meetingNo}})
                         .asInt(str("TEAMNO"));

    fb::Statement event(tx, str("insert into MYEVENT (EVENTNO, OLDNO, MEETINGNO, ITEMCODE, C_GENDER, C_AGE,"
                                " C_EDROORDER, C_SEQ, C_SELECTEDEDIT, SELECTED, EXCLUDEPOINTS, FINAL_NOT_RUN,"
                                " HEATFORMAT, HEATCOUNTS, HEATS_ARE_FINALS, N_ATHLON, NO_ENTRIES, SET_TWO_COUNT,"
                                " C_DAY_SEQ, COMBINEDNO, C_CLASS, CALLROOM_STATUS, CATEGORY, EXCLUDE_MEDALS)"
                                " values (:EVENTNO, 0, :MEETINGNO, :ITEMCODE, :C_GENDER, :C_AGE,"
                                " :C_EDROORDER, :C_SEQ, '', 'X', '', 0, '', '', 0, 0, 0, 0, 1, 0, '', 0, '', '')"));
    fb::Statement program(tx, str("insert into PROGRAM (PROGRAMNO, MEETINGNO, EVENTNO, SEQ, ROUND, HEATNO, THETIME,"
                                  " PIT, ELECHAND, PLACEDCOUNT, RANDOMDRAW, WIND_SPEED, C_GENDER, C_AGE, C_EDROORDER,"
                                  " NOT_CALCULATED_YET, RESULTS_RELEASED, RESULTS_REVISION, DRAW_RELEASED,"
                                  " DRAW_REVISION, DAY_SEQ, DID_ANNOUNCE, DID_START)"
                                  " values (:PROGRAMNO, :MEETINGNO, :EVENTNO, :SEQ, 'A', :HEATNO, :THETIME,"
                                  " '', 1, 0, '', '', :C_GENDER, :C_AGE, :C_EDROORDER, 0, 0, 0, 0, 0, 1, 0, 0)"));
    fb::Statement athlete(tx, str("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER,"
                                  " AGE, BIRTHDATE, NUMBER, N_ATHLON, ID_NUMBER, CATEGORY)"
                                  " values (:ATHLETENO, :MEETINGNO, :TEAMNO, :SURNAME, 'Bench', :GENDER,"
                                  " 15, '2011/01/01', :NUMBER, 0, '', '')"));
    fb::Statement start(tx, str("insert into HEATPART (HEATPARTNO, MEETINGNO, EVENTNO, ROUND, HEATNO, LANE,"
                                " ATHLETENO, PERFORMANCE, PLACE, PLACESHARECOUNT, DISQ_STATUS, E_PLACE,"
                                " T_EMPTY, WIND_SPEED, DISQ_REASON, MEDAL_WITH_XCLD, THIRD_DIGIT)"
                                " values (:HEATPARTNO, :MEETINGNO, :EVENTNO, 'A', :HEATNO, :LANE,"
                                " :ATHLETENO, '', 0, 0, 0, 0, 0, '', '', 0, '')"));

    const int firstAthlete = key + 1;
    for (int a = 0; a < kProgramAthletes; ++a)
        athlete.execute({{str("ATHLETENO"), ++key},
                         {str("MEETINGNO"), meetingNo},
                         {str("TEAMNO"), team},
                         {str("SURNAME"), str("Runner") + QString::number(a)},
                         {str("GENDER"), a % 2 == 0 ? str("M") : str("F")},
                         {str("NUMBER"), competitorNumber(a)}});
    for (int e = 0; e < kProgramEvents; ++e) {
        const ProgramHeat first = programHeat(e * kHeatsPerEvent);
        const QString code = itemCode(first);
        const QString order = first.distance == 100 ? str("BH") : first.distance == 200 ? str("BK") : str("CD");
        const int eventNo = ++key;
        event.execute({{str("EVENTNO"), eventNo},
                       {str("MEETINGNO"), meetingNo},
                       {str("ITEMCODE"), code},
                       {str("C_GENDER"), code.mid(10, 1)},
                       {str("C_AGE"), code.mid(11, 2)},
                       {str("C_EDROORDER"), order},
                       {str("C_SEQ"), first.sequence}});
        for (int h = 0; h < kHeatsPerEvent; ++h) {
            const ProgramHeat heat = programHeat(e * kHeatsPerEvent + h);
            program.execute({{str("PROGRAMNO"), ++key},
                             {str("MEETINGNO"), meetingNo},
                             {str("EVENTNO"), eventNo},
                             {str("SEQ"), heat.sequence},
                             {str("HEATNO"), heat.heat},
                             {str("THETIME"), QTime(9 + heat.event / 6, (heat.event % 6) * 10)},
                             {str("C_GENDER"), code.mid(10, 1)},
                             {str("C_AGE"), code.mid(11, 2)},
                             {str("C_EDROORDER"), order}});
            for (int lane = 1; lane <= kLanes; ++lane)
                start.execute({{str("HEATPARTNO"), ++key},
                               {str("MEETINGNO"), meetingNo},
                               {str("EVENTNO"), eventNo},
                               {str("HEATNO"), heat.heat},
                               {str("LANE"), lane},
                               {str("ATHLETENO"), firstAthlete + starter(heat, lane)}});
        }
    }
    scope.commit();
}

}  // namespace bench
