// stub
#include "teamtotals/EventPoints.h"
bool ZEvtpntsPrintTeamTotals(const QString&, int, QString& printed) { printed.clear(); return false; }
