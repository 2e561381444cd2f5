#include "auswertung/csv.h"
