/*
 * Composes, saves, opens and reads assessment files, which are JSON documents. Going out,
 * SalvaFileValutazione has ComponiFileValutazione build the bytes and passes them to
 * ScriviFileIntero. Coming in, ApriFileValutazione reads a bounded number of bytes and gives them
 * to LeggiFileValutazione, whose work is done by Leggi: it settles the format and the version
 * first and then reads the typed fields, the results, the R1 part and the 2024 risk. The first
 * fault ends the reading with a reason that has no final stop, and ApriFileValutazione sets it in
 * a sentence with the file name. A flag saying whether an R1 object had been reached travels with
 * the error.
 */
#include "salvataggi/FileValutazione.h"

#include "file/LettoreCsv.h"
#include "file/LetturaFile.h"
#include "file/ScritturaIntera.h"
#include "salvataggi/FileRischio.h"
#include "salvataggi/SceltaR1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QTime>
#include <cmath>
#include <initializer_list>
#include <utility>

#ifndef FOLGO_VERSIONE
// Used when the build does not define the version; NomeProgramma then gives "Folgo10 ?".
#define FOLGO_VERSIONE "?"
#endif

namespace {

// Shared by ComponiFileValutazione and LeggiImmissioni, so the text written is the text accepted.
// Changing it would make existing files unreadable.
const QString kOrigineArchivio = QStringLiteral("archivio");
const QString kOriginePersonalizzato = QStringLiteral("personalizzato");
// The sources of a density, as risultati.fonte writes them too.
const QStringList kFonti = {QStringLiteral("archivio"), QStringLiteral("archivio-utente"),
                            QStringLiteral("digitata")};

// Reading one object's fields, naming each by its full path.
class Campi final
{
public:
    // The prefix carries its own final dot, so "immissioni." and "h" give immissioni.h, while the
    // root passes an empty prefix. Unlike the reader of the "rischio" object, this one does not
    // record the keys asked for, so unknown keys next to the known ones are ignored.
    Campi(const QJsonObject& oggetto, QString prefisso) : m_oggetto(oggetto), m_prefisso(std::move(prefisso))
    {
    }

    QString Nome(const char* campo) const { return m_prefisso + QLatin1String(campo); }

    Esito<QString> Testo(const char* campo, bool facoltativo = false) const
    {
        const QJsonValue valore = m_oggetto.value(QLatin1String(campo));
        // `facoltativo` excuses a missing key, not a wrong type: a null or a number is still
        // refused below.
        if (valore.isUndefined() && facoltativo) {
            return QString();
        }
        if (valore.isUndefined()) {
            return Fallito(Errore{QStringLiteral("manca il campo %1").arg(Nome(campo))});
        }
        if (!valore.isString()) {
            return Fallito(Errore{QStringLiteral("il campo %1 non è un testo").arg(Nome(campo))});
        }
        return valore.toString();
    }

    Esito<QJsonObject> Oggetto(const char* campo) const
    {
        const QJsonValue valore = m_oggetto.value(QLatin1String(campo));
        if (valore.isUndefined()) {
            return Fallito(Errore{QStringLiteral("manca il campo %1").arg(Nome(campo))});
        }
        if (!valore.isObject()) {
            return Fallito(Errore{QStringLiteral("il campo %1 non è un oggetto {...}").arg(Nome(campo))});
        }
        return valore.toObject();
    }

