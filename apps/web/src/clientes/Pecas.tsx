// Small pieces of every customer screen: the picture with its initials, the phone, the tag chips.
import type { CSSProperties, ReactNode } from 'react';
import { useState } from 'react';
import { Icone } from '../ui/Icone';
import { imagemSegura, type Cliente, type EtiquetaDoCliente } from './api';
import { telefoneNaTela } from './telefone';
import { iniciais } from '../ui/iniciais';

/** The picture, or the initials ("#" when the name gives none) also when the image fails to load. */
export function FotoDoCliente({ cliente, grande = false }: { cliente: Pick<Cliente, 'name' | 'phoneNumber' | 'metadata'>; grande?: boolean }) {
  const url = imagemSegura(cliente.metadata.avatarUrl);
  const [falhou, definirFalhou] = useState<string | null>(null);
  const classe = `foto-do-cliente${grande ? ' foto-grande' : ''}`;
  if (url && falhou !== url) return <img className={classe} src={url} alt="" onError={() => definirFalhou(url)} />;
  return (
    <span className={classe} aria-hidden="true">
      {iniciais(cliente.name, '#')}
    </span>
  );
}

export function TelefoneDoCliente({ cliente }: { cliente: Pick<Cliente, 'phoneNumber' | 'phoneVisibility'> }) {
  const mascarado = cliente.phoneVisibility === 'masked' && !!cliente.phoneNumber;
  if (!mascarado) return <span>{telefoneNaTela(cliente.phoneNumber)}</span>;
  return (
    <span className="telefone-protegido">
      <Icone nome="cadeado" tamanho={14} />
      <span aria-hidden="true">{cliente.phoneNumber}</span>
      <span className="sr-only">telefone protegido para o seu perfil</span>
    </span>
  );
}

export function ChipDeEtiqueta({ etiqueta, children }: { etiqueta: Pick<EtiquetaDoCliente, 'nome' | 'cor' | 'arquivada'>; children?: ReactNode }) {
  return (
    <span className="chip-etiqueta" style={{ '--cor-da-etiqueta': etiqueta.cor } as CSSProperties}>
      {etiqueta.nome}
      {etiqueta.arquivada && <span className="etiqueta-arquivada"> (arquivada)</span>}
      {children}
    </span>
  );
}

