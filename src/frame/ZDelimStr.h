// Delimited texts, CSV lines and the seek of an ordered dataset.
#pragma once

#include <QString>
#include <QStringList>

class ZDataSet;

// Elements count from 1. Indexes of ZDelimElement, ZDelimElementInt and ZDelimFrom are 0..255;
// the cutting operations take elements of at most 126 characters before a delimiter. Values
// outside these limits raise platform::RangeError.
QString ZDelimElement(const QString& text, const QString& delimiter, int index);
int ZDelimElementInt(const QString& text, const QString& delimiter, int index);
int ZDelimCount(const QString& text, const QString& delimiter, bool emptyCountsZero);
// Cuts the first element and its delimiter off the text; the rest is at most 100000 characters.
void ZDelimTakeFirst(QString& text, const QString& delimiter, QString& first);
// Clears the list and fills it with the elements; a trailing delimiter adds an empty line and a
// blank text gives one empty line (none with noElementForEmpty).
void ZDelimToStl(const QString& text, const QString& delimiter, QStringList& list, bool noElementForEmpty);
QString ZStlToDelim(const QStringList& list, const QString& delimiter);
QString ZDelimFrom(const QString& text, const QString& delimiter, int index);
int ZDelimIndex(const QString& element, const QString& text, const QString& delimiter);
bool ZDelimContains(const QString& element, const QString& text, const QString& delimiter);
bool ZDelimSameCount(const QString& a, const QString& b, const QString& delimiter, const QString& what);
QString ZDelimTranslate(const QString& code, const QString& codes, const QString& translations,
                        const QString& delimiter);
void ZAddDelim(QString& text, const QString& delimiter, const QString& element);
void ZAddDelim2(QString& text, const QString& delimiter, const QString& element, bool first);
bool ZDelimClean(const QString& element, const QString& delimiter, QString& cleaned);
int ZDelimPos(const QString& text, QChar delimiter, int n);
QString ZDelimReplace(const QString& text, QChar delimiter, int index, const QString& newElement);

// CSV lines with quoted fields.
// The unescaped text of a column (from 1); empty when the line has fewer.
QString ZCsvColumn(const QString& line, int column, QChar delimiter);
int ZCsvCountColumns(const QString& line, bool unused, QChar delimiter);
// Reads the field starting at the 1-based position and moves the position onto the delimiter after
// it; an unterminated quoted field takes the rest of the line and leaves the position alone.
void ZCsvNextField(const QString& line, int& position, QChar delimiter, bool& unterminated, QString& field);

// Moves an ordered dataset to the record whose field equals the sought value, or next to where
// it would be; true when the record reached equals it.
bool ZSeekDataSet(ZDataSet& dataSet, const QString& fieldName, const QString& sought, bool caseSensitive);
