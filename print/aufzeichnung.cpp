/*
 * Turns each print-surface call into a text line in the running document. Every operation first
 * goes through vorgang, which counts it and may throw, so font, orientation and finished documents
 * change only once the operation has been recorded.
 */
#include "print/aufzeichnung.h"

#include <locale>
#include <sstream>

namespace quorvel {

namespace {

std::string zahl(double wert) {
    std::ostringstream s;
    // Keeps the decimal point under any global locale: 5.5 stays "5.5", not "5,5".
    s.imbue(std::locale::classic());
    s << wert;
    return s.str();
}

// Characters, not bytes: "ä" is one.
int zeichen(std::string_view text) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: of C3 A4 only C3 counts.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void Aufzeichnung::vorgang(std::string zeile) {
    // The count rises even when this throws: with scheitertBei 2 the third operation fails
    // unrecorded and later ones run.
    if (vorgaenge_++ == scheitertBei) throw Druckfehler("Druckfehler bei: " + zeile);
    laufend.push_back(std::move(zeile));
}

void Aufzeichnung::hochformat() {
    vorgang("hochformat");
    quer_ = false;
}

void Aufzeichnung::querformat() {
    vorgang("querformat");
    quer_ = true;
}
void Aufzeichnung::zentimeter() { vorgang("zentimeter"); }

void Aufzeichnung::schrift(const Druckschrift& schrift) {
    vorgang("schrift " + std::string(schrift.name) + " " + zahl(schrift.punkt) +
            (schrift.fett ? " fett" : ""));
    // The view in `schrift` may point into the caller's storage; keep a copy of the name.
    schriftname_ = std::string(schrift.name);
    schrift_ = schrift;
    schrift_.name = schriftname_;
}

void Aufzeichnung::position(double x, double y) { vorgang("position " + zahl(x) + " " + zahl(y)); }

void Aufzeichnung::schreibe(std::string_view text) { vorgang("text " + std::string(text)); }

double Aufzeichnung::textBreite(std::string_view text) {
    vorgang("textbreite " + std::string(text));
    // Four characters at 14 points bold give 4 * 14 * 0.02 * 1.1 = 1.232; before any schrift call
    // the width is 0.
    return zeichen(text) * schrift_.punkt * 0.02 * (schrift_.fett ? 1.1 : 1.0);
}

void Aufzeichnung::linie(double x1, double y1, double x2, double y2) {
    vorgang("linie " + zahl(x1) + " " + zahl(y1) + " " + zahl(x2) + " " + zahl(y2));
}

double Aufzeichnung::breite() {
    vorgang("breite");
    return quer_ ? flaechenHoehe : flaechenBreite;
}

double Aufzeichnung::hoehe() {
    vorgang("hoehe");
    return quer_ ? flaechenBreite : flaechenHoehe;
}

void Aufzeichnung::neueSeite() { vorgang("seite"); }

void Aufzeichnung::beenden() {
    vorgang("ende");
    dokumente.push_back(std::move(laufend));
    // A moved-from vector has unspecified contents, so the next document needs this.
    laufend.clear();
}

bool Dialogattrappe::bestaetigt() {
    // Counted before the outcome, so cancelled and failing dialogs count too.
    ++gezeigt;
    if (antwort == Antwort::Scheitern) throw Druckfehler("kein Drucker");
    return antwort == Antwort::Bestaetigen;
}

}  // namespace quorvel
