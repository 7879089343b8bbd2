// The points of the para-athletics score sets 20 ("PLIMO 2010"), 24 and 28 ("PLIMO 2012" and "PLIMO
// 2015") and 33 ("PLIMO 2019"): points = a exp(-exp(b - c x)) for field events and, in 2019,
// a exp(-exp(b - c / x)) for track events, with a, b and c per event, gender and sport class.
#pragma once

#include <QString>

// The 2010 coefficients of the item code; false (a, b, c 0) without a row. A gender other than "F" and
// "M" reports error 17716.
bool Plimo2010Coefficients(const QString& item, float& a, float& b, float& c);
bool Plimo2010ItemIsDefined(const QString& item);
// direction true: metres to points; false: points to metres. 0 without coefficients and for track items.
// Points outside (0, a) throw std::domain_error in direction false.
float Plimo2010Score(const QString& item, bool direction, float value);

// The 2012 edition, as 2010 over its own rows (sets 24 and 28).
bool Plimo2012Coefficients(const QString& item, float& a, float& b, float& c);
bool Plimo2012ItemIsDefined(const QString& item);
float Plimo2012Score(const QString& item, bool direction, float value);

// The 2019 coefficients (a is 1200) of age classes "20" and "25"; false without a row, quietly.
bool Plimo2019Coefficients(const QString& item, float& a, float& b, float& c);
// The rows of one age table by event kind ("F" or "T"), gender, event (characters 1-10) and sport class:
// a row overwrites b and c; the result is b > 0.1.
bool Plimo2019CoefficientsAge20(const QString& kind, const QString& gender, const QString& event,
                                const QString& sportClass, float& b, float& c);
bool Plimo2019CoefficientsAge25(const QString& kind, const QString& gender, const QString& event,
                                const QString& sportClass, float& b, float& c);
bool Plimo2019ItemIsDefined(const QString& item);
// direction true: metres or seconds to points; false: points to metres or seconds. 0 without
// coefficients; points outside (0, 1200) throw std::domain_error in direction false.
float Plimo2019Score(const QString& item, bool direction, float value);

// The keys of the 2019 table: the rows whose b is known, and how many of them have their c (the others
// are not defined).
struct TPlimo2019TableCounts {
    int keys;
    int withC;
};
TPlimo2019TableCounts Plimo2019TableCounts();

// Offers sets 20, 24, 28 and 33 (points and implement texts) to the scoring core.
void ZRegisterPlimo();
