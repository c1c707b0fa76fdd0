'use strict';
// The window icon: a green set square standing on a grey ruler, in the
// colours of the classic 16-colour palette. Drawn in a 32-unit square.

const NERO = [0, 0, 0];
const VERDE_SCURO = [0, 128, 0];
const VERDE = [0, 255, 0];
const GRIGIO_SCURO = [128, 128, 128];
const GRIGIO = [192, 192, 192];
const BIANCO = [255, 255, 255];

// fine = true for the large anti-aliased sizes: thinner outlines, finer ticks.
function disegnaIcona(t, fine) {
    const bordo = fine ? 0.7 : 1;

    // set square: a right isosceles triangle with a triangular window
    const esterno = [[4.5, 2.5], [4.5, 24.5], [26.5, 24.5]];
    const foro = [[9.5, 12.5], [9.5, 19.5], [16.5, 19.5]];
    t.riempi([esterno, foro], VERDE, { regola: 'pari' });
    // shaded inner edges, as if the plastic had some thickness
    t.traccia([[6.5, 4.5], [25.5, 23.5]], bordo, VERDE_SCURO, { giunti: 'nessuno' });
    t.traccia([[10.5, 14.5], [10.5, 18.5]], bordo, VERDE_SCURO, { giunti: 'nessuno' });
    t.traccia([[5.5, 23.5], [25.5, 23.5]], bordo, VERDE_SCURO, { giunti: 'nessuno' });
    t.traccia(esterno, bordo, NERO, { chiuso: true });
    t.traccia(foro, bordo, NERO, { chiuso: true });

    // ruler, lying in front of the set square's foot
    t.rettangolo(1, 21, 30, 9, NERO);
    t.rettangolo(2, 22, 28, 7, GRIGIO);
    t.rettangolo(2, 22, 28, 1, BIANCO);
    t.rettangolo(2, 28, 28, 1, GRIGIO_SCURO);
    t.rettangolo(29, 23, 1, 5, GRIGIO_SCURO);
    const passo = fine ? 1.5 : 3;
    for (let k = 0, x = 3; x < 29.5; k++, x += passo) {
        const lunghezza = k % (fine ? 4 : 2) === 0 ? 4 : 2;
        t.rettangolo(x, 23, fine ? 0.5 : 1, lunghezza, NERO);
    }
}

module.exports = { disegnaIcona };
