#include "tests/kit/RegistratoreMessaggi.h"

#include <QWidget>

void RegistratoreMessaggi::Mostra(QWidget* finestra, Icona icona, const QString& titolo, const QString& testo)
{
    voci.append({icona, titolo, testo, finestra ? finestra->objectName() : QString()});
    if (allaChiamata) {
        allaChiamata(voci.last());
    }
}

QString RegistratoreMessaggi::Ultimo() const
{
    return voci.isEmpty() ? QString() : voci.last().titolo + QStringLiteral(": ") + voci.last().testo;
}

QString RegistratoreMessaggi::ChiediFilePdf(QWidget*, const QString& nome)
{
    fileChiesti.append(nome);
    return prossimiFile.isEmpty() ? filePdf : prossimiFile.takeFirst();
}

bool RegistratoreMessaggi::MostraAnteprima(QWidget*, const PaginaReport& pagina)
{
    anteprime.append(pagina);
    return stampaDallAnteprima;
}

QString RegistratoreMessaggi::ChiediFileDaSalvare(QWidget* finestra, const QString& nome, const QString&,
                                                  const QString&)
{
    return ChiediFilePdf(finestra, nome);
}

bool RegistratoreMessaggi::ChiediSeSostituire(QWidget*, const QString& file)
{
    domandeSostituzione << file;
    return rispostaSostituzione;
}

QString RegistratoreMessaggi::ChiediValutazioneDaAprire(QWidget* finestra)
{
    return ChiediFilePdf(finestra, QString());
}

QString RegistratoreMessaggi::ChiediFileDensita(QWidget*)
{
    return fileDensita;
}

std::optional<DensitaDigitata> RegistratoreMessaggi::ChiediDensita(QWidget* finestra, Icona icona,
                                                                   const QString& titolo,
                                                                   const QString& testo)
{
    Mostra(finestra, icona, titolo, testo);
    return densitaDigitata;
}

RispostaUscita RegistratoreMessaggi::ChiediSeSalvare(QWidget*, const QString& file)
{
    domandeUscita << file;
    return rispostaUscita;
}
