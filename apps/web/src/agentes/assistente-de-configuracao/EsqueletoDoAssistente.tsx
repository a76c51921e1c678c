// The wizard's shape while the agent is read: header, the six steps and a step's fields.
export function EsqueletoDoAssistente() {
  return (
    <main className="assistente-tela" aria-busy="true" aria-labelledby="assistente-esqueleto-titulo">
      <h1 id="assistente-esqueleto-titulo" className="sr-only">
        Configurar agente
      </h1>
      <p role="status" className="sr-only">
        Carregando o agente…
      </p>
      <div className="assistente-esqueleto" aria-hidden="true">
        <div className="assistente-esqueleto-cabecalho">
          <span className="assistente-esqueleto-barra larga" />
          <span className="assistente-esqueleto-barra curta" />
        </div>
        <div className="assistente-esqueleto-etapas">
          {[1, 2, 3, 4, 5, 6].map((n) => (
            <span key={n} className="assistente-esqueleto-barra etapa" />
          ))}
        </div>
        <div className="assistente-esqueleto-painel">
          <span className="assistente-esqueleto-barra titulo" />
          <span className="assistente-esqueleto-barra" />
          {[1, 2, 3].map((n) => (
            <span key={n} className="assistente-esqueleto-barra campo" />
          ))}
        </div>
      </div>
    </main>
  );
}
