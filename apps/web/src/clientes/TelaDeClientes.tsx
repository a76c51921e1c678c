// "/onboarding/app/clientes": the attendance list of customers with its filters, rows, side panel and form.
import { useRef, useState } from 'react';
import { Input, Menu, MenuItem, MenuTrigger, Popover, SearchField, Button as BotaoAria } from 'react-aria-components';
import { Link, useNavigate } from 'react-router';
import { fraseDoServidor } from '../api/erros';
import { useEstadoDaSessao } from '../aplicacao/contexto';
import { temPermissao } from '../lib/permissoes';
import { Dialogo } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useLargura } from '../ui/useLargura';
import { useAtualizarCliente, useExcluirCliente, type Cliente } from './api';
import type { RascunhoDosDados } from './DadosDoCliente';
import { FiltroPorCampo, FiltroPorEtiqueta } from './Filtros';
import { FormularioDeContato } from './FormularioDeContato';
import { LinhasDeClientes } from './LinhasDeClientes';
import { PainelDoCliente } from './PainelDoCliente';
import { BarraDeSelecao } from './SelecaoDeClientes';
import { rotuloDaTemperatura, rotuloDoCanal, type Temperatura } from './textos';
import { useTelaDeClientes, vizinhoDe } from './useTelaDeClientes';
import './clientes.css';

const PAINEL_PX = 380;

const plural = (n: number) => `${n} ${n === 1 ? 'cliente' : 'clientes'}`;

