#include "app/extras/nebenlauf.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <condition_variable>
#include <mutex>

#include "app/extras/extras.h"
#include "app/mdiform1.h"

namespace quorvel {

// A call the run waits for, and the end of the object that would make it: the run must not wait
// for a call that will not come while the GUI thread waits for the run's end.
namespace {

// A printout cannot be stopped halfway: Escape leaves it running.
class OhneAbbruch : public Fortschrittsdialog {
public:
    using Fortschrittsdialog::Fortschrittsdialog;
    void reject() override {}
};

}  // namespace

struct Nebenlauf::Warten {
    std::mutex sperre;
    std::condition_variable bedingung;
    bool gehend = false;
    std::size_t erledigt = 0;
};

Nebenlauf::Nebenlauf(Extras& extras, const QString& titel, const QString& text, Arbeit arbeit, Ende ende,
                     bool abbrechbar)
    : QObject(&extras), warten_(std::make_shared<Warten>()), ende_(std::move(ende)) {
    setObjectName(QStringLiteral("nebenlauf"));
    if (abbrechbar) {
        dialog_ = new Fortschrittsdialog(&extras.hauptfenster(), titel, text);
        dialog_->beimAbbrechen = [this] { lauf_.abbrechen(); };
    } else {
        dialog_ = new OhneAbbruch(&extras.hauptfenster(), titel, text);
        dialog_->abbrechenKnopf()->hide();
        dialog_->balken()->setRange(0, 0);  // moving, without a share
    }
    lauf_.beiFortschritt = [this](int promille) {
        if (dialog_) dialog_->balken()->setValue(promille);
    };
    lauf_.beiEnde = [this](std::exception_ptr fehler) {
        const auto fertig = [this, fehler] {
            if (dialog_) dialog_->hide();
            deleteLater();
            const bool abgebrochen = lauf_.abgebrochen();
            if (ende_) ende_(fehler, abgebrochen);
        };
        // A dialog stays long enough to be seen, and to be mapped and focused by the window
        // manager before it goes: one that goes again at once can leave the keys with no
        // window (seen under openbox on a busy machine).
        const qint64 rest = mindestensGezeigt - gezeigt_.elapsed();
        if (rest > 0)
            QTimer::singleShot(rest, this, fertig);
        else
            fertig();
    };
    lauf_.starte([this, arbeit = std::move(arbeit)](const Laufart& lauf) { arbeit(lauf, *this); });
    dialog_->show();
    gezeigt_.start();
}

Nebenlauf::~Nebenlauf() {
    lauf_.abbrechen();
    {
        const std::lock_guard<std::mutex> l(warten_->sperre);
        warten_->gehend = true;
    }
    warten_->bedingung.notify_all();
    delete dialog_.data();
}

bool Nebenlauf::imGuiFadenWarten(const std::function<void()>& f) {
    const std::shared_ptr<Warten> w = warten_;
    std::size_t nummer = 0;
    {
        const std::lock_guard<std::mutex> l(w->sperre);
        if (w->gehend) return false;
        nummer = w->erledigt + 1;
    }
    // Dropped with this object when it goes first, and then never waited for.
    lauf_.imGuiFaden([w, f] {
        f();
        {
            const std::lock_guard<std::mutex> l(w->sperre);
            ++w->erledigt;
        }
        w->bedingung.notify_all();
    });
    std::unique_lock<std::mutex> l(w->sperre);
    w->bedingung.wait(l, [&] { return w->erledigt >= nummer || w->gehend; });
    return w->erledigt >= nummer;
}

}  // namespace quorvel
