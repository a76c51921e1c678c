import { useId, useState } from 'react';
import { avancados, gruposDaPaleta } from './paleta';

export function Paleta({ aoEscolher }: { aoEscolher: (tipo: string) => void }) {
  const [busca, setBusca] = useState('');
  const [comAvancados, setComAvancados] = useState(false);
  const idDaBusca = useId();
  const grupos = gruposDaPaleta(busca, comAvancados);
  return (
    <section className="editor-paleta" aria-label="Etapas disponíveis">
      <label htmlFor={idDaBusca} className="sr-only">
        Pesquisar etapa
      </label>
      <input
        id={idDaBusca}
        type="search"
        className="editor-campo"
        placeholder="Pesquisar etapa, por exemplo: mensagem, pergunta, transferir"
        value={busca}
        onChange={(e) => setBusca(e.target.value)}
      />
      {grupos.length === 0 && <p className="editor-vazio">Nenhuma etapa encontrada.</p>}
      {grupos.map((g) => (
        <div key={g.categoria} className="editor-paleta-grupo" role="group" aria-label={g.rotulo}>
          <h3>{g.rotulo}</h3>
          {g.tipos.map((t) => (
            <button key={t.tipo} type="button" className="editor-paleta-item" aria-label={t.rotulo} onClick={() => aoEscolher(t.tipo)}>
              <span className="editor-paleta-rotulo">{t.rotulo}</span>
              <span className="editor-paleta-descricao" aria-hidden="true">{t.descricao}</span>
            </button>
          ))}
        </div>
      ))}
      <button type="button" className="botao botao-secundario" aria-expanded={comAvancados} onClick={() => setComAvancados((v) => !v)}>
        {comAvancados ? 'Ocultar opções avançadas' : `Mostrar opções avançadas (${avancados})`}
      </button>
    </section>
  );
}
