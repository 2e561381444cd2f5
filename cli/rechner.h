#pragma once
// quorvel-rechner: opens one window model without a display, applies the inputs as a user
// would, presses "berechnen" once and prints the result.

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "print/tabellendruck.h"
#include "ui/fenster.h"
#include "ui/katalog.h"

namespace quorvel {

// What needs the toolkit or the printer, which main() supplies, and the window kinds. The
// picture (PNG) and the printout (PDF) are made in memory; each returns an empty string on
// success, else the reason.
struct Rechnerdienste {
    std::function<std::string(Fenster&, std::string& png)> bild;
    std::function<std::string(std::string_view kennung, Fenster&, std::string& pdf)> drucken;
    // The page of the class comparison.
    std::function<std::string(const Texttabelle&, std::string& pdf)> druckeTabelle;
    // The pages of a table whose rows are read from `zeilen`, the document handed to
    // `schreibe` in pieces.
    std::function<std::string(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                              const std::function<void(std::string_view)>& schreibe)>
        druckeTabellenzeilen;
    std::span<const Fensterart> fensterarten = quorvel::fensterarten();
};

// Exit codes: 0 computed (messages don't change it); 1 a failure during the computation or a
// failed write of the results to `aus`; 2 bad arguments or an output file that cannot be
// written (nothing written then). Errors are one line on `fehler`.
// A standard stream closed by the caller (>&-) would hand its number to the next file opened,
// and the results would land in an output file. Read-only /dev/null holds the place: writing
// there fails, as writing to a closed stream does.
void standardstroemeBelegen();

// Whether the arguments ask for a picture or a printout, which need the toolkit.
bool brauchtQt(std::span<const std::string_view> argumente);

int rechner(std::span<const std::string_view> argumente, std::ostream& aus, std::ostream& fehler,
            const Rechnerdienste& dienste = {});

}  // namespace quorvel
