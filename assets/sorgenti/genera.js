'use strict';
// Draws every picture of the program into the folder given as argument.

const path = require('path');
const { Immagine, scalata } = require('./raster');
const { TelaSvg } = require('./svg');
const { disegnaIcona } = require('./icona');
const bottoni = require('./bottoni');
const { disegnaCasa } = require('./casa');
const { disegnaFulmini } = require('./fulmini');

const uscita = process.argv[2] || path.join(__dirname, '..');
const file = (n) => path.join(uscita, n);

function icone() {
    const piccola = new Immagine(32, 32);
    piccola.campioni = 1;
    disegnaIcona(piccola, false);
    piccola.salvaPng(file('icona.png'));

    const svg = new TelaSvg(32, 32);
    disegnaIcona(svg, true);
    svg.salva(file('icona.svg'), 'Folgo10');

    for (const lato of [16, 48, 64, 128, 256]) {
        const img = new Immagine(lato, lato);
        disegnaIcona(scalata(img, lato / 32), lato >= 48);
        img.salvaPng(file(`icona-${lato}.png`));
    }
}

// Each button picture at its own size and at 1.5 and 2 times it, for
// displays that scale the screens (name@1.5x.png, name@2x.png).
function pulsanti() {
    for (const [k, suffisso] of [[1, ''], [1.5, '@1.5x'], [2, '@2x']]) {
        bottoni.freccia(1, k).salvaPng(file(`avanti${suffisso}.png`));
        bottoni.freccia(-1, k).salvaPng(file(`indietro${suffisso}.png`));
        bottoni.uscita(k).salvaPng(file(`uscita${suffisso}.png`));
        bottoni.casetta(k).salvaPng(file(`home${suffisso}.png`));
        bottoni.stampante(k).salvaPng(file(`stampa${suffisso}.png`));
        bottoni.compasso(k).salvaPng(file(`compasso${suffisso}.png`));
        bottoni.salvaPdf(k).salvaPng(file(`pdf${suffisso}.png`));
        bottoni.anteprima(k).salvaPng(file(`anteprima${suffisso}.png`));
        bottoni.rischio(k).salvaPng(file(`rischio${suffisso}.png`));
        bottoni.rischio(k, '24', [0, 70, 190]).salvaPng(file(`rischio2024${suffisso}.png`));
        bottoni.odt(k).salvaPng(file(`odt${suffisso}.png`));
        bottoni.salvaValutazione(k).salvaPng(file(`salva${suffisso}.png`));
        bottoni.apriValutazione(k).salvaPng(file(`apri${suffisso}.png`));
        bottoni.cronologia(k).salvaPng(file(`cronologia${suffisso}.png`));
    }
}

function casa() {
    disegnaCasa().salvaPng(file('casa.png'));
}

// The photograph goes out as PPM; genera.sh turns it into the JPEG.
function fulmini() {
    disegnaFulmini().salvaPpm(file('fulmini.ppm'));
}

const quali = process.argv.slice(3);
const lavori = { icone, pulsanti, casa, fulmini };
for (const [nome, lavoro] of Object.entries(lavori)) {
    if (quali.length === 0 || quali.includes(nome)) lavoro();
}
