'use strict';
// Minimal software rasteriser for the program's pictures: filled polygons with
// nonzero or even-odd rule, supersampled anti-aliasing (or none, for the crisp
// 16-colour look), strokes built from polygons, and PNG/PPM writers.
// No dependencies beyond Node's own zlib, so the output is repeatable.

const fs = require('fs');
const zlib = require('zlib');

class Immagine {
    constructor(w, h, sfondo = [0, 0, 0, 0]) {
        this.w = w;
        this.h = h;
        this.px = new Float64Array(w * h * 4);
        for (let i = 0; i < w * h; i++) {
            this.px.set(normalizza(sfondo), i * 4);
        }
        this.campioni = 4;   // supersampling per axis; 1 = no anti-aliasing
    }

    // Composites a colour over pixel (x, y) with the given coverage.
    mescola(x, y, colore, copertura) {
        if (x < 0 || y < 0 || x >= this.w || y >= this.h || copertura <= 0) return;
        const [r, g, b, a0] = colore;
        const a = a0 * Math.min(1, copertura);
        const i = (y * this.w + x) * 4;
        const p = this.px;
        const da = p[i + 3];
        const oa = a + da * (1 - a);
        if (oa <= 0) return;
        p[i] = (r * a + p[i] * da * (1 - a)) / oa;
        p[i + 1] = (g * a + p[i + 1] * da * (1 - a)) / oa;
        p[i + 2] = (b * a + p[i + 2] * da * (1 - a)) / oa;
        p[i + 3] = oa;
    }

    // Fills one or more closed polygons (arrays of [x, y]) as a single shape.
    riempi(poligoni, colore, opzioni = {}) {
        if (!Array.isArray(poligoni[0][0])) poligoni = [poligoni];
        const pari = opzioni.regola === 'pari';
        const s = opzioni.campioni || this.campioni;
        const col = normalizza(colore);
        let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
        const lati = [];
        for (const pol of poligoni) {
            for (let k = 0; k < pol.length; k++) {
                const a = pol[k], b = pol[(k + 1) % pol.length];
                x0 = Math.min(x0, a[0]); x1 = Math.max(x1, a[0]);
                y0 = Math.min(y0, a[1]); y1 = Math.max(y1, a[1]);
                if (a[1] !== b[1]) lati.push(a, b);
            }
        }
        const py0 = Math.max(0, Math.floor(y0)), py1 = Math.min(this.h - 1, Math.ceil(y1));
        const px0 = Math.max(0, Math.floor(x0)), px1 = Math.min(this.w - 1, Math.ceil(x1));
        if (py0 > py1 || px0 > px1) return;
        const larg = px1 - px0 + 1;
        const cop = new Float64Array(larg);
        for (let py = py0; py <= py1; py++) {
            cop.fill(0);
            for (let j = 0; j < s; j++) {
                const sy = py + (j + 0.5) / s;
                const incroci = [];
                for (let k = 0; k < lati.length; k += 2) {
                    const a = lati[k], b = lati[k + 1];
                    const ya = a[1], yb = b[1];
                    if ((sy >= ya && sy < yb) || (sy >= yb && sy < ya)) {
                        const x = a[0] + (sy - ya) * (b[0] - a[0]) / (yb - ya);
                        incroci.push([x, yb > ya ? 1 : -1]);
                    }
                }
                incroci.sort((p, q) => p[0] - q[0]);
                let avvolgimento = 0;
                for (let k = 0; k < incroci.length - 1; k++) {
                    avvolgimento += pari ? 1 : incroci[k][1];
                    const dentro = pari ? (avvolgimento % 2 === 1) : avvolgimento !== 0;
                    if (!dentro) continue;
                    // sample columns at px + (i + 0.5) / s inside [xa, xb)
                    const xa = incroci[k][0], xb = incroci[k + 1][0];
                    const ia = Math.max(Math.ceil(xa * s - 0.5), px0 * s);
                    const ib = Math.min(Math.ceil(xb * s - 0.5) - 1, (px1 + 1) * s - 1);
                    for (let c = ia; c <= ib; c++) {
                        cop[Math.floor(c / s) - px0] += 1;
                    }
                }
            }
            for (let i = 0; i < larg; i++) {
                if (cop[i] > 0) this.mescola(px0 + i, py, col, cop[i] / (s * s));
            }
        }
    }

    // Strokes an open (or closed) polyline of the given width.
    traccia(punti, spessore, colore, opzioni = {}) {
        this.riempi(contornoTratto(punti, spessore, opzioni), colore, opzioni);
    }

    // A single pixel, for hand-placed details in the small icons.
    punto(x, y, colore) {
        this.mescola(x, y, normalizza(colore), 1);
    }

    rettangolo(x, y, w, h, colore, opzioni) {
        this.riempi(rett(x, y, w, h), colore, opzioni);
    }

    salvaPng(file) {
        const righe = Buffer.alloc((this.w * 4 + 1) * this.h);
        let o = 0;
        for (let y = 0; y < this.h; y++) {
            righe[o++] = 0;
            for (let x = 0; x < this.w; x++) {
                const i = (y * this.w + x) * 4;
                for (let c = 0; c < 4; c++) righe[o++] = a8(this.px[i + c]);
            }
        }
        const ihdr = Buffer.alloc(13);
        ihdr.writeUInt32BE(this.w, 0);
        ihdr.writeUInt32BE(this.h, 4);
        ihdr[8] = 8; ihdr[9] = 6; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
        const png = Buffer.concat([
            Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
            blocco('IHDR', ihdr),
            blocco('IDAT', zlib.deflateSync(righe, { level: 9 })),
            blocco('IEND', Buffer.alloc(0)),
        ]);
        fs.writeFileSync(file, png);
    }

