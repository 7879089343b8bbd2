// The running application's identity, its support contact, application codes and user folders.
#pragma once

#include <QString>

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
int ZGetXferType();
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