export default function TelaDeClientes() {
  const t = useTelaDeClientes();
  const navegar = useNavigate();
  const { permissions } = useEstadoDaSessao();
  const veCanais = temPermissao(permissions, 'view_channels') === true;
  const atualizar = useAtualizarCliente();
  const excluir = useExcluirCliente();
  const area = useRef<HTMLDivElement>(null);
  // Until measured, and where there is no layout (jsdom), the list keeps its wide layout.
  const largura = useLargura(area, 1200);
  const [marcados, definirMarcados] = useState<ReadonlySet<string> | null>(null);
  const { paginas, clientes, primeira, selecionado } = t;
  const aoLado = largura >= 880;
  const painelVisivel = !!selecionado && t.painelAberto && (aoLado || t.clicado);
  const compacta = largura - (painelVisivel && aoLado ? PAINEL_PX : 0) < 600;
  const mascarado = clientes.some((c) => c.phoneVisibility === 'masked');
  // Custom values typed in the panel live here, so the panel moving between the aside and the drawer keeps them;
  // another customer, or closing the panel, drops them.
  const [rascunho, definirRascunho] = useState<RascunhoDosDados | null>(null);
  const donoDoRascunho = t.painelAberto ? (selecionado?.id ?? null) : null;
  const [dono, definirDono] = useState(donoDoRascunho);
  if (dono !== donoDoRascunho) {
    definirDono(donoDoRascunho);
    definirRascunho(null);
  }

  const bloquear = (c: Cliente) =>
    atualizar.mutate(
      { id: c.id, campos: { blocked: !c.metadata.blocked } },
      {
        onSuccess: () => mostrarToast({ tom: 'sucesso', titulo: c.metadata.blocked ? 'Contato desbloqueado.' : 'Contato bloqueado.' }),
        onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível atualizar o contato.' }),
      },
    );
  const apagar = (c: Cliente) =>
    excluir.mutate(c.id, {
      onSuccess: () => {
        if (selecionado?.id === c.id) t.escolher(vizinhoDe(clientes, c.id));
        mostrarToast({ tom: 'sucesso', titulo: 'Contato excluído.' });
      },
      onError: (erro) => mostrarToast({ tom: 'erro', titulo: 'Não foi possível excluir o contato.', texto: fraseDoServidor(erro, '') || undefined }),
    });
  const criado = (c: Cliente) => {
    t.escolher(c.id);
    mostrarToast({ tom: 'sucesso', titulo: 'Contato adicionado' });
    if (t.digitado.trim() || t.canal !== null || t.temperatura) mostrarToast({ tom: 'info', titulo: 'O contato não aparece com os filtros atuais.', texto: 'Limpe os filtros para vê-lo na lista.' });
  };

  const todosDaPagina = clientes.length > 0 && !!marcados && clientes.every((c) => marcados.has(c.id));
  const marcar = (id: string) =>
    definirMarcados((m) => {
      const novo = new Set(m);
      if (!novo.delete(id)) novo.add(id);
      return novo;
    });
  const marcarTodos = () =>
    definirMarcados((m) => {
      const novo = new Set(m);
      for (const c of clientes) {
        if (todosDaPagina) novo.delete(c.id);
        else novo.add(c.id);
      }
      return novo;
    });
  const excluidos = (ids: string[]) =>
    definirMarcados((m) => new Set([...(m ?? [])].filter((id) => !ids.includes(id))));

  const todosAtivo = !t.temperatura && t.canal === null;
  const carregando = paginas.isPending;
  const falhaInicial = paginas.isError && !paginas.data;
  const vazioSemFiltro = !carregando && !falhaInicial && primeira?.totalSemFiltro === 0 && !t.filtrado;
  const vazioComFiltro = !carregando && !falhaInicial && !clientes.length && !vazioSemFiltro;

  return (
    <div className="tela-de-clientes">
      <nav aria-label="Trilha" className="trilha">
        Atendimento › Clientes
      </nav>
      <header className="clientes-topo">
        <div>
          <h1>Clientes</h1>
          <p className="clientes-descricao">Consulte seus contatos e o histórico de atendimento.</p>
        </div>
        <div className="clientes-botoes">
          {veCanais && (
            <Link className="botao botao-secundario" to="/onboarding/app/whatsapp">
              Gerenciar canais
            </Link>
          )}
          <Link className="botao botao-secundario" to="/onboarding/app/clientes/importar">
            Importar
          </Link>
          <button type="button" className="botao botao-primario" onClick={() => t.abrirFormulario({ modo: 'novo' })}>
            Novo contato
          </button>
          <MenuTrigger>
            <BotaoAria className="botao botao-secundario">Mais ações</BotaoAria>
            <Popover className="clientes-menu" placement="bottom end">
              <Menu className="clientes-menu-lista" onAction={(acao) => (acao === 'selecionar' ? definirMarcados((m) => m ?? new Set()) : void navegar(`/onboarding/app/clientes/${String(acao)}`))}>
                <MenuItem id="selecionar" className="clientes-menu-item">
                  Selecionar vários
                </MenuItem>
                <MenuItem id="importacao-avancada" className="clientes-menu-item">
                  Importação avançada
                </MenuItem>
                <MenuItem id="importacoes" className="clientes-menu-item">
                  Importações
                </MenuItem>
              </Menu>
            </Popover>
          </MenuTrigger>
        </div>
      </header>
      {marcados && (
        <BarraDeSelecao
          marcados={[...marcados]}
          todosDaPaginaMarcados={todosDaPagina}
          aoMarcarTodos={marcarTodos}
          aoSair={() => definirMarcados(null)}
          aoExcluir={excluidos}
        />
      )}

      <div className="clientes-filtros">
        <SearchField aria-label="Buscar clientes" value={t.digitado} onChange={t.definirDigitado} className="clientes-busca">
          <Input className="entrada" placeholder={mascarado ? 'Buscar por nome' : 'Buscar por nome ou telefone'} />
          {t.digitado && <BotaoAria aria-label="Limpar busca" className="clientes-botao-icone">×</BotaoAria>}
        </SearchField>
        <select aria-label="Canal" className="entrada" value={t.canal ?? '*'} onChange={(e) => t.definirCanal(e.target.value === '*' ? null : e.target.value)}>
          <option value="*">Todos os canais</option>
          {primeira?.facetas.canais.map(({ canal }) => (
            <option key={canal} value={canal}>
              {rotuloDoCanal(canal)}
            </option>
          ))}
        </select>
        <select aria-label="Ordenar" className="entrada" value={t.ordem} onChange={(e) => t.definirOrdem(e.target.value as 'recente' | 'nome')}>
          <option value="recente">Ordenar por: Contato mais recente</option>
          <option value="nome">Ordenar por: Nome (A–Z)</option>
        </select>
      </div>
      <div className="clientes-chips" role="group" aria-label="Temperatura">
        <button
          type="button"
          className="chip-filtro"
          aria-pressed={todosAtivo}
          onClick={() => {
            t.definirTemperatura(null);
            t.definirCanal(null);
          }}
        >
          Todos {primeira ? primeira.totalSemFiltro : ''}
        </button>
        {primeira?.facetas.temperaturas.map(({ temperatura, quantidade }) => {
          const valor = temperatura === 'hot' || temperatura === 'warm' || temperatura === 'cold' ? (temperatura as Temperatura) : null;
          const ativo = valor !== null && t.temperatura === valor;
          return (
            <button key={temperatura ?? 'sem'} type="button" className="chip-filtro" aria-pressed={ativo} onClick={() => t.definirTemperatura(ativo ? null : valor)}>
              {rotuloDaTemperatura(temperatura)} {quantidade}
            </button>
          );
        })}
      </div>
      <div className="clientes-filtros">
        <FiltroPorCampo aplicada={t.condicao} aoAplicar={t.definirCondicao} />
        <FiltroPorEtiqueta escolhidas={t.etiquetas} modo={t.modoDasEtiquetas} aoEscolher={t.definirEtiquetas} aoMudarModo={t.definirModoDasEtiquetas} />
      </div>
      {paginas.isError && paginas.data && (
        <p className="painel-aviso" role="alert">
          {fraseDoServidor(paginas.error, 'Não foi possível carregar os clientes.')}
        </p>
      )}

      <div ref={area} className={`clientes-corpo${painelVisivel && aoLado ? ' com-painel' : ''}`}>
        <div className="clientes-lista">
          {carregando ? (
            <p className="clientes-estado" role="status">
              Carregando clientes…
            </p>
          ) : falhaInicial ? (
            <div className="clientes-estado" role="alert">
              <h2>{fraseDoServidor(paginas.error, 'Não foi possível carregar os clientes.')}</h2>
              <p>A lista não foi lida — isto não quer dizer que a base esteja vazia.</p>
              <button type="button" className="botao botao-primario" onClick={() => void paginas.refetch()}>
                Tentar novamente
              </button>
            </div>
          ) : vazioSemFiltro ? (
            <div className="clientes-estado">
              <h2>Nenhum cliente cadastrado</h2>
              <p>Adicione um contato para começar. Quem mandar mensagem por um canal conectado também entra nesta lista automaticamente.</p>
              <button type="button" className="botao botao-primario" onClick={() => t.abrirFormulario({ modo: 'novo' })}>
                Novo contato
              </button>
              {veCanais && (
                <Link className="botao botao-secundario" to="/onboarding/app/whatsapp">
                  Conectar um canal
                </Link>
              )}
            </div>
          ) : vazioComFiltro ? (
            <div className="clientes-estado">
              <h2>Nenhum cliente com esses filtros.</h2>
              <p>A busca e os filtros não encontraram ninguém. Limpe-os para ver a base inteira.</p>
              <button type="button" className="botao botao-secundario" onClick={t.limparFiltros}>
                Limpar filtros
              </button>
            </div>
          ) : (
            <LinhasDeClientes
              clientes={clientes}
              selecionado={selecionado?.id ?? null}
              compacta={compacta}
              marcados={marcados}
              aoMarcar={marcar}
              aoEscolher={t.escolher}
              aoEditar={(c) => t.abrirFormulario({ modo: 'editar', cliente: c })}
              aoBloquear={bloquear}
              aoExcluir={apagar}
            />
          )}
          {primeira && (
            <div className="clientes-rodape">
              <span>
                {t.filtrado ? `Exibindo ${primeira.total} de ${plural(primeira.totalSemFiltro)}` : `Exibindo ${plural(primeira.totalSemFiltro)}`}
              </span>
              {paginas.hasNextPage && (
                <button type="button" className="botao botao-secundario botao-pequeno" disabled={paginas.isFetchingNextPage} onClick={() => void paginas.fetchNextPage()}>
                  {paginas.isFetchingNextPage ? 'Carregando…' : `Carregar mais ${clientes.length} de ${primeira.total}`}
                </button>
              )}
            </div>
          )}
        </div>
        {painelVisivel && aoLado && (
          <aside className="clientes-painel" aria-label="Ficha do cliente">
            <PainelDoCliente cliente={selecionado} aoFechar={t.fecharPainel} rascunho={[rascunho, definirRascunho]} />
          </aside>
        )}
      </div>
      {painelVisivel && !aoLado && (
        <Dialogo titulo="Detalhes do cliente" aoCancelar={t.fecharPainel}>
          <PainelDoCliente cliente={selecionado} aoFechar={t.fecharPainel} rascunho={[rascunho, definirRascunho]} />
        </Dialogo>
      )}
      {t.formulario && (
        <FormularioDeContato
          key={t.formulario.modo === 'editar' ? t.formulario.cliente.id : 'novo'}
          cliente={t.formulario.modo === 'editar' ? t.formulario.cliente : null}
          aoFechar={t.fecharFormulario}
          aoCriar={criado}
        />
      )}
    </div>
  );
}

