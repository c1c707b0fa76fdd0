'use strict';
// The step-1 drawing: a house in three-quarter view (parallel projection) with
// the dimension arrows L (long side), W (short side) and H (ground to ridge).

const { Immagine, arco, piano } = require('./raster');

const NERO = [0, 0, 0];
const BIANCO = [255, 255, 255];

const somma = (p, q) => [p[0] + q[0], p[1] + q[1]];
const diff = (p, q) => [p[0] - q[0], p[1] - q[1]];
const per = (p, k) => [p[0] * k, p[1] * k];
const unita = (p) => per(p, 1 / Math.hypot(p[0], p[1]));

function disegnaCasa() {
    const img = new Immagine(444, 326, [255, 255, 255, 1]);

    // the plan: near corner, long side going back to the left, short side to the right
    const A = [252, 252];
    const lungo = [-190, -50];
    const corto = [125, -42];
    const altezzaMuri = 92;
    const altezzaColmo = 160;
    const su = (p, h) => [p[0], p[1] - h];

    const B = somma(A, lungo);
    const C = somma(A, corto);
    const Am = su(A, altezzaMuri), Bm = su(B, altezzaMuri), Cm = su(C, altezzaMuri);
    const M = per(somma(A, C), 0.5);
    const G = su(M, altezzaColmo);   // ridge at the gable

    // walls
    const muroLungo = [B, A, Am, Bm];
    const muroCorto = [A, C, Cm, G, Am];
    img.riempi(muroLungo, [255, 226, 60]);
    img.riempi(muroCorto, [236, 188, 36]);
    img.riempi([[A[0], A[1] - 6], A, B, [B[0], B[1] - 6]], [232, 200, 40]);  // plinth
    img.riempi([[A[0], A[1] - 6], A, C, [C[0], C[1] - 6]], [210, 160, 24]);

    // three arched windows on the long side
    const lungL = Math.hypot(lungo[0], lungo[1]);
    const pianoLungo = piano(B, per(unita(diff(A, B)), 1), [0, -1]);
    for (const u of [0.2, 0.5, 0.8].map((f) => f * lungL)) {
        finestra(img, pianoLungo, u, 24, 24, 54);
    }

    // arched double door on the gable side
    const lungC = Math.hypot(corto[0], corto[1]);
    const pianoCorto = piano(A, unita(corto), [0, -1]);
    porta(img, pianoCorto, lungC / 2, 36, 62);

    // outlines of the walls, whose tops the roof then hides, and the eave shadow
    img.traccia(muroLungo, 1.5, NERO, { chiuso: true });
    img.traccia([A, C, Cm], 1.5, NERO);
    img.riempi([Am, Bm, somma(Bm, [0, 17]), somma(Am, [0, 17])], [0, 0, 0, 0.16]);

    // roof: the slope seen from the long side, with overhangs
    const falda = (s, t) => somma(somma(G, per(lungo, s)), per(diff(Am, G), t));
    const d0 = -0.04, d1 = 1.04, t1 = 1.13;
    const tetto = [falda(d0, 0), falda(d1, 0), falda(d1, t1), falda(d0, t1)];
    img.riempi(tetto, [44, 168, 64]);
    for (let k = 1; k < 7; k++) {
        const t = (k / 7) * t1;
        img.traccia([falda(d0 + 0.01, t), falda(d1 - 0.01, t)], 1, [20, 120, 40]);
    }
    img.traccia(tetto, 1.5, NERO, { chiuso: true });

    // front verges: the thickness of the two slopes above the gable
    const spessore = [0, 7];
    const vergaS = [falda(d0, 0), falda(d0, t1)];
    const dietro = (t) => somma(somma(G, per(lungo, d0)), per(diff(Cm, G), t));
    const vergaD = [dietro(0), dietro(t1)];
    for (const [p, q] of [vergaD, vergaS]) {
        const banda = [p, q, somma(q, spessore), somma(p, spessore)];
        img.riempi(banda, [0, 104, 36]);
        img.traccia(banda, 1.5, NERO, { chiuso: true });
    }

    // dimensions
    const scosta = [0, 28];
    quota(img, somma(B, scosta), somma(A, scosta), B, A);
    quota(img, somma(A, scosta), somma(C, scosta), A, C);
    lettera(img, 'L', somma(per(somma(A, B), 0.5), [-10, 40]));
    lettera(img, 'W', somma(per(somma(A, C), 0.5), [-12, 42]));

    // H: from the ground to the ridge, measured in the plane of the gable
    const xH = 408;
    const l = (xH - M[0]) / corto[0];
    const basso = somma(M, per(corto, l));
    const alto = somma(G, per(corto, l));
    tratteggio(img, somma(C, per(corto, 0.05)), somma(basso, per(corto, 0.06)));
    tratteggio(img, somma(G, per(corto, 0.08)), somma(alto, per(corto, 0.06)));
    freccia(img, basso, alto);
    lettera(img, 'H', [xH + 12, (basso[1] + alto[1]) / 2 - 15]);
    return img;
}

