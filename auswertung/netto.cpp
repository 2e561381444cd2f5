#include "auswertung/netto.h"
