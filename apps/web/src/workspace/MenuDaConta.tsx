import { useEffect, useRef, useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import { chavesDePreferencia } from '../lib/preferencias';
import { DESCRICAO_DOS_PAPEIS, ehAdministradorDaPlataforma, ehGestao, papelApresentado } from '../lib/papeis';
import { usePreferencia } from '../lib/usePreferencia';
import { mostrarToast } from '../ui/toasts';
import { PRESENCAS, PRESENCAS_ESCOLHIVEIS, urlDeImagem, useAlterarPresenca, useEmpresas, useMe, type Presenca } from './api';
import { Icone } from './Icone';

export const CHAVE_DO_MENU_RECOLHIDO = 'vorlane.sidebar.collapsed';

const rotuloDoPapel = (papel: string) => DESCRICAO_DOS_PAPEIS[papelApresentado(papel)].rotulo;

/** The line under the current presence. */
export function linhaDaPresenca(status: Presenca, gestao: boolean, podeReceber: boolean | null): string {
  if (status !== 'available') return 'Fora da distribuição automática';
  if (gestao || podeReceber) return 'Recebendo novas conversas';
  return podeReceber === null ? 'Disponível para a equipe' : 'Sem permissão para receber conversas';
}

export function Avatar({ nome, url, tamanho = 36 }: { nome: string | null | undefined; url: string | null; tamanho?: number }) {
  const [falhou, setFalhou] = useState(false);
  const inicial = (nome?.trim().charAt(0) || '—').toUpperCase();
  return url && !falhou ? (
    <img className="avatar" src={url} alt="" width={tamanho} height={tamanho} onError={() => setFalhou(true)} />
  ) : (
    <span className="avatar" style={{ width: tamanho, height: tamanho }} aria-hidden="true">
      {inicial}
    </span>
  );
}

export function PontoDePresenca({ status }: { status: Presenca }) {
  return <span className={`ponto-presenca presenca-${status}`} aria-hidden="true" />;
}

export function MenuDaConta({ compacto }: { compacto: boolean }) {
  const { sessao, consultas, config } = useAplicacao();
  const { user, company, permissions } = useEstadoDaSessao();
  const navegar = useNavigate();
  const [aberto, setAberto] = useState(false);
  const [listaDePresenca, setListaDePresenca] = useState(false);
  const [entrandoEm, setEntrandoEm] = useState<string | null>(null);
  const [recolhido, setRecolhido] = usePreferencia(CHAVE_DO_MENU_RECOLHIDO);
  const [som, setSom] = usePreferencia(chavesDePreferencia.som);
  const me = useMe();
  const presenca = useAlterarPresenca();
  const empresas = useEmpresas(aberto);
  const raiz = useRef<HTMLDivElement>(null);
  const botao = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!aberto) return;
    const fora = (e: PointerEvent) => {
      if (!raiz.current?.contains(e.target as Node)) setAberto(false);
    };
    const tecla = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      if (listaDePresenca) setListaDePresenca(false);
      else {
        setAberto(false);
        botao.current?.focus();
      }
    };
    document.addEventListener('pointerdown', fora);
    document.addEventListener('keydown', tecla);
    return () => {
      document.removeEventListener('pointerdown', fora);
      document.removeEventListener('keydown', tecla);
    };
  }, [aberto, listaDePresenca]);

  const papel = user?.role ?? me.data?.role ?? 'collaborator';
  const gestao = ehGestao(papel);
  const status = me.data?.status ?? 'available';
  const nome = me.data?.name ?? user?.name ?? null;
  const avatar = me.data?.avatarUrl || user?.avatarUrl ? urlDeImagem(config.apiUrl, 'users', user?.id ?? me.data!.id, me.data?.avatarVersion) : null;
  const podeReceber = permissions ? !!(permissions.permissions as Record<string, unknown>)['receive_conversations'] : null;
  const outras = [...(empresas.data?.empresas ?? []), ...(empresas.data?.externas ?? [])].filter((e) => !e.atual && e.podeEntrar);

  const escolherPresenca = (s: Presenca) => {
    setListaDePresenca(false);
    if (s !== status) presenca.mutate(s);
  };

  const entrarEm = async (id: string) => {
    setEntrandoEm(id);
    try {
      await sessao.trocarDeEmpresa(id);
    } catch {
      mostrarToast({ tom: 'erro', titulo: 'Não foi possível entrar nesta empresa.' });
      setEntrandoEm(null);
    }
  };

  return (
    <div className="conta" ref={raiz}>
      <button
        ref={botao}
        type="button"
        className={`conta-bloco${compacto ? ' compacto' : ''}`}
        aria-haspopup="dialog"
        aria-expanded={aberto}
        aria-label={`Conta de ${nome ?? '—'} — ${PRESENCAS[status]}`}
        onClick={() => setAberto(!aberto)}
      >
        <span className="conta-avatar">
          <Avatar nome={nome} url={avatar} />
          <PontoDePresenca status={status} />
        </span>
        {!compacto && (
          <span className="conta-bloco-texto">
            <strong>{nome ?? '—'}</strong>
            <span>{PRESENCAS[status]}</span>
          </span>
        )}
      </button>
      {aberto && (
        <div className="menu-conta" role="dialog" aria-label="Sua conta">
          <div className="menu-conta-topo">
            <Avatar nome={nome} url={avatar} tamanho={44} />
            <div className="menu-conta-quem">
              <strong>{nome ?? '—'}</strong>
              <span>{me.data?.email ?? user?.email}</span>
              <span className="menu-conta-papel">{rotuloDoPapel(papel)}</span>
            </div>
          </div>

          <div className="menu-secao">
            <button type="button" className="menu-presenca" aria-expanded={listaDePresenca} onClick={() => setListaDePresenca(!listaDePresenca)}>
              <PontoDePresenca status={status} />
              <span className="menu-presenca-texto">
                <strong>{presenca.isPending ? 'Salvando…' : PRESENCAS[status]}</strong>
                <span>{linhaDaPresenca(status, gestao, podeReceber)}</span>
              </span>
              <Icone nome="expandir" tamanho={16} />
            </button>
            {listaDePresenca && (
              <ul className="menu-lista" aria-label="Presença">
                {PRESENCAS_ESCOLHIVEIS.map((s) => (
                  <li key={s}>
                    <button type="button" className="menu-item" onClick={() => escolherPresenca(s)}>
                      <PontoDePresenca status={s} />
                      <span>{PRESENCAS[s]}</span>
                      {s === status && <span className="menu-atual">Atual</span>}
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>

          <div className="menu-secao menu-links">
            <Link className="menu-item" to="/onboarding/app/perfil" onClick={() => setAberto(false)}>
              <Icone nome="pessoa" tamanho={18} /> Perfil
            </Link>
            <Link className="menu-item" to="/onboarding/app/preferencias" onClick={() => setAberto(false)}>
              <Icone nome="engrenagem" tamanho={18} /> Preferências
            </Link>
          </div>

          <div className="menu-secao">
            <p className="menu-titulo">Empresa</p>
            <div className="menu-empresa">
              <Avatar nome={company?.name} url={company?.logoUrl ? urlDeImagem(config.apiUrl, 'companies', company.id) : null} tamanho={32} />
              <div className="menu-conta-quem">
                <strong>{company?.name ?? '—'}</strong>
                <span>{rotuloDoPapel(papel)}</span>
              </div>
              {gestao && (
                <Link className="botao-icone" to="/onboarding/app/empresa" title="Configurações da empresa" aria-label="Configurações da empresa" onClick={() => setAberto(false)}>
                  <Icone nome="engrenagem" tamanho={18} />
                </Link>
              )}
            </div>
            {outras.length > 0 && (
              <>
                <p className="menu-titulo">Trocar de empresa</p>
                <ul className="menu-lista">
                  {outras.map((e) => (
                    <li key={e.id}>
                      <button type="button" className="menu-item" disabled={entrandoEm !== null} onClick={() => void entrarEm(e.id)}>
                        <span className="menu-item-texto">
                          <strong>{e.nome}</strong>
                          <span>
                            {entrandoEm === e.id ? 'Entrando…' : `${rotuloDoPapel(e.papel)}${e.ehMatriz ? ' · principal' : ''}`}
                          </span>
                        </span>
                      </button>
                    </li>
                  ))}
                </ul>
              </>
            )}
          </div>

          <div className="menu-secao">
            <p className="menu-titulo">Ajustes rápidos</p>
            <div className="menu-ajuste" role="radiogroup" aria-label="Menu lateral">
              <span>Menu lateral</span>
              <span className="segmentado">
                {(['Expandido', 'Recolhido'] as const).map((r) => {
                  const marcado = (recolhido === '1') === (r === 'Recolhido');
                  return (
                    <button key={r} type="button" role="radio" aria-checked={marcado} onClick={() => setRecolhido(r === 'Recolhido' ? '1' : '0')}>
                      {r}
                    </button>
                  );
                })}
              </span>
            </div>
            <label className="menu-ajuste">
              <span>Som de notificação</span>
              <input type="checkbox" role="switch" className="interruptor" checked={som !== '0'} onChange={(e) => setSom(e.target.checked ? '1' : '0')} />
            </label>
          </div>

          <div className="menu-secao menu-links">
            {ehAdministradorDaPlataforma(papel) && (
              <Link className="menu-item" to="/choose">
                <Icone nome="seta" tamanho={18} /> Trocar de área
              </Link>
            )}
            <button type="button" className="menu-item menu-sair" onClick={() => void sessao.sair(consultas, navegar)}>
              <Icone nome="sair" tamanho={18} /> Sair da conta
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