function finestra(img, p, u, larg, base, imposta) {
    const r = larg / 2;
    const sagoma = (m) => {
        const pts = [[u - r - m, base - m], [u + r + m, base - m]];
        for (const [x, y] of arco(u, imposta, r + m, r + m, 0, Math.PI, 20)) pts.push([x, y]);
        return pts.map(([x, y]) => p(x, y));
    };
    img.riempi(sagoma(3), BIANCO);
    img.traccia(sagoma(3), 1, NERO, { chiuso: true });
    img.riempi(sagoma(0), [70, 140, 230]);
    // a pale reflection on the glass
    img.riempi([p(u - r + 2, base + 4), p(u - r + 6, base + 4), p(u + r - 2, imposta + 6), p(u + r - 6, imposta + 6)], [170, 210, 255, 0.7]);
    img.traccia([p(u, base), p(u, imposta + r)], 2, BIANCO);
    img.traccia([p(u - r, imposta - 4), p(u + r, imposta - 4)], 2, BIANCO);
    img.traccia(sagoma(0), 1, NERO, { chiuso: true });
    img.traccia([p(u - r - 5, base - 3), p(u + r + 5, base - 3)], 2.5, [200, 200, 200]);  // sill
}

function porta(img, p, u, larg, alt) {
    const r = larg / 2;
    const imposta = alt - r;
    const sagoma = (m) => {
        const pts = [[u - r - m, 6], [u + r + m, 6]];
        for (const [x, y] of arco(u, imposta, r + m, r + m, 0, Math.PI, 24)) pts.push([x, y]);
        return pts.map(([x, y]) => p(x, y));
    };
    img.riempi(sagoma(3), [190, 190, 180]);
    img.traccia(sagoma(3), 1, NERO, { chiuso: true });
    img.riempi(sagoma(0), [150, 84, 30]);
    // panels of the two leaves
    for (const s of [-1, 1]) {
        const x0 = u + s * 4, x1 = u + s * (r - 4);
        const pannello = (y0, y1) => [p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1)];
        img.traccia(pannello(12, 30), 1, [100, 50, 14], { chiuso: true });
        img.traccia(pannello(34, imposta), 1, [100, 50, 14], { chiuso: true });
        img.riempi(arco(...p(u + s * 2.5, 32), 1.6, 1.6, 0, 2 * Math.PI, 10), [240, 200, 60]);
    }
    img.traccia([p(u, 6), p(u, alt)], 1.5, [70, 34, 8]);
    img.traccia(sagoma(0), 1.2, NERO, { chiuso: true });
    // door step
    img.riempi([p(u - r - 6, 6), p(u + r + 6, 6), p(u + r + 6, 0), p(u - r - 6, 0)], [170, 170, 170]);
    img.traccia([p(u - r - 6, 6), p(u + r + 6, 6), p(u + r + 6, 0), p(u - r - 6, 0)], 1, NERO, { chiuso: true });
}

// A dimension line with arrowheads at both ends and short extension lines.
function quota(img, p, q, da, a) {
    for (const [x, y] of [[p, da], [q, a]]) img.traccia([somma(y, [0, 5]), somma(x, [0, 6])], 1, NERO);
    freccia(img, p, q);
}

function freccia(img, p, q) {
    img.traccia([p, q], 1.6, NERO, { giunti: 'nessuno' });
    for (const [x, y] of [[p, q], [q, p]]) {
        const d = unita(diff(y, x));
        const n = [-d[1], d[0]];
        const base = somma(x, per(d, 12));
        img.riempi([x, somma(base, per(n, 4)), somma(base, per(n, -4))], NERO);
    }
}

function tratteggio(img, p, q) {
    const l = Math.hypot(q[0] - p[0], q[1] - p[1]);
    const d = unita(diff(q, p));
    for (let s = 0; s < l; s += 7) {
        img.traccia([somma(p, per(d, s)), somma(p, per(d, Math.min(l, s + 4)))], 1, [90, 90, 90], { giunti: 'nessuno' });
    }
}

// Large block letters drawn as strokes, 30 px high, from the top left corner.
function lettera(img, c, [x, y]) {
    const h = 30;
    const tratti = {
        L: [[[0, 0], [0, h], [17, h]]],
        W: [[[0, 0], [6, h], [12, 8], [18, h], [24, 0]]],
        H: [[[0, 0], [0, h]], [[18, 0], [18, h]], [[0, h / 2], [18, h / 2]]],
    }[c];
    for (const t of tratti) {
        img.traccia(t.map(([a, b]) => [x + a, y + b]), 4.5, NERO, { estremi: 'quadri' });
    }
}

module.exports = { disegnaCasa };
