'use strict';
// The pictures of the navigation buttons, drawn pixel by pixel in the style
// of small 16-colour toolbar pictures (outlines black, two shades per part).
// Each is drawn in the pixels of its own size; k scales it for displays that
// scale the screens.

const { Immagine, scalata, ellisse, arco } = require('./raster');

const NERO = [0, 0, 0];
const BIANCO = [255, 255, 255];
const GRIGIO = [192, 192, 192];
const GRIGIO_SCURO = [128, 128, 128];
const GIALLO = [255, 255, 0];
const OCRA = [160, 128, 0];

// The picture of w x h pixels at scale k, and the view to draw it through.
function tela(w, h, k) {
    const figura = new Immagine(Math.round(w * k), Math.round(h * k));
    return { figura, img: scalata(figura, k) };
}

// Forward and back: a yellow triangle on a blue bevelled square, 30 x 29.
function freccia(verso, k = 1) {
    const w = 30, h = 29, b = 3;
    const { figura, img } = tela(w, h, k);
    img.rettangolo(0, 0, w, h, [0, 0, 96]);
    img.riempi([[0, 0], [w, 0], [w - b, b], [b, b], [b, h - b], [0, h]], [96, 144, 255]);
    img.riempi([[0, 0], [w, 0], [w - 1, 1], [1, 1], [1, h - 1], [0, h]], [170, 200, 255]);
    img.riempi([[w, h], [0, h], [b, h - b], [w - b, h - b], [w - b, b], [w, 0]], [0, 0, 140]);
    img.rettangolo(b, b, w - 2 * b, h - 2 * b, [0, 64, 208]);
    img.rettangolo(b, b, w - 2 * b, 1, [40, 100, 230]);
    const x = (v) => (verso > 0 ? v : w - v);
    const punta = [[x(10), 6.5], [x(22), 14.5], [x(10), 22.5]];
    const ombra = punta.map(([px, py]) => [px + 1.5, py + 1.5]);
    img.riempi(ombra, [0, 0, 60, 0.8]);
    img.riempi(punta, GIALLO);
    img.traccia(punta, 1, [120, 90, 0], { chiuso: true });
    // a lighter rim on the lit side of the triangle
    img.traccia([[x(11.2), 9], [x(11.2), 20]], 1, [255, 255, 190]);
    return figura;
}

// Exit: an open door with an arrow going in, 32 x 32.
function uscita(k = 1) {
    const { figura, img } = tela(32, 32, k);
    // wall around the door
    img.rettangolo(9, 1, 18, 30, [128, 64, 0]);
    img.rettangolo(9, 1, 18, 30, NERO, {});
    img.rettangolo(10, 2, 16, 29, [160, 96, 32]);
    // dark doorway with a glimpse of floor
    img.rettangolo(12, 4, 12, 27, [16, 16, 48]);
    img.riempi([[12, 31], [24, 31], [24, 26], [12, 28]], [64, 64, 96]);
    // the leaf, swung open towards us on hinges at the left jamb
    const anta = [[12, 4], [3, 1.5], [3, 31.5], [12, 31]];
    img.riempi(anta, [176, 112, 48]);
    img.riempi([[10.5, 6.5], [5, 5], [5, 15], [10.5, 15.5]], [128, 72, 16]);
    img.riempi([[10.5, 19], [5, 19], [5, 28.5], [10.5, 28.5]], [128, 72, 16]);
    img.traccia(anta, 1, NERO, { chiuso: true });
    img.riempi(ellisse(5.2, 17, 1, 1.3, 12), GIALLO);
    // green arrow coming from the right into the doorway
    const f = [[31, 14], [22, 14], [22, 9.5], [14, 16.5], [22, 23.5], [22, 19], [31, 19]];
    img.riempi(f.map(([px, py]) => [px + 1, py + 1]), [0, 0, 0, 0.5]);
    img.riempi(f, [0, 208, 0]);
    img.traccia([[22, 15], [30.5, 15]], 1, [160, 255, 160]);
    img.traccia(f, 1, [0, 80, 0], { chiuso: true });
    return figura;
}

