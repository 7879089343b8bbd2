// The running application's identity, its support contact, application codes, user folders and the
// machine switches.
#pragma once

#include <QString>
#include <functional>

class TSupport {
public:
    QString contactName;
    QString companyName;
    QString companyShortName;
    QString phone;
    QString phone2;
    QString email;
    QString email2;
    QString web;
    QString fax;
    QString smtpServer;
    QString popServer;
    QString smtpSendServer;  // a copy of smtpServer
    QString senderAddress;   // a copy of email
    QString postalAddress;
};

class TAppGlobals {
public:
    QString title;
    QString version;
    QString majorVersion;
    QString buildDate;
    QString appCode;
};

// The process-wide records; nullptr before ZCreateAppGlobals and after ZFreeAppGlobals.
TAppGlobals* xAppGlobals();
TSupport* xSupport();

void ZCreateAppGlobals(const QString& appCode, int supportKind);
void ZFreeAppGlobals();

QString ZAppToTitle(const QString& code, bool reportMissing);
QString ZAppToVersion(const QString& code);
QString ZAppBuildDate(const QString& code);
QString ZAppTitleAndVersion();

int ZXferTypeOfApp();
// The family of the running application; one that has none is reported and asked once (through the
// question the launcher sets; without one the family stays 0) and the answer is kept for the run.
int ZGetXferType();
// Sets the question that picks the family 1..5 of an application that has none (0 when not answered).
void ZSetXferTypeQuestion(std::function<int()> question);
bool ZIsSuperApp();
bool ZIsMainApp();
bool ZIsPlimoApp();
bool ZIsVelksApp();
bool ZIsMarbletsApp();

QString ZExeFolder();
QString ZGetEnvVar(const QString& name);
QString ZUserProfileFolder();
QString ZFamilyFolderName();
QString ZFamilyFolder();
QString ZUserAppFolder();
QString ZUserTempFolder();

// The machine switches, true while one of their marker files exists (tested at every call).
bool ZIsDevelopPc();
bool ZIsProgrammerPc();
