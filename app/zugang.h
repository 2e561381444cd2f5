#pragma once
// What a screen reader is told about a window's controls, beyond what Qt tells it by itself:
// a list is named by the caption of its row, not by the entry it shows; the code fields under
// the lists and option buttons are not shown to it; the result fields are read as one group,
// which reports when "berechnen" has given them new figures.

#include <QString>
#include <QWidget>

namespace quorvel {

// Before the first window: the accessible interfaces of the views and their lists. Calling it
// again does nothing.
void zugangEinrichten();

// A field that only holds state for the window's routines, covered by the control that
// writes it: left out of what a screen reader sees.
void vorBildschirmleserVerbergen(QWidget* feld);
bool vorBildschirmleserVerborgen(const QWidget* feld);

// A result field of its view: read within the view's group of results, at place `nummer`.
void alsErgebnisMarkieren(QWidget* feld, int nummer);
bool istErgebnis(const QWidget* feld);

// The group of results a screen reader finds in a view, by what it says: its name, and its
// figures as each result field's name and text.
inline constexpr const char* ergebnisgruppe = "Ergebnisse";
QString ergebnisText(const QWidget* ansicht);

// Tells a screen reader that the results of a view have changed, so that it reads them.
void neueErgebnisseMelden(QWidget* ansicht);

}  // namespace quorvel
