import { useEffect, useMemo, useState } from 'react';
import {
  Autocomplete,
  Collection,
  Dialog,
  Header,
  Input,
  ListBox,
  ListBoxItem,
  ListBoxSection,
  Modal,
  ModalOverlay,
  TextField,
  type Key,
} from 'react-aria-components';
import { useNavigate } from 'react-router';
import { ESTADO_QUE_MANTEM_O_FOCO } from '../rotas/anuncio';
import type { Area } from './catalogo';
import { agrupar, diaEMes, ESPERA_DA_BUSCA_MS, MINIMO_DE_LETRAS, resultadosLocais, type TipoDeResultado } from './busca';
import { useBuscaRemota } from './api';
import { Icone } from '../ui/Icone';

function useAtrasado(valor: string, ms: number): string {
  const [atrasado, setAtrasado] = useState(valor);
  useEffect(() => {
    const t = setTimeout(() => setAtrasado(valor), ms);
    return () => clearTimeout(t);
  }, [valor, ms]);
  return atrasado;
}

/** Ctrl+K / Cmd+K anywhere. */
export function useAtalhoDaBusca(abrir: () => void): void {
  useEffect(() => {
    const tecla = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k') {
        e.preventDefault();
        abrir();
      }
    };
    window.addEventListener('keydown', tecla);
    return () => window.removeEventListener('keydown', tecla);
  }, [abrir]);
}

export function BuscaGlobal({ areas, aoFechar }: { areas: Area[]; aoFechar: () => void }) {
  const navegar = useNavigate();
  const [texto, setTexto] = useState('');
  const q = useAtrasado(texto.trim(), ESPERA_DA_BUSCA_MS);
  const curta = q.length < MINIMO_DE_LETRAS;
  const remota = useBuscaRemota(curta ? '' : q);

  const locais = useMemo(() => (curta ? [] : resultadosLocais(areas, q)), [areas, q, curta]);
  const grupos = useMemo(() => {
    const remotos = (remota.data?.itens ?? []).map((i) => ({ ...i, tipo: i.tipo as TipoDeResultado }));
    return agrupar([...locais, ...remotos]).map((g) => ({ ...g, itens: g.itens.map((r) => ({ ...r, chave: `${r.tipo}:${r.id}` })) }));
  }, [locais, remota.data]);
  const vazia = grupos.length === 0;

  const abrir = (chave: Key) => {
    const r = grupos.flatMap((g) => g.itens).find((i) => i.chave === chave);
    if (!r) return;
    aoFechar();
    // The dialog gives focus back to where it was, so the new screen must not take it.
    navegar(r.href, { state: ESTADO_QUE_MANTEM_O_FOCO });
  };

  let estado: string | null = null;
  if (curta) estado = 'Digite pelo menos duas letras. Você vê somente o que já pode acessar.';
  else if (vazia && remota.isPending) estado = 'Buscando…';
  else if (vazia && remota.isError) estado = 'Não foi possível buscar agora. Tente de novo.';
  else if (vazia && remota.isSuccess) estado = `Nada encontrado para “${q}”.`;

  return (
    <ModalOverlay isOpen isDismissable className="busca-veu" onOpenChange={(aberto) => !aberto && aoFechar()}>
      <Modal className="busca">
        <Dialog className="busca-caixa" aria-label="Busca global">
          <Autocomplete inputValue={texto} onInputChange={setTexto}>
            {/* eslint-disable-next-line jsx-a11y/no-autofocus -- the search dialog opens to be typed in */}
            <TextField className="busca-campo" aria-label="Buscar" autoFocus>
              <Icone nome="busca" />
              {/* The search is a combobox of the results below; the library leaves the role to us. */}
              <Input role="combobox" aria-expanded={!vazia} placeholder="Buscar clientes, conversas, telas e ações" />
              <kbd>Esc</kbd>
            </TextField>
            {/* The results scroll; the list's options take no focus of their own, so the region does. */}
            {/* eslint-disable-next-line jsx-a11y/no-noninteractive-tabindex -- a scrolling region must be reachable by keyboard */}
            <div className="busca-corpo" role="region" aria-label="Resultados da busca" tabIndex={0}>
              <p className="busca-estado" role="status" hidden={estado === null}>
                {estado}
              </p>
              {!vazia && (
                <ListBox aria-label="Resultados" items={grupos} onAction={abrir}>
                  {(g) => (
                    <ListBoxSection id={g.tipo} className="busca-grupo">
                      <Header className="busca-grupo-titulo">{g.titulo}</Header>
                      <Collection items={g.itens}>
                        {(r) => (
                          <ListBoxItem id={r.chave} textValue={r.titulo} className="busca-item">
                            <span className="busca-item-titulo">{r.titulo}</span>
                            {r.detalhe && <span className="busca-item-detalhe">{r.detalhe}</span>}
                            {r.em && <span className="busca-item-data">{diaEMes(r.em)}</span>}
                          </ListBoxItem>
                        )}
                      </Collection>
                    </ListBoxSection>
                  )}
                </ListBox>
              )}
            </div>
          </Autocomplete>
          <div className="busca-rodape">
            <span>Setas para navegar · Enter para abrir · Esc para fechar</span>
            <kbd>Ctrl + K</kbd>
          </div>
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}
