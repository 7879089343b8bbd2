// stub
#include "teamtotals/TopAthlete.h"
bool ZTopscorPrintTeamTotals(const QString&, bool, int, QString& printed) { printed.clear(); return false; }