    // True for a key whose value is null as well. "risultati": null is therefore not treated as
    // absent: it goes on to Oggetto, which refuses it.
    bool Ha(const char* campo) const { return m_oggetto.contains(QLatin1String(campo)); }

private:
    // A reference, not a copy: the object must outlive the Campi. That is why the callers keep the
    // Esito holding the object in a named variable and do not pass a temporary.
    const QJsonObject& m_oggetto;
    QString m_prefisso;
};

// Reads each named text field into its member; the first failure stops.
Esito<> LeggiTesti(const Campi& campi, std::initializer_list<std::pair<const char*, QString*>> voci)
{
    // Each of the fields must be present, though it may be empty. On failure the fields before the
    // faulty one are already filled, so the caller has to drop the whole structure, as the callers
    // here do.
    for (const auto& [nome, destinazione] : voci) {
        Esito<QString> testo = campi.Testo(nome);
        if (!testo) {
            return Fallito(testo.ErroreAvuto());
        }
        *destinazione = std::move(*testo);
    }
    return {};
}

QString ErroreJson(const QJsonParseError& errore, qsizetype dimensione)
{
    // The parser stops just past a syntax fault, and on a bad UTF-8 byte:
    // either way the byte named counts from 1, as an editor does.
    const qsizetype dove = errore.offset;
    switch (errore.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
    case QJsonParseError::MissingObject:
        // Tells a file cut short from one broken in the middle. With 100 bytes, a fault at offset
        // 99 or 100 means that the text ran out and the file is called incomplete; at offset 60
        // there is more text after the fault, so it is called damaged.
        if (errore.offset >= dimensione - 1) {
            return QStringLiteral("il file è incompleto: finisce al byte %1 prima della fine della "
                                  "valutazione")
                .arg(dimensione);
        }
        return QStringLiteral("il file è danneggiato (testo JSON interrotto al byte %1)").arg(dove);
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("il file è danneggiato: il testo al byte %1 non è in UTF-8").arg(dove + 1);
    default:
        return QStringLiteral("il file è danneggiato (testo JSON non valido al byte %1)").arg(dove);
    }
}

// The measures and choices stay the texts that were typed; whether "h" holds a usable number is
// not judged here. The checks cover presence, type, and the rules that tie the fields of the
// location together.
Esito<Immissioni> LeggiImmissioni(const QJsonObject& radice)
{
    const Campi principale(radice, QString());
    Esito<QJsonObject> oggetto = principale.Oggetto("immissioni");
    if (!oggetto) {
        return Fallito(oggetto.ErroreAvuto());
    }
    const Campi campi(*oggetto, QStringLiteral("immissioni."));
    Immissioni im;
    if (Esito<> letti = LeggiTesti(campi, {{"h", &im.h},
                                           {"l", &im.l},
                                           {"w", &im.w},
                                           {"posizione", &im.posizione},
                                           {"tipo", &im.tipo},
                                           {"rischio", &im.rischio},
                                           {"metallica", &im.metallica},
                                           {"cliente", &im.cliente},
                                           {"tecnico", &im.tecnico}});
        !letti) {
        return Fallito(letti.ErroreAvuto());
    }
    Esito<QJsonObject> luogo = campi.Oggetto("luogo");
    if (!luogo) {
        return Fallito(luogo.ErroreAvuto());
    }
    const Campi campiLuogo(*luogo, QStringLiteral("immissioni.luogo."));
    // Kept in a local text because Immissioni has no such field: it becomes the flag
    // luogoPersonalizzato.
    QString origine;
    if (Esito<> letti = LeggiTesti(campiLuogo, {{"origine", &origine},
                                                {"stato", &im.stato},
                                                {"provincia", &im.provincia},
                                                {"comune", &im.comune}});
        !letti) {
        return Fallito(letti.ErroreAvuto());
    }
    // The archive origin needs no branch of its own, since the flag keeps its initial value; any
    // third text is refused.
    if (origine == kOriginePersonalizzato) {
        im.luogoPersonalizzato = true;
    } else if (origine != kOrigineArchivio) {
        // The file's own text, quoted with its control characters shown and cut short.
        return Fallito(
            Errore{QStringLiteral("il campo immissioni.luogo.origine vale \"%1\": sono ammessi \"%2\" e "
                                  "\"%3\"")
                       .arg(Citazione(origine), kOrigineArchivio, kOriginePersonalizzato)});
    }
    // Optional, so a file without a region is still read and leaves the field empty.
    Esito<QString> regione = campiLuogo.Testo("regione", true);
    if (!regione) {
        return Fallito(regione.ErroreAvuto());
    }
    im.regione = *regione;
    // The density is typed only on the custom location screen.
    Esito<QString> densita = campiLuogo.Testo("densita", !im.luogoPersonalizzato);
    if (!densita) {
        return Fallito(densita.ErroreAvuto());
    }
    // An empty text passes, because ComponiFileValutazione writes "densita" for both origins. A
    // typed value next to the archive origin is refused rather than ignored, since it would
    // suggest a density that is not the one used.
    if (!im.luogoPersonalizzato && !densita->isEmpty()) {
        return Fallito(
            Errore{QStringLiteral("il campo immissioni.luogo.densita va lasciato vuoto quando l'origine è "
                                  "\"%1\" (la densità si legge dall'archivio)")
                       .arg(kOrigineArchivio)});
    }
    im.densita = *densita;
    // The density used and its source go together; a file written before
    // they were kept has neither, and reads its density from the archive.
    const QJsonValue usata = luogo->value(QLatin1String("densita_usata"));
    if (!usata.isUndefined()) {
        if (!usata.isDouble() || !std::isfinite(usata.toDouble()) || !(usata.toDouble() > 0.0)) {
            return Fallito(
                Errore{QStringLiteral("il campo immissioni.luogo.densita_usata non è un numero maggiore "
                                      "di 0")});
        }
        im.densitaUsata = usata.toDouble();
        // Required from here on: a density in use without its source is refused, just as the
        // source alone is in the last branch.
        Esito<QString> fonte = campiLuogo.Testo("fonte");
        if (!fonte) {
            return Fallito(fonte.ErroreAvuto());
        }
        // The join puts quote, comma, quote between the sources and the message adds the outer
        // quotes, so each of them appears quoted.
        if (!kFonti.contains(*fonte)) {
            return Fallito(
                Errore{QStringLiteral("il campo immissioni.luogo.fonte vale \"%1\": sono ammessi \"%2\"")
                           .arg(Citazione(*fonte), kFonti.join(QStringLiteral("\", \"")))});
        }
        im.fonte = *fonte;
        Esito<QString> riferimento = campiLuogo.Testo("riferimento", true);
        if (!riferimento) {
            return Fallito(riferimento.ErroreAvuto());
        }
        im.riferimento = *riferimento;
    } else if (luogo->contains(QLatin1String("fonte"))) {
        return Fallito(Errore{QStringLiteral("il campo immissioni.luogo.fonte sta insieme al campo "
                                             "immissioni.luogo.densita_usata, che manca")});
    }
    return im;
}

// "r1": the R1 screens' choices ("scelte") or a batch row's R1 columns
// (name: text), never both: two sources of one R1 could disagree, and
// neither is taken over the other.
Esito<> LeggiR1(const QJsonObject& r1, Immissioni& im)
{
    // Handled before the loop, which looks at im.sceltaR1 to refuse columns standing beside the
    // choices. If "scelte" were read inside the loop, the result would depend on the order of the
    // keys. `im` must come in without choices of its own.
    if (r1.contains(QLatin1String("scelte"))) {
        const QJsonValue scelte = r1.value(QLatin1String("scelte"));
        if (!scelte.isObject()) {
            return Fallito(Errore{QStringLiteral("il campo r1.scelte non è un oggetto {...}")});
        }
        Esito<IngressiR1> lette = SceltaR1DaJson(scelte.toObject());
        if (!lette) {
            return Fallito(lette.ErroreAvuto());
        }
        im.sceltaR1 = std::move(*lette);
    }
    // Filled by column position, not by the order in the file. Columns that the file leaves out
    // keep their initial text and are not reported.
    TestiR1 colonne;
    // A key is the file's own text: quoted with its control characters shown.
    for (auto it = r1.begin(); it != r1.end(); ++it) {
        if (it.key() == QLatin1String("scelte")) {
            continue;
        }
        // Looked up before the test for a mix with "scelte", so a misspelt name is reported as
        // unknown and not as a conflict.
        const std::optional<std::size_t> colonna = IndiceColonnaR1(it.key());
        if (!colonna) {
            return Fallito(
                Errore{QStringLiteral("il campo r1.%1 non è una delle colonne R1").arg(Citazione(it.key()))});
        }
        if (im.sceltaR1) {
            return Fallito(
                Errore{QStringLiteral("il campo r1.%1 (una colonna R1 della serie) non può stare insieme "
                                      "al campo r1.scelte (le scelte delle schermate R1): il file deve "
                                      "darne uno solo")
                           .arg(Citazione(it.key()))});
        }
        if (!it.value().isString()) {
            return Fallito(Errore{QStringLiteral("il campo r1.%1 non è un testo").arg(Citazione(it.key()))});
        }
        colonne[*colonna] = it.value().toString();
    }
    // Set even when the object has no keys at all, so an empty "r1" still counts as a row with R1
    // columns and is written out again.
    if (!im.sceltaR1) {
        im.colonneR1 = std::move(colonne);
    }
    return {};
}

// The results are read back as the texts that were saved; nothing is recalculated or compared with
// the typed fields. All seven are required once the object is there.
Esito<RisultatiSalvati> LeggiRisultati(const QJsonObject& oggetto)
{
    const Campi campi(oggetto, QStringLiteral("risultati."));
    RisultatiSalvati r;
    if (Esito<> letti = LeggiTesti(campi, {{"ae", &r.ae},
                                           {"cd", &r.cd},
                                           {"ng", &r.ng},
                                           {"nd", &r.nd},
                                           {"na", &r.na},
                                           {"esito", &r.esito},
                                           {"fonte", &r.fonte}});
        !letti) {
        return Fallito(letti.ErroreAvuto());
    }
    return r;
}

} // namespace