// Home: a small house, 25 x 26.
function casetta(k = 1) {
    const { figura, img } = tela(25, 26, k);
    // chimney behind the roof
    img.rettangolo(16, 2, 4, 8, NERO);
    img.rettangolo(17, 3, 2, 7, [176, 48, 32]);
    // walls
    img.rettangolo(4, 11, 17, 14, NERO);
    img.rettangolo(5, 12, 15, 12, [255, 240, 176]);
    img.rettangolo(5, 22, 15, 2, [224, 200, 128]);
    // door and window
    img.rettangolo(7, 15, 5, 10, NERO);
    img.rettangolo(8, 16, 3, 8, [160, 80, 16]);
    img.punto(10, 20, GIALLO);
    img.rettangolo(14, 15, 5, 5, NERO);
    img.rettangolo(15, 16, 3, 3, [96, 176, 255]);
    // roof
    const tetto = [[0.5, 13.5], [12.5, 1.5], [24.5, 13.5]];
    img.riempi([[0.5, 13.5], [12.5, 1.5], [24.5, 13.5], [21.5, 13.5], [12.5, 4.5], [3.5, 13.5]], [208, 0, 0]);
    img.traccia(tetto, 1, NERO, { chiuso: false, estremi: 'quadri' });
    img.traccia([[3.5, 13.5], [12.5, 4.5], [21.5, 13.5]], 1, NERO, { estremi: 'quadri' });
    img.traccia([[0.5, 13.5], [3.5, 13.5]], 1, NERO);
    img.traccia([[21.5, 13.5], [24.5, 13.5]], 1, NERO);
    // ground
    img.rettangolo(1, 25, 23, 1, [0, 128, 0]);
    return figura;
}

// Print: a printer with a sheet, 24 x 23.
function stampante(k = 1) {
    const { figura, img } = tela(24, 23, k);
    // the sheet standing in the feeder, with lines of text
    img.rettangolo(5, 0, 13, 11, NERO);
    img.rettangolo(6, 1, 11, 10, BIANCO);
    for (const y of [3, 5, 7]) img.rettangolo(7, y, y === 7 ? 6 : 9, 1, GRIGIO_SCURO);
    // body
    img.riempi([[1, 9], [23, 9], [23, 20], [1, 20]], NERO);
    img.rettangolo(2, 10, 20, 9, GRIGIO);
    img.rettangolo(2, 10, 20, 1, BIANCO);
    img.rettangolo(2, 15, 20, 4, GRIGIO_SCURO);
    img.rettangolo(4, 12, 16, 1, NERO);
    img.rettangolo(18, 16, 2, 2, [0, 255, 0]);
    // feet and the printed sheet coming out at the front
    img.rettangolo(2, 20, 3, 2, NERO);
    img.rettangolo(19, 20, 3, 2, NERO);
    img.rettangolo(6, 16, 10, 7, NERO);
    img.rettangolo(7, 17, 8, 5, BIANCO);
    img.rettangolo(8, 19, 6, 1, GRIGIO_SCURO);
    return figura;
}

