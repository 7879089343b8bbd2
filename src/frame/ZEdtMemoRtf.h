// The rich-text note of a file.
#pragma once

#include <QString>

// Edits the note in folder + fileName; true when the user accepted and the file was saved.
bool ZEditMemoRtf(const QString& folder, const QString& fileName);
