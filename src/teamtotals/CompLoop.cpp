// stub
#include "teamtotals/CompLoop.h"
