// "Importações": the recent advanced imports, running or ended; "Abrir" follows one in the wizard.
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { Dialogo } from '../../ui/Dialogo';
import { AcoesDoJob } from './AcoesDoJob';
import { useImportacoes, type EstadoDaImportacao, type Importacao } from './api';
import { contagem } from '../partes';
import '../importacao.css';

const ROTULO: Record<EstadoDaImportacao, string> = { revisao: 'Em revisão', em_andamento: 'Em andamento', concluida: 'Concluída', cancelada: 'Cancelada', falha: 'Falhou' };
const TOM: Record<EstadoDaImportacao, string> = { revisao: 'importacao-chip-neutro', em_andamento: 'chip-aviso', concluida: 'importacao-chip-sucesso', cancelada: 'importacao-chip-neutro', falha: 'chip-perigo' };

const quando = (iso: string) => {
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? '' : d.toLocaleString('pt-BR', { dateStyle: 'short', timeStyle: 'short' });
};

const linhaDoJob = (j: Importacao) =>
  `${quando(j.criadaEm)} · ${contagem(j.totalDeLinhas, 'linha', 'linhas')} · ${contagem(j.criados, 'criado', 'criados')}, ${contagem(j.atualizados, 'atualizado', 'atualizados')}, ${contagem(j.ignorados, 'ignorado', 'ignorados')}, ${contagem(j.invalidos, 'inválida', 'inválidas')}, ${contagem(j.falhos, 'com falha', 'com falha')}`;

export default function TelaDeImportacoes() {
  const navegar = useNavigate();
  const lista = useImportacoes();
  const [erro, definirErro] = useState<string | null>(null);
  const fechar = () => void navegar('/onboarding/app/clientes');
  return (
    <Dialogo
      titulo="Importações"
      aoCancelar={fechar}
      rodape={
        <button type="button" className="botao botao-primario" onClick={fechar}>
          Fechar
        </button>
      }
    >
      <p className="importacao-texto">As últimas importações avançadas — em andamento ou concluídas</p>
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
      {lista.isPending ? (
        <p className="importacao-nota">Carregando…</p>
      ) : lista.isError ? (
        <div className="mensagem mensagem-perigo" role="alert">
          Não foi possível carregar as importações.{' '}
          <button type="button" className="botao botao-texto botao-pequeno" onClick={() => void lista.refetch()}>
            Tentar de novo
          </button>
        </div>
      ) : lista.data.length === 0 ? (
        <p className="importacao-nota">Nenhuma importação avançada ainda.</p>
      ) : (
        <ul className="importacao-lista">
          {lista.data.map((j) => (
            <li key={j.id} className="importacao-item">
              <div>
                <p className="importacao-item-nome">{j.nomeDoArquivo}</p>
                <p className="importacao-nota">{linhaDoJob(j)}</p>
              </div>
              <span className={`chip ${TOM[j.estado]}`}>{ROTULO[j.estado]}</span>
              <div className="importacao-item-acoes">
                <AcoesDoJob job={j} aoErro={definirErro} nomeado />
                <button
                  type="button"
                  className="botao botao-secundario botao-pequeno"
                  aria-label={`Abrir ${j.nomeDoArquivo}`}
                  onClick={() => void navegar(`/onboarding/app/clientes/importacao-avancada?importacao=${encodeURIComponent(j.id)}`)}
                >
                  Abrir
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
    </Dialogo>
  );
}
