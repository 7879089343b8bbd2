// The lines popup and the dataset popup.
#pragma once

#include <QString>
#include <QStringList>

class ZDataSet;

// Popup message types.
enum TPopupType { pumWarning = 0, pumInfo = 1, pumQuestion = 2, pumSure = 3, pumError = 4, pumHelp = 5 };

bool ZPopupStlWarning(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                      const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlInfo(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                   const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlQuestion(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                       const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlSure(const QString& message, const QString& text, const QStringList& lines, bool saveAsCsv = false,
                   const QString& headers = {}, const QString& defaultFileName = {}, bool fixedPitch = false);
bool ZPopupStlError(int number, const QString& message, const QString& text, const QStringList& lines,
                    bool saveAsCsv = false, const QString& headers = {}, const QString& defaultFileName = {},
                    bool fixedPitch = false);
// The help popup: the title lines, an empty line, then the topic's lines.
bool ZPopupStlHelp(const QString& title, const QStringList& lines, bool fixedPitch = false);
bool ZPopupStlShow(const QString& message, const QString& text, const QStringList& lines, int type, bool saveAsCsv,
                   const QString& headers, const QString& defaultFileName, bool fixedPitch, bool textInList);

// Shows an open dataset in a grid; false at once, without a window, when it has no rows.
bool ZShowDataSet(const QString& title, const QString& message, ZDataSet& dataSet, bool saveAsCsv = false,
                  const QString& headers = {}, const QString& defaultFileName = {}, const QString& widths = {});