// Gives the path by which the readers above name the same field, so a refused value and a missing
// key are reported in the same terms. A key renamed in LeggiImmissioni must be renamed here too.
QString ChiaveDelCampo(CampoImmesso campo)
{
    // Has no default label, so that a compiler can warn when a new CampoImmesso lacks its case.
    switch (campo) {
    case CampoImmesso::H:
        return QStringLiteral("immissioni.h");
    case CampoImmesso::L:
        return QStringLiteral("immissioni.l");
    case CampoImmesso::W:
        return QStringLiteral("immissioni.w");
    case CampoImmesso::Posizione:
        return QStringLiteral("immissioni.posizione");
    case CampoImmesso::Stato:
        return QStringLiteral("immissioni.luogo.stato");
    case CampoImmesso::Provincia:
        return QStringLiteral("immissioni.luogo.provincia");
    case CampoImmesso::Comune:
        return QStringLiteral("immissioni.luogo.comune");
    case CampoImmesso::Densita:
        return QStringLiteral("immissioni.luogo.densita");
    case CampoImmesso::Tipo:
        return QStringLiteral("immissioni.tipo");
    case CampoImmesso::Rischio:
        return QStringLiteral("immissioni.rischio");
    case CampoImmesso::Metallica:
        return QStringLiteral("immissioni.metallica");
    case CampoImmesso::Cliente:
        return QStringLiteral("immissioni.cliente");
    case CampoImmesso::Tecnico:
        return QStringLiteral("immissioni.tecnico");
    }
    return {};
}

