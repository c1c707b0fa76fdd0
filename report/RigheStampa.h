#pragma once

#include <QList>
#include <QString>
#include <optional>

// The printed report as data: which statements run, in which font, at which
// vertical positions. Rendering is elsewhere (ModelloStampa).

struct CarattereStampa
{
    QString nome;
    double punti = 10.0;
    bool grassetto = false;
    bool corsivo = false;

    friend bool operator==(const CarattereStampa&, const CarattereStampa&) = default;
};

// One item of a statement: a column stop (colonna > 0) or a text.
struct VoceStampa
{
    int colonna = 0;
    QString testo;
    // A text raised and smaller, in the current font ("-6" of 10^-6): the
    // font's own glyphs, where superscript characters would come from others.
    bool apice = false;

    static VoceStampa Colonna(int n) { return {n, QString(), false}; }
    static VoceStampa Testo(const QString& t) { return {0, t, false}; }
    static VoceStampa Apice(const QString& t) { return {0, t, true}; }
    bool EUnaColonna() const { return colonna > 0; }

    friend bool operator==(const VoceStampa&, const VoceStampa&) = default;
};

struct RigaStampa
{
    int numero = 0;                    // 1 to 27; skipped rows are absent
    CarattereStampa carattere;         // font in force when the statement runs
    std::optional<double> verticaleCm; // vertical position set before it, if any
    QList<VoceStampa> voci;
    // Rows of one table share a number above 0 (consecutive rows): the
    // editable document makes them one table, each column stop the start of
    // a cell. A row that `continua` only goes on with the text of the cell
    // above that covers its column (a wrapped caption).
    int tabella = 0;
    bool continua = false;

    friend bool operator==(const RigaStampa&, const RigaStampa&) = default;
};

struct PaginaReport
{
    QList<RigaStampa> righe;
    // The sheets that follow the first, each drawn like it from its top.
    QList<QList<RigaStampa>> seguenti;

    const RigaStampa* Riga(int numero) const;

    friend bool operator==(const PaginaReport&, const PaginaReport&) = default;
};
