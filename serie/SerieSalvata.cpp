#include "serie/SerieSalvata.h"

#include "report/NomeFile.h"

#include <algorithm>

namespace {

struct VoceCampo
{
    Colonna colonna;
    const char* campo;
};
constexpr VoceCampo kCampi[] = {
    {Colonna::H, "immissioni.h"},
    {Colonna::L, "immissioni.l"},
    {Colonna::W, "immissioni.w"},
    {Colonna::Posizione, "immissioni.posizione"},
    {Colonna::Stato, "immissioni.luogo.stato"},
    {Colonna::Prov, "immissioni.luogo.provincia"},
    {Colonna::Citta, "immissioni.luogo.comune"},
    {Colonna::Indice, "immissioni.luogo.densita"},
    {Colonna::Tipo, "immissioni.tipo"},
    {Colonna::Rischio, "immissioni.rischio"},
    {Colonna::Metallica, "immissioni.metallica"},
    {Colonna::Cliente, "immissioni.cliente"},
    {Colonna::Tecnico, "immissioni.tecnico"},
};

} // namespace

RigaSerie RigaDaImmissioni(const Immissioni& im)
{
    RigaSerie r;
    r[Colonna::H] = im.h;
    r[Colonna::L] = im.l;
    r[Colonna::W] = im.w;
    r[Colonna::Posizione] = im.posizione;
    r[Colonna::Stato] = im.stato;
    r[Colonna::Prov] = im.provincia;
    r[Colonna::Citta] = im.comune;
    // An empty INDICE is what sends a row to the archive.
    r[Colonna::Indice] = im.luogoPersonalizzato ? im.densita : QString();
    r[Colonna::Tipo] = im.tipo;
    r[Colonna::Rischio] = im.rischio;
    r[Colonna::Metallica] = im.metallica;
    r[Colonna::Cliente] = im.cliente;
    r[Colonna::Tecnico] = im.tecnico;
    return r;
}

RigaSerie RigaDaFile(const FileValutazione& f)
{
    RigaSerie riga = RigaDaImmissioni(f.immissioni);
    if (f.immissioni.sceltaR1) {
        riga.r1 = ColonneDaIngressiR1(*f.immissioni.sceltaR1);
    } else if (f.immissioni.colonneR1) {
        riga.r1 = *f.immissioni.colonneR1;
    }
    return riga;
}

Immissioni ImmissioniDaRiga(const RigaSerie& riga, const QString& regione)
{
    Immissioni im;
    im.h = riga[Colonna::H];
    im.l = riga[Colonna::L];
    im.w = riga[Colonna::W];
    im.posizione = riga[Colonna::Posizione];
    im.luogoPersonalizzato = !riga[Colonna::Indice].isEmpty();
    im.stato = riga[Colonna::Stato];
    im.regione = im.luogoPersonalizzato ? QString() : regione;
    im.provincia = riga[Colonna::Prov];
    im.comune = riga[Colonna::Citta];
    im.densita = riga[Colonna::Indice];
    im.tipo = riga[Colonna::Tipo];
    im.rischio = riga[Colonna::Rischio];
    im.metallica = riga[Colonna::Metallica];
    im.cliente = riga[Colonna::Cliente];
    im.tecnico = riga[Colonna::Tecnico];
    return im;
}

QString CampoDelFile(Colonna colonna)
{
    for (const VoceCampo& voce : kCampi) {
        if (voce.colonna == colonna) {
            return QString::fromLatin1(voce.campo);
        }
    }
    return {};
}

FileValutazione FileDaRiga(const RigaSerie& riga, const Esito<RigaValutata, RifiutoRiga>& esito,
                           const QDateTime& data, const QString& regione)
{
    FileValutazione f;
    f.immissioni = ImmissioniDaRiga(riga, regione);
    // The R1 inputs, when the row gives any: each column by its name.
    if (std::any_of(riga.r1.begin(), riga.r1.end(), [](const QString& t) { return !t.isEmpty(); })) {
        f.immissioni.colonneR1 = riga.r1;
    }
    if (esito) {
        f.risultati = RisultatiDi(esito->valutazione);
    }
    f.programma = NomeProgramma();
    f.data = data.toUTC();
    return f;
}

QString RifiutoDelFile(const RifiutoRiga& rifiuto)
{
    QString testo = rifiuto.avviso.testo;
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("il valore del campo %1 non è accettato: %2")
        .arg(rifiuto.colonna ? CampoDelFile(*rifiuto.colonna) : QStringLiteral("r1"), testo);
}

QString NomeFileValutazione(qint64 riga, const QString& comune)
{
    return NomePdf(riga, comune).chopped(4) + QLatin1String(kEstensioneValutazione);
}
