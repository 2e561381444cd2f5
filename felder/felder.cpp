/*
 * Keeps a window's controls in creation order and finds them by name through a hash table in a
 * directory that copies of a store share. A setter resolves the handle to its entry and, apart
 * from those for list entries, compares first; it then marks the aspect with aendere, writes, and
 * reports through melde. A number can be stored without its text, which is formed when somebody
 * reads it. The marks gathered on the way are what zuruecksetzen walks to copy a start state back.
 */
#include "felder/felder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>

#include "numfmt/zahlen.h"

namespace quorvel {

namespace {

// Stands for "no group" in Eintrag::gruppe; other values are positions in Verzeichnis::gruppen.
constexpr std::uint32_t ohneGruppe = UINT32_MAX;

// FNV-1a over the bytes. They are taken as unsigned, so that an umlaut hashes alike whether char
// is signed or not.
std::uint32_t streuwert(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Texts of fields are short: compared in place, they cost less than a call of memcmp. Up to
// 16 characters as two words, from the front and from the back, that overlap where shorter.
bool gleich(const std::string& a, std::string_view b) {
    const std::size_t n = b.size();
    if (a.size() != n) return false;
    const char* x = a.data();
    const char* y = b.data();
    // memcpy allows unaligned reads; with 4 bytes the rest of w stays 0, so two such words still
    // compare correctly.
    const auto wort = [](const char* p, std::size_t bytes) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, bytes);
        return w;
    };
    // With 11 characters the two words cover bytes 0 to 7 and 3 to 10; together they leave no byte
    // out and never read past the end.
    if (n >= 8 && n <= 16) return wort(x, 8) == wort(y, 8) && wort(x + n - 8, 8) == wort(y + n - 8, 8);
    if (n >= 4 && n < 8) return wort(x, 4) == wort(y, 4) && wort(x + n - 4, 4) == wort(y + n - 4, 4);
    // Reached with fewer than 4 or more than 16 characters.
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// A field's text replaced in place: the texts are short and nearly always fit the room the
// old one had, where the string's general replace, with its checks of overlap and its call of
// memcpy, costs more than the copy.
void ersetze(std::string& s, std::string_view t) {
    // A part of its own text (resizing first would overwrite it) goes the general way.
    const std::less<const char*> vor;
    // std::less orders pointers into unrelated buffers too, where a plain < promises nothing. The
    // + 1 takes in the place of the terminating null.
    const bool eigen = !vor(t.data(), s.data()) && vor(t.data(), s.data() + s.capacity() + 1);
    if (t.size() > s.capacity() || eigen) {
        s.assign(t);
        return;
    }
    // The capacity was checked above, so this does not reallocate.
    s.resize(t.size());
    kopiereKurz(s.data(), t.data(), t.size());
}

}  // namespace

// A store that shares its directory makes its own copy before it changes it.
Felder::Verzeichnis& Felder::eigenesVerzeichnis() {
    // Three cases: no directory yet, one shared with a copy, one already owned. Other holders of a
    // shared one keep it unchanged, which is why their handles and names stay valid.
    if (!verzeichnis_) {
        verzeichnis_ = std::make_shared<Verzeichnis>();
    } else if (verzeichnis_.use_count() > 1) {
        verzeichnis_ = std::make_shared<Verzeichnis>(*verzeichnis_);
    }
    return *verzeichnis_;
}

// The table gets at least two slots per control and a power of two in size, so that a mask can
// replace the modulo: 100 controls lead from 16 by doubling to 256. A smaller request never
// shrinks it.
void Felder::reserviere(std::size_t anzahl) {
    eintraege_.reserve(anzahl);
    Verzeichnis& v = eigenesVerzeichnis();
    v.namen.reserve(anzahl);
    std::size_t groesse = 16;
    while (groesse < 2 * anzahl) groesse *= 2;
    if (groesse > v.tafel.size()) {
        v.tafel.assign(groesse, 0);
        // A slot depends on the mask, so a new size means entering the existing names again.
        for (std::uint32_t i = 0; i < v.namen.size(); ++i) ordne(v, i);
    }
}

// Enters a control into the name table, which has a free slot.
void Felder::ordne(Verzeichnis& v, std::uint32_t index) {
    // Linear probing that wraps round at the end. It stops only at a free slot, so the table must
    // never be full.
    const std::size_t maske = v.tafel.size() - 1;
    std::size_t i = streuwert(v.namen[index]) & maske;
    while (v.tafel[i] != 0) i = (i + 1) & maske;
    v.tafel[i] = index + 1;
}

// The search ends at the first free slot. That suffices because names are never removed and the
// table stays at most half full.
Griff Felder::finde(std::string_view name) const {
    if (!verzeichnis_ || verzeichnis_->tafel.empty()) return Griff();
    const Verzeichnis& v = *verzeichnis_;
    const std::size_t maske = v.tafel.size() - 1;
    for (std::size_t i = streuwert(name) & maske; v.tafel[i] != 0; i = (i + 1) & maske)
        if (v.namen[v.tafel[i] - 1] == name) return Griff(v.tafel[i] - 1);
    return Griff();
}

Griff Felder::anlegen(const std::string& name, Steuerzustand zustand) {
    // Checked before anything is changed, so a duplicate leaves the store as it was.
    if (finde(name).gueltig()) throw std::logic_error("Steuerelement doppelt angelegt: " + name);
    Verzeichnis& v = eigenesVerzeichnis();
    // With 8 controls and 16 slots, 2 * 9 = 18 exceeds 16, and the table grows to 32. v stays
    // valid: the directory is already this store's own, so reserviere works on the same one.
    if (2 * (eintraege_.size() + 1) > v.tafel.size())
        reserviere(std::max<std::size_t>(2 * eintraege_.size(), 8));
    const auto index = static_cast<std::uint32_t>(eintraege_.size());
    std::uint32_t gruppe = ohneGruppe;
    if (!zustand.gruppe.empty()) {
        // A group has no name of its own in the directory; its first member's state supplies it.
        // Groups are never empty, since a new one receives its member just below.
        for (std::uint32_t n = 0; n < v.gruppen.size() && gruppe == ohneGruppe; ++n)
            if (eintraege_[v.gruppen[n].front()].zustand.gruppe == zustand.gruppe) gruppe = n;
        if (gruppe == ohneGruppe) {
            gruppe = static_cast<std::uint32_t>(v.gruppen.size());
            v.gruppen.emplace_back();
        }
        // Members by name: the others of a group are told of their deselection in that order.
        auto& mitglieder = v.gruppen[gruppe];
        // The new name is passed by itself, as it is not in v.namen yet; the comparison looks up
        // existing members only.
        mitglieder.insert(
            std::upper_bound(mitglieder.begin(), mitglieder.end(), name,
                             [&](const std::string& n, std::uint32_t i) { return n < v.namen[i]; }),
            index);
    }
    // The name and the entry must land at the same index, and ordne hashes v.namen[index], so it
    // comes last.
    v.namen.push_back(name);
    eintraege_.push_back(Eintrag{std::move(zustand), gruppe});
    ordne(v, index);
    return Griff(index);
}

bool Felder::hat(std::string_view name) const { return finde(name).gueltig(); }

Griff Felder::griff(std::string_view name) const {
    const Griff g = finde(name);
    if (!g.gueltig()) throw std::out_of_range("unbekanntes Steuerelement: " + std::string(name));
    return g;
}

// Also the outcome for a default handle, whose index lies beyond any store.
void Felder::keinEintrag() { throw std::out_of_range("kein Steuerelement zu diesem Griff"); }

// The text needs no forming here: KeineZahl comes only from lies, which has read a finished text.
void Felder::keineZahl(Griff g) const {
    throw KeineZahl(eintraege_[g.index()].zustand.text, verzeichnis_->namen[g.index()]);
}

const std::string& Felder::name(Griff g) const {
    // Called for its range check alone.
    eintrag(g);
    return verzeichnis_->namen[g.index()];
}

const std::vector<std::string>& Felder::namen() const {
    // Gives the returned reference something to refer to while the store has no directory.
    static const std::vector<std::string> keine;
    return verzeichnis_ ? verzeichnis_->namen : keine;
}

// Leaves lesung and zahl alone; they were set together with the number.
void Felder::forme(const Eintrag& e) {
    Zahlpuffer p;
    ersetze(e.zustand.text, quorvel::text(e.wert, p).text);
    e.offen = false;
}

bool Felder::gleicherText(const Eintrag& e, std::string_view text) const {
    if (e.offen) {
        if (!beobachter_) return false;
        forme(e);
    }
    return gleich(e.zustand.text, text);
}

void Felder::setze(std::string_view name, std::string text) { setze(griff(name), std::string_view(text)); }

// Clears ausWert, or a later setze with the old number would be taken for no change. The reading
// still belongs to the old text afterwards, so the caller must set lesung when this returns true.
bool Felder::schreibe(Eintrag& e, Griff g, std::string_view text) {
    if (gleicherText(e, text)) return false;
    aendere(e, g, Aspekt::Text);
    ersetze(e.zustand.text, text);
    e.offen = e.ausWert = false;
    return true;
}

void Felder::setze(Griff g, std::string_view text) {
    auto& e = eintrag(g);
    if (!schreibe(e, g, text)) return;
    // A code of one digit, as the option pairs and lists write, reads as that digit.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        e.lesung = Lesung::Zahl;
        e.zahl = text[0] - '0';
    } else {
        // zahl or istZahl reads the text when first asked.
        e.lesung = Lesung::Offen;
    }
    melde(g, Aspekt::Text);
}

