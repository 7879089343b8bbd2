// The implement texts of the 2010 and 2012 age-group tables: rows of group and item, gender and ages.
#pragma once

#include <QString>

#include <span>

// One row of the implement texts: the ages from `low` to `high` of one gender ('*' for any).
struct TAgeGroupImplementRule {
    const char* key;  // group and item name; "STP", "HDL>" (over 140 m) and "HDL<" (up to 140 m) by group
    char gender;
    int low;
    int high;
    const char* text;
};

// The text of the first row that holds for the item's group and name, gender and age; false and empty when
// none does (and for items that are no throw, jump, steeplechase or hurdles).
bool ZAgeGroupImplementSpec(const QString& item, std::span<const TAgeGroupImplementRule> rules, QString& spec);