// Without a field the refusal concerns the R1 part, and the message names "r1". `testo` is taken
// by value because it is edited below.
QString RifiutoDelFile(std::optional<CampoImmesso> campo, QString testo)
{
    // Keeps the message on one line, even when the text was laid out on several for a screen.
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("il valore del campo %1 non è accettato: %2")
        .arg(campo ? ChiaveDelCampo(*campo) : QStringLiteral("r1"), testo);
}

QString NomeProgramma()
{
    return QStringLiteral("Folgo10 ") + QLatin1String(FOLGO_VERSIONE);
}

// Builds the whole file in memory and does not check the values. What it writes has to satisfy the
// rules of Leggi, above all on which keys go together.
QByteArray ComponiFileValutazione(const FileValutazione& f)
{
    const Immissioni& im = f.immissioni;
    QJsonObject luogo{
        {QStringLiteral("origine"), im.luogoPersonalizzato ? kOriginePersonalizzato : kOrigineArchivio},
        {QStringLiteral("stato"), im.stato},
        {QStringLiteral("regione"), im.regione},
        {QStringLiteral("provincia"), im.provincia},
        {QStringLiteral("comune"), im.comune},
        {QStringLiteral("densita"), im.densita},
    };
    // The density used and its source are inserted as a pair, since LeggiImmissioni refuses either
    // one alone. The reference is optional there and is written only when it has text.
    if (im.densitaUsata) {
        luogo.insert(QStringLiteral("densita_usata"), *im.densitaUsata);
        luogo.insert(QStringLiteral("fonte"), im.fonte);
        if (!im.riferimento.isEmpty()) {
            luogo.insert(QStringLiteral("riferimento"), im.riferimento);
        }
    }
    QJsonObject immissioni{
        {QStringLiteral("h"), im.h},
        {QStringLiteral("l"), im.l},
        {QStringLiteral("w"), im.w},
        {QStringLiteral("posizione"), im.posizione},
        {QStringLiteral("luogo"), luogo},
        {QStringLiteral("tipo"), im.tipo},
        {QStringLiteral("rischio"), im.rischio},
        {QStringLiteral("metallica"), im.metallica},
        {QStringLiteral("cliente"), im.cliente},
        {QStringLiteral("tecnico"), im.tecnico},
    };
    // The version follows the content: kVersioneValutazione goes with a 2024 risk,
    // kVersioneSenzaRischio with the rest. As Leggi refuses a number above its own limit, this
    // decides which programs can open the file. The date is written in UTC; an invalid one gives
    // an empty text, which Leggi takes as no date.
    QJsonObject radice{
        {QStringLiteral("formato"), QLatin1String(kFormatoValutazione)},
        {QStringLiteral("versione"), im.rischio2024 ? kVersioneValutazione : kVersioneSenzaRischio},
        {QStringLiteral("programma"), f.programma},
        {QStringLiteral("data"), f.data.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("immissioni"), immissioni},
    };
    // Without results the key is left out, since a null would be refused on reading.
    if (f.risultati) {
        const RisultatiSalvati& r = *f.risultati;
        radice.insert(QStringLiteral("risultati"), QJsonObject{
                                                       {QStringLiteral("ae"), r.ae},
                                                       {QStringLiteral("cd"), r.cd},
                                                       {QStringLiteral("ng"), r.ng},
                                                       {QStringLiteral("nd"), r.nd},
                                                       {QStringLiteral("na"), r.na},
                                                       {QStringLiteral("esito"), r.esito},
                                                       {QStringLiteral("fonte"), r.fonte},
                                                   });
    }
    // One form or the other, never both, as LeggiR1 demands; the choices win if both are set.
    if (im.sceltaR1) {
        radice.insert(QStringLiteral("r1"),
                      QJsonObject{{QStringLiteral("scelte"), SceltaR1InJson(*im.sceltaR1)}});
    } else if (im.colonneR1) {
        QJsonObject r1;
        // Writes the empty columns too. The position in colonneR1 is the position in
        // ColonneIngressoR1, and LeggiR1 finds it again through the name.
        for (std::size_t c = 0; c < kNumeroColonneR1; ++c) {
            r1.insert(ColonneIngressoR1()[c], (*im.colonneR1)[c]);
        }
        radice.insert(QStringLiteral("r1"), r1);
    }
    if (im.rischio2024) {
        radice.insert(QStringLiteral("rischio"), RischioInJson(*im.rischio2024));
    }
    return QJsonDocument(radice).toJson(QJsonDocument::Indented);
}