void Felder::setze(Griff g, const Zahltext& text) {
    auto& e = eintrag(g);
    if (!schreibe(e, g, text.text)) return;
    e.lesung = text.gelesen ? Lesung::Zahl : Lesung::Offen;
    e.zahl = text.wert;
    melde(g, Aspekt::Text);
}

// Comparing bits tells 0.0 from -0.0 and finds a NaN equal to itself, neither of which == would
// do.
void Felder::setze(Griff g, Zahlwert wert) {
    auto& e = eintrag(g);
    // The same number in the same form is the same text.
    if (e.ausWert && e.wert.form == wert.form &&
        std::bit_cast<std::uint64_t>(e.wert.wert) == std::bit_cast<std::uint64_t>(wert.wert))
        return;
    double gelesen = 0;
    if (beobachter_ || !lesung(wert, gelesen)) {
        Zahlpuffer p;
        setze(g, quorvel::text(wert, p));
        return;
    }
    // No melde on this path, as it is taken only without an observer. zahl receives the reading
    // the text will have, not the number itself, so that zahl() answers alike before and after
    // forming.
    aendere(e, g, Aspekt::Text);
    e.offen = e.ausWert = true;
    e.wert = wert;
    e.lesung = Lesung::Zahl;
    e.zahl = gelesen;
}

