// The numbered error report and the message boxes.
#pragma once

#include <QString>

// Modal results of the message boxes.
enum ZModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrNoToAll = 9, mrYesToAll = 10 };
// Icon kinds of ZMessageDlgCentered.
enum ZDlgKind { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
// Button sets of ZMessageDlgCentered.
enum class ZDlgButtons { Ok, YesNo, YesNoCancel, YesNoAll };

// The numbered error report: records a mark, sounds the error beep and shows the error box.
// Always returns; the caller carries on with a safe value.
void ZError(int number, const QString& text);

// Records an error mark for a report, while the core database module is there to hold it.
void ZDebugMarkAdd(int number, const QString& text);

int ZMessageDlgCentered(const QString& text, ZDlgKind kind, ZDlgButtons buttons);
void ZBeep();
void ZBeepError();
void ZBeepWarning();
int ZInfo(const QString& text);
void ZWarning(const QString& text);
void ZNote(const QString& text);
bool ZYesNo(const QString& text);
bool ZAreYouSure(const QString& text);
bool ZYesNoAll(const QString& text, bool& forAll);
int ZYesNoCancel(const QString& text);
// Only on a programmer's machine: an information box "Programmers mark", a line feed and the text.
void ZProgrammersMark(const QString& text);
// The error beep; only on a developer's machine also an error box with the number and the text.
void ZDevelopMessage(int number, const QString& text);
