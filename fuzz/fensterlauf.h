#pragma once
// Drives one window model through a sequence of user actions written as text, one action a
// line, and checks what must hold whatever the user does. The window fuzzer feeds it arbitrary
// bytes; the load tests replay the seed corpus and every input the fuzzer ever found through it.
//
// Line 1: the window kind by its quorvel-rechner name ("lohnsteuer2006"); any other text picks a
// kind by its bytes. Then one action a line:
//   T<name>=<text>   type <text> into a text box or the text part of a choice list
//   M<name>=<n>,<text>  type <text> with its last character repeated n more times (n ≤ 1000):
//                    long digit strings, many zeros, exponents far beyond the number range
//   E<name>=<entry>  pick <entry> in a choice list (its Click follows)
//   O<name>          select an option button
//   K<name>          press a button or click a choice list
//   L<name>          leave a field (its lost-focus event)
//   B                press the window's compute button
//   G<w>,<h>[,m]     resize the client area to w × h layout units; ",m" minimised
//   R<name>=<value>  a scroll bar reaches <value>
//   D<a><n>          print now through the window's printout; <a> is the dialog's answer,
//                    j confirm (also when missing), a cancel, s the dialog fails; the surface
//                    fails at its operation <n> (none when missing). A later "drucken" button
//                    uses the same answer.
// A name or entry that is not one of the window's controls of the right kind (or entries of the
// list) picks one by its bytes, so every line is an action; a line of any other letter is skipped.
//
// Checked: no action throws; a window asks the focus only for one of its own controls; every
// press of the compute button either writes every result field, each empty or a number, or
// empties them all and shows a message (each result field holds a marker text before the
// press, so that one the computation left alone is seen); a printout ends its
// document exactly when it reports so, and draws nothing when the dialog is cancelled or fails.
// "neue Berechnung" opens a fresh window of the kind after the handler returns; unloading and
// hiding are only counted, the window stays as it is.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/katalog.h"

namespace quorvel {

struct Laufbericht {
    std::string fehler;  // empty: every check held; else the first violation, with its line
    int aktionen = 0;    // actions run
    int berechnungen = 0;
    int meldungen = 0;
    int drucke = 0;  // printouts started
    int neuGeladen = 0;
    int entladen = 0;
    int verborgen = 0;
    std::vector<std::string> ergebnisse;  // the result fields after the last computation
};

// `arten`: the window kinds to choose from, the program's own unless a test brings others.
Laufbericht fensterlauf(std::string_view eingabe, std::span<const Fensterart> arten = fensterarten());

}  // namespace quorvel