// Works on a finished text: an entry whose text is still to be formed already has its reading, so
// it never gets here.
void Felder::lies(const Eintrag& e) const {
    e.lesung = liesZahl(e.zustand.text, e.zahl) ? Lesung::Zahl : Lesung::KeineZahl;
}

// The others are switched off first, so an observer never sees two selected in a group. Buttons
// already in the wanted state are neither marked nor reported.
void Felder::waehle(Griff g) {
    auto& gewaehlt = eintrag(g);
    if (gewaehlt.gruppe != ohneGruppe) {
        for (std::uint32_t i : verzeichnis_->gruppen[gewaehlt.gruppe]) {
            auto& e = eintraege_[i];
            if (i == g.index() || !e.zustand.an) continue;
            aendere(Griff(i), Aspekt::Option);
            e.zustand.an = false;
            melde(Griff(i), Aspekt::Option);
        }
    }
    if (!gewaehlt.zustand.an) {
        aendere(g, Aspekt::Option);
        gewaehlt.zustand.an = true;
        melde(g, Aspekt::Option);
    }
}

void Felder::setzeEintraege(std::string_view name, std::vector<std::string> eintraege) {
    const Griff g = griff(name);
    // Not compared with the old list: setting an equal one is marked and reported too.
    aendere(g, Aspekt::Eintraege).zustand.eintraege = std::move(eintraege);
    melde(g, Aspekt::Eintraege);
}

void Felder::fuegeEintragHinzu(std::string_view name, std::string neu) {
    const Griff g = griff(name);
    aendere(g, Aspekt::Eintraege).zustand.eintraege.push_back(std::move(neu));
    melde(g, Aspekt::Eintraege);
}

