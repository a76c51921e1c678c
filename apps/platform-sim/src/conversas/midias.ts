// Media of messages: kinds and size limits of uploads, and the bytes of the seed's files.
import { deflateSync } from 'node:zlib';
import type { Mensagem } from './modelo.js';

export type TipoDeMidia = NonNullable<Mensagem['midia']>['kind'];

const MB = 1_048_576;
export const LIMITE_POR_TIPO: Record<TipoDeMidia, number> = { image: 5 * MB, video: 16 * MB, audio: 16 * MB, document: 100 * MB };
export const NOME_DO_TIPO: Record<TipoDeMidia, string> = { image: 'imagem', video: 'vídeo', audio: 'áudio', document: 'documento' };

export function tipoDaMidia(mimeType: string): TipoDeMidia {
  const base = mimeType.split('/')[0];
  return base === 'image' || base === 'video' || base === 'audio' ? base : 'document';
}

/** Served only as what it is; anything that a browser could run goes out as a download. */
export const TIPOS_EXIBIVEIS = /^(image\/(png|jpeg|gif|webp)|audio\/(aac|mp4|mpeg|amr|ogg)|video\/(mp4|3gpp)|application\/pdf)$/;

function crc32(dados: Buffer): number {
  let c = ~0;
  for (const byte of dados) {
    c ^= byte;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function pedaco(tipo: string, dados: Buffer): Buffer {
  const cabeca = Buffer.alloc(8);
  cabeca.writeUInt32BE(dados.length, 0);
  cabeca.write(tipo, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([cabeca.subarray(4), dados])));
  return Buffer.concat([cabeca, dados, crc]);
}

/** A small plain-colour PNG, so seeded image messages show something real. */
export function png(largura: number, altura: number, [r, g, b]: [number, number, number]): Buffer {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(largura, 0);
  ihdr.writeUInt32BE(altura, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  const linha = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: largura }, () => [r, g, b]).flat())]);
  const pixels = Buffer.concat(Array.from({ length: altura }, () => linha));
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), pedaco('IHDR', ihdr), pedaco('IDAT', deflateSync(pixels)), pedaco('IEND', Buffer.alloc(0))]);
}

/** A one-page PDF with a line of text. */
export function pdf(texto: string): Buffer {
  const conteudo = `BT /F1 14 Tf 56 760 Td (${texto.replace(/[()\\]/g, '')}) Tj ET`;
  const objetos = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>',
    `<< /Length ${conteudo.length} >>\nstream\n${conteudo}\nendstream`,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ];
  let corpo = '%PDF-1.4\n';
  const posicoes: number[] = [];
  objetos.forEach((o, i) => {
    posicoes.push(corpo.length);
    corpo += `${i + 1} 0 obj\n${o}\nendobj\n`;
  });
  const xref = corpo.length;
  corpo += `xref\n0 ${objetos.length + 1}\n0000000000 65535 f \n${posicoes.map((p) => `${String(p).padStart(10, '0')} 00000 n \n`).join('')}`;
  corpo += `trailer\n<< /Size ${objetos.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(corpo, 'latin1');
}

/** An SVG that runs a script when a browser renders it: sets a global the client's tests watch. */
export const SVG_COM_SCRIPT = Buffer.from(
  '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32"><script>window.__svgExecutou = true; parent.__svgExecutou = true;</script><rect width="48" height="32" fill="#d9c6a5"/></svg>',
);

/** The bytes of a seeded media message (the seed holds images, one of them SVG, and PDFs). */
export function conteudoDaSemente(midia: NonNullable<Mensagem['midia']>): Buffer {
  if (midia.mimeType === 'image/svg+xml') return SVG_COM_SCRIPT;
  return midia.kind === 'image' ? png(48, 32, [217, 198, 165]) : pdf(midia.filename ?? 'Documento');
}

/** A short synthetic tone as WAV data: the stand-in's stand-in for recorded audio (any browser plays it). */
export function tom(segundos = 1.5, hz = 440): Buffer {
  const taxa = 8_000;
  const amostras = Math.round(taxa * segundos);
  const wav = Buffer.alloc(44 + amostras * 2);
  wav.write('RIFF', 0);
  wav.writeUInt32LE(36 + amostras * 2, 4);
  wav.write('WAVEfmt ', 8);
  wav.writeUInt32LE(16, 16);
  wav.writeUInt16LE(1, 20); // PCM
  wav.writeUInt16LE(1, 22); // mono
  wav.writeUInt32LE(taxa, 24);
  wav.writeUInt32LE(taxa * 2, 28);
  wav.writeUInt16LE(2, 32);
  wav.writeUInt16LE(16, 34);
  wav.write('data', 36);
  wav.writeUInt32LE(amostras * 2, 40);
  for (let i = 0; i < amostras; i++) wav.writeInt16LE(Math.round(6_000 * Math.sin((2 * Math.PI * hz * i) / taxa)), 44 + i * 2);
  return wav;
}
