// The dispatcher of the 2012 age-group score tables: finds a table by the whole item code and gives the
// implement, hurdle, barrier and board texts.
#include "scoretables/ape2012/Ape2012PerfToScore.h"

#include "Ape2012.h"
#include "score/ScoreDllFuncs.h"
#include "scoretables/AgeGroupImplementRules.h"

#include <utility>

namespace {

// Answers table values, bounds and implement texts for whole item codes. Values and bounds both go
// through one exact lookup in a shared index that is built on first use. The texts take a separate
// path through rows of age ranges, so having a text does not depend on having a table.
// Registration hands these operations to the scoring core, with a wrapper that completes the
// bounds.
const TScoreTableEntry* findTable(const QString& item)
{
    // The lookup is exact (length and case included): another gender, a field code of age 18, a trailing
    // sport class or implement suffix, or lower case finds nothing.
    return Ape2012Tables().find(item);
}

// Both ends of an age range belong to it, and the first row that holds decides, so ranges of one
// key and gender should not overlap. A boys' shot of 18 falls in the row 16 to 18 and gives "5kg";
// at 19 the next row gives "6kg".
constexpr TAgeGroupImplementRule kSpecs[] = {
    {"THRShotput", 'F', 10, 11, "2kg"},    {"THRShotput", 'F', 12, 18, "3kg"},
    {"THRShotput", 'F', 19, 25, "4kg"},    {"THRShotput", 'M', 10, 11, "2kg"},
    {"THRShotput", 'M', 12, 12, "3kg"},    {"THRShotput", 'M', 13, 15, "4kg"},
    {"THRShotput", 'M', 16, 18, "5kg"},    {"THRShotput", 'M', 19, 19, "6kg"},
    {"THRShotput", 'M', 20, 25, "7.26kg"}, {"THRDiscus_", 'F', 12, 13, "0.75kg"},
    {"THRDiscus_", 'F', 14, 25, "1kg"},    {"THRDiscus_", 'M', 12, 12, "0.75kg"},
    {"THRDiscus_", 'M', 13, 15, "1kg"},    {"THRDiscus_", 'M', 16, 18, "1.5kg"},
    {"THRDiscus_", 'M', 19, 19, "1.75kg"}, {"THRDiscus_", 'M', 20, 25, "2kg"},
    {"THRJavelin", 'F', 12, 18, "500g"},   {"THRJavelin", 'F', 19, 25, "600g"},
    {"THRJavelin", 'M', 12, 12, "500g"},   {"THRJavelin", 'M', 13, 15, "600g"},
    {"THRJavelin", 'M', 16, 18, "700g"},   {"THRJavelin", 'M', 19, 25, "800g"},
    {"THRTrbJavl", '*', 5, 9, "300g"},     {"THRTrbJavl", '*', 10, 19, "400g"},
    {"THRHammer_", 'F', 14, 18, "3kg"},    {"THRHammer_", 'F', 19, 25, "4kg"},
    {"THRHammer_", 'M', 14, 15, "4kg"},    {"THRHammer_", 'M', 16, 17, "5kg"},
    {"THRHammer_", 'M', 19, 19, "6kg"},    {"THRHammer_", 'M', 20, 25, "7.26kg"},
    {"STP", 'F', 16, 25, "76.2cm"},        {"STP", 'M', 15, 16, "76.2cm"},
    {"STP", 'M', 17, 25, "91.4cm"},        {"HDL>", 'F', 12, 13, "68cm"},
    {"HDL>", 'F', 14, 25, "76.2cm"},       {"HDL>", 'M', 12, 13, "68cm"},
    {"HDL>", 'M', 14, 14, "76.2cm"},       {"HDL>", 'M', 15, 18, "84cm"},
    {"HDL>", 'M', 19, 25, "91.4cm"},       {"HDL<", 'F', 9, 12, "68cm"},
    {"HDL<", 'F', 13, 18, "76.2cm"},       {"HDL<", 'F', 19, 25, "84cm"},
    {"HDL<", 'M', 9, 11, "68cm"},          {"HDL<", 'M', 12, 14, "76.2cm"},
    {"HDL<", 'M', 15, 16, "84cm"},         {"HDL<", 'M', 17, 18, "91.4cm"},
    {"HDL<", 'M', 19, 19, "99.5cm"},       {"HDL<", 'M', 20, 25, "106.7cm"},
    {"JMPTripple", 'F', 14, 14, "7m"},     {"JMPTripple", 'F', 15, 18, "9m"},
    {"JMPTripple", 'F', 19, 25, "11m"},    {"JMPTripple", 'M', 14, 14, "7m"},
    {"JMPTripple", 'M', 15, 15, "9m"},     {"JMPTripple", 'M', 16, 18, "11m"},
    {"JMPTripple", 'M', 19, 25, "13m"},
};

}  // namespace

const TScoreTableIndex& Ape2012Tables()
{
    // Built at the first call, which keeps it independent of the order in which other files'
    // statics are set up; the returned reference stays valid while the program runs.
    static const TScoreTableIndex tables{kApe2012Tables};
    return tables;
}

int Ape2012TablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(index) : 0;
}

bool Ape2012TableBounds(const QString& item, int& low, int& middle, int& top)
{
    // Only low is reset here: without a table, middle and top keep what the caller passed in.
    low = 0;
    if (const TScoreTableEntry* table = findTable(item)) {
        low = table->low;
        middle = table->middle;
        top = table->top;
    }
    // The low entry doubles as the sign of success, so a table with a low of 0 would give false
    // although all three bounds are filled.
    return low > 0;
}

bool Ape2012ItemSpec(const QString& item, QString& spec)
{
    return ZAgeGroupImplementSpec(item, kSpecs, spec);
}

void ZRegisterApe2012()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = Ape2012TablePerf;
    ops.tableBounds = [](const QString& item, int& low, int& middle, int& top) {
        // Cleared beforehand because the function called next leaves these two alone when there is
        // no table; the core then gets 0, 0, 0.
        middle = top = 0;
        return Ape2012TableBounds(item, low, middle, top);
    };
    ops.itemSpec = [](const QString& item, QString& spec) { Ape2012ItemSpec(item, spec); };
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2012, std::move(ops));
}
