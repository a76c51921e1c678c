// The conversation's tags in the customer's pane, with the picker that adds, creates and archives labels.
import { useId } from 'react';
import {
  Button,
  Dialog,
  DialogTrigger,
  Heading,
  Input,
  Label,
  Menu,
  MenuItem,
  MenuTrigger,
  Popover,
  Radio,
  RadioGroup,
  SearchField,
} from 'react-aria-components';
import type { Conversa } from '../conversas/api';
import { CORES_DE_ETIQUETA, useEtiquetasDaConversa } from './useEtiquetasDaConversa';

const comCor = (cor: string | null) => (cor ? { ['--cor-etiqueta' as string]: cor } : undefined);

export function EtiquetasDaConversa({ conversa }: { conversa: Conversa }) {
  const t = useEtiquetasDaConversa(conversa);
  const titulo = useId();
  return (
    <section className="contexto-etiquetas" aria-labelledby={titulo}>
      <h3 id={titulo} className="contexto-subtitulo">
        Etiquetas
      </h3>
      {t.aplicadas.length ? (
        <ul className="contexto-tags">
          {t.aplicadas.map((e) => (
            <li key={e.id} className="etiqueta etiqueta-aplicada" style={comCor(e.color)}>
              {e.name}
              {t.editavel && (
                <button type="button" className="etiqueta-remover" aria-label={`Remover etiqueta ${e.name}`} onClick={() => t.remover(e.id)}>
                  <span aria-hidden="true">×</span>
                </button>
              )}
            </li>
          ))}
        </ul>
      ) : (
        <p className="contexto-vazio">Nenhuma etiqueta aplicada.</p>
      )}
      {t.editavel && (
        <DialogTrigger onOpenChange={(aberto) => !aberto && t.fechar()}>
          <Button className="botao botao-secundario botao-pequeno">Adicionar etiqueta</Button>
          <Popover className="menu-popover" placement="bottom start">
            <Dialog className="seletor-etiquetas" aria-label="Adicionar etiqueta">
              <Heading slot="title" className="filtros-titulo">
                Adicionar etiqueta
              </Heading>
              <SearchField aria-label="Buscar etiqueta" value={t.busca} onChange={t.setBusca}>
                <Input className="entrada" placeholder="Buscar ou criar" />
              </SearchField>
              {t.livres.length > 0 ? (
                <ul className="seletor-etiquetas-lista">
                  {t.livres.map((e) => (
                    <li key={e.id} className="seletor-etiquetas-item">
                      <Button className="seletor-etiquetas-aplicar" onPress={() => t.aplicar(e.id)}>
                        <span className="etiqueta" style={comCor(e.color)}>
                          {e.name}
                        </span>
                      </Button>
                      <MenuTrigger>
                        <Button className="botao-icone" aria-label={`Opções da etiqueta ${e.name}`}>
                          <span aria-hidden="true">⋯</span>
                        </Button>
                        <Popover className="menu-popover" placement="bottom end">
                          <Menu className="menu-lista" onAction={() => t.arquivar(e.id)}>
                            <MenuItem id="arquivar" className="menu-item">
                              Arquivar etiqueta
                            </MenuItem>
                          </Menu>
                        </Popover>
                      </MenuTrigger>
                    </li>
                  ))}
                </ul>
              ) : (
                !t.podeCriar && <p className="contexto-vazio">{t.busca ? 'Nenhuma etiqueta com esse nome.' : 'Todas as etiquetas já estão aplicadas.'}</p>
              )}
              {t.podeCriar && (
                <div className="seletor-etiquetas-criar">
                  <RadioGroup value={t.cor} onChange={t.setCor} orientation="horizontal" className="seletor-cores">
                    <Label className="rotulo">Cor da nova etiqueta</Label>
                    <div className="seletor-cores-opcoes">
                      {CORES_DE_ETIQUETA.map((c) => (
                        <Radio key={c.cor} value={c.cor} aria-label={c.nome} className="seletor-cor" style={{ background: c.cor }} />
                      ))}
                    </div>
                  </RadioGroup>
                  <Button className="botao botao-primario botao-pequeno" onPress={t.criar} isDisabled={t.criando}>
                    {`Criar “${t.busca.trim()}”`}
                  </Button>
                </div>
              )}
              {t.erro && (
                <p className="erro-do-campo" role="alert">
                  {t.erro}
                </p>
              )}
            </Dialog>
          </Popover>
        </DialogTrigger>
      )}
    </section>
  );
}
