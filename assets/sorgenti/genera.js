'use strict';
// Draws every picture of the program into the folder given as argument.

const path = require('path');
const { Immagine } = require('./raster');
const { TelaSvg } = require('./svg');
const { disegnaIcona } = require('./icona');
const bottoni = require('./bottoni');
const { disegnaCasa } = require('./casa');
const { disegnaFulmini } = require('./fulmini');

const uscita = process.argv[2] || path.join(__dirname, '..');
const file = (n) => path.join(uscita, n);

// A scaled view of an Immagine, so one 32-unit drawing serves every size.
function scalata(img, k) {
    const s = (p) => [p[0] * k, p[1] * k];
    const pol = (ps) => (Array.isArray(ps[0][0]) ? ps.map((q) => q.map(s)) : ps.map(s));
    return {
        riempi: (ps, c, o) => img.riempi(pol(ps), c, o),
        traccia: (ps, w, c, o) => img.traccia(ps.map(s), w * k, c, o),
        rettangolo: (x, y, w, h, c, o) => img.rettangolo(x * k, y * k, w * k, h * k, c, o),
        punto: () => {},
    };
}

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

function pulsanti() {
    bottoni.freccia(1).salvaPng(file('avanti.png'));
    bottoni.freccia(-1).salvaPng(file('indietro.png'));
    bottoni.uscita().salvaPng(file('uscita.png'));
    bottoni.casetta().salvaPng(file('home.png'));
    bottoni.stampante().salvaPng(file('stampa.png'));
    bottoni.compasso().salvaPng(file('compasso.png'));
    bottoni.salvaPdf().salvaPng(file('pdf.png'));
    bottoni.anteprima().salvaPng(file('anteprima.png'));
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
