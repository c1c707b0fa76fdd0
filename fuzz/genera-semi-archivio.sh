#!/usr/bin/env bash
# Writes the seeds of fuzz_ArchivioComuni: small real SQLite databases in
# 512-byte pages, each one of the shapes "Comuni.flg" may come in. Fictitious
# names and densities. Run again only to change the seeds:
#   fuzz/genera-semi-archivio.sh
set -euo pipefail
cd "$(dirname "$0")/corpus/fuzz_ArchivioComuni"
command -v sqlite3 >/dev/null || { echo "sqlite3 not found (tools/install-deps.sh installs it)" >&2; exit 1; }

tabella="CREATE TABLE Comuni (STATO TEXT, REGIONE TEXT, PROV TEXT, CITTA TEXT, INDICE);"
righe="
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','SULMONA',2.5);
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','SANT^ANGELO','2,5');
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','AQ VUOTO','');
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','AQ NULLO',NULL);
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','AQ TESTO','molti');
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','AQ BINARIO',X'00FF');
INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','AQ NEGATIVO',-1);
INSERT INTO Comuni VALUES ('ITALIA','EMILIA ROMAGNA','Forlì','FORLÌ',0);
INSERT INTO Comuni VALUES ('ITALIA','EMILIA ROMAGNA','Forlì','SULMONA',9);
INSERT INTO Comuni VALUES ('CITTA DEL VATICANO','SCV','SCV','CITTA DEL VATICANO',1);
INSERT INTO Comuni VALUES ('ITALIA','VALLE D^AOSTA','AOSTA',NULL,3);
"

nuovo() {
    rm -f "$1"
    sqlite3 "$1" "PRAGMA page_size=512; $2" >/dev/null
}

nuovo buono.flg "$tabella BEGIN; $righe COMMIT; VACUUM;"
nuovo con-indici.flg "$tabella BEGIN; $righe COMMIT;
    CREATE INDEX i_prov ON Comuni (STATO, REGIONE, PROV); CREATE INDEX i_citta ON Comuni (CITTA); VACUUM;"
nuovo campi-minuscoli.flg "CREATE TABLE comuni (stato, regione, prov, citta INTEGER, indice REAL);
    INSERT INTO comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA',42,'7.5');
    INSERT INTO comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','PRATOLA',1e308); VACUUM;"
nuovo senza-indice.flg "CREATE TABLE Comuni (STATO, REGIONE, PROV, CITTA);
    INSERT INTO Comuni VALUES ('ITALIA','ABRUZZO','L^AQUILA','SULMONA'); VACUUM;"
nuovo senza-tabella.flg "CREATE TABLE Province (NOME); INSERT INTO Province VALUES ('L^AQUILA'); VACUUM;"
nuovo wal.flg "PRAGMA journal_mode=WAL; $tabella $righe"
sqlite3 wal.flg "PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
rm -f wal.flg-wal wal.flg-shm
: >vuoto.flg
ls -l
