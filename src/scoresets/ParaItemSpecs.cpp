// The implement weight tables of the para-athletics score sets and each edition's reading of the code.
#include "scoresets/ParaItemSpecs.h"

#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "score/ScoreDllFuncs.h"

#include <array>
#include <span>

namespace {

// One row: the weights of an event (item name, characters 4-10) and gender for the sport classes
// listed (blank-separated), one weight per age class of the edition.
struct WeightRow {
    // Seven characters, filled up with underscores, as in Discus_ and Club___. A name without the
    // filling matches no row.
    const char* name;
    char gender;
    // Classes are separated by a single blank, and each is written in full; a range such as F42 to
    // F44 has to be spelled out.
    const char* classes;
    // The position is the age column that columnOf returns, so the four weights must stand in the
    // same order as the age list the edition is read with.
    std::array<const char*, 4> weights;
};

// Set 17, age classes 16, 18, 20, 25.
constexpr WeightRow kDsb2008[] = {
    {"Shotput", 'F', "F11 F12 F13 F42 F43 F44 F46 F58", {"3kg", "3kg", "4kg", "4kg"}},
    {"Shotput", 'F', "F32", {"4kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'F', "F33 F34 F35", {"2kg", "3kg", "3kg", "3kg"}},
    {"Shotput", 'F', "F36 F37 F38", {"3kg", "3kg", "3kg", "3kg"}},
    {"Shotput", 'F', "F40 F53 F54 F55 F56 F57", {"2kg", "2kg", "3kg", "3kg"}},
    {"Shotput", 'F', "F52", {"2kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'M', "F11 F12", {"4kg", "5kg", "6kg", "7.26kg"}},
    {"Shotput", 'M', "F13", {"4kg", "6kg", "6kg", "7.26kg"}},
    {"Shotput", 'M', "F32 F52", {"2kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'M', "F33 F53", {"2kg", "3kg", "3kg", "3kg"}},
    {"Shotput", 'M', "F34 F54 F55 F57", {"2kg", "3kg", "4kg", "4kg"}},
    {"Shotput", 'M', "F35 F36 F40", {"3kg", "3kg", "4kg", "4kg"}},
    {"Shotput", 'M', "F37", {"3kg", "4kg", "4kg", "5kg"}},
    {"Shotput", 'M', "F38", {"4kg", "4kg", "4kg", "5kg"}},
    {"Shotput", 'M', "F42 F43 F44 F46", {"4kg", "5kg", "6kg", "6kg"}},
    {"Shotput", 'M', "F56", {"2kg", "1kg", "4kg", "4kg"}},
    {"Shotput", 'M', "F58", {"3kg", "4kg", "5kg", "5kg"}},
    {"Discus_", 'F', "F11 F12 F13 F38 F42 F43 F44 F46", {"1kg", "1kg", "1kg", "1kg"}},
    {"Discus_", 'F', "F32 F33 F51 F52 F53", {"750g", "750g", "1kg", "1kg"}},
    {"Discus_", 'F', "F34 F35 F36 F37 F54 F55 F56 F57 F58", {"750g", "1kg", "1kg", "1kg"}},
    {"Discus_", 'F', "F40", {"750g", "750g", "750g", "750g"}},
    {"Discus_", 'M', "F11 F12 F13", {"1kg", "1.5kg", "1.75kg", "2kg"}},
    {"Discus_", 'M', "F32 F34 F35 F36 F54 F55 F56", {"750g", "1kg", "1kg", "1kg"}},
    {"Discus_", 'M', "F33", {"750g", "1kg", "1kg", "750g"}},
    {"Discus_", 'M', "F37 F40 F57 F58", {"1kg", "1kg", "1kg", "1kg"}},
    {"Discus_", 'M', "F38 F42 F43 F44", {"1kg", "1kg", "1.5kg", "1.5kg"}},
    {"Discus_", 'M', "F46", {"1kg", "1.5kg", "1.5kg", "1.5kg"}},
    {"Discus_", 'M', "F51 F52 F53", {"750g", "750g", "1kg", "1kg"}},
    {"Javelin", 'F', "F11 F12 F13 F33 F34 F35 F36 F37 F38 F42 F43 F46 F53 F54 F55 F56 F57 F58",
     {"400g", "500g", "600g", "600g"}},
    {"Javelin", 'F', "F40", {"400g", "400g", "400g", "400g"}},
    {"Javelin", 'F', "F44 F52", {"400g", "500g", "600g", "397g"}},
    {"Javelin", 'M', "F11 F12 F13 F42 F43 F44 F46", {"600g", "700g", "800g", "800g"}},
    {"Javelin", 'M', "F33 F34 F35 F36 F37", {"600g", "600g", "600g", "600g"}},
    {"Javelin", 'M', "F38", {"600g", "600g", "800g", "800g"}},
    {"Javelin", 'M', "F40 F52 F53 F54 F55 F56", {"400g", "500g", "600g", "600g"}},
    {"Javelin", 'M', "F57 F58", {"500g", "600g", "600g", "600g"}},
    {"Club___", 'F', "F32 F51", {"397g", "397g", "397g", "397g"}},
    {"Club___", 'M', "F32 F51", {"397g", "397g", "397g", "397g"}},
};

// Set 28, age classes 16, 18, 20, 25; set 24 writes its kilograms with two decimals.
constexpr WeightRow kDsb2015[] = {
    {"Shotput", 'F', "F11 F12 F13 F42 F43 F44 F46", {"3kg", "3kg", "4kg", "4kg"}},
    {"Shotput", 'F', "F32", {"1kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'F', "F33 F34 F35 F36 F37 F38 F45", {"2kg", "3kg", "3kg", "3kg"}},
    {"Shotput", 'F', "F40 F41 F53 F54 F55 F56 F57", {"2kg", "2kg", "3kg", "3kg"}},
    {"Shotput", 'F', "F52", {"2kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'M', "F11 F12 F13", {"4kg", "5kg", "6kg", "7.26kg"}},
    {"Shotput", 'M', "F32", {"1kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'M', "F33 F53", {"2kg", "3kg", "3kg", "3kg"}},
    {"Shotput", 'M', "F34 F35 F36 F45", {"3kg", "4kg", "4kg", "4kg"}},
    {"Shotput", 'M', "F37 F38", {"3kg", "4kg", "5kg", "5kg"}},
    {"Shotput", 'M', "F40 F41", {"3kg", "3kg", "4kg", "4kg"}},
    {"Shotput", 'M', "F42 F43 F44 F46", {"4kg", "5kg", "6kg", "6kg"}},
    {"Shotput", 'M', "F52", {"2kg", "2kg", "2kg", "2kg"}},
    {"Shotput", 'M', "F54 F55 F56 F57", {"2kg", "3kg", "4kg", "4kg"}},
    {"Discus_", 'F', "F11 F12 F13 F42 F43 F44 F46", {"1kg", "1kg", "1kg", "1kg"}},
    {"Discus_", 'F', "F32 F33 F34 F35 F36 F37 F38 F45 F54 F55 F56 F57", {"750g", "1kg", "1kg", "1kg"}},
    {"Discus_", 'F', "F40 F41", {"750g", "750g", "750g", "750g"}},
    {"Discus_", 'F', "F51 F52 F53", {"750g", "750g", "1kg", "1kg"}},
    {"Discus_", 'M', "F11 F12 F13", {"1kg", "1.5kg", "1.75kg", "2kg"}},
    {"Discus_", 'M', "F32 F33 F34 F35 F36 F37 F45 F54 F55 F56", {"750g", "1kg", "1kg", "1kg"}},
    {"Discus_", 'M', "F38", {"750g", "1.5kg", "1.5kg", "1.5kg"}},
    {"Discus_", 'M', "F40 F41 F57", {"1kg", "1kg", "1kg", "1kg"}},
    {"Discus_", 'M', "F42 F43 F44", {"1kg", "1kg", "1.5kg", "1.5kg"}},
    {"Discus_", 'M', "F46", {"1kg", "1.5kg", "1.5kg", "1.5kg"}},
    {"Discus_", 'M', "F51 F52 F53", {"750g", "750g", "1kg", "1kg"}},
    {"Javelin", 'F', "F11 F12 F13 F33 F34 F35 F36 F37 F38", {"500g", "500g", "600g", "600g"}},
    {"Javelin", 'F', "F40 F41", {"400g", "400g", "400g", "400g"}},
    {"Javelin", 'F', "F42 F43 F44 F45 F46 F52 F53 F54 F55 F56 F57", {"400g", "500g", "600g", "600g"}},
    {"Javelin", 'M', "F11 F12 F13", {"700g", "700g", "800g", "800g"}},
    {"Javelin", 'M', "F33 F34 F35 F36 F37 F45 F57", {"500g", "600g", "600g", "600g"}},
    {"Javelin", 'M', "F38 F42 F43 F44 F46", {"600g", "700g", "800g", "800g"}},
    {"Javelin", 'M', "F40 F41 F52 F53 F54 F55 F56", {"400g", "500g", "600g", "600g"}},
    {"Club___", 'F', "F32 F51", {"397g", "397g", "397g", "397g"}},
    {"Club___", 'M', "F32 F51", {"397g", "397g", "397g", "397g"}},
};

// Set 20, age classes 16, 18, 20, and 23 and 25 alike.
constexpr WeightRow kPlimo2010[] = {
    {"Shotput", 'F', "F11 F12 F13", {"4.00kg", "4.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'F', "F32", {"1.00kg", "2.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'F', "F33 F34 F35 F36 F37 F38", {"2.00kg", "3.00kg", "3.00kg", "3.00kg"}},
    {"Shotput", 'F', "F40 F53 F54 F55 F56 F57", {"2.00kg", "2.00kg", "3.00kg", "3.00kg"}},
    {"Shotput", 'F', "F42 F43 F44 F46 F58", {"3.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'F', "F52", {"2.00kg", "2.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'M', "F11 F12 F13", {"4.00kg", "5.00kg", "6.00kg", "7.26kg"}},
    {"Shotput", 'M', "F32", {"1.00kg", "2.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'M', "F33 F53", {"2.00kg", "3.00kg", "3.00kg", "3.00kg"}},
    {"Shotput", 'M', "F34 F35 F36", {"3.00kg", "4.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'M', "F37 F38", {"3.00kg", "5.00kg", "5.00kg", "5.00kg"}},
    {"Shotput", 'M', "F40", {"3.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'M', "F42 F43 F44 F46", {"4.00kg", "5.00kg", "6.00kg", "6.00kg"}},
    {"Shotput", 'M', "F52", {"2.00kg", "2.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'M', "F54 F55 F56 F57", {"2.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'M', "F58", {"3.00kg", "4.00kg", "5.00kg", "5.00kg"}},
    {"Discus_", 'F', "F11 F12 F13 F42 F43 F44 F46", {"1.00kg", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'F', "F32 F33 F34 F35 F36 F37 F38 F54 F55 F56 F57 F58", {"750g", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'F', "F40", {"750g", "750g", "750g", "750g"}},
    {"Discus_", 'F', "F51 F52 F53", {"750g", "750g", "1.00kg", "1.00kg"}},
    {"Discus_", 'M', "F11 F12 F13", {"1.00kg", "1.50kg", "1.75kg", "2.00kg"}},
    {"Discus_", 'M', "F32 F33 F34 F35 F36 F54 F55 F56", {"750g", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'M', "F37", {"750g", "1.00kg", "1.00kg", "1.0kkg"}},
    {"Discus_", 'M', "F38", {"750g", "1.50kg", "1.50kg", "1.50kg"}},
    {"Discus_", 'M', "F40 F57 F58", {"1.00kg", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'M', "F42 F43 F44", {"1.00kg", "1.00kg", "1.50kg", "1.50kg"}},
    {"Discus_", 'M', "F46", {"1.00kg", "1.50kg", "1.50kg", "1.50kg"}},
    {"Discus_", 'M', "F51 F52 F53", {"750g", "750g", "1.00kg", "1.00kg"}},
    {"Javelin", 'F', "F11 F12 F13", {"600g", "600g", "600g", "600g"}},
    {"Javelin", 'F', "F33", {"500g", "500g", "600g", "600g"}},
    {"Javelin", 'F', "F34 F35 F36 F37 F38", {"500g", "600g", "600g", "600g"}},
    {"Javelin", 'F', "F40", {"400g", "400g", "400g", "400g"}},
    {"Javelin", 'F', "F42 F43 F44 F46 F52 F53 F54 F55 F56 F57 F58", {"400g", "500g", "600g", "600g"}},
    {"Javelin", 'M', "F11 F12 F13", {"700g", "700g", "800g", "800g"}},
    {"Javelin", 'M', "F33", {"500g", "500g", "600g", "600g"}},
    {"Javelin", 'M', "F34 F35 F36 F37 F57 F58", {"500g", "600g", "600g", "600g"}},
    {"Javelin", 'M', "F38", {"500g", "700g", "700g", "700g"}},
    {"Javelin", 'M', "F40 F52 F53 F54 F55 F56", {"400g", "500g", "600g", "600g"}},
    {"Javelin", 'M', "F42 F43 F44 F46", {"600g", "700g", "800g", "800g"}},
    {"Club___", 'F', "F32 F51", {"397g", "397g", "397g", "397g"}},
    {"Club___", 'M', "F32 F51", {"397g", "397g", "397g", "397g"}},
};

// Set 33, age classes 15, 17, 20, 25.
constexpr WeightRow kPlimo2019[] = {
    {"Shotput", 'F', "F11 F12 F13", {"3.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'F', "F32", {"1.00kg", "1.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'F', "F33 F34 F35 F36 F37 F38 F40 F41 F53 F54 F55 F56 F57", {"2.00kg", "2.00kg", "3.00kg", "3.00kg"}},
    {"Shotput", 'F', "F42 F43 F44 F45 F46 F61 F62 F63 F64", {"2.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'F', "F52", {"2.00kg", "2.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'M', "F11 F12 F13", {"4.00kg", "5.00kg", "6.00kg", "7.26kg"}},
    {"Shotput", 'M', "F32", {"1.00kg", "1.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'M', "F33 F53", {"2.00kg", "2.00kg", "3.00kg", "3.00kg"}},
    {"Shotput", 'M', "F34 F35 F36 F40 F41", {"3.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Shotput", 'M', "F37 F38", {"3.00kg", "4.00kg", "5.00kg", "5.00kg"}},
    {"Shotput", 'M', "F42 F43 F44 F45 F46 F61 F62 F63 F64", {"4.00kg", "5.00kg", "6.00kg", "6.00kg"}},
    {"Shotput", 'M', "F52", {"2.00kg", "2.00kg", "2.00kg", "2.00kg"}},
    {"Shotput", 'M', "F54 F55 F56 F57", {"2.00kg", "3.00kg", "4.00kg", "4.00kg"}},
    {"Discus_", 'F', "F11 F12 F13 F42 F43 F44 F61 F62 F63 F64", {"1.00kg", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'F', "F32 F33 F34 F35 F36 F37 F38 F51 F52 F53 F54 F55 F56 F57", {"750g", "750g", "1.00kg", "1.00kg"}},
    {"Discus_", 'F', "F40 F41", {"750g", "750g", "750g", "750g"}},
    {"Discus_", 'F', "F45 F46", {"750g", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'M', "F11 F12 F13", {"1.00kg", "1.50kg", "1.75kg", "2.00kg"}},
    {"Discus_", 'M', "F32 F33 F34 F35 F36 F37 F51 F52 F53 F54 F55 F56", {"750g", "750g", "1.00kg", "1.00kg"}},
    {"Discus_", 'M', "F38", {"750g", "1.00kg", "1.50kg", "1.50kg"}},
    {"Discus_", 'M', "F40 F41 F57", {"1.00kg", "1.00kg", "1.00kg", "1.00kg"}},
    {"Discus_", 'M', "F42 F43 F44 F45 F46 F61 F62 F63 F64", {"1.00kg", "1.00kg", "1.50kg", "1.50kg"}},
    {"Javelin", 'F', "F11 F12 F13 F42 F43 F44 F45 F46 F52 F53 F54 F55 F56 F57 F61 F62 F63 F64",
     {"400g", "500g", "600g", "600g"}},
    {"Javelin", 'F', "F33 F34 F35 F36 F37 F38", {"500g", "500g", "600g", "600g"}},
    {"Javelin", 'F', "F40 F41", {"400g", "400g", "400g", "400g"}},
    {"Javelin", 'M', "F11 F12 F13 F42 F43 F44 F45 F46 F61 F62 F63 F64", {"600g", "700g", "800g", "800g"}},
    {"Javelin", 'M', "F33 F34 F35 F36 F37", {"500g", "500g", "600g", "600g"}},
    {"Javelin", 'M', "F38", {"600g", "600g", "800g", "800g"}},
    {"Javelin", 'M', "F40 F41 F52 F53 F54 F55 F56 F57", {"400g", "500g", "600g", "600g"}},
    {"Club___", 'F', "F31 F32 F51", {"397g", "397g", "397g", "397g"}},
    {"Club___", 'M', "F31 F32 F51", {"397g", "397g", "397g", "397g"}},
};

// True when the class is one of the row's classes, compared whole.
bool listsClass(const WeightRow& row, const QString& sportClass)
{
    // An item without a sport class gets no weight, since no row holds for athletes in general.
    if (sportClass.isEmpty())
        return false;
    const QLatin1String classes(row.classes);
    // Cuts the list at its blanks without copying it. For F32 F52 the first piece runs from 0 to 3
    // and the second from 4 to the end at 7; start then becomes 8 and the loop ends.
    for (qsizetype start = 0; start < classes.size();) {
        qsizetype end = classes.indexOf(QLatin1Char(' '), start);
        // The last class has no blank after it, so it runs to the end of the text.
        if (end < 0)
            end = classes.size();
        // Comparing whole pieces keeps a partial text such as F4 from matching F42, which a plain
        // search in the list would allow.
        if (classes.sliced(start, end - start) == sportClass)
            return true;
        start = end + 1;
    }
    return false;
}

// The weight of the name, gender, sport class and age column (0 to 3); null without a row.
const char* weightOf(std::span<const WeightRow> rows, const QString& name, QChar gender, const QString& sportClass,
                     int column)
{
    // A column of -1 is how columnOf reports an unknown age class. It must be caught before it is
    // used as an index; columns above 3 are not checked and must not be passed.
    if (column < 0)
        return nullptr;
    // The first row that fits on name, gender and class decides, so a class should stand in only
    // one row of an event and gender. The weight is a string constant of the table: it stays valid
    // for the whole run and is not to be freed.
    for (const WeightRow& row : rows)
        if (name == QLatin1String(row.name) && gender == QLatin1Char(row.gender) && listsClass(row, sportClass))
            return row.weights[std::size_t(column)];
    return nullptr;
}

// The column of an age class among the edition's four, -1 when the edition does not know it.
int columnOf(const QString& age, std::array<const char*, 4> ages)
{
    // Texts are compared, not numbers, so the age must come as the two digits of the code. Class
    // 20 gives column 2 in both lists below, while 18 gives 1 in the first and -1 in the second.
    for (std::size_t i = 0; i < ages.size(); ++i)
        if (age == QLatin1String(ages[i]))
            return int(i);
    return -1;
}

// Goes with the tables of 2008, 2010 and 2015. It has no 23, which only the 2010 reading takes in
// addition.
constexpr std::array<const char*, 4> kAges16To25 = {"16", "18", "20", "25"};
// Goes with the 2019 table only. Reading that table with the other list would refuse 15 and 17,
// and reading an older table with this one would refuse 16 and 18.
constexpr std::array<const char*, 4> kAges2019 = {"15", "17", "20", "25"};

// Sets 17 and 28: event and gender (characters 1-11), age class (12-13) and the three characters 15-17.
void dsbItemSpec(std::span<const WeightRow> rows, const QString& item, QString& spec)
{
    // Cleared before anything is read, so every early return leaves an empty text, which is the
    // only sign of failure here. The item must therefore not be the same string as spec.
    spec.clear();
    const QString eventGender = item.mid(0, 11);
    const QString age = item.mid(11, 2);
    // The 14th character is passed over without being looked at. A code that ends after its age
    // gives an empty class here, and listsClass then finds no row.
    const QString sportClass = item.mid(14, 3);
    // The length has to be tested before the gender is read at position 10, because mid returns a
    // shorter text for a short code instead of failing.
    if (eventGender.size() != 11 || !eventGender.startsWith(QLatin1String("THR")))
        return;
    const QChar gender = eventGender.at(10);
    if (gender != u'F' && gender != u'M')
        return;
    // The same code can weigh differently in the two sets: for a men's shot put in age class 20
    // and sport class F37, column 2 gives 4kg in set 17 and 5kg in set 28. An unknown age class
    // passes -1 on and leaves the text empty.
    if (const char* weight = weightOf(rows, eventGender.mid(3, 7), gender, sportClass, columnOf(age, kAges16To25)))
        spec = QLatin1String(weight);
}

// A kilogram text of the 2015 weights with two decimals, as set 24 writes it.
QString twoDecimalKilograms(const char* weight)
{
    const QLatin1String text(weight);
    // Weights in grams, such as 750g, do not end in kg and are returned as they are.
    if (!text.endsWith(QLatin1String("kg")))
        return text;
    const QString number = text.chopped(2);
    if (number.contains(QLatin1Char('.'))) {
        // Counts the characters after the point: 1.5 has 3 - 1 - 1 = 1 and 7.26 has 4 - 1 - 1 = 2.
        const qsizetype decimals = number.size() - number.indexOf(QLatin1Char('.')) - 1;
        // One decimal gets a 0 added, so 1.5kg becomes 1.50kg; 7.26kg and 1.75kg already have two
        // and stay.
        return decimals >= 2 ? QString(text) : number + QStringLiteral("0kg");
    }
    // A whole number gets the point as well, so 4kg becomes 4.00kg.
    return number + QStringLiteral(".00kg");
}

}  // namespace

// Sets 17 and 28 share the reading of the code and differ only in their table, so a change in
// dsbItemSpec affects both.
void Dsb2008ItemSpec(const QString& item, QString& spec) { dsbItemSpec(kDsb2008, item, spec); }

void Dsb2015ItemSpec(const QString& item, QString& spec) { dsbItemSpec(kDsb2015, item, spec); }

void Plimo2010ItemSpec(const QString& item, QString& spec)
{
    // The parts are taken from the item before spec is cleared, unlike in the other readings, so
    // this order also works when both are the same string.
    const QString sportClass = ZItemClass(item);
    const QString group = ZItemGroup(item);
    const QString name = ZItemName(item);
    const QString gender = ZItemGender(item);
    const QString age = ZItemAge(item);
    spec.clear();
    // An item of another group simply has no implement weight; it leaves an empty text and no
    // message.
    if (group != QLatin1String("THR"))
        return;
    // This is the only one of the readings that reports an unknown gender; the others just find
    // nothing. The test also makes sure that gender has one character, which at(0) below relies
    // on.
    if (gender != QLatin1String("F") && gender != QLatin1String("M")) {
        ZError(92729, QStringLiteral("Unknown gender"));
        return;
    }
    // Age class 23 carries the weights of 25.
    const int column = age == QLatin1String("23") ? 3 : columnOf(age, kAges16To25);
    if (const char* weight = weightOf(kPlimo2010, name, gender.at(0), sportClass, column))
        spec = QLatin1String(weight);
}

// Set 24 has no table of its own: it looks up the 2015 weights and rewrites them. A men's discus
// in age class 20 and sport class F42 finds 1.5kg and gives 1.50kg.
bool Plimo2012ItemSpec(const QString& item, QString& spec)
{
    spec.clear();
    // Anything but a throw is refused before its parts are read. The text is already empty then,
    // so false and an empty spec go together.
    if (!ZItemIsThrow(item))
        return false;
    const QString name = ZItemName(item);
    const QString sportClass = ZItemClass(item);
    const QString age = ZItemAge(item);
    const QString gender = ZItemGender(item);
    if (gender != QLatin1String("F") && gender != QLatin1String("M"))
        return false;
    // The shared table stays in the short form that set 28 returns directly. Writing two decimals
    // into the table would change the texts of set 28 as well. Age class 23 is not known here and
    // finds no weight.
    if (const char* weight = weightOf(kDsb2015, name, gender.at(0), sportClass, columnOf(age, kAges16To25)))
        spec = twoDecimalKilograms(weight);
    // True only when a weight was found; a throw whose class or age has no row gives false like
    // any other item.
    return !spec.isEmpty();
}

// Takes event, gender and age from fixed places but the sport class from a portion of the item, so
// the class does not depend on a fixed position as it does in sets 17 and 28.
bool Plimo2019ItemSpec(const QString& item, QString& spec)
{
    spec.clear();
    const QString event = item.mid(0, 10);
    const QString genderAge = item.mid(10, 3);
    const QString sportClass = ZItemPortion(item, 6);
    // The two length tests together require at least 13 characters, which the reads of the gender
    // and of the two age digits below need.
    if (event.size() != 10 || !event.startsWith(QLatin1String("THR")) || genderAge.size() != 3)
        return false;
    const QChar gender = genderAge.at(0);
    if (gender != u'F' && gender != u'M')
        return false;
    // The table already holds two decimals, so its text is used unchanged. A men's discus in age
    // class 17 and sport class F38 takes column 1, 1.00kg; age class 18 does not exist in this
    // edition and leaves the text empty.
    if (const char* weight = weightOf(kPlimo2019, event.mid(3), gender, sportClass, columnOf(genderAge.mid(1), kAges2019)))
        spec = QLatin1String(weight);
    return !spec.isEmpty();
}

// Registers only the two readings for sets 17 and 28; the Plimo functions are not registered here.
void ZRegisterDsbItemSpecs()
{
    TScoreSetLibraryOps dsb2008;
    // The registry wants a result that tells whether a weight was found, which Dsb2008ItemSpec
    // does not return. The emptiness of the text can stand for it because that function clears
    // spec first, so a text left by an earlier call cannot be taken for a find.
    dsb2008.itemSpec = [](const QString& item, QString& spec) {
        Dsb2008ItemSpec(item, spec);
        return !spec.isEmpty();
    };
    // The operations are moved into the registry, so dsb2008 must not be used after this line; the
    // second set fills an object of its own.
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Dsb2008, std::move(dsb2008));
    TScoreSetLibraryOps dsb2015;
    // The same wrapping for the 2015 table. The lambdas capture nothing, so they stay valid after
    // this function has returned.
    dsb2015.itemSpec = [](const QString& item, QString& spec) {
        Dsb2015ItemSpec(item, spec);
        return !spec.isEmpty();
    };
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Dsb2015, std::move(dsb2015));
}
