// Table score conversions of the eight table families: performance to points and back over the
// family's registered tables.
#pragma once

#include "score/ScoreDllFuncs.h"
#include "score/ScoreTableEntry.h"

#include <QString>

// Per family: ItemIsDefined is the bounds' boolean (a table whose low value is above 0); Bounds gives
// the three bound values in seconds/metres/points; CalcScore turns a performance into points; CalcPerf
// turns points into a performance; Score(direction true) gives points, (false) a performance.
// Reports go through ZError (34556: no table or a broken bracket, points 0; 56662: points outside their
// two neighbours). A family whose slot is empty scores 0 without a box. Hundredths beyond 32 bits and
// points beyond an int throw platform::RangeError.

// The unclamped age-group families throw std::domain_error for a performance beyond a flat start of a
// table (the line through its equal ends divides by zero); the score-set dispatcher reports it.

// Age-group family 2010: stop width 2, no clamp; Score returns the points untruncated.
bool Ape2010ItemIsDefined(const QString& item);
bool Ape2010Bounds(const QString& item, float& low, float& middle, float& top);
float Ape2010CalcScore(const QString& item, float performance);
float Ape2010CalcPerf(const QString& item, float points);
float Ape2010Score(const QString& item, bool perfToScore, float value);

// Age-group family 2012: stop width 3, no clamp; Score truncates the points.
bool Ape2012ItemIsDefined(const QString& item);
bool Ape2012Bounds(const QString& item, float& low, float& middle, float& top);
float Ape2012CalcScore(const QString& item, float performance);
float Ape2012CalcPerf(const QString& item, float points);
float Ape2012Score(const QString& item, bool perfToScore, float value);

// Age-group family 2016: stop width 3, no clamp; Score truncates the points.
bool Ape2016ItemIsDefined(const QString& item);
bool Ape2016Bounds(const QString& item, float& low, float& middle, float& top);
float Ape2016CalcScore(const QString& item, float performance);
float Ape2016CalcPerf(const QString& item, float points);
float Ape2016Score(const QString& item, bool perfToScore, float value);

// Age-group family 2020: stop width 3, clamped to 0..1000; Score truncates the points.
bool Ape2020ItemIsDefined(const QString& item);
bool Ape2020Bounds(const QString& item, float& low, float& middle, float& top);
float Ape2020CalcScore(const QString& item, float performance);
float Ape2020CalcPerf(const QString& item, float points);
float Ape2020Score(const QString& item, bool perfToScore, float value);

// Age-group family 2024: stop width 3, clamped to 0..1000; Score truncates the points.
bool APE2024ItemIsDefined(const QString& item);
bool APE2024Bounds(const QString& item, float& low, float& middle, float& top);
float APE2024CalcScore(const QString& item, float performance);
float APE2024CalcPerf(const QString& item, float points);
float APE2024Score(const QString& item, bool perfToScore, float value);

// World tables 2014: interpolated points 1..1400 with a walk over near-flat brackets; Score truncates,
// and backwards reads the table at round(points) (no interpolation).
bool Iaaf2014ItemIsDefined(const QString& item);
bool Iaaf2014Bounds(const QString& item, float& low, float& middle, float& top);
float Iaaf2014CalcScore(const QString& item, float performance);
float Iaaf2014Score(const QString& item, bool perfToScore, float value);

// World tables 2017: whole points of the last entry reached, clamped to 1..1400; of equal entries the
// lowest counts for a time and the highest for a distance. Backwards as 2014.
bool Iaaf2017ItemIsDefined(const QString& item);
bool Iaaf2017Bounds(const QString& item, float& low, float& middle, float& top);
float Iaaf2017CalcScore(const QString& item, float performance);
float Iaaf2017Score(const QString& item, bool perfToScore, float value);

// World tables 2022: nScore10 index 0..140 (index 0 stands for 1 point); whole points 1..1400, the best
// point whose performance is reached, by the rule the table was generated from where it keeps one.
bool WA2022ItemIsDefined(const QString& item);
bool WA2022Bounds(const QString& item, float& low, float& middle, float& top);
float WA2022CalcScore(const QString& item, float performance);
// Performance in hundredths of whole points (interpolated between the two nScore10 neighbours).
double WA2022CalcPerf(const QString& item, int points);
float WA2022Score(const QString& item, bool perfToScore, float value);

// One item's table in a family, found once: the score-set dispatcher asks whether the family has a table for
// the item and then scores the performance with it, without finding the table a second time. The item text
// must outlive the object.
class TScoreTableItem {
public:
    // track: ZItemIsTrack of the item, which decides whether lower or higher values are better.
    TScoreTableItem(TScoreTableFamily family, const QString& item, bool track);
    // The family's ItemIsDefined.
    bool defined() const;
    // The family's Score of a performance (direction true).
    float points(float performance) const;

    // The value at the index, as the family's table value operation gives it.
    int at(int index) const;
    // The family's bounds: the values at its three bound indexes; all 0 and false without a table.
    bool bounds(int& low, int& middle, int& top) const;
    // The rule that gives the points between the entries; nullptr when the table has none to offer.
    const TScoreTableRule* rule() const { return m_direct && m_entry ? m_entry->rule : nullptr; }
    TScoreTableFamily family() const { return m_family; }
    const QString& item() const { return m_item; }
    bool track() const { return m_track; }

private:
    TScoreTableFamily m_family;
    const QString& m_item;
    bool m_track;
    bool m_direct = false;
    const TScoreTableEntry* m_entry = nullptr;
};
