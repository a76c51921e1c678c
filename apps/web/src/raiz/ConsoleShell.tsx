import { useEffect } from 'react';
import { Outlet, useNavigate } from 'react-router';
import { mostrarToast } from '../ui/toasts';
import { useMe } from '../workspace/api';
import './rotas.css';

/** The platform console's frame: only its access check lives in this client. */
export default function ConsoleShell() {
  const navegar = useNavigate();
  const me = useMe();
  const negado = me.isError || (me.isSuccess && me.data.role !== 'platform_admin');

  useEffect(() => {
    if (!negado) return;
    mostrarToast({ tom: 'erro', titulo: 'Acesso restrito', texto: 'Esta área é exclusiva da equipe da plataforma VORLANE.' });
    navegar('/choose', { replace: true });
  }, [negado, navegar]);

  if (me.isPending) {
    return (
      <p className="verificando" role="status">
        <span className="girando" aria-hidden="true" /> Verificando acesso à plataforma
      </p>
    );
  }
  if (negado) return null;
  return <Outlet />;
}