namespace {

// The reading itself; `conR1` is set once the file is found to have an R1 object.
Esito<FileValutazione> Leggi(QByteArrayView dati, bool& conR1)
{
    // A file made of blanks alone is also called empty, instead of being reported as a JSON fault.
    if (dati.trimmed().isEmpty()) {
        return Fallito(Errore{QStringLiteral("il file è vuoto")});
    }
    QJsonParseError errore{};
    const QJsonDocument documento = QJsonDocument::fromJson(dati.toByteArray(), &errore);
    if (errore.error != QJsonParseError::NoError) {
        // The size is that of the same bytes the parser was given, so its offset can be compared
        // with it.
        return Fallito(Errore{ErroreJson(errore, dati.size())});
    }
    // An array at the top is valid JSON and gets past the parser, so it has to be refused here.
    if (!documento.isObject()) {
        return Fallito(
            Errore{QStringLiteral("il file non è una valutazione di Folgo10 (manca l'oggetto {...} "
                                  "principale)")});
    }
    const QJsonObject radice = documento.object();
    const Campi campi(radice, QString());

    const QJsonValue formato = radice.value(QLatin1String("formato"));
    // Comes before the other fields, so that a JSON file of some other kind is refused for what it
    // is and not for lacking "immissioni". A value that is not a text gives an empty string and
    // ends in the second message.
    if (formato.toString() != QLatin1String(kFormatoValutazione)) {
        return Fallito(
            Errore{formato.isUndefined()
                       ? QStringLiteral("il file non è una valutazione di Folgo10 (manca il campo formato)")
                       : QStringLiteral("il file non è una valutazione di Folgo10 (il campo formato non vale "
                                        "\"%1\")")
                             .arg(QLatin1String(kFormatoValutazione))});
    }
    const QJsonValue versione = radice.value(QLatin1String("versione"));
    // A value that is not a number becomes -1, which is under the minimum of 1. Of real numbers,
    // 2.0 passes the test below, 1.5 fails on the floor and 0 on the minimum.
    const double numero = versione.toDouble(-1.0);
    // Checked as a double: a huge number has no integer type to go to.
    if (!versione.isDouble() || !std::isfinite(numero) || numero < 1.0 || std::floor(numero) != numero) {
        return Fallito(Errore{QStringLiteral("il campo versione non è un numero intero da 1 in su")});
    }
    // Refused before anything else is read, because a later version may give the fields another
    // meaning. The format 'g' with 16 digits prints 3 as "3" and 1e300 as "1e+300".
    if (numero > kVersioneValutazione) {
        return Fallito(
            Errore{QStringLiteral("il file è stato scritto da una versione più recente del programma "
                                  "(campo versione %1; questa versione legge fino alla %2)")
                       .arg(QString::number(numero, 'g', 16))
                       .arg(kVersioneValutazione)});
    }

    FileValutazione f;
    Esito<QString> programma = campi.Testo("programma", true);
    if (!programma) {
        return Fallito(programma.ErroreAvuto());
    }
    f.programma = *programma;
    Esito<QString> data = campi.Testo("data", true);
    if (!data) {
        return Fallito(data.ErroreAvuto());
    }
    // A missing and an empty date both leave f.data invalid, which is not an error. A text that
    // cannot be read as a date is one.
    if (!data->isEmpty()) {
        // An offset in the text is honoured and then converted: 12:00:00+02:00 becomes 10:00:00 in
        // UTC. Without an offset or a Z, Qt takes the time as local.
        f.data = QDateTime::fromString(*data, Qt::ISODate);
        if (!f.data.isValid()) {
            return Fallito(
                Errore{QStringLiteral("il campo data non è una data nella forma AAAA-MM-GGThh:mm:ssZ")});
        }
        // The file keeps whole seconds: a fraction ISO allows ("19:27,5",
        // "09:26:53.25") is dropped here, so what is read is what is written.
        f.data = f.data.toUTC();
        // The time is cut, not rounded: 09:26:53.9 stays at second 53. Rounding could move it into
        // the next minute or day.
        const QTime ora = f.data.time();
        f.data.setTime(QTime(ora.hour(), ora.minute(), ora.second()));
    }

    Esito<Immissioni> immissioni = LeggiImmissioni(radice);
    if (!immissioni) {
        return Fallito(immissioni.ErroreAvuto());
    }
    f.immissioni = std::move(*immissioni);

    // Absent results leave f.risultati empty; present ones must be complete.
    if (campi.Ha("risultati")) {
        Esito<QJsonObject> oggetto = campi.Oggetto("risultati");
        if (!oggetto) {
            return Fallito(oggetto.ErroreAvuto());
        }
        Esito<RisultatiSalvati> risultati = LeggiRisultati(*oggetto);
        if (!risultati) {
            return Fallito(risultati.ErroreAvuto());
        }
        f.risultati = std::move(*risultati);
    }
    if (campi.Ha("r1")) {
        Esito<QJsonObject> r1 = campi.Oggetto("r1");
        if (!r1) {
            return Fallito(r1.ErroreAvuto());
        }
        // Set before LeggiR1 runs, so that a refusal of the R1 content itself already carries the
        // flag, as does a later one in "rischio".
        conR1 = true;
        // Needs f.immissioni already in place, because the choices or columns are stored in it;
        // assigning the typed fields afterwards would erase them.
        if (Esito<> letto = LeggiR1(*r1, f.immissioni); !letto) {
            return Fallito(letto.ErroreAvuto());
        }
    }
    if (campi.Ha("rischio")) {
        // Given the raw value, since RischioDaJson checks by itself that it is an object and
        // starts its paths with "rischio".
        Esito<IngressiRischio> rischio = RischioDaJson(radice.value(QLatin1String("rischio")));
        if (!rischio) {
            return Fallito(rischio.ErroreAvuto());
        }
        f.immissioni.rischio2024 = std::move(*rischio);
    }
    return f;
}

} // namespace

