#pragma once
// The printouts of the two windows that print: one portrait page of the window's texts as
// they stand, labels, values and choice-list texts alike, converted in no way.

#include <string_view>

#include "felder/felder.h"
#include "print/druckflaeche.h"

namespace quorvel {

// Each shows the dialog first; cancelling ends the printout with nothing drawn. Then it draws
// the page and ends the document. Any Druckfehler of dialog or surface ends the printout
// without a message, so the window stays usable. True when the document was ended.
//
// The 2006 wage-tax page writes "ja" or "Nein" into the code fields Text8, Text9 and Text10
// before it prints them; the next computation writes the codes again.
bool druckenLohnsteuer2006(Felder& felder, Druckdialog& dialog, Druckflaeche& flaeche);
bool druckenRent(Felder& felder, Druckdialog& dialog, Druckflaeche& flaeche);

using Ausdruck = bool (*)(Felder&, Druckdialog&, Druckflaeche&);

// The printout of a window kind, by its class name ("Lohnsteuer2006", "Rentenschaetzung") or
// its quorvel-rechner name ("lohnsteuer2006", "rente"); nullptr for a window that prints nothing.
Ausdruck findeAusdruck(std::string_view fenster);

}  // namespace quorvel
