// The settings file of an application: one section "AUTO_GENERATED", values kept as texts.
#pragma once

#include <QString>

enum ZIniMode { iniRead = 1, iniWrite = 2, iniExists = 3, iniDelete = 4 };

// The folder that holds the settings files, without a trailing "/".
QString ZWindowsDir();
QString ZIniFileName(const QString& name);
QString ZIniKey(int mode, const QString& key, const QString& value, const QString& fileName);
QString ZIniRead(const QString& fileName, const QString& key);
void ZIniWrite(const QString& fileName, const QString& key, const QString& value);
QString ZRegAppIniName(const QString& name = {});
QString ZRegReadApp(const QString& key);
void ZRegWriteApp(const QString& key, const QString& value);
int ZRegReadAppInt(const QString& key);
void ZRegWriteAppInt(const QString& key, int value);
