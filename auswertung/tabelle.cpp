#include "auswertung/tabelle.h"
