// Repairs of stored rows: missing or malformed values in a fixed list of columns, and the
// calculated columns of the records.
#pragma once

#include <QString>
#include <functional>

// The four calculated columns of a record as its item code gives them.
struct TRecordCalcFields {
    QString gender;
    QString age;
    QString order;
    QString cls;
};

// The split of an item code into the calculated record columns; false when the code is faulty
// (the values are then as far as they could be worked out).
using TItemSplitCalc = std::function<bool(const QString& itemCode, TRecordCalcFields& fields)>;

// Installs the split of the meeting model (registered by that layer at start-up); an empty function
// unregisters. Returns the previous one.
TItemSplitCalc ZSetItemSplitCalc(TItemSplitCalc split);

// Runs every field rule over the whole database, counting the rows it finds (count only) or mending
// them, then the rule on empty event descriptions. Lists every rule, or the rules that found rows, in
// an information popup. Mending runs in one modify transaction: a failing statement is reported, all
// is rolled back and nothing is listed.
void ZCheckInvalidFields(bool countOnly, bool listAll, bool listFound);
// Mends every field rule and lists every rule.
void ZFixNullFields();
// The same mending as one step of an upgrade: it writes through the batch transaction the step has
// started, which commits or undoes it with the step. A statement that fails is reported and the next
// rule still runs; then nothing is listed and the result is false, so that the step undoes all.
bool ZFixNullFieldsInBatch();

// Compares the calculated columns of the records of one record set (0: all records) with what their
// item codes give, and in fix mode rewrites the wrong ones in one modify transaction. Reports the
// count when asked. True when at least one record was wrong; false without a registered split.
bool ZFixRecordCalcFields(int recordSetNo, bool fix, bool report);
// Rewrites the wrong calculated columns of all records as one step of an upgrade, through the batch
// transaction the step has started. No closing message. A record whose update fails is reported and
// the others are still tried; the result is then false, so that the step undoes all. False too when
// the records could not be read or no split is registered.
bool ZFixRecordCalcFieldsInBatch();
