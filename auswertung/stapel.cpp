#include "auswertung/stapel.h"
