// What the score-set dispatcher reads from its text arguments, read once per score and without building
// any text: the item code and the performance.
#pragma once

#include <QString>
#include <QStringView>

// An item code read for scoring. Codes of the usual form are read here; for any other code the answers
// leave the work to the item-code routines, which report what is wrong with it. The code text must outlive
// the object.
class TScoreItem {
public:
    explicit TScoreItem(const QString& code);
    // ZItemIsField of a code, read without building any text: its group is JMP, THR or NTH.
    static bool isFieldCode(QStringView code);

    const QString& code() const { return m_code; }
    bool field() const { return m_field; }
    // True when the item is certainly neither an older-age item nor a masters item: its age class is two
    // digits below 30. False leaves the question to ZItemIsOlderAge and ZIsMastersItem.
    bool youngerThanMasters() const { return m_age >= 0 && m_age < 30; }
    // A race whose distance is its name's digits (groups SHD, LOD, HDL, STP, WLK and RDR); no relay.
    bool plainRace() const { return m_distance >= 0; }
    // ZItemDistance of a track item: read here for a plain race, else asked of ZItemDistance.
    int trackDistance() const;

private:
    const QString& m_code;
    bool m_field = false;
    int m_age = -1;
    int m_distance = -1;
};

// The value of a performance text exactly as ZPerfToFloat gives it, with the same reports. The plain forms
// (digits in up to three parts separated by ":", the last with an optional "." and decimals) are read here.
double ZScorePerfValue(const QString& text);
