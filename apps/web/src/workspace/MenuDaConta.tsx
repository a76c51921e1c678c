import { useState } from 'react';
import { Button, Dialog, DialogTrigger, Label, Menu, MenuItem, MenuTrigger, Popover, Radio, RadioGroup } from 'react-aria-components';
import { Link, useNavigate } from 'react-router';
import { useAplicacao, useEstadoDaSessao } from '../aplicacao/contexto';
import { chavesDePreferencia } from '../lib/preferencias';
import { podeSair } from '../lib/saidaPendente';
import { DESCRICAO_DOS_PAPEIS, ehAdministradorDaPlataforma, ehGestao, papelApresentado } from '../lib/papeis';
import { usePreferencia } from '../lib/usePreferencia';
import { mostrarToast } from '../ui/toasts';
import { PRESENCAS, PRESENCAS_ESCOLHIVEIS, urlDeImagem, useAlterarPresenca, useEmpresas, useMe, type Presenca } from './api';
import { Icone } from '../ui/Icone';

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

function EscolhaDePresenca({ status, salvando, linha, aoEscolher }: { status: Presenca; salvando: boolean; linha: string; aoEscolher: (s: Presenca) => void }) {
  return (
    <MenuTrigger>
      <Button className="menu-presenca">
        <PontoDePresenca status={status} />
        <span className="menu-presenca-texto">
          <strong>{salvando ? 'Salvando…' : PRESENCAS[status]}</strong>
          <span>{linha}</span>
        </span>
        <Icone nome="expandir" tamanho={16} />
      </Button>
      <Popover className="menu-flutuante" placement="end top">
        <Menu
          aria-label="Presença"
          className="menu-lista"
          selectionMode="single"
          selectedKeys={[status]}
          onAction={(s) => aoEscolher(s as Presenca)}
        >
          {PRESENCAS_ESCOLHIVEIS.map((s) => (
            <MenuItem key={s} id={s} className="menu-item" textValue={PRESENCAS[s]}>
              <PontoDePresenca status={s} />
              <span>{PRESENCAS[s]}</span>
              {s === status && (
                <span className="menu-atual" aria-hidden="true">
                  Atual
                </span>
              )}
            </MenuItem>
          ))}
        </Menu>
      </Popover>
    </MenuTrigger>
  );
}

export function MenuDaConta({ compacto }: { compacto: boolean }) {
  const [aberto, setAberto] = useState(false);
  const me = useMe();
  const { user } = useEstadoDaSessao();
  const status = me.data?.status ?? 'available';
  const nome = me.data?.name ?? user?.name ?? null;
  const { config } = useAplicacao();
  const avatar = me.data?.avatarUrl || user?.avatarUrl ? urlDeImagem(config.apiUrl, 'users', user?.id ?? me.data!.id, me.data?.avatarVersion) : null;

  return (
    <DialogTrigger isOpen={aberto} onOpenChange={setAberto}>
      <Button className={`conta-bloco${compacto ? ' compacto' : ''}`} aria-label={`Conta de ${nome ?? '—'} — ${PRESENCAS[status]}`}>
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
      </Button>
      <Popover className="menu-conta" placement="end bottom" offset={12}>
        <Dialog aria-label="Sua conta" className="menu-conta-caixa">
          <ConteudoDaConta nome={nome} avatar={avatar} status={status} aoFechar={() => setAberto(false)} />
        </Dialog>
      </Popover>
    </DialogTrigger>
  );
}

interface PropsDoConteudo {
  nome: string | null;
  avatar: string | null;
  status: Presenca;
  aoFechar: () => void;
}

function ConteudoDaConta({ nome, avatar, status, aoFechar }: PropsDoConteudo) {
  const { sessao, consultas, config } = useAplicacao();
  const { user, company, permissions } = useEstadoDaSessao();
  const navegar = useNavigate();
  const [entrandoEm, setEntrandoEm] = useState<string | null>(null);
  const [recolhido, setRecolhido] = usePreferencia(CHAVE_DO_MENU_RECOLHIDO);
  const [som, setSom] = usePreferencia(chavesDePreferencia.som);
  const me = useMe();
  const presenca = useAlterarPresenca();
  const empresas = useEmpresas(true);

  const papel = user?.role ?? me.data?.role ?? 'collaborator';
  const gestao = ehGestao(papel);
  const podeReceber = permissions ? !!(permissions.permissions as Record<string, unknown>)['receive_conversations'] : null;
  const outras = [...(empresas.data?.empresas ?? []), ...(empresas.data?.externas ?? [])].filter((e) => !e.atual && e.podeEntrar);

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
    <>
      <div className="menu-conta-topo">
        <Avatar nome={nome} url={avatar} tamanho={44} />
        <div className="menu-conta-quem">
          <strong>{nome ?? '—'}</strong>
          <span>{me.data?.email ?? user?.email}</span>
          <span className="menu-conta-papel">{rotuloDoPapel(papel)}</span>
        </div>
      </div>

      <div className="menu-secao">
        <EscolhaDePresenca
          status={status}
          salvando={presenca.isPending}
          linha={linhaDaPresenca(status, gestao, podeReceber)}
          aoEscolher={(s) => s !== status && presenca.mutate(s)}
        />
      </div>

      <div className="menu-secao menu-links">
        <Link className="menu-item" to="/onboarding/app/perfil" onClick={aoFechar}>
          <Icone nome="pessoa" tamanho={18} /> Perfil
        </Link>
        <Link className="menu-item" to="/onboarding/app/preferencias" onClick={aoFechar}>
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
            <Link className="botao-icone" to="/onboarding/app/empresa" aria-label="Configurações da empresa" onClick={aoFechar}>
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
                      <span>{entrandoEm === e.id ? 'Entrando…' : `${rotuloDoPapel(e.papel)}${e.ehMatriz ? ' · principal' : ''}`}</span>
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
        <RadioGroup
          className="menu-ajuste"
          orientation="horizontal"
          value={recolhido === '1' ? 'recolhido' : 'expandido'}
          onChange={(v) => setRecolhido(v === 'recolhido' ? '1' : '0')}
        >
          <Label>Menu lateral</Label>
          <span className="segmentado">
            <Radio value="expandido">Expandido</Radio>
            <Radio value="recolhido">Recolhido</Radio>
          </span>
        </RadioGroup>
        <label className="menu-ajuste">
          <span>Som de notificação</span>
          <input type="checkbox" role="switch" className="interruptor" checked={som !== '0'} onChange={(e) => setSom(e.target.checked ? '1' : '0')} />
        </label>
      </div>

      <div className="menu-secao menu-links">
        {ehAdministradorDaPlataforma(papel) && (
          <Link className="menu-item" to="/choose" onClick={aoFechar}>
            <Icone nome="seta" tamanho={18} /> Trocar de área
          </Link>
        )}
        <button
          type="button"
          className="menu-item menu-sair"
          onClick={async () => {
            // A screen with unsaved changes asks first; staying keeps the session and the changes.
            aoFechar();
            if (await podeSair()) await sessao.sair(consultas, navegar);
          }}
        >
          <Icone nome="sair" tamanho={18} /> Sair da conta
        </button>
      </div>
    </>
  );
}
