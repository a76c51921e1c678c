// "Adicionar site": one page at once, or a section looked at first and imported as ticked.
import { useState, type FormEvent } from 'react';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useDescobrirSite, useImportarSite, type EscopoDoSite } from './bases';

const plural = (n: number, um: string, varios: string) => (n === 1 ? um : varios);

export function DialogoSite({ baseId, aoFechar }: { baseId: string; aoFechar: () => void }) {
  const descobrir = useDescobrirSite();
  const importar = useImportarSite();
  const [url, setUrl] = useState('');
  const [escopo, setEscopo] = useState<EscopoDoSite>('pagina');
  const [marcadas, setMarcadas] = useState<ReadonlySet<string>>(new Set());
  const descoberta = escopo === 'secao' ? descobrir.data : undefined;
  const ocupado = descobrir.isPending || importar.isPending;

  const mudarEndereco = (valor: string) => {
    setUrl(valor);
    descobrir.reset();
  };
  const verOQueExiste = () =>
    descobrir.mutate(
      { baseId, url },
      { onSuccess: (d) => setMarcadas(new Set(d.candidatas)), onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível ler o site.' }) },
    );
  const fazerImportacao = () =>
    importar.mutate(
      { baseId, url, escopo, urls: [...marcadas] },
      {
        onSuccess: ({ recusadas }) => {
          if (recusadas.length > 0)
            mostrarToast({ tom: 'aviso', titulo: `${recusadas.length} ${plural(recusadas.length, 'página não entrou', 'páginas não entraram')}: ${recusadas[0]!.motivo}` });
          aoFechar();
        },
        onError: () => mostrarToast({ tom: 'erro', titulo: 'Não foi possível importar.' }),
      },
    );
  const enviar = (e: FormEvent) => {
    e.preventDefault();
    if (escopo === 'pagina') fazerImportacao();
    else if (!descoberta) verOQueExiste();
    else fazerImportacao();
  };

  const rotulo = escopo === 'pagina' ? 'Importar página' : !descoberta ? 'Ver o que existe' : `Importar ${marcadas.size} ${plural(marcadas.size, 'página', 'páginas')}`;
  return (
    <Dialogo
      titulo="Adicionar site"
      aoCancelar={ocupado ? undefined : aoFechar}
      rodape={
        <RodapeDeConfirmacao rotulo={rotulo} formulario="adicionar-site" aoCancelar={aoFechar} ocupado={ocupado} desabilitado={!url.trim() || (!!descoberta && marcadas.size === 0)} />
      }
    >
      <form id="adicionar-site" className="conhecimento-formulario" onSubmit={enviar}>
        <p>Páginas públicas do seu site viram fontes; você vê o que existe antes de importar.</p>
        <label className="campo">
          Endereço
          <input className="entrada" type="url" required placeholder="https://" value={url} onChange={(e) => mudarEndereco(e.target.value)} />
        </label>
        <fieldset className="conhecimento-modos">
          <legend>O que coletar</legend>
          {(
            [
              ['pagina', 'Somente esta página'],
              ['secao', 'Incluir páginas desta seção'],
            ] as const
          ).map(([valor, texto]) => (
            <label key={valor} className="conhecimento-opcao">
              <input
                type="radio"
                name="escopo-do-site"
                checked={escopo === valor}
                onChange={() => {
                  setEscopo(valor);
                  descobrir.reset();
                }}
              />
              <span className="conhecimento-opcao-rotulo">{texto}</span>
            </label>
          ))}
          <p className="conhecimento-opcao-nota">
            Uma seção é o caminho da página para baixo, no mesmo endereço: “/produtos” inclui “/produtos/cozinhas”, mas não “/produtos-antigos” nem outro domínio.
          </p>
          <p className="conhecimento-opcao-nota">A coleta respeita o robots.txt do site, não executa JavaScript e não acessa página que exija login.</p>
        </fieldset>
        {descoberta && (
          <div className="conhecimento-resultado">
            {[...descoberta.avisos, ...(descoberta.alcancouLimite ? ['A lista parou no limite de páginas desta importação.'] : [])].map((a) => (
              <p key={a} className="mensagem mensagem-aviso">
                {a}
              </p>
            ))}
            {descoberta.candidatas.length === 0 ? (
              <p>Nenhuma página foi encontrada nesta seção.</p>
            ) : (
              <>
                <p>{`${descoberta.candidatas.length} ${plural(descoberta.candidatas.length, 'página encontrada', 'páginas encontradas')}. Desmarque o que não deve entrar.`}</p>
                <fieldset className="conhecimento-checklist">
                  <legend className="sr-only">Páginas encontradas</legend>
                  {descoberta.candidatas.map((c) => (
                    <label key={c} className="conhecimento-opcao">
                      <input
                        type="checkbox"
                        checked={marcadas.has(c)}
                        onChange={(e) => {
                          const novas = new Set(marcadas);
                          if (e.target.checked) novas.add(c);
                          else novas.delete(c);
                          setMarcadas(novas);
                        }}
                      />
                      <span className="conhecimento-opcao-rotulo conhecimento-endereco">{c}</span>
                    </label>
                  ))}
                </fieldset>
              </>
            )}
          </div>
        )}
      </form>
    </Dialogo>
  );
}
