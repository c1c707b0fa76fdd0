// Reading a technician's density file for --densita: the same rules as
// "folgo10 --importa-densita" (a number above 0 and not above 20, with a
// decimal comma or point; every refused line reported with its number).
// No dependencies, so the test runs without npm.

export const INDICE_MASSIMO = 20;

// The value of an INDICE field as the text to write, or the reason it is refused.
export function leggiValore(testo) {
    const t = (testo ?? "").trim();
    if (t === "") {
        return { errore: "manca il valore di INDICE" };
    }
    if (!/^[+-]?(\d+([.,]\d*)?|[.,]\d+)$/.test(t)) {
        return { errore: `INDICE non è un numero: "${t}"` };
    }
    const valore = Number(t.replace(",", ".").replace(/^\+/, ""));
    if (!Number.isFinite(valore)) {
        return { errore: `INDICE non è un numero: "${t}"` };
    }
    if (valore <= 0) {
        return { errore: `INDICE deve essere maggiore di 0: "${t}"` };
    }
    if (valore > INDICE_MASSIMO) {
        return { errore: `INDICE non può superare 20: "${t}"` };
    }
    return { valore: String(valore) };
}

// righe: the file's rows already split into fields (the header first);
// nomeArchivio: how names are written in the archive.
// Returns { perCodice, perNome, rifiutate } where the maps give { valore, riga }.
export function leggiRigheDensita(righe, nomeArchivio) {
    const rifiutate = [];
    const perCodice = new Map();
    const perNome = new Map();
    if (righe.length === 0) {
        rifiutate.push({ riga: 1, motivo: "il file è vuoto" });
        return { perCodice, perNome, rifiutate };
    }
    const intestazione = righe[0].map((c) => c.trim().toUpperCase());
    const col = (nome) => intestazione.indexOf(nome);
    const [cCodice, cProv, cCitta, cIndice] = [col("CODICE"), col("PROV"), col("CITTA"), col("INDICE")];
    if (cIndice < 0 || (cCodice < 0 && (cProv < 0 || cCitta < 0))) {
        rifiutate.push({ riga: 1, motivo: "l'intestazione deve essere PROV;CITTA;INDICE oppure CODICE;INDICE" });
        return { perCodice, perNome, rifiutate };
    }
    righe.slice(1).forEach((r, i) => {
        const riga = i + 2;
        if (r.every((c) => c.trim() === "")) {
            return;
        }
        if (r.length > intestazione.length) {
            rifiutate.push({ riga, motivo: "troppi campi" });
            return;
        }
        if (r.length < intestazione.length) {
            rifiutate.push({ riga, motivo: "mancano dei campi" });
            return;
        }
        const { valore, errore } = leggiValore(r[cIndice]);
        const codice = cCodice >= 0 ? r[cCodice].trim().toUpperCase() : "";
        let mappa;
        let chiave;
        let motivo = "";
        if (codice !== "") {
            [mappa, chiave] = [perCodice, codice];
        } else if (cProv < 0) {
            motivo = "manca il campo CODICE";
        } else if (r[cProv].trim() === "" || r[cCitta].trim() === "") {
            motivo = r[cProv].trim() === "" ? "manca il campo PROV" : "manca il campo CITTA";
        } else {
            [mappa, chiave] = [perNome, `${nomeArchivio(r[cProv])};${nomeArchivio(r[cCitta])}`];
        }
        const motivi = [motivo, errore ?? ""].filter((m) => m !== "");
        if (motivi.length > 0) {
            rifiutate.push({ riga, motivo: motivi.join("; ") });
            return;
        }
        const prima = mappa.get(chiave);
        if (prima && Number(prima.valore) !== Number(valore)) {
            rifiutate.push({ riga, motivo: `la riga ${prima.riga} dà già un altro valore per lo stesso comune` });
        } else if (!prima) {
            mappa.set(chiave, { valore, riga });
        }
    });
    return { perCodice, perNome, rifiutate };
}