// Municipality not in the archive: a pen and a pair of compasses on a sheet, 32 x 32.
function compasso(k = 1) {
    const { figura, img } = tela(32, 32, k);
    // the sheet with a folded corner, two lines of writing
    const foglio = [[2.5, 2.5], [21.5, 2.5], [27.5, 8.5], [27.5, 30.5], [2.5, 30.5]];
    img.riempi(foglio, BIANCO);
    img.riempi([[21.5, 2.5], [21.5, 8.5], [27.5, 8.5]], GRIGIO);
    img.traccia(foglio, 1, NERO, { chiuso: true });
    img.traccia([[21.5, 2.5], [21.5, 8.5], [27.5, 8.5]], 1, NERO);
    img.rettangolo(5, 6, 9, 1, GRIGIO_SCURO);
    img.rettangolo(5, 9, 7, 1, GRIGIO_SCURO);
    img.rettangolo(5, 12, 8, 1, GRIGIO_SCURO);
    // the arc the compasses are drawing, centred on the needle
    const ago = [12, 22], mina = [24.5, 20];
    const raggio = Math.hypot(mina[0] - ago[0], mina[1] - ago[1]);
    const a0 = Math.atan2(mina[1] - ago[1], mina[0] - ago[0]);
    img.traccia(arco(ago[0], ago[1], raggio, raggio, a0 - 0.15, a0 + 0.62, 16), 1, [0, 0, 192]);
    // compasses: a knob, a hinge and two steel legs
    const cx = 20, cy = 5;
    img.rettangolo(19, 0, 2, 3, NERO);
    const gamba = (x, y) => [[cx - 1.3, cy], [cx + 1.3, cy], [x + 0.8, y], [x - 0.8, y]];
    const sinistra = gamba(ago[0] + 0.5, ago[1] - 2.5), destra = gamba(mina[0] - 0.8, mina[1] - 3);
    for (const g of [sinistra, destra]) {
        img.riempi(g, GRIGIO);
        img.traccia(g, 1, NERO, { chiuso: true });
    }
    img.traccia([[ago[0] + 0.5, ago[1] - 2.5], ago], 1, NERO);
    img.riempi([[mina[0] - 2, mina[1] - 3], [mina[0] + 0.4, mina[1] - 3], mina], [255, 176, 48]);
    img.traccia([[mina[0] - 2, mina[1] - 3], [mina[0] + 0.4, mina[1] - 3], mina], 0.8, NERO, { chiuso: true });
    img.riempi(ellisse(cx, cy, 2.8, 2.8, 20), NERO);
    img.riempi(ellisse(cx - 0.4, cy - 0.4, 1.5, 1.5, 16), GRIGIO);
    // pen lying along the foot of the sheet, nib to the left
    const penna = [[18, 24.4], [19.2, 27.3], [8.2, 30.4], [7, 27.5]];
    img.riempi(penna, [0, 64, 192]);
    img.traccia([[18.2, 25.5], [7.5, 28.5]], 0.8, [96, 160, 255]);
    img.traccia(penna, 1, NERO, { chiuso: true });
    const pennino = [[7, 27.5], [8.2, 30.4], [2.5, 30.8]];
    img.riempi(pennino, [230, 200, 80]);
    img.traccia(pennino, 1, NERO, { chiuso: true });
    img.traccia([[17, 25], [13, 26.1]], 1, [230, 200, 80]); // clip
    return figura;
}

// A sheet of paper with a folded top right corner, its outline and lines of text.
function foglio(img, x0, x1, righe) {
    const f = [[x0 + 0.5, 1.5], [x1 - 5.5, 1.5], [x1 + 0.5, 7.5], [x1 + 0.5, 30.5], [x0 + 0.5, 30.5]];
    img.riempi(f, BIANCO);
    img.riempi([[x1 - 5.5, 1.5], [x1 - 5.5, 7.5], [x1 + 0.5, 7.5]], GRIGIO);
    img.traccia(f, 1, NERO, { chiuso: true });
    img.traccia([[x1 - 5.5, 1.5], [x1 - 5.5, 7.5], [x1 + 0.5, 7.5]], 1, NERO);
    for (const [y, w] of righe) img.rettangolo(x0 + 3, y, w, 1, GRIGIO_SCURO);
}

