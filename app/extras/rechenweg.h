#pragma once
// The computation trail of a calculator window in a child window of its own: the steps as a
// table (label, amount, rule) grouped by pass, following the calculator whenever it computes
// again; Ctrl+C copies the selected rows as tab-separated text, "drucken" prints them.

#include <QPointer>
#include <QString>

#include "app/extras/tabellenfenster.h"

class QTimer;

namespace quorvel {

// The table a trail window shows, its rows included (a trail is some dozens of rows).
Texttabelle ganzeTabelle(const Tabellenmodell& modell);

class Kindfenster;

class Rechenwegfenster : public Tabellenfenster {
public:
    // Turns the calculator's trail on; the window shows it from the calculator's next
    // computation on (or why there is none).
    Rechenwegfenster(Extras& extras, Kindfenster& rechner);

    // Shows the trail as the calculator holds it now.
    void aktualisiere();
    // The selected rows, one line each, the cells separated by tabs.
    QString auswahlText();
    void kopiere();
    // Prints the trail with its rules broken over rows, so that the page keeps a readable size.
    void druckeRechenweg();

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    Extras& extras_;
    QPointer<Kindfenster> rechner_;
    unsigned stand_ = 0;
    QTimer* uhr_;
};

}  // namespace quorvel