void Felder::setzeLage(Griff g, Lage lage) {
    auto& z = eintrag(g).zustand;
    if (z.lage.links == lage.links && z.lage.oben == lage.oben && z.lage.breite == lage.breite &&
        z.lage.hoehe == lage.hoehe)
        return;
    aendere(g, Aspekt::Lage);
    z.lage = lage;
    melde(g, Aspekt::Lage);
}

void Felder::setzeSichtbar(Griff g, bool sichtbar) {
    auto& z = eintrag(g).zustand;
    if (z.sichtbar == sichtbar) return;
    aendere(g, Aspekt::Sichtbar);
    z.sichtbar = sichtbar;
    melde(g, Aspekt::Sichtbar);
}

void Felder::setzeLeiste(Griff g, int wert, int max) {
    auto& z = eintrag(g).zustand;
    // Value and maximum are one aspect, so changing both gives one report.
    if (z.wert == wert && z.max == max) return;
    aendere(g, Aspekt::Leiste);
    z.wert = wert;
    z.max = max;
    melde(g, Aspekt::Leiste);
}

void Felder::zuruecksetzen(const Felder& start) {
    if (&start == this) return;
    // A shared directory means the same controls at the same indices, which lets the loop pair
    // entries by index alone.
    if (verzeichnis_ != start.verzeichnis_ || eintraege_.size() != start.eintraege_.size())
        throw std::logic_error("Felder: zurückgesetzt auf einen Stand, von dem sie nicht kopiert sind");
    const auto bit = [](Aspekt a) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(a)); };
    for (std::uint32_t i : geaendert_) {
        Eintrag& e = eintraege_[i];
        Steuerzustand& z = e.zustand;
        const Steuerzustand& s = start.eintraege_[i].zustand;
        const Griff g(i);
        const std::uint8_t aspekte = e.geaendert;
        e.geaendert = 0;
        // The start's reading of its text comes along, as with a copy of the store, and so does a
        // text still to be formed.
        if (aspekte & bit(Aspekt::Text)) {
            const Eintrag& se = start.eintraege_[i];
            // Both texts are formed so that only a real difference is reported. This writes into
            // start despite its const, through the mutable members.
            if (beobachter_) {
                if (e.offen) forme(e);
                if (se.offen) forme(se);
            }
            // A mark says only that something was written: "5" set to "7" and back to "5" is
            // marked, yet nothing is copied or reported.
            if (e.offen || se.offen || z.text != s.text) {
                // A start text not yet formed is not copied; offen and wert let this entry form it
                // later.
                if (!se.offen) z.text = s.text;
                e.offen = se.offen;
                e.ausWert = se.ausWert;
                e.wert = se.wert;
                e.lesung = se.lesung;
                e.zahl = se.zahl;
                melde(g, Aspekt::Text);
            }
        }
        if ((aspekte & bit(Aspekt::Option)) && z.an != s.an) {
            z.an = s.an;
            melde(g, Aspekt::Option);
        }
        if ((aspekte & bit(Aspekt::Eintraege)) && z.eintraege != s.eintraege) {
            z.eintraege = s.eintraege;
            melde(g, Aspekt::Eintraege);
        }
        if ((aspekte & bit(Aspekt::Lage)) &&
            (z.lage.links != s.lage.links || z.lage.oben != s.lage.oben || z.lage.breite != s.lage.breite ||
             z.lage.hoehe != s.lage.hoehe)) {
            z.lage = s.lage;
            melde(g, Aspekt::Lage);
        }
        if ((aspekte & bit(Aspekt::Sichtbar)) && z.sichtbar != s.sichtbar) {
            z.sichtbar = s.sichtbar;
            melde(g, Aspekt::Sichtbar);
        }
        if ((aspekte & bit(Aspekt::Leiste)) && (z.wert != s.wert || z.max != s.max)) {
            z.wert = s.wert;
            z.max = s.max;
            melde(g, Aspekt::Leiste);
        }
    }
    // The marks were zeroed in the loop, so list and marks agree again; aendere enters a control
    // only when its marks are 0.
    geaendert_.clear();
}

}  // namespace quorvel