// A sheet with a coloured three-letter label across it, 32 x 32.
function foglioConEtichetta(k, sigla, colore, chiaro) {
    const { figura, img } = tela(32, 32, k);
    foglio(img, 4, 26, [[5, 10], [8, 14], [11, 12], [26, 16], [28, 11]]);
    // the label sticks out on the left, as on a document's icon
    img.rettangolo(1, 14, 26, 10, NERO);
    img.rettangolo(2, 15, 24, 8, colore);
    img.rettangolo(2, 15, 24, 1, chiaro);
    const lettere = {
        P: ['###', '#.#', '###', '#..', '#..'],
        D: ['##.', '#.#', '#.#', '#.#', '##.'],
        F: ['###', '#..', '##.', '#..', '#..'],
        O: ['###', '#.#', '#.#', '#.#', '###'],
        T: ['###', '.#.', '.#.', '.#.', '.#.'],
    };
    let x = 8;
    for (const l of sigla) {
        lettere[l].forEach((riga, dy) => {
            [...riga].forEach((c, dx) => {
                if (c === '#') img.punto(x + dx, 17 + dy, BIANCO);
            });
        });
        x += 5;
    }
    return figura;
}

// Save as PDF: a sheet with a red "PDF" label across it, 32 x 32.
function salvaPdf(k = 1) {
    return foglioConEtichetta(k, 'PDF', [208, 0, 0], [240, 80, 80]);
}

// Export for a word processor: the same sheet with a blue "ODT" label.
function odt(k = 1) {
    return foglioConEtichetta(k, 'ODT', [0, 64, 192], [80, 140, 240]);
}

// A floppy disk: blue body, metal shutter, white label; 32 x 32.
function dischetto(img, x0, y0, lato) {
    const q = (v) => v * lato / 26;
    const x = (v) => x0 + q(v), y = (v) => y0 + q(v);
    const corpo = [[x(0), y(0)], [x(22), y(0)], [x(26), y(4)], [x(26), y(26)], [x(0), y(26)]];
    img.riempi(corpo, [0, 48, 160]);
    img.traccia(corpo, 1, NERO, { chiuso: true });
    img.rettangolo(x(6), y(0.5), q(13), q(8), GRIGIO);
    img.rettangolo(x(14), y(2), q(3), q(5), [64, 64, 64]);
    img.rettangolo(x(4), y(13), q(18), q(12), BIANCO);
    img.rettangolo(x(6), y(16), q(13), 1, GRIGIO_SCURO);
    img.rettangolo(x(6), y(19), q(10), 1, GRIGIO_SCURO);
}

// Save the assessment: a floppy disk with a small lightning bolt, 32 x 32.
function salvaValutazione(k = 1) {
    const { figura, img } = tela(32, 32, k);
    dischetto(img, 3, 3, 26);
    const lampo = [[27, 0.5], [21, 9], [25, 9], [20, 17], [30, 6.5], [26, 6.5], [31, 0.5]];
    img.riempi(lampo, GIALLO);
    img.traccia(lampo, 1, OCRA, { chiuso: true });
    return figura;
}

// Open an assessment: an open yellow folder with a sheet in it, 32 x 32.
function apriValutazione(k = 1) {
    const { figura, img } = tela(32, 32, k);
    const dietro = [[1.5, 6.5], [10.5, 6.5], [13.5, 9.5], [27.5, 9.5], [27.5, 28.5], [1.5, 28.5]];
    img.riempi(dietro, OCRA);
    img.traccia(dietro, 1, NERO, { chiuso: true });
    foglio(img, 6, 24, [[6, 8], [9, 12], [12, 10]]);
    const davanti = [[1.5, 28.5], [6.5, 14.5], [31.5, 14.5], [27.5, 28.5]];
    img.riempi(davanti, GIALLO);
    img.traccia(davanti, 1, NERO, { chiuso: true });
    img.traccia([[7.5, 16], [29.5, 16]], 1, [255, 255, 190]);
    return figura;
}

