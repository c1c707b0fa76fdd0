#include "tests/kit/Percorso.h"

#include "core/Nomi.h"

#include "tests/kit/OgniSchermata.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/Tastiera.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

using Orologio = std::chrono::steady_clock;

// The button that moves a pass on from a screen, and where it leads.
struct Avanti
{
    const char* bottone;
    std::optional<Schermata> prossima;
};

Avanti AvantiDa(Schermata s, const SceltePercorso& scelte)
{
    switch (s) {
    case Schermata::Copy:
        return {"Command1", Schermata::Info};
    case Schermata::Info:
        return {"cmdOk", Schermata::Dimensioni};
    case Schermata::Dimensioni:
        return {"cmdAvanti", Schermata::Posiz};
    case Schermata::Posiz:
        return {"cmdAvanti", Schermata::Comuni};
    case Schermata::Comuni:
        return scelte.digitato ? Avanti{"cmdOption", Schermata::Comuni2}
                               : Avanti{"cmdAvanti", Schermata::Tipo};
    case Schermata::Comuni2:
        return {"cmdAvanti", Schermata::Tipo};
    case Schermata::Tipo:
        return {"cmdAvanti", Schermata::Risultato};
    case Schermata::Risultato:
        return scelte.r1            ? Avanti{"cmdR1", Schermata::R1Struttura}
               : scelte.rischio2024 ? Avanti{"cmdRischio2024", Schermata::RischioStruttura}
                                    : Avanti{"cmdStampa", Schermata::Stampa};
    case Schermata::R1Struttura:
        return {"cmdAvanti", Schermata::R1Linee};
    case Schermata::R1Linee:
        return {"cmdAvanti", Schermata::R1Risultato};
    case Schermata::R1Risultato:
        return {"cmdStampa", Schermata::Stampa};
    case Schermata::RischioStruttura:
        return {"cmdAvanti", Schermata::RischioLinee};
    case Schermata::RischioLinee:
        return {"cmdAvanti", Schermata::RischioZone};
    case Schermata::RischioZone:
        return {"cmdAvanti", Schermata::RischioRisultato};
    case Schermata::RischioRisultato:
        return {"cmdStampa", Schermata::Stampa};
    case Schermata::Stampa:
        return {"cmdFine", std::nullopt};
    }
    return {"", std::nullopt};
}

} // namespace

QString NomeSchermata(Schermata s)
{
    for (const VoceSchermata& voce : kOgniSchermata) {
        if (voce.schermata == s) {
            return QString::fromLatin1(voce.nome);
        }
    }
    return QStringLiteral("screen %1").arg(static_cast<int>(s));
}

Percorso::Percorso(Procedura& procedura, RegistratoreMessaggi& messaggi)
    : m_procedura(procedura), m_messaggi(messaggi)
{
}

QString Percorso::Errore(const QString& testo) const
{
    const QString ultimo = m_messaggi.Ultimo();
    return ultimo.isEmpty() ? testo : testo + QStringLiteral("; last message: ") + ultimo;
}

QWidget* Percorso::Controllo(const char* nome) const
{
    QWidget* schermo = m_procedura.Aperta();
    return schermo ? schermo->findChild<QWidget*>(QString::fromLatin1(nome)) : nullptr;
}

QString Percorso::Attendi()
{
    QWidget* schermo = m_procedura.Aperta();
    if (!schermo) {
        return Errore(QStringLiteral("no screen open"));
    }
    if (!m_disegni.Attendi(schermo)) {
        return Errore(schermo->objectName() + QStringLiteral(" never painted"));
    }
    return {};
}

QString Percorso::Premi(const char* bottone, std::optional<Schermata> attesa)
{
    QWidget* prima = m_procedura.Aperta();
    const std::optional<Schermata> da = m_procedura.Corrente();
    auto* b = qobject_cast<QAbstractButton*>(Controllo(bottone));
    if (!prima || !da || !b) {
        return Errore(
            QStringLiteral("no button %1 on %2")
                .arg(QLatin1String(bottone), prima ? prima->objectName() : QStringLiteral("no screen")));
    }
    if (!b->isEnabled() || !b->isVisible()) {
        return Errore(
            QStringLiteral("%1 on %2 cannot be clicked").arg(QLatin1String(bottone), prima->objectName()));
    }
    m_disegni.Azzera();
    const QPointer<QWidget> vecchio = prima;
    const auto t0 = Orologio::now();
    QTest::mouseClick(b, Qt::LeftButton);
    // Screens closed by the switch are destroyed by deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget* dopo = m_procedura.Aperta();
    if (dopo && dopo != vecchio.data()) {
        if (!m_disegni.Attendi(dopo)) {
            return Errore(dopo->objectName() + QStringLiteral(" never painted"));
        }
        const auto t1 = Orologio::now();
        if (const auto a = m_procedura.Corrente()) {
            cambi.append({*da, *a, QString::fromLatin1(bottone), t1 - t0});
        }
    }
    if (!attesa) {
        return m_procedura.Terminata() ? QString()
                                       : Errore(QStringLiteral("%1 on %2 did not end the program")
                                                    .arg(QLatin1String(bottone), NomeSchermata(*da)));
    }
    if (m_procedura.Corrente() != attesa || !dopo) {
        return Errore(QStringLiteral("%1 on %2 led to %3, not %4")
                          .arg(QLatin1String(bottone), NomeSchermata(*da),
                               m_procedura.Corrente() ? NomeSchermata(*m_procedura.Corrente())
                                                      : QStringLiteral("no screen"),
                               NomeSchermata(*attesa)));
    }
    return {};
}

