'use strict';
// The intro photograph: branching lightning bolts over a dark night sky.
// Bolts are seeded random walks with branches; each is laid down as a white
// core, a violet glow and a wide halo that also lights the clouds.

const { Immagine, casuale } = require('./raster');

const W = 276, H = 185, K = 2;          // drawn at twice the size, then averaged down
const LW = W * K, LH = H * K;

function rumore(caso, passo) {
    const gx = Math.ceil(LW / passo) + 2, gy = Math.ceil(LH / passo) + 2;
    const g = new Float64Array(gx * gy).map(() => caso());
    const liscio = (t) => t * t * (3 - 2 * t);
    return (x, y) => {
        const fx = x / passo, fy = y / passo;
        const ix = Math.floor(fx), iy = Math.floor(fy);
        const tx = liscio(fx - ix), ty = liscio(fy - iy);
        const v = (i, j) => g[j * gx + i];
        const a = v(ix, iy) * (1 - tx) + v(ix + 1, iy) * tx;
        const b = v(ix, iy + 1) * (1 - tx) + v(ix + 1, iy + 1) * tx;
        return a * (1 - ty) + b * ty;
    };
}

function nuvole(caso) {
    const ottave = [90, 45, 22, 11, 5].map((p) => rumore(caso, p * K / 2));
    return (x, y) => {
        let s = 0, peso = 0.5, tot = 0;
        for (const o of ottave) { s += o(x, y) * peso; tot += peso; peso *= 0.55; }
        return s / tot;
    };
}

// A bolt as a list of segments [x0, y0, x1, y1, intensity, width].
function scarica(caso, segmenti, x, y, angolo, intensita, larghezza, terra, profondita, verso) {
    let passi = 0;
    while (y < terra(x) && intensita > 0.04 && x > -20 && x < LW + 20) {
        const l = (2.5 + caso() * 5) * K;
        // jagged steps around the general heading, which itself wanders slowly
        angolo += (caso() - 0.5) * 0.35 + (Math.PI / 2 - angolo) * 0.04 * verso;
        const a = angolo + (caso() - 0.5) * 1.3;
        const nx = x + Math.cos(a) * l, ny = y + Math.sin(a) * l;
        segmenti.push([x, y, nx, ny, intensita, larghezza]);
        x = nx; y = ny; passi++;
        if (profondita < 2 && caso() < 0.06 - profondita * 0.02) {
            const lato = caso() < 0.5 ? -1 : 1;
            scarica(caso, segmenti, x, y, angolo + lato * (0.5 + caso() * 0.7),
                intensita * (0.3 + caso() * 0.2), larghezza * 0.6, terra, profondita + 1, 0.3);
        }
        if (profondita > 0) intensita *= 0.965;
    }
    return passi;
}

// Per pixel, the nearest distance (squared) to a segment.
function distanza2(px, py, s) {
    const [x0, y0, x1, y1] = s;
    const dx = x1 - x0, dy = y1 - y0;
    const t = Math.max(0, Math.min(1, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy || 1)));
    const ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return ex * ex + ey * ey;
}

