#include "auswertung/vergleich.h"