// Earlier assessments: a stack of sheets under a clock, 32 x 32.
function cronologia(k = 1) {
    const { figura, img } = tela(32, 32, k);
    for (const d of [4, 2, 0]) {
        const f = [[2.5 + d, 2.5 + d], [20.5 + d, 2.5 + d], [20.5 + d, 24.5 + d], [2.5 + d, 24.5 + d]];
        img.riempi(f, BIANCO);
        img.traccia(f, 1, NERO, { chiuso: true });
    }
    for (const y of [9, 12, 15]) img.rettangolo(9, y, 10, 1, GRIGIO_SCURO);
    img.riempi(ellisse(22, 22, 9, 9, 40), NERO);
    img.riempi(ellisse(22, 22, 7.6, 7.6, 40), [255, 255, 220]);
    img.traccia([[22, 22], [22, 16]], 1.6, NERO);
    img.traccia([[22, 22], [26.5, 24.5]], 1.6, [208, 0, 0]);
    img.riempi(ellisse(22, 22, 1.2, 1.2, 12), NERO);
    return figura;
}

// Print preview: a sheet of text under a magnifying glass, 32 x 32.
function anteprima(k = 1) {
    const { figura, img } = tela(32, 32, k);
    foglio(img, 2, 24, [[5, 11], [8, 15], [11, 13], [14, 15], [17, 9], [20, 14], [23, 12], [26, 15]]);
    // the handle, down to the bottom right corner
    img.traccia([[21, 21], [30, 30]], 4, NERO, { estremi: 'quadri' });
    img.traccia([[22, 22], [29.5, 29.5]], 2, [176, 112, 48]);
    // the lens, with the magnified lines seen through it
    img.riempi(ellisse(15.5, 15.5, 7.5, 7.5, 40), NERO);
    img.riempi(ellisse(15.5, 15.5, 6, 6, 40), [64, 144, 255]);
    img.rettangolo(11, 13, 9, 2, [0, 40, 140]);
    img.rettangolo(10, 17, 11, 2, [0, 40, 140]);
    img.traccia(arco(15.5, 15.5, 4.5, 4.5, 3.5, 4.6, 10), 1, [220, 240, 255]);
    return figura;
}

// Risk R1: a yellow warning sign with a black lightning bolt on it, over a
// small red "R1" plate, 32 x 32.
function rischio(k = 1, testo = 'R1', fondo = [208, 0, 0]) {
    const { figura, img } = tela(32, 32, k);
    const segnale = [[16, 1.5], [30.5, 25.5], [1.5, 25.5]];
    img.riempi(segnale.map(([px, py]) => [px + 1, py + 1]), [0, 0, 0, 0.5]);
    img.riempi(segnale, NERO);
    img.riempi([[16, 4.5], [28, 24], [4, 24]], GIALLO);
    img.traccia([[15.5, 6], [6.5, 22.5]], 1, [255, 255, 190]);
    const saetta = [[18, 7], [12, 16.5], [15.5, 16.5], [12.5, 23], [20.5, 13.5], [16.8, 13.5], [19.5, 7]];
    img.riempi(saetta, NERO);
    // the plate under the sign, with "R1" in white
    img.rettangolo(8, 25, 16, 7, NERO);
    img.rettangolo(9, 26, 14, 5, fondo);
    const lettere = {
        R: ['##.', '#.#', '##.', '#.#', '#.#'],
        1: ['.#', '##', '.#', '.#', '.#'],
        2: ['##.', '..#', '.#.', '#..', '###'],
        4: ['#.#', '#.#', '###', '..#', '..#'],
    };
    let x = 12;
    for (const l of testo) {
        lettere[l].forEach((riga, dy) => {
            [...riga].forEach((c, dx) => {
                if (c === '#') img.punto(x + dx, 26 + dy, BIANCO);
            });
        });
        x += 5;
    }
    return figura;
}

module.exports = {
    freccia, uscita, casetta, stampante, compasso, salvaPdf, anteprima, odt, salvaValutazione,
    apriValutazione, cronologia, rischio,
};
