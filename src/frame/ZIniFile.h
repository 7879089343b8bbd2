// The settings file of an application: one section "AUTO_GENERATED", values kept as texts.
#pragma once

#include <QString>
#include <utility>
#include <vector>

// Settings as key and value, in the order they are written.
using ZIniValues = std::vector<std::pair<QString, QString>>;

enum ZIniMode { iniRead = 1, iniWrite = 2, iniExists = 3, iniDelete = 4 };

// The folder that holds the settings files, without a trailing "/".
QString ZWindowsDir();
QString ZIniFileName(const QString& name);
QString ZIniKey(int mode, const QString& key, const QString& value, const QString& fileName);
QString ZIniRead(const QString& fileName, const QString& key);
void ZIniWrite(const QString& fileName, const QString& key, const QString& value);
// Writes the settings in one replacement of the file: a program ended at any moment leaves all of them
// as they were or all of them new. When one cannot be held, none is written, after the warning.
void ZIniWriteKeys(const QString& fileName, const ZIniValues& values);
QString ZRegAppIniName(const QString& name = {});
QString ZRegReadApp(const QString& key);
void ZRegWriteApp(const QString& key, const QString& value);
int ZRegReadAppInt(const QString& key);
void ZRegWriteAppInt(const QString& key, int value);
