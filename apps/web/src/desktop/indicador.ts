import type { EstadoDaAtualizacao } from './estadoDaAtualizacao';

export interface Indicacao {
  tom: 'progresso' | 'acento' | 'perigo';
  titulo: string;
  nomeAcessivel: string;
  acao: 'download' | 'install' | null;
  percentual: number | null;
}

/** What the rail's update tile shows for a state, or null when it stays hidden. */
export function indicacao(estado: EstadoDaAtualizacao, rotuloDoPrazo: string): Indicacao | null {
  const v = estado.availableVersion ? ` • v${estado.availableVersion}` : '';
  switch (estado.status) {
    case 'downloading': {
      const x = Math.min(100, Math.max(0, Math.round(estado.progressPercent ?? 0)));
      return {
        tom: 'progresso',
        titulo: `Baixando atualização • ${x}%`,
        nomeAcessivel: `Baixando atualização, ${x}%`,
        acao: null,
        percentual: x,
      };
    }
    case 'available': {
      const titulo = `${rotuloDoPrazo}${v} — baixar`;
      return { tom: 'acento', titulo, nomeAcessivel: titulo, acao: 'download', percentual: null };
    }
    case 'downloaded': {
      const titulo = `Atualização pronta${v} — reiniciar e atualizar (o aplicativo será reiniciado)`;
      return { tom: 'acento', titulo, nomeAcessivel: titulo, acao: 'install', percentual: null };
    }
    case 'error': {
      const fase = estado.error?.phase === 'download' ? 'Falha ao baixar' : 'Falha ao verificar';
      const titulo = `${fase} — ${estado.error?.message || 'Não foi possível concluir a atualização.'} Tentar novamente.`;
      return { tom: 'perigo', titulo, nomeAcessivel: titulo, acao: 'download', percentual: null };
    }
    default:
      return null;
  }
}