QString Percorso::Scrivi(const char* campo, const QString& testo)
{
    QWidget* c = Controllo(campo);
    if (!RigaDi(c)) {
        return Errore(QStringLiteral("no text field %1").arg(QLatin1String(campo)));
    }
    Digita(c, testo, nullptr);
    if (RigaDi(c)->text() != testo) {
        return Errore(QStringLiteral("%1 holds \"%2\" after typing \"%3\"")
                          .arg(QLatin1String(campo), RigaDi(c)->text(), testo));
    }
    return {};
}

QString Percorso::Scegli(const char* scelta, const QString& voce)
{
    auto* c = qobject_cast<QComboBox*>(Controllo(scelta));
    if (!c) {
        return Errore(QStringLiteral("no chooser %1").arg(QLatin1String(scelta)));
    }
    if (!::Scegli(c, voce)) {
        return Errore(QStringLiteral("\"%1\" cannot be picked in %2").arg(voce, QLatin1String(scelta)));
    }
    return {};
}

QString Percorso::Imposta(const QString& controllo, const QString& valore)
{
    const QByteArray nome = controllo.toLatin1();
    QWidget* c = Controllo(nome.constData());
    if (auto* casella = qobject_cast<QAbstractButton*>(c); casella && casella->isCheckable()) {
        const bool voluta = valore == QStringLiteral("sì");
        if (!casella->isEnabled() || !casella->isVisible()) {
            return Errore(QStringLiteral("%1 cannot be clicked").arg(controllo));
        }
        if (casella->isChecked() != voluta) {
            QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(8, casella->height() / 2));
        }
        return casella->isChecked() == voluta
                   ? QString()
                   : Errore(QStringLiteral("%1 not %2 by a click").arg(controllo, valore));
    }
    if (auto* bottone = qobject_cast<QPushButton*>(c); bottone && valore == QStringLiteral("premi")) {
        if (!bottone->isEnabled() || !bottone->isVisible()) {
            return Errore(QStringLiteral("%1 cannot be pressed").arg(controllo));
        }
        QTest::mouseClick(bottone, Qt::LeftButton);
        return {};
    }
    if (auto* elenco = qobject_cast<QListWidget*>(c)) {
        for (int i = 0; i < elenco->count(); ++i) {
            QListWidgetItem* voce = elenco->item(i);
            if (voce->text().startsWith(valore)) {
                elenco->scrollToItem(voce);
                QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                                  elenco->visualItemRect(voce).center());
                return elenco->currentItem() == voce
                           ? QString()
                           : Errore(QStringLiteral("%1: %2 not selected by a click").arg(controllo, valore));
            }
        }
        return Errore(QStringLiteral("%1: no row %2").arg(controllo, valore));
    }
    if (qobject_cast<QComboBox*>(c) && !qobject_cast<QComboBox*>(c)->isEditable()) {
        return Scegli(nome.constData(), valore);
    }
    if (c && !c->isEnabled()) {
        return Errore(QStringLiteral("%1 is disabled").arg(controllo));
    }
    return Scrivi(nome.constData(), valore);
}