function disegnaFulmini(seme = 1031) {
    const caso = casuale(seme);
    const cielo = nuvole(caso);
    const colline = rumore(caso, 60 * K);
    const terra = (x) => LH - (14 + colline(x, 0) * 14) * K;

    const segmenti = [];
    // the brightest discharge down the left half, then fainter ones to the right
    const bolts = [
        [78, -4, 1.0, 2.2, 1], [150, -4, 0.33, 1.3, 1],
        [212, -4, 0.38, 1.4, 1], [255, -4, 0.28, 1.1, 1],
    ];
    for (const [x, y, i, w, v] of bolts) {
        scarica(caso, segmenti, x * K, y * K, Math.PI / 2 + (caso() - 0.5) * 0.4, i, w * K, terra, 0, v);
    }
    // long side branches of the main bolt reaching into the right half
    const principale = segmenti.filter((s) => s[4] === 1.0 && s[5] === 2.2 * K);
    for (const f of [0.15, 0.4]) {
        const s = principale[Math.floor(principale.length * f)];
        scarica(caso, segmenti, s[2], s[3], 0.35 + caso() * 0.3, 0.35, 1.0 * K, terra, 1, 0.2);
    }

    const nucleo = new Float64Array(LW * LH);
    const bagliore = new Float64Array(LW * LH);
    const alone = new Float64Array(LW * LH);
    for (const s of segmenti) {
        const [x0, y0, x1, y1, i, w] = s;
        const sc = w * 0.55, sg = w * 2.6 + 2.5 * K, sa = 28 * K;
        const lung = Math.hypot(x1 - x0, y1 - y0);
        const r = 3 * sa;
        const bx0 = Math.max(0, Math.floor(Math.min(x0, x1) - r)), bx1 = Math.min(LW - 1, Math.ceil(Math.max(x0, x1) + r));
        const by0 = Math.max(0, Math.floor(Math.min(y0, y1) - r)), by1 = Math.min(LH - 1, Math.ceil(Math.max(y0, y1) + r));
        for (let y = by0; y <= by1; y += 1) {
            for (let x = bx0; x <= bx1; x += 1) {
                const d2 = distanza2(x + 0.5, y + 0.5, s);
                const k = y * LW + x;
                alone[k] += i * lung * Math.exp(-d2 / (2 * sa * sa)) / (sa * 40);
                if (d2 < 9 * sg * sg) {
                    nucleo[k] = Math.max(nucleo[k], i * Math.exp(-d2 / (2 * sc * sc)));
                    bagliore[k] = Math.max(bagliore[k], i * Math.exp(-d2 / (2 * sg * sg)));
                }
            }
        }
    }

    const grande = new Float64Array(LW * LH * 3);
    for (let y = 0; y < LH; y++) {
        for (let x = 0; x < LW; x++) {
            const k = y * LW + x;
            const h = alone[k];
            const n = cielo(x, y);
            const densita = Math.max(0, n - 0.38) * 2.2;    // thicker cloud is lit more
            const quota = y / LH;
            let r = 0.025 + 0.03 * quota, g = 0.02 + 0.025 * quota, b = 0.06 + 0.05 * quota;
            const luce = densita * (0.05 + h * 1.4) * (1.1 - quota * 0.6);
            r += luce * 0.62; g += luce * 0.5; b += luce * 0.95;
            r += h * 0.22; g += h * 0.14; b += h * 0.38;
            const gl = bagliore[k], c = nucleo[k];
            r += gl * 0.45 + c * 1.9; g += gl * 0.27 + c * 1.85; b += gl * 0.8 + c * 1.8;
            if (y > terra(x)) {      // dark hills, faintly lit by the flashes
                const f = 0.12 + h * 0.25;
                r = 0.01 + r * f * 0.5; g = 0.012 + g * f * 0.5; b = 0.02 + b * f * 0.5;
            }
            const o = k * 3;
            grande[o] = r; grande[o + 1] = g; grande[o + 2] = b;
        }
    }

    const img = new Immagine(W, H, [0, 0, 0, 1]);
    for (let y = 0; y < H; y++) {
        for (let x = 0; x < W; x++) {
            const c = [0, 0, 0];
            for (let j = 0; j < K; j++) {
                for (let i = 0; i < K; i++) {
                    const o = ((y * K + j) * LW + x * K + i) * 3;
                    for (let q = 0; q < 3; q++) c[q] += grande[o + q];
                }
            }
            const grana = (caso() - 0.5) * 0.025;
            const p = (y * W + x) * 4;
            for (let q = 0; q < 3; q++) {
                const v = c[q] / (K * K);
                img.px[p + q] = Math.min(1, 1 - Math.exp(-v * 1.6)) + grana;  // soft film response
            }
        }
    }
    return img;
}

module.exports = { disegnaFulmini };