    salvaPpm(file) {
        const testa = Buffer.from(`P6\n${this.w} ${this.h}\n255\n`, 'ascii');
        const dati = Buffer.alloc(this.w * this.h * 3);
        for (let i = 0; i < this.w * this.h; i++) {
            for (let c = 0; c < 3; c++) dati[i * 3 + c] = a8(this.px[i * 4 + c]);
        }
        fs.writeFileSync(file, Buffer.concat([testa, dati]));
    }
}

function a8(v) {
    return Math.max(0, Math.min(255, Math.round(v * 255)));
}

// Colours are given as [r, g, b] or [r, g, b, a] with 0..255 channels, alpha 0..1.
function normalizza(c) {
    return [c[0] / 255, c[1] / 255, c[2] / 255, c.length > 3 ? c[3] : 1];
}

const tabellaCrc = (() => {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        t[n] = c >>> 0;
    }
    return t;
})();

function crc32(buf) {
    let c = 0xffffffff;
    for (const b of buf) c = tabellaCrc[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function blocco(tipo, dati) {
    const lung = Buffer.alloc(4);
    lung.writeUInt32BE(dati.length, 0);
    const td = Buffer.concat([Buffer.from(tipo, 'ascii'), dati]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(td), 0);
    return Buffer.concat([lung, td, crc]);
}

// ---- geometry helpers ----

function rett(x, y, w, h) {
    return [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];
}

function ellisse(cx, cy, rx, ry, n = 48) {
    const p = [];
    for (let k = 0; k < n; k++) {
        const t = (2 * Math.PI * k) / n;
        p.push([cx + rx * Math.cos(t), cy + ry * Math.sin(t)]);
    }
    return p;
}

// Points of an arc from angle a0 to a1 (radians, y downwards).
function arco(cx, cy, rx, ry, a0, a1, n = 24) {
    const p = [];
    for (let k = 0; k <= n; k++) {
        const t = a0 + ((a1 - a0) * k) / n;
        p.push([cx + rx * Math.cos(t), cy + ry * Math.sin(t)]);
    }
    return p;
}

function areaConSegno(pol) {
    let a = 0;
    for (let k = 0; k < pol.length; k++) {
        const p = pol[k], q = pol[(k + 1) % pol.length];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return a / 2;
}

function orientaPositivo(pol) {
    return areaConSegno(pol) < 0 ? pol.slice().reverse() : pol;
}

// A stroke as a union of segment quads and round joins, all oriented alike so
// that the nonzero rule merges them.
function contornoTratto(punti, spessore, opzioni = {}) {
    const r = spessore / 2;
    const pts = opzioni.chiuso ? punti.concat([punti[0]]) : punti;
    const pezzi = [];
    for (let k = 0; k < pts.length - 1; k++) {
        let [ax, ay] = pts[k], [bx, by] = pts[k + 1];
        const dx = bx - ax, dy = by - ay;
        const l = Math.hypot(dx, dy);
        if (l === 0) continue;
        const nx = (-dy / l) * r, ny = (dx / l) * r;
        if (opzioni.estremi === 'quadri') {
            const ex = (dx / l) * r, ey = (dy / l) * r;
            if (k === 0 && !opzioni.chiuso) { ax -= ex; ay -= ey; }
            if (k === pts.length - 2 && !opzioni.chiuso) { bx += ex; by += ey; }
        }
        pezzi.push(orientaPositivo([[ax + nx, ay + ny], [bx + nx, by + ny], [bx - nx, by - ny], [ax - nx, ay - ny]]));
    }
    const giunti = opzioni.estremi === 'tondi' || opzioni.giunti !== 'nessuno';
    if (giunti) {
        const da = opzioni.estremi === 'tondi' ? 0 : 1;
        const a = opzioni.chiuso ? 0 : da;
        const b = opzioni.chiuso ? pts.length - 1 : pts.length - da;
        for (let k = a; k < b; k++) {
            pezzi.push(orientaPositivo(ellisse(pts[k][0], pts[k][1], r, r, 16)));
        }
    }
    return pezzi;
}

// Maps local coordinates (u, v) of a plane given by an origin and two axis
// vectors to picture coordinates: used for the walls of the house drawing.
function piano(origine, assU, assV) {
    return (u, v) => [origine[0] + assU[0] * u + assV[0] * v, origine[1] + assU[1] * u + assV[1] * v];
}

// Seeded pseudo-random numbers (mulberry32), so every run draws the same bolts.
function casuale(seme) {
    let s = seme >>> 0;
    return () => {
        s = (s + 0x6d2b79f5) >>> 0;
        let t = s;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// A view of an Immagine scaled by k, so one drawing made in the units of its
// smallest size serves every size. At k = 1 it draws exactly what the
// Immagine itself would.
function scalata(img, k) {
    const s = (p) => [p[0] * k, p[1] * k];
    const pol = (ps) => (Array.isArray(ps[0][0]) ? ps.map((q) => q.map(s)) : ps.map(s));
    return {
        riempi: (ps, c, o) => img.riempi(pol(ps), c, o),
        traccia: (ps, w, c, o) => img.traccia(ps.map(s), w * k, c, o),
        rettangolo: (x, y, w, h, c, o) => img.rettangolo(x * k, y * k, w * k, h * k, c, o),
        punto: (x, y, c) => (k === 1 ? img.punto(x, y, c) : img.rettangolo(x * k, y * k, k, k, c)),
    };
}

module.exports = { Immagine, scalata, rett, ellisse, arco, contornoTratto, piano, casuale, orientaPositivo };
