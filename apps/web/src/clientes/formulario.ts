// The contact form's values, the cleaning of its fields and the bodies it sends.
import type { CamposDoContato, Cliente } from './api';
import { abrirNumero, numeroParaEnviar, type NumeroAberto } from './telefone';

export const GENEROS = ['Masculino', 'Feminino', 'Outro', 'Prefiro não informar'] as const;

export interface ValoresDoContato {
  name: string;
  email: string;
  celular: NumeroAberto;
  fixo: NumeroAberto;
  gender: string;
  avatarUrl: string;
  address: string;
  complement: string;
  city: string;
  state: string;
  zip: string;
  country: string;
}

const TEXTOS = ['email', 'gender', 'address', 'complement', 'city', 'state', 'zip', 'country'] as const;

export function valoresDe(c: Cliente | null): ValoresDoContato {
  const m = c?.metadata;
  const mascarado = c?.phoneVisibility === 'masked';
  return {
    name: c?.name ?? '',
    email: m?.email ?? '',
    celular: abrirNumero(mascarado ? '' : c?.phoneNumber),
    fixo: abrirNumero(mascarado ? '' : m?.landline),
    gender: m?.gender ?? '',
    avatarUrl: m?.avatarUrl ?? '',
    address: m?.address ?? '',
    complement: m?.complement ?? '',
    city: m?.city ?? '',
    state: m?.state ?? '',
    zip: m?.zip ?? '',
    country: m?.country ?? '',
  };
}

/** "maria da silva" → "Maria Da Silva", as the field reads on leaving it. */
export const capitalizar = (t: string) => t.replace(/(^|\s)(\p{L})/gu, (_m, antes: string, letra: string) => antes + letra.toLocaleUpperCase('pt-BR'));
export const siglaDeDuasLetras = (t: string) => t.replace(/[^\p{L}]/gu, '').slice(0, 2).toLocaleUpperCase('pt-BR');
export const cep = (t: string) => {
  const d = t.replace(/\D/g, '').slice(0, 8);
  return d.length > 5 ? `${d.slice(0, 5)}-${d.slice(5)}` : d;
};

/** A new contact: every field, the phone as the name when there is none. */
export function corpoDaCriacao(v: ValoresDoContato, soPreenchidos: boolean): CamposDoContato {
  const phoneNumber = numeroParaEnviar(v.celular);
  const corpo: CamposDoContato = { name: v.name.trim() || phoneNumber, phoneNumber, landline: numeroParaEnviar(v.fixo), avatarUrl: v.avatarUrl };
  for (const k of TEXTOS) corpo[k] = v[k].trim();
  if (!soPreenchidos) return corpo;
  return Object.fromEntries(Object.entries(corpo).filter(([, valor]) => valor !== '')) as CamposDoContato;
}

/**
 * An edit sends only what changed, so a stored number nobody touched is never rewritten; a protected phone
 * is never sent at all.
 */
export function corpoDaEdicao(antes: ValoresDoContato, depois: ValoresDoContato, telefoneProtegido: boolean): CamposDoContato {
  const corpo: CamposDoContato = {};
  const nome = depois.name.trim();
  if (nome !== antes.name.trim()) corpo.name = nome || numeroParaEnviar(depois.celular);
  if (!telefoneProtegido) {
    const [celular, fixo] = [numeroParaEnviar(depois.celular), numeroParaEnviar(depois.fixo)];
    if (celular !== numeroParaEnviar(antes.celular)) corpo.phoneNumber = celular;
    if (fixo !== numeroParaEnviar(antes.fixo)) corpo.landline = fixo;
  }
  if (depois.avatarUrl !== antes.avatarUrl) corpo.avatarUrl = depois.avatarUrl;
  for (const k of TEXTOS) if (depois[k].trim() !== antes[k].trim()) corpo[k] = depois[k].trim();
  return corpo;
}

/** The chosen image cut to its centred square, 128 × 128, as a JPEG data address. */
export async function fotoQuadrada(arquivo: Blob): Promise<string> {
  const imagem = await createImageBitmap(arquivo);
  const lado = Math.min(imagem.width, imagem.height);
  const tela = document.createElement('canvas');
  tela.width = tela.height = 128;
  const ctx = tela.getContext('2d');
  if (!ctx || !lado) throw new Error('imagem ilegível');
  ctx.drawImage(imagem, (imagem.width - lado) / 2, (imagem.height - lado) / 2, lado, lado, 0, 0, 128, 128);
  imagem.close();
  return tela.toDataURL('image/jpeg', 0.8);
}
