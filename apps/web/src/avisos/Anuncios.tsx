import { useNavigate } from 'react-router';
import { dentroDoShell } from '../desktop/adaptador';
import { useBanners, useDispensarPopup, usePopups } from './api';
import { CHAVE_DOS_BANNERS, CHAVE_DOS_POPUPS, chaveDoPopup, guardar, useGuardados } from './guardados';
import { seguir } from './LinkDeAviso';
import { destinoDoBanner } from './regras';
import './avisos.css';

export const TIPOS: Record<string, string> = {
  FEATURE: 'Novidade',
  UPDATE: 'Atualização',
  BUG_FIX: 'Correção',
  ANNOUNCEMENT: 'Comunicado',
  INCIDENT: 'Incidente',
  SYSTEM: 'Sistema',
};
const PRIORIDADES: Record<string, string> = { LOW: 'Aviso', NORMAL: 'Comunicado', HIGH: 'Importante', CRITICAL: 'Crítico' };
const TIPOS_DE_POPUP: Record<string, string> = {
  maintenance: 'Manutenção',
  incident: 'Instabilidade',
  degraded: 'Serviço degradado',
  information: 'Informação',
  success: 'Recuperação',
};

/** The platform's first banner not yet closed on this device; a failing request shows nothing. */
export function BannerDaPlataforma() {
  const navegar = useNavigate();
  const fechados = useGuardados(CHAVE_DOS_BANNERS);
  const banner = useBanners().data?.find((b) => !fechados.includes(b.id));
  if (!banner) return null;
  const destino = destinoDoBanner(banner, dentroDoShell());
  const critico = banner.priority === 'CRITICAL';
  return (
    <section className={`banner-da-plataforma${critico ? ' banner-critico' : ''}`} aria-label="Comunicado da plataforma">
      <div className="banner-da-plataforma-texto">
        <p className="banner-da-plataforma-selos">
          <span className="chip">{TIPOS[banner.type] ?? 'Comunicado'}</span>
          <span className={`chip${critico ? ' chip-perigo' : ''}`}>{PRIORIDADES[banner.priority] ?? 'Comunicado'}</span>
        </p>
        <p className="banner-da-plataforma-titulo">{banner.title}</p>
        {banner.summary && <p>{banner.summary}</p>}
      </div>
      <div className="banner-acoes">
        {destino && (
          <button type="button" className="botao botao-secundario" onClick={() => seguir(destino, (c) => void navegar(c))}>
            {banner.type === 'INCIDENT' ? 'Ver detalhes' : 'Conhecer'}
          </button>
        )}
        <button type="button" className="botao-icone" aria-label="Fechar comunicado" onClick={() => guardar(CHAVE_DOS_BANNERS, banner.id)}>
          ×
        </button>
      </div>
    </section>
  );
}

/** The first active system pop-up not dismissed at its current version. */
export function PopupDoSistema() {
  const dispensados = useGuardados(CHAVE_DOS_POPUPS);
  const dispensar = useDispensarPopup();
  const popup = usePopups().data?.find((p) => !dispensados.includes(chaveDoPopup(p)));
  if (!popup) return null;
  return (
    <section className={`popup-do-sistema popup-${popup.kind}`} role="status" aria-label={TIPOS_DE_POPUP[popup.kind] ?? 'Informação'}>
      <span className="chip">{TIPOS_DE_POPUP[popup.kind] ?? 'Informação'}</span>
      <div className="popup-do-sistema-texto">
        <p className="popup-do-sistema-titulo">{popup.title}</p>
        {popup.message && <p>{popup.message}</p>}
      </div>
      <button
        type="button"
        className="botao botao-texto"
        onClick={() => {
          guardar(CHAVE_DOS_POPUPS, chaveDoPopup(popup));
          dispensar.mutate(popup.id);
        }}
      >
        Dispensar
      </button>
    </section>
  );
}
