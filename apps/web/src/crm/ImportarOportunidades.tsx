// "Importar oportunidades (CSV)": the file read here with its accents, previewed by the platform, then created.
import { useState } from 'react';
import { fraseDaEscritaRepetivel } from '../api/erros';
import { EscolhaDoArquivo } from '../importacao/EscolhaDoArquivo';
import { ErroDeLeitura, lerArquivo } from '../importacao/leitor';
import { linhasDeOportunidades } from '../importacao/oportunidades';
import { Dialogo } from '../ui/Dialogo';
import { useImportarOportunidades, usePreviaDeOportunidades } from './api';
import { plural, textoDoErro } from './regras';

const numero = (n: number) => n.toLocaleString('pt-BR');

export function ImportarOportunidades() {
  const [aberto, definirAberto] = useState(false);
  return (
    <>
      <button type="button" className="botao botao-secundario" onClick={() => definirAberto(true)}>
        Importar oportunidades (CSV)
      </button>
      {aberto && <DialogoDeImportacao fechar={() => definirAberto(false)} />}
    </>
  );
}

function DialogoDeImportacao({ fechar }: { fechar: () => void }) {
  const previa = usePreviaDeOportunidades();
  const importar = useImportarOportunidades();
  const [linhas, definirLinhas] = useState<Record<string, string>[] | null>(null);
  const [nomeDoArquivo, definirNome] = useState('');
  const [erroDeLeitura, definirErro] = useState<string | null>(null);
  const ocupado = previa.isPending || importar.isPending;

  async function escolher(arquivo: File) {
    definirNome(arquivo.name);
    definirErro(null);
    definirLinhas(null);
    previa.reset();
    importar.reset();
    try {
      const lidas = linhasDeOportunidades((await lerArquivo(arquivo)).texto);
      definirLinhas(lidas);
      previa.mutate(lidas);
    } catch (e) {
      definirErro(e instanceof ErroDeLeitura ? e.message : 'Não foi possível ler o arquivo.');
    }
  }

  const erro =
    erroDeLeitura ??
    (previa.error ? textoDoErro(previa.error, 'Não foi possível ler o arquivo.') : null) ??
    (importar.error ? fraseDaEscritaRepetivel(importar.error, 'Não foi possível importar.', textoDoErro) : null);
  const p = previa.data;
  const r = importar.data;

  return (
    <Dialogo
      titulo="Importar oportunidades (CSV)"
      aoCancelar={ocupado ? undefined : fechar}
      rodape={
        <>
          <button type="button" className="botao botao-secundario" onClick={fechar} disabled={ocupado}>
            {r ? 'Fechar' : 'Cancelar'}
          </button>
          {!r && (
            <button
              type="button"
              className="botao botao-primario"
              disabled={!p || !linhas || p.criar === 0 || ocupado}
              aria-busy={importar.isPending || undefined}
              onClick={() => linhas && importar.mutate(linhas)}
            >
              Importar {numero(p?.criar ?? 0)}
            </button>
          )}
        </>
      }
    >
      <p className="importacao-texto">
        Colunas: <code>nome</code>, <code>telefone</code> de um cliente existente ou <code>cliente_id</code>, <code>valor</code>, <code>etapa</code> e <code>origem</code>. Separador “;” ou “,”.
      </p>
      <EscolhaDoArquivo nome={nomeDoArquivo || null} desabilitado={ocupado} aoEscolher={(a) => void escolher(a)} />
      {erro && (
        <p className="mensagem mensagem-perigo" role="alert">
          {erro}
        </p>
      )}
      {previa.isPending && <p className="importacao-nota">Conferindo o arquivo…</p>}
      {p && !r && (
        <>
          <p className="importacao-texto" aria-live="polite">
            {numero(p.total)} {p.total === 1 ? 'linha' : 'linhas'} · {numero(p.criar)} para criar · {numero(p.duplicadas)} {p.duplicadas === 1 ? 'duplicada' : 'duplicadas'} · {numero(p.erros)} com erro
          </p>
          {p.relatorio.length > 0 && (
            <table className="crm-tabela">
              <caption className="sr-only">Linhas que não serão criadas</caption>
              <thead>
                <tr>
                  <th scope="col">Linha</th>
                  <th scope="col">Nome</th>
                  <th scope="col">Motivo</th>
                </tr>
              </thead>
              <tbody>
                {p.relatorio.map((l) => (
                  <tr key={l.linha}>
                    <td>L{l.linha}</td>
                    <td>{l.nome}</td>
                    <td>{l.motivo}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </>
      )}
      {r && (
        <p className="importacao-texto" role="status">
          {plural(r.criadas, 'oportunidade criada', 'oportunidades criadas').replace(/^\d+/, numero(r.criadas))}.
          {r.duplicadas > 0 && ` ${numero(r.duplicadas)} ${r.duplicadas === 1 ? 'duplicada ignorada' : 'duplicadas ignoradas'}.`}
          {r.erros > 0 && ` ${numero(r.erros)} ${r.erros === 1 ? 'linha com erro' : 'linhas com erro'}.`}
        </p>
      )}
    </Dialogo>
  );
}
