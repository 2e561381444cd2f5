"""What a screen reader finds in the running program, through AT-SPI.

bildschirmleser.py baum FENSTER NAMEN...: the calculator window FENSTER (its caption) as the
    tree shows it: every list named by its row's caption (NAMEN, in order), the option buttons
    radio buttons, no code field in sight, the result fields in their group.
bildschirmleser.py listen FENSTER: no entry of a closed drop-down list counts as focused.
bildschirmleser.py ergebnisse FENSTER ERWARTET... -- TASTEN...: sends the keys with xdotool and
    waits for the group of results to report new figures; ERWARTET are "caption figure" pairs
    the report and the result fields must hold.

Exit status 0 when all is as expected, 1 with a message on stderr otherwise.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAMM = "Quorvel"
GRUPPE = "Ergebnisse"
CODEFELDER = {"Text8", "Text9", "Text10"}  # the start texts of the covered option codes


def fehler(text):
    print(text, file=sys.stderr)
    sys.exit(1)


def programm():
    frist = time.monotonic() + 60
    while time.monotonic() < frist:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == PROGRAMM:
                return app
        time.sleep(0.2)
    fehler("das Programm erscheint nicht im Baum")


def alle(wurzel):
    """Every object under wurzel, depth first, in the order the tree gives them."""
    stapel = [wurzel]
    while stapel:
        o = stapel.pop()
        yield o
        kinder = [o.getChildAtIndex(i) for i in range(o.childCount)]
        stapel.extend(k for k in reversed(kinder) if k is not None)


def zustaende(o):
    return set(o.getState().getStates())


def text(o):
    try:
        t = o.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, -1)


def fenster(app, titel):
    """The view of the calculator window with the caption titel."""
    frist = time.monotonic() + 60
    while time.monotonic() < frist:
        for o in alle(app):
            if o.getRoleName() == "frame" and o.name == titel and o.childCount == 1:
                return o.getChildAtIndex(0)
        time.sleep(0.2)
    fehler(f"kein Fenster \"{titel}\"")


def gruppe(ansicht):
    for i in range(ansicht.childCount):
        k = ansicht.getChildAtIndex(i)
        if k is not None and k.name == GRUPPE:
            return k
    fehler(f"keine Gruppe \"{GRUPPE}\" im Fenster")


def baum(titel, namen):
    app = programm()
    ansicht = fenster(app, titel)
    listen = [o for o in alle(ansicht) if o.getRoleName() == "combo box"]
    gefunden = [o.name for o in listen]
    if gefunden != namen:
        fehler(f"Listen heißen {gefunden}, erwartet {namen}")
    optionen = [o for o in alle(ansicht) if o.getRoleName() in ("radio button", "check box")]
    if not optionen:
        fehler("keine Optionsfelder gefunden")
    for o in optionen:
        if o.getRoleName() != "radio button":
            fehler(f"\"{o.name}\" ist ein {o.getRoleName()}, kein Optionsfeld")
        if not (o.name.endswith(" ja") or o.name.endswith(" nein")):
            fehler(f"Optionsfeld \"{o.name}\" nennt seine Frage nicht")
    # Nothing in the whole program shows a code field: their start texts appear nowhere.
    for o in alle(app):
        if text(o) in CODEFELDER or o.name in CODEFELDER:
            fehler(f"ein verdecktes Codefeld ist sichtbar: {o.getRoleName()} \"{text(o)}\"")
    # The results are in their group, each named by its row, and only there.
    g = gruppe(ansicht)
    ergebnisse = [g.getChildAtIndex(i) for i in range(g.childCount)]
    if not ergebnisse or any(e.getRoleName() != "text" or not e.name for e in ergebnisse):
        fehler(f"die Gruppe \"{GRUPPE}\" hält nicht die benannten Ergebnisfelder")
    for i in range(ansicht.childCount):
        if ansicht.getChildAtIndex(i) in ergebnisse:
            fehler("ein Ergebnisfeld steht auch außerhalb seiner Gruppe")
    print(f"bildschirmleser: {titel.strip()}: {len(listen)} Listen, {len(optionen)} Optionsfelder, "
          f"{len(ergebnisse)} Ergebnisse benannt, keine Codefelder")


def listen(titel):
    ansicht = fenster(programm(), titel)

    def fokussierte():
        return [(liste.name, o.name)
                for liste in (o for o in alle(ansicht) if o.getRoleName() == "combo box")
                for o in alle(liste)
                if o.getRoleName() == "list item" and pyatspi.STATE_FOCUSED in zustaende(o)]

    # The list has just closed: what it leaves behind is looked at until it has settled.
    frist = time.monotonic() + 5
    while (gefunden := fokussierte()) and time.monotonic() < frist:
        time.sleep(0.2)
    for liste, eintrag in gefunden:
        fehler(f"Eintrag \"{eintrag}\" der geschlossenen Liste \"{liste}\" gilt als fokussiert")
    print(f"bildschirmleser: {titel.strip()}: kein Eintrag einer geschlossenen Liste fokussiert")


def ergebnisse(titel, erwartet, tasten):
    app = programm()
    g = gruppe(fenster(app, titel))
    meldungen = []

    def gemeldet(ereignis):
        quelle = ereignis.source
        if quelle is not None and quelle.name == GRUPPE:
            meldungen.append(quelle.description)

    pyatspi.Registry.registerEventListener(gemeldet, "object:property-change:accessible-description")
    frist = time.monotonic() + 60

    def tippen():
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "40", *tasten], check=True)
        return False

    def fertig():
        if any(all(e in m for e in erwartet) for m in meldungen) or time.monotonic() > frist:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(300, tippen)
    GLib.timeout_add(100, fertig)
    pyatspi.Registry.start()
    if not any(all(e in m for e in erwartet) for m in meldungen):
        fehler(f"keine Meldung der Gruppe \"{GRUPPE}\" mit {erwartet}; gemeldet: {meldungen}, "
               f"die Gruppe beschreibt jetzt \"{g.description}\"")
    # The fields themselves read the same, each under its caption.
    felder = [f"{k.name} {text(k)}" for k in (g.getChildAtIndex(i) for i in range(g.childCount))]
    for e in erwartet:
        if e not in felder:
            fehler(f"kein Ergebnisfeld \"{e}\"; gefunden {felder}")
    print(f"bildschirmleser: {titel.strip()}: neue Ergebnisse gemeldet ({len(erwartet)} geprüft)")


def main(argv):
    if len(argv) >= 3 and argv[1] == "baum":
        baum(argv[2], argv[3:])
    elif len(argv) == 3 and argv[1] == "listen":
        listen(argv[2])
    elif len(argv) >= 4 and argv[1] == "ergebnisse" and "--" in argv:
        trenner = argv.index("--")
        ergebnisse(argv[2], argv[3:trenner], argv[trenner + 1:])
    else:
        fehler("Aufruf: bildschirmleser.py baum|listen|ergebnisse FENSTER ...")


if __name__ == "__main__":
    main(sys.argv)
