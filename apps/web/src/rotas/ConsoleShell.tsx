import { useQuery } from '@tanstack/react-query';
import { useEffect } from 'react';
import { Outlet, useNavigate } from 'react-router';
import { z } from 'zod';
import { useAplicacao } from '../aplicacao/contexto';
import { mostrarToast } from '../ui/toasts';
import './rotas.css';

const esquemaDoProprioUsuario = z.object({ role: z.string() });

/** The platform console's frame: only its access check lives in this client. */
export default function ConsoleShell() {
  const { api } = useAplicacao().sessao;
  const navegar = useNavigate();
  const acesso = useQuery({
    queryKey: ['me', 'console'],
    queryFn: async () => {
      const eu = await api.get('/users/me', esquemaDoProprioUsuario);
      if (eu.role !== 'platform_admin') throw new Error('sem acesso ao console');
      return true;
    },
    retry: false,
  });

  useEffect(() => {
    if (!acesso.isError) return;
    mostrarToast({ tom: 'erro', titulo: 'Acesso restrito', texto: 'Esta área é exclusiva da equipe da plataforma VORLANE.' });
    navegar('/choose', { replace: true });
  }, [acesso.isError, navegar]);

  if (acesso.isPending) {
    return (
      <p className="verificando" role="status">
        <span className="girando" aria-hidden="true" /> Verificando acesso à plataforma
      </p>
    );
  }
  if (acesso.isError) return null;
  return <Outlet />;
}
