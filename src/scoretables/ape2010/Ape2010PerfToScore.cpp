// The dispatcher of the 2010 age-group score tables: finds a table by the whole item code and gives the
// implement, hurdle, barrier and board texts.
#include "scoretables/ape2010/Ape2010PerfToScore.h"

#include "Ape2010.h"
#include "score/ScoreDllFuncs.h"
#include "scoretables/AgeGroupImplementRules.h"

#include <cstring>
#include <utility>

namespace {

// The girls' 3000 m walk of 14 keeps a low bound one below its table's entry at index 0.
const TScoreTableEntry* withOwnBounds(const TScoreTableEntry* table)
{
    if (!table || std::strcmp(table->item, "WLK___3000F14") != 0)
        return table;
    static const TScoreTableEntry walk{table->item, table->perfAt, 38324761, table->middle, table->top, table->rule};
    return &walk;
}

const TScoreTableEntry* findTable(const QString& item)
{
    // The lookup is exact (length and case included): another gender, an age 18, a trailing sport class or
    // lower case finds nothing.
    return withOwnBounds(Ape2010Tables().find(item));
}

constexpr TAgeGroupImplementRule kSpecs[] = {
    {"THRShotput", 'F', 10, 11, "2kg"},    {"THRShotput", 'F', 12, 14, "3kg"},
    {"THRShotput", 'F', 15, 25, "4kg"},    {"THRShotput", 'M', 10, 11, "2kg"},
    {"THRShotput", 'M', 12, 12, "3kg"},    {"THRShotput", 'M', 13, 15, "4kg"},
    {"THRShotput", 'M', 16, 17, "5kg"},    {"THRShotput", 'M', 18, 19, "6kg"},
    {"THRShotput", 'M', 20, 25, "7.26kg"}, {"THRDiscus_", 'F', 12, 13, "0.75kg"},
    {"THRDiscus_", 'F', 14, 25, "1kg"},    {"THRDiscus_", 'M', 12, 12, "0.75kg"},
    {"THRDiscus_", 'M', 13, 15, "1kg"},    {"THRDiscus_", 'M', 16, 17, "1.5kg"},
    {"THRDiscus_", 'M', 18, 19, "1.75kg"}, {"THRDiscus_", 'M', 20, 25, "2kg"},
    {"THRJavelin", 'F', 12, 13, "500g"},   {"THRJavelin", 'F', 14, 25, "600g"},
    {"THRJavelin", 'M', 12, 12, "500g"},   {"THRJavelin", 'M', 13, 15, "600g"},
    {"THRJavelin", 'M', 16, 17, "700g"},   {"THRJavelin", 'M', 18, 25, "800g"},
    {"THRTrbJavl", '*', 5, 10, "300g"},    {"THRTrbJavl", '*', 11, 19, "400g"},
    {"THRHammer_", 'F', 14, 14, "3kg"},    {"THRHammer_", 'F', 15, 25, "4kg"},
    {"THRHammer_", 'M', 14, 15, "4kg"},    {"THRHammer_", 'M', 16, 17, "5kg"},
    {"THRHammer_", 'M', 18, 19, "6kg"},    {"THRHammer_", 'M', 20, 25, "7.26kg"},
    {"STP", 'F', 16, 25, "76.2cm"},        {"STP", 'M', 15, 17, "76.2cm"},
    {"STP", 'M', 18, 25, "91.4cm"},        {"HDL<", 'F', 10, 12, "68cm"},
    {"HDL<", 'F', 13, 17, "76.2cm"},       {"HDL<", 'F', 18, 25, "84cm"},
    {"HDL<", 'M', 10, 12, "68cm"},         {"HDL<", 'M', 13, 13, "76.2cm"},
    {"HDL<", 'M', 14, 15, "84cm"},         {"HDL<", 'M', 16, 17, "91.4cm"},
    {"HDL<", 'M', 18, 19, "99.5cm"},       {"HDL<", 'M', 20, 25, "106.7cm"},
    {"HDL>", 'F', 12, 13, "68cm"},         {"HDL>", 'F', 14, 25, "76.2cm"},
    {"HDL>", 'M', 12, 13, "68cm"},         {"HDL>", 'M', 14, 17, "84cm"},
    {"HDL>", 'M', 18, 25, "91.4cm"},       {"JMPTripple", 'F', 14, 15, "7m"},
    {"JMPTripple", 'F', 16, 17, "9m"},     {"JMPTripple", 'F', 18, 25, "11m"},
    {"JMPTripple", 'M', 14, 14, "7m"},     {"JMPTripple", 'M', 15, 15, "9m"},
    {"JMPTripple", 'M', 16, 17, "11m"},    {"JMPTripple", 'M', 18, 25, "13m"},
};

}  // namespace

const TScoreTableIndex& Ape2010Tables()
{
    static const TScoreTableIndex tables{kApe2010Tables};
    return tables;
}

int Ape2010TablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(index) : 0;
}

// The bounds are the table's own entries at 0, 50 and 100, the walks' low ends included (a walk whose
// low bound were 0 would count as undefined although its table scores), but for the one walk held apart.
bool Ape2010TableBounds(const QString& item, int& low, int& middle, int& top)
{
    low = middle = top = 0;
    if (const TScoreTableEntry* table = findTable(item)) {
        low = table->low;
        middle = table->middle;
        top = table->top;
    }
    return low > 0;
}

bool Ape2010ItemSpec(const QString& item, QString& spec)
{
    return ZAgeGroupImplementSpec(item, kSpecs, spec);
}

void ZRegisterApe2010()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = Ape2010TablePerf;
    ops.tableBounds = Ape2010TableBounds;
    ops.itemSpec = [](const QString& item, QString& spec) { Ape2010ItemSpec(item, spec); };
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2010, std::move(ops));
}