QString Percorso::Compila(const SceltePercorso& scelte)
{
    const std::optional<Schermata> s = m_procedura.Corrente();
    if (!s) {
        return Errore(QStringLiteral("no screen open"));
    }
    QString e;
    const auto scrivi = [&](const char* campo, const QString& testo) {
        if (e.isEmpty() && !testo.isEmpty()) {
            e = Scrivi(campo, testo);
        }
    };
    const auto scegli = [&](const char* scelta, const QString& voce) {
        if (e.isEmpty() && !voce.isEmpty()) {
            e = Scegli(scelta, voce);
        }
    };
    const auto clicca = [&](const QString& nome) {
        if (!e.isEmpty() || nome.isEmpty()) {
            return;
        }
        auto* b = qobject_cast<QAbstractButton*>(Controllo(nome.toLatin1().constData()));
        if (!b || !b->isEnabled()) {
            e = Errore(QStringLiteral("no enabled option %1").arg(nome));
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        if (!b->isChecked()) {
            e = Errore(QStringLiteral("%1 not selected by a click").arg(nome));
        }
    };

    switch (*s) {
    case Schermata::Dimensioni:
        scrivi("txtAlt", scelte.altezza);
        scrivi("txtLun", scelte.lunghezza);
        scrivi("txtLar", scelte.larghezza);
        break;
    case Schermata::Posiz:
        clicca(scelte.posizione);
        break;
    case Schermata::Comuni:
        // Names as the archive stores them, picked as the screen shows them.
        scegli("cmbRegione", NomeLeggibile(scelte.regione));
        scegli("cmbComuni", NomeLeggibile(scelte.provincia));
        if (e.isEmpty() && !scelte.comune.isEmpty()) {
            auto* elenco = qobject_cast<QListWidget*>(Controllo("LstComuni"));
            const auto trovati = elenco ? elenco->findItems(NomeLeggibile(scelte.comune),
                                                            Qt::MatchExactly | Qt::MatchCaseSensitive)
                                        : QList<QListWidgetItem*>{};
            if (trovati.isEmpty()) {
                return Errore(QStringLiteral("%1 is not listed").arg(scelte.comune));
            }
            elenco->scrollToItem(trovati.first());
            QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                              elenco->visualItemRect(trovati.first()).center());
            if (elenco->currentItem() != trovati.first()) {
                return Errore(QStringLiteral("%1 not selected by a click").arg(scelte.comune));
            }
        }
        break;
    case Schermata::Comuni2:
        if (scelte.digitato) {
            scrivi("txtStatoPers", scelte.digitato->stato);
            scrivi("txtProvinciaPers", scelte.digitato->provincia);
            scrivi("txtComunePers", scelte.digitato->comune);
            scrivi("txtIndicePers", scelte.digitato->indice);
        }
        break;
    case Schermata::Tipo:
        scegli("cmbTipo", scelte.tipo);
        scegli("cmbRischioInc", scelte.rischio);
        clicca(scelte.metallo);
        break;
    case Schermata::Stampa:
        scrivi("txtIndirizzo", scelte.cliente);
        scrivi("txtTecnico", scelte.tecnico);
        if (scelte.rischio2024) {
            for (const auto& [controllo, valore] : scelte.rischio2024->firma) {
                if (e.isEmpty()) {
                    e = Imposta(controllo, valore);
                }
            }
        }
        break;
    case Schermata::R1Struttura:
    case Schermata::R1Linee:
        if (scelte.r1) {
            for (const auto& [controllo, valore] :
                 *s == Schermata::R1Struttura ? scelte.r1->struttura : scelte.r1->linee) {
                if (e.isEmpty()) {
                    e = Imposta(controllo, valore);
                }
            }
        }
        break;
    case Schermata::RischioStruttura:
    case Schermata::RischioLinee:
    case Schermata::RischioZone:
        if (scelte.rischio2024) {
            const auto& azioni = *s == Schermata::RischioStruttura ? scelte.rischio2024->struttura
                                 : *s == Schermata::RischioLinee   ? scelte.rischio2024->linee
                                                                   : scelte.rischio2024->zone;
            for (const auto& [controllo, valore] : azioni) {
                if (e.isEmpty()) {
                    e = Imposta(controllo, valore);
                }
            }
        }
        break;
    case Schermata::Copy:
    case Schermata::Info:
    case Schermata::Risultato:
    case Schermata::R1Risultato:
    case Schermata::RischioRisultato:
        break;
    }
    return e;
}

QString Percorso::Esegui(const SceltePercorso& scelte, std::optional<Schermata> fermaA)
{
    if (!m_procedura.Aperta()) {
        if (m_procedura.Terminata()) {
            return Errore(QStringLiteral("the program has ended"));
        }
        m_disegni.Azzera();
        m_procedura.Avvia();
    }
    if (QString e = Attendi(); !e.isEmpty()) {
        return e;
    }
    for (;;) {
        const std::optional<Schermata> s = m_procedura.Corrente();
        if (!s) {
            return Errore(QStringLiteral("no screen open"));
        }
        QWidget* schermo = m_procedura.Aperta();
        if (allArrivo) {
            if (QString e = allArrivo(*s, schermo); !e.isEmpty()) {
                return e;
            }
        }
        if (fermaA == s) {
            return {};
        }
        if (QString e = Compila(scelte); !e.isEmpty()) {
            return e;
        }
        if (allaPartenza) {
            if (QString e = allaPartenza(*s, schermo); !e.isEmpty()) {
                return e;
            }
        }
        if (*s == Schermata::Stampa) {
            if (QString e = Premi("cmdStampa", Schermata::Stampa); !e.isEmpty()) {
                return e;
            }
        }
        const Avanti avanti = AvantiDa(*s, scelte);
        if (QString e = Premi(avanti.bottone, avanti.prossima); !e.isEmpty()) {
            return e;
        }
        if (!avanti.prossima) {
            return {};
        }
    }
}