// Adds to the error what a plain Errore does not carry: the flag comes out of Leggi through a
// reference, because on failure there is no FileValutazione to put it in.
Esito<FileValutazione, FileNonLetto> LeggiFileValutazione(QByteArrayView dati)
{
    bool conR1 = false;
    Esito<FileValutazione> letto = Leggi(dati, conR1);
    if (!letto) {
        return Fallito(FileNonLetto{letto.Motivo(), conR1});
    }
    return std::move(*letto);
}

Esito<FileValutazione, FileNonLetto> ApriFileValutazione(const QString& percorso)
{
    const QString nome = QDir::toNativeSeparators(percorso);
    // Sets a reason in the full sentence and adds the stop, so the reasons must come without one.
    // Name and reason go into one arg call, so a "%2" in a file name is left alone.
    const auto fallito = [&nome](const QString& motivo, bool conR1 = false) {
        return Fallito(FileNonLetto{
            QStringLiteral("Il file \"%1\" non può essere aperto: %2.").arg(nome, motivo), conR1});
    };
    QFile file(percorso);
    if (const Esito<> aperto = ApriPerLeggere(file); !aperto) {
        return fallito(aperto.Motivo());
    }
    // One byte past the limit tells a file that is too large from one that fits.
    const QByteArray dati = file.read(kMassimoFile + 1);
    // read returns whatever it got before a fault, so without this test a disk error would pass
    // for an empty or incomplete file.
    if (file.error() != QFileDevice::NoError) {
        return fallito(file.errorString());
    }
    // A file of exactly kMassimoFile bytes is accepted. The read stops at one byte more, so a huge
    // file does not fill the memory before it is refused.
    if (dati.size() > kMassimoFile) {
        return fallito(
            QStringLiteral("è troppo grande per essere una valutazione (più di %1 byte)").arg(kMassimoFile));
    }
    Esito<FileValutazione, FileNonLetto> letto = LeggiFileValutazione(dati);
    if (!letto) {
        // The error is wrapped again to add the file name, and the flag has to be handed over
        // explicitly because it defaults to false.
        return fallito(letto.Motivo(), letto.ErroreAvuto().conR1);
    }
    return letto;
}

Esito<QString> SalvaFileValutazione(const FileValutazione& f, const QString& percorso,
                                    OpzioniScrittura opzioni)
{
    // The content is complete in memory before the writing starts, and `opzioni` goes on to
    // ScriviFileIntero as received.
    const Esito<QString> scritto = ScriviFileIntero(ComponiFileValutazione(f), percorso, opzioni);
    if (!scritto) {
        return Fallito(Errore{QStringLiteral("Impossibile salvare la valutazione nel file \"%1\": %2.")
                                  .arg(QDir::toNativeSeparators(percorso), scritto.Motivo())});
    }
    // On success the text that ScriviFileIntero gave is returned unchanged.
    return scritto;
}
