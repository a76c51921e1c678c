// A list read as the record's tabs draw it: its loading text, the CRM error text, the empty text, else the rows.
import type { ReactNode } from 'react';
import type { UseQueryResult } from '@tanstack/react-query';
import { textoDoErro } from '../../crm/regras';

interface Props<T> {
  leitura: UseQueryResult<T[]>;
  carregando: string;
  falha: string;
  vazio: string;
  children: (itens: T[]) => ReactNode;
}

export function Leitura<T>({ leitura, carregando, falha, vazio, children }: Props<T>) {
  if (leitura.isPending) return <p className="painel-vazio">{carregando}</p>;
  if (leitura.isError)
    return (
      <p className="painel-erro" role="alert">
        {textoDoErro(leitura.error, falha)}
      </p>
    );
  return leitura.data.length ? children(leitura.data) : <p className="painel-vazio">{vazio}</p>;
}
