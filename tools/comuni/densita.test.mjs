// node --test tools/comuni/densita.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { leggiValore, leggiRigheDensita } from "./densita.mjs";

const qui = path.dirname(fileURLToPath(import.meta.url));
const CASI = path.join(qui, "../../tests/data/valori-densita.txt");

const nome = (n) => n.trim().replace(/'/g, "^").toUpperCase();

test("the values the import accepts and refuses", () => {
    const righe = fs.readFileSync(CASI, "utf8").split("\n").filter((r) => r !== "" && !r.startsWith("#"));
    assert.ok(righe.length > 10);
    for (const r of righe) {
        const [valore, atteso] = r.split("\t");
        const { errore } = leggiValore(valore);
        assert.equal(errore === undefined ? "ok" : "no", atteso, `"${valore}": ${errore}`);
    }
});

test("every refused line is reported with its number", () => {
    const { perNome, rifiutate } = leggiRigheDensita(
        [
            ["PROV", "CITTA", "INDICE"],
            ["MILANO", "MILANO", "4"],
            ["ROMA", "ROMA", "0"],
            ["", "", ""],
            ["PAVIA", "VALVERDE", "21"],
            ["LECCE", "CASTRO"],
            ["", "X", "2"],
            ["MILANO", "MILANO", "5"],
            ["CATANIA", "VALVERDE", "3,1"],
        ],
        nome,
    );
    assert.deepEqual(
        rifiutate.map((r) => r.riga),
        [3, 5, 6, 7, 8],
    );
    assert.match(rifiutate[0].motivo, /maggiore di 0/);
    assert.match(rifiutate[1].motivo, /non può superare 20/);
    assert.match(rifiutate[2].motivo, /mancano dei campi/);
    assert.match(rifiutate[3].motivo, /manca il campo PROV/);
    assert.match(rifiutate[4].motivo, /la riga 2 dà già un altro valore/);
    assert.deepEqual([...perNome.keys()], ["MILANO;MILANO", "CATANIA;VALVERDE"]);
    assert.equal(perNome.get("CATANIA;VALVERDE").valore, "3.1");
});

test("a header without INDICE is refused on line 1", () => {
    const { rifiutate } = leggiRigheDensita([["PROV", "CITTA"], ["MILANO", "MILANO"]], nome);
    assert.deepEqual(rifiutate.map((r) => r.riga), [1]);
});
